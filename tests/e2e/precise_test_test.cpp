// The precise vision test in the real program: started by its menu command or the Up key, the
// eye question answered by the scripted user, forty rings answered by a simulated observer, the
// result and its line in talvena-tests.csv; the question cancelled, the test broken off, a user
// who walks away, a screen that shows nothing, and a tests file that cannot be written.
#include "app/acuity/precise_course.h"
#include "app/acuity/showable_levels.h"
#include "scripted/simulated_observer.h"
#include "tests/e2e/program_run.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::ProgramRun;

std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

size_t count_events(const ProgramRun& run, std::string_view prefix) {
    size_t count = 0;
    for (size_t at = run.find(prefix); at < run.trace.size(); at = run.find(prefix, at + 1))
        ++count;
    return count;
}

const std::string OBSERVER = "observer 0.5 0.035 0.02 0.8\n";
const std::string LEAVE = "on wait-click after 1 click left\n"
                          "on figure after 0.5 menu Выход\n";

// The whole test, from the menu and from the Up key: the eye asked, forty counted rings of any
// size with three decimals, the result on screen, in the trace, in talvena-tests.csv (precise,
// the eye, the centre as result and estimate) and the rings in talvena-trials.csv; talvena.rtr
// is not written; and the program's rings are the course's for the observer's answers.
TEST(PreciseTest, RunsFortyRingsAndKeepsItsLine) {
    const struct {
        const char* what;
        std::string start;
        std::string eye;
    } CASES[] = {{"menu", "on pause K=2 menu Точный_тест\n", "right"},
                 {"Up key", "on pause K=2 key Up\n", "left"}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = e2e::run_program(c.what, e2e::ACCEPT_DEFAULTS + "eye " + c.eye +
                                                            "\n" + OBSERVER + c.start + LEAVE);
        ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
        ASSERT_LT(run.find("dialog-shown id=102"), run.trace.size()) << run.trace_text();
        EXPECT_EQ(run.find("level"), run.trace.size()) << "no bisection levels";
        const size_t result = run.find("precise-result");
        ASSERT_LT(result, run.trace.size()) << run.trace_text();
        EXPECT_EQ(run.trace[result].value("eye"), c.eye);
        EXPECT_EQ(run.trace[result].value("answers"), "40");
        EXPECT_EQ(count_events(run, "ring-answer verdict=correct") +
                      count_events(run, "ring-answer verdict=wrong"),
                  40u);

        // Every ring's level with three decimals, each told to the course in turn.
        PreciseCourse course(app_best_showable_acuity(200.0f, 17.7f, 1024, 768));
        size_t ring = run.find("ring ");
        for (; ring < result; ring = run.find("ring ", ring + 1)) {
            const std::string level = run.trace[ring].value("V");
            ASSERT_EQ(level.size(), 5u) << level;
            EXPECT_DOUBLE_EQ(std::stod(level), course.next_acuity());
            const size_t answer = run.find("ring-answer", ring);
            const std::string verdict = run.trace[answer].value("verdict");
            if (verdict == "correct" || verdict == "wrong")
                course.tell(std::stod(level), verdict == "correct");
        }
        const PreciseResult expected = course.result();
        char acuity[16];
        std::snprintf(acuity, sizeof acuity, "%.2f", expected.estimate.acuity());
        EXPECT_EQ(run.trace[result].value("acuity"), acuity);

        const std::vector<std::string> tests =
            lines_of(run.user_data_folder() / "talvena-tests.csv");
        ASSERT_EQ(tests.size(), 2u);
        EXPECT_EQ(tests[0].substr(tests[0].size() - 14), ",procedure,eye");
        const std::vector<std::string> line = fields_of(tests[1]);
        ASSERT_EQ(line.size(), 15u) << tests[1];
        EXPECT_EQ(line[1], acuity);
        EXPECT_EQ(line[3], acuity);
        EXPECT_EQ(line[7], "40");
        EXPECT_EQ(line[13], "precise");
        EXPECT_EQ(line[14], c.eye);

        const std::vector<std::string> trials =
            lines_of(run.user_data_folder() / "talvena-trials.csv");
        ASSERT_GE(trials.size(), 41u);
        for (size_t i = 1; i < trials.size(); ++i) {
            const std::vector<std::string> fields = fields_of(trials[i]);
            EXPECT_EQ(fields[1], "vision-precise");
            EXPECT_EQ(fields[3].size(), 5u) << trials[i];
            EXPECT_EQ(fields[10], "1");
        }
        EXPECT_FALSE(fs::exists(run.user_data_folder() / "talvena.rtr"));
    }
}

// The question cancelled (its button, Escape, or the script's `eye cancel`): no ring, nothing
// written, the start screen goes on.
TEST(PreciseTest, ACancelledQuestionStartsNothing) {
    // A script's lines fire in order: a line that waits for the question comes after the menu
    // command that asks it; `eye` answers every question from its line on.
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } CASES[] = {{"button", "", "on dialog-shown id=102 dialog press 2\n"},
                 {"Escape", "", "on dialog-shown id=102 key Escape\n"},
                 {"eye cancel", "eye cancel\n", ""}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = e2e::run_program(
            c.what, e2e::ACCEPT_DEFAULTS + c.before + "on pause K=2 menu Точный_тест\n" + c.after +
                        "on dialog-closed id=102 after 0.5 menu Выход\n");
        ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
        EXPECT_LT(run.find("dialog-closed id=102 button=2"), run.trace.size()) << run.trace_text();
        EXPECT_EQ(run.find("ring"), run.trace.size());
        EXPECT_FALSE(fs::exists(run.user_data_folder() / "talvena-tests.csv"));
        EXPECT_FALSE(fs::exists(run.user_data_folder() / "talvena-trials.csv"));
    }
}

// Both buttons end the test at once: its rings are kept, marked not completed, and no line is
// added to talvena-tests.csv. A user who stops answering ends it after five rings in a row,
// with a box that says why, and the same records.
TEST(PreciseTest, ABrokenOffTestKeepsItsRingsOnly) {
    const struct {
        const char* what;
        std::string script;
        const char* trace;
    } CASES[] = {
        {"both buttons",
         OBSERVER + "on ring-answer verdict=correct after 0.3 press both\n" +
             "on aborted after 0.3 release both\n",
         "aborted what=precise-test"},
        {"walked away",
         OBSERVER + "on ring-answer verdict=correct observer off\n" +
             "on message after 0.5 key Enter\n",
         "message"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = e2e::run_program(
            c.what, e2e::ACCEPT_DEFAULTS + "eye both\n" + "on pause K=2 menu Точный_тест\n" +
                        c.script + "on figure after 0.5 menu Выход\n");
        ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
        ASSERT_LT(run.find(c.trace), run.trace.size()) << run.trace_text();
        EXPECT_EQ(run.find("precise-result"), run.trace.size());
        EXPECT_FALSE(fs::exists(run.user_data_folder() / "talvena-tests.csv"));
        const std::vector<std::string> trials =
            lines_of(run.user_data_folder() / "talvena-trials.csv");
        ASSERT_GE(trials.size(), 2u);
        for (size_t i = 1; i < trials.size(); ++i)
            EXPECT_EQ(fields_of(trials[i])[10], "0") << trials[i];
    }
}

// A screen that cannot show 0.1's ring from here: the bisection's box, no question, no ring. A
// tests file that cannot be written: the result is shown and a box names the file and the reason.
TEST(PreciseTest, NothingShowableAndAnUnwritableFileAreSaid) {
    const ProgramRun too_close =
        e2e::run_program("too_close", "on dialog-shown id=101 dialog set 1000 10\n"
                                      "dialog set 1001 99.9\n"
                                      "dialog set 1002 320\n"
                                      "dialog set 1003 320\n"
                                      "dialog press 1\n"
                                      "on pause K=2 menu Точный_тест\n"
                                      "on message after 0.5 key Enter\n"
                                      "on figure after 0.5 menu Выход\n");
    ASSERT_EQ(too_close.exit_code, 0) << too_close.output << too_close.trace_text();
    const size_t box = too_close.find("message");
    ASSERT_LT(box, too_close.trace.size()) << too_close.trace_text();
    EXPECT_NE(too_close.trace[box].value("text").find("с_97_см"), std::string::npos);
    EXPECT_EQ(too_close.find("dialog-shown id=102"), too_close.trace.size());
    EXPECT_EQ(too_close.find("ring"), too_close.trace.size());

    // A talvena.rtr in the working folder makes it the data folder.
    e2e::RunOptions options;
    options.prepare = [](const fs::path& folder) {
        std::ofstream(folder / "talvena.rtr").flush();
        fs::create_directory(folder / "talvena-tests.csv");
    };
    const ProgramRun unwritable = e2e::run_program("unwritable",
                                                   e2e::ACCEPT_DEFAULTS + "eye right\n" + OBSERVER +
                                                       "on pause K=2 menu Точный_тест\n" +
                                                       "on message after 0.5 key Enter\n" + LEAVE,
                                                   options);
    ASSERT_EQ(unwritable.exit_code, 0) << unwritable.output << unwritable.trace_text();
    const size_t failed = unwritable.find("record-failed kind=tests");
    ASSERT_LT(failed, unwritable.trace.size()) << unwritable.trace_text();
    const size_t message = unwritable.find("message", failed);
    ASSERT_LT(message, unwritable.trace.size());
    EXPECT_NE(unwritable.trace[message].value("text").find("talvena-tests.csv"), std::string::npos);
    EXPECT_LT(unwritable.find("precise-result"), unwritable.trace.size());
}

} // namespace
