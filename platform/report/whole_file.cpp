// Writing a file whole or not at all.
#include "platform/report/whole_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace report {
namespace {

FileOutcome failure(const std::filesystem::path& path, int error) {
    return {false, path.string() + ": cannot write: " + std::strerror(error)};
}

// A name that no other writer picks: the prefix and six random letters or digits, as mkstemp
// makes them. mkstemp itself is not used because it creates the file with mode 0600, and the
// report is an ordinary file of the user's, whose mode their umask decides.
std::string unique_name(std::string_view prefix, std::mt19937& random) {
    static constexpr std::string_view LETTERS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, LETTERS.size() - 1);
    std::string name(prefix);
    for (int i = 0; i < 6; ++i)
        name += LETTERS[pick(random)];
    return name;
}

// Creates the temporary file in `folder`; returns its descriptor, or -1 with errno set.
int create_temporary(const std::filesystem::path& folder, std::string_view prefix,
                     std::filesystem::path& created) {
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr int ATTEMPTS = 100;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        created = folder / unique_name(prefix, random);
        const int descriptor =
            ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes all of `bytes`; returns 0, or the errno of the write that failed.
int write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return 0;
}

// The rename itself is made lasting by flushing the folder; a folder that cannot be flushed
// (some file systems refuse) leaves the file written all the same.
void flush_folder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

FileOutcome write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                             std::string_view temporary_prefix) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    const int descriptor = create_temporary(folder, temporary_prefix, temporary);
    if (descriptor < 0)
        return failure(path, errno);

    // A full disk may show only when the data reach it: at the flush, or even at the close.
    int error = write_all(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(path, error);
    }
    flush_folder(folder);
    return {true, {}};
}

} // namespace report
