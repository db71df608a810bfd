// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFont.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>

namespace {

// Puts the system's font in place as the default whenever a window is told that the system's
// look changed.
class SystemFontFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

}  // namespace

void BuildingFont::Begin(const QFont& font) {
    if (!before_)
        before_ = QGuiApplication::font();
    // QGuiApplication's, not QApplication's: that one would also drop the fonts the system gives
    // the menus, the tooltips and the message boxes.
    QGuiApplication::setFont(font);
}

void BuildingFont::End() {
    if (!before_)
        return;
    QGuiApplication::setFont(*before_);
    before_.reset();
}

void FollowSystemFont() {
    QCoreApplication* const application = QCoreApplication::instance();
    application->installEventFilter(new SystemFontFollower(application));
}
