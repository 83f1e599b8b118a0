#include "core/atomicfile.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "core/error.hpp"
#include "core/filename.hpp"

namespace ombrivax {

// The calls that differ between systems, each kept small: where a path
// really leads, writing into a stream-like target, keeping an owner, making
// a save durable and putting the new file in place.
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailCreateBecause(const fs::path& shown, const std::string& reason) {
  Fail("Cannot create file " + QuotedPath(NameOfPath(shown)) + ". " + reason);
}

[[noreturn]] void FailCreate(const fs::path& shown, int err) { FailCreateBecause(shown, SystemMessage(err)); }

// After a failed open: the system's reason, `fallback` (an errno value) when it gave none.
[[noreturn]] void FailCreateLast(const fs::path& shown, int fallback) {
  FailCreateBecause(shown, LastSystemMessage(fallback));
}

// fopen of a path: on Windows through its UTF-16 name, as the system takes it.
std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// A file made new for writing, never an existing one: null with errno EEXIST then.
std::FILE* CreateNewFile(const fs::path& path) {
#ifdef _WIN32
  // The C library of Windows takes no "x" in a mode.
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) _close(fd);
  return file;
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

[[noreturn]] void FailWrite(int err) { Fail(WriteErrorText(err)); }

// A path through which a process reaches an open descriptor (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1): its target is the descriptor's file, whose
// name a save cannot use.
bool IsDescriptorLink(const fs::path& link) {
#ifdef _WIN32
  (void)link;
  return false;
#else
  const std::string s = link.string();
  return s.starts_with("/proc/") || s.starts_with("/dev/fd/");
#endif
}

struct Target {
  fs::path path;            // where the bytes end up: symbolic links followed
  bool through_descriptor = false;
};

// Follows the symbolic links that `path` is, the last one possibly dangling,
// so that a save replaces the file a link points to, never the link.
Target ResolveLinks(const fs::path& path, const fs::path& shown) {
  Target target{path};
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target.path, ec))) return target;
    if (hops == 40) FailCreate(shown, ELOOP);
    if (IsDescriptorLink(target.path)) return {path, true};
    const fs::path next = fs::read_symlink(target.path, ec);
    if (ec) FailCreate(shown, ec.value());
    target.path = next.is_absolute() ? next : target.path.parent_path() / next;
  }
}

#ifndef _WIN32
struct Owner {
  bool known = false;
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
};

Owner OwnerOf(const fs::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return {};
  return {true, st.st_uid, st.st_gid, st.st_mode & 07777};
}
#else
struct Owner {
  bool known = false;
  fs::perms perms = fs::perms::none;
};

Owner OwnerOf(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec) return {};
  return {true, status.permissions()};
}
#endif

// The new file takes the owner and mode of the one it replaces, where the
// process may give them (only root may give a file to another user).
void KeepOwner(std::FILE* file, const fs::path& temp, const Owner& owner) {
  if (!owner.known) return;
#ifdef _WIN32
  (void)file;
  std::error_code ec;
  fs::permissions(temp, owner.perms, ec);
#else
  (void)temp;
  const int fd = fileno(file);
  if (fchown(fd, owner.uid, owner.gid) != 0) {
    // Not allowed: the file stays the caller's, with the old mode.
  }
  if (fchmod(fd, owner.mode) != 0) fchmod(fd, owner.mode & 0777);
#endif
}

// Flushes the file's data to the disk, so that the rename below never puts a
// file in place whose data a crash could still lose.
bool SyncToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Puts `temp` in place of `target` in one step; false with errno set.
bool MoveOver(const fs::path& temp, const fs::path& target) {
#ifdef _WIN32
  // The C library's rename never replaces an existing file; MoveFileEx does,
  // and with write-through returns once the move is on the disk.
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD code = GetLastError();
  errno = code == ERROR_DISK_FULL                                       ? ENOSPC
          : code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ENOENT
                                                                          : EACCES;  // in use, read-only
  return false;
#else
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    errno = ec.value();
    return false;
  }
  // The rename itself made durable: the folder's entry is flushed too.
  const int dir = open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
#endif
}

// Opens a target that is no plain file (a device, a pipe, a terminal) or a
// file reached through a descriptor, for writing as it is: never created,
// never truncated; a plain file is appended to. Null with errno set.
std::FILE* OpenStraight(const fs::path& path, bool append) {
#ifdef _WIN32
  return OpenFile(path, append ? "ab" : "wb");
#else
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0));
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, append ? "ab" : "wb");
  if (!file) {
    const int err = errno;
    close(fd);
    errno = err;
  }
  return file;
#endif
}

// Writes into the target as it is; a device or pipe takes no atomic save.
void WriteStraight(std::string_view bytes, const fs::path& path, const fs::path& shown, bool append) {
  ClearSystemError();
  std::FILE* out = OpenStraight(path, append);
  if (!out) FailCreateLast(shown, EACCES);
  errno = 0;
  int err = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) err = errno ? errno : EIO;
  errno = 0;
  if (std::fclose(out) != 0 && err == 0) err = errno ? errno : EIO;
  if (err != 0) FailWrite(err);
}

// The temporary files being written, which a signal's handler removes: a
// fixed table, so that the handler only reads memory and unlinks.
struct PendingFile {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 a path to remove
  fs::path::value_type path[4096];
};
PendingFile g_pending[64];

// The slot that holds `temp`, -1 when none is free or the path is too long
// (such a file is then left behind by a signal, as before).
int RegisterPending(const fs::path& temp) {
  const auto& native = temp.native();
  if (native.size() >= std::size(g_pending[0].path)) return -1;
  for (int i = 0; i < int(std::size(g_pending)); ++i) {
    int free = 0;
    if (!g_pending[i].state.compare_exchange_strong(free, 1)) continue;
    std::copy(native.begin(), native.end(), g_pending[i].path);
    g_pending[i].path[native.size()] = 0;
    g_pending[i].state.store(2);
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) g_pending[slot].state.store(0);
}

extern "C" void RemovePendingFiles() {
  for (PendingFile& p : g_pending)
    if (p.state.load() == 2) {
#ifdef _WIN32
      DeleteFileW(p.path);
#else
      unlink(p.path);
#endif
    }
}

#ifdef _WIN32
BOOL WINAPI OnConsoleControl(DWORD) {
  RemovePendingFiles();
  return FALSE;  // the next handler, the system's, ends the process
}
#else
extern "C" void OnTerminatingSignal(int sig) {
  RemovePendingFiles();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
#endif

// A temporary file written next to its target, not yet in place.
struct Temporary {
  fs::path path;
  int slot = -1;  // in the table of pending files
};

void Discard(const Temporary& t) {
  std::error_code ec;
  fs::remove(t.path, ec);
  Unregister(t.slot);
}

// Renames the temporary over `target`; on failure removes it and throws.
void PutInPlace(const Temporary& temp, const fs::path& target) {
  if (!MoveOver(temp.path, target)) {
    const int err = errno ? errno : EIO;
    Discard(temp);
    FailWrite(err);
  }
  Unregister(temp.slot);
}

// Writes a temporary file next to `target`, flushed to the disk.
Temporary WriteTemporary(std::string_view bytes, const fs::path& target, const fs::path& shown, bool exists) {
  Owner owner;
  if (exists) {
    // A file that may not be written stays as it is, as a plain create would
    // have failed on it (the rename alone would replace it).
    ClearSystemError();
    std::FILE* probe = OpenFile(target, "ab");
    if (!probe) FailCreateLast(shown, EACCES);
    std::fclose(probe);
    owner = OwnerOf(target);
  }

  std::random_device seed;
  std::mt19937 random(seed());
  Temporary made;
  fs::path& temp = made.path;
  std::FILE* out = nullptr;
  for (int attempt = 0; !out; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(random() % 1000000);
    ClearSystemError();
    out = CreateNewFile(temp);
    if (!out && (errno != EEXIST || attempt > 100)) {
      // The file may be written but its folder takes no new one: say so, as
      // "cannot create" alone would blame the file.
      if (exists)
        FailCreateBecause(shown, "The folder " + QuotedPath(NameOfPath(shown.parent_path())) +
                                     " does not allow a new file, which saving needs for its temporary copy (" +
                                     LastSystemMessage(EACCES) + "); the file was not changed");
      FailCreateLast(shown, EACCES);
    }
  }
  made.slot = RegisterPending(temp);
  KeepOwner(out, temp, owner);

  errno = 0;
  int err = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || !SyncToDisk(out)) err = errno ? errno : EIO;
  errno = 0;
  if (std::fclose(out) != 0 && err == 0) err = errno ? errno : EIO;
  if (err != 0) {
    Discard(made);
    FailWrite(err);
  }
  return made;
}

// One file of a save: where it goes, and its temporary once written.
struct Save {
  std::string path;
  fs::path shown;
  Target target;
  bool straight = false;       // a device, a pipe or a descriptor's file: written into as it is
  bool append = false;
  std::optional<Temporary> temp;
};

Save PrepareSave(const std::string& path) {
  if (path.empty()) Fail("Cannot create file \"\". The file name is empty");
  Save s;
  s.path = path;
  std::error_code ec;
  s.shown = fs::absolute(PathOfName(path), ec);
  if (ec) s.shown = PathOfName(path);
  s.shown = s.shown.lexically_normal();
  if (path.find('\0') != std::string::npos)
    FailCreateBecause(s.shown, "The file name holds a NUL character, which no file name has");
  s.target = ResolveLinks(PathOfName(path), s.shown);
  const fs::file_status status = fs::status(s.target.path, ec);  // the descriptor's file, through its link
  if (fs::is_directory(status)) FailCreate(s.shown, EISDIR);
  s.straight = fs::exists(status) && (!fs::is_regular_file(status) || s.target.through_descriptor);
  s.append = fs::is_regular_file(status);
  return s;
}

void WriteTemporaryOf(Save& s, std::string_view bytes) {
  if (!s.straight) s.temp = WriteTemporary(bytes, s.target.path, s.shown, s.append);
}

// Puts a prepared save in place: its temporary renamed, or a straight
// target written (through the path as given, so that the system follows a
// descriptor's link).
void Finish(Save& s, std::string_view bytes) {
  if (s.straight) return WriteStraight(bytes, PathOfName(s.path), s.shown, s.append);
  PutInPlace(*s.temp, s.target.path);
  s.temp.reset();
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  Save s = PrepareSave(path);
  WriteTemporaryOf(s, bytes);
  Finish(s, bytes);
}

void WriteFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<Save> saves;
  std::size_t done = 0;
  try {
    for (const auto& [path, bytes] : files) {
      saves.push_back(PrepareSave(path));
      WriteTemporaryOf(saves.back(), bytes);
    }
    for (; done < saves.size(); ++done) Finish(saves[done], files[done].second);
  } catch (...) {
    for (Save& s : saves)
      if (s.temp) Discard(*s.temp);
    std::error_code ec;
    for (std::size_t i = 0; i < done; ++i)
      if (!saves[i].straight) fs::remove(saves[i].target.path, ec);
    throw;
  }
}

void RemoveTemporaryFilesOnInterrupt() {
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
#else
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction old {};
    // A signal the process was told to ignore (nohup) stays ignored.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
#endif
}

}  // namespace ombrivax
