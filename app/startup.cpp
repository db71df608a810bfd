// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <memory>

#include <QApplication>

#include "ErrorBox.h"
#include "TAboutBox.h"
#include "TApplication.h"
#include "TForm1.h"
#include "conversion.h"
#include "lastresort.h"
#include "platform.h"
#include "separator.h"

namespace {

// The main window's first showing, in the state its starter asked for: maximised, although its
// frame has no maximise button; minimised to the taskbar without being activated, opening in its
// normal state, centred, when the user restores it; any other state shows it normally.
void ShowMainWindow(QWidget& window, int showState) {
    switch (showState) {
        case kShowMaximized:
            window.showMaximized();
            break;
        case kShowMinimizedNotActive:
            window.showMinimized();
            break;
        default:
            window.show();
            break;
    }
}

}  // namespace

void DestroyWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int CreateWindows(const std::function<void()>& create) {
    try {
        create();
        return 0;
    } catch (const std::exception& error) {
        DestroyWindows();
        return ReportStartupFailure(error);
    } catch (...) {
        DestroyWindows();
        return ReportStartupFailure(Exception(""));
    }
}

int StartProgram(char* programName, const std::function<int()>& run) {
    ReadDecimalSeparator();

    std::unique_ptr<TApplication> application;
    {
        const PlatformFailureReport reportPlatformFailure;
        OpenWindowSystem([&] { application = std::make_unique<TApplication>(programName); });
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(VESORAN_APP_ID));

    // The main window first, then, once it is on the screen, the About box, hidden.
    if (const int failed = CreateWindows([] { Form1 = new TForm1(); }))
        return failed;

    // The session's signals are taken before the window shows: whoever sees the window may
    // end the session at once, and the run must then end as it does from a closed window.
    EndRunOnSessionEnd(*application, DestroyWindows);
    ShowMainWindow(*Form1, StartupShowState());
    TApplication::CreateOnceShown(*Form1, MakeAboutBox);
    const int status = run ? run() : QApplication::exec();
    DestroyWindows();
    return status;
}
