#include <utility>

#include "conversion.h"

Exception::Exception(std::string message) : message_(std::move(message)) {}

const char* Exception::what() const noexcept { return message_.c_str(); }

EOverflow::EOverflow() : EMathError("Floating point overflow") {}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EUnderflow::EUnderflow() : EMathError("Floating point underflow") {}
