// The real executable, started as a desktop or a shell would start it: the name the window
// system knows it by, its captions, its exit status after the main window closes, and its
// report and exit status when it cannot start.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "x11.h"

class ExecutableTest : public QObject {
    Q_OBJECT

private slots:
    void underACopiedNameItIsKnownByItsTitle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("A.B.C gives A") << "A.B.C" << "A";
        QTest::newRow("CALC gives Calc") << "CALC" << "Calc";
    }
    void underACopiedNameItIsKnownByItsTitle() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString copy = dir.filePath(name);
        QVERIFY(QFile::copy(QStringLiteral(VESORAN_EXECUTABLE), copy));

        XClient x;
        QVERIFY(x.Connected());
        QProcess program;
        program.start(copy, {});
        QVERIFY(program.waitForStarted());
        const std::vector<std::uint32_t> windows = x.WaitForWindows(program.processId());
        QVERIFY(!windows.empty());
        const std::uint32_t window = windows.front();
        // The window manager sees the title as the program's class and the caption unchanged.
        QCOMPARE(x.WmClass(window), QStringList({name, title}));
        QCOMPARE(x.Caption(window), QStringLiteral("Весоран"));

        // Closing the main window ends the run with exit status 0.
        x.RequestClose(window);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void withoutADisplayItReportsAndExitsWith1_data() {
        QTest::addColumn<QString>("display");  // empty: DISPLAY unset
        QTest::addColumn<QString>("message");
        QTest::newRow("no such server") << ":65000" << "could not connect to display :65000";
        QTest::newRow("DISPLAY unset") << "" << "could not connect to display\n";
    }
    void withoutADisplayItReportsAndExitsWith1() {
        QFETCH(QString, display);
        QFETCH(QString, message);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty())
            environment.remove(QStringLiteral("DISPLAY"));
        else
            environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VESORAN_EXECUTABLE), {});
        QVERIFY(program.waitForFinished(10000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("Exception EPlatformError in module vesoran.\n")), qPrintable(errors));
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Sanitizer")) && !errors.contains(QStringLiteral("runtime error")),
                 qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(ExecutableTest)
#include "executable_test.moc"
