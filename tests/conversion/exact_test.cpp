// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversion's constants and its nearest-value results, checked against exact arithmetic.
//
// MPFR at 64-bit precision, with the exponent range of the 80-bit format and its subnormals,
// rounds every result exactly once, to nearest with ties to even, as the x87 does: it stands
// for "the 80-bit value nearest to" a number, and it replays the rounded steps of reading one.
// GMP integers decide decimal exponents exactly.
#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bits.h"
#include "constants.h"
#include "conversion.h"
#include "extended.h"
#include "read.h"
#include "seed.h"
#include "write.h"

namespace {

constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a number as 0.1xxx * 2^E. The smallest subnormal, 2^-16445, has E = -16444; the
// largest finite value lies just below 2^16384, E = 16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
// An 80-bit value is significand * 2^(exponent - kUnitShift), its exponent field at least 1.
constexpr int kUnitShift = soft::kBias + 63;

// An MPFR number at the 80-bit precision.
class Exact {
public:
    Exact() {
        mpfr_init2(value_, kPrecision);
        mpfr_set_zero(value_, 1);
    }
    ~Exact() { mpfr_clear(value_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// A GMP integer.
class Integer {
public:
    Integer() { mpz_init(value_); }
    ~Integer() { mpz_clear(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// Each test runs in the 80-bit exponent range and leaves MPFR's default range behind it.
class ExactTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMin_ = mpfr_get_emin();
        savedMax_ = mpfr_get_emax();
        ASSERT_TRUE(mpfr_set_emin(kMinExponent) == 0 && mpfr_set_emax(kMaxExponent) == 0);
    }
    void TearDown() override {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }

private:
    mpfr_exp_t savedMin_ = 0;
    mpfr_exp_t savedMax_ = 0;
};

// Finishes a rounding: an MPFR result below the smallest normal number is rounded again to the
// subnormal's fewer bits, from the first rounding's direction, so that it is rounded once.
void Finish(mpfr_ptr x, int ternary) { mpfr_subnormalize(x, ternary, MPFR_RNDN); }

// The 80-bit value an MPFR number at 64-bit precision in the 80-bit range stands for, built
// from its exact integer significand and binary exponent.
Extended ToExtended(mpfr_srcptr x) {
    ext::Parts p;
    p.negative = mpfr_signbit(x) != 0;
    if (mpfr_zero_p(x))
        return ext::ToExtended(ext::Compose(p));
    if (mpfr_inf_p(x)) {
        p.exponent = 0x7FFF;
        p.significand = soft::kIntegerBit;
        return ext::ToExtended(ext::Compose(p));
    }
    Integer m;
    long e = mpfr_get_z_2exp(m.get(), x);  // x = m * 2^e exactly
    mpz_abs(m.get(), m.get());
    const long bits = static_cast<long>(mpz_sizeinbase(m.get(), 2));
    if (bits > 64)
        ADD_FAILURE() << "more than 64 significant bits";
    // Bring the integer bit to bit 63.
    if (bits < 64) {
        mpz_mul_2exp(m.get(), m.get(), 64 - bits);
        e -= 64 - bits;
    }
    long biased = e + kUnitShift;
    if (biased < 1) {
        // Subnormal: the exponent field is 0 and the unit is that of exponent field 1.
        if (mpz_scan1(m.get(), 0) < static_cast<mp_bitcnt_t>(1 - biased))
            ADD_FAILURE() << "subnormal with more bits than the format holds";
        mpz_fdiv_q_2exp(m.get(), m.get(), 1 - biased);
        biased = 0;
    }
    p.exponent = static_cast<std::uint16_t>(biased);
    p.significand = mpz_get_ui(m.get());
    return ext::ToExtended(ext::Compose(p));
}

// An 80-bit value, finite, into MPFR: exact at 64-bit precision.
void FromExtended(mpfr_ptr out, Extended value) {
    const ext::Parts p = ext::Decompose(value);
    Integer m;
    mpz_set_ui(m.get(), p.significand);
    if (p.negative)
        mpz_neg(m.get(), m.get());
    const long unit = (p.exponent == 0 ? 1 : p.exponent) - kUnitShift;
    ASSERT_EQ(mpfr_set_z_2exp(out, m.get(), unit, MPFR_RNDN), 0);
    if (p.negative && p.significand == 0)
        mpfr_neg(out, out, MPFR_RNDN);
}

// The 80-bit value nearest to a decimal number written in C syntax ("0.15", "1e4932"), ties to
// even. `exact` tells whether it needed no rounding.
Extended Nearest(const char* decimal, bool* exact = nullptr) {
    Exact x;
    const int ternary = mpfr_strtofr(x.get(), decimal, nullptr, 10, MPFR_RNDN);
    Finish(x.get(), ternary);
    if (exact)
        *exact = ternary == 0;
    return ToExtended(x.get());
}

// x * 10^n by the scaling's own steps: by 10^(n mod 32), by 10^(32 ((n div 32) mod 16)), by
// 10^(512 (n div 512)), dividing for negative n, each power the stored 80-bit constant and each
// step rounded once.
void ModelScale(mpfr_ptr x, int n) {
    if (n == 0)
        return;
    if (n >= 5120) {
        mpfr_set_inf(x, 1);
        return;
    }
    if (n <= -5120) {
        mpfr_set_zero(x, 1);
        return;
    }
    const int m = n < 0 ? -n : n;
    auto apply = [&](const ext::Parts& power) {
        Exact p;
        FromExtended(p.get(), ext::ToExtended(ext::Compose(power)));
        const int t = n < 0 ? mpfr_div(x, x, p.get(), MPFR_RNDN) : mpfr_mul(x, x, p.get(), MPFR_RNDN);
        Finish(x, t);
    };
    apply(constants::kPowersOfTen[m % 32]);
    if ((m / 32) % 16 != 0)
        apply(constants::kPowersOfTen32[(m / 32) % 16]);
    if (m / 512 != 0)
        apply(constants::kPowersOfTen512[m / 512]);
}

// What reading computes from the digits of a text (separator left out, leading zeros kept) and
// its scale n (exponent minus fraction digits): each digit taken in by a rounded
// multiplication by ten and a rounded addition, then the scaling, then the sign. Nothing when
// a step overflows, which rejects the text.
std::optional<Extended> ModelRead(bool negative, std::string_view digits, int n) {
    Exact acc;
    for (const char d : digits) {
        mpfr_mul_ui(acc.get(), acc.get(), 10, MPFR_RNDN);
        mpfr_add_ui(acc.get(), acc.get(), static_cast<unsigned long>(d - '0'), MPFR_RNDN);
        if (mpfr_inf_p(acc.get()))
            return std::nullopt;
    }
    ModelScale(acc.get(), n);
    if (mpfr_inf_p(acc.get()))
        return std::nullopt;
    if (negative)
        mpfr_neg(acc.get(), acc.get(), MPFR_RNDN);
    return ToExtended(acc.get());
}

std::string Power(int k) { return "1e" + std::to_string(k); }

// ---- The constants ------------------------------------------------------------------------

TEST_F(ExactTest, EveryPowerOfTenIsTheNearestValue) {
    for (int k = 0; k < 32; ++k) {
        bool exact = false;
        EXPECT_BITS(ext::Compose(constants::kPowersOfTen[k]), Nearest(Power(k).c_str(), &exact)) << "10^" << k;
        // 10^27 = 2^27 * 5^27 and 5^27 < 2^64 still; 5^28 needs 66 bits.
        EXPECT_EQ(exact, k <= 27) << "10^" << k;
    }
    for (int j = 0; j < 16; ++j)
        EXPECT_BITS(ext::Compose(constants::kPowersOfTen32[j]), Nearest(Power(32 * j).c_str())) << "10^" << 32 * j;
    for (int i = 0; i < 10; ++i)
        EXPECT_BITS(ext::Compose(constants::kPowersOfTen512[i]), Nearest(Power(512 * i).c_str())) << "10^" << 512 * i;
}

TEST_F(ExactTest, FuntFactorsAreEachTheirOwnNearestValue) {
    EXPECT_BITS(ext::Compose(constants::kFuntInKilograms), Nearest("0.40951241"));
    EXPECT_BITS(ext::Compose(constants::kFuntInGrams), Nearest("409.51241"));
}

// ---- The decimal-exponent estimate of writing ---------------------------------------------

// Compares m * 2^s * 10^n with t * 10^k, all exactly.
int CompareScaled(std::uint64_t m, long s, long n, unsigned long t, long k) {
    Integer left, right, power;
    mpz_set_ui(left.get(), m);
    mpz_set_ui(right.get(), t);
    // Each power goes to the side where its exponent is positive.
    if (s >= 0)
        mpz_mul_2exp(left.get(), left.get(), static_cast<mp_bitcnt_t>(s));
    else
        mpz_mul_2exp(right.get(), right.get(), static_cast<mp_bitcnt_t>(-s));
    const long d = n - k;
    mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(d >= 0 ? d : -d));
    mpz_ptr side = d >= 0 ? left.get() : right.get();
    mpz_mul(side, side, power.get());
    return mpz_cmp(left.get(), right.get());
}

// Writing scales |x| by 10^(18 - q), q the estimate made from its binary exponent, and rounds
// to an integer N; where q is right, the exact scaled value lies in [10^17, 10^18). An N of
// 10^18 or more is divided once by ten (the estimate one too low, or a rounding up to 10^18);
// an N below 10^17 makes writing step q down once and scale again (the estimate one too high).
// Neither correction repeats. So for every value the exact scaled value must lie in
// [10^16, 10^19), and far enough inside that the roundings of the scaling (at most three
// constants and three steps, each within half a unit in the 64th bit, under 2^-61 together)
// cannot push it over an edge: a step down from just above 10^16 must still land at 10^17 or
// more, and a division by ten from just below 10^19 must stay below 10^18. The scaled value
// grows with |x|, so the smallest and the largest value of each binade bound all of it.
TEST_F(ExactTest, DecimalExponentEstimateIsOffByAtMostOneStepEitherWay) {
    constexpr std::uint64_t kSmallest = soft::kIntegerBit;  // 2^e
    constexpr std::uint64_t kLargest = ~std::uint64_t{0};   // 2^(e+1) minus one unit
    constexpr long kMargin = 60;                            // 2^-60 of headroom at each edge
    int tooHigh = 0, tooLow = 0;
    for (int field = 1; field <= 32766; ++field) {
        const int e = field - soft::kBias;
        const int q = writing::EstimateDecimalExponent(e);
        for (const std::uint64_t m : {kSmallest, kLargest}) {
            // x = m * 2^(e - 63); y = x * 10^(18 - q). Compare y * 2^kMargin with
            // 10^16 * (2^kMargin + 1) and with 10^19 * (2^kMargin - 1).
            const long s = e - 63 + kMargin;
            const long n = 18 - q;
            Integer low, high;
            mpz_ui_pow_ui(low.get(), 2, kMargin);
            mpz_add_ui(low.get(), low.get(), 1);
            mpz_ui_pow_ui(high.get(), 2, kMargin);
            mpz_sub_ui(high.get(), high.get(), 1);
            // Both bounds fit in 64 bits.
            const bool aboveLow = CompareScaled(m, s, n, mpz_get_ui(low.get()), 16) >= 0;
            const bool belowHigh = CompareScaled(m, s, n, mpz_get_ui(high.get()), 19) < 0;
            EXPECT_TRUE(aboveLow && belowHigh)
                << "exponent field " << field << (m == kSmallest ? ", smallest" : ", largest")
                << " value of the binade: estimate " << q << (aboveLow ? " too low" : " too high");
            if (CompareScaled(m, e - 63, n, 1, 17) < 0)
                ++tooHigh;
            if (CompareScaled(m, e - 63, n, 1, 18) >= 0)
                ++tooLow;
        }
    }
    // Both corrections are needed: the estimate errs each way somewhere.
    EXPECT_GT(tooHigh, 0);
    EXPECT_GT(tooLow, 0);
}

// ---- Scaling by powers of ten -------------------------------------------------------------

// Every n the scaling accepts, on values that exercise each range: exactness, rounding in
// every step, results that become subnormal or zero, and the infinity and zero beyond +-5120.
TEST_F(ExactTest, ScalingRoundsEachOfItsStepsOnce) {
    const Extended values[] = {
        1.0L,
        -3.0L,
        ext::ToExtended(ext::Compose(constants::kFuntInKilograms)),
        Bits(false, 0x0001, 0x8000000000000000ull),  // smallest normal
        Bits(false, 0x0000, 0x0000000000000001ull),  // smallest subnormal
        Bits(false, 0x7FFE, 0xFFFFFFFFFFFFFFFFull),  // largest finite
    };
    for (const Extended x : values) {
        for (int n = -5125; n <= 5125; ++n) {
            Exact model;
            FromExtended(model.get(), x);
            ModelScale(model.get(), n);
            EXPECT_BITS(ScaleByPowerOfTen(x, n), ToExtended(model.get())) << Hex(x) << " scaled by 10^" << n;
        }
    }
}

// ---- Reading: where the result is the nearest value ---------------------------------------

struct NearestCase {
    const char* text;     // with the comma as separator
    const char* decimal;  // its value, in C syntax
    const char* why;
};

TEST_F(ExactTest, TextsThatReadAsTheNearestValue) {
    const NearestCase cases[] = {
        {"0,1", "0.1", "one correctly rounded division, 1 / 10"},
        {"1,5e-1", "0.15", "the exponent and the fraction digits together: 15 / 100"},
        {"1e500", "1e500", "10^20 times the stored 10^480, itself rounded, and still the nearest"},
        {"1e0500", "1e500", "a leading zero of the exponent changes nothing"},
        {"1e4932", "1e4932", "three rounded steps, 10^4, 10^320, 10^4608, to near the top of the range"},
    };
    for (const NearestCase& c : cases) {
        const Extended nearest = Nearest(c.decimal);
        EXPECT_BITS(TextToNumber(c.text, ','), nearest) << c.text << ": " << c.why;
    }
    // 10^4932 stays below the largest finite value.
    EXPECT_LT(TextToNumber("1e4932", ','), Bits(false, 0x7FFE, 0xFFFFFFFFFFFFFFFFull));
}

// 10^33 is 10^1 times the rounded 10^32, and that product rounds up past the nearest value.
TEST_F(ExactTest, TenToTheThirtyThirdReadsOneUnitAboveTheNearest) {
    const Extended nearest = Nearest("1e33");
    EXPECT_BITS(TextToNumber("1e33", ','), NextUp(nearest));
    // The steps themselves give that, not a fault of reading.
    EXPECT_BITS(*ModelRead(false, "1", 33), NextUp(nearest));
}

// 1 / 10^12 / 10^320 / 10^4608: the last division lands below the smallest normal value and
// is rounded once, straight to the subnormal's fewer bits (not first to 64 bits and then again).
TEST_F(ExactTest, TenToTheMinus4940IsTheSubnormalTheStepsGive) {
    const Extended read = TextToNumber("1e-4940", ',');
    const ext::Parts p = ext::Decompose(read);
    EXPECT_EQ(p.exponent, 0);
    EXPECT_NE(p.significand, 0u);
    EXPECT_FALSE(p.negative);
    EXPECT_BITS(read, *ModelRead(false, "1", -4940));
}

// A random text of at most maxDigits significant digits, leading zeros, a separator anywhere, an
// exponent, a sign and blanks; n = exponent - fraction digits from -27 to 27.
struct RandomText {
    std::string text;
    std::string decimal;  // the same number in C syntax
    bool negative = false;
    std::string digits;  // all digits in text order
    int n = 0;
};

RandomText MakeText(std::mt19937_64& random, char separator, int maxDigits, int minN, int maxN) {
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    RandomText r;
    const int leadingZeros = pick(0, 3) == 0 ? pick(1, 4) : 0;
    const int significant = pick(0, 15) == 0 ? 0 : pick(1, maxDigits);
    r.digits.assign(static_cast<std::size_t>(leadingZeros), '0');
    for (int i = 0; i < significant; ++i)
        r.digits += static_cast<char>('0' + (i == 0 ? pick(1, 9) : pick(0, 9)));
    if (r.digits.empty())
        r.digits = "0";
    const int length = static_cast<int>(r.digits.size());
    // Fraction digits, and an exponent that brings n into range.
    const int fraction = pick(0, length);
    const int exponent = pick(minN, maxN) + fraction;
    r.n = exponent - fraction;
    r.negative = pick(0, 1) == 1;
    const std::string integerPart = r.digits.substr(0, static_cast<std::size_t>(length - fraction));
    const std::string fractionPart = r.digits.substr(static_cast<std::size_t>(length - fraction));
    const bool showSeparator = fraction > 0 || pick(0, 3) == 0;
    std::string exponentText;
    if (exponent != 0 || pick(0, 3) == 0) {
        exponentText = pick(0, 1) ? "e" : "E";
        if (exponent < 0)
            exponentText += '-';
        else if (pick(0, 2) == 0)
            exponentText += '+';
        exponentText += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    r.text = std::string(static_cast<std::size_t>(pick(0, 1)), ' ') + (r.negative ? "-" : "") + integerPart +
             (showSeparator ? std::string(1, separator) : "") + fractionPart + exponentText +
             std::string(static_cast<std::size_t>(pick(0, 1)), ' ');
    r.decimal = std::string(r.negative ? "-" : "") + r.digits + "e" + std::to_string(r.n);
    return r;
}

// Up to 19 significant digits the digits form an exact integer, and with n from -27 to 27 one
// correctly rounded multiplication or division by an exact power gives the nearest value.
TEST_F(ExactTest, ShortTextsWithSmallScalesReadAsTheNearestValue) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < 100000 && failures < 20; ++i) {
        const char separator = i % 2 ? ',' : '.';
        const RandomText r = MakeText(random, separator, 19, -27, 27);
        const Extended read = TextToNumber(r.text, separator);
        const Extended nearest = Nearest(r.decimal.c_str());
        if (Hex(read) != Hex(nearest)) {
            ++failures;
            ADD_FAILURE() << "'" << r.text << "' read as " << Hex(read) << ", nearest " << Hex(nearest) << " (seed "
                          << seed << ")";
        }
    }
}

// The exact integer scaling on its own: digits below 2^64 times or divided by an exact power of
// ten, the nearest value, for every scale it takes and digits of every length.
TEST_F(ExactTest, TheExactScalingGivesTheNearestValue) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int scale = -reading::kExactScaleLimit; scale <= reading::kExactScaleLimit; ++scale) {
        for (int i = 0; i < 3000 && failures < 20; ++i) {
            std::uint64_t digits = random() >> (random() % 64);
            if (i < 3)  // the ends: 1, 2^64 - 1, and a tie-prone power of two
                digits = i == 0 ? 1 : i == 1 ? ~std::uint64_t{0} : std::uint64_t{1} << 63;
            if (digits == 0)
                continue;
            const std::string decimal = std::to_string(digits) + "e" + std::to_string(scale);
            const std::string got = Hex(reading::ExactScale(digits, scale));
            const std::string nearest = Hex(Nearest(decimal.c_str()));
            if (got != nearest) {
                ++failures;
                ADD_FAILURE() << decimal << " scaled to " << got << ", nearest " << nearest << " (seed " << seed << ")";
            }
        }
    }
}

// Around 2^64 the accumulator stops being exact: from there each digit rounds.
TEST_F(ExactTest, TextsAroundTwoToThe64ReadAsTheirStepsGive) {
    struct Case {
        const char* text;
        const char* digits;
        int n;
        const char* why;
    };
    const Case cases[] = {
        {"18446744073709551615", "18446744073709551615", 0, "2^64 - 1, the last exact accumulator"},
        {"18446744073709551616", "18446744073709551616", 0, "2^64: times ten exact, the digit exact"},
        {"18446744073709551617", "18446744073709551617", 0, "2^64 + 1: a tie, to the even 2^64"},
        {"18446744073709551619", "18446744073709551619", 0, "2^64 + 3: a tie, to the even 2^64 + 4"},
        {"1844674407370955161,7", "18446744073709551617", -1, "rounded to 2^64, then divided by ten"},
        {"184467440737095516175e-2", "184467440737095516175", -2, "two digits past 2^64"},
        {"99999999999999999999", "99999999999999999999", 0, "twenty nines: the last digit rounds"},
        {"0,00000000000000000000123456789012345678901", "000000000000000000000123456789012345678901", -41,
         "a long fraction behind leading zeros"},
    };
    for (const Case& c : cases)
        EXPECT_BITS(TextToNumber(c.text, ','), *ModelRead(false, c.digits, c.n)) << c.text << ": " << c.why;
}

// Beyond that the steps, not the nearest value, define the result: long digit strings whose
// accumulation rounds, and scales over the whole range, subnormal results and overflow
// included.
TEST_F(ExactTest, AnyTextReadsAsItsRoundedStepsGive) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < 40000 && failures < 20; ++i) {
        // Half with scales near zero, where long digit strings decide; half over the whole
        // range (the exponent stays at four digits, all of them read).
        const RandomText r = i % 2 ? MakeText(random, ',', 45, -40, 40) : MakeText(random, ',', 45, -4990, 4950);
        const std::optional<Extended> model = ModelRead(r.negative, r.digits, r.n);
        std::string got;
        try {
            got = Hex(TextToNumber(r.text, ','));
        } catch (const EConvertError&) {
            got = "rejected";
        }
        const std::string expected = model ? Hex(*model) : "rejected";
        if (got != expected) {
            ++failures;
            ADD_FAILURE() << "'" << r.text << "' read as " << got << ", its steps give " << expected << " (seed "
                          << seed << ")";
        }
    }
}

}  // namespace
