// Writing a number as text, in two stages: the value to its decimal form, then the form to text.

#include "write.h"

#include <cstdint>
#include <cstring>

#include "extended.h"
#include "scale.h"

namespace writing {

namespace {

constexpr std::uint64_t k1e15 = 1000000000000000ull;
constexpr std::uint64_t k1e17 = 100000000000000000ull;
constexpr std::uint64_t k1e18 = 1000000000000000000ull;

// The number of zeros at the end of a nonzero integer below 10^15, found in four steps.
int TrailingZeros(std::uint64_t t) {
    int zeros = 0;
    if (t % 100000000 == 0) {
        t /= 100000000;
        zeros += 8;
    }
    if (t % 10000 == 0) {
        t /= 10000;
        zeros += 4;
    }
    if (t % 100 == 0) {
        t /= 100;
        zeros += 2;
    }
    if (t % 10 == 0)
        zeros += 1;
    return zeros;
}

// The eight decimal digits of v < 10^8 as eight ASCII bytes, the first digit in the lowest byte,
// computed in parallel lanes of one 64-bit word: two halves of four digits, then four pairs, then
// eight digits, each split by a multiplication by a scaled reciprocal.
std::uint64_t EightDigits(std::uint32_t v) {
    std::uint64_t lanes = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007Full;  // x / 100 for x < 10^4
    lanes = hundreds | ((lanes - 100 * hundreds) << 16);
    const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000Full;  // x / 10 for x < 100
    lanes = tens | ((lanes - 10 * tens) << 8);
    return lanes + 0x3030303030303030ull;
}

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

constexpr std::uint64_t kPowersOfTen64[20] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

// v >> shift rounded to nearest with ties to even; `sticky` says whether anything nonzero lay
// below v's own bits. 0 < shift < 128.
unsigned __int128 ShiftRounded(unsigned __int128 v, int shift, bool sticky) {
    const unsigned __int128 kept = v >> shift;
    const unsigned __int128 rest = v & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    return kept + (up ? 1 : 0);
}

// |x| * 10^k rounded to 64 bits and then to an integer, both to nearest with ties to even: the
// x87's multiplication by the exact power followed by its rounding to an integer, done on the
// integer significand (|x| = significand * 2^(e - 63)), with no value passing through memory.
// For 0 <= k <= 19 and a result below 2^64.
std::uint64_t ScaledByExactPower(std::uint64_t significand, int e, int k) {
    using u128 = unsigned __int128;
    u128 product = static_cast<u128>(significand) * kPowersOfTen64[k];
    int exponent = e - 63;  // the product's value is product * 2^exponent
    const auto high = static_cast<std::uint64_t>(product >> 64);
    if (high != 0) {  // more than 64 bits: the multiplication rounds
        const int shift = 64 - __builtin_clzll(high);
        product = ShiftRounded(product, shift, false);
        exponent += shift;
        if ((product >> 64) != 0) {  // rounded up to 2^64
            product >>= 1;
            ++exponent;
        }
    }
    if (exponent >= 0)
        return static_cast<std::uint64_t>(product << exponent);
    return static_cast<std::uint64_t>(ShiftRounded(product, -exponent, false));
}

// |x| scaled to 18 digits for the exponent estimate q: the integer nearest |x| * 10^(18 - q),
// ties to even. Most values written need a single multiplication by an exact power, done on
// the integer significand; the rest take the 80-bit scaling.
std::uint64_t EighteenDigits(Extended magnitude, const ext::Parts& p, int q) {
    const int k = 18 - q;
    if (k >= 0 && k <= 19)
        return ScaledByExactPower(p.significand, p.exponent - ext::kExponentBias, k);
    return ext::RoundToUnsigned(scale::ByPowerOfTen(magnitude, k));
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
        n = EighteenDigits(magnitude, p, q);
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
    form.q = static_cast<std::int16_t>(q);
    if (sixteenth >= 5 && ++top == k1e15) {  // all fifteen were 9: the carry makes a new first digit
        top = k1e15 / 10;
        ++form.q;
    }
    form.fifteen = top;
    form.length = static_cast<std::uint8_t>(kSignificantDigits - TrailingZeros(top));
    return form;
}

DecimalForm DecimalForm::Of(std::int16_t q, bool negative, std::string_view digits) {
    DecimalForm form;
    form.q = q;
    form.negative = negative;
    form.length = static_cast<std::uint8_t>(digits.size());
    for (int i = 0; i < kSignificantDigits; ++i)
        form.fifteen = form.fifteen * 10 + (i < form.length ? static_cast<std::uint64_t>(digits[i] - '0') : 0);
    return form;
}

std::string DecimalForm::Digits() const {
    if (length == 0)
        return {};
    return std::to_string(fifteen).substr(0, length);
}

std::string DecimalFormToText(const DecimalForm& form, char separator) {
    // The fifteen digits as characters: digits 1 to 7 (after a leading '0') and 8 to 15.
    char digits[16];
    const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(form.fifteen / 100000000));
    const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(form.fifteen % 100000000));
    std::memcpy(digits, &high, 8);
    std::memcpy(digits + 8, &low, 8);
    const char* d = digits + 1;
    const int count = form.length;
    const int q = form.q;

    // The length first, so that the characters go straight into the result.
    std::size_t length = form.negative ? 1 : 0;
    bool scientific = false;
    int t = 0;  // the exponent written in scientific notation
    if (q == kInfinityExponent || q == kNaNExponent) {
        length += 3;
    } else if (q > kSignificantDigits || q < -3) {
        scientific = true;
        t = q - 1;
        const int magnitude = t < 0 ? -t : t;
        length += count + (count > 1 ? 1 : 0) + 1 + (t < 0 ? 1 : 0) +
                  (magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1);
    } else if (q <= 0) {
        length += count == 0 ? 1 : 2 + -q + count;
    } else {
        length += (q > count ? q : count) + (count > q ? 1 : 0);
    }

    std::string text(length, '0');
    char* out = text.data();
    if (form.negative)
        *out++ = '-';
    if (q == kInfinityExponent || q == kNaNExponent) {
        std::memcpy(out, q == kInfinityExponent ? "INF" : "NAN", 3);
    } else if (scientific) {
        // One digit, the rest after the separator, and the exponent q - 1.
        *out++ = d[0];
        if (count > 1) {
            *out++ = separator;
            for (int i = 1; i < count; ++i) *out++ = d[i];
        }
        *out++ = 'E';
        if (t < 0) {
            *out++ = '-';
            t = -t;
        }
        char* last = text.data() + length - 1;
        do {
            *last-- = static_cast<char>('0' + t % 10);
            t /= 10;
        } while (t != 0);
    } else if (q <= 0) {
        // Below one: "0", and for a nonzero value the separator, -q zeros and the digits.
        if (count > 0) {
            out[1] = separator;
            out += 2 - q;  // the zeros are there already
            for (int i = 0; i < count; ++i) *out++ = d[i];
        }
    } else {
        // An integer part of q digits, filled up with the zeros already there.
        for (int i = 0; i < count && i < q; ++i) *out++ = d[i];
        if (count > q) {
            *out++ = separator;
            for (int i = q; i < count; ++i) *out++ = d[i];
        }
    }
    return text;
}

}  // namespace writing

std::string NumberToText(Extended value, char separator) {
    return writing::DecimalFormToText(writing::ToDecimalForm(value), separator);
}
