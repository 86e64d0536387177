// The per-trial file: the lines of a vision test and of a training, the header of a new file, and
// failures that leave the file as it was.
#include "app/history/trials_file.h"
#include "tests/app/appending_fixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using appending_fixture::DataFolder;
using appending_fixture::FailureCase;
using appending_fixture::file_bytes;
using appending_fixture::RecordEvents;
using appending_fixture::TempFolder;
using appending_fixture::unwritable_places;
using appending_fixture::write_bytes;

// Every expected line begins with this stamp, written as 2026-12-10T10:00:00.
const ResultsStamp STARTED = {10, 12, 2026, 10, 0, 0};

// The first ring is answered, so 3.14159 and 0.7344 are written to three decimals as 3.142 and
// 0.734. The second is unanswered ("none"), so its answer_s field stays empty.
TrialLog vision_log() {
    return {STARTED,
            "vision",
            {{1, 0.5f, std::nullopt, 1, 45, 3.14159, "correct", 0.7344, 3.0},
             {2, 0.7f, std::nullopt, -1, 0, 2.0, "none", std::nullopt, 2.1234}}};
}

// A training trial has a cell size but no level, tilt or gaps, so those fields are written empty.
TrialLog training_log() {
    return {STARTED,
            "training",
            {{1, std::nullopt, 4, -1, std::nullopt, std::nullopt, "wrong", 1.25, std::nullopt}}};
}

// `completed` is the flag passed to app_format_trial, and it is written as 1 or 0 in the completed
// column.
struct LineCase {
    const char* what;
    TrialLog log;
    bool completed;
    std::string line;
};

TEST(TrialsFile, LinesCarryTheFieldsOfTheirActivityOnly) {
    const TrialLog vision = vision_log();
    const TrialLog training = training_log();
    // A training trial given vision fields: the expected line drops them, so the activity decides
    // which fields are written, not which ones are set.
    TrialLog mixed = training;
    mixed.trials[0].level = 0.9f;
    mixed.trials[0].tilt = 45;
    mixed.trials[0].gap_px = 1.0;
    mixed.trials[0].gap_drawn_px = 1.0;
    // A vision-precise level keeps three decimals (0.631), while a plain vision level keeps two
    // (0.50). The cell_size of 4 stays empty because this is a vision test.
    TrialLog precise = vision_log();
    precise.activity = "vision-precise";
    precise.trials[0].level = 0.631f;
    precise.trials[0].cell_size = 4;
    const std::vector<LineCase> cases = {
        {"an answered ring",
         {STARTED, "vision", {vision.trials[0]}},
         true,
         "2026-12-10T10:00:00,vision,1,0.50,,1,45,3.142,correct,0.734,1,3.000"},
        {"an unanswered ring",
         {STARTED, "vision", {vision.trials[1]}},
         false,
         "2026-12-10T10:00:00,vision,2,0.70,,-1,0,2.000,none,,0,2.123"},
        // A precise test's rings are of any size: three decimals, and it is a vision test.
        {"a precise test's ring",
         {STARTED, "vision-precise", {precise.trials[0]}},
         true,
         "2026-12-10T10:00:00,vision-precise,1,0.631,,1,45,3.142,correct,0.734,1,3.000"},
        {"a training image", training, true,
         "2026-12-10T10:00:00,training,1,,4,-1,,,wrong,1.250,1,"},
        {"a training image carrying vision fields", mixed, false,
         "2026-12-10T10:00:00,training,1,,4,-1,,,wrong,1.250,0,"},
    };
    // Only the first trial of each log is formatted; its log supplies the stamp and the activity.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app_format_trial(c.log, c.log.trials[0], c.completed), c.line);
    }
    // The header names the twelve columns in the order every formatted line fills them.
    EXPECT_EQ(app_trials_header(), "started,activity,trial,level,cell_size,side,tilt,gap_px,"
                                   "verdict,answer_s,completed,gap_drawn_px");
}

TEST(TrialsFile, TheHeaderComesOnlyWithANewFile) {
    TempFolder folder;
    DataFolder data(folder.path());
    RecordEvents events;
    const fs::path path = folder.path() / TRIALS_FILE_NAME;

    // With no trials there is nothing to write, so not even the header is created.
    app_save_trials({STARTED, "vision", {}}, true);
    EXPECT_FALSE(fs::exists(path)) << "nothing to keep, no file";
    app_save_trials(vision_log(), true);
    // The completed flag belongs to the call: vision ring 2, formatted with false above, is saved
    // here with 1 because its call passed true.
    app_save_trials(training_log(), false);
    EXPECT_EQ(file_bytes(path),
              "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,completed,"
              "gap_drawn_px\n"
              "2026-12-10T10:00:00,vision,1,0.50,,1,45,3.142,correct,0.734,1,3.000\n"
              "2026-12-10T10:00:00,vision,2,0.70,,-1,0,2.000,none,,1,2.123\n"
              "2026-12-10T10:00:00,training,1,,4,-1,,,wrong,1.250,0,\n");
    EXPECT_TRUE(events.events().empty());
}

// A file written before the gap as drawn was recorded gains the column: its lines get an empty
// field, new lines come after them, and no other file is left in the folder.
TEST(TrialsFile, AFileOfTheEarlierLayoutGainsTheLastColumn) {
    TempFolder folder;
    DataFolder data(folder.path());
    RecordEvents events;
    const fs::path path = folder.path() / TRIALS_FILE_NAME;
    // The earlier layout has eleven columns and lacks gap_drawn_px.
    write_bytes(path, "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,"
                      "completed\n"
                      "2026-12-09T09:00:00,vision,1,0.50,,1,0,3.000,correct,0.500,1\n"
                      "2026-12-09T09:10:00,training,1,,4,-1,,,none,,0\n");
    // This save rewrites the file: the header gains the column, and each old line gains a trailing
    // empty field before the new line is added.
    app_save_trials(training_log(), true);
    EXPECT_EQ(file_bytes(path),
              "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,answer_s,completed,"
              "gap_drawn_px\n"
              "2026-12-09T09:00:00,vision,1,0.50,,1,0,3.000,correct,0.500,1,\n"
              "2026-12-09T09:10:00,training,1,,4,-1,,,none,,0,\n"
              "2026-12-10T10:00:00,training,1,,4,-1,,,wrong,1.250,1,\n");
    // A single entry means no working file is left beside the trials file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(events.events().empty());
}

TEST(TrialsFile, AFailureIsTracedAndLeavesEverythingAsItWas) {
    // An existing file already in the current layout.
    const std::string kept = app_trials_header() + "\n2026-12-09T09:00:00,vision,1,0.50,,1,0,"
                                                   "3.000,correct,0.500,1\n";
    const auto trials_in = [](const fs::path& folder) { return folder / TRIALS_FILE_NAME; };
    const auto existing = [kept](const fs::path& folder) {
        write_bytes(folder / TRIALS_FILE_NAME, kept);
        return folder / TRIALS_FILE_NAME;
    };
    std::vector<FailureCase> cases = unwritable_places(TRIALS_FILE_NAME);
    // A 100-byte limit is smaller than the header alone.
    cases.push_back({"no room for a new file", trials_in, "cannot write: File too large", 100});
    // The first vision line takes 68 bytes plus its newline, so this limit fits it but not the
    // second line; the file must still end up exactly as kept.
    cases.push_back({"no room for every line in an existing file", existing,
                     "cannot write: File too large", kept.size() + 70});
    const std::string earlier = "started,activity,trial,level,cell_size,side,tilt,gap_px,verdict,"
                                "answer_s,completed\n"
                                "2026-12-09T09:00:00,training,1,,4,-1,,,none,,0\n";
    // Upgrading adds ",gap_drawn_px" (13 bytes) to the header alone, which is more than these 5
    // spare bytes allow.
    cases.push_back({"no room to bring a file of the earlier layout up to date",
                     [earlier](const fs::path& folder) {
                         write_bytes(folder / TRIALS_FILE_NAME, earlier);
                         return folder / TRIALS_FILE_NAME;
                     },
                     "cannot write: File too large", earlier.size() + 5});
    appending_fixture::expect_failures_leave_everything(
        cases, "trials", [] { app_save_trials(vision_log(), true); });
}

} // namespace
