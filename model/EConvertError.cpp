/*
 * Reads a whole text as a 32-bit integer or throws an exception that quotes it.
 */
#include "EConvertError.h"

#include "JoinedText.h"

#include <charconv>

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error(JoinedText({"'", text, "' is not a valid integer value"}))
{
}

std::int32_t StrToInt(std::string_view text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, error] = std::from_chars(first, last, value);
    // from_chars stops at the first unfit character, so 12x yields 12 without an error; only the
    // end pointer reveals the rest.
    if (error != std::errc() || ptr != last)
        throw EConvertError(text);
    return value;
}
