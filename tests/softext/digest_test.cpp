// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The same texts on every processor: seeded values and texts go through writing, reading and
// the mass conversion, and everything that comes out (texts, the bits of values read, which
// texts are rejected and which conversions overflow) is folded into one digest. The expected
// digest is frozen: it was taken when the x86 build still computed on the x87 itself, and every
// build, all of which now compute in SoftExtended (the default one, the one with the software
// type forced, the i686 and the ARM64 builds, the big-endian s390x and PowerPC builds, the
// Windows builds, and the ARM64, i686 and 64-bit Windows builds made with Clang), must give it. The inputs come from
// std::mt19937_64 alone, whose sequence the standard fixes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "conversion.h"
#include "extended.h"

namespace {

constexpr std::uint64_t kSeed = 20261222;
constexpr int kCount = 100000;
// The digest for kSeed and kCount, as the x87's own arithmetic gave it.
constexpr std::uint64_t kExpected = 0xC12D85A2ABCAD177;

class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
    void Add(Extended x) {
        const ext::Parts p = ext::Decompose(x);
        Add(std::to_string(p.negative) + ":" + std::to_string(p.exponent) + ":" + std::to_string(p.significand));
    }
    std::uint64_t value() const { return h_; }

private:
    void Byte(unsigned char b) { h_ = (h_ ^ b) * 1099511628211ull; }
    std::uint64_t h_ = 14695981039346656037ull;
};

// A value of any kind: mostly normal, at every exponent or near 1, with now and then a zero,
// a subnormal, an infinity, a NaN or an unsupported encoding.
Extended AnyValue(std::mt19937_64& random) {
    const std::uint64_t r = random();
    const bool negative = (r & 1) != 0;
    std::uint64_t significand = random() | soft::kIntegerBit;
    std::uint16_t exponent;
    switch ((r >> 1) % 16) {
        case 0:
            exponent = 0;
            significand >>= 1 + (r >> 8) % 63;
            break;
        case 1:
            exponent = 0x7FFF;
            break;
        case 2:
            exponent = static_cast<std::uint16_t>(1 + (r >> 8) % 32766);
            significand &= ~soft::kIntegerBit;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            exponent = static_cast<std::uint16_t>(16383 - 60 + (r >> 8) % 120);
            break;
        default:
            exponent = static_cast<std::uint16_t>(1 + (r >> 8) % 32766);
            break;
    }
    return ext::ToExtended(ext::Compose({negative, exponent, significand}));
}

// A text someone could type: digits, maybe a comma and more digits, maybe an exponent.
std::string TypedText(std::mt19937_64& random) {
    const std::uint64_t r = random();
    std::string text = (r & 1) ? "-" : "";
    const int integerDigits = static_cast<int>((r >> 1) % 25);
    const int fractionDigits = static_cast<int>((r >> 6) % 25);
    for (int i = 0; i < integerDigits; ++i)
        text += static_cast<char>('0' + random() % 10);
    if ((r >> 11) & 1 || integerDigits == 0) {
        text += ',';
        for (int i = 0; i < fractionDigits; ++i)
            text += static_cast<char>('0' + random() % 10);
    }
    if ((r >> 12) % 3 == 0) {
        text += 'e';
        text += std::to_string(static_cast<int>((r >> 16) % 9999) - 4999);
    }
    return text;
}

TEST(SameTextsEverywhere, WritingReadingAndConversionGiveTheX87sDigest) {
    FactorMilli = 0.001;
    FactorOne = 1.0;
    FactorKilo = 1000.0;
    SetDecimalSeparator(',');
    std::mt19937_64 random(kSeed);
    Digest digest;
    int rejected = 0, overflows = 0;
    const SlotWriter collect = [&digest](int, std::string_view text) { digest.Add(text); };
    for (int i = 0; i < kCount; ++i) {
        // Writing any value, and reading back what was written.
        const std::string written = NumberToText(AnyValue(random), ',');
        digest.Add(written);
        try {
            digest.Add(TextToNumber(written, ','));
        } catch (const EConvertError&) {
            digest.Add("rejected");
            ++rejected;
        }
        // Reading a typed text, and converting it from a unit into all six.
        const std::string typed = TypedText(random);
        try {
            digest.Add(TextToNumber(typed, ','));
            Recompute(typed, static_cast<int>(random() % 6), collect);
        } catch (const EConvertError&) {
            digest.Add("rejected");
            ++rejected;
        } catch (const EOverflow&) {
            digest.Add("overflow");
            ++overflows;
        }
    }
    std::printf("seed %llu, %d rounds (%d texts rejected, %d conversions overflowed): digest %016llX\n",
                static_cast<unsigned long long>(kSeed), kCount, rejected, overflows,
                static_cast<unsigned long long>(digest.value()));
    EXPECT_EQ(digest.value(), kExpected);
}

}  // namespace
