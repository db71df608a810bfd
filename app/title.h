// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's title: the name the window system knows the program by (Qt's application name,
// and so the class in WM_CLASS) and the caption of every error box.
#pragma once

#include <QString>

// The title for an executable at `path`: the part after the last slash, cut before its first
// dot, every character after the first in lower case; the first is left as it is.
//   "/usr/bin/CALC.DEF" -> "Calc"     "A.B.C" -> "A"     "vesoran" -> "vesoran"
QString TitleFromPath(const QString& path);
