// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one message-box answerer of the Qt tests.
#pragma once

#include <functional>
#include <vector>

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

// What a message box showed, and how it was answered.
struct AnsweredBox {
    enum Way { ClickOk, Enter, Space, Escape, CloseButton, kWays };

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString okText;
    // Where it stood, as the window system tells it (Windows: in the screen's pixels): its frame,
    // its OK button, and the work area of the screen it opened on (the screen less the taskbar
    // and the panels).
    QRect frame;
    QRect okFrame;
    QRect workArea;
    // What of its text it could not show: each line wider than the room the box gives its text,
    // and the text's needed height against that room's where it does not fit in it.
    QStringList textCut;
    bool wasActive = false;  // the box had become the active window before it was answered
    bool closed = false;     // it closed the way chosen
    // The program's other top-level windows (by object name) that still took input while it was
    // open and in front.
    QStringList takingInput;
    Way way = ClickOk;
};

// Answers every message box that opens while it lives, as a user would: waits until the box is
// the active window, records what it shows, runs whileOpen with it, then closes it the way
// chooseWay picks (a click on OK unless told otherwise), keys and clicks going through the window
// system. The box is the program's QMessageBox, or the system's own message box where the
// program shows that (testsupport::SystemMessageBoxes()); whileOpen runs for a QMessageBox only. While several live,
// the one made last answers. The fields it inherits describe the last box it answered.
class BoxAnswer : public AnsweredBox {
public:
    explicit BoxAnswer(std::function<void(QMessageBox&)> whileOpen = {}, std::function<Way()> chooseWay = {});
    ~BoxAnswer();
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    // A box has been answered.
    bool seen = false;

    // The boxes answered since the last call, in order.
    std::vector<AnsweredBox> Take();
    qsizetype Count() const { return static_cast<qsizetype>(answered_.size()); }

    static const char* Name(Way way);

private:
    void Look();

    std::function<void(QMessageBox&)> whileOpen_;
    std::function<Way()> chooseWay_;
    QTimer timer_;
    bool answering_ = false;
    std::vector<AnsweredBox> answered_;
};
