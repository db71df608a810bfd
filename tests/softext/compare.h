// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Running one operation on both sides and reporting differences, with the operands in hex.
#pragma once

#include <cstdint>
#include <string>

#include "native.h"
#include "soft_extended.h"

namespace compare {

// The conditions compared: those the checked operations turn into errors.
inline constexpr unsigned kConditions = soft::kInvalid | soft::kZeroDivide | soft::kOverflow;

// The seed (testsupport::TestSeed) and the number of random cases per operation (--count=N).
std::uint64_t Seed();
std::uint64_t Count();
void Configure(std::uint64_t seed, std::uint64_t count);

#if VESORAN_EXACT_LONG_DOUBLE
inline long double Native(SoftExtended x) { return static_cast<long double>(x); }
inline SoftExtended Soft(long double x) { return SoftExtended(x); }
#endif

inline bool SameBits(SoftExtended a, SoftExtended b) {
    return a.negative() == b.negative() && a.exponent() == b.exponent() && a.significand() == b.significand();
}

// Counts the differences of one operation and prints the first few.
class Tally {
public:
    explicit Tally(const char* operation) : operation_(operation) {}
    ~Tally();
    void Difference(const std::string& operands, const std::string& soft, const std::string& x87);
    std::uint64_t differences() const { return differences_; }
    std::uint64_t cases = 0;

private:
    const char* operation_;
    std::uint64_t differences_ = 0;
};

}  // namespace compare
