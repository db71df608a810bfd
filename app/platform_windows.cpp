// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell's system layer on Windows (platform.h): the regional settings and their notices and
// the end of the session come from Windows itself.
#include "platform.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace {

// Watches every message that reaches a window of the program (Qt hands its filters those its
// windows receive, "windows_generic_MSG", and those its event loop takes from the queue,
// "windows_dispatcher_MSG") and runs its action on those it chooses. It never takes a message
// from Qt.
class MessageWatch : public QAbstractNativeEventFilter {
public:
    MessageWatch(std::function<bool(const MSG&)> chosen, std::function<void()> action)
        : chosen_(std::move(chosen)), action_(std::move(action)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if ((eventType == "windows_generic_MSG" || eventType == "windows_dispatcher_MSG") &&
            chosen_(*static_cast<const MSG*>(message)))
            action_();
        return false;
    }

private:
    std::function<bool(const MSG&)> chosen_;
    std::function<void()> action_;
};

void Watch(QCoreApplication& application, std::function<bool(const MSG&)> chosen, std::function<void()> action) {
    auto* const watch = new MessageWatch(std::move(chosen), std::move(action));
    application.installNativeEventFilter(watch);
    QObject::connect(&application, &QObject::destroyed, [watch] { delete watch; });
}

}  // namespace

QString RegionalDecimalSymbol() {
    // Room for one character and its terminator: a longer symbol does not fit, the call fails
    // and the symbol counts as none.
    wchar_t symbol[2] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 2) == 0)
        return {};
    return QString::fromWCharArray(symbol);
}

void FollowSettingsChanges(QCoreApplication& application, std::function<void()> changed) {
    // The shell sends "TaskbarCreated" to every top-level window when it starts again.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    Watch(
        application,
        [taskbarCreated](const MSG& message) {
            return message.message == WM_SETTINGCHANGE || (taskbarCreated != 0 && message.message == taskbarCreated);
        },
        std::move(changed));
}

void EndRunOnSessionEnd(QCoreApplication& application, const std::function<void()>& destroyWindows) {
    // Windows may end the process as soon as a window has handled the notice that the session
    // ends (every top-level window of the program gets it): the run ends there and then, while
    // the first of them handles it, as it does after the main window's close. The windows are
    // destroyed, and the run-time library finishes as after main, with exit status 0; the event
    // loops, a box's included, are never returned to.
    Watch(
        application, [](const MSG& message) { return message.message == WM_ENDSESSION && message.wParam != FALSE; },
        [destroyWindows] {
            destroyWindows();
            std::exit(0);
        });
}

int StartupShowState() {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : kShowDefault;
}

std::string ModuleName() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return "vesoran.exe";
    return std::filesystem::path(path).filename().string();
}
