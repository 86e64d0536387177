// The program's CSV files beside talvena.rtr (talvena-trials.csv, talvena-tests.csv): their
// fields, and appending lines to them so that a failure leaves the file as it was.
#pragma once

#include "app/history/results_file.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Fixed decimals in the C way whatever the program's locale: a decimal comma would split a field.
std::string app_csv_fixed(double value, int decimals);

// A text field, quoted when it holds a comma, a quote or a line end.
std::string app_csv_text(const std::string& text);

// A moment as 2026-12-10T10:00:00.
std::string app_csv_stamp(const ResultsStamp& at);

// A file's header and the headers of its earlier layouts. A file only ever gains columns at its
// end, so each earlier header is the first columns of `header`.
struct CsvLayout {
    std::string_view header;
    std::span<const std::string_view> earlier;
};

// Brings a file of an earlier layout to the current one: the current header, and every line with
// an empty field for each column it lacks (what was not recorded then is not known). The new text
// goes to a temporary file beside the old one, is flushed, and is renamed over it, so the file is
// at every moment either the old one or the new one. Returns 0 (also for a missing file, or one
// that is already current or has a header of its own) or the errno of the step that failed,
// naming it in `action`; the old file is then untouched.
int app_upgrade_csv_layout(const std::filesystem::path& path, const CsvLayout& layout,
                           const char*& action);

// Appends `lines` (each ended by "\n") at `path` in one write, with the header and "\n" first
// when the file is new, then flushes to stable storage. A file of an earlier layout is brought to
// the current one first (app_upgrade_csv_layout). On failure the file is left as it was (a file
// this call created is removed again, an existing one cut back to its size before) and the reason
// names the file and the system's reason, e.g.
// "/data/talvena-trials.csv: cannot write: No space left on device".
AppendOutcome app_append_csv(const std::filesystem::path& path, const CsvLayout& layout,
                             const std::string& lines);

// Appends with `append` to `file_name` in the data folder, made when missing; a failure is
// written to the trace as `record-failed kind=KIND reason=...` and returned.
// Application thread.
AppendOutcome
app_save_in_data_folder(const char* file_name, const char* kind,
                        const std::function<AppendOutcome(const std::filesystem::path&)>& append);

// app_append_csv into `file_name` in the data folder, as app_save_in_data_folder does. Returns
// what became of it.
AppendOutcome app_save_csv(const char* file_name, const char* kind, const CsvLayout& layout,
                           const std::string& lines);
