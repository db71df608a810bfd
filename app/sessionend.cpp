#include "sessionend.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

int wakeUp[2] = {-1, -1};  // [0] read by the event loop, [1] written by the signal handler

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = saved;
}

}  // namespace

void EndRunOnSessionSignals(QCoreApplication& application) {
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

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
