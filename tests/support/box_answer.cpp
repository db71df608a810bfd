// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "box_answer.h"

#include <optional>
#include <utility>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "window_system.h"

namespace {

// The answerers alive, the last made last: only that one answers.
std::vector<BoxAnswer*> live;

}  // namespace

// A disabled window, or one with no native window yet, counts as blocked whatever is modal.
bool testsupport::BlockedByQt(QWidget& window) {
    const QWindow* const modal = QGuiApplication::modalWindow();
    if (!window.isEnabled() || window.windowHandle() == nullptr)
        return true;
    // The modal window itself and windows whose chain of transient parents leads to it still take
    // input. With no modal window the loop matches nothing and the result below is false.
    for (const QWindow* w = window.windowHandle(); w != nullptr; w = w->transientParent())
        if (w == modal)
            return false;
    return modal != nullptr;
}

QString testsupport::WithoutTrailingBlanks(QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

BoxAnswer::BoxAnswer(std::function<void(QMessageBox&)> whileOpen, std::function<Way()> chooseWay)
    : whileOpen_(std::move(whileOpen)), chooseWay_(std::move(chooseWay)) {
    // Joining the end of the list silences the earlier answerers until this one is destroyed.
    live.push_back(this);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(1);
}

// Erases by value, so answerers may be destroyed in any order.
BoxAnswer::~BoxAnswer() { std::erase(live, this); }

// Leaves the list empty, so Count() starts again from 0; the inherited fields and seen stay as
// they were.
std::vector<AnsweredBox> BoxAnswer::Take() { return std::exchange(answered_, {}); }

const char* BoxAnswer::Name(Way way) {
    switch (way) {
        case ClickOk:
            return "a click on OK";
        case Enter:
            return "Enter";
        case Space:
            return "Space";
        case Escape:
            return "Escape";
        case CloseButton:
            return "the close button";
        case kWays:
            break;
    }
    return "?";
}

void BoxAnswer::Look() {
    // The waits below run the event loop, so the timer fires again while a box is being answered;
    // answering_ turns those nested calls away.
    if (answering_ || live.back() != this)
        return;
    const std::optional<testsupport::OpenBox> box = testsupport::FindOpenBox();
    if (!box)
        return;
    answering_ = true;
    AnsweredBox answer;
    testsupport::ReadBox(*box, answer);
    // A user answers a box once it is in front with the keyboard focus.
    answer.wasActive =
        QTest::qWaitFor([&] { return !testsupport::IsOpen(*box) || testsupport::IsActive(*box); }, 5000) &&
        testsupport::IsOpen(*box);
    if (testsupport::IsOpen(*box)) {
        testsupport::ReadBox(*box, answer);  // where it stands now that it is in front
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != box->qt && window->isVisible() && testsupport::TakesInput(*window))
                answer.takingInput += window->objectName();
        }
    }
    // Runs before the way is chosen, so chooseWay_ can depend on what whileOpen_ did.
    if (whileOpen_ && box->qt != nullptr)
        whileOpen_(*box->qt);
    const Way way = chooseWay_ ? chooseWay_() : ClickOk;
    answer.way = way;
    // whileOpen_ may have closed the box already, hence the fresh check.
    if (testsupport::IsOpen(*box))
        testsupport::Answer(*box, way);
    answer.closed = QTest::qWaitFor([&] { return !testsupport::IsOpen(*box); }, 5000);
    if (!answer.closed)
        testsupport::ForceClose(*box);  // so that the run goes on and the failure is reported
    // Copies only the AnsweredBox part, leaving the timer, the callbacks and the list untouched.
    static_cast<AnsweredBox&>(*this) = answer;
    seen = true;
    answered_.push_back(answer);
    answering_ = false;
}
