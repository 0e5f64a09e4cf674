#pragma once

// What a learner may put into a cell, made from the fuzzer's input: the right number, with
// leading zeros or missed, empty, too large for a number, any bytes, digits, or the right number
// with one character more.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string Digits(FuzzedDataProvider& input, std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
    return digits;
}

// One learner text for a cell whose right value is RIGHT: a kind (0-7), then that kind's numbers
// or text.
inline std::string LearnerText(FuzzedDataProvider& input, std::int32_t right)
{
    const std::string plain = std::to_string(right);
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return plain;
    case 1:
        return std::string(input.ConsumeIntegralInRange<std::size_t>(1, 8128), '0') + plain;
    case 2: {
        const bool below = input.ConsumeBool();
        const std::int32_t delta = input.ConsumeIntegralInRange(1, 65536);
        return std::to_string(below && right >= delta ? right - delta : right + delta);
    }
    case 3:
        return "";
    case 4:
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return "2147483648";
        case 1:
            return std::string(input.ConsumeIntegralInRange<std::size_t>(0, 8128), '0') + "2147483648";
        case 2:
            return std::string("1").append(Digits(input, input.ConsumeIntegralInRange<std::size_t>(10, 73)));
        default:
            return std::to_string(4294967296LL + right); // reads as RIGHT when wrapped to 32 bits
        }
    case 5:
        return input.ConsumeRandomLengthString(8192);
    case 6:
        return Digits(input, input.ConsumeIntegralInRange<std::size_t>(1, 12));
    default: {
        std::string text = plain;
        const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        text.insert(at, 1, input.ConsumeIntegral<char>());
        return text;
    }
    }
}
