// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way the Qt tests type text: for each character a key pressed and released, carrying
// the character as its text and the key code the xcb platform reports for it (a letter's is the
// code of its capital, Cyrillic letters' too). QTest::keyClicks takes Latin-1 only.
#pragma once

#include <QString>
#include <QTest>

namespace testsupport {

// To a window (a QWindow), the keys go the window system's way: to its focused control or its
// open popup, and none reach a window that a modal box blocks. To a widget, they go straight
// to it.
template <typename Target>
void Type(Target* target, const QString& text) {
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, target, key, QString(character), Qt::NoModifier);
    }
}

}  // namespace testsupport
