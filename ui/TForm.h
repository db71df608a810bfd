// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's kind of form: what it gets from its stored settings beyond what Qt's .ui
// loader does. Once the layout is loaded:
//  - the stored layout as every window of this program has it (StoredWindow.h): fonts, scaling
//    by density, labels sized to their text;
//  - AutoScroll: the client widget, which holds the controls, is put inside a scroll area
//    ("scrollArea", without a frame, taking no focus) and gets the extent of its controls as its
//    minimum size, so scroll bars appear only when the window is made smaller than that, and
//    resizing never moves a control. The scroll area is made here, not in the stored layout:
//    there the client would be made outside the window and its controls laid out first in
//    another font than the window's;
//  - placement: when first shown, its frame centred on the primary screen, a negative coordinate
//    becoming 0, and activated then; at the design's density with the stored outer size
//    ("outerSize", frame and title bar included), at another the design's client area scaled with
//    the system's frame around it;
//  - title-bar buttons: system menu, minimise and close, no maximise; the frame stays sizeable;
//  - tooltips: each control's stays for kHintHidePause (HintTimings.h, where the application's
//    other tooltip timings are).
#pragma once

#include <QSize>
#include <QWidget>

#include "StoredWindow.h"

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // The factor the window scaled its layout by when it was created (logical DPI / 96).
    double LayoutScale() const { return scale_; }

protected:
    // Call once, right after setupUi(): applies the stored settings above to the window and to
    // the controls of client, the widget of the stored layout that holds them.
    void ApplyStoredSettings(QWidget* client);

private:
    void PlaceOnFirstShow();

    StoredWindow stored_{*this, [this] { PlaceOnFirstShow(); }};
    QSize outerSize_;
    double scale_ = 1.0;
};
