// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture button: a push button that shows a picture and no text, the way the window
// library this program was designed on draws one.
//
// The picture is drawn at its own size, centred on the button and cut off at the button's
// edges, so a picture larger than the button covers its bevel. Pixels of the colour of the
// picture's bottom-left pixel are transparent and show the button face. While the button is
// held down the style draws the face sunk and the picture moves one pixel right and down (Qt's
// styles here shift a button's contents by nothing). Click, Space and, unlike QPushButton
// outside a dialog, Return or Enter while focused all click it; it is never a default button.
#pragma once

#include <QPixmap>
#include <QPushButton>

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap glyph READ Glyph WRITE SetGlyph)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // The picture as drawn, with its transparent colour already taken out.
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& picture);

    // The picture with every pixel of its bottom-left pixel's colour made transparent.
    static QImage WithTransparentColour(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap glyph_;
};
