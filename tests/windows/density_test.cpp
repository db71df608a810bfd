// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Both windows on a screen of the user's density (Windows' display settings, LogPixels in the
// registry, which scripts/wine-run.sh sets from VESORAN_WINE_LOGPIXELS), in the program's own
// process, started by its own start-up. Each run is at one density and picks its row by that
// row's name: the client area is the design's scaled, every control lies inside it and no
// scroll bar shows; the frame is what Windows adds around it, centred on the screen. Where the
// design does not fit on the screen, the window still opens on it, and scrolls.
#include <windows.h>

#include <cmath>
#include <cstdlib>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "controls.h"
#include "program.h"

using testsupport::Control;

namespace {

// The window's client area and frame as Windows has them, in the screen's pixels.
struct Native {
    QSize client;
    QRect frame;
};

Native NativeGeometry(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT client = {};
    RECT frame = {};
    GetClientRect(handle, &client);
    GetWindowRect(handle, &frame);
    return {QSize(client.right, client.bottom),
            QRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1))};
}

// The primary screen's rectangle, in its pixels.
QRect NativeScreen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

int ScaledBy(int value, int dpi) { return static_cast<int>(std::lround(value * dpi / 96.0)); }

// Within a pixel or two of the design's size scaled: Windows and Qt each round.
bool Near(QSize actual, QSize expected) {
    return std::abs(actual.width() - expected.width()) <= 2 && std::abs(actual.height() - expected.height()) <= 2;
}

QString Describe(QSize size) { return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()); }

// Every control of `container` lies inside `window`'s client area, shown whole.
void CheckControlsInside(QWidget& window, QWidget& container) {
    for (QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect where(control->mapTo(&window, QPoint(0, 0)), control->size());
        QVERIFY2(window.rect().contains(where), qPrintable(control->objectName()));
        if (const auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->wordWrap())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(control->objectName()));
    }
}

}  // namespace

class DensityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(FreshForm1()); }

    void bothWindowsScaleTheirClientArea_data() {
        QTest::addColumn<int>("dpi");
        // Windows' 100 %, 125 %, 150 % and 200 %.
        for (const int dpi : {96, 120, 144, 192})
            QTest::addRow("at %d pixels per inch", dpi) << dpi;
    }
    void bothWindowsScaleTheirClientArea() {
        QFETCH(int, dpi);
        QCOMPARE(int(GetDpiForSystem()), dpi);  // the run is at the density of its row

        // The main window: the design's client area, 296 x 192, scaled; the frame around it
        // centred on the screen; no scroll bar, every control inside.
        const Native main = NativeGeometry(*Form1);
        const QSize mainDesign(ScaledBy(296, dpi), ScaledBy(192, dpi));
        const QPoint offCentre = main.frame.center() - NativeScreen().center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 from the centre").arg(offCentre.x()).arg(offCentre.y())));
        const auto* scrollArea = Control<QScrollArea>(*Form1, "scrollArea");
        QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
        QVERIFY(!scrollArea->verticalScrollBar()->isVisible());
        CheckControlsInside(*Form1, *scrollArea->widget());
        const auto* noteStart = Control<QLabel>(*Form1, "Label7");
        QVERIFY(noteStart->x() + noteStart->fontMetrics().horizontalAdvance(noteStart->text()) <=
                Control<QLabel>(*Form1, "Label8")->x());

        // The About box: its stored client area, 298 x 213, scaled.
        Native box;
        bool inside = false;
        WithAboutBoxOpen([&] {
            box = NativeGeometry(*AboutBox);
            CheckControlsInside(*AboutBox, *AboutBox);
            CheckControlsInside(*AboutBox, *Control<QFrame>(*AboutBox, "Panel1"));
            inside = !QTest::currentTestFailed();
        });
        QVERIFY(inside);
        const QSize boxDesign(ScaledBy(298, dpi), ScaledBy(213, dpi));
        qInfo("main window: client %s, frame %s; About box: client %s, frame %s", qPrintable(Describe(main.client)),
              qPrintable(Describe(main.frame.size())), qPrintable(Describe(box.client)),
              qPrintable(Describe(box.frame.size())));
        QVERIFY2(Near(main.client, mainDesign), qPrintable(Describe(main.client) + " for " + Describe(mainDesign)));
        QVERIFY2(Near(box.client, boxDesign), qPrintable(Describe(box.client) + " for " + Describe(boxDesign)));
        const QPoint boxOffCentre = box.frame.center() - NativeScreen().center();
        QVERIFY2(
            std::abs(boxOffCentre.x()) <= 2 && std::abs(boxOffCentre.y()) <= 2,
            qPrintable(QStringLiteral("the box %1,%2 from the centre").arg(boxOffCentre.x()).arg(boxOffCentre.y())));
    }

    void onAScreenTooSmallForTheDesignItOpensOnTheScreenAndScrolls() {
        const QRect screen = NativeScreen();
        const Native main = NativeGeometry(*Form1);
        qInfo("screen %s at %u pixels per inch: main window's client %s, frame %s", qPrintable(Describe(screen.size())),
              GetDpiForSystem(), qPrintable(Describe(main.client)), qPrintable(Describe(main.frame.size())));
        // On the screen, but for the pixel that Qt's rounding of the screen to its own pixels
        // (800 / 3 = 266.7) can add.
        QVERIFY2(screen.adjusted(-1, -1, 1, 1).contains(main.frame), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                                                    .arg(main.frame.x())
                                                                                    .arg(main.frame.y())
                                                                                    .arg(main.frame.width())
                                                                                    .arg(main.frame.height())));
        QVERIFY(IsWindowVisible(reinterpret_cast<HWND>(Form1->winId())));
        // What the screen leaves of the client area shows part of the controls, and scroll bars
        // reach the rest.
        const auto* scrollArea = Control<QScrollArea>(*Form1, "scrollArea");
        const QSize needed = scrollArea->widget()->minimumSize();
        const QSize shown = scrollArea->viewport()->size();
        QVERIFY(shown.width() < needed.width() || shown.height() < needed.height());
        QCOMPARE(scrollArea->horizontalScrollBar()->isVisible(), shown.width() < needed.width());
        QCOMPARE(scrollArea->verticalScrollBar()->isVisible(), shown.height() < needed.height());

        // The About box, which does not scroll, opens on the screen too.
        QRect boxFrame;
        WithAboutBoxOpen([&] { boxFrame = NativeGeometry(*AboutBox).frame; });
        QVERIFY(boxFrame.isValid());
        QVERIFY(screen.contains(boxFrame.topLeft()));
    }
};

PROGRAM_TEST_MAIN(DensityTest)

#include "density_test.moc"
