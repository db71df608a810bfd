// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory of a program against its floor, on the X server in DISPLAY.
//
//   bench_startup [--runs N] [--settle MS] REAL FLOOR
//
// One run: the time is taken, the program is forked and executed, and the run's start-up time
// ends when the X server reports a top-level window of that process (its _NET_WM_PID) mapped.
// The measurer watches the root window's SubstructureNotify, so the server must have no window
// manager reparenting the windows (a bare Xvfb). The window is then left SETTLE milliseconds to
// paint, closed as a window manager closes it (WM_DELETE_WINDOW), and the process's peak
// resident set size is what wait4 reports for it. The two programs take turns, the first of each
// pair alternating, after one unmeasured run of each; the medians and their ratios are printed
// against the goals (start-up within 1.2 times the floor, peak memory within 1.10 times).
// Beside the wall time, the processor time of each program's threads until its window was mapped
// is shown: the same comparison, less moved by whatever else the machine is running.
// With VESORAN_BENCH_SUMMARY set to a file, the summary rows are appended to it as well.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr double kStartupGoal = 1.2;
constexpr double kMemoryGoal = 1.10;
constexpr int kTimeoutMs = 20000;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
}

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class X {
public:
    X() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_))
            Fail("cannot connect to the X server in DISPLAY");
        fcntl(xcb_get_file_descriptor(c_), F_SETFD, FD_CLOEXEC);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask)))
            Fail("cannot watch the root window (is a window manager running?)");
        pid_ = Atom("_NET_WM_PID");
        protocols_ = Atom("WM_PROTOCOLS");
        deleteWindow_ = Atom("WM_DELETE_WINDOW");
    }
    ~X() { xcb_disconnect(c_); }

    // The process that owns a window, from its _NET_WM_PID; -1 if it has none.
    long PidOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        long pid = -1;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    // Waits until a top-level window of process `pid` is mapped, or the process ends, or the
    // time runs out; returns the window, or 0.
    xcb_window_t WaitForMapped(pid_t pid, double deadline) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                xcb_window_t mapped = 0;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (map->event == root_ && !map->override_redirect)
                        mapped = map->window;
                }
                std::free(event);
                if (mapped != 0 && PidOf(mapped) == pid)
                    return mapped;
            }
            if (xcb_connection_has_error(c_))
                Fail("lost the X server");
            const int left = static_cast<int>(deadline - Now());
            if (left <= 0)
                return 0;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, std::min(left, 50));
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
                return 0;  // it ended without a window
        }
    }

    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(c_);
    }

    // Drops the events of the windows gone.
    void Drain() {
        xcb_aux_sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_))
            std::free(event);
    }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (reply == nullptr)
            Fail(std::string("no atom ") + name);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t pid_, protocols_, deleteWindow_;
};

struct Run {
    double startupMs;
    double cpuMs;  // processor time of all its threads until the window was mapped
    double peakMiB;
};

// The processor time a process's threads have had so far, from /proc/PID/task/*/schedstat (its
// first field, in nanoseconds), in milliseconds. Less disturbed than the wall time by whatever
// else the machine runs.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return 0;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (FILE* f = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(f, "%llu", &onCpu) == 1)
                ns += static_cast<double>(onCpu);
            std::fclose(f);
        }
    }
    closedir(dir);
    return ns / 1e6;
}

Run RunOnce(X& x, const std::string& program, int settleMs) {
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "bench_startup: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        _exit(127);
    }
    const xcb_window_t window = x.WaitForMapped(pid, start + kTimeoutMs);
    const double mapped = Now();
    const double cpu = CpuMs(pid);
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail(program + " showed no window");
    }
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    x.RequestClose(window);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail(std::string("wait4: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program + " did not end with status 0 when its window was closed");
    x.Drain();
    return {mapped - start, cpu, usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> startup, cpu, peak;
};

void Summary(FILE* out, const char* name, const char* figure, const char* goal, const char* verdict) {
    if (out != nullptr)
        std::fprintf(out, "%s\t%s\t%s\t%s\n", name, figure, goal, verdict);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, settleMs = 200;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--settle" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else
            programs.push_back(a);
    }
    if (programs.size() != 2 || runs < 1)
        Fail("usage: bench_startup [--runs N] [--settle MS] REAL FLOOR");

    X x;
    Figures figures[2];
    RunOnce(x, programs[0], settleMs);  // unmeasured: files into the page cache, fonts found once
    RunOnce(x, programs[1], settleMs);
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = round % 2 == 0 ? k : 1 - k;
            const Run r = RunOnce(x, programs[which], settleMs);
            figures[which].startup.push_back(r.startupMs);
            figures[which].cpu.push_back(r.cpuMs);
            figures[which].peak.push_back(r.peakMiB);
        }
    }

    const char* names[] = {"real ", "floor"};
    std::printf("%d runs of each, alternating; start-up = fork until the main window is mapped\n", runs);
    std::printf("%-6s %10s %10s %10s   %12s   %14s\n", "", "median ms", "min ms", "max ms", "CPU ms", "peak RSS MiB");
    for (int k = 0; k < 2; ++k) {
        const auto& s = figures[k].startup;
        std::printf("%-6s %10.1f %10.1f %10.1f   %12.1f   %14.2f   %s\n", names[k], Median(s),
                    *std::min_element(s.begin(), s.end()), *std::max_element(s.begin(), s.end()),
                    Median(figures[k].cpu), Median(figures[k].peak), programs[k].c_str());
    }
    const double startupRatio = Median(figures[0].startup) / Median(figures[1].startup);
    const double memoryRatio = Median(figures[0].peak) / Median(figures[1].peak);
    const bool startupMet = startupRatio <= kStartupGoal, memoryMet = memoryRatio <= kMemoryGoal;
    std::printf("start-up real/floor = %.3f   (goal <= %.2f: %s)\n", startupRatio, kStartupGoal,
                startupMet ? "met" : "MISSED");
    std::printf("CPU time until mapped real/floor = %.3f   (the same work, less disturbed by other load)\n",
                Median(figures[0].cpu) / Median(figures[1].cpu));
    std::printf("peak memory real/floor = %.3f   (goal <= %.2f: %s)\n", memoryRatio, kMemoryGoal,
                memoryMet ? "met" : "MISSED");

    FILE* out = nullptr;
    if (const char* path = std::getenv("VESORAN_BENCH_SUMMARY"))
        out = std::fopen(path, "a");
    char figure[64], goal[64];
    const auto row = [&](const char* name, double value, const char* format, double goalValue) {
        std::snprintf(figure, sizeof figure, format, value);
        goal[0] = '\0';
        const char* verdict = "";
        if (goalValue > 0) {
            std::snprintf(goal, sizeof goal, "<= %.2f", goalValue);
            verdict = value <= goalValue ? "met" : "MISSED";
        }
        Summary(out, name, figure, goal, verdict);
    };
    row("start-up, vesoran (median)", Median(figures[0].startup), "%.1f ms", 0);
    row("start-up, floor (median)", Median(figures[1].startup), "%.1f ms", 0);
    row("start-up ratio vesoran/floor", startupRatio, "%.3f", kStartupGoal);
    row("  CPU time until mapped, ratio", Median(figures[0].cpu) / Median(figures[1].cpu), "%.3f", 0);
    row("peak memory, vesoran (median)", Median(figures[0].peak), "%.2f MiB", 0);
    row("peak memory, floor (median)", Median(figures[1].peak), "%.2f MiB", 0);
    row("peak memory ratio vesoran/floor", memoryRatio, "%.3f", kMemoryGoal);
    if (out != nullptr)
        std::fclose(out);
    return 0;
}
