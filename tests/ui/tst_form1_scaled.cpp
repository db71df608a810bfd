// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window created on a screen of 1.5 times the design's density. With Qt's own scaling
// off and 144 logical DPI the window sees the density: positions, sizes and font heights scale
// by 144 / 96 = 1.5, rounded to the nearest pixel; the button picture keeps its 40 x 40. Run on
// a bare X server and under a window manager. With Qt's scaling at 1.5 instead, Qt scales the
// window, and its client area in the screen's pixels is the same.
#include <QScreen>
#include <QString>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "TForm1.h"
#include "controls.h"
#include "window_manager.h"

using testsupport::Control;

class Form1ScaledTest : public QObject {
    Q_OBJECT

private:
    TForm1* form_ = nullptr;

private slots:
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->logicalDotsPerInch() / 96.0 * screen->devicePixelRatio(), 1.5);
        form_ = Form1 = new TForm1();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    void cleanupTestCase() {
        delete form_;
        form_ = Form1 = nullptr;
    }

    void layoutScales_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");  // labels size themselves: width and height -1
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("Edit1: 72,16 81x21, 11 px") << "Edit1" << QRect(108, 24, 122, 32) << 17;
        QTest::newRow("Edit7: 168,120 81x21, 11 px") << "Edit7" << QRect(252, 180, 122, 32) << 17;
        QTest::newRow("EdIzm: 160,16 89x21") << "EdIzm" << QRect(240, 24, 134, 32) << 17;
        QTest::newRow("BitBtn1: 8,8 32x32") << "BitBtn1" << QRect(12, 12, 48, 48) << 17;
        QTest::newRow("Label6: 256,128, 15 px") << "Label6" << QRect(384, 192, -1, -1) << 23;
        QTest::newRow("Label8: 208,160, 12 px") << "Label8" << QRect(312, 240, -1, -1) << 18;
    }

    void layoutScales() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, pixelSize);
        auto* control = form_->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() > 0)
            QCOMPARE(control->size(), geometry.size());
        QCOMPARE(control->font().pixelSize(), pixelSize);
    }

    void windowScales() {
        QCOMPARE(form_->LayoutScale(), 1.5);
        QCOMPARE(form_->font().pixelSize(), 17);
        // The client area is the design's, 296 x 192, scaled: 444 x 288. The frame is what the
        // window manager puts around it, not the stored outer size scaled, and stands centred.
        QCOMPARE(form_->geometry().size(), QSize(444, 288));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (testsupport::UnderWindowManager()) {
            // Qt can lag behind the window manager.
            QTRY_VERIFY2(form_->frameGeometry() != form_->geometry() &&
                             std::abs(form_->frameGeometry().center().x() - screen.center().x()) <= 1 &&
                             std::abs(form_->frameGeometry().center().y() - screen.center().y()) <= 1,
                         qPrintable(QStringLiteral("frame %1,%2 %3 x %4")
                                        .arg(form_->frameGeometry().x())
                                        .arg(form_->frameGeometry().y())
                                        .arg(form_->frameGeometry().width())
                                        .arg(form_->frameGeometry().height())));
        } else {
            // No frame: the client area itself centred.
            QCOMPARE(form_->geometry(), QRect((screen.width() - 444) / 2, (screen.height() - 288) / 2, 444, 288));
        }
        QCOMPARE(Control<TBitBtn>(*form_, "BitBtn1")->Glyph().size(), QSize(40, 40));
        QVERIFY(Control<QLabel>(*form_, "Label7")->geometry().right() < Control<QLabel>(*form_, "Label8")->x());
    }

    void theClientAreaIsTheDesignScaledInTheScreensPixels() {
        // Whoever scales, the window or Qt: 296 x 192 at 1.5 is 444 x 288 of the screen's pixels,
        // and the frame around it, where a window manager puts one, stands centred.
        const qreal ratio = form_->devicePixelRatioF();
        const QSize client(static_cast<int>(std::lround(form_->width() * ratio)),
                           static_cast<int>(std::lround(form_->height() * ratio)));
        QCOMPARE(client, QSize(444, 288));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = testsupport::UnderWindowManager() ? form_->frameGeometry() : form_->geometry();
        QTRY_VERIFY2(
            std::abs(outer.center().x() - screen.center().x()) <= 1 &&
                std::abs(outer.center().y() - screen.center().y()) <= 1,
            qPrintable(
                QStringLiteral("%1,%2 %3 x %4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
    }
};

QTEST_MAIN(Form1ScaledTest)
#include "tst_form1_scaled.moc"
