#include "EConvertError.h"

#include <charconv>
#include <string>

namespace {

// Appended rather than added up: GCC 12 warns falsely on "literal" + std::string at -O3.
std::string InvalidIntegerMessage(std::string_view text)
{
    std::string message = "'";
    message.append(text).append("' is not a valid integer value");
    return message;
}

} // namespace

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error(InvalidIntegerMessage(text))
{
}

std::int32_t StrToInt(std::string_view text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, error] = std::from_chars(first, last, value);
    if (error != std::errc() || ptr != last)
        throw EConvertError(text);
    return value;
}
