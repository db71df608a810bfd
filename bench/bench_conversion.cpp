// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the conversion library against the C library doing the same work.
//
// Every benchmark cycles through a pool of inputs made once from a fixed seed, so the library and
// the C library see exactly the same inputs in the same order. At the end the ratios that matter
// are printed, each beside the least ratio the library is meant to reach.
//
//   bench/run.sh                      build the release preset and run everything
//   bench_conversion --benchmark_filter=NumberToText   any Google Benchmark flag works as usual

#include <benchmark/benchmark.h>

#include <locale.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "conversion.h"
#include "median_reporter.h"

namespace {

constexpr std::uint64_t kSeed = 20261222;
constexpr std::size_t kPoolSize = 4096;  // a power of two, so the index wraps with a mask

// ---- Inputs ---------------------------------------------------------------------------------

// What a user types: one to five integer digits, and half the time a point and one to three
// fraction digits ("16", "2.5", "1000", "0.125", "40951.241").
std::vector<std::string> TypedNumbers(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> intDigits(1, 5), fracDigits(1, 3), digit(0, 9), first(1, 9);
    std::bernoulli_distribution hasFraction(0.5), leadingZero(0.15);
    std::vector<std::string> pool;
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        std::string s;
        if (leadingZero(rng)) {
            s += '0';
        } else {
            s += static_cast<char>('0' + first(rng));
            for (int k = intDigits(rng) - 1; k > 0; --k)
                s += static_cast<char>('0' + digit(rng));
        }
        if (s == "0" || hasFraction(rng)) {
            s += '.';
            for (int k = fracDigits(rng); k > 0; --k)
                s += static_cast<char>('0' + digit(rng));
        }
        pool.push_back(s);
    }
    return pool;
}

const Extended kFunt = 0.40951241L;  // near enough for making inputs
const Extended kFuntGrams = 409.51241L;

// The same work as one cell of the conversion table, in plain long double arithmetic: the
// results a user sees, so "typical" values to write.
Extended Cell(Extended a, int unit, int slot) {
    using Op = Extended (*)(Extended);
    static constexpr Op kTable[6][6] = {
        {[](Extended x) { return x * 1000; }, [](Extended x) { return x * 1; }, [](Extended x) { return x / 100; },
         [](Extended x) { return x / 1000; }, [](Extended x) { return x / 16; }, [](Extended x) { return x / kFunt; }},
        {[](Extended x) { return x * 1; }, [](Extended x) { return x / 1000; }, [](Extended x) { return x / 100000; },
         [](Extended x) { return x / 1000 / 1000; }, [](Extended x) { return x / 16 / 1000; },
         [](Extended x) { return x / kFuntGrams; }},
        {[](Extended x) { return x * 1000 * 100; }, [](Extended x) { return x * 100; },
         [](Extended x) { return x * 1; }, [](Extended x) { return x / 10; }, [](Extended x) { return x / 16 * 100; },
         [](Extended x) { return x / kFunt * 100; }},
        {[](Extended x) { return x / Extended{0.001} / Extended{0.001}; }, [](Extended x) { return x * 1000; },
         [](Extended x) { return x * 10; }, [](Extended x) { return x / 1; }, [](Extended x) { return x / 16 * 1000; },
         [](Extended x) { return x / kFunt * 1000; }},
        {[](Extended x) { return x * 16 * 1000; }, [](Extended x) { return x * 16; },
         [](Extended x) { return x * 16 / 100; }, [](Extended x) { return x * 16 / 1000; },
         [](Extended x) { return x * 1; }, [](Extended x) { return x * 16 / kFunt; }},
        {[](Extended x) { return x * kFunt * 1000; }, [](Extended x) { return x * kFunt; },
         [](Extended x) { return x * kFunt / 100; }, [](Extended x) { return x * kFunt / 1000; },
         [](Extended x) { return x * kFunt / 16; }, [](Extended x) { return x * 1; }},
    };
    return kTable[unit][slot](a);
}

std::vector<Extended> TypicalResults(std::mt19937_64& rng, const std::vector<std::string>& typed) {
    std::uniform_int_distribution<int> cell(0, 5);
    std::vector<Extended> pool;
    for (const std::string& s : typed)
        pool.push_back(Cell(std::strtold(s.c_str(), nullptr), cell(rng), cell(rng)));
    return pool;
}

// Normal values with decimal exponents from 1000 to 4932 in magnitude, either sign: what
// snprintf needs big-number arithmetic for. Writing divides the large ones by powers of ten and
// multiplies the small ones, so each half is also timed on its own.
enum class Magnitudes { Both, Large, Small };

std::vector<Extended> ValuesWithExponentsInTheThousands(std::mt19937_64& rng, Magnitudes magnitudes) {
    std::uniform_int_distribution<int> binaryExponent(3322, 16383);
    std::bernoulli_distribution negative(0.5), tiny(0.5);
    std::vector<Extended> pool;
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        const std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        const int e = binaryExponent(rng);
        const bool small = magnitudes == Magnitudes::Both ? tiny(rng) : magnitudes == Magnitudes::Small;
        Extended v = std::ldexp(static_cast<long double>(significand), (small ? -e : e) - 63);
        pool.push_back(negative(rng) ? -v : v);
    }
    return pool;
}

struct RecomputeInput {
    std::string text;
    int unit;
};

std::vector<RecomputeInput> RecomputeInputs(std::mt19937_64& rng, const std::vector<std::string>& typed) {
    std::uniform_int_distribution<int> unit(0, 5);
    std::vector<RecomputeInput> pool;
    for (const std::string& s : typed)
        pool.push_back({s, unit(rng)});
    return pool;
}

// Long pastes. "digits": 1 to 9 over and over; from about 4933 digits on the accumulator
// overflows and the text is rejected. "zeros": "0." then zeros then "1", read to the end and zero
// once the zeros pass 5120. "blanks": blanks, "5", blanks, all of which must be looked at.
std::string LongText(const std::string& shape, std::size_t length) {
    std::string s;
    s.reserve(length);
    if (shape == "digits") {
        for (std::size_t i = 0; i < length; ++i)
            s += static_cast<char>('1' + i % 9);
    } else if (shape == "zeros") {
        s = "0.";
        s.append(length - 3, '0');
        s += '1';
    } else {
        s.append(length / 2, ' ');
        s += '5';
        s.append(length - s.size(), ' ');
    }
    return s;
}

// The same numbers as a Russian user types them, with the comma as separator.
std::vector<std::string> WithComma(const std::vector<std::string>& typed) {
    std::vector<std::string> pool = typed;
    for (std::string& s : pool)
        std::replace(s.begin(), s.end(), '.', ',');
    return pool;
}

struct Inputs {
    std::vector<std::string> typed;
    std::vector<std::string> typedWithComma;
    std::vector<Extended> typical;
    std::vector<Extended> thousands;
    std::vector<Extended> thousandsLarge;
    std::vector<Extended> thousandsSmall;
    std::vector<RecomputeInput> recompute;
};

const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        std::mt19937_64 rng(kSeed);
        Inputs in;
        in.typed = TypedNumbers(rng);
        in.typedWithComma = WithComma(in.typed);
        in.typical = TypicalResults(rng, in.typed);
        in.thousands = ValuesWithExponentsInTheThousands(rng, Magnitudes::Both);
        in.recompute = RecomputeInputs(rng, in.typed);
        in.thousandsLarge = ValuesWithExponentsInTheThousands(rng, Magnitudes::Large);
        in.thousandsSmall = ValuesWithExponentsInTheThousands(rng, Magnitudes::Small);
        return in;
    }();
    return inputs;
}

// ---- The C library's way ------------------------------------------------------------------

// The Russian locale, whose decimal separator is the comma, for strtold_l; null where it is not
// installed.
locale_t RussianLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", nullptr);
    return locale;
}

// Writes like "%.15Lg" into a buffer of its own; the texts differ in form from NumberToText's
// ("1e+15" for "1E15"), the work is the same.
std::size_t WriteWithSnprintf(Extended v, char* buffer, std::size_t size) {
    return static_cast<std::size_t>(std::snprintf(buffer, size, "%.15Lg", static_cast<long double>(v)));
}

std::size_t WriteWithToChars(Extended v, char* buffer, std::size_t size) {
    return static_cast<std::size_t>(
        std::to_chars(buffer, buffer + size, static_cast<long double>(v), std::chars_format::general, 15).ptr - buffer);
}

// One recompute done with strtold and six snprintf calls, writing through the same kind of
// slot writer.
void RecomputeWithCLibrary(const std::string& input, int unit, const SlotWriter& writeSlot) {
    char* end = nullptr;
    const Extended a = std::strtold(input.c_str(), &end);
    if (end == input.c_str() || *end != '\0')
        std::abort();  // the inputs are all numbers
    char buffer[48];
    for (int slot = 0; slot < 6; ++slot)
        writeSlot(slot, std::string_view(buffer, WriteWithSnprintf(Cell(a, unit, slot), buffer, sizeof buffer)));
}

// ---- Benchmarks -----------------------------------------------------------------------------

// Reads each text of the pool in turn with `read`.
template <class Read>
void ReadingOn(benchmark::State& state, const std::vector<std::string>& pool, Read read) {
    std::size_t i = 0;
    for (auto _ : state) {
        Extended v = read(pool[i++ & (kPoolSize - 1)]);
        benchmark::DoNotOptimize(v);
    }
}

void TextToNumberTyped(benchmark::State& state) {
    ReadingOn(state, TheInputs().typed, [](const std::string& t) { return TextToNumber(t, '.'); });
}

void StrtoldTyped(benchmark::State& state) {
    ReadingOn(state, TheInputs().typed, [](const std::string& t) { return std::strtold(t.c_str(), nullptr); });
}

void TextToNumberTypedWithComma(benchmark::State& state) {
    ReadingOn(state, TheInputs().typedWithComma, [](const std::string& t) { return TextToNumber(t, ','); });
}

void StrtoldLRussianTyped(benchmark::State& state) {
    const locale_t russian = RussianLocale();
    ReadingOn(state, TheInputs().typedWithComma,
              [russian](const std::string& t) { return strtold_l(t.c_str(), nullptr, russian); });
}

void NumberToTextOn(benchmark::State& state, const std::vector<Extended>& pool) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = NumberToText(pool[i++ & (kPoolSize - 1)], '.');
        benchmark::DoNotOptimize(s.data());
    }
}

// Writes each value of the pool in turn into a buffer with `write` (WriteWithSnprintf,
// WriteWithToChars), a template argument so that the call is as direct as the library's.
template <std::size_t (*write)(Extended, char*, std::size_t)>
void WritingOn(benchmark::State& state, const std::vector<Extended>& pool) {
    char buffer[48];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(pool[i++ & (kPoolSize - 1)], buffer, sizeof buffer));
        benchmark::ClobberMemory();
    }
}

// The slots as the main window would hold them: six texts, replaced on every write.
struct Slots {
    std::array<std::string, 6> text;
    SlotWriter writer = [this](int slot, std::string_view t) { text[static_cast<std::size_t>(slot)].assign(t); };
};

void RecomputeOnce(benchmark::State& state) {
    const auto& pool = TheInputs().recompute;
    Slots slots;
    std::size_t i = 0;
    for (auto _ : state) {
        const RecomputeInput& in = pool[i++ & (kPoolSize - 1)];
        Recompute(in.text, in.unit, slots.writer);
        benchmark::DoNotOptimize(slots.text[5].data());
    }
}

void RecomputeWithCLibraryOnce(benchmark::State& state) {
    const auto& pool = TheInputs().recompute;
    Slots slots;
    std::size_t i = 0;
    for (auto _ : state) {
        const RecomputeInput& in = pool[i++ & (kPoolSize - 1)];
        RecomputeWithCLibrary(in.text, in.unit, slots.writer);
        benchmark::DoNotOptimize(slots.text[5].data());
    }
}

void TextToNumberLong(benchmark::State& state, const std::string& shape) {
    const std::string text = LongText(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        try {
            Extended v = TextToNumber(text, '.');
            benchmark::DoNotOptimize(v);
        } catch (const EConvertError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void StrtoldLong(benchmark::State& state, const std::string& shape) {
    const std::string text = LongText(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Extended v = std::strtold(text.c_str(), nullptr);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

const char* const kLongShapes[] = {"digits", "zeros", "blanks"};

void RegisterAll() {
    const Inputs& in = TheInputs();
    benchmark::RegisterBenchmark("TextToNumber/typed", TextToNumberTyped);
    benchmark::RegisterBenchmark("strtold/typed", StrtoldTyped);
    benchmark::RegisterBenchmark("TextToNumber/typed_comma", TextToNumberTypedWithComma);
    if (RussianLocale() != nullptr)
        benchmark::RegisterBenchmark("strtold_l_ru/typed_comma", StrtoldLRussianTyped);
    benchmark::RegisterBenchmark("NumberToText/typical", NumberToTextOn, std::cref(in.typical));
    benchmark::RegisterBenchmark("snprintf/typical", WritingOn<WriteWithSnprintf>, std::cref(in.typical));
    benchmark::RegisterBenchmark("to_chars/typical", WritingOn<WriteWithToChars>, std::cref(in.typical));
    benchmark::RegisterBenchmark("NumberToText/thousands", NumberToTextOn, std::cref(in.thousands));
    benchmark::RegisterBenchmark("snprintf/thousands", WritingOn<WriteWithSnprintf>, std::cref(in.thousands));
    benchmark::RegisterBenchmark("to_chars/thousands", WritingOn<WriteWithToChars>, std::cref(in.thousands));
    benchmark::RegisterBenchmark("NumberToText/thousands_large", NumberToTextOn, std::cref(in.thousandsLarge));
    benchmark::RegisterBenchmark("snprintf/thousands_large", WritingOn<WriteWithSnprintf>,
                                 std::cref(in.thousandsLarge));
    benchmark::RegisterBenchmark("NumberToText/thousands_small", NumberToTextOn, std::cref(in.thousandsSmall));
    benchmark::RegisterBenchmark("snprintf/thousands_small", WritingOn<WriteWithSnprintf>,
                                 std::cref(in.thousandsSmall));
    benchmark::RegisterBenchmark("Recompute/typed", RecomputeOnce);
    benchmark::RegisterBenchmark("strtold+snprintf/typed", RecomputeWithCLibraryOnce);
    for (const char* shape : kLongShapes) {
        benchmark::RegisterBenchmark((std::string("TextToNumber/long_") + shape).c_str(), TextToNumberLong,
                                     std::string(shape))
            ->Arg(1000)
            ->Arg(100000)
            ->Arg(10000000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("strtold/long_") + shape).c_str(), StrtoldLong, std::string(shape))
            ->Arg(1000)
            ->Arg(100000)
            ->Arg(10000000)
            ->Unit(benchmark::kMicrosecond);
    }
}

// ---- Ratios ---------------------------------------------------------------------------------

// The ratios use CPU time.
void PrintRatio(const MedianReporter& r, const std::string& slow, const std::string& fast, double target) {
    const double s = r.Seconds(slow), f = r.Seconds(fast);
    if (s <= 0 || f <= 0)
        return;
    const std::string name = slow + " / " + fast;
    std::printf("ratio %-62s = %8.2f", name.c_str(), s / f);
    if (target > 0)
        std::printf("   (target >= %g: %s)", target, s / f >= target ? "met" : "MISSED");
    std::printf("\n");
}

// Checks that the two sides compute the same thing before timing them: every typed number reads
// as the value strtold gives (a few digits and a small exponent are read exactly).
bool SameValuesAsStrtold() {
    const Inputs& in = TheInputs();
    for (std::size_t i = 0; i < in.typed.size(); ++i) {
        const std::string& s = in.typed[i];
        const Extended ours = TextToNumber(s, '.'), theirs = std::strtold(s.c_str(), nullptr);
        if (std::memcmp(&ours, &theirs, 10) != 0) {
            std::fprintf(stderr, "TextToNumber(\"%s\") differs from strtold\n", s.c_str());
            return false;
        }
        const std::string& c = in.typedWithComma[i];
        const Extended oursComma = TextToNumber(c, ',');
        if (RussianLocale() != nullptr) {
            const Extended russian = strtold_l(c.c_str(), nullptr, RussianLocale());
            if (std::memcmp(&oursComma, &russian, 10) != 0) {
                std::fprintf(stderr, "TextToNumber(\"%s\", ',') differs from strtold_l\n", c.c_str());
                return false;
            }
        }
    }
    if (RussianLocale() == nullptr)
        std::printf("no ru_RU.UTF-8 locale: strtold_l is left out\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    FactorMilli = 0.001;
    FactorOne = 1.0;
    FactorKilo = 1000.0;
    SetDecimalSeparator('.');

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("inputs: %zu of each kind from seed %llu\n", kPoolSize, static_cast<unsigned long long>(kSeed));
    if (!SameValuesAsStrtold())
        return 1;

    RegisterAll();
    MedianReporter reporter(MedianReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nHow many times faster the library is (CPU time per call, median of the runs):\n");
    PrintRatio(reporter, "strtold/typed", "TextToNumber/typed", 2);
    PrintRatio(reporter, "strtold_l_ru/typed_comma", "TextToNumber/typed_comma", 2);
    PrintRatio(reporter, "snprintf/typical", "NumberToText/typical", 10);
    PrintRatio(reporter, "to_chars/typical", "NumberToText/typical", 10);
    PrintRatio(reporter, "snprintf/thousands", "NumberToText/thousands", 100);
    PrintRatio(reporter, "to_chars/thousands", "NumberToText/thousands", 100);
    PrintRatio(reporter, "snprintf/thousands_large", "NumberToText/thousands_large", 0);
    PrintRatio(reporter, "snprintf/thousands_small", "NumberToText/thousands_small", 0);
    PrintRatio(reporter, "strtold+snprintf/typed", "Recompute/typed", 7);
    for (const char* shape : kLongShapes)
        for (const char* length : {"1000", "100000", "10000000"})
            PrintRatio(reporter, std::string("strtold/long_") + shape + "/" + length,
                       std::string("TextToNumber/long_") + shape + "/" + length, 0);
    return 0;
}
