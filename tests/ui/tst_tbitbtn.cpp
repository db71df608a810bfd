// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture button: its transparent colour, where its picture stands up and held down, and
// the keys that click it.
#include <QSignalSpy>
#include <QTest>

#include "TBitBtn.h"

namespace {

// The About button's picture, as the main window has it.
#include "images/glyph.xpm"

const QRgb kKey = qRgb(128, 128, 0);  // the picture's bottom-left colour: transparent
const QRgb kInk = qRgb(0, 0, 128);
const QRgb kMarker = qRgb(255, 0, 0);

// A 40 x 40 picture: transparent except for a 2-pixel ink frame 10 pixels in and one marker
// pixel at (20, 20), so that where the picture stands shows in a grab of the button.
QImage Picture() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kKey);
    for (int i = 10; i < 30; ++i) {
        for (int w = 0; w < 2; ++w) {
            image.setPixel(i, 10 + w, kInk);
            image.setPixel(i, 28 + w, kInk);
            image.setPixel(10 + w, i, kInk);
            image.setPixel(28 + w, i, kInk);
        }
    }
    image.setPixel(20, 20, kMarker);
    return image;
}

QPoint FindMarker(const QImage& grab) {
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (grab.pixel(x, y) == kMarker)
                return {x, y};
    return {-1, -1};
}

}  // namespace

class TBitBtnTest : public QObject {
    Q_OBJECT

private:
    QWidget* window_ = nullptr;
    TBitBtn* button_ = nullptr;

private slots:
    void init() {
        window_ = new QWidget;
        window_->resize(100, 100);
        button_ = new TBitBtn(window_);
        button_->setGeometry(8, 8, 32, 32);
        button_->SetGlyph(QPixmap::fromImage(Picture()));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

    void bottomLeftColourBecomesTransparent() {
        QImage picture = Picture();
        picture.setPixel(5, 5, kKey);
        const QImage result = TBitBtn::WithTransparentColour(picture);
        QCOMPARE(qAlpha(result.pixel(0, 39)), 0);
        QCOMPARE(qAlpha(result.pixel(5, 5)), 0);
        QCOMPARE(qAlpha(result.pixel(39, 0)), 0);
        QCOMPARE(result.pixel(10, 10), kInk | 0xff000000);
        QCOMPARE(result.pixel(20, 20), kMarker | 0xff000000);
        // Another bottom-left colour makes another colour transparent.
        picture.setPixel(0, 39, kInk);
        const QImage other = TBitBtn::WithTransparentColour(picture);
        QCOMPARE(qAlpha(other.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(other.pixel(0, 39)), 0);
    }

    void pictureIsCentredClippedAndShiftsWhileDown() {
        // 40 x 40 on 32 x 32: the picture starts 4 pixels above and left of the button.
        const QImage up = button_->grab().toImage();
        QCOMPARE(up.size(), QSize(32, 32));
        QCOMPARE(FindMarker(up), QPoint(16, 16));
        QCOMPARE(up.pixel(6, 6), kInk | 0xff000000);  // the frame at 10 in the picture
        button_->setDown(true);
        const QImage down = button_->grab().toImage();
        QCOMPARE(FindMarker(down), QPoint(17, 17));
        QCOMPARE(down.pixel(7, 7), kInk | 0xff000000);
        button_->setDown(false);
    }

    void transparentPixelsShowTheButtonFace() {
        TBitBtn plain(window_);
        plain.setGeometry(50, 8, 32, 32);
        plain.show();
        const QImage face = plain.grab().toImage();
        const QImage pictured = button_->grab().toImage();
        // Inside the frame and outside it, away from the marker, the face shows through.
        for (const QPoint p : {QPoint(2, 16), QPoint(16, 3), QPoint(12, 12), QPoint(20, 12)})
            QCOMPARE(pictured.pixel(p), face.pixel(p));
    }

    void clickSpaceAndEnterClick() {
        QSignalSpy clicks(button_, &QAbstractButton::clicked);
        QTest::mouseClick(button_, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        button_->setFocus();
        QTRY_VERIFY(button_->hasFocus());
        QTest::keyClick(button_, Qt::Key_Space);
        QCOMPARE(clicks.count(), 2);
        QTest::keyClick(button_, Qt::Key_Return);
        QCOMPARE(clicks.count(), 3);
        QTest::keyClick(button_, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.count(), 4);
        QTest::keyClick(button_, Qt::Key_A);
        QCOMPARE(clicks.count(), 4);
    }

    // The benchmark's bare window (bench/floor.cpp) draws the About button's picture from a picture
    // file, the program from its compiled-in XPM: the two are one picture, pixel for pixel.
    void theBenchmarksGlyphIsTheWindows() {
        const auto pixels = [](const QImage& image) {
            QList<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours += image.pixel(x, y);
            return colours;
        };
        const QImage file(QStringLiteral(":/bench/glyph.png"));
        const QImage compiled(glyph_xpm);
        QVERIFY(!file.isNull());
        QCOMPARE(file.size(), compiled.size());
        QCOMPARE(pixels(file), pixels(compiled));
    }

    void neverADefaultButton() {
        QVERIFY(!button_->isDefault());
        QVERIFY(!button_->autoDefault());
        QVERIFY(button_->text().isEmpty());
    }
};

QTEST_MAIN(TBitBtnTest)
#include "tst_tbitbtn.moc"
