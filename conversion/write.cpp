// Writing a number as text, in two stages: the value to its decimal form, then the form to text.

#include "write.h"

#include <array>
#include <cstdint>

#include "extended.h"
#include "scale.h"

namespace writing {

namespace {

constexpr std::uint64_t k1e15 = 1000000000000000ull;
constexpr std::uint64_t k1e17 = 100000000000000000ull;
constexpr std::uint64_t k1e18 = 1000000000000000000ull;

// "00", "01", ... "99".
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// n divided by 10, rounded to the nearest integer with ties to even. Below 2^64 this is what an
// 80-bit division followed by rounding to an integer gives: the quotient lies below 2^61, where
// the 80-bit spacing is at most 1/8, so the fractions k/10 never round across one half.
std::uint64_t DivideByTenRounded(std::uint64_t n) {
    std::uint64_t q = n / 10;
    const std::uint64_t r = n % 10;
    if (r > 5 || (r == 5 && (q & 1) != 0))
        ++q;
    return q;
}

// |x| scaled to 18 digits for the exponent estimate q: the integer nearest |x| * 10^(18 - q),
// ties to even.
std::uint64_t EighteenDigits(Extended magnitude, int q) {
    return ext::RoundToUnsigned(scale::ByPowerOfTen(magnitude, 18 - q));
}

}  // namespace

DecimalForm ToDecimalForm(Extended x) {
    DecimalForm form;  // the one object returned, built in place
    const ext::Parts p = ext::Decompose(x);
    if (p.exponent == 0)  // zero of either sign and every subnormal
        return form;
    if (p.exponent == 0x7FFF) {
        const bool infinity = (p.significand & ext::kIntegerBit) == 0 || p.significand == ext::kIntegerBit;
        form.q = infinity ? kInfinityExponent : kNaNExponent;
        form.negative = infinity && p.negative;
        return form;
    }
    if ((p.significand & ext::kIntegerBit) == 0) {  // an unnormal: the x87 computes nothing with it
        form.q = kNaNExponent;
        return form;
    }

    const Extended magnitude = ext::Abs(x);
    int q = EstimateDecimalExponent(p.exponent - ext::kExponentBias);
    std::uint64_t n = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        n = EighteenDigits(magnitude, q);
        if (n >= k1e18) {  // the estimate was one too low: drop a digit
            n = DivideByTenRounded(n);
            ++q;
            if (n >= k1e18) {  // 10^19 - 5 and above round to 10^18: one digit more to drop
                n /= 10;
                ++q;
            }
        }
        if (n >= k1e17)
            break;
        --q;  // the estimate was one too high: step down and scale again
    }

    // Fifteen digits, decided by the sixteenth alone.
    std::uint64_t top = n / 1000;
    const unsigned sixteenth = static_cast<unsigned>((n / 100) % 10);
    form.negative = p.negative;
    if (sixteenth >= 5 && ++top == k1e15) {  // all fifteen were 9: the carry makes a new first digit
        form.q = static_cast<std::int16_t>(q + 1);
        form.digits[0] = '1';
        form.length = 1;
        return form;
    }
    form.q = static_cast<std::int16_t>(q);
    // All fifteen digits, two at a time from the right, in two independent halves (digits 1
    // to 7 and 8 to 15); then the zeros at the end are dropped.
    auto pairs = [&form](std::uint32_t value, int last, int count) {
        for (int i = last - 1; count > 0; i -= 2, --count) {
            const std::uint32_t pair = value % 100;
            value /= 100;
            form.digits[i] = kDigitPairs[2 * pair];
            form.digits[i + 1] = kDigitPairs[2 * pair + 1];
        }
        return value;
    };
    pairs(static_cast<std::uint32_t>(top % 100000000), kSignificantDigits - 1, 4);
    form.digits[0] = static_cast<char>('0' + pairs(static_cast<std::uint32_t>(top / 100000000), 6, 3));
    int length = kSignificantDigits;
    while (form.digits[length - 1] == '0') --length;
    form.length = static_cast<std::uint8_t>(length);
    return form;
}

std::string DecimalFormToText(const DecimalForm& form, char separator) {
    char text[32];
    int length = 0;
    auto put = [&](char c) { text[length++] = c; };
    const std::string_view digits = form.Digits();
    const int count = static_cast<int>(digits.size());

    if (form.negative)
        put('-');
    if (form.q == kInfinityExponent || form.q == kNaNExponent) {
        for (const char c : std::string_view(form.q == kInfinityExponent ? "INF" : "NAN")) put(c);
    } else if (form.q > kSignificantDigits || form.q < -3) {
        // Scientific notation: one digit, the rest after the separator, and the exponent q - 1.
        put(digits[0]);
        if (count > 1) {
            put(separator);
            for (int i = 1; i < count; ++i) put(digits[i]);
        }
        put('E');
        int t = form.q - 1;
        if (t < 0) {
            put('-');
            t = -t;
        }
        char exponent[8];
        int e = 0;
        do {
            exponent[e++] = static_cast<char>('0' + t % 10);
            t /= 10;
        } while (t != 0);
        while (e > 0) put(exponent[--e]);
    } else if (form.q <= 0) {
        // Plain notation below one: "0", and for a nonzero value the separator, -q zeros and the digits.
        put('0');
        if (count > 0) {
            put(separator);
            for (int i = 0; i < -form.q; ++i) put('0');
            for (int i = 0; i < count; ++i) put(digits[i]);
        }
    } else {
        // Plain notation with an integer part of q digits, filled up with zeros.
        for (int i = 0; i < form.q; ++i) put(i < count ? digits[i] : '0');
        if (count > form.q) {
            put(separator);
            for (int i = form.q; i < count; ++i) put(digits[i]);
        }
    }
    return std::string(text, length);
}

}  // namespace writing

std::string NumberToText(Extended value, char separator) {
    return writing::DecimalFormToText(writing::ToDecimalForm(value), separator);
}
