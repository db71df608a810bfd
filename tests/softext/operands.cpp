// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operands.h"

#include <algorithm>
#include <cstring>

#include "constants.h"

namespace operands {

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;

}  // namespace

Source::Source(std::uint64_t seed) : rng_(seed) {
    // The conversion's own constants (the 56 powers of ten, the funt in kilograms and in grams),
    // and every power of ten up to 10^4931 by rounded products; their reciprocals come from
    // dividing by them.
    const auto add = [this](const ext::Parts& p) {
        powersOfTen_.push_back(SoftExtended::FromBits(p.negative, p.exponent, p.significand));
    };
    for (const ext::Parts& p : constants::kPowersOfTen)
        add(p);
    for (const ext::Parts& p : constants::kPowersOfTen32)
        add(p);
    for (const ext::Parts& p : constants::kPowersOfTen512)
        add(p);
    add(constants::kFuntInKilograms);
    add(constants::kFuntInGrams);
    unsigned none = 0;
    SoftExtended p = 1;
    for (int k = 0; k <= 4931; ++k) {
        powersOfTen_.push_back(p);
        p = soft::Mul(p, 10, none);
    }
}

std::uint64_t Source::Significand() {
    switch (Uniform(10)) {
        case 0:
            return ~std::uint64_t{0};  // all ones
        case 1:
            return kIntegerBit;  // a single bit
        case 2:
            return kIntegerBit | std::uint64_t{1} << Uniform(63);  // two bits
        case 3:
            return kIntegerBit | ((std::uint64_t{1} << Uniform(64)) - 1);  // a run of ones below
        case 4:
        case 5: {
            // Only the top k bits: products and sums of these are exact or exact ties.
            const int k = 1 + static_cast<int>(Uniform(64));
            const std::uint64_t top = k == 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> k);
            return kIntegerBit | (Bits() & top);
        }
        case 6:
            return powersOfTen_[Uniform(powersOfTen_.size())].significand();
        case 7: {
            // Random, with the bits around a rounding position all zeros or all ones.
            const std::uint64_t s = Bits() | kIntegerBit;
            const int at = static_cast<int>(Uniform(60));
            const std::uint64_t run = ((std::uint64_t{1} << (1 + Uniform(8))) - 1) << at;
            return (OneIn(2) ? s | run : s & ~run) | kIntegerBit;
        }
        default:
            return Bits() | kIntegerBit;
    }
}

int Source::Exponent() {
    switch (Uniform(6)) {
        case 0:
            return 1 + static_cast<int>(Uniform(32766));
        case 1:
            return 32766 - static_cast<int>(Uniform(70));
        case 2:
            return 1 + static_cast<int>(Uniform(70));
        default:
            return kBias - 70 + static_cast<int>(Uniform(141));
    }
}

SoftExtended Source::Special() {
    const bool negative = OneIn(2);
    switch (Uniform(12)) {
        case 0:
            return SoftExtended::FromBits(negative, 0, 0);  // zero
        case 1:
        case 2:
            return SoftExtended::FromBits(negative, 0, Significand() >> (1 + Uniform(63)));  // subnormal
        case 3:
            return SoftExtended::FromBits(negative, 0, Significand());  // pseudo-denormal
        case 4:
            return SoftExtended::FromBits(negative, 0x7FFF, kIntegerBit);  // infinity
        case 5:
            return SoftExtended::FromBits(negative, 0x7FFF,
                                          0xC000000000000000ull | (OneIn(2) ? 0 : Bits() >> 2));  // quiet NaN
        case 6:
            return SoftExtended::FromBits(negative, 0x7FFF, kIntegerBit | (Bits() >> 2 | 1));  // signalling NaN
        case 7:
            return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(Exponent()), Bits() >> 1);  // unnormal
        case 8:
            return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(Exponent()), 0);  // pseudo-zero
        case 9:
            return SoftExtended::FromBits(negative, 0x7FFF, OneIn(2) ? 0 : Bits() >> 1);  // pseudo-infinity, pseudo-NaN
        case 10:
            return SoftExtended::FromBits(negative, 0x7FFE, ~std::uint64_t{0});  // the largest
        default:
            return SoftExtended::FromBits(negative, 1, kIntegerBit);  // the smallest normal
    }
}

SoftExtended Source::Value() {
    if (OneIn(12))
        return Special();
    return SoftExtended::FromBits(OneIn(2), static_cast<std::uint16_t>(Exponent()), Significand());
}

SoftExtended Source::WithExponent(SoftExtended x, int exponent) {
    if (exponent < 1 || exponent > 32766 || x.exponent() == 0 || x.exponent() == 0x7FFF)
        return x;
    return SoftExtended::FromBits(x.negative(), static_cast<std::uint16_t>(exponent), x.significand());
}

// The biased exponent a result should have: next to the overflow threshold, next to the smallest
// normal, down among the subnormals, or anywhere.
static int TargetExponent(Source& s) {
    switch (s.Uniform(4)) {
        case 0:
            return 32766 - static_cast<int>(s.Uniform(3)) + 1;
        case 1:
            return 2 - static_cast<int>(s.Uniform(4));
        case 2:
            return 1 - static_cast<int>(s.Uniform(68));
        default:
            return -1;
    }
}

void Source::MulPair(SoftExtended& a, SoftExtended& b) {
    a = Value();
    b = Value();
    if (OneIn(8))
        b = powersOfTen_[Uniform(powersOfTen_.size())];
    const int target = TargetExponent(*this);
    if (target != -1)
        b = WithExponent(b, target - a.exponent() + kBias);
}

void Source::DivPair(SoftExtended& a, SoftExtended& b) {
    a = Value();
    b = Value();
    if (OneIn(8))
        b = powersOfTen_[Uniform(powersOfTen_.size())];
    const int target = TargetExponent(*this);
    if (target != -1)
        b = WithExponent(b, a.exponent() - target + kBias);
}

void Source::AddPair(SoftExtended& a, SoftExtended& b) {
    a = Value();
    b = Value();
    if (OneIn(8) && a.exponent() != 0 && a.exponent() != 0x7FFF) {
        a = WithExponent(a, 1 + static_cast<int>(Uniform(3)));  // sums that land among the subnormals
    }
    switch (Uniform(5)) {
        case 0: {
            // Cancellation: b is a plus or minus a few units in the last place, of opposite sign.
            const std::uint64_t delta = Uniform(4);
            b = SoftExtended::FromBits(!a.negative(), a.exponent(),
                                       OneIn(2) ? a.significand() + delta : a.significand() - delta);
            if (b.exponent() != 0 && (b.significand() & kIntegerBit) == 0)
                b = a;
            break;
        }
        case 1: {
            // Exponents apart by a few bits or by about the significand's width: the guard bits.
            static constexpr int kDistances[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 127, 128, 129};
            const int d = kDistances[Uniform(std::size(kDistances))];
            b = WithExponent(b, a.exponent() - d);
            break;
        }
        case 2:
            b = WithExponent(b, a.exponent() - static_cast<int>(Uniform(200)));
            break;
        default:
            break;
    }
}

SoftExtended Source::NearInteger() {
    if (OneIn(10))
        return Value();
    const bool negative = OneIn(2);
    // Below one half up to beyond 2^64: every position of the binary point.
    const int exponent = kBias - 3 + static_cast<int>(Uniform(70));
    std::uint64_t s = Significand();
    const int fraction = std::clamp(kBias + 63 - exponent, 0, 64);
    if (fraction > 0 && fraction < 64 && OneIn(3)) {
        // An exact half, or just either side of it.
        const std::uint64_t low = (std::uint64_t{1} << fraction) - 1;
        const std::uint64_t half = std::uint64_t{1} << (fraction - 1);
        s = (s & ~low) | (half + Uniform(3) - 1);
        s |= kIntegerBit;
    }
    return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(exponent), s);
}

double Source::Double() {
    std::uint64_t bits = Bits();
    switch (Uniform(6)) {
        case 0:
            bits &= 0x800FFFFFFFFFFFFFull;  // subnormal or zero
            if (OneIn(2))
                bits &= 0x8000000000000000ull | (0xFFFFFFFFFFFFFull >> Uniform(52));
            break;
        case 1:
            bits |= 0x7FF0000000000000ull;  // infinity or NaN, quiet or signalling
            if (OneIn(3))
                bits &= 0xFFF0000000000000ull;
            break;
        default:
            break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t Source::Unsigned() { return Bits() >> Uniform(64); }

}  // namespace operands
