// The parts of the error box that can be checked on their own. ReportError itself is declared
// in guard.h.
#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QStringView>

class QFontMetrics;

// The message with one full stop added when it is not empty and the code of its last byte is
// above that of the full stop (46): after a letter, a digit, a colon or a multi-byte UTF-8
// character, but not after a full stop, a blank, a comma, a hyphen, an apostrophe, a closing
// parenthesis or a control character.
//   "Floating point overflow" -> "Floating point overflow."     "(1)" -> "(1)"     "" -> ""
std::string WithFullStop(std::string message);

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
