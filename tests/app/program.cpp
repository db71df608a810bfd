// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include <QApplication>
#include <QTimer>

#include "controls.h"

using testsupport::Control;

void Soon(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

void ClickAboutButton() {
    const TBitBtn* aboutButton = Control<TBitBtn>(*Form1, "BitBtn1");
    // The click goes to the window's handle, so the button's centre has to be given in Form1's
    // coordinates.
    const QPoint button = aboutButton->mapTo(Form1, aboutButton->rect().center());
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, button);
}

void WithAboutBoxOpen(const std::function<void()>& whileOpen) {
    // Queued before the click, because ClickAboutButton() returns only once the box has closed;
    // the lambda therefore runs while the box is up.
    Soon([whileOpen] {
        if (QTest::qWaitForWindowActive(AboutBox))
            whileOpen();
        if (AboutBox->isVisible())
            AboutBox->close();
    });
    ClickAboutButton();
}

bool FreshForm1() {
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    TEdit* const input = Control<TEdit>(*Form1, "Edit1");
    input->setFocus();
    input->clear();
    Control<TComboBox>(*Form1, "EdIzm")->SetItemIndex(0);
    // False when the focus did not arrive, so that callers can stop before typing into another
    // control.
    return input->hasFocus();
}
