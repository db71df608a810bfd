// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a window built from a stored layout (StoredLayout.h) does around Qt's .ui loader; the main
// window's kind of form (TForm) and the About box each hold one, made before setupUi():
//  - while setupUi() builds the window, the window takes its final font (ApplyStoredWindowFont)
//    as soon as the stored layout has given it both its font and its "fontHeight", and that font
//    is the application's default (BuildingFont, ApplicationFont.h) until ApplyLayout: its
//    controls are laid out in it from the start, instead of in one font after another (each a
//    font Qt has to find and load) as the rest of the stored layout arrives. uic writes a
//    window's own properties before it makes any of its controls (tst_form1 checks that the
//    controls are made in the window's font);
//  - ApplyLayout, right after setupUi(), puts the default font back and applies the rest of the
//    stored layout;
//  - the first time the window is shown, `place` puts it where it opens, before Qt shows it.
#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

#include "ApplicationFont.h"

class QWidget;

class StoredWindow : public QObject {
public:
    StoredWindow(QWidget& window, std::function<void()> place);

    // Returns the factor the layout was scaled by (logical DPI over 96).
    double ApplyLayout(std::initializer_list<QWidget*> containers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> place_;
    BuildingFont building_;
    bool fontTaken_ = false;
    bool shown_ = false;
};
