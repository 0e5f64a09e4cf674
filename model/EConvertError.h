#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when decimal text does not read as a signed 32-bit integer.
class EConvertError : public std::runtime_error {
public:
    static EConvertError InvalidInteger(std::string_view text);

private:
    using std::runtime_error::runtime_error;
};

// Reads decimal text, leading zeros allowed, as a signed 32-bit integer.
std::int32_t StrToInt(std::string_view text);
