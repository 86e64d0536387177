// The ways the program ends, each in a child process: STOP, STOP with a text, fatal errors, the
// end of the main program and closing the frame.
#include "framework/graphics/gw_graphics.h"
#include "framework/input/mouse.h"
#include "framework/menus/menus.h"
#include "framework/process/error_reports.h"
#include "framework/process/process.h"
#include "framework/process/program_state.h"
#include "framework/process/status_bar.h"
#include "framework/program/program_startup.h"
#include "framework/program/window_system_hooks.h"
#include "framework/windows/window_calls.h"
#include "framework/windows/window_config.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/message_box.h"
#include "runtime/clock.h"
#include "runtime/stop.h"
#include "runtime/trace.h"
#include "runtime/units.h"
#include "scripted/scripted_user.h"
#include "tests/runtime/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// The child's exit status and the whole trace file it wrote. A program exit code of -1 reaches the
// parent as 255, because a process status keeps only its low eight bits; the tests check 255 here
// and "exit code=-1" in the trace.
struct Outcome {
    int exit_code = -1;
    std::string trace;
};

// Runs the program with `main` in a child process; message boxes are answered with `answer`.
Outcome run_program(std::function<void()> main, ui::MessageButton answer,
                    std::function<void()> on_ready = {}, const char* profile = nullptr) {
    // Each run gets a folder of its own, used as the runtime folder, the configuration home and
    // the place of the trace file, so runs do not see each other's profile or trace.
    const test_support::TempFolder temp;
    const std::string folder = temp.path().string();
    const std::filesystem::path trace = temp.path() / "trace.txt";
    // The lambda runs in the child process. Returning its text marks the case where gw_startup
    // came back instead of ending the process; the tests read only the exit code and the trace.
    const test_support::ChildResult child = test_support::run_in_child([&]() -> std::string {
        // The runtime folder named by XDG_RUNTIME_DIR is expected to be owned by the user with
        // mode 0700, as the XDG base directory rules ask.
        chmod(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        // The configuration home is the same folder, so the profile written below lies at
        // folder/talvena/talvena.ini.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        if (profile) {
            std::filesystem::create_directories(std::filesystem::path(folder) / "talvena");
            std::ofstream(std::filesystem::path(folder) / "talvena" / "talvena.ini") << profile;
        }
        // The trace is opened before startup so that events from the frame's creation onward, such
        // as frame-shown, are recorded.
        rt_trace_open(trace);
        // Static, so that the name and argument array stay valid for the whole life of the child
        // process.
        static char name[] = "talvena";
        static char* argv[] = {name, nullptr};
        GwApplication application;
        application.main = main;
        // The default answerer is installed first, so every message box gets `answer`; the test's
        // own hook runs after it and may replace it, as ExitQuestionWarns does.
        application.on_ready = [answer, on_ready] {
            ui::set_message_box_answerer([answer](const ui::MessageBoxSpec&) {
                return std::optional<ui::MessageButton>(answer);
            });
            if (on_ready)
                on_ready();
        };
        gw_startup(1, argv, application, {true});
        return "gw_startup returned";
    });
    // The trace is read only after the child has ended, so it holds everything the child wrote.
    return Outcome{child.exit_code, test_support::file_bytes(trace)};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ExitTest, StopWithoutTextEndsAtOnceWithCodeZero) {
    const Outcome outcome = run_program([] { rt_stop(); }, ui::MessageButton::no);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(has(outcome.trace, "frame-shown title=framework_ui_exit_test")) << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "exit code=0")) << outcome.trace;
    // The trailing space matches any message box event, so no box was shown at all.
    EXPECT_FALSE(has(outcome.trace, "message ")) << outcome.trace;
}

TEST(ExitTest, StopWithTextShowsItThenAsks) {
    const Outcome outcome = run_program([] { rt_stop_with_text("Диалог IDD_DIALOG1 не найден"); },
                                        ui::MessageButton::yes);
    EXPECT_EQ(outcome.exit_code, 0);
    // The text is written to the default window, "Graphic1", before the question.
    const size_t text = outcome.trace.find("text window=1024 text=Диалог_IDD_DIALOG1_не_найден__");
    const size_t question = outcome.trace.find("text=Program_Terminated_with_exit_code_0");
    EXPECT_NE(text, std::string::npos) << outcome.trace;
    // The stopping text must come before the question in the trace, not after it.
    EXPECT_LT(text, question) << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "message caption=framework_ui_exit_test "
                                   "text=Program_Terminated_with_exit_code_0_Exit_Window?"))
        << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "exit code=0")) << outcome.trace;
}

TEST(ExitTest, RunTimeFatalErrorShowsTheReasonAndEndsWithMinusOne) {
    const Outcome outcome =
        run_program([] { rt_fatal_error("talvena.sym: end of file"); }, ui::MessageButton::ok);
    // -1 from the program arrives as 255, the same value cut to eight bits.
    EXPECT_EQ(outcome.exit_code, 255);
    EXPECT_TRUE(has(outcome.trace, "message caption=Easel_Error text=talvena.sym:_end_of_file"))
        << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "exit code=-1")) << outcome.trace;
}

TEST(ExitTest, FatalReportRunsTheCleanUpList) {
    const Outcome outcome = run_program(
        [] {
            // The clean-up is registered before the fatal report; the check below wants its event
            // ahead of the exit event.
            gw_register_cleanup([] { rt_trace_event("cleaned"); });
            gw_report_fatal(GW_MESSAGE_OUT_OF_MEMORY, "frame.cpp", 7);
        },
        ui::MessageButton::ok);
    EXPECT_EQ(outcome.exit_code, 255);
    EXPECT_TRUE(has(outcome.trace, "message caption=Easel_Fatal_Error "
                                   "text=Out_of_Memory,_file_\"frame.cpp\",_line_7"))
        << outcome.trace;
    EXPECT_LT(outcome.trace.find("cleaned"), outcome.trace.find("exit code=-1")) << outcome.trace;
}

// On the fatal path the frame keeps only "&File" / "E&xit", whatever child window is active; the
// clean-up routine, run on the GUI thread here, sees the bar as it is then.
TEST(ExitTest, FatalReportLeavesTheFileExitMenuBar) {
    const Outcome outcome = run_program(
        [] {
            framework::on_gui_later([] {
                gw_register_cleanup([] {
                    std::string labels;
                    // Each label is followed by ";", so the check below finds "&File" as the first
                    // top-level label.
                    for (const std::string& label : ui::top_level_labels())
                        labels += label + ";";
                    rt_trace_event("menus", {{"labels", labels}});
                });
                gw_report_fatal(0, "frame.cpp", 9);
            });
            // The fatal path ends the process while this thread waits.
            for (;;)
                rt_wait();
        },
        ui::MessageButton::ok);
    EXPECT_EQ(outcome.exit_code, 255);
    EXPECT_TRUE(has(outcome.trace, "menus labels=&File;")) << outcome.trace;
}

// The question at the end of the run shows the warning icon, Yes and No, No preselected.
TEST(ExitTest, ExitQuestionWarns) {
    const Outcome outcome = run_program(
        [] {}, ui::MessageButton::yes,
        [] {
            // Replaces the default answerer: it writes each property of the question as 1 or 0 and
            // answers Yes, so the run still ends with code 0.
            ui::set_message_box_answerer([](const ui::MessageBoxSpec& spec) {
                rt_trace_event(
                    "box", {{"warning", spec.kind == ui::MessageKind::warning ? 1 : 0},
                            {"yes_no", spec.buttons == ui::MessageButtons::yes_no ? 1 : 0},
                            {"no_default", spec.default_button == ui::MessageButton::no ? 1 : 0}});
                return std::optional<ui::MessageButton>(ui::MessageButton::yes);
            });
        });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(has(outcome.trace, "box warning=1 yes_no=1 no_default=1")) << outcome.trace;
}

TEST(ExitTest, MainProgramReturningAsksUnlessTheModeClosesTheFrame) {
    // The main program returns at once; the default exit mode asks the question, which is answered
    // Yes.
    const Outcome asked = run_program([] {}, ui::MessageButton::yes);
    EXPECT_EQ(asked.exit_code, 0);
    EXPECT_TRUE(has(asked.trace, "text=Program_Terminated_with_exit_code_0_Exit_Window?"))
        << asked.trace;

    const Outcome closed =
        run_program([] { gw_set_exit_mode(GW_EXIT_CLOSE); }, ui::MessageButton::yes);
    EXPECT_EQ(closed.exit_code, 0);
    EXPECT_FALSE(has(closed.trace, "message ")) << closed.trace;
    EXPECT_TRUE(has(closed.trace, "exit code=0")) << closed.trace;
}

TEST(ExitTest, ClosingTheFrameEndsABusyProgramAndClosesUnits) {
    const Outcome outcome = run_program(
        [] {
            // The program never returns by itself; only closing the frame can end it.
            for (;;)
                rt_wait();
        },
        ui::MessageButton::no,
        [] {
            // The stop handler traces when the units are closed; the check below wants that before
            // the exit event.
            rt_at_stop([] { rt_trace_event("units-closed"); });
            // The close runs on the GUI thread, as a user closing the frame would.
            scripted::post_to_gui([] { scripted::script_target().close_frame(); });
        });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_LT(outcome.trace.find("units-closed"), outcome.trace.find("exit code=0"))
        << outcome.trace;
}

// A press made before the wait begins would be lost: wait for the wait's status message.
void press_once_waiting() {
    // rfind with start position 0 tests whether the status message begins with the text. Until it
    // does, the check is tried again every 5 ms.
    if (framework::status_message().rfind("Mouse input pending in ", 0) != 0) {
        QTimer::singleShot(5, press_once_waiting);
        return;
    }
    // The point (30, 40) is the one the test expects back in the clicked event.
    scripted::script_target().press(scripted::ScriptButtons::left, scripted::ScriptPoint{30, 40});
}

// The application's own course: its thread opens unit 1 as a window (created on the GUI thread
// while it waits), draws, waits for a click that the scripted user makes, closes the unit, STOPs.
TEST(ExitTest, ApplicationThreadOpensItsWindowWaitsForAClickAndStops) {
    const Outcome outcome = run_program(
        [] {
            gw_open_unit_window(1, "Тренажер для глаз");
            gw_window_config config;
            config.surface_width = 980;
            config.surface_height = 650;
            if (gw_set_window_config(config) == 0)
                gw_set_window_config(config);
            gw_menu_command(GW_MENU_ACTION_TILE);
            // Draws a horizontal line across the whole 980-pixel width on every second row, 325
            // lines in all.
            for (int32_t y = 0; y < 650; y += 2) {
                gw_move_to(0, y, nullptr);
                gw_line_to(979, y);
            }
            rt_trace_event("ready");
            int32_t key_state = 0, x = 0, y = 0;
            // Blocks the application thread until a left-button press comes; the scripted press
            // below ends the wait.
            const int32_t event = gw_wait_mouse_event(GW_MOUSE_LEFT_DOWN, &key_state, &x, &y);
            rt_trace_event("clicked", {{"event", event}, {"x", x}, {"y", y}});
            rt_close(1);
            rt_stop();
        },
        ui::MessageButton::no,
        [] {
            // Once the application thread traces "ready", the press is scheduled on the GUI
            // thread; press_once_waiting then holds it back until the wait has begun.
            rt_trace_add_listener([](std::string_view event, std::span<const RtTraceField>) {
                if (event == "ready")
                    scripted::post_to_gui(press_once_waiting);
            });
        });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(has(outcome.trace, "window-opened unit=1 number=1025 title=Тренажер_для_глаз"))
        << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "clicked event=1 x=30 y=40")) << outcome.trace;
    EXPECT_TRUE(has(outcome.trace, "exit code=0")) << outcome.trace;
}

TEST(ExitTest, ProfileKeyShowsTheFrameMaximised) {
    // Finds the frame among the top-level widgets by its class and traces whether it is maximised.
    const auto report_state = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QMainWindow"))
                rt_trace_event("frame-state",
                               {{"maximized", static_cast<int32_t>(widget->isMaximized())}});
    };
    const Outcome plain = run_program([] { rt_stop(); }, ui::MessageButton::no, report_state);
    EXPECT_TRUE(has(plain.trace, "frame-state maximized=0")) << plain.trace;
    // The section is named after the program's title, the same name the frame's caption shows.
    const Outcome maximised = run_program([] { rt_stop(); }, ui::MessageButton::no, report_state,
                                          "[framework_ui_exit_test]\nEaselMaximized=1\n");
    EXPECT_TRUE(has(maximised.trace, "frame-state maximized=1")) << maximised.trace;
}

} // namespace
