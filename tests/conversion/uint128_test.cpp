// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 128-bit integer in two words (wide::Uint128, which u128 is where the compiler has no
// 128-bit integer) against a reference: every operation the library uses, on boundary rows and
// on seeded random operands of the shapes that carries, borrows and the division's corrections
// need. Each operation is written once, as a generic lambda, and run on both types. The
// references: the compiler's unsigned __int128 where it has one, and on every target Limbs, four
// 32-bit limbs in schoolbook arithmetic, so that the two words are tested where the compiler
// has no such type (32-bit PowerPC, big-endian, among them); where both exist every test runs
// with each, which checks the limbs against the compiler's type as well.
#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <type_traits>

#include "seed.h"
#include "uint128.h"

namespace {

using wide::Uint128;

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// An unsigned 128-bit integer in four 32-bit limbs, the lowest first, modulo 2^128: each
// operation limb by limb with 64-bit intermediates, the division one bit at a time.
class Limbs {
public:
    constexpr Limbs() = default;
    // Implicit, as a word converts to unsigned __int128.
    constexpr Limbs(std::uint64_t n)
        : limb_{static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n >> 32), 0, 0} {}

    template <std::integral T>
    explicit constexpr operator T() const {
        return static_cast<T>((std::uint64_t{limb_[1]} << 32) | limb_[0]);
    }

    friend constexpr Limbs operator+(Limbs a, Limbs b) {
        std::uint64_t carry = 0;
        for (int i = 0; i < 4; ++i) {
            carry += std::uint64_t{a.limb_[i]} + b.limb_[i];
            a.limb_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return a;
    }
    friend constexpr Limbs operator-(Limbs a, Limbs b) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t d = std::uint64_t{a.limb_[i]} - b.limb_[i] - borrow;
            a.limb_[i] = static_cast<std::uint32_t>(d);
            borrow = d >> 63;
        }
        return a;
    }
    // The partial products below 2^128; each step's sum stays below 2^64.
    friend constexpr Limbs operator*(Limbs a, Limbs b) {
        Limbs p;
        for (int i = 0; i < 4; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; i + j < 4; ++j) {
                carry += std::uint64_t{a.limb_[i]} * b.limb_[j] + p.limb_[i + j];
                p.limb_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
        }
        return p;
    }
    friend constexpr Limbs operator/(Limbs a, std::uint64_t d) {
        std::uint64_t r = 0;
        return DivMod(a, d, r);
    }
    friend constexpr Limbs operator%(Limbs a, std::uint64_t d) {
        std::uint64_t r = 0;
        DivMod(a, d, r);
        return r;
    }

    // By 0 to 127 bits: each limb from the two it straddles.
    friend constexpr Limbs operator<<(Limbs a, int n) {
        Limbs r;
        const int whole = n / 32, bits = n % 32;
        for (int i = whole; i < 4; ++i) {
            const std::uint64_t pair =
                (std::uint64_t{a.limb_[i - whole]} << 32) | (i - whole > 0 ? a.limb_[i - whole - 1] : 0);
            r.limb_[i] = static_cast<std::uint32_t>(pair >> (32 - bits));
        }
        return r;
    }
    friend constexpr Limbs operator>>(Limbs a, int n) {
        Limbs r;
        const int whole = n / 32, bits = n % 32;
        for (int i = 0; i + whole < 4; ++i) {
            const std::uint64_t pair =
                (i + whole < 3 ? std::uint64_t{a.limb_[i + whole + 1]} << 32 : 0) | a.limb_[i + whole];
            r.limb_[i] = static_cast<std::uint32_t>(pair >> bits);
        }
        return r;
    }

    friend constexpr Limbs operator&(Limbs a, Limbs b) {
        return Each(a, b, [](auto x, auto y) { return x & y; });
    }
    friend constexpr Limbs operator|(Limbs a, Limbs b) {
        return Each(a, b, [](auto x, auto y) { return x | y; });
    }
    friend constexpr Limbs operator^(Limbs a, Limbs b) {
        return Each(a, b, [](auto x, auto y) { return x ^ y; });
    }
    friend constexpr Limbs operator~(Limbs a) {
        return Each(a, a, [](auto x, auto) { return ~x; });
    }

    constexpr Limbs& operator+=(Limbs b) { return *this = *this + b; }
    constexpr Limbs& operator-=(Limbs b) { return *this = *this - b; }

    friend constexpr bool operator==(const Limbs&, const Limbs&) = default;
    friend constexpr std::strong_ordering operator<=>(const Limbs& a, const Limbs& b) {
        for (int i = 3; i >= 0; --i)
            if (a.limb_[i] != b.limb_[i])
                return a.limb_[i] <=> b.limb_[i];
        return std::strong_ordering::equal;
    }

private:
    template <typename Op>
    static constexpr Limbs Each(Limbs a, Limbs b, Op op) {
        for (int i = 0; i < 4; ++i)
            a.limb_[i] = static_cast<std::uint32_t>(op(a.limb_[i], b.limb_[i]));
        return a;
    }

    // Restoring division, a bit of the dividend at a time, the remainder in a word and the bit
    // that doubling it carries out.
    static constexpr Limbs DivMod(Limbs a, std::uint64_t d, std::uint64_t& remainder) {
        Limbs q;
        std::uint64_t r = 0;
        for (int bit = 127; bit >= 0; --bit) {
            const bool carried = (r >> 63) != 0;
            r = (r << 1) | ((a.limb_[bit / 32] >> (bit % 32)) & 1);
            if (carried || r >= d) {
                r -= d;
                q.limb_[bit / 32] |= std::uint32_t{1} << (bit % 32);
            }
        }
        remainder = r;
        return q;
    }

    std::array<std::uint32_t, 4> limb_{};
};

// A row's operand, in two words; a row writes an operand of one word as a number.
struct Value {
    constexpr Value(std::uint64_t word) : low(word) {}
    constexpr Value(std::uint64_t highWord, std::uint64_t lowWord) : high(highWord), low(lowWord) {}
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};
constexpr Value W(std::uint64_t high, std::uint64_t low) { return {high, low}; }

template <typename R>
R As(Value v) {
    return (R{v.high} << 64) | R{v.low};
}
template <typename R>
Uint128 Words(R n) {
    return Uint128::FromWords(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n));
}

std::string Hex(std::uint64_t high, std::uint64_t low) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llX:%016llX", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}
template <typename R>
std::string Hex(R n) {
    return Hex(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n));
}
std::string Hex(Uint128 n) { return Hex(n.high(), n.low()); }

// The zero bits above the highest one of a nonzero value, a bit at a time.
template <typename R>
int LeadingZerosOf(R n) {
    int zeros = 0;
    while ((static_cast<std::uint64_t>(n >> (127 - zeros)) & 1) == 0)
        ++zeros;
    return zeros;
}

// Every binary operation on a and b, as the library writes them, each on both types.
template <typename R>
testing::AssertionResult SameArithmetic(R a, R b) {
    const auto same = [&](const char* name, auto op) -> testing::AssertionResult {
        const R expected = op(a, b);
        const Uint128 words = op(Words(a), Words(b));
        if (Hex(words) == Hex(expected))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << Hex(a) << " " << name << " " << Hex(b) << ": " << Hex(words) << ", not " << Hex(expected);
    };
    const auto compared = [&](const char* name, auto op) -> testing::AssertionResult {
        if (op(Words(a), Words(b)) == op(a, b))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << Hex(a) << " " << name << " " << Hex(b) << " differs";
    };
    for (const testing::AssertionResult& r : {
             same("+", [](auto x, auto y) { return x + y; }),
             same("-", [](auto x, auto y) { return x - y; }),
             same("*", [](auto x, auto y) { return x * y; }),
             same("&", [](auto x, auto y) { return x & y; }),
             same("|", [](auto x, auto y) { return x | y; }),
             same("^", [](auto x, auto y) { return x ^ y; }),
             same("~", [](auto x, auto) { return ~x; }),
             same("+=", [](auto x, auto y) { return x += y; }),
             same("-=", [](auto x, auto y) { return x -= y; }),
             // The products of the library: a word by a word, and by a small constant.
             same("word * word",
                  [](auto x, auto y) {
                      using T = decltype(x);
                      return static_cast<T>(static_cast<std::uint64_t>(x)) * static_cast<std::uint64_t>(y);
                  }),
             same("* 10", [](auto x, auto) { return x * 10; }),
             compared("==", [](auto x, auto y) { return x == y; }),
             compared("!=", [](auto x, auto y) { return x != y; }),
             compared("<", [](auto x, auto y) { return x < y; }),
             compared("<=", [](auto x, auto y) { return x <= y; }),
             compared(">", [](auto x, auto y) { return x > y; }),
             compared(">=", [](auto x, auto y) { return x >= y; }),
             compared("<=>", [](auto x, auto y) { return x <=> y; }),
             compared("!= 0", [](auto x, auto) { return x != 0; }),
             compared("to a word", [](auto x, auto) { return static_cast<std::uint64_t>(x); }),
             compared("to int", [](auto x, auto) { return static_cast<int>(x); }),
         }) {
        if (!r)
            return r;
    }
    if (a != 0 && wide::LeadingZeros(Words(a)) != LeadingZerosOf(a))
        return testing::AssertionFailure() << "leading zeros of " << Hex(a) << ": " << wide::LeadingZeros(Words(a))
                                           << ", not " << LeadingZerosOf(a);
    return testing::AssertionSuccess();
}

template <typename R>
testing::AssertionResult SameShifts(R a, int n) {
    if (Hex(Words(a) << n) != Hex(a << n))
        return testing::AssertionFailure() << Hex(a) << " << " << n << ": " << Hex(Words(a) << n);
    if (Hex(Words(a) >> n) != Hex(a >> n))
        return testing::AssertionFailure() << Hex(a) << " >> " << n << ": " << Hex(Words(a) >> n);
    return testing::AssertionSuccess();
}

// The division of the whole value by a word (quotient of up to 128 bits), its remainder, and the
// division of a two-word dividend whose high word lies below the divisor, in words and by
// DivideWide (on x86-64 one instruction).
template <typename R>
testing::AssertionResult SameDivision(R a, std::uint64_t d) {
    const std::string what = Hex(a) + " by " + Hex(0, d);
    if (Hex(Words(a) / d) != Hex(a / d))
        return testing::AssertionFailure() << what << ": quotient " << Hex(Words(a) / d);
    if (Hex(Words(a) % d) != Hex(a % d))
        return testing::AssertionFailure() << what << ": remainder " << Hex(Words(a) % d);
    const std::uint64_t high = static_cast<std::uint64_t>(a >> 64) % d, low = static_cast<std::uint64_t>(a);
    const R n = As<R>(W(high, low));
    std::uint64_t r = 0;
    const std::uint64_t q = wide::DivideWords(high, low, d, r);
    if (q != static_cast<std::uint64_t>(n / d) || r != static_cast<std::uint64_t>(n % d))
        return testing::AssertionFailure() << Hex(n) << " by " << Hex(0, d) << ": DivideWords " << Hex(q, r);
    std::uint64_t r2 = 0;
    const std::uint64_t q2 = wide::DivideWide(high, low, d, r2);
    if (q2 != q || r2 != r)
        return testing::AssertionFailure() << Hex(n) << " by " << Hex(0, d) << ": DivideWide " << Hex(q2, r2);
    return testing::AssertionSuccess();
}

struct PairRow {
    Value a, b;
    const char* why;
};

const PairRow kPairs[] = {
    {W(0, kOnes), 1, "the low word's carry goes into the high word"},
    {W(kOnes, kOnes), 1, "the sum wraps past 2^128 to zero"},
    {0, 1, "the borrow runs through both words: all ones"},
    {W(1, 0), 1, "the borrow comes from the high word alone"},
    {W(5, 0), W(4, kOnes), "the high word decides the order against a larger low word"},
    {W(7, 9), W(7, 9), "equal: neither is less"},
    {W(7, 9), W(7, 8), "equal high words: the low word decides"},
    {kOnes, kOnes, "the largest product of two words, (2^64 - 1)^2"},
    {0xFFFFFFFFull, 0x100000001ull, "the middle of the halves' products carries into the high word"},
    {0xFFFFFFFF00000000ull, 0xFFFFFFFF00000000ull, "only the upper halves multiply"},
    {W(3, kOnes), W(5, kOnes), "the high words' products wrap off the top"},
    {W(kTop, 0), 2, "a product whose only bit passes 2^128"},
    {W(0, kTop), W(kTop, 0), "the top bit of either word"},
    {W(0x8000000000000001ull, 1), 0, "no leading zeros; a zero operand"},
    {1, W(1, 0), "leading zeros: 127, and 63"},
};

// The suite runs once for each reference, named by it: Uint128Against/Builtin and /Limbs.
template <typename R>
class Uint128Against : public testing::Test {};
#if defined(__SIZEOF_INT128__)
using References = testing::Types<wide::Builtin, Limbs>;
#else
using References = testing::Types<Limbs>;
#endif
struct ReferenceName {
    template <typename R>
    static std::string GetName(int) {
        return std::is_same_v<R, Limbs> ? "Limbs" : "Builtin";
    }
};
TYPED_TEST_SUITE(Uint128Against, References, ReferenceName);

TYPED_TEST(Uint128Against, ArithmeticRows) {
    using R = TypeParam;
    for (const PairRow& row : kPairs) {
        EXPECT_TRUE(SameArithmetic(As<R>(row.a), As<R>(row.b))) << row.why;
        EXPECT_TRUE(SameArithmetic(As<R>(row.b), As<R>(row.a))) << row.why << ", swapped";
    }
}

TYPED_TEST(Uint128Against, ShiftsByEveryCount) {
    // Bits at both ends of both words, which a shift carries across the boundary or drops off.
    for (const Value a : {W(0x8000000000000001ull, 0x8000000000000001ull), W(kOnes, kOnes), Value{1},
                          W(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull)})
        for (int n = 0; n < 128; ++n)
            ASSERT_TRUE(SameShifts(As<TypeParam>(a), n));
}

struct DivisionRow {
    Value a;
    std::uint64_t d;
    const char* why;
};

const DivisionRow kDivisions[] = {
    {W(kOnes, kOnes), 1, "a divisor of 1 is normalised by 63 bits; the quotient has 128"},
    {W(kOnes, kOnes), kOnes, "the largest divisor needs no normalising"},
    {W(kTop - 1, kOnes), kTop, "a power of two: the remainder is the low bits"},
    {W(kOnes - 1, kOnes), kOnes, "the largest quotient and remainder of two words: 2^64 - 1, 2^64 - 2"},
    {W(0x8000000000000000ull, 0), 0x80000000FFFFFFFFull, "the first digit's estimate two too high"},
    {W(0x80000001ECFC6737ull, 0x130D84F91BF14B09ull), 0x80000001ECFC6738ull, "both digits' estimates two too high"},
    {W(0xFFFFFFFEull, kOnes), 0xFFFFFFFFull, "a divisor of one digit, normalised by 32 bits"},
    {W(0x0000000100000000ull, 0), 0x100000000ull, "the divisor's lower half zero"},
    {W(12345, 67890), 10000000000000000000ull, "10^19, the largest power of ten that reading divides by"},
    {W(0, 5), 7, "a dividend of one word, above the divisor"},
    {W(0, 3), 7, "a dividend below the divisor: quotient 0"},
    {W(6, 0), 7, "the high word one less than the divisor"},
};

TYPED_TEST(Uint128Against, DivisionRows) {
    for (const DivisionRow& row : kDivisions)
        EXPECT_TRUE(SameDivision(As<TypeParam>(row.a), row.d)) << row.why;
}

// Operands of the shapes where word arithmetic goes wrong: any bits, one word, next to a power
// of two, runs of leading zeros in either word, next to all ones.
template <typename R>
R Operand(std::mt19937_64& random) {
    const std::uint64_t h = random(), l = random();
    switch (random() % 5) {
        case 0:
            return As<R>(W(h, l));
        case 1:
            return l;
        case 2:
            return (R{1} << static_cast<int>(h % 128)) + (l % 5) - 2;
        case 3:
            return As<R>(W(h >> (l % 64), l >> (h % 64)));
        default:
            return ~As<R>(W(0, l % 4));
    }
}

std::uint64_t Divisor(std::mt19937_64& random) {
    const std::uint64_t r = random();
    switch (random() % 4) {
        case 0:
            return r | 1;
        case 1:
            return r | kTop;  // normalised already, as the library's significands
        case 2:
            return (r >> (random() % 64)) | 1;
        default:
            return (kTop | (r & 0xFFFFFFFFull)) >> (random() % 64);  // upper half a power of two
    }
}

TYPED_TEST(Uint128Against, RandomOperands) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    for (int i = 0; i < 200000; ++i) {
        const TypeParam a = Operand<TypeParam>(random), b = Operand<TypeParam>(random);
        ASSERT_TRUE(SameArithmetic(a, b)) << "seed " << seed << ", case " << i;
        ASSERT_TRUE(SameShifts(a, static_cast<int>(random() % 128))) << "seed " << seed << ", case " << i;
        ASSERT_TRUE(SameDivision(a, Divisor(random))) << "seed " << seed << ", case " << i;
    }
}

}  // namespace
