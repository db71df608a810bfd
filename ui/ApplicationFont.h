// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's default font, the font of the tooltips, the menus and every window that
// does not set its own: the system's, following the system when its look changes, except while
// a window of this program builds its controls, when it is that window's font.
#pragma once

#include <QFont>

#include <optional>

// The application's default font while a window builds its controls. Qt's line edit lays out its
// text in the default font the moment it is made, before it takes its own: where every control
// draws in its window's font or its own, Qt would find and load the system's font (and ask the
// system for its fallbacks) for nothing. So from the moment the window has its stored font until
// its stored layout is applied, that font is the default, and the default of before is put back
// then. Each window holds one (StoredWindow.h), so that a window whose building fails puts it
// back as well.
class BuildingFont {
public:
    BuildingFont() = default;
    BuildingFont(const BuildingFont&) = delete;
    BuildingFont& operator=(const BuildingFont&) = delete;
    ~BuildingFont() { End(); }

    void Begin(const QFont& font);
    void End();

private:
    std::optional<QFont> before_;
};

// When the system's look changes, Qt puts the system's new default font in place, but only as
// long as the program has never set one itself, and BuildingFont has: from this call on, the
// application puts it in place instead. Called once, by the application object, beside
// InstallHintTimings (HintTimings.h), before any window.
void FollowSystemFont();
