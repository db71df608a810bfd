// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real executable on Windows: its resources (the icon group MAINICON, the version, the
// application manifest), that it is a GUI program, its title from its file name, its own report
// when Qt's platform cannot start, the show state its starter asks for, and the end of the
// session.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>
#include <QXmlStreamReader>

#include "win32.h"

namespace {

using testsupport::IsMessageBox;
using testsupport::MessageOf;
using testsupport::WindowText;

QString Executable() { return QCoreApplication::applicationDirPath() + QStringLiteral("/" VESORAN_EXECUTABLE_NAME); }

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// What WaitForWindow looks for, and what it found.
struct WindowSearch {
    DWORD process;
    const std::function<bool(HWND)>& chosen;
    HWND found;
};

// EnumWindows' callback: a function of the system's calling convention, which a lambda is not on
// 32-bit Windows.
BOOL CALLBACK LookAtWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && IsWindowVisible(window) && search.chosen(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The first top-level window of process `process` that `chosen` picks, waited for; null if none
// came.
HWND WaitForWindow(qint64 process, const std::function<bool(HWND)>& chosen) {
    WindowSearch search{static_cast<DWORD>(process), chosen, nullptr};
    [[maybe_unused]] const bool found = QTest::qWaitFor(
        [&] {
            EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        30000);
    return search.found;
}

HWND WaitForMainWindow(qint64 process) {
    return WaitForWindow(process, [](HWND window) { return WindowText(window) == u"Весоран"; });
}

HWND WaitForBox(qint64 process) { return WaitForWindow(process, IsMessageBox); }

void PressOK(HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

// A letter typed into the main window, where Edit1 has the focus: not a number.
void TypeLetter(HWND window) { PostMessageW(window, WM_CHAR, L'x', 1); }

// A copy of the executable named `name` in `dir`.
QString CopyAs(const QTemporaryDir& dir, const QString& name) {
    const QString copy = dir.filePath(name);
    return QFile::copy(Executable(), copy) ? copy : QString();
}

// The program started by CreateProcessW, with `showState` in its start-up information where one
// is given (STARTF_USESHOWWINDOW), as a shortcut or `start /max` starts it.
struct Started {
    PROCESS_INFORMATION process = {};
    ~Started() {
        if (process.hProcess != nullptr) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
};

bool Start(Started& started, std::optional<WORD> showState) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (showState) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showState;
    }
    std::wstring commandLine = L"\"" + Native(Executable()) + L"\"";
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started.process) != FALSE;
}

QRect FrameOf(HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    return {QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1)};
}

// The window's frame stands centred on the primary screen, within a pixel of rounding.
bool Centred(const QRect& frame) {
    const QPoint offCentre =
        frame.center() - QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)).center();
    return std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1;
}

// The manifest's settings as Windows reads them: an activation context made from the
// executable's manifest resource, asked for one setting of the namespace `space`.
QString ManifestSetting(HANDLE context, const wchar_t* space, const wchar_t* name) {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, space, name, value, 256, &written))
        return {};
    return QString::fromWCharArray(value);
}

}  // namespace

class WindowsExecutableTest : public QObject {
    Q_OBJECT

private slots:
    void itCarriesTheIconGroupAndTheVersion() {
        const std::wstring path = Native(Executable());
        const HMODULE module =
            LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY2(module != nullptr, qPrintable(Executable()));

        // The icon group MAINICON: one image in each size from 16 to 256 pixels, each of them there.
        const HRSRC group = FindResourceW(module, L"MAINICON", RT_GROUP_ICON);
        QVERIFY(group != nullptr);
        const auto* const directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        QVERIFY(directory != nullptr);
        const WORD count = *reinterpret_cast<const WORD*>(directory + 4);  // after idReserved, idType
        QList<int> sizes;
        for (WORD i = 0; i < count; ++i) {
            const BYTE* const entry = directory + 6 + 14 * i;  // GRPICONDIRENTRY, packed: 14 bytes
            const int width = entry[0] == 0 ? 256 : entry[0];
            const int height = entry[1] == 0 ? 256 : entry[1];
            QCOMPARE(height, width);
            sizes += width;
            const WORD id = *reinterpret_cast<const WORD*>(entry + 12);
            QVERIFY2(FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON) != nullptr, qPrintable(QString::number(id)));
        }
        QCOMPARE(sizes, QList<int>({16, 32, 48, 64, 128, 256}));
        // The system picks the image for a size from the group, and makes an icon of it.
        for (const int size : {16, 32, 256}) {
            const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, size, size, LR_DEFAULTCOLOR);
            const HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
            QVERIFY(image != nullptr);
            const HICON icon =
                CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module, image))),
                                         SizeofResource(module, image), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
            QVERIFY2(icon != nullptr, qPrintable(QString::number(size)));
            ICONINFO info = {};
            QVERIFY(GetIconInfo(icon, &info));
            BITMAP bitmap = {};
            GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
            QCOMPARE(int(bitmap.bmWidth), size);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
        FreeLibrary(module);

        // The version: the project's, in the numbers and in the texts.
        DWORD ignored = 0;
        const DWORD length = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        QVERIFY(length > 0);
        std::vector<BYTE> data(length);
        QVERIFY(GetFileVersionInfoW(path.c_str(), 0, length, data.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        QVERIFY(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
        QVector<int> numbers = QVersionNumber::fromString(QStringLiteral(VESORAN_VERSION)).segments();
        numbers.resize(4);  // the missing ones are 0
        const QVector<int> fileVersion = {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                          HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
        const QVector<int> productVersion = {HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                                             HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)};
        QCOMPARE(fileVersion, numbers);
        QCOMPARE(productVersion, numbers);
        QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
        const auto text = [&](const wchar_t* name) {
            wchar_t* value = nullptr;
            UINT chars = 0;
            const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
            if (!VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars) || chars == 0)
                return QString();
            return QString::fromWCharArray(value);
        };
        QCOMPARE(text(L"ProductName"), QStringLiteral("Весоран"));
        QCOMPARE(text(L"FileDescription"), QStringLiteral("Перевод единиц массы"));
        QCOMPARE(text(L"OriginalFilename"), QStringLiteral("vesoran.exe"));
        QCOMPARE(text(L"FileVersion"), QStringLiteral(VESORAN_VERSION));
        QCOMPARE(text(L"ProductVersion"), QStringLiteral(VESORAN_VERSION));
    }

    void itCarriesItsApplicationManifest() {
        // The manifest: the resource Windows reads (RT_MANIFEST, 1), its entries as written.
        const std::wstring path = Native(Executable());
        const HMODULE module =
            LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY(module != nullptr);
        const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
        QVERIFY2(resource != nullptr, "no RT_MANIFEST resource 1");
        const QByteArray manifest(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                                  static_cast<qsizetype>(SizeofResource(module, resource)));
        FreeLibrary(module);
        QStringList dependencies;
        QStringList systems;
        QString level;
        QXmlStreamReader xml(manifest);
        bool inDependency = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"dependentAssembly")
                inDependency = true;
            if (xml.isStartElement() && xml.name() == u"assemblyIdentity" && inDependency)
                dependencies += xml.attributes().value(QLatin1String("name")).toString() + u' ' +
                                xml.attributes().value(QLatin1String("version")).toString();
            if (xml.isStartElement() && xml.name() == u"supportedOS")
                systems += xml.attributes().value(QLatin1String("Id")).toString();
            if (xml.isStartElement() && xml.name() == u"requestedExecutionLevel")
                level = xml.attributes().value(QLatin1String("level")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(dependencies, QStringList{QStringLiteral("Microsoft.Windows.Common-Controls 6.0.0.0")});
        QCOMPARE(systems, QStringList({QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"),     // 7
                                       QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"),     // 8
                                       QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"),     // 8.1
                                       QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}));  // 10, 11
        QCOMPARE(level, QStringLiteral("asInvoker"));

        // As Windows reads it, which refuses to start a program whose manifest it cannot: the
        // density settings.
        ACTCTXW request = {};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        const HANDLE context = CreateActCtxW(&request);
        QVERIFY2(context != INVALID_HANDLE_VALUE, qPrintable(QString::number(GetLastError())));
        QCOMPARE(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
                 QStringLiteral("PerMonitorV2"));
        QCOMPARE(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
                 QStringLiteral("true/pm"));
        ReleaseActCtx(context);
    }

    void itRunsAwareOfEachScreensDensity() {
        // At run time the main window's density awareness is per monitor: version 2 where the
        // system knows it (Windows 10 1703 and later), version 1 where not (Wine 8.0).
        QProcess program;
        program.start(Executable(), {});
        QVERIFY(program.waitForStarted());
        const HWND main = WaitForMainWindow(program.processId());
        QVERIFY(main != nullptr);
        const DPI_AWARENESS_CONTEXT awareness = GetWindowDpiAwarenessContext(main);
        const bool perMonitor = GetAwarenessFromDpiAwarenessContext(awareness) == DPI_AWARENESS_PER_MONITOR_AWARE;
        const bool version2 = AreDpiAwarenessContextsEqual(awareness, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        PostMessageW(main, WM_CLOSE, 0, 0);
        QVERIFY(program.waitForFinished(30000));
        QVERIFY(perMonitor);
        QCOMPARE(version2, IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE);
    }

    void itOpensInTheShowStateItsStarterAsks_data() {
        QTest::addColumn<int>("showState");  // -1: none given
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("active");
        QTest::newRow("3, maximised: maximised, although its frame has no maximise button")
            << 3 << true << false << true;
        QTest::newRow("7, minimised and not active: only a taskbar entry") << 7 << false << true << false;
        QTest::newRow("1, normal: normal") << 1 << false << false << true;
        QTest::newRow("0, hidden: shown normally all the same") << 0 << false << false << true;
        QTest::newRow("an unknown state, 99: shown normally") << 99 << false << false << true;
        QTest::newRow("none given: normal") << -1 << false << false << true;
    }
    void itOpensInTheShowStateItsStarterAsks() {
        QFETCH(int, showState);
        QFETCH(bool, maximised);
        QFETCH(bool, minimised);
        QFETCH(bool, active);
        Started started;
        QVERIFY(Start(started, showState >= 0 ? std::optional<WORD>(WORD(showState)) : std::nullopt));
        const HWND main = WaitForMainWindow(started.process.dwProcessId);
        QVERIFY(main != nullptr);
        // The state it settles in, waited for: the window manager takes its time.
        static_cast<void>(QTest::qWaitFor([&] {  // what it settles in is checked below
            return (IsZoomed(main) != FALSE) == maximised && (IsIconic(main) != FALSE) == minimised &&
                   (GetForegroundWindow() == main) == active;
        }));
        QCOMPARE(IsZoomed(main) != FALSE, maximised);
        QCOMPARE(IsIconic(main) != FALSE, minimised);
        QVERIFY(IsWindowVisible(main));
        QCOMPARE(GetForegroundWindow() == main, active);
        if (!maximised && !minimised) {
            QVERIFY2(Centred(FrameOf(main)),
                     qPrintable(QStringLiteral("%1,%2").arg(FrameOf(main).x()).arg(FrameOf(main).y())));
        }
        if (minimised) {
            // Restored by the user, it shows in its normal state, centred and of its normal size,
            // as it would have opened.
            ShowWindow(main, SW_RESTORE);
            QTRY_VERIFY(!IsIconic(main));
            QVERIFY(!IsZoomed(main));
            const QRect frame = FrameOf(main);
            RECT client = {};
            GetClientRect(main, &client);
            QCOMPARE(QSize(client.right, client.bottom), QSize(296, 192));
            QVERIFY2(Centred(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        QCOMPARE(WaitForSingleObject(started.process.hProcess, 30000), DWORD(WAIT_OBJECT_0));
        DWORD status = 1;
        GetExitCodeProcess(started.process.hProcess, &status);
        QCOMPARE(status, DWORD(0));
    }

    void itIsAGuiProgram() {
        // No console window: the subsystem in the executable's optional header.
        QFile file(Executable());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.read(4096);
        const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.constData());
        QCOMPARE(dos->e_magic, WORD(IMAGE_DOS_SIGNATURE));
        const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.constData() + dos->e_lfanew);
        QCOMPARE(nt->Signature, DWORD(IMAGE_NT_SIGNATURE));
        QCOMPARE(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
    }

    void theTitleComesFromTheFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("CALC.DEF.EXE gives Calc") << "CALC.DEF.EXE"
                                                 << "Calc";
        QTest::newRow("A.B.C.EXE gives A") << "A.B.C.EXE"
                                           << "A";
    }
    void theTitleComesFromTheFileName() {
        // The title is the caption of the error box: a letter typed into the input field shows it.
        QFETCH(QString, name);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString copy = CopyAs(dir, name);
        QVERIFY(!copy.isEmpty());
        QProcess program;
        program.start(copy, {});
        QVERIFY(program.waitForStarted());
        const HWND main = WaitForMainWindow(program.processId());
        QVERIFY(main != nullptr);
        TypeLetter(main);
        const HWND box = WaitForBox(program.processId());
        QVERIFY(box != nullptr);
        const QString caption = WindowText(box);
        const QString message = MessageOf(box);
        PressOK(box);
        PostMessageW(main, WM_CLOSE, 0, 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(caption, title);
        QCOMPARE(message, QStringLiteral("'x' is not a valid floating point value."));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void withoutItsPlatformPluginItShowsItsOwnReportAndExitsWith1_data() {
        QTest::addColumn<QString>("name");  // the executable's, empty for the one built
        QTest::addColumn<QString>("module");
        QTest::newRow("the program as built") << QString() << QStringLiteral(VESORAN_EXECUTABLE_NAME);
        QTest::newRow("a name outside the ANSI code page")
            << QStringLiteral("Весоран.exe") << QStringLiteral("Весоран.exe");
    }
    void withoutItsPlatformPluginItShowsItsOwnReportAndExitsWith1() {
        QFETCH(QString, name);
        QFETCH(QString, module);
        QTemporaryDir dir;
        const QString executable = name.isEmpty() ? Executable() : CopyAs(dir, name);
        QVERIFY(!executable.isEmpty());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform"));
        program.setProcessEnvironment(environment);
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        const HWND box = WaitForBox(program.processId());
        QVERIFY2(box != nullptr, "no box was shown");
        const QString caption = WindowText(box);
        const QString message = MessageOf(box);
        const HWND owner = GetWindow(box, GW_OWNER);
        PressOK(box);
        QCOMPARE(caption, QStringLiteral("Application Error"));  // not Qt's own box
        QVERIFY(program.waitForFinished(30000));
        QVERIFY2(
            message.startsWith(QStringLiteral("Exception EPlatformError in module ") + module + QStringLiteral(".\n")),
            qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("no Qt platform plugin could be initialized")), qPrintable(message));
        QVERIFY2(message.endsWith(u'.'), qPrintable(message));
        QCOMPARE(owner, HWND(nullptr));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        // The same report on standard error, in UTF-8, for whoever started the program from a
        // console.
        const QString errors = QString::fromUtf8(program.readAllStandardError()).remove(u'\r');
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

    void theEndOfTheSessionEndsTheRunWith0_data() {
        QTest::addColumn<bool>("boxOpen");
        QTest::newRow("from the main window") << false;
        QTest::newRow("with an error box open") << true;
    }
    void theEndOfTheSessionEndsTheRunWith0() {
        QFETCH(bool, boxOpen);
        QProcess program;
        program.start(Executable(), {});
        QVERIFY(program.waitForStarted());
        const HWND main = WaitForMainWindow(program.processId());
        QVERIFY(main != nullptr);
        if (boxOpen) {
            TypeLetter(main);
            QVERIFY(WaitForBox(program.processId()) != nullptr);
        }
        // As Windows announces a log-off: may the session end, and then that it does.
        DWORD_PTR agreed = 0;
        QVERIFY(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &agreed));
        QVERIFY(agreed != FALSE);
        // Windows may end the process as soon as the notice has been handled: the run ends while
        // it is handled, so no answer ever comes back.
        DWORD_PTR ignored = 0;
        const LRESULT answered =
            SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &ignored);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(answered, LRESULT(0));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowsExecutableTest)
#include "executable_test.moc"
