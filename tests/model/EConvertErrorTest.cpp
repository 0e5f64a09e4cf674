/*
 * Holds StrToInt to two tables: texts that must give their exact value, and texts that must end in
 * an EConvertError quoting them unchanged.
 */
#include "EConvertError.h"

#include <gtest/gtest.h>

#include <string>

struct ReadCase {
    const char* text;
    std::int32_t value;
};

class StrToIntReads : public testing::TestWithParam<ReadCase> {};

TEST_P(StrToIntReads, DecimalText)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Leading zeros don't count towards the size: the last text has 22 digits and still fits.
INSTANTIATE_TEST_SUITE_P(Values, StrToIntReads,
                         testing::Values(ReadCase{"0", 0}, ReadCase{"000", 0}, ReadCase{"7", 7}, ReadCase{"007", 7},
                                         ReadCase{"2147483647", 2147483647},
                                         ReadCase{"0000000000002147483647", 2147483647}));

class StrToIntFails : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntFails, WithTheTextInItsMessage)
{
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "read '" << text << "' as a number";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// 4294967296 is 2 to the 32nd, which would wrap to 0 if overflow went unnoticed.
INSTANTIATE_TEST_SUITE_P(Values, StrToIntFails,
                         testing::Values("2147483648", "99999999999", "00000000004294967296", "", "12a", " 5"));
