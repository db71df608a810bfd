// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real executable on each of Qt's platforms: where the platform has somewhere to show the main
// window, the program shows and paints it and runs on until the session ends it, with exit status
// 0; where it has nothing to show on (eglfs without a display device), it reports why and exits
// with status 1. A platform whose plugin this machine lacks is skipped, and says so.
//
// CTest runs one row at a time, under the display server that the row's platform needs
// (tests/app/CMakeLists.txt); each row sees no other platform's display.
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Qt's widget repaint manager, told to log (category qt.widgets.painting), writes this line when
// it hands a painted part of the main window to the platform's window: only once the window has
// been shown and exposed, and the program's event loop runs.
const QRegularExpression kMainWindowPainted(QStringLiteral(R"(Flushing QRegion\([^\n]*\) of TForm1\()"));

// A failure's message: what went wrong and the end of what the program wrote (the painting log
// is long).
QByteArray Failure(const char* what, const QByteArray& errors) { return what + QByteArray(":\n") + errors.right(3000); }

}  // namespace

class PlatformsTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramRunsOnEachPlatform_data() {
        QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM
        QTest::addColumn<QString>("plugin");    // the plugin's file in Qt's plugins/platforms
        QTest::addColumn<QString>("package");   // the Debian package that ships it
        QTest::addColumn<int>("status");        // 0: it shows its window and runs until ended
        QTest::addColumn<QString>("report");    // what it writes when it cannot start

        // Under X the program asks the window manager for the frame: the one platform with a
        // connection to an X server.
        QTest::newRow("xcb") << "xcb"
                             << "libqxcb.so"
                             << "libqt6gui6" << 0 << "";
        QTest::newRow("wayland") << "wayland"
                                 << "libqwayland-generic.so"
                                 << "qt6-wayland" << 0 << "";
        // Offscreen answers as an X11 application, but has no X connection.
        QTest::newRow("offscreen") << "offscreen"
                                   << "libqoffscreen.so"
                                   << "libqt6gui6" << 0 << "";
        QTest::newRow("minimal") << "minimal"
                                 << "libqminimal.so"
                                 << "libqt6gui6" << 0 << "";
        // Port 0: the system gives the server a free port, so parallel runs never share one.
        QTest::newRow("vnc") << "vnc:port=0"
                             << "libqvnc.so"
                             << "qt6-qpa-plugins" << 0 << "";
        QTest::newRow("vkkhrdisplay") << "vkkhrdisplay"
                                      << "libqvkkhrdisplay.so"
                                      << "libqt6gui6" << 0 << "";
        // The row names a device that does not exist, so that on a machine with a screen the
        // program never takes it over.
        QTest::newRow("eglfs") << "eglfs"
                               << "libqeglfs.so"
                               << "libqt6opengl6" << 1
                               << "Exception EPlatformError in module vesoran.\nCould not open DRM device.";
    }
    void theProgramRunsOnEachPlatform() {
        QFETCH(QString, platform);
        QFETCH(QString, plugin);
        QFETCH(QString, package);
        QFETCH(int, status);
        QFETCH(QString, report);
        const QString pluginFile =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/") + plugin;
        if (!QFile::exists(pluginFile))
            QSKIP(qPrintable(QStringLiteral("the platform plugin %1 is not installed (Debian package %2)")
                                 .arg(pluginFile, package)));

        const QString name = platform.section(u':', 0, 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (name != u"xcb")
            environment.remove(QStringLiteral("DISPLAY"));
        QTemporaryDir runtime;  // the compositor's, under Wayland; else one of the run's own
        QVERIFY(runtime.isValid());
        if (name != u"wayland") {
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        }
        QFile kmsConfig(runtime.filePath(QStringLiteral("kms.json")));
        if (name == u"eglfs") {
            QVERIFY(kmsConfig.open(QIODevice::WriteOnly));
            kmsConfig.write(QStringLiteral(R"({ "device": "%1" })").arg(runtime.filePath("no-card")).toUtf8());
            kmsConfig.close();
            environment.insert(QStringLiteral("QT_QPA_EGLFS_INTEGRATION"), QStringLiteral("eglfs_kms"));
            environment.insert(QStringLiteral("QT_QPA_EGLFS_KMS_CONFIG"), kmsConfig.fileName());
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VESORAN_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QByteArray errors;
        if (status == 0) {
            const bool painted = QTest::qWaitFor(
                [&] {
                    errors += program.readAllStandardError();
                    return program.state() == QProcess::NotRunning ||
                           kMainWindowPainted.match(QString::fromLocal8Bit(errors)).hasMatch();
                },
                30000);
            errors += program.readAllStandardError();
            QVERIFY2(program.state() == QProcess::Running,
                     Failure("it ended before it painted its main window", errors).constData());
            QVERIFY2(painted, Failure("it painted no main window", errors).constData());
            // The session ends.
            QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        }
        QVERIFY(program.waitForFinished(10000));
        errors += program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, Failure("it crashed", errors).constData());
        QVERIFY2(program.exitCode() == status, Failure("another exit status", errors).constData());
        QVERIFY2(errors.contains(report.toUtf8()), Failure("another report", errors).constData());
        QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"),
                 Failure("a sanitizer's report", errors).constData());
    }
};

QTEST_GUILESS_MAIN(PlatformsTest)
#include "platforms_test.moc"
