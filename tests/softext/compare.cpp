// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compare.h"

#include <iostream>

namespace compare {

namespace {
// Holds the seed and case count that the differential tests read, and the tally that prints a
// summary line when it is destroyed.
std::uint64_t seed = 0;
std::uint64_t count = 200000;
}  // namespace

std::uint64_t Seed() { return seed; }
std::uint64_t Count() { return count; }
void Configure(std::uint64_t s, std::uint64_t c) {
    seed = s;
    count = c;
}

Tally::~Tally() { std::cout << operation_ << ": " << cases << " cases, " << differences_ << " differences\n"; }

void Tally::Difference(const std::string& operands, const std::string& soft, const std::string& x87) {
    // Each difference is counted but only the first 20 are printed, so the total stays right.
    if (++differences_ <= 20)
        std::cout << operation_ << " " << operands << ": software " << soft << ", x87 " << x87 << "\n";
}

}  // namespace compare
