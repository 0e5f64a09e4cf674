#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The parts one after another. Appended rather than added up: GCC 12 warns falsely on
// "literal" + std::string at -O3.
inline std::string JoinedText(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}
