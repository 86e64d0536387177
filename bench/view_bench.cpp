// What the benches of the history views share.
#include "bench/view_bench.h"

#include "app/window/drawing_window.h"
#include "app/window/interaction_state.h"
#include "framework/text/gw_text.h"
#include "runtime/trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// The listener may fire on any thread: wait-click sets m_waiting under the lock and wakes run(),
// while the drawn event stamps the time that show() later reads.
ViewClicker::ViewClicker(std::string drawn_event) : m_drawn_event(std::move(drawn_event)) {
    rt_trace_add_listener([this](std::string_view event, auto) {
        if (event == "wait-click") {
            std::lock_guard lock(m_mutex);
            m_waiting = true;
            m_changed.notify_all();
        } else if (event == m_drawn_event) {
            m_drawn_at = std::chrono::steady_clock::now();
        }
    });
    m_thread = std::thread([this] { run(); });
}

ViewClicker::~ViewClicker() {
    {
        std::lock_guard lock(m_mutex);
        // Setting m_stop under the lock and notifying lets run() leave its wait, so join() can
        // return.
        m_stop = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

double ViewClicker::show(const std::function<void()>& view) {
    const auto start = std::chrono::steady_clock::now();
    view();
    {
        std::lock_guard lock(m_mutex);
        // Clearing the flag once the view has returned stops the clicking; until then run() keeps
        // clicking.
        m_waiting = false;
    }
    // Uses the last stamped m_drawn_at, so the result means something only when view() emitted
    // drawn_event before returning.
    return std::chrono::duration<double>(m_drawn_at - start).count();
}

void ViewClicker::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_waiting || m_stop; });
        if (m_stop)
            return;
        // The lock is released during the clicks so the listener and show() can change the flags
        // meanwhile; after the 5 ms pause the predicate is checked again, and the clicks repeat
        // while m_waiting holds.
        lock.unlock();
        app_mouse_handler(APP_DRAWING_UNIT, APP_MOUSE_LEFT_PRESS, APP_LEFT_BUTTON, 10, 10);
        app_mouse_handler(APP_DRAWING_UNIT, APP_MOUSE_LEFT_RELEASE, 0, 10, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lock.lock();
    }
}

long peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    // For a line such as "VmHWM:    5120 kB", atol skips the blanks and stops at " kB", giving
    // 5120.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

void run_memory_child(const char* self, int32_t n) {
    const std::string n_text = std::to_string(n);
    const char* argv[] = {self, "--memory", n_text.c_str(), nullptr};
    pid_t child = 0;
    // The running executable is started through /proc/self/exe; self only fills the child's
    // argv[0], and the child's exit status is not looked at.
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
        std::printf("cannot start the memory run\n");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Needs at least one value; with an even count the upper middle is taken, e.g. {1, 4, 2, 3}
    // sorts to {1, 2, 3, 4} and gives 3.
    return values[values.size() / 2];
}

void open_bench_drawing_window() {
    app_open_drawing_window(APP_DRAWING_UNIT, APP_DRAWING_HEIGHT, APP_DRAWING_WIDTH, "bench");
    gw_init_fonts();
}
