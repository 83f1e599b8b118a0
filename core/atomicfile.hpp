// Saving a file whole or not at all: the one writer of every file the
// programs save (the combination list, the reference file, pictures).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrivax {

// Writes `bytes` as the whole of `path`, atomically: a temporary file in the
// same folder is written, flushed and renamed over `path`, so a failed save
// leaves an existing file as it was and no temporary file behind. A symbolic
// link is followed and kept; the replaced file's owner and mode are kept; a
// target that is no plain file (a pipe, a device) is written into as it is.
// Throws Error: Cannot create file "<absolute path>". <system message> when
// `path` or its temporary file cannot be created (a read-only file, a folder
// without write access, a missing folder), "Stream write error" when writing fails.
// A path holding a NUL character is refused ("Cannot create file ...").
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Writes a set of files all or nothing: every one is written to its
// temporary file first, then each is renamed in place. When any fails,
// every temporary file is removed, and so are the files of the set already
// put in place, so that nothing of the new set remains (a file they replaced
// is then gone too: a rename fails in practice only when the folder
// changes under the save).
void WriteFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files);

// Installs handlers of SIGINT, SIGTERM and SIGHUP (on Windows the console's
// Ctrl-C and close) that remove the temporary files of the saves in
// progress, then end the process as the signal would have. For a program
// that does not handle these signals itself.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace ombrivax
