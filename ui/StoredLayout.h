// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a window of this program gets from its stored layout beyond what Qt's .ui loader does;
// the main window and the About box both use it.
//
// A window's .ui holds its layout at 96 pixels per inch. Qt loads positions, sizes and texts;
// ApplyStoredLayout does the rest once the layout is loaded:
//  - fonts: a widget's stored "fontHeight" (-n meaning a character height of n pixels) becomes
//    its font's pixel size; the .ui format itself only knows point sizes. "MS Sans Serif", the
//    design font, is drawn in the same face in every window: the system's own where it draws
//    every text at its size, a metric-compatible sans-serif with Cyrillic by name where not;
//  - scaling: the window's size, the positions and sizes of its controls and the font heights
//    are scaled by the screen's logical DPI over 96;
//  - labels size themselves to their text; a word-wrapping label keeps its width as the limit of
//    its lines (widened only for a word that is longer) and grows downward as far as they need.
// PlaceCentred puts a window that is shown for the first time where it opens: its frame centred.
#pragma once

#include <QRect>
#include <QSize>

#include <initializer_list>

class QWidget;

// Gives `window` its final font from its stored one (family, height, scaled): the default of
// every control that does not set its own.
void ApplyStoredWindowFont(QWidget& window);

// Applies the rest of the stored layout to `window`, whose controls are the direct children of
// `containers`, its own font in place (ApplyStoredWindowFont); call once, right after setupUi().
// Returns the factor it scaled by (logical DPI over 96).
double ApplyStoredLayout(QWidget& window, std::initializer_list<QWidget*> containers);

int Scaled(int value, double scale);
QSize Scaled(QSize size, double scale);

// Moves `window`, about to be shown for the first time, so that its frame stands centred on
// `area`, a negative coordinate becoming 0. With a valid `outerSize` (frame and title bar
// included) the frame takes that size where the system or the window manager tells its frame's
// extents, and the client area what the size leaves; the client area keeps its size otherwise,
// and the frame is what the system adds around it. Without a frame that is told, the client
// area stands where the frame of `outerSize` would start. A window whose frame would be larger
// than `area` gets the area's size.
void PlaceCentred(QWidget& window, const QRect& area, QSize outerSize = QSize());

// The dynamic properties in .ui files that carry what the .ui format has no place for.
inline constexpr char kFontHeightProperty[] = "fontHeight";  // -n: n pixels' character height
inline constexpr char kOuterSizeProperty[] = "outerSize";    // Width x Height, frame included
