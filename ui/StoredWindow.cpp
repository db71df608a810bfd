// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredWindow.h"

#include <QEvent>
#include <QWidget>

#include <utility>

#include "StoredLayout.h"

// Works through the window's own events: the filter's font branch runs at most once, up to
// ApplyLayout, which shuts it, and place_ runs on the first Show only.
StoredWindow::StoredWindow(QWidget& window, std::function<void()> place) : window_(window), place_(std::move(place)) {
    window.installEventFilter(this);
}

bool StoredWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::DynamicPropertyChange:
            // The stored font and its height, in whichever order they come.
            if (!fontTaken_ && window_.testAttribute(Qt::WA_SetFont) &&
                window_.property(kFontHeightProperty).isValid()) {
                // Set before the call below, whose setFont can send another FontChange through
                // this filter and would otherwise enter this branch again.
                fontTaken_ = true;
                ApplyStoredWindowFont(window_);
                building_.Begin(window_.font());
            }
            break;
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                place_();
            }
            break;
        default:
            break;
    }
    // Nothing is swallowed: the window still handles each event itself.
    return false;
}

double StoredWindow::ApplyLayout(std::initializer_list<QWidget*> containers) {
    // Keeps a later font change from beginning building_ again after its End.
    fontTaken_ = true;
    ApplyStoredWindowFont(window_);  // most often in place already
    building_.End();
    return ApplyStoredLayout(window_, containers);
}
