// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Operands drawn to land where the 80-bit arithmetic is hardest: significands with few bits, all
// ones or a single bit (exact products, ties), powers of ten, exponents at both ends of the range
// and pairs whose result falls next to the overflow threshold, next to the smallest normal or
// among the subnormals, sums that cancel, and now and then every special encoding there is.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "soft_extended.h"

namespace operands {

class Source {
public:
    explicit Source(std::uint64_t seed);

    std::uint64_t Uniform(std::uint64_t below) { return below == 0 ? 0 : rng_() % below; }
    bool OneIn(unsigned n) { return Uniform(n) == 0; }
    std::uint64_t Bits() { return rng_(); }

    std::uint64_t Significand();  // integer bit set
    int Exponent();               // 1 to 32766, mostly near the middle or the ends
    SoftExtended Value();         // any encoding, mostly normal numbers
    SoftExtended Special();       // zeros, subnormals, infinities, NaNs, unsupported encodings

    // A pair whose result, for the operation, lies near a place where rounding is hard.
    void MulPair(SoftExtended& a, SoftExtended& b);
    void DivPair(SoftExtended& a, SoftExtended& b);
    void AddPair(SoftExtended& a, SoftExtended& b);
    SoftExtended NearInteger();  // for rounding to an integer and for conversion to integers
    double Double();
    std::uint64_t Unsigned();

private:
    SoftExtended WithExponent(SoftExtended x, int exponent);
    std::mt19937_64 rng_;
    std::vector<SoftExtended> powersOfTen_;
};

}  // namespace operands
