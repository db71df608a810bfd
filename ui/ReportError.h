// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How an error of the running program is shown: ReportError, which the guard (guard.h) and the
// application's backstop hand every error to, and the parts of its box that can be checked on
// their own.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include <QString>
#include <QStringView>

class QFontMetrics;
class QScreen;

// Shows a caught error in the program's error box and returns when the user has closed it. The
// box's text is the message with its full stop (WithFullStop, conversion.h).
void ReportError(const std::exception& error);
// The same for an error that is not a std::exception.
void ReportUnknownError();

// A message laid out for the box in lines no wider than `lineWidth` pixels: broken after a
// blank where the line has one, anywhere else otherwise (never inside a character). A message
// that fits on one line comes back as it is. When more than `maxLines` lines come out, the
// first and the last of them stay and one line "…" stands for those in the middle, so the box
// always fits on the screen; every text that fits is shown whole.
QString LayOutMessage(const QString& text, const QFontMetrics& metrics, int lineWidth, int maxLines);

// The same, with the width in pixels of each character (one UTF-16 unit, or a surrogate pair)
// told by `advance`, for a box that draws its text with other means than Qt's.
using CharacterAdvance = std::function<int(QStringView character)>;
QString LayOutMessage(const QString& text, const CharacterAdvance& advance, int lineWidth, int maxLines);

// Where a message box on `screen` (null: none known, taken as 1024 x 768) puts its text: lines
// no wider than `lineWidth` and no more of them than `height` holds. The lines stay narrower
// than the width up to which QMessageBox leaves a text unwrapped (half the screen's available
// width, at most 500 pixels, less 120 for the icon and the margins, and at least 100), so that
// it shows them as they are; the height leaves 160 pixels of the available height to the frame,
// the title and the button.
struct MessageArea {
    int lineWidth;
    int height;
};
MessageArea MessageAreaOn(const QScreen* screen);
