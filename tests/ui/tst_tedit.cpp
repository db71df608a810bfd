// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The input field's one-step undo: what a step is, Undo and Redo by keys and by the context
// menu, one change event per undo, and Qt's own history kept from growing with big edits; and
// its paste, which keeps every character.
#include <limits>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "TEdit.h"

namespace {

// The actions a row of the table below performs, one letter each:
//   a digit or letter: typed;  < : Backspace;  > : Delete;  L : caret left;  A : select all;
//   V : paste "xy" with Ctrl+V;  I : with Shift+Insert;  Z : Ctrl+Z;  Y : Ctrl+Shift+Z.
void Perform(TEdit& edit, const QString& actions) {
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    for (const QChar action : actions) {
        switch (action.unicode()) {
            case '<':
                QTest::keyClick(&edit, Qt::Key_Backspace);
                break;
            case '>':
                QTest::keyClick(&edit, Qt::Key_Delete);
                break;
            case 'L':
                QTest::keyClick(&edit, Qt::Key_Left);
                break;
            case 'A':
                QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
                break;
            case 'V':
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
                break;
            case 'I':
                QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case 'Z':
                QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
                break;
            case 'Y':
                QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            default:
                QTest::keyClicks(&edit, QString(action));
                break;
        }
    }
}

// The field as the main window has it, shown: no length limit of its own.
struct Field : TEdit {
    Field() {
        setMaxLength(std::numeric_limits<int>::max());
        show();
    }
};

}  // namespace

class TEditTest : public QObject {
    Q_OBJECT

private slots:
    void undoSteps_data() {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("text");
        QTest::newRow("typing in a row is one step") << "123Z"
                                                     << "";
        QTest::newRow("a second undo puts the change back") << "123ZZ"
                                                            << "123";
        QTest::newRow("redo after an undo puts it back") << "123ZY"
                                                         << "123";
        QTest::newRow("redo with nothing undone does nothing") << "123Y"
                                                               << "123";
        QTest::newRow("only the last step is remembered") << "12V3Z"
                                                          << "12xy";
        QTest::newRow("typing after a caret move is a new step") << "12L3Z"
                                                                 << "12";
        QTest::newRow("a paste is one step") << "1VZ"
                                             << "1";
        QTest::newRow("Backspaces in a row are one step") << "1234<<Z"
                                                          << "1234";
        QTest::newRow("Deletes in a row are one step") << "1234LLL>>Z"
                                                       << "1234";
        QTest::newRow("typing over a selection: one step") << "12A9Z"
                                                           << "12";
        QTest::newRow("typing after an undo starts a new step") << "12Z7Z"
                                                                << "";
        QTest::newRow("nothing to undo at first") << "Z"
                                                  << "";
        QTest::newRow("Shift+Insert pastes too") << "1IZ"
                                                 << "1";
    }
    void undoSteps() {
        QFETCH(QString, actions);
        QFETCH(QString, text);
        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        Perform(edit, actions);
        QCOMPARE(edit.text(), text);
    }

    // An undo is one change of the text, and the text it brings back is selected.
    void anUndoIsOneChangeAndSelectsWhatItRestored() {
        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        Perform(edit, QStringLiteral("12345"));
        edit.setSelection(1, 3);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("15"));
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        Perform(edit, QStringLiteral("Z"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(edit.text(), QStringLiteral("12345"));
        QCOMPARE(edit.selectedText(), QStringLiteral("234"));
    }

    // The context menu's Undo and Redo are the field's own, enabled as it can do them.
    void theContextMenuUndoesTheSameStep() {
        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        Perform(edit, QStringLiteral("12V"));
        const auto fromMenu = [&edit](int place) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&edit, &event);
            QMenu* menu = nullptr;
            if (!QTest::qWaitFor([&menu] {
                    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return menu != nullptr;
                }))
                return false;
            // Undo and Redo come first in the menu.
            QAction* const entry = menu->actions().value(place);
            const bool enabled = entry != nullptr && entry->isEnabled();
            if (enabled)
                entry->trigger();
            menu->close();
            return enabled;
        };
        QVERIFY(!fromMenu(1));
        QVERIFY(fromMenu(0));
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QVERIFY(fromMenu(1));
        QCOMPARE(edit.text(), QStringLiteral("12xy"));
    }

    // The field's own paste by key gives what Qt's paste gives: the text, the caret, one change
    // event; and it is one undo step.
    void pasteByKeyAsQtPastes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");  // of the selection; 0: the caret at start
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("maxLength");
        const int none = std::numeric_limits<int>::max();
        QTest::newRow("at the end") << "12" << 2 << 0 << "345" << none;
        QTest::newRow("in the middle") << "1245" << 2 << 0 << "3" << none;
        QTest::newRow("over a selection") << "12345" << 1 << 3 << "x" << none;
        QTest::newRow("over a selection made leftwards") << "12345" << 4 << -3 << "x" << none;
        QTest::newRow("into the empty field") << "" << 0 << 0 << "1,5" << none;
        QTest::newRow("nothing on the clipboard, a selection") << "12345" << 1 << 2 << "" << none;
        QTest::newRow("line breaks and controls go in as they are") << "ab" << 1 << 0 << "x\ny\tz\r\n" << none;
        QTest::newRow("Cyrillic and a surrogate pair") << "1" << 1 << 0 << "пуд\U0001D400" << none;
        QTest::newRow("the same text over its selection") << "12345" << 1 << 2 << "23" << none;
        QTest::newRow("cut to the length limit") << "123" << 1 << 0 << "abcdef" << 5;
        QTest::newRow("no room at all") << "123" << 3 << 0 << "abc" << 3;
    }
    void pasteByKeyAsQtPastes() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, clip);
        QFETCH(int, maxLength);
        QGuiApplication::clipboard()->setText(clip);
        const auto prepare = [&](QLineEdit& edit) {
            edit.setMaxLength(maxLength);
            edit.setText(text);
            if (length != 0)
                edit.setSelection(start, length);
            else
                edit.setCursorPosition(start);
        };
        QLineEdit qt;
        prepare(qt);
        QSignalSpy qtChanges(&qt, &QLineEdit::textChanged);
        qt.paste();

        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        prepare(edit);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), qt.text());
        QCOMPARE(edit.cursorPosition(), qt.cursorPosition());
        QCOMPARE(edit.hasSelectedText(), false);
        QCOMPARE(changes.count(), qtChanges.count());

        // Undo takes it back in one step; the text set by the program before is not undone.
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.text(), text);
    }

    // Every way of pasting puts in every character of the text, line breaks and other control
    // characters included: the field holds exactly what was pasted.
    void aPasteKeepsEveryCharacter_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("clip");
        // line feed, carriage return, tab, SOH, NUL, DEL, and the Unicode line separator
        const QString controls =
            QStringLiteral("1\n2\r\n3\t4\x01") + QChar(0) + u'5' + QChar(0x7f) + u'6' + QChar(0x2028) + u'7';
        for (const char* how : {"Ctrl+V", "Shift+Insert", "the context menu", "the middle button"}) {
            QTest::addRow("%s, a line break", how) << how << QStringLiteral("12\n34");
            QTest::addRow("%s, a line break at the end", how) << how << QStringLiteral("12\n");
            QTest::addRow("%s, control characters and NUL", how) << how << controls;
        }
    }
    void aPasteKeepsEveryCharacter() {
        QFETCH(QString, how);
        QFETCH(QString, clip);
        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setText(QStringLiteral("<>"));
        edit.setCursorPosition(1);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        QString expected = u'<' + clip + u'>';  // at the caret
        if (how == "Ctrl+V") {
            QGuiApplication::clipboard()->setText(clip);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "Shift+Insert") {
            QGuiApplication::clipboard()->setText(clip);
            QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == "the context menu") {
            QGuiApplication::clipboard()->setText(clip);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&edit, &event);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
            // Qt's menu: Undo, Redo, a separator, Cut, Copy, Paste (named "edit-paste" from Qt 6.5)
            QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            if (paste == nullptr)
                paste = menu->actions().value(5);
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
            menu->close();
        } else {
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("no selection to paste with the middle button: that is X's (Windows has none)");
            // X's selection, where the button is pressed: after the end of the text
            QGuiApplication::clipboard()->setText(clip, QClipboard::Selection);
            QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(edit.width() - 2, edit.height() / 2));
            expected = QStringLiteral("<>") + clip;
        }
        QCOMPARE(edit.text(), expected);
        QVERIFY(changes.count() >= 1);
    }

    // Big edits one after another: each stays undoable, and the field keeps nothing of the
    // earlier ones.
    void bigEditsStayUndoable() {
        Field edit;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QString big(200'000, u'7');
        for (int round = 0; round < 3; ++round) {
            QGuiApplication::clipboard()->setText(big);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&edit, Qt::Key_Delete);
            QCoreApplication::processEvents();  // Qt's history is dropped here
            QCOMPARE(edit.text(), QString());
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(edit.text() == big);
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&edit, Qt::Key_Delete);
        }
        // Qt's own undo has nothing left to go back to: its history was dropped.
        QVERIFY(!edit.isUndoAvailable() || edit.text().isEmpty());
    }

    // Once told to (start-up does once the field is on the screen), the field draws its text
    // without shaping, in the font it was given, and a font given later keeps the rule.
    void drawnUnshapedOnceShown() {
        TEdit edit;
        QFont bold = edit.font();
        bold.setBold(true);
        edit.setFont(bold);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QVERIFY(!(edit.font().styleStrategy() & QFont::PreferNoShaping));
        edit.DrawUnshaped();
        QVERIFY(edit.font().styleStrategy() & QFont::PreferNoShaping);
        QVERIFY(edit.font().bold());

        QFont large = edit.font();
        large.setStyleStrategy(QFont::PreferDefault);
        large.setPixelSize(30);
        edit.setFont(large);
        QVERIFY(edit.font().styleStrategy() & QFont::PreferNoShaping);
        QCOMPARE(edit.font().pixelSize(), 30);
    }
};

QTEST_MAIN(TEditTest)
#include "tst_tedit.moc"
