// The per-trial file talvena-trials.csv: its lines and appending an activity's trials.
#include "app/history/trials_file.h"

#include "app/history/csv_file.h"

#include <string_view>

namespace {

constexpr std::string_view HEADER =
    "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,completed,"
    "gap_drawn_px";
// Files written before the gap as drawn was recorded have one column fewer.
constexpr std::string_view EARLIER_HEADERS[] = {
    "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,completed"};
constexpr CsvLayout LAYOUT{HEADER, EARLIER_HEADERS};

} // namespace

std::string app_trials_header() {
    return std::string(HEADER);
}

const CsvLayout& app_trials_layout() {
    return LAYOUT;
}

bool app_is_vision_activity(std::string_view activity) {
    return activity == TRIALS_VISION || activity == TRIALS_VISION_PRECISE;
}

// Fields that belong to the other activity stay empty even when the trial carries them.
std::string app_format_trial(const TrialLog& log, const Trial& trial, bool completed) {
    const bool vision = app_is_vision_activity(log.activity);
    const bool training = log.activity == TRIALS_TRAINING;
    // The precise test's rings are of any size: their acuity with three decimals.
    const int level_decimals = log.activity == TRIALS_VISION_PRECISE ? 3 : 2;
    std::string line = app_csv_stamp(log.started);
    line += ',' + app_csv_text(log.activity);
    line += ',' + std::to_string(trial.number);
    line += ',' + (vision && trial.level ? app_csv_fixed(*trial.level, level_decimals) : "");
    line += ',' + (training && trial.cell_size ? std::to_string(*trial.cell_size) : "");
    line += ',' + std::to_string(trial.side);
    line += ',' + (vision && trial.tilt ? std::to_string(*trial.tilt) : "");
    line += ',' + (vision && trial.gap_px ? app_csv_fixed(*trial.gap_px, 3) : "");
    line += ',' + app_csv_text(trial.verdict);
    line += ',' + (trial.answer_s ? app_csv_fixed(*trial.answer_s, 3) : "");
    line += completed ? ",1" : ",0";
    line += ',' + (vision && trial.gap_drawn_px ? app_csv_fixed(*trial.gap_drawn_px, 3) : "");
    return line;
}

// One write of every line, as every CSV file is, after its layout is brought up to date.
AppendOutcome app_append_trials(const std::filesystem::path& path, const TrialLog& log,
                                bool completed) {
    if (log.trials.empty())
        return {true, {}, {}};
    std::string lines;
    for (const Trial& trial : log.trials)
        lines += app_format_trial(log, trial, completed) + "\n";
    return app_append_csv(path, LAYOUT, lines);
}

void app_save_trials(const TrialLog& log, bool completed) {
    if (log.trials.empty())
        return;
    app_save_in_data_folder(TRIALS_FILE_NAME, "trials", [&](const std::filesystem::path& path) {
        return app_append_trials(path, log, completed);
    });
}
