// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit selector's rules on plain values: completion of a typed character, the entry a hand
// edit leaves selected, the entry an arrow key picks.
#include <QTest>

#include "TComboBox.h"

namespace {
// Expected indices below count into this list from 0, килограмм, to 5, фунт. The six entries begin
// with different letters, so one typed letter settles the entry.
const QStringList kUnits = {"килограмм", "грамм", "центнер", "тонна", "пуд", "фунт"};
}

// Calls the selector's static rule functions directly, with no widget built. A slot with a _data
// partner runs once per row and fetches the columns by name, so both must agree in name and type.
class SelectorRules : public QObject {
    Q_OBJECT

private slots:
    void complete_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");  // -1: nothing completes
        QTest::addColumn<QString>("completed");
        QTest::addColumn<int>("typedLength");

        // Nothing stands before a highlight that starts at 0, so п alone is looked up: entry 4,
        // with 1 character typed and уд supplied.
        QTest::newRow("a letter over the whole highlighted text starts afresh")
            << "килограмм" << 0 << 9 << "п" << 4 << "пуд" << 1;
        QTest::newRow("the next letter of the same entry keeps it") << "пуд" << 1 << 2 << "у" << 4 << "пуд" << 2;
        // The highlight covers лог. The candidate is ки plus л, 3 characters; both the лог and the
        // рамм after it are left out of the lookup.
        QTest::newRow("the candidate is the text before the highlight, not the caret's place")
            << "килограмм" << 2 << 3 << "л" << 0 << "килограмм" << 3;
        QTest::newRow("with nothing highlighted the whole text is the candidate's start")
            << "килограм" << -1 << 0 << "м" << 0 << "килограмм" << 9;
        QTest::newRow("the first entry in list order wins: т is тонна, not the т of фунт")
            << "" << -1 << 0 << "т" << 3 << "тонна" << 1;
        // The result is the typed КИЛ followed by the entry's own rest, ограмм, so typedLength 3
        // marks where the two spellings meet.
        QTest::newRow("case is ignored when matching and kept in the typed part")
            << "КИ" << -1 << 0 << "Л" << 0 << "КИЛограмм" << 3;
        QTest::newRow("a typed capital on empty text") << "" << -1 << 0 << "Ф" << 5 << "Фунт" << 1;
        QTest::newRow("a whole entry typed leaves nothing highlighted") << "пу" << -1 << 0 << "д" << 4 << "пуд" << 3;
        QTest::newRow("a letter past the end of an entry completes nothing")
            << "пуд" << -1 << 0 << "ы" << -1 << "" << 0;
        QTest::newRow("a Latin x completes nothing") << "килограмм" << 0 << 9 << "x" << -1 << "" << 0;
        QTest::newRow("a Latin c is not the Cyrillic ц") << "" << -1 << 0 << "c" << -1 << "" << 0;
        QTest::newRow("a blank completes nothing") << "пуд" << -1 << 0 << " " << -1 << "" << 0;
    }

    void complete() {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, completed);
        QFETCH(int, typedLength);

        const auto completion = TComboBox::Complete(kUnits, text, selectionStart, selectionLength, typed.at(0));
        // A row that completes nothing ends here, since there is no result to compare with its
        // other columns. The conditional in the message keeps an empty result from being read.
        if (index < 0) {
            QVERIFY2(!completion, qPrintable(completion ? completion->text : QString()));
            return;
        }
        QVERIFY(completion);
        QCOMPARE(completion->index, index);
        QCOMPARE(completion->text, completed);
        QCOMPARE(completion->typedLength, typedLength);
    }

    void entryBeginning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        // Every entry starts with the empty text, so a bare prefix match would pick entry 0 here.
        QTest::newRow("the empty text names no unit") << "" << -1;
        QTest::newRow("a whole entry") << "тонна" << 3;
        QTest::newRow("the beginning of an entry") << "цент" << 2;
        QTest::newRow("the first of several entries that begin so") << "г" << 1;
        QTest::newRow("in another case") << "ПУД" << 4;
        QTest::newRow("more than an entry") << "пуды" << -1;
        QTest::newRow("the middle of an entry") << "рамм" << -1;
        QTest::newRow("a leading blank") << " пуд" << -1;
    }

    void entryBeginning() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(TComboBox::EntryBeginning(kUnits, text), index);
    }

    void step_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("index");
        QTest::newRow("down") << 0 << 1 << 1;
        QTest::newRow("up") << 3 << -1 << 2;
        QTest::newRow("up at the first entry stays") << 0 << -1 << 0;
        QTest::newRow("down at the last entry stays") << 5 << 1 << 5;
        // 1 + 6 is 7, past the end, so the result is held at 5, the last of six. Likewise 4 - 6 is
        // -2 and gives 0.
        QTest::newRow("a page down goes to the last") << 1 << 6 << 5;
        QTest::newRow("a page up goes to the first") << 4 << -6 << 0;
        QTest::newRow("down from no selection picks the first") << -1 << 1 << 0;
        QTest::newRow("up from no selection picks the first") << -1 << -1 << 0;
    }

    void step() {
        QFETCH(int, current);
        QFETCH(int, delta);
        QFETCH(int, index);
        QCOMPARE(TComboBox::Step(current, 6, delta), index);
    }

    // With no entries there is no index to hold the result to, so it stays -1.
    void stepInEmptyList() { QCOMPARE(TComboBox::Step(-1, 0, 1), -1); }
};

// No application object is made, which suffices for functions on plain values; a test that builds
// a widget would need QTEST_MAIN.
QTEST_APPLESS_MAIN(SelectorRules)
#include "tst_selector_rules.moc"
