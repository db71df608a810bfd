// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words of text: characters or digits packed into one integer, to be handled several at a time.
//
// A word of text holds its first character in its lowest byte, lane 0, and character i in lane
// i, on every processor. Loading and storing give that order wherever the processor's own byte
// order is the other: one byte swap on a big-endian processor, nothing at all on a little-endian
// one (x86, ARM64), where the copy is the whole of it. The lanes are then the same numbers
// everywhere, so what the code computes from them (the digits, the count of zeros at the end)
// is too.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace bytes {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a word of text needs a processor of one byte order");

// A word's bytes in lane order, from the processor's own or back: the same on a little-endian
// processor, swapped on a big-endian one.
constexpr std::uint64_t InLaneOrder64(std::uint64_t w) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap64(w);
    else
        return w;
}
constexpr std::uint32_t InLaneOrder32(std::uint32_t w) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(w);
    else
        return w;
}

// Eight characters from `text` on as one word, the first in lane 0.
inline std::uint64_t Load64(const char* text) {
    std::uint64_t w;
    std::memcpy(&w, text, sizeof w);
    return InLaneOrder64(w);
}

// The lanes of a word as eight (four) characters from `out` on, lane 0 first.
inline void Store64(char* out, std::uint64_t w) {
    w = InLaneOrder64(w);
    std::memcpy(out, &w, sizeof w);
}
inline void Store32(char* out, std::uint32_t w) {
    w = InLaneOrder32(w);
    std::memcpy(out, &w, sizeof w);
}

// The number of lanes at the end of a word that is not 0 (its highest lanes) that hold 0: the
// zeros at the end of its characters or digits.
constexpr int ZeroLanesAtTheEnd(std::uint64_t w) { return __builtin_clzll(w) / 8; }

}  // namespace bytes
