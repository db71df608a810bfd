// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop session ending while the program runs, a box open or not: the session manager's
// terminate or hangup signal ends the run as closing the main window does, with exit status 0
// and nothing on standard error (in the sanitizer build: no report either).
#include <QProcess>
#include <QTest>

#include <csignal>

#include "x11.h"

namespace {

// Runs xdotool against the test's X server: keys go to the focused window, as the user's do.
bool Xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

}  // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void theRunEndsWithStatus0_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("signal");
        QTest::newRow("no box, terminate") << "" << SIGTERM;
        QTest::newRow("no box, hangup") << "" << SIGHUP;
        QTest::newRow("About box, terminate") << "about" << SIGTERM;
        QTest::newRow("About box, hangup") << "about" << SIGHUP;
        QTest::newRow("error box, terminate") << "error" << SIGTERM;
        QTest::newRow("error box, hangup") << "error" << SIGHUP;
    }
    void theRunEndsWithStatus0() {
        QFETCH(QString, open);
        QFETCH(int, signal);
        XClient x;
        QVERIFY(x.Connected());
        QProcess program;
        program.start(QStringLiteral(VESORAN_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        const std::vector<std::uint32_t> main = x.WaitForWindows(program.processId());
        QCOMPARE(main.size(), size_t(1));
        const QString window = QString::number(main.front());

        if (open == u"about") {
            // A click on the picture button, near the window's top-left corner.
            QVERIFY(Xdotool({"mousemove", "--window", window, "24", "24", "click", "1"}));
        } else if (open == u"error") {
            // Edit1 has the focus: a letter is not a number.
            QVERIFY(Xdotool({"windowfocus", "--sync", window, "key", "x"}));
        }
        if (!open.isEmpty())
            QCOMPARE(x.WaitForWindows(program.processId(), 2).size(), size_t(2));

        QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());
    }
};

QTEST_GUILESS_MAIN(SessionEndTest)
#include "session_end_test.moc"
