// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's tooltip timings: a tooltip shows after kHintPause of rest, stays
// kHintHidePause (each control's toolTipDuration, which the windows set), and shows at once when
// the pointer moves from one control with a hint straight onto another.
#pragma once

// The delays, in milliseconds.
inline constexpr int kHintPause = 500;       // rest before a tooltip shows
inline constexpr int kHintHidePause = 2500;  // how long it stays

// Puts the pause and the "another tooltip shows at once" window in place for every widget of the
// application, through its style. Called once, by the application object, before any window;
// QApplication owns the style from then on.
void InstallHintTimings();
