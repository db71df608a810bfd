// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one rule for seeds in the randomised tests: every test that draws random cases takes its
// seed from VESORAN_TEST_SEED when it is set (decimal, or hexadecimal with 0x), else from the
// test's own fixed default, and prints the seed it used with the way to replay it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

inline std::uint64_t TestSeed(std::uint64_t fallback) {
    const char* text = std::getenv("VESORAN_TEST_SEED");
    const std::uint64_t seed = text && *text ? std::strtoull(text, nullptr, 0) : fallback;
    std::printf("seed %llu (replay with VESORAN_TEST_SEED=%llu)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    return seed;
}

}  // namespace testsupport
