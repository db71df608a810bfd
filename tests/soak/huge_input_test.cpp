// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Huge pastes into Edit1: a million digits that convert, a million letters that do not. Nothing
// is cut off, the program answers the next keystroke at once, and the memory the paste took is
// given back.
//
// The digits are 999,999 zeros and a 5: a million digits whose value, 5, is well inside the
// range. (A million digits that are not leading zeros overflow the reader's 80-bit accumulator
// long before their end and are rejected, the fraction digits of "0,777…" included; that is the
// reader's rule, tested with the reader.)
#include <array>
#include <string_view>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>

#include "controls.h"
#include "conversion.h"
#include "user.h"

using testsupport::Control;

namespace {

constexpr int kMillion = 1'000'000;
constexpr long long kMiB = 1024 * 1024;

std::array<QLineEdit*, 6> Results() {
    return {Control<QLineEdit>(*Form1, "Edit2"), Control<QLineEdit>(*Form1, "Edit3"),
            Control<QLineEdit>(*Form1, "Edit4"), Control<QLineEdit>(*Form1, "Edit5"),
            Control<QLineEdit>(*Form1, "Edit6"), Control<QLineEdit>(*Form1, "Edit7")};
}

std::array<QString, 6> Shown() {
    std::array<QString, 6> shown;
    for (int slot = 0; slot < 6; ++slot)
        shown[slot] = Results()[slot]->text();
    return shown;
}

// The six results for `input` in kilograms, as the conversion library gives them.
std::array<QString, 6> Converted(const QString& input) {
    std::array<QString, 6> results;
    const QByteArray utf8 = input.toUtf8();
    Recompute(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), 0,
              [&results](int slot, std::string_view text) {
                  results[slot] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
              });
    return results;
}

void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    user::Key(Form1, Qt::Key_V, Qt::ControlModifier);
}

void ClearByKeys() {
    user::Key(Form1, Qt::Key_A, Qt::ControlModifier);
    user::Key(Form1, Qt::Key_Delete);
}

QString MillionDigits() { return QString(kMillion - 1, u'0') + u'5'; }

QString MillionLetters() { return QString(kMillion, u'a'); }

}  // namespace

class HugeInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(FreshForm1());
        QCOMPARE(DecimalSeparator(), ',');
    }

    void aMillionDigitsConvertAndStayWhole() {
        BoxAnswer closer;
        Paste(MillionDigits());
        QVERIFY(closer.Take().empty());
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text().size(), kMillion);
        QVERIFY(Control<TEdit>(*Form1, "Edit1")->text() == MillionDigits());
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), u"5"_qs);  // the kilogram slot
        QVERIFY(Shown() == Converted(u"5"_qs));

        // The next keystrokes are handled at once, on the whole text.
        user::Key(Form1, Qt::Key_End);
        user::Type(Form1, u'0');
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text().size(), kMillion + 1);
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), u"50"_qs);
        user::Key(Form1, Qt::Key_Backspace);
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), u"5"_qs);
        QVERIFY(closer.Take().empty());
    }

    void aMillionLettersGiveOneErrorBoxAndStayWhole() {
        BoxAnswer closer;
        user::Type(Form1, u'2');
        const std::array<QString, 6> before = Shown();
        QVERIFY(before == Converted(u"2"_qs));

        user::Key(Form1, Qt::Key_A, Qt::ControlModifier);
        Paste(MillionLetters());
        const std::vector<AnsweredBox> boxes = closer.Take();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, QCoreApplication::applicationName());
        QVERIFY(boxes[0].closed);
        // The message quotes the text; the box shows its beginning and its end.
        const QString shown = QString(boxes[0].text).remove(u'\n');
        QVERIFY2(shown.startsWith(u"'aaaa"), qPrintable(shown.left(80)));
        QVERIFY2(shown.endsWith(u"aaaa' is not a valid floating point value."), qPrintable(shown.right(80)));
        QVERIFY(boxes[0].text.size() < 10'000);

        QVERIFY(Control<TEdit>(*Form1, "Edit1")->text() == MillionLetters());
        QVERIFY(Shown() == before);
        QVERIFY(QTest::qWaitFor([] { return Form1->isActiveWindow(); }, 5000));

        // Typing over it works at once.
        user::Key(Form1, Qt::Key_A, Qt::ControlModifier);
        user::Type(Form1, u'3');
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), u"3"_qs);
        QVERIFY(Shown() == Converted(u"3"_qs));
        QVERIFY(closer.Take().empty());
    }

    // Pasting and clearing again and again leaves the memory where one round left it: nothing of
    // a paste is kept once the field no longer holds it. The bound is generous (many times what
    // the allocator keeps in reserve, a fraction of what one round allocates).
    void theMemoryOfPastesIsGivenBack() {
        BoxAnswer closer;
        const auto round = [] {
            Paste(MillionDigits());
            ClearByKeys();
            Paste(MillionLetters());
            ClearByKeys();
            QGuiApplication::clipboard()->clear();
        };
        const long long start = ResidentBytes();
        round();
        const long long afterOne = ResidentBytes();
        for (int i = 0; i < 4; ++i)
            round();
        const long long afterFive = ResidentBytes();
        qInfo("resident: %lld MiB at the start, %lld MiB after one round, %lld MiB after five", start / kMiB,
              afterOne / kMiB, afterFive / kMiB);
        QCOMPARE(closer.Take().size(), size_t(5));
        QVERIFY2(afterFive - afterOne < 24 * kMiB, "memory grows with every paste");
        QVERIFY2(afterOne - start < 48 * kMiB, "one round of pastes keeps its memory");
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QString());
    }
};

PROGRAM_TEST_MAIN(HugeInputTest)
#include "huge_input_test.moc"
