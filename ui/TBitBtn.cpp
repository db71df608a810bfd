// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TBitBtn.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

// Paints the style's bevel with a centred picture over it and the focus frame on top. SetGlyph()
// clears the transparent colour once, so painting only draws the stored pixmap.
TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
}

void TBitBtn::SetGlyph(const QPixmap& picture) {
    glyph_ = QPixmap::fromImage(WithTransparentColour(picture.toImage()));
    update();
}

QImage TBitBtn::WithTransparentColour(const QImage& picture) {
    if (picture.isNull())
        return picture;
    // One 32-bit QRgb per pixel, which the cast of each scan line below relies on.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this pixel too. Alpha takes part in the comparison.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    if (!glyph_.isNull()) {
        const int shift = isDown() ? 1 : 0;
        // A 26-pixel picture on a 20-pixel button starts at -3, losing three pixels on each side.
        const QPoint at((width() - glyph_.width()) / 2 + shift, (height() - glyph_.height()) / 2 + shift);
        painter.setClipRect(rect());
        painter.drawPixmap(at, glyph_);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    // Repeats go to the base class, so holding the key clicks only once here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
