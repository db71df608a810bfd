// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing, checked against writing done step by step (write_by_steps.h) over random values of
// the whole range. The library's own code takes shortcuts (integer scaling, digits in parallel,
// its own buffers); this catches a shortcut gone wrong.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bits.h"
#include "conversion.h"
#include "seed.h"
#include "write_by_steps.h"

namespace {

TEST(NumberToTextSweep, AgreesWithAPlainRenderingOfTheSteps) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponentField(1, 32766);
    std::uniform_int_distribution<int> nearOne(16383 - 80, 16383 + 80);
    for (int i = 0; i < 300000; ++i) {
        const bool negative = random() & 1;
        // Half over the whole range, half where the plain notation and its edges are.
        const auto field = static_cast<std::uint16_t>(i % 2 ? exponentField(random) : nearOne(random));
        std::uint64_t significand = random() | kIntegerBit;
        if (i % 7 == 0)  // runs of ones and zeros: values right at decimal ties and carries
            significand = (i % 14 == 0) ? ~std::uint64_t{0} : kIntegerBit;
        const Extended x = Bits(negative, field, significand);
        ASSERT_EQ(NumberToText(x, ','), testsupport::WriteBySteps(x, ',').value())
            << Hex(x) << " at step " << i << ", seed " << seed;
    }
}

// Significands whose product with 5^k lies just below or above a power of two: the 64-bit
// rounding of that product then carries into a new top bit, or only just does not. Written at
// every exponent from 10^-12 to 10^20, which scales them by every exact power 10^0 to 10^27.
// floor(2^m / p) for 0 < p < 2^63, by long division a bit at a time, in words alone; false when
// the quotient does not fit in 64 bits.
bool QuotientOfAPowerOfTwo(int m, std::uint64_t p, std::uint64_t& quotient) {
    std::uint64_t q = 0, r = 0;  // r < p, so 2r + 1 does not overflow
    for (int bit = m; bit >= 0; --bit) {
        if ((q >> 63) != 0)
            return false;
        r = (r << 1) | (bit == m ? 1 : 0);
        q <<= 1;
        if (r >= p) {
            r -= p;
            q |= 1;
        }
    }
    quotient = q;
    return true;
}

TEST(NumberToTextSweep, ProductsNextToAPowerOfTwoRoundAsTheStepsDo) {
    std::uint64_t fivePower = 1;
    for (int k = 0; k <= 27; ++k, fivePower *= 5) {
        for (int m = 63; m < 128; ++m) {
            std::uint64_t below = 0;
            if (!QuotientOfAPowerOfTwo(m, fivePower, below) || below < kIntegerBit)
                continue;
            for (const std::uint64_t significand : {below - 1, below, below + 1}) {
                if (significand < kIntegerBit)
                    continue;
                for (int field = 16383 - 40; field <= 16383 + 66; ++field) {
                    const Extended x = Bits(false, static_cast<std::uint16_t>(field), significand);
                    ASSERT_EQ(NumberToText(x, ','), testsupport::WriteBySteps(x, ',').value()) << Hex(x);
                }
            }
        }
    }
}

// Nineteen-digit values whose last digits lie at the roundings' edges: the dropped digit a tie
// (…4995), one either side of it, the fifteen digits all nines. Read at many scales, so that
// the exponent estimate is one too low at some of them and the nineteenth digit is dropped.
TEST(NumberToTextSweep, NineteenDigitsAtTheRoundingEdgesAsTheStepsGive) {
    const char* const kDigits[] = {
        "1000000000000004995", "1000000000000004994", "1000000000000004996", "1000000000000005005",
        "1000000000000014995", "1000000000000009995", "1000000000000000005", "1000000000000000015",
        "9999999999999994995", "9999999999999995000", "9999999999999999994", "9999999999999999995",
        "9999999999999999999", "1152921504606846975", "5000000000000004995", "2000000000000009994",
    };
    for (const char* digits : kDigits) {
        for (int exponent = -80; exponent <= 80; ++exponent) {
            const std::string text = std::string(digits) + "e" + std::to_string(exponent);
            const Extended x = TextToNumber(text, '.');
            ASSERT_EQ(NumberToText(x, ','), testsupport::WriteBySteps(x, ',').value()) << text << " " << Hex(x);
        }
    }
}

}  // namespace
