// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a number done step by step, as plainly as the steps are stated: the 18-digit integer by
// the library's ScaleByPowerOfTen and a rounding to an integer, the estimate corrected one step
// at a time, the fifteen digits and the text by string operations. The library's own writing
// takes shortcuts (integer scaling, digits in parallel, its own buffers); the writing test's
// sweep and the fuzz target compare it with this, so that a shortcut gone wrong shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion.h"
#include "soft_extended.h"

namespace testsupport {

// The text NumberToText must give; nothing for an unnormal, whose digits the steps leave open.
inline std::optional<std::string> WriteBySteps(Extended value, char separator) {
    const SoftExtended x = value;
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (x.exponent() == 0)
        return "0";
    if (x.exponent() == 0x7FFF) {
        if ((x.significand() & kIntegerBit) == 0 || x.significand() == kIntegerBit)
            return x.negative() ? "-INF" : "INF";
        return "NAN";
    }
    if ((x.significand() & kIntegerBit) == 0)
        return std::nullopt;

    // Stage 1: the decimal form.
    constexpr std::uint64_t k1e17 = 100000000000000000ull, k1e18 = 1000000000000000000ull;
    const std::int32_t e = static_cast<std::int32_t>(x.exponent()) - 16383;
    int q = ((e * 19728) >> 16) + 1;
    const Extended magnitude = static_cast<Extended>(soft::Abs(x));
    std::uint64_t n = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SoftExtended y = ScaleByPowerOfTen(magnitude, 18 - q);
        unsigned conditions = 0;
        n = soft::ToUnsigned(soft::RoundToInteger(y, conditions));
        if (n >= k1e18) {
            const std::uint64_t r = n % 10;
            n = n / 10 + ((r > 5 || (r == 5 && (n / 10) % 2 == 1)) ? 1 : 0);
            ++q;
            if (n == k1e18) {  // 10^19 - 5 and above: the tie carried into a new digit
                n /= 10;
                ++q;
            }
        }
        if (n >= k1e17)
            break;
        --q;  // the estimate was one too high
    }
    if (n < k1e17 || n >= k1e18)
        return "(no 18-digit integer)";
    std::uint64_t top = n / 1000;
    if ((n / 100) % 10 >= 5 && ++top == 1000000000000000ull) {
        top = 1;
        ++q;
    }
    std::string digits = std::to_string(top);
    while (digits.back() == '0')
        digits.pop_back();

    // Stage 2: the text.
    std::string t = x.negative() ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (q > 15 || q < -3) {
        t += digits[0];
        if (count > 1)
            t += separator + digits.substr(1);
        t += 'E';
        t += std::to_string(q - 1);
    } else if (q <= 0) {
        t += "0";
        t += separator + std::string(static_cast<std::size_t>(-q), '0') + digits;
    } else {
        t += digits.substr(0, static_cast<std::size_t>(std::min(q, count)));
        if (count < q)
            t += std::string(static_cast<std::size_t>(q - count), '0');
        if (count > q)
            t += separator + digits.substr(static_cast<std::size_t>(q));
    }
    return t;
}

}  // namespace testsupport
