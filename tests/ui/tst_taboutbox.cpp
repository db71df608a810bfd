// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box's stored layout at the screen density the test runs at (QT_FONT_DPI with Qt's
// own scaling off): each heading and its value stand on one line with a gap between them, none
// of them cut or outside the panel.
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "TAboutBox.h"
#include "controls.h"

using testsupport::Control;

class AboutBoxLayoutTest : public QObject {
    Q_OBJECT

private:
    TAboutBox* box_ = nullptr;
    double scale_ = 1.0;

private slots:
    void initTestCase() {
        scale_ = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
        qInfo("%g DPI", QGuiApplication::primaryScreen()->logicalDotsPerInch());
        box_ = AboutBox = new TAboutBox();
    }

    void cleanupTestCase() {
        delete box_;
        box_ = AboutBox = nullptr;
    }

    void headingsAndValuesKeepAGap_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("headingX");  // stored, at 96 DPI
        QTest::addColumn<int>("valueX");
        QTest::newRow("Product Name, then the program's name") << "ProductName"
                                                               << "Label1" << 88 << 160;
        QTest::newRow("Version, then 1.0") << "Version"
                                           << "Label2" << 88 << 128;
        QTest::newRow("Copyright, then the credit") << "Copyright"
                                                    << "Label3" << 8 << 72;
        QTest::newRow("Comments, then the description") << "Comments"
                                                        << "Label4" << 8 << 72;
    }
    void headingsAndValuesKeepAGap() {
        QFETCH(QString, heading);
        QFETCH(QString, value);
        QFETCH(int, headingX);
        QFETCH(int, valueX);
        const QFrame* panel = Control<QFrame>(*box_, "Panel1");
        const auto* left = panel->findChild<QLabel*>(heading);
        const auto* right = panel->findChild<QLabel*>(value);
        QVERIFY(left && right);
        QCOMPARE(left->y(), right->y());
        QCOMPARE(left->x(), int(std::lround(headingX * scale_)));
        const int advance = left->fontMetrics().horizontalAdvance(left->text());
        QVERIFY(left->width() >= advance);  // the heading is not cut

        // The gap between the heading's text and its value at 96 DPI, with the design font's
        // 11 pixels, scaled; never less than a pixel.
        QFont designFont = left->font();
        designFont.setPixelSize(11);
        const int designGap = valueX - headingX - QFontMetrics(designFont).horizontalAdvance(left->text());
        const int shown = right->x() - (left->x() + advance);
        QVERIFY2(shown >= std::max(1L, std::lround(designGap * scale_)),
                 qPrintable(QStringLiteral("%1's text ends at %2, %3 starts at %4; %5 px at 96 DPI")
                                .arg(heading)
                                .arg(left->x() + advance)
                                .arg(value)
                                .arg(right->x())
                                .arg(designGap)));
        if (scale_ == 1.0)
            QCOMPARE(right->x(), valueX);  // at the design density everything stands as stored
        QVERIFY2(panel->contentsRect().contains(right->geometry()), qPrintable(value));
    }
};

QTEST_MAIN(AboutBoxLayoutTest)
#include "tst_taboutbox.moc"
