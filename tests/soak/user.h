// The program started inside a test the way main starts it, and the user's hands on it: keys,
// mouse clicks and the window manager's close request, all through the window system, so that
// a window blocked by a modal box gets none of them, as on the desktop.
#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>

#include "program.h"  // the program started as main starts it: PROGRAM_TEST_MAIN

class QMessageBox;
class QWidget;

namespace user {

// A key pressed and released in `window` (the top-level widget): it reaches that window's
// focused control, or its open popup, unless a modal box blocks the window.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key that types `character`.
void Type(QWidget* window, QChar character);
// A left click on `widget` at `pos` (its centre by default).
void Click(QWidget* widget, QPoint pos = QPoint());
// The window manager's close request (the title bar's close button, Alt+F4): WM_DELETE_WINDOW.
void RequestClose(QWidget* window);

}  // namespace user

// The resident set size of this process in bytes, from /proc/self/statm.
long long ResidentBytes();

// Answers every message box that opens while it lives, as the user would: waits until the box
// is the active window, records what it shows, and closes it the way `chooseWay` picks.
class BoxCloser : public QObject {
    Q_OBJECT

public:
    enum Way { Enter, Space, Escape, ClickOk, CloseButton, kWays };
    struct Seen {
        QString caption;
        QString text;
        bool wasActive = false;  // the box had become the active window before it was answered
        bool closed = false;     // it closed the way chosen
        Way way = Enter;
    };

    // whileOpen runs with each box open, once it is active, before the box is answered.
    explicit BoxCloser(std::function<Way()> chooseWay = [] { return Enter; },
                       std::function<void(QMessageBox&)> whileOpen = {});

    // The boxes answered since the last call.
    std::vector<Seen> Take();

    static const char* Name(Way way);

private:
    void Tick();

    std::function<Way()> chooseWay_;
    std::function<void(QMessageBox&)> whileOpen_;
    QTimer timer_;
    bool answering_ = false;
    std::vector<Seen> seen_;
};
