// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <utility>

#include "extended.h"

// Holds the message text of the library's errors and turns the condition bits of a checked
// operation into the matching exception.
Exception::Exception(std::string message) : message_(std::move(message)) {}

const char* Exception::what() const noexcept { return message_.c_str(); }

const std::string& Exception::Message() const { return message_; }

EOverflow::EOverflow() : EMathError("Floating point overflow") {}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EUnderflow::EUnderflow() : EMathError("Floating point underflow") {}

std::string WithFullStop(std::string message) {
    // Letters, digits and UTF-8 bytes compare above '.', so "x" becomes "x." while "x." and "x!"
    // stay; without the cast, bytes from 0x80 up would be negative where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

namespace ext {

void Raise(unsigned conditions) {
    if ((conditions & soft::kInvalid) != 0)
        throw EInvalidOp();
    if ((conditions & soft::kZeroDivide) != 0)
        throw EZeroDivide();
    // Reached for any other bits, even none, so callers must test first, as Check does.
    throw EOverflow();
}

}  // namespace ext
