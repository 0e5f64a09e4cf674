#include "EConvertError.h"

#include <charconv>

EConvertError EConvertError::InvalidInteger(std::string_view text)
{
    return EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::int32_t StrToInt(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end)
        throw EConvertError::InvalidInteger(text);
    return value;
}
