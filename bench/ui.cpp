// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast the real main window answers the user: the time from a key press delivered to Edit1
// until the six result fields are set, for a typical number and for pasting a million digits.
//
// The program is started by its own start-up (StartProgram, as main starts it: the main window
// shown and active, the About box hidden), on the X server in DISPLAY with the xcb platform. Keys go in through the
// window system's path (qt_handleKeyEvent on the window, what QTest's key functions use), and reach Edit1, which has
// the focus. The time of one iteration is taken by hand, from the press until Edit1's change handler has returned (a
// slot connected after the window's own marks it); after it, outside the time, the event loop runs once so that the
// window paints as it would. The "painted" rows time that too. The "part" rows take the paste apart: the input field
// alone, the conversion library alone.
//
//   bench_ui [Google Benchmark flags]     under bench/e2e.sh, or any X server and DISPLAY
//
// With VESORAN_BENCH_SUMMARY set to a file, the summary rows are appended to it as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "TForm1.h"
#include "controls.h"
#include "conversion.h"
#include "median_reporter.h"
#include "startup.h"

using testsupport::Control;

namespace {

constexpr double kKeystrokeGoalMs = 1.0;
constexpr double kPasteGoalMs = 50.0;
constexpr int kMillion = 1'000'000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A typical number as a user types it, with the regional separator: "123,45".
QString Typical() { return QStringLiteral("123") + QChar::fromLatin1(DecimalSeparator()) + QStringLiteral("45"); }

// A million digits that convert: 999,999 zeros and a 5. (A million digits that are not mostly
// leading zeros overflow the reader's accumulator and give the error box instead.)
QString MillionDigits() { return QString(kMillion - 1, u'0') + u'5'; }

std::array<QString, 6> Shown() {
    return {Control<QLineEdit>(*Form1, "Edit2")->text(), Control<QLineEdit>(*Form1, "Edit3")->text(),
            Control<QLineEdit>(*Form1, "Edit4")->text(), Control<QLineEdit>(*Form1, "Edit5")->text(),
            Control<QLineEdit>(*Form1, "Edit6")->text(), Control<QLineEdit>(*Form1, "Edit7")->text()};
}

// What the six fields must show for `input` in the selected unit, from the conversion library.
std::array<QString, 6> Expected(const QString& input) {
    std::array<QString, 6> results;
    const QByteArray utf8 = input.toUtf8();
    Recompute(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
              Control<TComboBox>(*Form1, "EdIzm")->ItemIndex(), [&results](int slot, std::string_view text) {
                  results[static_cast<size_t>(slot)] =
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
              });
    return results;
}

QWindow* Window() { return Form1->windowHandle(); }

// When the program's change handler last finished: a slot connected to Edit1's textChanged after
// the window's own, so it runs once the six fields are set.
Clock::time_point handlerDone;
bool handled = false;

void WatchTheHandler() {
    QObject::connect(Control<TEdit>(*Form1, "Edit1"), &QLineEdit::textChanged, [] {
        handlerDone = Clock::now();
        handled = true;
    });
}

struct KeyTimes {
    double toSet = 0;      // from the press until the six fields are set, in seconds
    double toPainted = 0;  // until the event loop has also painted what changed
    bool handled = false;  // the key changed the text and the handler ran
};

void Settle() { QCoreApplication::processEvents(); }

// One key pressed and released in the main window through the window system's path. Unlike
// QTest's key functions, the press itself does not run the event loop afterwards, so the time to
// the fields being set is the handling of the press alone; the paint comes after.
KeyTimes Key(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    handled = false;
    const auto start = Clock::now();
    qt_handleKeyEvent(Window(), QEvent::KeyPress, key, modifiers, text);
    const bool ran = handled;
    const auto set = handlerDone;
    Settle();
    const auto painted = Clock::now();
    qt_handleKeyEvent(Window(), QEvent::KeyRelease, key, modifiers, text);
    Settle();
    return {Seconds(start, set), Seconds(start, painted), ran};
}

// Empties Edit1 as a program does, not as the user would: setText also forgets the undo history,
// which would otherwise keep two million steps per paste and make each paste slower than the last.
void Empty() {
    Control<TEdit>(*Form1, "Edit1")->setText(QString());
    Settle();
}

// Edit1 holding `text` with the caret at its end, kilograms selected, the window painted.
void Start(const QString& text) {
    Control<TComboBox>(*Form1, "EdIzm")->SetItemIndex(0);
    TEdit* const input = Control<TEdit>(*Form1, "Edit1");
    input->setFocus();
    input->setText(text);
    input->end(false);
    Settle();
}

bool Check(benchmark::State& state, const QString& input) {
    if (Control<TEdit>(*Form1, "Edit1")->text() != input) {
        state.SkipWithError("Edit1 does not hold what was typed");
        return false;
    }
    if (Shown() != Expected(input)) {
        state.SkipWithError("the result fields do not show the conversion of Edit1's text");
        return false;
    }
    return true;
}

// One keystroke per iteration, alternately typing a 7 after "123,45" and taking it back with
// Backspace: each one changes the text, so each one recomputes and sets the six fields.
void Keystroke(benchmark::State& state, bool paint) {
    const QString typical = Typical();
    Start(typical);
    bool typed = false;
    for (auto _ : state) {
        const KeyTimes t = typed ? Key(Qt::Key_Backspace, QString()) : Key(Qt::Key_7, QStringLiteral("7"));
        if (!t.handled) {
            state.SkipWithError("the key did not reach the change handler");
            break;
        }
        state.SetIterationTime(paint ? t.toPainted : t.toSet);
        typed = !typed;
    }
    Check(state, typed ? typical + u'7' : typical);
}

// Ctrl+V into the empty Edit1 with a million digits on the clipboard (this process owns the
// clipboard, so the text comes from memory, not through the X server).
void Paste(benchmark::State& state, bool paint) {
    const QString digits = MillionDigits();
    QGuiApplication::clipboard()->setText(digits);
    Start(QString());
    for (auto _ : state) {
        const KeyTimes t = Key(Qt::Key_V, QString(), Qt::ControlModifier);
        if (!t.handled) {
            state.SkipWithError("the paste did not reach the change handler");
            break;
        }
        state.SetIterationTime(paint ? t.toPainted : t.toSet);
        if (!Check(state, digits))
            break;
        Empty();
    }
    QGuiApplication::clipboard()->clear();
}

// The paste's parts. The conversion library on the million digits, from Edit1's UTF-8 text.
void PartRecompute(benchmark::State& state) {
    const QByteArray utf8 = MillionDigits().toUtf8();
    std::array<std::string, 6> fields;
    for (auto _ : state) {
        Recompute(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), 0,
                  [&fields](int slot, std::string_view text) { fields[static_cast<size_t>(slot)].assign(text); });
        benchmark::DoNotOptimize(fields[1].data());
    }
}

// Edit1's text made UTF-8 for the library, as the change handler does.
void PartToUtf8(benchmark::State& state) {
    const QString digits = MillionDigits();
    for (auto _ : state) {
        QByteArray utf8 = digits.toUtf8();
        benchmark::DoNotOptimize(utf8.data());
    }
}

// The input field taking a million characters by its own paste, with the change handler kept out
// (signals blocked): almost all of it is Qt laying out the line.
void PartLineEditInsert(benchmark::State& state) {
    const QString digits = MillionDigits();
    QGuiApplication::clipboard()->setText(digits);
    Start(QString());
    TEdit* const input = Control<TEdit>(*Form1, "Edit1");
    input->blockSignals(true);
    for (auto _ : state) {
        const auto start = Clock::now();
        input->Paste();
        state.SetIterationTime(Seconds(start, Clock::now()));
        Empty();
    }
    input->blockSignals(false);
    Empty();
    QGuiApplication::clipboard()->clear();
}

// Prints one figure, against its goal if it has one, and appends it to the summary file.
void Report(FILE* summary, const MedianReporter& r, const std::string& benchmark, const char* what, double goalMs) {
    const double seconds = r.Seconds(benchmark);
    if (seconds < 0)
        return;
    const double ms = seconds * 1e3;
    char figure[64], goal[64] = "";
    std::snprintf(figure, sizeof figure, ms < 1 ? "%.1f us" : "%.2f ms", ms < 1 ? ms * 1e3 : ms);
    const char* verdict = "";
    if (goalMs > 0) {
        std::snprintf(goal, sizeof goal, "< %g ms", goalMs);
        verdict = ms < goalMs ? "met" : "MISSED";
    }
    std::printf("%-44s %12s   %-10s %s\n", what, figure, goal, verdict);
    if (summary != nullptr)
        std::fprintf(summary, "%s\t%s\t%s\t%s\n", what, figure, goal, verdict);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return StartProgram(argv[0], [] {
        if (!QTest::qWaitForWindowActive(Form1)) {
            std::fprintf(stderr, "bench_ui: the main window never became active\n");
            return 1;
        }
        WatchTheHandler();

        using benchmark::RegisterBenchmark;
        RegisterBenchmark("keystroke/typical", Keystroke, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("keystroke/typical+paint", Keystroke, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("paste/million_digits", Paste, false)->UseManualTime()->Unit(benchmark::kMillisecond);
        RegisterBenchmark("paste/million_digits+paint", Paste, true)->UseManualTime()->Unit(benchmark::kMillisecond);
        RegisterBenchmark("paste/part/line_edit_insert", PartLineEditInsert)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark("paste/part/to_utf8", PartToUtf8)->Unit(benchmark::kMillisecond);
        RegisterBenchmark("paste/part/recompute", PartRecompute)->Unit(benchmark::kMillisecond);

        MedianReporter reporter(MedianReporter::Clock::Real);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        FILE* summary = nullptr;
        if (const char* path = std::getenv("VESORAN_BENCH_SUMMARY"))
            summary = std::fopen(path, "a");
        std::printf("\nKey press until the six results are set (median):\n");
        Report(summary, reporter, "keystroke/typical", "keystroke, typical number", kKeystrokeGoalMs);
        Report(summary, reporter, "keystroke/typical+paint", "keystroke, typical number, painted", 0);
        Report(summary, reporter, "paste/million_digits", "paste of 1,000,000 digits", kPasteGoalMs);
        Report(summary, reporter, "paste/million_digits+paint", "paste of 1,000,000 digits, painted", 0);
        Report(summary, reporter, "paste/part/line_edit_insert", "  part: the input field takes the text", 0);
        Report(summary, reporter, "paste/part/to_utf8", "  part: the text made UTF-8", 0);
        Report(summary, reporter, "paste/part/recompute", "  part: the conversion library", 0);
        if (summary != nullptr)
            std::fclose(summary);
        return 0;
    });
}
