// Writing, checked against a plain second rendering of the same steps over random values of
// the whole range: the 18-digit integer by an 80-bit scaling and rint, its digits by
// std::to_string, the text by string operations. The library's own code takes shortcuts (digits
// two at a time, rounding in one store, its own buffers); this catches a shortcut gone wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "bits.h"
#include "conversion.h"

namespace {

std::string ReferenceText(Extended x, char separator) {
    const ext::Parts p = ext::Decompose(x);
    if (p.exponent == 0)
        return "0";
    const int e = p.exponent - 16383;
    int q = ((e * 19728) >> 16) + 1;
    unsigned long long n = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        n = ext::ToUnsigned(ext::RoundToInteger(ScaleByPowerOfTen(ext::Abs(x), 18 - q)));
        if (n >= 1000000000000000000ull) {
            n = static_cast<unsigned long long>(std::rint(static_cast<long double>(n) / 10));
            ++q;
        }
        if (n >= 100000000000000000ull)
            break;
        --q;
    }
    std::string d = std::to_string(n);  // 18 digits
    std::string digits = d.substr(0, 15);
    if (d[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
            digits.assign(1, '1');
            ++q;
        } else {
            ++digits[i];
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();

    std::string text = p.negative ? "-" : "";
    if (q > 15 || q < -3) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += separator + digits.substr(1);
        text += 'E';
        text += std::to_string(q - 1);
    } else if (q <= 0) {
        text += "0";
        text += separator + std::string(-q, '0') + digits;
    } else {
        std::string integer = digits.substr(0, std::min<std::size_t>(q, digits.size()));
        integer.resize(q, '0');
        text += integer;
        if (static_cast<int>(digits.size()) > q)
            text += separator + digits.substr(q);
    }
    return text;
}

unsigned Seed() {
    const char* s = std::getenv("VESORAN_TEST_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20261222u;
}

TEST(NumberToTextSweep, AgreesWithAPlainRenderingOfTheSteps) {
    const unsigned seed = Seed();
    std::printf("seed %u (set VESORAN_TEST_SEED to replay)\n", seed);
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponentField(1, 32766);
    std::uniform_int_distribution<int> nearOne(16383 - 80, 16383 + 80);
    for (int i = 0; i < 300000; ++i) {
        const bool negative = random() & 1;
        // Half over the whole range, half where the plain notation and its edges are.
        const auto field = static_cast<std::uint16_t>(i % 2 ? exponentField(random) : nearOne(random));
        std::uint64_t significand = random() | ext::kIntegerBit;
        if (i % 7 == 0)  // runs of ones and zeros: values right at decimal ties and carries
            significand = (i % 14 == 0) ? ~std::uint64_t{0} : ext::kIntegerBit;
        const Extended x = Bits(negative, field, significand);
        const std::string expected = ReferenceText(x, ',');
        ASSERT_EQ(NumberToText(x, ','), expected) << Hex(x) << " at step " << i << ", seed " << seed;
    }
}

}  // namespace
