// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell's system layer on Linux (platform.h).
#include "platform.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QSocketNotifier>

namespace {

int wakeUp[2] = {-1, -1};  // [0] read by the event loop, [1] written by the signal handler

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = saved;
}

// Runs its action on every locale-change event that reaches the object it watches.
class LocaleChangeWatch : public QObject {
public:
    LocaleChangeWatch(QObject* parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::LocaleChange)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

}  // namespace

QString RegionalDecimalSymbol() { return QLocale().decimalPoint(); }

void FollowSettingsChanges(QCoreApplication& application, std::function<void()> changed) {
    application.installEventFilter(new LocaleChangeWatch(&application, std::move(changed)));
}

// The loops are left, and start-up destroys the windows as after a closed main window: nothing
// ends the process before, so the windows need not be destroyed here.
void EndRunOnSessionEnd(QCoreApplication& application, const std::function<void()>& /*destroyWindows*/) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return;                             // the signals keep their default action
    fcntl(wakeUp[1], F_SETFL, O_NONBLOCK);  // a full pipe already holds a wake-up

    auto* const notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(wakeUp[0], bytes, sizeof bytes);
        // Leaves the main loop and every nested one (an open box's) with the status 0.
        QCoreApplication::exit(0);
    });

    // The session's signals only wake the event loop (a byte through a pipe); all the work is
    // done there.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int StartupShowState() { return kShowDefault; }

std::string ModuleName() {
    std::error_code failed;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed && executable.has_filename())
        return executable.filename().string();
    return program_invocation_short_name;
}
