// Writing a file whole or not at all: a temporary file beside it, renamed over it once complete.
// Private to platform/report.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace report {

struct FileOutcome {
    bool written = false;
    // When not written: "<path>: cannot write: <the system's reason>".
    std::string reason;
};

// Writes `bytes` to `path`: into a new file of a unique name starting with `temporary_prefix` in
// the same folder, flushed to the disk, closed, then renamed over `path`. On any failure the
// temporary file is removed and `path` is left as it was (absent, or the old file). The new file
// gets the mode an ordinary new file would (0666 less the process's umask). Thread-safe.
FileOutcome write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                             std::string_view temporary_prefix);

} // namespace report
