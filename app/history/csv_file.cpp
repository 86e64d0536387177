// The CSV files' fields and their appending.
#include "app/history/csv_file.h"

#include "app/history/data_folder.h"
#include "app/history/failure_reasons.h"
#include "runtime/trace.h"
#include "runtime/whole_write.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

// Opens the file for appending, creating it when it is missing; -1 with errno on a failure.
int open_for_append(const std::filesystem::path& path, bool& created) {
    created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        created = true;
        return fd;
    }
    // Made by someone else between the two opens: append to theirs.
    if (errno == EEXIST)
        return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return -1;
}

// The first line of a regular file, read no further than `limit` characters, without a final
// carriage return; nothing for a missing file, a device or a pipe.
std::optional<std::string> first_line(const std::filesystem::path& path, size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    char c = 0;
    while (line.size() < limit && in.get(c) && c != '\n')
        line += c;
    if (!in && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

size_t column_count(std::string_view header) {
    return static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1;
}

// Writes `text` to a temporary file beside `path`, flushes it and renames it over `path`.
int replace_whole(const std::filesystem::path& path, const std::string& text, const char*& action) {
    const std::filesystem::path temporary = path.string() + ".new";
    action = "cannot write";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = rt_write_whole(fd, text).error;
    if (error == 0)
        error = rt_sync_descriptor(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace

int app_upgrade_csv_layout(const std::filesystem::path& path, const CsvLayout& layout,
                           const char*& action) {
    const std::optional<std::string> header = first_line(path, layout.header.size() + 2);
    if (!header)
        return 0;
    const auto earlier = std::find(layout.earlier.begin(), layout.earlier.end(), *header);
    if (earlier == layout.earlier.end())
        return 0;
    const std::string missing(column_count(layout.header) - column_count(*earlier), ',');
    action = "cannot read";
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::string text = std::string(layout.header) + "\n";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line.empty() ? "\n" : line + missing + "\n";
    }
    if (in.bad())
        return EIO;
    return replace_whole(path, text, action);
}

std::string app_csv_fixed(double value, int decimals) {
    char buffer[64];
    const auto converted =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return converted.ec == std::errc() ? std::string(buffer, converted.ptr) : std::string();
}

std::string app_csv_text(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string app_csv_stamp(const ResultsStamp& at) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    return buffer;
}

// One write of every line (the header first for a new file), then fsync. A failure puts the file
// back as it was: a file made here is removed, an existing one cut back to its size before.
AppendOutcome app_append_csv(const std::filesystem::path& path, const CsvLayout& layout,
                             const std::string& lines) {
    const char* upgrade_action = "";
    if (const int error = app_upgrade_csv_layout(path, layout, upgrade_action); error != 0)
        return app_append_failure(path, upgrade_action, error);
    const std::string_view header = layout.header;
    bool created = false;
    const int fd = open_for_append(path, created);
    if (fd < 0)
        return app_append_failure(path, "cannot open", errno);

    const std::string text = created ? std::string(header) + "\n" + lines : lines;
    // Only an existing regular file is cut back; one made here is removed instead.
    const off_t size_before = created ? -1 : rt_regular_file_size(fd).value_or(-1);
    const bool cut_back = size_before >= 0;
    const char* action = "cannot write";
    int error = rt_write_whole(fd, text).error;
    if (error == 0) {
        action = "cannot flush";
        error = rt_sync_descriptor(fd);
    }
    if (error != 0 && cut_back) {
        // Best effort: the write's own error is the one reported.
        [[maybe_unused]] const int cut = ::ftruncate(fd, size_before);
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        action = "cannot close";
        if (cut_back) {
            [[maybe_unused]] const int cut = ::truncate(path.c_str(), size_before);
        }
    }
    if (error == 0)
        return {true, {}, {}};
    if (created)
        ::unlink(path.c_str());
    return app_append_failure(path, action, error);
}

AppendOutcome
app_save_in_data_folder(const char* file_name, const char* kind,
                        const std::function<AppendOutcome(const std::filesystem::path&)>& append) {
    const std::filesystem::path path = app_data_folder() / file_name;
    const int folder_error = app_create_data_folder();
    const AppendOutcome outcome =
        folder_error != 0 ? app_append_failure(path, APP_CANNOT_MAKE_FOLDER, folder_error)
                          : append(path);
    if (!outcome.written)
        rt_trace_event("record-failed", {{"kind", kind}, {"reason", outcome.reason}});
    return outcome;
}

AppendOutcome app_save_csv(const char* file_name, const char* kind, const CsvLayout& layout,
                           const std::string& lines) {
    return app_save_in_data_folder(file_name, kind, [&](const std::filesystem::path& path) {
        return app_append_csv(path, layout, lines);
    });
}
