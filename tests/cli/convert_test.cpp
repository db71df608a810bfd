// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vesoran-convert's work, run in the test's own process with its streams as strings: the
// window's examples, the lines of the input, the error lines and the exit status, the usage
// errors, and a failing output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion.h"
#include "convert.h"
#include "window_examples.h"

namespace {

using testsupport::kWindowExamples;
using testsupport::WindowExample;

// One run: what it read, wrote and returned.
struct Outcome {
    // Both texts grow by appending, so they hold what a run wrote over all its writes, in order.
    std::string out;
    std::string err;
    // Replaced by what RunConvert returns.
    int status = -1;
};

// Standard input that hands out `input`, `piece` bytes at a time at most, and consumes it.
auto ReaderOf(std::string_view& input, std::size_t piece = 1 << 20) {
    // The view is held by reference, so the caller's own variable shrinks as it is read and must
    // outlive the returned function; `piece` is copied.
    return [&input, piece](char* buffer, std::size_t size) {
        // Once the input is spent this is 0, which the reader takes as the end. With "1\n2" and
        // pieces of two bytes the calls give 2, 1 and then 0.
        const std::size_t n = std::min({size, piece, input.size()});
        std::copy_n(input.data(), n, buffer);
        // Must follow the copy: it moves the view past the bytes just handed out, so that the next
        // call goes on from there.
        input.remove_prefix(n);
        return n;
    };
}

// Runs the program with `arguments` on `input`, which it reads `piece` bytes at a time at most.
Outcome Convert(const std::vector<std::string>& arguments, std::string_view input = {}, std::size_t piece = 1 << 20) {
    Outcome run;
    // The functions refer to `run` and to the parameter `input`, both of which live until
    // RunConvert has returned. Returning true reports a write that worked.
    const Streams streams{ReaderOf(input, piece),
                          [&run](std::string_view text) {
                              run.out += text;
                              return true;
                          },
                          [&run](std::string_view text) {
                              run.err += text;
                              return true;
                          }};
    run.status = RunConvert(arguments, streams);
    return run;
}

// The output line of a row that converts: its six texts between tabs.
std::string Line(const WindowExample& example) {
    // The first text goes in without a tab, so the loop starts at slot 1 and six texts get five
    // tabs.
    std::string line(example.results[0]);
    for (std::size_t slot = 1; slot < example.results.size(); ++slot)
        line.append("\t").append(example.results[slot]);
    return line + "\n";
}

// `number` counts values from one, whether they come as arguments or as lines of the input. `text`
// brings its own full stop.
std::string ErrorLine(int number, std::string_view text) {
    return "vesoran-convert: line " + std::to_string(number) + ": " + std::string(text) + "\n";
}

// The count comes first, then the character. The other way round, a comma would be taken as the
// length and give 44 bytes of value 1.
std::string Separator(char separator) { return std::string(1, separator); }

TEST(Convert, EachExampleAsAnArgumentGivesTheWindowsTexts) {
    for (const WindowExample& example : kWindowExamples) {
        SCOPED_TRACE(example.name);
        const Outcome run = Convert({"--unit", std::string(example.unit), "--separator", Separator(example.separator),
                                     std::string(example.input)});
        // An empty error text marks an example that converts.
        if (example.error.empty()) {
            EXPECT_EQ(run.out, Line(example));
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, kAllConverted);
        } else {
            // A value that fails still takes an output line, an empty one, so that output lines
            // stay in step with the values.
            EXPECT_EQ(run.out, "\n");
            EXPECT_EQ(run.err, ErrorLine(1, example.error));
            EXPECT_EQ(run.status, kNotAllConverted);
        }
    }
}

TEST(Convert, TheExamplesAsLinesOfTheInputKeepTheirNumbers) {
    // The examples of one unit and separator, one a line, read in pieces of every size from one
    // byte up: line N of the output and the error line N belong to the N-th value.
    for (const std::size_t piece : {1, 2, 3, 7, 64, 1 << 20}) {
        SCOPED_TRACE(piece);
        std::string input;
        std::string out;
        std::string err;
        int number = 0;
        for (const WindowExample& example : kWindowExamples) {
            // The run below names no unit and only the comma, so only examples in kilograms with
            // that separator can share it.
            if (example.unit != "килограмм" || example.separator != ',')
                continue;
            input.append(example.input).append("\n");
            // Counted before use and for failing examples too, so the first value is number 1 and
            // a failure doesn't shift the numbers after it.
            ++number;
            out += example.error.empty() ? Line(example) : "\n";
            if (!example.error.empty())
                err += ErrorLine(number, example.error);
        }
        const Outcome run = Convert({"--separator", ","}, input, piece);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, err);
        // Holds only while the table has at least one failing example with this unit and
        // separator.
        EXPECT_EQ(run.status, kNotAllConverted);
    }
}

TEST(Convert, TheInputsLinesAndTheirEnds) {
    // One kilogram in the order of the output: 1000 grams, 1 kilogram, then 1/100, 1/1000 and 1/16
    // for the larger units, and the pounds last.
    const std::string one = "1000\t1\t0,01\t0,001\t0,0625\t2,44192843874988\n";
    const std::string two = "2000\t2\t0,02\t0,002\t0,125\t4,88385687749976\n";
    // Six empty texts still have their five tabs. This is what an empty line gives, unlike the
    // bare line end of a value that fails.
    const std::string empty = "\t\t\t\t\t\n";
    const std::string notANumber = " is not a valid floating point value.";
    const struct {
        const char* why;
        // A std::string, since one row has a NUL inside and passes its length: '1', NUL, '2' and
        // the line end make 4. Literals are split after an escape where the next character is a
        // digit, which would otherwise be read as part of the escape.
        std::string input;
        std::string out;
        std::string err;
    } rows[] = {
        {"no input: no line", "", "", ""},
        {"a last line without its line end", "1\n2", one + two, ""},
        {"CRLF line ends", "1\r\n2\r\n", one + two, ""},
        {"a carriage return alone is no line end", "1\r2\n", "\n", ErrorLine(1, "'1\r2'" + notANumber)},
        {"a byte-order mark at the start is dropped",
         "\xEF\xBB\xBF"
         "1\n",
         one, ""},
        {"a byte-order mark alone is no value", "\xEF\xBB\xBF", "", ""},
        {"a byte-order mark further on is text",
         "1\n\xEF\xBB\xBF"
         "2\n",
         one + "\n",
         ErrorLine(2,
                   "'\xEF\xBB\xBF"
                   "2'" +
                       notANumber)},
        {"an empty line gives six empty texts", "1\n\n2\n", one + empty + two, ""},
        {"a line of blanks is no number", "1\n  \n", one + "\n", ErrorLine(2, "'  '" + notANumber)},
        {"blanks around a number", "  1  \n", one, ""},
        {"a NUL byte inside a line is part of the text, quoted as it is",
         std::string("1\0"
                     "2\n",
                     4),
         "\n",
         ErrorLine(1, std::string("'1\0"
                                  "2'",
                                  5) +
                          notANumber)},
        {"bytes that are not UTF-8 are taken as the field takes them, each bad one U+FFFD", "1\xFF\xC3\n", "\n",
         ErrorLine(1, "'1\xEF\xBF\xBD\xEF\xBF\xBD'" + notANumber)},
        {"valid UTF-8 comes through unchanged", "\xD0\x96\n", "\n", ErrorLine(1, "'\xD0\x96'" + notANumber)},
        {"the error lines count every value, the converted ones too", "1\nx\n2\n1e4931\n", one + "\n" + two + "\n",
         ErrorLine(2, "'x'" + notANumber) + ErrorLine(4, "Floating point overflow.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // One byte at a time puts the two halves of a CRLF, and the three bytes of a byte-order
        // mark, into separate reads; the large piece leaves the input unsplit.
        for (const std::size_t piece : {1, 1 << 20}) {
            const Outcome run = Convert({"--separator", ","}, row.input, piece);
            EXPECT_EQ(run.out, row.out);
            EXPECT_EQ(run.err, row.err);
            // The expected status follows from the row: any error line means that not every value
            // converted.
            EXPECT_EQ(run.status, row.err.empty() ? kAllConverted : kNotAllConverted);
        }
    }
}

TEST(Convert, ALineOfAMillionCharactersIsReadWhole) {
    // 999,999 zeros and a 5: five kilograms, read in pieces that split it everywhere.
    const std::string digits = std::string(999'999, '0') + "5";
    // The joined string is a temporary that lives until Convert returns, long enough for the view
    // of it. The short second line shows that reading goes on properly after the long one.
    const Outcome run = Convert({"--separator", ","}, digits + "\n1\n", 4096);
    EXPECT_EQ(run.out,
              "5000\t5\t0,05\t0,005\t0,3125\t12,2096421937494\n"
              "1000\t1\t0,01\t0,001\t0,0625\t2,44192843874988\n");
    EXPECT_EQ(run.status, kAllConverted);
}

TEST(Convert, AnErrorQuotingALongValueCutsItInTheMiddle) {
    const std::string notANumber = " is not a valid floating point value.";
    // A million characters, two bytes each in the middle: the first and last hundred characters
    // stay, "…" between them.
    const std::string head = std::string(60, 'a') + std::string(40, '\x01');
    const std::string tail = std::string(100, 'z');
    std::string middle;
    // 499,900 letters of two bytes are 999,800 bytes; with the hundred at each end the value is
    // 1,000,000 bytes long.
    for (int i = 0; i < 500'000 - 100; ++i)
        middle += "ж";
    const std::string value = head + middle + tail;
    const Outcome run = Convert({}, value + "\n");
    EXPECT_EQ(run.out, "\n");
    EXPECT_EQ(run.err, ErrorLine(1, "'" + head + "…" + tail + "'" + notANumber));
    EXPECT_EQ(run.status, kNotAllConverted);

    // The cut falls between characters, never inside one.
    const std::string cyrillic = [] {
        // 201 letters is the shortest length that is cut: the first and last hundred stay, and
        // just the one in the middle gives way to "…".
        std::string text;
        for (int i = 0; i < 201; ++i)
            text += "п";
        return text;
    }();
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += "п";
    EXPECT_EQ(Convert({cyrillic}).err, ErrorLine(1, "'" + hundred + "…" + hundred + "'" + notANumber));

    // Up to 200 characters the value is quoted whole.
    const std::string twoHundred = hundred + hundred;
    // These 200 letters take 400 bytes, so the limit is shown to count characters and not bytes.
    EXPECT_EQ(Convert({twoHundred}).err, ErrorLine(1, "'" + twoHundred + "'" + notANumber));
}

TEST(Convert, TheUnitsShortNamesAreTheirFullOnes) {
    // Only the first pair spells out its type; the others take it from there.
    for (const auto& [shortName, name] :
         {std::pair{"кг", "килограмм"}, {"г", "грамм"}, {"ц", "центнер"}, {"т", "тонна"}}) {
        SCOPED_TRACE(shortName);
        const Outcome viaShort = Convert({"--unit", shortName, "--separator", ",", "1,5"});
        EXPECT_EQ(viaShort.out, Convert({"--unit", name, "--separator", ",", "1,5"}).out);
        // Needed beside the comparison above: two runs that failed alike would also have equal
        // outputs.
        EXPECT_EQ(viaShort.status, kAllConverted);
    }
    // Without --unit the values are in kilograms, as the window starts.
    EXPECT_EQ(Convert({"--separator", ",", "1"}).out, Convert({"--unit", "килограмм", "--separator", ",", "1"}).out);
}

TEST(Convert, OptionsTakeTheirValueEitherWayAndValuesMayLookLikeOptions) {
    // One pood is 16 kilograms, hence 16000 grams and 0.16 and 0.016 of the larger units.
    const std::string onePood = "16000\t16\t0.16\t0.016\t1\t39.0708550199981\n";
    EXPECT_EQ(Convert({"--unit=пуд", "--separator=.", "1"}).out, onePood);
    EXPECT_EQ(Convert({"1", "--unit", "пуд", "--separator", "."}).out, onePood) << "options after a value";
    const Outcome negative = Convert({"--separator", ".", "-1", "-.5"});
    EXPECT_EQ(negative.status, kAllConverted) << "a minus and a digit or the separator is a value";
    const Outcome afterDashes = Convert({"--separator", ".", "--", "--unit"});
    // A single empty line: "--" itself counts as no value, and "--unit" after it is read as a
    // number and fails.
    EXPECT_EQ(afterDashes.out, "\n") << "after -- everything is a value";
    EXPECT_EQ(afterDashes.err, ErrorLine(1, "'--unit' is not a valid floating point value."));
}

TEST(Convert, AUsageErrorConvertsNothingAndPointsToTheHelp) {
    // The rows also fix that unit names are matched with their case, that a separator is exactly
    // one character, and that an option at the very end has no value to take.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"--unit", "унция", "1"},
         "неизвестная единица «унция»; допустимы: килограмм, грамм, центнер, тонна, пуд, фунт, кг, г, ц, т"},
        {{"--unit", "Пуд", "1"},
         "неизвестная единица «Пуд»; допустимы: килограмм, грамм, центнер, тонна, пуд, фунт, кг, г, ц, т"},
        {{"--frobnicate", "1"}, "неизвестный параметр «--frobnicate»"},
        {{"-x"}, "неизвестный параметр «-x»"},
        {{"--separator", ";", "1"}, "разделитель должен быть «,» или «.», а не «;»"},
        {{"--separator", ",,", "1"}, "разделитель должен быть «,» или «.», а не «,,»"},
        {{"1", "--unit"}, "параметру --unit нужно значение"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // The input holds a good value, so a run that went on to read it in spite of the error
        // would show in the output.
        const Outcome run = Convert(row.arguments, "1\n");
        EXPECT_EQ(run.status, kUsageError);
        EXPECT_EQ(run.out, "");
        // No line number here, as the error belongs to the command line and not to a value.
        EXPECT_EQ(run.err, "vesoran-convert: " + row.message + "\nСправка: vesoran-convert --help\n");
    }
}

TEST(Convert, TheHelpsExampleGivesWhatTheHelpShows) {
    const Outcome help = Convert({"--help"});
    EXPECT_EQ(help.status, kAllConverted);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Использование: vesoran-convert [--unit ЕДИНИЦА]"), std::string::npos);
    const std::string example = "  vesoran-convert --unit пуд --separator , 1\n";
    const std::size_t at = help.out.find(example);
    // Stops the test here if the example is missing: npos plus the example's length wraps round to
    // a small position, and the text taken from there would have nothing to do with the example.
    ASSERT_NE(at, std::string::npos);
    // Runs to the end of the help, so the example's result has to be the last thing the help
    // prints.
    const std::string shown = help.out.substr(at + example.size());
    EXPECT_EQ("  " + Convert({"--unit", "пуд", "--separator", ",", "1"}).out, shown);

    const Outcome version = Convert({"--version"});
    // The macro has to be a string literal, as it is joined to its neighbours at compile time.
    EXPECT_EQ(version.out, "vesoran-convert " VESORAN_VERSION "\n");
    EXPECT_EQ(version.status, kAllConverted);
}

TEST(Convert, AnErrorLineFollowsTheOutputLinesBeforeIt) {
    // Both outputs in the order they were written, as a terminal shows them.
    std::string both;
    // A named variable, because ReaderOf takes the view by reference and consumes it.
    std::string_view input = "1\nx\n";
    const Streams streams{ReaderOf(input),
                          [&both](std::string_view text) {
                              // The mark goes before each write, not each line, so the expected
                              // text also fixes how the lines are grouped into writes.
                              both.append("out: ").append(text);
                              return true;
                          },
                          [&both](std::string_view text) {
                              both.append("err: ").append(text);
                              return true;
                          }};
    EXPECT_EQ(RunConvert({"--separator", ","}, streams), kNotAllConverted);
    // The line for 1 and the empty line for x arrive in one write, and only then the error. Output
    // held back has to be written before an error line is; writing line by line would add a second
    // "out: " and fail here.
    EXPECT_EQ(both,
              "out: 1000\t1\t0,01\t0,001\t0,0625\t2,44192843874988\n\n"
              "err: vesoran-convert: line 2: 'x' is not a valid floating point value.\n");
}

TEST(Convert, AFailingOutputEndsTheRunWithStatusOne) {
    std::string err;
    int writes = 0;
    std::string_view input = "1\n2\n";
    const Streams streams{ReaderOf(input),
                          [&writes](std::string_view) {
                              ++writes;
                              // Reports a failed write.
                              return false;
                          },
                          [&err](std::string_view text) {
                              err += text;
                              return true;
                          }};
    // Both values are good numbers, so this status comes from the failed write alone.
    EXPECT_EQ(RunConvert({}, streams), kNotAllConverted);
    // After the first failure no further write is tried, though there was a second value.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(err, "vesoran-convert: не удалось записать вывод\n");
}

}  // namespace
