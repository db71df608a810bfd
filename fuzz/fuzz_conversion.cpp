// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the conversion library: reading, writing and the whole recompute.
//
// The first byte chooses what the rest is fed to:
//   bits 0-1  0 or 3: the rest is a text for TextToNumber; 1: the next ten bytes are an 80-bit
//             pattern for NumberToText; 2: the next byte is a unit index, the rest the text for
//             Recompute
//   bit 2     the decimal separator: ',' or '.'
//   bits 3-5  the floating-point mode TextToNumber is called in (one of kCallerModes)
//
// Every finding stops the run with a message on stderr; libFuzzer keeps the input as a crash-*
// file that replays it (build/fuzz/fuzz/fuzz_conversion crash-...).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion.h"
#include "fpu.h"
#include "write_by_steps.h"

namespace {

[[noreturn]] void Finding(const char* what, std::string_view text = {}) {
    std::fprintf(stderr, "FINDING: %s\n", what);
    if (!text.empty()) {
        std::fprintf(stderr, "  text (%zu bytes):", text.size());
        for (std::size_t i = 0; i < text.size() && i < 200; ++i)
            std::fprintf(stderr, " %02x", static_cast<unsigned char>(text[i]));
        std::fprintf(stderr, text.size() > 200 ? " ...\n" : "\n");
    }
    std::abort();
}

#define CHECK(condition, text)         \
    do {                               \
        if (!(condition))              \
            Finding(#condition, text); \
    } while (0)

// Modes a caller may be in when it reads a number: all masked with affine infinity, Linux's
// default, traps on invalid operation, zero divide and overflow, the three directed roundings,
// and 53- and 24-bit precision. The value read must not depend on any of them.
constexpr std::uint16_t kCallerModes[8] = {0x133F, fpu::kDefaultMode, 0x1332, 0x1F3F, 0x173F, 0x1B3F, 0x123F, 0x103F};

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

struct Bits {
    bool negative;
    unsigned exponent;  // biased; 0 for zero and subnormals, 32767 for infinities and NaNs
    std::uint64_t significand;
};

Bits BitsOf(Extended x) {
    unsigned char raw[sizeof(Extended)];
    std::memcpy(raw, &x, sizeof raw);
    Bits b;
    std::memcpy(&b.significand, raw, 8);
    const unsigned top = raw[8] | (raw[9] << 8);
    b.negative = (top & 0x8000) != 0;
    b.exponent = top & 0x7FFF;
    return b;
}

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

bool IsNormal(Extended x) {
    const Bits b = BitsOf(x);
    return b.exponent != 0 && b.exponent != 0x7FFF && (b.significand & kIntegerBit) != 0;
}

std::string ErrorMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// ---- The accepted form, read independently of the library -----------------------------------

struct Form {
    bool negative = false;
    std::string digits;       // integer and fraction digits, leading zeros dropped
    long fractionDigits = 0;  // how many digits followed the separator
    long exponent = 0;        // the exponent as read (never beyond 4999 in magnitude)
    long Scale() const { return exponent - fractionDigits; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Form> ReadForm(std::string_view t, char separator) {
    Form f;
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        f.negative = t[i++] == '-';
    bool took = false;
    std::string all;
    while (i < t.size() && IsDigit(t[i])) {
        all += t[i++];
        took = true;
    }
    if (i < t.size() && t[i] == separator) {
        ++i;
        took = true;
        while (i < t.size() && IsDigit(t[i])) {
            all += t[i++];
            ++f.fractionDigits;
        }
    }
    if (!took)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            minus = t[i++] == '-';
        long v = 0;
        while (i < t.size() && IsDigit(t[i]) && v < 500)
            v = v * 10 + (t[i++] - '0');
        f.exponent = minus ? -v : v;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i != t.size())
        return std::nullopt;
    const std::size_t first = all.find_first_not_of('0');
    f.digits = first == std::string::npos ? std::string() : all.substr(first);
    return f;
}

// The same number in the form strtold reads, which is correctly rounded.
Extended ReadWithStrtold(const Form& f) {
    std::string s = f.negative ? "-" : "";
    s += f.digits.empty() ? "0" : f.digits;
    s += "e" + std::to_string(f.Scale());
    return std::strtold(s.c_str(), nullptr);
}

// The value the steps of reading give, done here one by one: every digit into one accumulator
// (times ten, rounded; plus the digit, rounded), then scaled by ten to the power (exponent minus
// fraction digits) with the library's ScaleByPowerOfTen, the sign last. Nothing when a step
// overflows. Leading zeros leave the accumulator at zero, so they can be left out.
std::optional<Extended> ReadBySteps(const Form& f) {
    Extended acc = 0;
    for (const char c : f.digits) {
        acc = acc * 10;
        acc = acc + (c - '0');
        if (std::isinf(acc))
            return std::nullopt;
    }
    const long n = f.Scale() < -5120 ? -5120 : f.Scale();
    Extended r = ScaleByPowerOfTen(acc, static_cast<int>(n));
    if (std::isinf(r))
        return std::nullopt;
    return f.negative ? -r : r;
}

// ---- The written form -----------------------------------------------------------------------

enum class Written { Zero, Number, Infinity, NaN };

struct WrittenText {
    Written kind;
    bool negative;
};

// Checks that a text is one NumberToText may write: 1 to 23 characters, and either "0", "INF",
// "-INF", "NAN", plain notation for decimal exponents -3 to 15 or scientific notation outside,
// with 1 to 15 significant digits, no zeros at the end of a fraction and no leading zeros.
WrittenText CheckWritten(const std::string& t, char separator) {
    CHECK(!t.empty() && t.size() <= 23, t);
    if (t == "INF")
        return {Written::Infinity, false};
    if (t == "-INF")
        return {Written::Infinity, true};
    if (t == "NAN")
        return {Written::NaN, false};
    if (t == "0")
        return {Written::Zero, false};
    std::size_t i = 0;
    const bool negative = t[0] == '-';
    if (negative)
        ++i;
    const std::size_t intStart = i;
    while (i < t.size() && IsDigit(t[i]))
        ++i;
    const std::string integer = t.substr(intStart, i - intStart);
    std::string fraction;
    bool hasSeparator = false;
    if (i < t.size() && t[i] == separator) {
        hasSeparator = true;
        const std::size_t start = ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i;
        fraction = t.substr(start, i - start);
        CHECK(!fraction.empty() && fraction.back() != '0', t);
    }
    CHECK(!integer.empty(), t);
    if (i < t.size() && t[i] == 'E') {
        ++i;
        const bool minus = i < t.size() && t[i] == '-';
        if (minus)
            ++i;
        const std::size_t start = i;
        while (i < t.size() && IsDigit(t[i]))
            ++i;
        const std::string exponent = t.substr(start, i - start);
        CHECK(i == t.size(), t);
        CHECK(!exponent.empty() && exponent.size() <= 4 && exponent[0] != '0', t);
        const int e = (minus ? -1 : 1) * std::atoi(exponent.c_str());
        CHECK(e >= 15 || e <= -5, t);  // plain notation covers the rest
        CHECK(integer.size() == 1 && integer[0] != '0', t);
        CHECK(fraction.size() <= 14, t);
        return {Written::Number, negative};
    }
    CHECK(i == t.size(), t);
    if (integer == "0") {
        // 0,000ddd: up to three zeros after the separator, then the digits.
        CHECK(hasSeparator, t);
        const std::size_t zeros = fraction.find_first_not_of('0');
        CHECK(zeros != std::string::npos && zeros <= 3 && fraction.size() - zeros <= 15, t);
    } else {
        CHECK(integer[0] != '0' && integer.size() <= 15, t);
        if (hasSeparator)
            CHECK(integer.size() + fraction.size() <= 15, t);
    }
    return {Written::Number, negative};
}

// The value of a written text, read by strtold.
Extended ValueOfWritten(std::string t, char separator) {
    for (char& c : t)
        if (c == separator)
            c = '.';
    return std::strtold(t.c_str(), nullptr);
}

// ---- Calls into the library, with the environment checked -----------------------------------

// TextToNumber in the given caller mode; nothing when the text is rejected. The caller's mode is
// in force again afterwards and the flags are clear, whether the text was taken or not.
std::optional<Extended> Read(std::string_view text, char separator, std::uint16_t mode) {
    fpu::ClearFlags();
    fpu::SetControlWord(mode);
    std::optional<Extended> result;
    bool rejected = false;
    std::string message;
    try {
        result = TextToNumber(text, separator);
    } catch (const EConvertError& e) {
        rejected = true;
        message = e.what();
    } catch (...) {
        fpu::Reset();
        Finding("TextToNumber threw something other than EConvertError", text);
    }
    const std::uint16_t after = fpu::ControlWord();
    const bool flags = fpu::FlagsRaised();
    fpu::Reset();
    CHECK(fpu::SameMode(after, mode), text);
    CHECK(!flags, text);
    if (rejected)
        CHECK(std::strcmp(message.c_str(), ErrorMessage(text).c_str()) == 0, text);
    return result;
}

std::string Write(Extended value, char separator) {
    const std::uint16_t before = fpu::ControlWord();
    std::string text;
    try {
        text = NumberToText(value, separator);
    } catch (...) {
        Finding("NumberToText threw", std::string_view(reinterpret_cast<const char*>(&value), 10));
    }
    CHECK(fpu::SameMode(fpu::ControlWord(), before), text);
    CheckWritten(text, separator);
    if (const std::optional<std::string> expected = testsupport::WriteBySteps(value, separator))
        CHECK(text == *expected, text);
    return text;
}

// ---- The three kinds of input -----------------------------------------------------------------

void FuzzRead(std::string_view text, char separator, std::uint16_t callerMode) {
    const std::optional<Extended> value = Read(text, separator, fpu::kDefaultMode);

    // Whatever mode the caller is in, the same value (or the same rejection).
    if (callerMode != fpu::kDefaultMode) {
        const std::optional<Extended> again = Read(text, separator, callerMode);
        CHECK(again.has_value() == value.has_value(), text);
        if (value)
            CHECK(SameBits(*again, *value), text);
    }

    const std::optional<Form> form = ReadForm(text, separator);
    if (!form) {
        CHECK(!value, text);
        return;
    }
    const long significant = static_cast<long>(form->digits.size());
    const long magnitude = significant + form->Scale();  // the value is below 10^magnitude
    if (significant > 0 && (significant >= 4934 || magnitude >= 4934))
        CHECK(!value, text);  // at least 10^4933: beyond the 80-bit range
    if (significant <= 4900 && magnitude <= 4900)
        CHECK(value, text);  // no step can overflow
    const std::optional<Extended> bySteps = ReadBySteps(*form);
    CHECK(value.has_value() == bySteps.has_value(), text);
    if (!value)
        return;
    CHECK(SameBits(*value, *bySteps), text);
    CHECK(BitsOf(*value).negative == form->negative, text);

    const Extended nearest = ReadWithStrtold(*form);
    if (significant <= 19 && form->Scale() >= -27 && form->Scale() <= 27) {
        // An exact integer times or divided by an exact power: one rounding, the nearest value.
        CHECK(SameBits(*value, nearest), text);
    } else if (IsNormal(*value) && IsNormal(nearest)) {
        // Each digit and each of the three scaling steps costs at most two roundings.
        const Extended bound = (2.0L * significant + 10) * std::ldexp(1.0L, -64) * std::fabs(nearest);
        CHECK(std::fabs(*value - nearest) <= bound, text);
    }

    // Written, read back and written again: the same text.
    if (IsNormal(*value)) {
        const std::string first = Write(*value, separator);
        const std::optional<Extended> back = Read(first, separator, fpu::kDefaultMode);
        CHECK(back, first);
        if (IsNormal(*back))
            CHECK(Write(*back, separator) == first, first);
    }
}

void FuzzWrite(const unsigned char* pattern, char separator) {
    Extended value = 0;
    std::memcpy(&value, pattern, 10);
    const std::string text = Write(value, separator);
    const WrittenText written = CheckWritten(text, separator);
    const Bits b = BitsOf(value);
    const std::string_view raw(reinterpret_cast<const char*>(pattern), 10);
    if (b.exponent == 0) {
        CHECK(written.kind == Written::Zero, raw);
    } else if (b.exponent == 0x7FFF) {
        // Infinity when the integer bit is clear or the significand is the integer bit alone.
        const bool infinity = (b.significand & kIntegerBit) == 0 || b.significand == kIntegerBit;
        CHECK(written.kind == (infinity ? Written::Infinity : Written::NaN), raw);
        if (infinity)
            CHECK(written.negative == b.negative, raw);
    } else if (b.significand & kIntegerBit) {
        CHECK(written.kind == Written::Number && written.negative == b.negative, raw);
        // 15 significant digits: within one unit of the 15th digit, with room for the roundings.
        const Extended shown = ValueOfWritten(text, separator);
        CHECK(std::fabs(shown - value) <= 2e-14L * std::fabs(value), raw);
    }
}

// The gram value is the largest of every row, so an overflow can only come there.
constexpr Extended kFunt = 0.40951241L;
constexpr Extended kFuntGrams = 409.51241L;

// The six slot values of a, computed here the plain way, each cell left to right.
std::vector<Extended> Slots(Extended a, int unit) {
    const Extended milli = FactorMilli, one = FactorOne, kilo = FactorKilo;
    switch (unit) {
        case 0:
            return {a * 1000, a * one, a / 100, a / 1000, a / 16, a / kFunt};
        case 1:
            return {a * 1, a / 1000, a / 100000, a / 1000 / 1000, a / 16 / 1000, a / kFuntGrams};
        case 2:
            return {a * 1000 * 100, a * 100, a * 1, a / 10, a / 16 * 100, a / kFunt * 100};
        case 3:
            return {a / milli / milli, a * kilo, a * 10, a / 1, a / 16 * 1000, a / kFunt * 1000};
        case 4:
            return {a * 16 * 1000, a * 16, a * 16 / 100, a * 16 / 1000, a * 1, a * 16 / kFunt};
        default:
            return {a * kFunt * 1000, a * kFunt, a * kFunt / 100, a * kFunt / 1000, a * kFunt / 16, a * 1};
    }
}

void FuzzRecompute(std::string_view text, int unit, char separator) {
    SetDecimalSeparator(separator);
    std::vector<std::pair<int, std::string>> written;
    const SlotWriter writer = [&](int slot, std::string_view t) { written.emplace_back(slot, std::string(t)); };
    enum { Completed, ConvertError, Overflow } outcome = Completed;
    std::string message;
    fpu::Reset();
    try {
        Recompute(text, unit, writer);
    } catch (const EConvertError& e) {
        outcome = ConvertError;
        message = e.what();
    } catch (const EOverflow& e) {
        outcome = Overflow;
        message = e.what();
    } catch (...) {
        Finding("Recompute threw something other than EConvertError or EOverflow", text);
    }
    CHECK(fpu::SameMode(fpu::ControlWord(), fpu::kDefaultMode), text);
    fpu::Reset();

    if (text.empty()) {
        CHECK(outcome == Completed && written.size() == 6, text);
        for (int slot = 0; slot < 6; ++slot)
            CHECK(written[slot].first == slot && written[slot].second.empty(), text);
        return;
    }
    if (unit < 0 || unit > 5) {
        CHECK(outcome == Completed && written.empty(), text);
        return;
    }
    const std::optional<Extended> a = Read(text, separator, fpu::kDefaultMode);
    if (!a) {
        CHECK(outcome == ConvertError && written.empty(), text);
        CHECK(std::strcmp(message.c_str(), ErrorMessage(text).c_str()) == 0, text);
        return;
    }
    const std::vector<Extended> expected = Slots(*a, unit);
    fpu::ClearFlags();
    if (std::isinf(expected[0])) {
        CHECK(outcome == Overflow && written.empty(), text);
        CHECK(message == "Floating point overflow", text);
        return;
    }
    CHECK(outcome == Completed && written.size() == 6, text);
    for (int slot = 0; slot < 6; ++slot) {
        CHECK(written[slot].first == slot, text);
        CHECK(written[slot].second == Write(expected[slot], separator), text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fpu::Reset();
    FactorMilli = 0.001;
    FactorOne = 1.0;
    FactorKilo = 1000.0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned selector = data[0];
    const char separator = (selector & 4) ? '.' : ',';
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    fpu::Reset();
    switch (selector & 3) {
        case 1: {
            unsigned char pattern[10] = {};
            std::memcpy(pattern, rest.data(), rest.size() < 10 ? rest.size() : 10);
            FuzzWrite(pattern, separator);
            break;
        }
        case 2:
            if (!rest.empty())
                FuzzRecompute(rest.substr(1), static_cast<std::int8_t>(rest[0]) % 8, separator);
            break;
        default:
            FuzzRead(rest, separator, kCallerModes[(selector >> 3) & 7]);
            break;
    }
    return 0;
}
