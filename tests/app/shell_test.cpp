// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application shell's rules: the title, the decimal separator and its change notice, Qt's
// own texts in Russian, the last-resort report, and how a long message is laid out.
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "ReportError.h"
#include "controls.h"
#include "conversion.h"
#include "guard.h"
#include "lastresort.h"
#include "program.h"
#include "title.h"

using testsupport::Control;

namespace {

// What Qt sends the application when the system's regional settings change.
void AnnounceLocaleChange() {
    // The event may live on the stack: sendEvent() delivers it before it returns, so callers can
    // check the result at once. It carries no locale; callers set the default one first.
    QEvent notice(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &notice);
}

// Right-clicks `target` as the mouse would and returns the entries of the context menu that
// opens, without the accelerator marks and the shortcuts; separators are empty. The menu is then
// closed again. Only the tests of Linux's rules use it.
[[maybe_unused]] QStringList ContextMenuOf(QWidget* target) {
    QStringList entries;
    bool read = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        look.stop();
        for (const QAction* entry : menu->actions())
            entries += entry->text().section(u'\t', 0, 0).remove(u'&');
        menu->close();
        read = true;
    });
    look.start(1);
    QWidget* const window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, target->rect().center()));
    if (!QTest::qWaitFor([&] { return read; }))
        qWarning("no context menu opened");
    return entries;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each function and each data row, also after a failed check, so a
    // locale set by one test does not reach the next.
    void cleanup() {
        // The default locale is set before the notice, because the program reads its separator
        // when the notice arrives.
        QLocale::setDefault(QLocale::c());
        AnnounceLocaleChange();
    }

    void theTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The file name alone counts: "A.B.C" is cut at its first dot and leaves "A".
        QTest::newRow("cut before the first dot") << "/opt/A.B.C"
                                                  << "A";
        QTest::newRow("after the first, lower case") << "/usr/bin/CALC"
                                                     << "Calc";
        // Both rules in turn: "CALC.DEF.EXE" is cut to "CALC", then everything after the first
        // character is lowered, giving "Calc".
        QTest::newRow("two dots, mixed case") << "/x/CALC.DEF.EXE"
                                              << "Calc";
        QTest::newRow("the first is left as it is") << "/usr/bin/vesoran"
                                                    << "vesoran";
        QTest::newRow("a dot in a folder name does not count") << "/home/a.b/VESORAN"
                                                               << "Vesoran";
        QTest::newRow("Cyrillic is lowered too") << "/tmp/ВЕСОРАН.bin"
                                                 << "Весоран";
        // U+1D400 takes two UTF-16 units. Both have to be kept together as the first character,
        // and only "BC" is lowered.
        QTest::newRow("a first character beyond 16 bits stays whole") << "/tmp/\U0001D400BC"
                                                                      << "\U0001D400bc";
        QTest::newRow("a name that starts with a dot is empty") << "/tmp/.hidden"
                                                                << "";
        QTest::newRow("no slash at all") << "MiXeD"
                                         << "Mixed";
    }
    void theTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromPath(path), title);
    }

    void theApplicationIsKnownByItsTitle() {
        // The expected name is worked out from the path of this test's own executable, so the
        // check holds whatever that file is called.
        QCOMPARE(QCoreApplication::applicationName(), TitleFromPath(QCoreApplication::applicationFilePath()));
        // No display name: Qt would append it to every window caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Весоран"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    // Start-up has the input field draw its text without shaping once the main window is on the
    // screen, with the About box made (TEdit.h).
    void theInputFieldIsDrawnUnshapedOnceTheWindowIsOnTheScreen() {
        QVERIFY(AboutBox != nullptr);
        QVERIFY(Control<TEdit>(*Form1, "Edit1")->font().styleStrategy() & QFont::PreferNoShaping);
    }

    // Qt takes the tooltip delays from the style of the widget under the pointer: every widget of
    // both windows has the program's timings, from the application object. (How they play out
    // on the screen is the main window's test.)
    void everyWidgetHasTheTooltipTimings() {
        // findChildren() goes through all levels but leaves out the object it is called on, so the
        // two windows are added by hand. AboutBox can be used here because RunWithProgram() waits
        // until it exists.
        QList<QWidget*> widgets = Form1->findChildren<QWidget*>();
        widgets << Form1 << AboutBox << AboutBox->findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            const QStyle* style = widget->style();
            // The delays are in milliseconds. The widget is passed along because a style may
            // answer differently for each one, and its name is the failure's message.
            QVERIFY2(style->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget) == 500,
                     qPrintable(widget->objectName()));
            QVERIFY2(style->styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, widget) == 2500,
                     qPrintable(widget->objectName()));
        }
    }

    void theSeparatorFromTheLocalesSymbol_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<char>("separator");
        QTest::newRow("a comma") << "," << ',';
        QTest::newRow("a point") << "." << '.';
        QTest::newRow("any other single ASCII character") << "/" << '/';
        QTest::newRow("empty gives the point") << "" << '.';
        QTest::newRow("two characters give the point") << ",," << '.';
        QTest::newRow("the Arabic decimal separator (two bytes) gives the point") << "\u066B" << '.';
        QTest::newRow("a non-ASCII Latin-1 character gives the point") << "\u00B7" << '.';
    }
    void theSeparatorFromTheLocalesSymbol() {
        QFETCH(QString, symbol);
        QFETCH(char, separator);
        QCOMPARE(SeparatorFromSymbol(symbol), separator);
    }

    // Linux's alone: the separator from the C library's locales and its change notice from Qt (on
    // Windows both are the system's regional settings), and Qt's own texts in Russian (Qt's
    // translation is not installed beside Qt for Windows here, so its menus stay English).
#ifndef Q_OS_WIN
    void theSeparatorIsReadAtStartUp() {
        // Run by CTest a second time under a Russian locale (app.shell_test.russian).
        if (qgetenv("LC_ALL") != "ru_RU.UTF-8")
            QSKIP("needs LC_ALL=ru_RU.UTF-8");
        QCOMPARE(DecimalSeparator(), ',');
        QVERIFY(FreshForm1());
        Type("2,5");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("2,5"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("2500"));
    }

    void theSeparatorFallsBackToThePointAtStartUp() {
        // Run by CTest under locales that give no single-character ASCII separator: an unknown
        // locale name (Qt takes the C locale) and one whose decimal symbol is Arabic
        // (app.shell_test.fallback.*).
        if (qEnvironmentVariableIsEmpty("VESORAN_FALLBACK_LOCALE"))
            QSKIP("needs VESORAN_FALLBACK_LOCALE and LC_ALL set");
        // QLocale() is the default locale, which cleanup() replaces with C; the symbol logged is
        // the one from start-up only when no other test ran before.
        const QString symbol = QLocale().decimalPoint();
        qInfo("LC_ALL=%s: the locale's decimal symbol is '%s'", qgetenv("LC_ALL").constData(), qPrintable(symbol));
        QCOMPARE(DecimalSeparator(), '.');
        QVERIFY(FreshForm1());
        Type("2.5");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("2.5"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("2500"));
        // 2.5 / 16 = 0.15625: a result with a fraction, whereas 2500 would read the same with any
        // separator.
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit6")->text(), QStringLiteral("0.15625"));
    }

    void aLocaleChangeTakesEffectFromTheNextKeystroke() {
        QVERIFY(FreshForm1());
        // Setting the default locale sends no notice by itself, hence the call that follows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AnnounceLocaleChange();
        QCOMPARE(DecimalSeparator(), '.');
        Type("1.5");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("1.5"));

        // The notice reads the separator again; what is shown stays until the next recompute.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        AnnounceLocaleChange();
        QCOMPARE(DecimalSeparator(), ',');
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("1.5"));

        // Selected so that the typing replaces "1.5" instead of being added to it.
        Control<TEdit>(*Form1, "Edit1")->selectAll();
        Type("2,5");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("2,5"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("2500"));
        // 2.5 / 100 = 0.025, written with the new separator: the notice changes how results are
        // shown as well as how input is read.
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit4")->text(), QStringLiteral("0,025"));
    }

    void qtsOwnMenusAreInRussian_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("entries");
        const QStringList editing = {"Отменить действие", "Повторить действие", "",        "Вырезать",
                                     "Копировать",        "Вставить",           "Удалить", "",
                                     "Выделить всё"};
        QTest::newRow("the input field") << "Edit1" << editing;
        QTest::newRow("the selector's text part") << "EdIzm" << editing;
        QTest::newRow("the scroll bar of a window made small") << "scroll bar" << QStringList{"Прокрутить сюда",
                                                                                              "",
                                                                                              "Вверх",
                                                                                              "Вниз",
                                                                                              "",
                                                                                              "На страницу вверх",
                                                                                              "На страницу вниз",
                                                                                              "",
                                                                                              "Прокрутить вверх",
                                                                                              "Прокрутить вниз"};
    }
    void qtsOwnMenusAreInRussian() {
        // Whatever the locale: run here under C.UTF-8, and by CTest again under a Russian locale
        // (app.shell_test.russian).
        QFETCH(QString, control);
        QFETCH(QStringList, entries);
        QVERIFY(FreshForm1());
        const QSize size = Form1->size();
        QWidget* target = nullptr;
        if (control == u"Edit1") {
            target = Control<TEdit>(*Form1, "Edit1");
        } else if (control == u"EdIzm") {
            target = Control<TComboBox>(*Form1, "EdIzm")->lineEdit();
        } else {
            Form1->resize(150, 100);
            target = Control<QScrollArea>(*Form1, "scrollArea")->verticalScrollBar();
            QTRY_VERIFY(target->isVisible());
        }
        const QStringList shown = ContextMenuOf(target);
        Form1->resize(size);
        QCOMPARE(shown, entries);
    }
#endif

    void theStartUpReport_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("a full stop is added")
            << QByteArray("Out of memory") << QByteArray("Exception EOutOfMemory in module vesoran.\nOut of memory.");
        QTest::newRow("but not a second one")
            << QByteArray("Cannot create window.")
            << QByteArray("Exception EOutOfMemory in module vesoran.\nCannot create window.");
        QTest::newRow("after a parenthesis it is added")
            << QByteArray("(none)") << QByteArray("Exception EOutOfMemory in module vesoran.\n(none).");
        // There is no last character to look at here, and the full stop is still added.
        QTest::newRow("an empty message gets one")
            << QByteArray("") << QByteArray("Exception EOutOfMemory in module vesoran.\n.");
    }
    void theStartUpReport() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, report);
        QCOMPARE(QByteArray::fromStdString(StartupFailureText("EOutOfMemory", "vesoran", message.toStdString())),
                 report);
    }

    void anErrorThatEscapesStartUpIsShownInABox() {
        // Made before the call, so that it is in place when the box opens; what it saw is read
        // afterwards.
        BoxAnswer box;
        const int status = ReportStartupFailure(EConvertError("'q' is not a valid floating point value"));
        QCOMPARE(status, 1);
        QVERIFY(box.seen);
        QCOMPARE(box.caption, QStringLiteral("Application Error"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The module is the file's whole name, not the title: a dot in it cuts nothing off.
        QCOMPARE(box.text,
                 QStringLiteral("Exception EConvertError in module %1.\n'q' is not a valid floating point value.")
                     .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }

    void anErrorCancelsTheMouseCapture() {
        Control<TEdit>(*Form1, "Edit1")->grabMouse();
        // Makes sure that the capture was held, or the null at the end would prove nothing.
        QCOMPARE(QWidget::mouseGrabber(), Control<TEdit>(*Form1, "Edit1"));
        BoxAnswer box;
        // Guarded() returns a function, and the second pair of parentheses runs it. The exception
        // has to end inside it, in a box, and not reach the test.
        Guarded([] { throw EOverflow(); })();
        QVERIFY(box.seen);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void layingOutAMessage_data() {
        // Widths in units of the width of "m", in a font where every ASCII letter is as wide.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("laidOut");
        QTest::newRow("one line is left as it is") << "abc def" << 10 << 5 << "abc def";
        // "abc def " fills the 8 columns exactly; the blank stays on the first line, and "ghi"
        // starts the next.
        QTest::newRow("broken after the last blank that fits") << "abc def ghi" << 8 << 5 << "abc def \nghi";
        QTest::newRow("a long word is broken anywhere") << "abcdefghij" << 4 << 5 << "abcd\nefgh\nij";
        // The first line is 7 columns long where 4 are allowed: blanks at its end do not count
        // towards the width, and none are dropped.
        QTest::newRow("blanks hang at the end of the line") << "abcd   efgh" << 4 << 5 << "abcd   \nefgh";
        QTest::newRow("a word after a blank, too long, moves and then breaks")
            << "ab cdefghij" << 4 << 5 << "ab \ncdef\nghij";
        // 28 letters make 7 lines of 4, over the limit of 5: the first two and the last two stay,
        // and the ellipsis takes the fifth line.
        QTest::newRow("too many lines: the first, an ellipsis, the last")
            << "aaaabbbbccccddddeeeeffffgggg" << 4 << 5 << "aaaa\nbbbb\n…\nffff\ngggg";
        // The limit itself is still allowed: 12 letters make 3 lines, and nothing is left out.
        QTest::newRow("exactly as many lines as fit") << "aaaabbbbcccc" << 4 << 3 << "aaaa\nbbbb\ncccc";
        // The character is two UTF-16 units long; a break counted in units could fall between
        // them. It moves to the next line whole.
        QTest::newRow("a character beyond 16 bits is never split") << "abc\U0001F600" << 3 << 5 << "abc\n\U0001F600";
    }
    void layingOutAMessage() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, maxLines);
        QFETCH(QString, laidOut);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        const int column = metrics.horizontalAdvance(QLatin1Char('m'));
        // Fails when a proportional font was put in place of the one asked for; the widths counted
        // in columns would then mean nothing.
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), column);
        QCOMPARE(LayOutMessage(text, metrics, columns * column, maxLines), laidOut);
    }
};

// The tests use Form1, AboutBox and the application object without making them: this main() starts
// the program and waits for both windows before it runs the first test.
PROGRAM_TEST_MAIN(ShellTest)
#include "shell_test.moc"
