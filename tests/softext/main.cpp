// The differential test's entry point: --seed=N replays a run, --count=N sets the number of
// random cases per operation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "compare.h"
#if defined(__x86_64__)
#include "native.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::uint64_t seed = compare::Seed(), count = compare::Count();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seed=", 7) == 0) {
            seed = std::strtoull(argv[i] + 7, nullptr, 0);
        } else if (std::strncmp(argv[i], "--count=", 8) == 0) {
            count = std::strtoull(argv[i] + 8, nullptr, 0);
        } else {
            std::cerr << "unknown argument " << argv[i] << " (--seed=N, --count=N)\n";
            return 2;
        }
    }
    compare::Configure(seed, count);
    std::cout << "seed " << seed << ", " << count << " random cases per operation (replay with --seed="
              << seed << " --count=" << count << ")\n";
#if defined(__x86_64__)
    native::SetMaskedMode();
#endif
    return RUN_ALL_TESTS();
}
