// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box: every error the program catches is shown here, and only here.
#include "ReportError.h"
#include "ErrorBox.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include "conversion.h"

QString LayOutMessage(const QString& text, const QFontMetrics& metrics, int lineWidth, int maxLines) {
    return LayOutMessage(
        text,
        [&metrics](QStringView character) {
            return character.size() == 1 ? metrics.horizontalAdvance(character.front())
                                         : metrics.horizontalAdvance(character.toString());
        },
        lineWidth, maxLines);
}

QString LayOutMessage(const QString& text, const CharacterAdvance& measure, int lineWidth, int maxLines) {
    // Advances by character: a table for ASCII, a cache for the rest, so that even a pasted text
    // of a million characters is measured quickly.
    std::array<int, 128> ascii{};
    for (char16_t c = 0; c < 128; ++c)
        ascii[c] = measure(QStringView(&c, 1));
    QHash<char32_t, int> others;
    const auto advance = [&](QStringView character) {
        const char16_t first = character.front().unicode();
        if (character.size() == 1 && first < 128)
            return ascii[first];
        const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : first;
        auto known = others.constFind(code);
        if (known == others.cend())
            known = others.insert(code, measure(character));
        return *known;
    };

    struct Line {
        qsizetype begin, end;
    };
    std::vector<Line> lines;
    const qsizetype size = text.size();
    qsizetype begin = 0;
    qsizetype afterBlank = -1;  // where the line can be broken: after its last blank
    int width = 0;
    int widthAtBlank = 0;
    for (qsizetype i = 0; i < size;) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            lines.push_back({begin, i});
            begin = ++i;
            width = 0;
            afterBlank = -1;
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const int w = advance(QStringView(text).mid(i, length));
        if (c == u' ') {
            // A blank never starts a line: it hangs at the end of the one it closes.
            width += w;
            i += length;
            afterBlank = i;
            widthAtBlank = width;
            continue;
        }
        while (width + w > lineWidth && i > begin) {
            if (afterBlank > begin) {
                lines.push_back({begin, afterBlank});
                begin = afterBlank;
                width -= widthAtBlank;
            } else {
                lines.push_back({begin, i});
                begin = i;
                width = 0;
            }
            afterBlank = -1;
        }
        width += w;
        i += length;
    }
    lines.push_back({begin, size});

    if (lines.size() == 1)
        return text;
    const auto lineText = [&](const Line& line) { return QStringView(text).mid(line.begin, line.end - line.begin); };
    QStringList shown;
    maxLines = std::max(maxLines, 3);
    if (lines.size() <= static_cast<std::size_t>(maxLines)) {
        for (const Line& line : lines)
            shown += lineText(line).toString();
    } else {
        const int head = (maxLines - 1) / 2;
        const int tail = maxLines - 1 - head;
        for (int k = 0; k < head; ++k)
            shown += lineText(lines[k]).toString();
        shown += QStringLiteral("…");
        for (std::size_t k = lines.size() - tail; k < lines.size(); ++k)
            shown += lineText(lines[k]).toString();
    }
    return shown.join(u'\n');
}

MessageArea MessageAreaOn(const QScreen* screen) {
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return {std::max(100, std::min(area.width() / 2, 500) - 120), area.height() - 160};
}

namespace {

// Ends any mouse action in progress: a grab, an open drop-down list.
void CancelMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    for (int popups = 0; popups < 8 && QApplication::activePopupWidget(); ++popups)
        QApplication::activePopupWidget()->close();
}

void ShowError(const std::string& message) noexcept {
    try {
        CancelMouseCapture();
        ShowErrorBox(WithFullStop(message));
    } catch (...) {
        // Not even the box could be shown (out of memory): the message goes where it still can.
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
}

}  // namespace

void ReportError(const std::exception& error) {
    // The program's errors carry their whole message, a text with a NUL character included.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        ShowError(own->Message());
    else
        ShowError(error.what());
}

void ReportUnknownError() { ShowError(""); }
