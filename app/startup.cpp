// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <memory>
#include <utility>

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QWindow>

#include "ErrorBox.h"
#include "NextTurn.h"
#include "TAboutBox.h"
#include "TApplication.h"
#include "TEdit.h"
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

// Watches a shown window for its first Expose event, during whose handling Qt paints it, and
// then leaves `then` to the loop's next turn.
class FirstFrame : public QObject {
public:
    FirstFrame(QWindow& window, QWidget& context, std::function<void()> then)
        : QObject(&window), context_(context), then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && then_) {
            watched->removeEventFilter(this);
            OnNextTurn(&context_, std::exchange(then_, {}));
            deleteLater();
        }
        return false;
    }

private:
    QWidget& context_;
    std::function<void()> then_;
};

// The program icon, read from its files the first time a window or box asks for it: Qt decodes
// a file as soon as it is added to an icon, and the main window, the one window shown at
// start-up, has an icon of its own.
class MainIconEngine : public QIconEngine {
public:
    MainIconEngine() = default;

    QIconEngine* clone() const override { return new MainIconEngine(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }

private:
    MainIconEngine(const MainIconEngine&) = default;

    const QIcon& Icon() {
        if (icon_.isNull()) {
            for (const int size : {16, 32, 48, 64, 128, 256})
                icon_.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
        }
        return icon_;
    }

    QIcon icon_;
};

// What start-up leaves until the main window's first frame is on the screen, in its order. The
// program icon: Qt gives a new top-level window the application's icon when it creates its
// native window, before the window's own icon replaces it, so set before the main window was
// shown, it would be decoded in all six sizes (up to 256 x 256) and sent to the X server for
// the main window, only to be overwritten. The input field's unshaped font (TEdit.h). The About
// box.
void AfterMainWindowsFirstFrame() {
    QApplication::setWindowIcon(QIcon(new MainIconEngine));
    for (TEdit* field : Form1->findChildren<TEdit*>())
        field->DrawUnshaped();
    MakeAboutBox();
}

}  // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> then) {
    QWindow* const handle = window.windowHandle();
    if (handle != nullptr && window.isVisible() && !window.isMinimized())
        new FirstFrame(*handle, window, std::move(then));
    else
        OnNextTurn(&window, std::move(then));
}

void DestroyWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int CreateMainWindow(const std::function<void()>& create) {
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
    // Before the first frame.
    ReadDecimalSeparator();

    std::unique_ptr<TApplication> application;
    {
        const PlatformFailureReport reportPlatformFailure;
        OpenWindowSystem([&] { application = std::make_unique<TApplication>(programName); });
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(VESORAN_APP_ID));

    if (const int failed = CreateMainWindow([] { Form1 = new TForm1(); }))
        return failed;

    // The session's signals are taken before the window shows: whoever sees the window may
    // end the session at once, and the run must then end as it does from a closed window.
    EndRunOnSessionEnd(*application, DestroyWindows);
    ShowMainWindow(*Form1, StartupShowState());

    // After it.
    AfterFirstFrame(*Form1, AfterMainWindowsFirstFrame);
    const int status = run ? run() : QApplication::exec();
    DestroyWindows();
    return status;
}
