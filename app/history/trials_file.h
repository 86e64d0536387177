// The per-trial file talvena-trials.csv: every ring of a vision test and every image of a
// training, one line each, for a closer look than talvena.rtr gives.
//
// UTF-8 with LF line ends; a header line when the file is created; the trials of one activity
// are appended in one write when it ends, finished or aborted.
#pragma once

#include "app/history/results_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* TRIALS_FILE_NAME = "talvena-trials.csv";

// The activities whose trials the file keeps: a training, the vision test's bisection and the
// precise vision test.
inline constexpr std::string_view TRIALS_TRAINING = "training";
inline constexpr std::string_view TRIALS_VISION = "vision";
inline constexpr std::string_view TRIALS_VISION_PRECISE = "vision-precise";

// Whether an activity's trials are rings (level, tilt and gaps) rather than images.
bool app_is_vision_activity(std::string_view activity);

// The header line, without its line end:
// started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,completed,gap_drawn_px
std::string app_trials_header();

struct CsvLayout;
// The file's header and its earlier one, for the writer and the reader (csv_readers.h).
const CsvLayout& app_trials_layout();

// One ring or image. Fields that do not belong to the activity stay empty in the file: level,
// tilt and both gaps for a training, cell size for a vision test.
struct Trial {
    int32_t number = 0;                 // ring or image number within the activity, from 1
    std::optional<float> level;         // vision: the acuity of the ring
    std::optional<int32_t> cell_size;   // training: K
    int32_t side = 0;                   // +1 right, -1 left
    std::optional<int32_t> tilt;        // vision: -45, 0 or 45 degrees
    std::optional<double> gap_px;       // vision: the level's ideal gap in device pixels
    std::string verdict;                // correct, wrong, none, repeat
    std::optional<double> answer_s;     // answered rings and images only
    std::optional<double> gap_drawn_px; // vision: the ring's gap as drawn, in device pixels
};

// The trials of one activity (TRIALS_TRAINING, TRIALS_VISION, TRIALS_VISION_PRECISE), started at
// `started`.
struct TrialLog {
    ResultsStamp started;
    std::string activity;
    std::vector<Trial> trials;
};

// One line of the file, without its line end. The start is written 2026-12-10T10:00:00, the
// level with two decimals (a precise test's with three), the gap and the answer time with three
// (always with a decimal point, whatever the locale); side is 1 or -1, completed 1 or 0; an
// unanswered trial has an empty answer time. A field of the other activity stays empty even when
// the trial carries it.
std::string app_format_trial(const TrialLog& log, const Trial& trial, bool completed);

// Appends the log's trials at `path` in one write, as app_append_csv does: a file of the earlier
// layout, without the last column, is first brought to this one (its lines get an empty last
// field). A log without trials writes nothing and counts as written.
AppendOutcome app_append_trials(const std::filesystem::path& path, const TrialLog& log,
                                bool completed);

// The same into talvena-trials.csv in the data folder; a failure is written to the trace as
// `record-failed kind=trials reason=...` and the program goes on (no message box: the results
// record is what the user is told about). Application thread.
void app_save_trials(const TrialLog& log, bool completed);
