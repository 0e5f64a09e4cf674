#pragma once

// Euclid's algorithm worked out for the tests, independently of the model: one division per row.

#include <cstdint>
#include <vector>

struct TDivision {
    std::int32_t Dividend, Divisor, Quotient, Remainder;

    // The expected value of grid column 0-3: dividend, divisor, quotient, remainder.
    std::int32_t Column(int column) const
    {
        const std::int32_t columns[] = {Dividend, Divisor, Quotient, Remainder};
        return columns[column];
    }
};

inline std::vector<TDivision> EuclidDivisions(std::int32_t a, std::int32_t b)
{
    std::vector<TDivision> steps;
    while (b != 0) {
        steps.push_back({a, b, a / b, a % b});
        const std::int32_t r = a % b;
        a = b;
        b = r;
    }
    return steps;
}
