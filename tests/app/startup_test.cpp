// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up's failure branch: an error that escapes the creation of the main window, where no
// guard stands yet, is shown by the last-resort report, the windows made so far are destroyed and
// the run ends with exit status 1; one that escapes a window made once the event loop runs
// (MadeOrRunEnds, as the About box is made) is shown by ReportError and ends the run with 1 as
// well. And what start-up leaves until after the main window's first frame waits for it. The
// windows are made here in a bare application, so that the errors can be raised between them;
// the program's own start-up runs in every other app test.
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <optional>

#include "TAboutBox.h"
#include "TForm1.h"
#include "box_answer.h"
#include "conversion.h"
#include "guard.h"
#include "startup.h"

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void anErrorWhileTheWindowsAreMadeEndsTheRunWith1_data() {
        QTest::addColumn<bool>("mainWindowMade");
        QTest::addColumn<bool>("knownKind");
        QTest::addColumn<QString>("report");  // %1: the module
        QTest::newRow("in the main window's creation")
            << false << true << "Exception EOutOfResources in module %1.\nCannot create window.";
        QTest::newRow("once the main window is made")
            << true << true << "Exception EOutOfResources in module %1.\nCannot create window.";
        QTest::newRow("an error of no known kind") << true << false << "Exception Exception in module %1.\n.";
    }
    void anErrorWhileTheWindowsAreMadeEndsTheRunWith1() {
        QFETCH(bool, mainWindowMade);
        QFETCH(bool, knownKind);
        QFETCH(QString, report);
        QPointer<TForm1> made;
        BoxAnswer box;
        const int status = CreateMainWindow([&] {
            if (mainWindowMade)
                made = Form1 = new TForm1();
            if (!knownKind)
                throw 42;
            throw EOutOfResources("Cannot create window.");
        });
        QCOMPARE(status, 1);
        QVERIFY(box.seen);
        QCOMPARE(box.caption, QStringLiteral("Application Error"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, report.arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        QVERIFY(Form1 == nullptr);
        QVERIFY(AboutBox == nullptr);
        QVERIFY(made.isNull());
    }

    // What waits for a shown window's first frame runs on the event loop's turn after its first
    // paint.
    void aWindowMadeOnceShownIsMadeAfterTheFirstPaint() {
        struct Window : QWidget {
            bool painted = false;
            void paintEvent(QPaintEvent*) override { painted = true; }
        };
        static Window* window = nullptr;
        static std::optional<bool> paintedBefore;
        Window shown;
        window = &shown;
        shown.show();
        AfterFirstFrame(shown, [] { paintedBefore = window->painted; });
        QCoreApplication::processEvents();
        QVERIFY(!paintedBefore.has_value() || *paintedBefore);
        QTRY_VERIFY(paintedBefore.has_value());
        QVERIFY(*paintedBefore);
    }

    // Where the window is not to be painted yet, the About box is made once the event loop runs;
    // an error there meets the guard, and the run ends.
    void anErrorWhileAWindowIsMadeOnceRunningIsReportedAndEndsTheRunWith1() {
        BoxAnswer box;
        static bool tried = false;
        QWidget hidden;
        AfterFirstFrame(hidden, [] {
            MadeOrRunEnds([] {
                tried = true;
                throw EOutOfResources("Cannot create window");
            });
        });
        QVERIFY(!tried);  // not before the loop runs
        QEventLoop run;
        QCOMPARE(run.exec(), 1);
        QVERIFY(tried);
        QVERIFY(box.seen);
        QCOMPARE(box.caption, QCoreApplication::applicationName());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("Cannot create window."));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
