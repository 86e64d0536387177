// The progress view: every vision test's estimate over the calendar days, eye by eye, with a
// trend and the change between the first tests and the last, and the report to take along.
#pragma once

#include "app/history/csv_readers.h"
#include "app/history/results_file.h"
#include "app/progress/progress_figure.h"
#include "platform/report/pdf_report.h"

#include <filesystem>
#include <string>
#include <vector>

// What the three files hold for the view, read afresh.
struct ProgressHistory {
    TestsFileContents tests_file;
    TrialsFileContents trials_file;
    ResultsPass results_pass;
    std::vector<ResultsEntry> vision_records; // talvena.rtr's vision tests
};

// Reads talvena-tests.csv, talvena-trials.csv and talvena.rtr in `folder`.
ProgressHistory app_read_progress_history(const std::filesystem::path& folder);

// The history laid out for the figure: the tests with their answers (matched by start and
// procedure), the results of talvena.rtr that no tests line stands for (a record matches a line
// when its time is within 5 s of the line's start plus its duration and its distance, screen and
// result agree), and the time axis over a frame `frame_pixels` wide.
struct ProgressData {
    std::vector<ProgressTest> tests;     // in time order
    std::vector<const TestsLine*> lines; // the tests file's line of each test
    std::vector<ProgressOldResult> old_results;
    std::vector<const ResultsEntry*> old_records;
    ProgressAxis axis;
};
ProgressData app_progress_data(const ProgressHistory& history, float frame_pixels,
                               const ResultsStamp& today);

// The change of a series in words, in the run's language: e.g. "Right eye, 2026-01-05 –
// 2026-12-10: -0.12 logMAR (-1.2 lines; 95 % interval -0.20 to -0.04): improved".
std::string app_change_text(const SeriesChange& change);

// The figure's texts in the run's language, with a line for each change.
ProgressWords app_progress_words(const std::vector<SeriesChange>& changes);

// The report of the view: the figure, the changes, a table of the tests and the results before
// them, and the caution, in the run's language.
report::ReportDocument app_progress_report(const ProgressData& data, const report::Figure& figure,
                                           const std::vector<SeriesChange>& changes,
                                           const ResultsStamp& today);

// "talvena-report-2026-12-13.pdf".
std::string app_report_file_name(const ResultsStamp& today);

// The view in the drawing window: reads the files, draws, says the changes and any unreadable
// lines in the status bar, traces `progress` and a `change` per series, and waits for a click.
// Meanwhile S (Ы) and the menu command it adds save the report in the data folder
// (`report file=` or `report-failed reason=`), naming the file in the status bar. Application
// thread.
void app_show_progress();
