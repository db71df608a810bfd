// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The software type's tests: --count=N sets the number of random cases per operation; the seed
// follows the tests' one rule (VESORAN_TEST_SEED, tests/support/seed.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "compare.h"
#include "seed.h"
#if defined(__x86_64__) || defined(__i386__)
#include "native.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::uint64_t count = compare::Count();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--count=", 8) == 0) {
            count = std::strtoull(argv[i] + 8, nullptr, 0);
        } else {
            std::cerr << "unknown argument " << argv[i] << " (--count=N)\n";
            return 2;
        }
    }
    compare::Configure(testsupport::TestSeed(20261222), count);
    std::cout << count << " random cases per operation (--count=" << count << ")\n";
#if defined(__x86_64__) || defined(__i386__)
    native::SetMaskedMode();
#endif
    return RUN_ALL_TESTS();
}
