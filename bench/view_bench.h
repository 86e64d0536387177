// What the benches of the history views share: a thread that answers a view's wait for a click,
// the time from the view's start to its trace event, the process's peak memory, a run of this
// program again in a fresh process, and the median of repeated times.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Answers a view's wait for a click: once the view says `wait-click`, clicks every few
// milliseconds until it has returned (a click landing before the wait cleared the state would be
// lost). The view's drawing is timed up to its trace event `drawn_event`.
class ViewClicker {
public:
    explicit ViewClicker(std::string drawn_event);
    ~ViewClicker();
    ViewClicker(const ViewClicker&) = delete;
    ViewClicker& operator=(const ViewClicker&) = delete;

    // Runs the view; returns the seconds from the call to its event.
    double show(const std::function<void()>& view);

private:
    void run();

    std::string m_drawn_event;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_waiting = false;
    bool m_stop = false;
    std::chrono::steady_clock::time_point m_drawn_at;
    std::thread m_thread;
};

// The peak resident set of this process so far, in KiB (VmHWM); -1 when it cannot be read.
long peak_resident_kib();

// Runs this program again (argv[0] is `self`) as `self --memory N` and waits for it.
void run_memory_child(const char* self, int32_t n);

double median_of(std::vector<double> values);

// Opens the drawing window, without a screen, with its fonts.
void open_bench_drawing_window();
