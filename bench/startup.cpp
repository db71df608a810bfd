// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory of a program against its floor, on the X server in DISPLAY.
//
//   bench_startup [--runs N] [--settle MS] [--wine LOADER] REAL FLOOR
//
// One run: the time is taken, the program is forked and executed, and the run's start-up time
// ends when the X server reports a top-level window of that process (its _NET_WM_PID) mapped.
// The measurer watches the root window's SubstructureNotify, so the server must have no window
// manager reparenting the windows (a bare Xvfb). The time to the first frame ends when the
// program first draws into that window, as the server's DAMAGE extension reports it (each new
// top-level window is watched from its creation). The window is then left SETTLE milliseconds to
// paint, closed as a window manager closes it (WM_DELETE_WINDOW), and the process's peak
// resident set size is what wait4 reports for it. The two programs take turns, the first of each
// pair alternating, after one unmeasured run of each; the medians and their ratios are printed
// against the goals: start-up and the processor time until the window is mapped within 1.10
// times the floor's, peak memory within 1.05 times. The first frame, what the user waits for, is
// printed beside them without a goal of its own. The processor time of each program's threads
// is the same comparison as the wall time, less moved by whatever else the machine is running.
// With --wine, REAL and FLOOR are Windows programs, each run as LOADER PROGRAM: Wine's 64-bit
// loader, which runs the program in its own process, so that the process and its window's
// _NET_WM_PID are the same as without it. Under Wine only the start-up has a goal (the processor
// time and the memory are Wine's as much as the program's), and the rows say "under Wine".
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
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

constexpr double kStartupGoal = 1.10;
constexpr double kCpuGoal = 1.10;
constexpr double kMemoryGoal = 1.05;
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
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            Fail("the X server has no DAMAGE extension");
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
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
    // time runs out; returns the window, or 0. Every top-level window created meanwhile is
    // watched for drawing from then on.
    xcb_window_t WaitForMapped(pid_t pid, double deadline) {
        xcb_window_t found = 0;
        Wait(pid, deadline, [&](const xcb_generic_event_t* event) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
                if (create->parent == root_ && !create->override_redirect)
                    xcb_damage_create(c_, xcb_generate_id(c_), create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (map->event == root_ && !map->override_redirect && PidOf(map->window) == pid)
                    found = map->window;
            }
            return found != 0;
        });
        return found;
    }

    // Waits until the program has drawn into `window`, or the process ends, or the time runs out;
    // returns whether it did.
    bool WaitForPainted(pid_t pid, xcb_window_t window, double deadline) {
        const auto drawn = [&] { return std::find(painted_.begin(), painted_.end(), window) != painted_.end(); };
        if (drawn())
            return true;
        return Wait(pid, deadline, [&](const xcb_generic_event_t*) { return drawn(); });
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

    // Drops the events of the windows gone (their damage objects went with them).
    void Drain() {
        xcb_aux_sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_))
            std::free(event);
        painted_.clear();
    }

private:
    // Hands each event to `handle` until it returns true (then true), or the process ends, or the
    // time runs out (then false). A window drawn into is remembered first, whatever is waited for.
    template <typename Handle>
    bool Wait(pid_t pid, double deadline, Handle handle) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                if ((event->response_type & 0x7f) == damageNotify_)
                    painted_.push_back(reinterpret_cast<const xcb_damage_notify_event_t*>(event)->drawable);
                const bool done = handle(event);
                std::free(event);
                if (done)
                    return true;
            }
            if (xcb_connection_has_error(c_))
                Fail("lost the X server");
            const int left = static_cast<int>(deadline - Now());
            if (left <= 0)
                return false;
            xcb_flush(c_);
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, std::min(left, 50));
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
                return false;  // it ended
        }
    }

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
    int damageNotify_ = 0;
    std::vector<xcb_window_t> painted_;  // the windows drawn into since the last Drain
};

struct Run {
    double startupMs;
    double cpuMs;    // processor time of all its threads until the window was mapped
    double frameMs;  // until the program first drew into the window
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

Run RunOnce(X& x, const std::string& loader, const std::string& program, int settleMs) {
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (loader.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(loader.c_str(), loader.c_str(), program.c_str(), static_cast<char*>(nullptr));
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
    if (!x.WaitForPainted(pid, window, start + kTimeoutMs)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail(program + " never drew into its window");
    }
    const double painted = Now();
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    x.RequestClose(window);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail(std::string("wait4: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program + " did not end with status 0 when its window was closed");
    x.Drain();
    return {mapped - start, cpu, painted - start, usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> startup, cpu, frame, peak;
};

void Summary(FILE* out, const char* name, const char* figure, const char* goal, const char* verdict) {
    if (out != nullptr)
        std::fprintf(out, "%s\t%s\t%s\t%s\n", name, figure, goal, verdict);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, settleMs = 200;
    std::string loader;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--settle" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (a == "--wine" && i + 1 < argc)
            loader = argv[++i];
        else
            programs.push_back(a);
    }
    if (programs.size() != 2 || runs < 1)
        Fail("usage: bench_startup [--runs N] [--settle MS] [--wine LOADER] REAL FLOOR");
    const bool wine = !loader.empty();
    const double cpuGoal = wine ? 0 : kCpuGoal, memoryGoal = wine ? 0 : kMemoryGoal;

    X x;
    Figures figures[2];
    RunOnce(x, loader, programs[0], settleMs);  // unmeasured: files into the page cache, fonts found once
    RunOnce(x, loader, programs[1], settleMs);
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = round % 2 == 0 ? k : 1 - k;
            const Run r = RunOnce(x, loader, programs[which], settleMs);
            figures[which].startup.push_back(r.startupMs);
            figures[which].cpu.push_back(r.cpuMs);
            figures[which].frame.push_back(r.frameMs);
            figures[which].peak.push_back(r.peakMiB);
        }
    }

    const char* names[] = {"real ", "floor"};
    std::printf("%d runs of each, alternating; start-up = fork until the main window is mapped\n", runs);
    std::printf("%-6s %10s %10s %10s   %12s   %14s   %14s\n", "", "median ms", "min ms", "max ms", "CPU ms",
                "1st frame ms", "peak RSS MiB");
    for (int k = 0; k < 2; ++k) {
        const auto& s = figures[k].startup;
        std::printf("%-6s %10.1f %10.1f %10.1f   %12.1f   %14.1f   %14.2f   %s\n", names[k], Median(s),
                    *std::min_element(s.begin(), s.end()), *std::max_element(s.begin(), s.end()),
                    Median(figures[k].cpu), Median(figures[k].frame), Median(figures[k].peak), programs[k].c_str());
    }
    const double startupRatio = Median(figures[0].startup) / Median(figures[1].startup);
    const double frameRatio = Median(figures[0].frame) / Median(figures[1].frame);
    const double cpuRatio = Median(figures[0].cpu) / Median(figures[1].cpu);
    const double memoryRatio = Median(figures[0].peak) / Median(figures[1].peak);
    const auto verdict = [](double value, double goal) {
        char text[64];
        if (goal > 0)
            std::snprintf(text, sizeof text, "goal <= %.2f: %s", goal, value <= goal ? "met" : "MISSED");
        else
            std::snprintf(text, sizeof text, "no goal");
        return std::string(text);
    };
    std::printf("start-up real/floor = %.3f   (%s)\n", startupRatio, verdict(startupRatio, kStartupGoal).c_str());
    std::printf("CPU time until mapped real/floor = %.3f   (%s; less disturbed by other load)\n", cpuRatio,
                verdict(cpuRatio, cpuGoal).c_str());
    std::printf("peak memory real/floor = %.3f   (%s)\n", memoryRatio, verdict(memoryRatio, memoryGoal).c_str());
    std::printf("first frame real/floor = %.3f   (no goal; until each first draws into its window)\n", frameRatio);

    FILE* out = nullptr;
    if (const char* path = std::getenv("VESORAN_BENCH_SUMMARY"))
        out = std::fopen(path, "a");
    char figure[64], goal[64];
    const auto row = [&](std::string name, double value, const char* format, double goalValue) {
        if (wine)
            name += " under Wine";
        std::snprintf(figure, sizeof figure, format, value);
        goal[0] = '\0';
        const char* verdict = "";
        if (goalValue > 0) {
            std::snprintf(goal, sizeof goal, "<= %.2f", goalValue);
            verdict = value <= goalValue ? "met" : "MISSED";
        }
        Summary(out, name.c_str(), figure, goal, verdict);
    };
    row("start-up, vesoran (median)", Median(figures[0].startup), "%.1f ms", 0);
    row("start-up, floor (median)", Median(figures[1].startup), "%.1f ms", 0);
    row("start-up ratio vesoran/floor", startupRatio, "%.3f", kStartupGoal);
    row("CPU time until mapped, ratio", cpuRatio, "%.3f", cpuGoal);
    row("first frame, vesoran (median)", Median(figures[0].frame), "%.1f ms", 0);
    row("first frame, floor (median)", Median(figures[1].frame), "%.1f ms", 0);
    row("first frame ratio vesoran/floor", frameRatio, "%.3f", 0);
    row("peak memory, vesoran (median)", Median(figures[0].peak), "%.2f MiB", 0);
    row("peak memory, floor (median)", Median(figures[1].peak), "%.2f MiB", 0);
    row("peak memory ratio vesoran/floor", memoryRatio, "%.3f", memoryGoal);
    if (out != nullptr)
        std::fclose(out);
    return 0;
}
