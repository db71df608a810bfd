// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window created on a screen of 144 logical DPI (Qt's own scaling off, so that the
// window sees the density): positions, sizes and font heights scale by 144 / 96 = 1.5, rounded
// to the nearest pixel; the button picture keeps its 40 x 40. Run on a bare X server and under a
// window manager.
#include <QScreen>
#include <QTest>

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
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 144.0);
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
        // centred with the scaled outer size 456 x 329 (304 x 219 at 1.5, rounded)
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer((screen.width() - 456) / 2, (screen.height() - 329) / 2, 456, 329);
        if (testsupport::UnderWindowManager()) {
            QTRY_COMPARE(form_->frameGeometry(), outer);  // Qt can lag behind the window manager
            QVERIFY(form_->geometry() != outer);
        } else {
            QCOMPARE(form_->geometry(), QRect(outer.topLeft(), QSize(444, 288)));  // 296 x 192 scaled
        }
        QCOMPARE(Control<TBitBtn>(*form_, "BitBtn1")->Glyph().size(), QSize(40, 40));
        QVERIFY(Control<QLabel>(*form_, "Label7")->geometry().right() < Control<QLabel>(*form_, "Label8")->x());
    }
};

QTEST_MAIN(Form1ScaledTest)
#include "tst_form1_scaled.moc"
