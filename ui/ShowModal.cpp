// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>

int ShowModal(QDialog& dialog) {
    // A QPointer, because exec() runs an event loop in which that window may be deleted: the
    // pointer then turns null, which ActivateAgain ignores.
    const QPointer<QWidget> active = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    ActivateAgain(active);
    return result;
}

const QScreen* BoxScreen() {
    // Call this before the box is shown: once active, the box itself would be the window found
    // here.
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
}

void ActivateAgain(QWidget* window) {
    if (window != nullptr && window->isVisible())
        window->activateWindow();
}
