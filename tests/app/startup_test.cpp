// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up's failure branch: an error that escapes the creation of the windows, where no guard
// stands yet, is shown by the last-resort report, the windows made so far are destroyed and the
// run ends with exit status 1. The windows are made here in a bare application, so that the
// errors can be raised between them; the program's own start-up runs in every other app test.
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include "TAboutBox.h"
#include "TForm1.h"
#include "box_answer.h"
#include "conversion.h"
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
        QTest::newRow("in the About box's creation, the main window made")
            << true << true << "Exception EOutOfResources in module %1.\nCannot create window.";
        QTest::newRow("an error of no known kind") << true << false << "Exception Exception in module %1.\n.";
    }
    void anErrorWhileTheWindowsAreMadeEndsTheRunWith1() {
        QFETCH(bool, mainWindowMade);
        QFETCH(bool, knownKind);
        QFETCH(QString, report);
        QPointer<TForm1> made;
        BoxAnswer box;
        const int status = CreateWindows([&] {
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
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
