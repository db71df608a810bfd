// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application shell on Windows, in the program's own process, started by its own start-up:
// the decimal separator of the user's regional settings, read again on the system's notices.
#include <windows.h>

#include <string>

#include <QApplication>
#include <QTest>

#include "TForm1.h"
#include "controls.h"
#include "conversion.h"
#include "program.h"

using testsupport::Control;

namespace {

// The user's decimal symbol, as the regional settings hold it now.
std::wstring UserDecimalSymbol() {
    wchar_t symbol[8] = {};  // the system allows up to three characters and the terminator
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) != 0 ? symbol : L"";
}

// Changes the user's decimal symbol as the Control Panel does, with SetLocaleInfoW, from inside
// the program's process. On Windows a change made by any process is seen by every other one.
// Under Wine a running process keeps its own copy of the user's settings (sDecimal in HKCU's
// Control Panel, International) and sees only the changes it makes itself, so the change is made
// here, where both see it.
bool SetUserDecimalSymbol(const QString& symbol) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol.toStdWString().c_str()) != FALSE;
}

// Delivers a notice to the program as the system does: sent to the main window, posted to its
// queue, or broadcast to every top-level window.
void Announce(const QString& notice, const QString& delivery) {
    const UINT message = notice == u"TaskbarCreated" ? RegisterWindowMessageW(L"TaskbarCreated") : WM_SETTINGCHANGE;
    // What the Control Panel's change of the regional settings sends with WM_SETTINGCHANGE.
    const auto section = reinterpret_cast<LPARAM>(L"intl");
    const auto window = reinterpret_cast<HWND>(Form1->winId());
    if (delivery == u"posted") {
        PostMessageW(window, message, 0, section);
    } else if (delivery == u"broadcast") {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, message, 0, section, SMTO_ABORTIFHUNG, 10000, &result);
    } else {
        SendMessageW(window, message, 0, section);
    }
}

}  // namespace

class WindowsShellTest : public QObject {
    Q_OBJECT

    std::wstring original_;

private slots:
    void initTestCase() { original_ = UserDecimalSymbol(); }

    void cleanup() {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original_.c_str());
        Announce(QStringLiteral("WM_SETTINGCHANGE"), QStringLiteral("sent"));
    }

    void aChangedDecimalSymbolTakesEffectFromTheNextKeystroke_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("typed");  // kilograms
        QTest::addColumn<QString>("centners");
        QTest::newRow("WM_SETTINGCHANGE sent to the main window brings the comma") << "WM_SETTINGCHANGE"
                                                                                   << "sent"
                                                                                   << "," << ',' << "2,5"
                                                                                   << "0,025";
        QTest::newRow("TaskbarCreated posted to the main window brings the comma") << "TaskbarCreated"
                                                                                   << "posted"
                                                                                   << "," << ',' << "2,5"
                                                                                   << "0,025";
        QTest::newRow("WM_SETTINGCHANGE broadcast to every window brings the point back") << "WM_SETTINGCHANGE"
                                                                                          << "broadcast"
                                                                                          << "." << '.' << "2.5"
                                                                                          << "0.025";
        QTest::newRow("a symbol of two characters gives the point") << "WM_SETTINGCHANGE"
                                                                    << "sent"
                                                                    << ",," << '.' << "2.5"
                                                                    << "0.025";
    }
    void aChangedDecimalSymbolTakesEffectFromTheNextKeystroke() {
        QFETCH(QString, notice);
        QFETCH(QString, delivery);
        QFETCH(QString, symbol);
        QFETCH(char, separator);
        QFETCH(QString, typed);
        QFETCH(QString, centners);
        // The program starts from the other separator, read on an earlier notice.
        const char before = separator == ',' ? '.' : ',';
        QVERIFY(SetUserDecimalSymbol(QString(QLatin1Char(before))));
        Announce(QStringLiteral("WM_SETTINGCHANGE"), QStringLiteral("sent"));
        QCOMPARE(DecimalSeparator(), before);

        // The symbol changes: nothing is read until the notice comes.
        QVERIFY(SetUserDecimalSymbol(symbol));
        QCOMPARE(DecimalSeparator(), before);
        Announce(notice, delivery);
        QTRY_COMPARE(DecimalSeparator(), separator);

        // The next keystrokes are read and the results written with the new separator.
        TEdit* const input = Control<TEdit>(*Form1, "Edit1");
        input->clear();
        Control<TComboBox>(*Form1, "EdIzm")->SetItemIndex(0);  // килограмм
        QTest::keyClicks(input, typed);
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), typed);
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("2500"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit4")->text(), centners);
    }
};

PROGRAM_TEST_MAIN(WindowsShellTest)

#include "shell_test.moc"
