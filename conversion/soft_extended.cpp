// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soft_extended.h"

#include "soft_finite.h"

#include <bit>
#include <cfloat>
#include <cstring>
#include <utility>

namespace {

using namespace soft;
using namespace soft::finite;

constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The x87's answer to an invalid operation: the negative quiet NaN with the shortest payload.
constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(true, kTopExponent, 0xC000000000000000ull);

// What an operand is to the x87. Since the 80387, an integer bit that contradicts the exponent
// makes an unsupported operand, except with a zero exponent: a pseudo-denormal is read as the
// number its bits give.
enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

Kind KindOf(SoftExtended x) {
    const std::uint16_t e = x.exponent();
    const std::uint64_t s = x.significand();
    if (e == 0)
        return s == 0 ? Kind::Zero : Kind::Finite;
    if ((s & kIntegerBit) == 0)
        return Kind::Unsupported;
    if (e < kTopExponent)
        return Kind::Finite;
    if (s == kIntegerBit)
        return Kind::Infinity;
    return (s & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignalingNaN;
}

bool IsNaNKind(Kind k) { return k == Kind::QuietNaN || k == Kind::SignalingNaN; }

// A finite nonzero value in its own canonical form (a pseudo-denormal becomes normal).
SoftExtended Canonical(SoftExtended x) {
    const Unpacked u = Unpack(x);
    unsigned none = 0;
    return RoundAndPack(u.negative, u.exponent, static_cast<u128>(u.significand) << 64, none);
}

SoftExtended Quiet(SoftExtended x) {
    return SoftExtended::FromBits(x.negative(), x.exponent(), x.significand() | kQuietBit);
}

// The result of a binary operation when an operand is unsupported or a NaN: the default NaN
// for an unsupported one; else the quiet NaN among the operands, or of two NaNs of the same kind
// the one with the larger significand, or the positive one when those are equal. A signalling
// NaN is made quiet and raises the invalid condition.
bool SpecialOperands(SoftExtended a, Kind ka, SoftExtended b, Kind kb, SoftExtended& result, unsigned& conditions) {
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        conditions |= soft::kInvalid;
        result = kDefaultNaN;
        return true;
    }
    const bool aNaN = IsNaNKind(ka), bNaN = IsNaNKind(kb);
    if (!aNaN && !bNaN)
        return false;
    if (ka == Kind::SignalingNaN || kb == Kind::SignalingNaN)
        conditions |= soft::kInvalid;
    if (aNaN && bNaN) {
        if (ka != kb)
            result = ka == Kind::QuietNaN ? a : b;
        else if (a.significand() != b.significand())
            result = a.significand() > b.significand() ? a : b;
        else
            result = a.negative() ? b : a;
    } else {
        result = aNaN ? a : b;
    }
    result = Quiet(result);
    return true;
}

// Truncated towards zero into a signed 64-bit integer, as fistp under truncation gives it: the
// integer indefinite 2^63 for NaNs, infinities and values out of range.
std::uint64_t TruncateToInt64(SoftExtended x) {
    constexpr std::uint64_t kIndefinite = kIntegerBit;
    switch (KindOf(x)) {
        case Kind::Zero:
            return 0;
        case Kind::Finite:
            break;
        default:
            return kIndefinite;
    }
    const Unpacked u = Unpack(x);
    if (u.exponent < kBias)
        return 0;
    if (u.exponent >= kBias + 63)
        return kIndefinite;  // also -2^63 itself, which has the same bits
    const std::uint64_t magnitude = u.significand >> (kBias + 63 - u.exponent);
    return u.negative ? 0 - magnitude : magnitude;
}

// The quadruple format's fields, for a long double that is that format.
[[maybe_unused]] SoftExtended FromQuadruple(std::uint64_t high, std::uint64_t low) {
    const bool negative = (high >> 63) != 0;
    const int e = static_cast<int>((high >> 48) & 0x7FFF);
    const u128 fraction = (static_cast<u128>(high & 0xFFFFFFFFFFFFull) << 64) | low;
    if (e == kTopExponent) {
        if (fraction == 0)
            return Infinity(negative);
        return SoftExtended::FromBits(negative, kTopExponent,
                                      kIntegerBit | kQuietBit | static_cast<std::uint64_t>(fraction >> 49));
    }
    unsigned none = 0;
    if (e == 0) {
        if (fraction == 0)
            return Zero(negative);
        const int shift = wide::LeadingZeros(fraction);
        return RoundAndPack(negative, 16 - shift, fraction << shift, none);
    }
    return RoundAndPack(negative, e, ((static_cast<u128>(1) << 112) | fraction) << 15, none);
}

[[maybe_unused]] void ToQuadruple(SoftExtended x, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t sign = x.negative() ? kIntegerBit : 0;
    u128 fraction = 0;
    int e = 0;
    switch (KindOf(x)) {
        case Kind::Zero:
            break;
        case Kind::Infinity:
            e = kTopExponent;
            break;
        case Kind::QuietNaN:
        case Kind::SignalingNaN:
        case Kind::Unsupported: {
            e = kTopExponent;
            fraction = static_cast<u128>(x.significand() & ~kIntegerBit) << 49;
            if (fraction == 0)
                fraction = static_cast<u128>(1) << 111;
            break;
        }
        case Kind::Finite: {
            const Unpacked u = Unpack(x);
            if (u.exponent >= 1) {
                e = u.exponent;
                fraction = static_cast<u128>(u.significand & ~kIntegerBit) << 49;
            } else {
                // Subnormal in the quadruple format too, whose scale lies 49 bits lower.
                const int shift = 48 + u.exponent;
                fraction = shift >= 0 ? static_cast<u128>(u.significand) << shift : u.significand >> -shift;
            }
            break;
        }
    }
    high = sign | (static_cast<std::uint64_t>(e) << 48) | static_cast<std::uint64_t>(fraction >> 64);
    low = static_cast<std::uint64_t>(fraction);
}

}  // namespace

SoftExtended::SoftExtended(double d) {
    unsigned none = 0;
    *this = soft::FromDouble(d, none);
}

#if VESORAN_EXACT_LONG_DOUBLE
namespace {

// The quadruple format's two 64-bit words in the order this processor stores them: the high word
// (sign, exponent and the top of the fraction) at the higher address on a little-endian
// processor (ARM64), at the lower one on a big-endian processor (s390x).
[[maybe_unused]] constexpr int kHighWord = std::endian::native == std::endian::little ? 1 : 0;

}  // namespace

SoftExtended::SoftExtended(long double x) {
#if LDBL_MANT_DIG == 64
    // The x87's own format, which only x86, a little-endian processor, has: the significand, then
    // sign and exponent.
    static_assert(std::endian::native == std::endian::little, "the x87 format is laid out little-endian");
    std::memcpy(&significand_, &x, 8);
    std::memcpy(&signExponent_, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
#else
    std::uint64_t words[2];
    std::memcpy(words, &x, sizeof words);
    *this = FromQuadruple(words[kHighWord], words[1 - kHighWord]);
#endif
}

SoftExtended::operator long double() const {
    long double x = 0;
#if LDBL_MANT_DIG == 64
    std::memcpy(&x, &significand_, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent_, 2);
#else
    std::uint64_t words[2];
    ToQuadruple(*this, words[kHighWord], words[1 - kHighWord]);
    std::memcpy(&x, words, sizeof words);
#endif
    return x;
}
#endif

namespace soft {

SoftExtended FromUnsigned(std::uint64_t n) { return SoftExtended(n); }

SoftExtended FromDouble(double d, unsigned& conditions) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF) {
        if (fraction == 0)
            return Infinity(negative);
        if ((fraction & (std::uint64_t{1} << 51)) == 0)
            conditions |= kInvalid;
        return SoftExtended::FromBits(negative, kTopExponent, kIntegerBit | kQuietBit | fraction << 11);
    }
    if (e == 0) {
        if (fraction == 0)
            return Zero(negative);
        const int shift = __builtin_clzll(fraction);
        return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(kBias + 63 - 1074 - shift),
                                      fraction << shift);
    }
    return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(e - 1023 + kBias), kIntegerBit | fraction << 11);
}

bool IsNaN(SoftExtended x) {
    const Kind k = KindOf(x);
    return IsNaNKind(k) || k == Kind::Unsupported;
}

bool IsInf(SoftExtended x) { return KindOf(x) == Kind::Infinity; }

bool IsZero(SoftExtended x) { return KindOf(x) == Kind::Zero; }

namespace {

// Orders magnitudes: the exponent (subnormals on the scale of the smallest normals), then the
// significand.
u128 MagnitudeKey(SoftExtended x) {
    const unsigned e = x.exponent() == 0 ? 1 : x.exponent();
    return (static_cast<u128>(e) << 64) | x.significand();
}

bool LessOrdered(SoftExtended a, SoftExtended b) {
    const bool aNegative = a.negative() && !IsZero(a);
    const bool bNegative = b.negative() && !IsZero(b);
    if (aNegative != bNegative)
        return aNegative;
    if (IsZero(a) && IsZero(b))
        return false;
    return aNegative ? MagnitudeKey(b) < MagnitudeKey(a) : MagnitudeKey(a) < MagnitudeKey(b);
}

}  // namespace

bool Less(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return false;
    return LessOrdered(a, b);
}

bool Equal(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return false;
    return !LessOrdered(a, b) && !LessOrdered(b, a);
}

namespace {

// The whole of an operation on two operands, once its operands are not both normal: the rules for
// unsupported operands and NaNs, which all three share (SpecialOperands); then two finite nonzero
// operands, subnormals among them, take the finite part, and the operation's own rules decide
// what its zeros and infinities give.
template <class Finite, class ZerosAndInfinities>
SoftExtended Whole(SoftExtended a, SoftExtended b, unsigned& conditions, Finite finite, ZerosAndInfinities rules) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Finite && kb == Kind::Finite)
        return finite(Unpack(a), Unpack(b), conditions);
    SoftExtended result;
    if (SpecialOperands(a, ka, b, kb, result, conditions))
        return result;
    return rules(ka, kb);
}

}  // namespace

SoftExtended Mul(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return Whole(a, b, conditions, MulFinite, [&](Kind ka, Kind kb) {
        const bool negative = a.negative() != b.negative();
        if (ka == Kind::Infinity || kb == Kind::Infinity) {
            if (ka == Kind::Zero || kb == Kind::Zero) {
                conditions |= kInvalid;
                return kDefaultNaN;
            }
            return Infinity(negative);
        }
        return Zero(negative);
    });
}

SoftExtended Div(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return Whole(a, b, conditions, DivFinite, [&](Kind ka, Kind kb) {
        const bool negative = a.negative() != b.negative();
        if (ka == Kind::Infinity) {
            if (kb == Kind::Infinity) {
                conditions |= kInvalid;
                return kDefaultNaN;
            }
            return Infinity(negative);  // also by zero: no division by zero is raised for an infinity
        }
        if (kb == Kind::Infinity)
            return Zero(negative);
        if (kb == Kind::Zero) {
            if (ka == Kind::Zero) {
                conditions |= kInvalid;
                return kDefaultNaN;
            }
            conditions |= kZeroDivide;
            return Infinity(negative);
        }
        return Zero(negative);
    });
}

SoftExtended Add(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return Whole(a, b, conditions, AddFinite, [&](Kind ka, Kind kb) {
        if (ka == Kind::Infinity) {
            if (kb == Kind::Infinity && a.negative() != b.negative()) {
                conditions |= kInvalid;
                return kDefaultNaN;
            }
            return a;
        }
        if (kb == Kind::Infinity)
            return b;
        if (ka == Kind::Zero && kb == Kind::Zero)
            return Zero(a.negative() && b.negative());
        return Canonical(ka == Kind::Zero ? b : a);
    });
}

SoftExtended RoundToInteger(SoftExtended a, unsigned& conditions) {
    switch (KindOf(a)) {
        case Kind::Unsupported:
            conditions |= kInvalid;
            return kDefaultNaN;
        case Kind::SignalingNaN:
            conditions |= kInvalid;
            return Quiet(a);
        case Kind::Finite:
            break;
        default:
            return a;  // zeros, infinities, quiet NaNs
    }
    const Unpacked u = Unpack(a);
    if (u.exponent >= kBias + 63)
        return a;  // no fraction bits: a is normal and whole
    if (u.exponent < kBias - 1)
        return Zero(u.negative);  // below one half
    // Between one half and 2^63: the lowest 1 to 64 bits are the part after the point.
    const std::uint64_t n = ShiftRightRounded(u.significand, kBias + 63 - u.exponent);
    if (n == 0)
        return Zero(u.negative);
    const int shift = __builtin_clzll(n);
    return SoftExtended::FromBits(u.negative, static_cast<std::uint16_t>(kBias + 63 - shift), n << shift);
}

std::uint64_t ToUnsigned(SoftExtended x) {
    // gcc's code: below 2^63 (or unordered) a signed conversion; from 2^63 on, a signed
    // conversion of x - 2^63 with the top bit flipped back.
    const SoftExtended two63 = SoftExtended::FromBits(false, kBias + 63, kIntegerBit);
    if (IsNaN(x) || Less(x, two63))
        return TruncateToInt64(x);
    unsigned none = 0;
    return TruncateToInt64(Add(x, Neg(two63), none)) ^ kIntegerBit;
}

}  // namespace soft
