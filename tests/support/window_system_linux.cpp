// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window system on Linux: X11 (window_system.h). The program's message box is a QMessageBox;
// the window manager's requests go through a second client of the X server (x11.h).
#include "window_system.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "x11.h"

namespace testsupport {

bool SystemMessageBoxes() { return false; }

bool UnderWine() { return false; }

QString AsABoxShowsIt(QString text) { return text; }

// Goes through the whole list without stopping, so if several message boxes are visible the last
// one listed is returned. Hidden boxes are passed over, and `system` stays 0 because the box is
// reached through `qt` alone.
std::optional<OpenBox> FindOpenBox() {
    std::optional<OpenBox> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QMessageBox*>(window); found != nullptr && found->isVisible())
            open = OpenBox{found, 0};
    }
    return open;
}

// The QPointer turns null once the box is destroyed; `answer` is then left exactly as it was
// passed in.
void ReadBox(const OpenBox& open, AnsweredBox& answer) {
    QMessageBox* const box = open.qt;
    if (box == nullptr)
        return;
    answer.caption = box->windowTitle();
    answer.text = box->text();
    answer.icon = box->icon();
    answer.buttons = static_cast<int>(box->buttons().size());
    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
        answer.okText = ok->text();
    answer.frame = box->frameGeometry();
    // A button's own position is relative to its parent, so it is mapped to the screen to be
    // comparable with `frame` and `workArea`.
    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
        answer.okFrame = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    answer.workArea = box->screen()->availableGeometry();
    answer.textCut.clear();
    // QMessageBox gives its text label this object name. If no such label is found, `textCut`
    // stays empty, just as for a text that fits.
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        // Each line is measured unwrapped: one 320 px wide in a 300 px label adds "320 px of 300:
        // " and its first 40 characters, while one of exactly 300 px fits.
        for (const QString& line : label->text().split(u'\n')) {
            const int width = metrics.horizontalAdvance(WithoutTrailingBlanks(line));
            if (width > room.width())
                answer.textCut += QStringLiteral("%1 px of %2: %3").arg(width).arg(room.width()).arg(line.left(40));
        }
        // The height is measured with the text wrapped at the label's width, so too many lines are
        // reported even when each is narrow enough.
        const int needed = metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height();
        if (needed > room.height())
            answer.textCut += QStringLiteral("the text %1 px high in %2").arg(needed).arg(room.height());
    }
}

bool IsOpen(const OpenBox& box) { return box.qt != nullptr && box.qt->isVisible(); }

bool IsActive(const OpenBox& box) { return box.qt != nullptr && box.qt->isActiveWindow(); }

void Answer(const OpenBox& open, AnsweredBox::Way way) {
    QMessageBox* const box = open.qt;
    if (box == nullptr)
        return;
    // Keys are sent to the window rather than to a button, so Qt's own focus and shortcut handling
    // decides what they do.
    QWindow* const window = box->windowHandle();
    switch (way) {
        case AnsweredBox::ClickOk:
            // QTEST_QPA_MOUSE_HANDLING, set for this file: the click goes through the window system.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case AnsweredBox::Enter:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case AnsweredBox::Space:
            QTest::keyClick(window, Qt::Key_Space);
            break;
        case AnsweredBox::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        // `kWays` shares this branch, so that value also asks the box to close.
        case AnsweredBox::CloseButton:
        case AnsweredBox::kWays:
            RequestClose(*box);
            break;
    }
}

// Ends the dialog directly with the result Ok, needing neither input events nor the X server.
void ForceClose(const OpenBox& box) {
    if (box.qt != nullptr)
        box.qt->done(QMessageBox::Ok);
}

bool TakesInput(QWidget& window) { return !BlockedByQt(window); }

// The temporary client connects for this one request and disconnects at the end of the statement.
// X11 window identifiers fit in 32 bits, so the cast loses nothing.
void RequestClose(QWidget& window) { XClient().RequestClose(static_cast<std::uint32_t>(window.winId())); }

void MoveAsTheUser(QWidget& window, QPoint topLeft) {
    XClient().Move(static_cast<std::uint32_t>(window.winId()), topLeft.x(), topLeft.y());
}

std::optional<SystemFrame> ReadSystemFrame(QWidget&) { return std::nullopt; }

}  // namespace testsupport
