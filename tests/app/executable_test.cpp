// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real executable, started as a desktop or a shell would start it: the name the window
// system knows it by, its captions, its exit status after the main window closes, that it takes
// no arguments, that it starts without Qt's translations, and its report and exit status when it
// cannot start.
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "x11.h"

namespace {

// The main window of one run, as the window manager and the user see it.
struct MainWindow {
    QStringList wmClass;
    QString caption;
    QImage picture;
    QString failure;  // empty when the run went as it should
};

// Starts `executable` with `arguments` and reads its main window: once its picture equals `like`
// when that is given, else once the picture has stayed the same for a while (the caret blinks,
// so there are two such pictures). Then closes the window as the window manager does; the run
// must end with exit status 0.
MainWindow Run(const QString& executable, const QStringList& arguments, const QImage& like = {}) {
    MainWindow seen;
    XClient x;
    QProcess program;
    if (x.Connected()) {
        x.MovePointer(0, 0);  // away from the window: nothing is hovered, no tooltip shows
        program.start(executable, arguments);
    }
    if (!program.waitForStarted()) {
        seen.failure = "it did not start";
        return seen;
    }
    const std::vector<std::uint32_t> windows = x.WaitForWindows(program.processId());
    if (windows.empty()) {
        seen.failure = "it showed no window on the display";
        program.kill();
        program.waitForFinished();
        return seen;
    }
    const std::uint32_t window = windows.front();
    seen.wmClass = x.WmClass(window);
    seen.caption = x.Caption(window);
    QElapsedTimer unchanged;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QImage now = x.Picture(window);
            if (!like.isNull())
                return (seen.picture = now) == like;
            if (now.isNull() || now != seen.picture) {
                seen.picture = now;
                unchanged.start();
                return false;
            }
            return unchanged.elapsed() >= 200;
        },
        5000);
    if (!shown)
        seen.failure =
            like.isNull() ? "its window never stayed the same" : "its window never looked as without arguments";
    x.RequestClose(window);
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        seen.failure += " it did not end with exit status 0 when its window was closed";
    return seen;
}

}  // namespace

class ExecutableTest : public QObject {
    Q_OBJECT

private slots:
    void itTakesNoArguments_data() {
        // Each of Qt's own options, were Qt to take it from the command line, would change what
        // the window shows or how the window manager knows it, or take it off this display.
        QTest::addColumn<QStringList>("arguments");  // STYLE stands for a style sheet's file
        QTest::newRow("-reverse would mirror it") << QStringList{"-reverse"};
        QTest::newRow("-stylesheet would paint it magenta") << QStringList{"-stylesheet", "STYLE"};
        QTest::newRow("-style would draw it in another style") << QStringList{"-style", "windows"};
        QTest::newRow("-qwindowgeometry would make it smaller") << QStringList{"-qwindowgeometry", "120x90+0+0"};
        QTest::newRow("-qwindowtitle would change its caption") << QStringList{"-qwindowtitle", "Другое"};
        QTest::newRow("-name would change its class") << QStringList{"-name", "other"};
        QTest::newRow("-platform would take it off the display") << QStringList{"-platform", "offscreen"};
        QTest::newRow("-display would open it on another") << QStringList{"-display", ":65000"};
        QTest::newRow("a file name and more") << QStringList{"1", "--help", "-"};
    }
    void itTakesNoArguments() {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QFile style(dir.filePath("magenta.qss"));
        QVERIFY(style.open(QIODevice::WriteOnly));
        style.write("* { background: rgb(255, 0, 255); color: rgb(255, 0, 255); }\n");
        style.close();
        arguments.replaceInStrings(QStringLiteral("STYLE"), style.fileName());

        const MainWindow plain = Run(QStringLiteral(VESORAN_EXECUTABLE), {});
        QVERIFY2(plain.failure.isEmpty(), qPrintable(plain.failure));
        const MainWindow given = Run(QStringLiteral(VESORAN_EXECUTABLE), arguments, plain.picture);
        QVERIFY2(given.failure.isEmpty(), qPrintable(given.failure));
        QCOMPARE(given.wmClass, plain.wmClass);
        QCOMPARE(given.caption, QStringLiteral("Весоран"));
        QCOMPARE(given.picture, plain.picture);
    }

    void withoutQtsTranslationsItStarts() {
        // Qt looks for its translations where qt.conf beside the executable says: nowhere here.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("vesoran"));
        QVERIFY(QFile::copy(QStringLiteral(VESORAN_EXECUTABLE), copy));
        QFile conf(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%2\nTranslations=%3\n")
                       .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath), QLibraryInfo::path(QLibraryInfo::PluginsPath),
                            dir.filePath(QStringLiteral("none")))
                       .toUtf8());
        conf.close();
        const MainWindow shown = Run(copy, {});
        QVERIFY2(shown.failure.isEmpty(), qPrintable(shown.failure));
        QCOMPARE(shown.caption, QStringLiteral("Весоран"));
    }

    void underACopiedNameItIsKnownByItsTitle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("A.B.C gives A") << "A.B.C"
                                       << "A";
        QTest::newRow("CALC gives Calc") << "CALC"
                                         << "Calc";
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
        QTest::newRow("no such server") << ":65000"
                                        << "could not connect to display :65000";
        QTest::newRow("DISPLAY unset") << ""
                                       << "could not connect to display\n";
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
