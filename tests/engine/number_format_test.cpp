/*
 * Pins the text that numbers turn into and the text that is accepted back. The formatters cover
 * fixed decimals, padded integers, optional decimals and a shortest default form; the parsers
 * return an empty optional for text they refuse. The last test joins both halves by reading the
 * default text back to the same value. None of the results may depend on the C locale.
 */
#include "engine/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::FormatDefault;
using engine::FormatFixed;
using engine::FormatInt;
using engine::FormatOptionalDecimals;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();

struct FormatCase {
    double value;
    int digits;
    const char* expected;
};

// Rounding looks at the stored binary value, not the decimal typed in the source. 2.675 is stored
// slightly below the tie and gives 2.67; 0.125 and 0.375 are stored exactly and go to the even
// neighbour, 0.12 and 0.38. A negative value that rounds to zero keeps its sign, and -1 digits
// round as 0 digits do.
TEST(NumberFormatTest, FixedRoundsTheExactValueWithTiesToEven) {
    const std::vector<FormatCase> cases = {
        {1.005, 2, "1.00"},  // really 1.00499999999999989...
        {2.675, 2, "2.67"},
        {0.125, 2, "0.12"},  // an exact tie
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {-1.5, 0, "-2"},
        {1.25, 1, "1.2"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "-0.00"},
        {-0.0, 1, "-0.0"},
        {1234567.891, 1, "1234567.9"},
        {123.456, 0, "123"},
        {1e21, 2, "1000000000000000000000.00"},
        {0.1, 20, "0.10000000000000000555"},
        {2.7, -1, "3"},
        {kNaN, 2, "NaN"},
        {kInf, 2, "Infinity"},
        {-kInf, 1, "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.digits), c.expected) << c.value << " F" << c.digits;
    }
    // The largest double has 309 digits before the point; the point and one decimal make 311.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 1).size(), 311u);
}

// The second argument counts digits, and the sign comes on top: -42 to 5 digits is -00042, six
// characters. It is a minimum, so 123 is not cut to 2. The smallest 64-bit value has no positive
// counterpart in its type, so its digits cannot be had by plain negation.
TEST(NumberFormatTest, IntPadsDigitsAfterTheSign) {
    EXPECT_EQ(FormatInt(5, 2), "05");
    EXPECT_EQ(FormatInt(-5, 2), "-05");
    EXPECT_EQ(FormatInt(-42, 5), "-00042");
    EXPECT_EQ(FormatInt(123, 2), "123");
    EXPECT_EQ(FormatInt(0, 0), "0");
    EXPECT_EQ(FormatInt(0, 3), "000");
    EXPECT_EQ(FormatInt(7), "7");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max(), 20), "09223372036854775807");
}

// The value is first taken to 15 significant digits and that decimal is then rounded, halves going
// away from zero. So 1.005 counts as a tie and gives 1.01, where FormatFixed gives 1.00. Trailing
// zeros are dropped, and a result of zero loses its minus sign.
TEST(NumberFormatTest, OptionalDecimalsRoundHalfAwayOnFifteenDigits) {
    const std::vector<FormatCase> cases = {
        {1.5, 1, "1.5"},
        {1.0, 2, "1"},
        {1.1, 2, "1.1"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.125, 2, "0.13"},
        {-1.25, 1, "-1.3"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {9.996, 2, "10"},
        {0.05, 1, "0.1"},
        {0.0049999, 2, "0"},
        {-0.001, 2, "0"},
        {-0.0, 1, "0"},
        {0.000001, 2, "0"},
        {0.0001234, 5, "0.00012"},
        {123456.7, 1, "123456.7"},
        {1e20, 1, "100000000000000000000"},
        {12345678901234567.0, 0, "12345678901234600"},
        {kNaN, 1, "NaN"},
        {-kInf, 1, "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatOptionalDecimals(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    }
}

// The overload decides the first rounding: as a float, 1.005 is taken to 7 digits and becomes a
// tie, but the same value widened to double is seen below the tie and rounds down. 16777217 is not
// a float; it is stored as 16777216, which 7 digits turn into 16777220.
TEST(NumberFormatTest, OptionalDecimalsOfFloatsStartFromSevenDigits) {
    EXPECT_EQ(FormatOptionalDecimals(1.005f, 2), "1.01");  // 1.00499999523... as a float
    EXPECT_EQ(FormatOptionalDecimals(static_cast<double>(1.005f), 2), "1");
    EXPECT_EQ(FormatOptionalDecimals(0.1f, 2), "0.1");
    EXPECT_EQ(FormatOptionalDecimals(16777217.0f, 0), "16777220");
    EXPECT_EQ(FormatOptionalDecimals(-0.04f, 1), "0");
}

struct DefaultCase {
    double value;
    const char* expected;
};

// In these cases exponents appear below 0.0001 and from 1e17 up, with at least two digits.
// Negative zero keeps its sign, unlike in FormatOptionalDecimals.
TEST(NumberFormatTest, DefaultIsShortestRoundTripWithPlatformExponents) {
    const std::vector<DefaultCase> cases = {
        {1.5, "1.5"},
        {3.0, "3"},
        {100.0, "100"},
        {-123.456, "-123.456"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.000012345, "-1.2345E-05"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {1e21, "1E+21"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(FormatDefault(c.value), c.expected);
    }
}

TEST(NumberFormatTest, DefaultForFloatsUsesFloatDigits) {
    EXPECT_EQ(FormatDefault(0.1f), "0.1");
    EXPECT_EQ(FormatDefault(0.3f), "0.3");
    EXPECT_EQ(FormatDefault(16777216.0f), "16777216");
    // Stored as 123456792; 12345679 followed by a zero is the shortest decimal that still reads
    // back as that float.
    EXPECT_EQ(FormatDefault(123456789.0f), "123456790");
    EXPECT_EQ(FormatDefault(1e8f), "100000000");
    EXPECT_EQ(FormatDefault(1e9f), "1E+09");
    EXPECT_EQ(FormatDefault(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(FormatDefault(std::numeric_limits<float>::min()), "1.1754944E-38");
    EXPECT_EQ(FormatDefault(-kFloatInf), "-Infinity");
}

TEST(NumberFormatTest, FormattingIgnoresTheCLocale) {
    // Copied into a string because a later setlocale call may overwrite the text it points to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // German writes a decimal comma, which would show in the text if the C locale were used. A
    // failed call changes nothing, so the skip needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE locale installed";
    }
    EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
    EXPECT_EQ(FormatDefault(1.5), "1.5");
    EXPECT_EQ(engine::ParseDouble("1.5"), 1.5);
    // The locale belongs to the whole process, so later tests would otherwise run under the German
    // one.
    std::setlocale(LC_NUMERIC, old.c_str());
}

struct IntParseCase {
    const char* text;
    std::optional<std::int64_t> expected;
};

TEST(NumberParseTest, IntegersTakeSignsAndSpaceButNothingElse) {
    const std::vector<IntParseCase> cases = {
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"  7\t\n", 7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", 2147483648LL},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"1,000", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const IntParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseInt64(c.text), c.expected);
        // ParseInt must agree with ParseInt64 where the value fits 32 bits and refuse it
        // otherwise: 2147483648 is read by one and refused by the other.
        const bool fitsInt = c.expected && *c.expected >= INT32_MIN && *c.expected <= INT32_MAX;
        EXPECT_EQ(engine::ParseInt(c.text),
                  fitsInt ? std::optional<int>(static_cast<int>(*c.expected)) : std::nullopt);
    }
}

struct FloatParseCase {
    const char* text;
    std::optional<double> expected;
};

// Too large and too small differ: 1e309 is refused, while 1e-400 is accepted as 0. Infinity is
// accepted when spelled out in full, but not as inf.
TEST(NumberParseTest, DoublesAreInvariantAndRejectOverflow) {
    const std::vector<FloatParseCase> cases = {
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"+1.5", 1.5},
        {" 2.25 ", 2.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"-2.5e-3", -0.0025},
        {"0.1", 0.1},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"Infinity", kInf},
        {"-infinity", -kInf},
        {"1e309", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", 0.0},
        {"0.000000000000000000000000000000000001e-300", 0.0},
        {"1,5", std::nullopt},
        {"1,000.5", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"nan(1)", std::nullopt},
        {"+-1", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5f", std::nullopt},
    };
    for (const FloatParseCase& c : cases) {
        EXPECT_EQ(engine::ParseDouble(c.text), c.expected) << c.text;
    }
    // NaN equals nothing, itself included, and -0 equals 0, so both need their own checks. The
    // fallbacks 0 and 1 make a refused text fail them.
    EXPECT_TRUE(std::isnan(engine::ParseDouble(" NaN ").value_or(0)));
    EXPECT_TRUE(std::signbit(engine::ParseDouble("-0").value_or(1)));
    EXPECT_EQ(engine::ParseDouble("4.9406564584124654E-324"), std::numeric_limits<double>::denorm_min());
}

// The long decimal lies just under the midpoint of two floats. Read as a double first, it would
// land on the midpoint and then go to the even neighbour above, so the text must be rounded to
// float in one go.
TEST(NumberParseTest, FloatsRoundOnceAndHaveTheirOwnRange) {
    EXPECT_EQ(engine::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(engine::ParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
    EXPECT_EQ(engine::ParseFloat("1e39"), std::nullopt);
    EXPECT_EQ(engine::ParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(engine::ParseFloat("-Infinity"), -kFloatInf);
    // Nearest float to the decimal, not to its nearest double.
    EXPECT_EQ(engine::ParseFloat("1.00000017881393432617187499"), 1.00000011920928955078125f);
    EXPECT_EQ(engine::ParseFloat("x"), std::nullopt);
}

TEST(NumberParseTest, DefaultTextReadsBackToTheSameValue) {
    const std::vector<double> values = {0.1, 1.0 / 3.0, 1e-5, 123456789012345680.0, 5e-324, -2.5e300};
    for (const double value : values) {
        EXPECT_EQ(engine::ParseDouble(FormatDefault(value)), value) << FormatDefault(value);
    }
    const std::vector<float> floats = {0.1f, 1.0f / 3.0f, 1e-40f, 3.4028235e38f, -7.5e-3f};
    for (const float value : floats) {
        EXPECT_EQ(engine::ParseFloat(FormatDefault(value)), value) << FormatDefault(value);
    }
}

}  // namespace
