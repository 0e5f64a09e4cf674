#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

// Raised by StrToInt, and only there, when decimal text does not read as a signed 32-bit
// integer; its message names the text.
class EConvertError : public std::runtime_error {
    explicit EConvertError(std::string_view text);
    friend std::int32_t StrToInt(std::string_view text);
};

// Reads decimal text, leading zeros allowed, as a signed 32-bit integer.
std::int32_t StrToInt(std::string_view text);
