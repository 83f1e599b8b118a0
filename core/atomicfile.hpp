// Saving a file whole or not at all: the one writer of every file the
// programs save (the combination list, the reference file, pictures).
#pragma once

#include <string>
#include <string_view>

namespace ombrivax {

// Writes `bytes` as the whole of `path`, atomically: a temporary file in the
// same folder is written, flushed and renamed over `path`, so a failed save
// leaves an existing file as it was and no temporary file behind. A symbolic
// link is followed and kept; the replaced file's owner and mode are kept; a
// target that is no plain file (a pipe, a device) is written into as it is.
// Throws Error: Cannot create file "<absolute path>". <system message> when
// `path` or its temporary file cannot be created (a read-only file, a folder
// without write access, a missing folder), "Stream write error" when writing fails.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace ombrivax
