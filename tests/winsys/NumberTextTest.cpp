// How the parameter edits show and read numbers.
#include "winsys/NumberText.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using winsys::FormatNumber;
using winsys::ParseDouble;
using winsys::ParseInt;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kDoubleMax = std::numeric_limits<double>::max();

bool SameBits(double a, double b)
{
    // Compares bytes because == takes 0.0 and -0.0 as equal, while these tests must notice a lost
    // sign of zero.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The length of the shortest printf text of the value, in the %e or %f style, that reads back
// to it exactly.
std::size_t ShortestPrintfLength(double value)
{
    // Stays at npos if no precision reads back, so the length comparison in the test then fails
    // instead of passing by accident.
    std::size_t shortest = std::string::npos;
    for (const char* style : {"%.*e", "%.*f"})
        for (int precision = 0; precision <= 400; ++precision) {
            // Large enough for the random values of the test below: with magnitudes from about
            // 1e-300 to 1e301, the %f style needs some 320 characters before it reads back.
            char buffer[512];
            const int length = std::snprintf(buffer, sizeof buffer, style, precision, value);
            if (std::strtod(buffer, nullptr) == value) {
                shortest = std::min(shortest, static_cast<std::size_t>(length));
                // More precision only lengthens the text, so the first hit is the shortest of its
                // style. For 0.5, %e gives "5e-01" (5 characters) and %f gives "0.5" (3), so the
                // result is 3. For 100000, "1e+05" (5) beats "100000" (6).
                break;
            }
        }
    return shortest;
}

TEST(FormatNumber, ShowsTheDialogDefaultsPlainly)
{
    EXPECT_EQ(FormatNumber(1.0), "1");
    EXPECT_EQ(FormatNumber(-30.0), "-30");
    EXPECT_EQ(FormatNumber(40.0), "40");
    EXPECT_EQ(FormatNumber(0.5), "0.5");
    EXPECT_EQ(FormatNumber(3), "3");
    EXPECT_EQ(FormatNumber(128), "128");
    EXPECT_EQ(FormatNumber(50), "50");
    EXPECT_EQ(FormatNumber(-5), "-5");
    EXPECT_EQ(FormatNumber(kIntMin), "-2147483648");
    EXPECT_EQ(FormatNumber(kIntMax), "2147483647");
}

TEST(FormatNumber, DoublesReadBackExactlyFromTheShortestText)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds spread values over some 600 powers of ten. Even rounds give multiples of 1/8
        // up to 1250 in size, which have short plain texts: a mantissa of 1.2344 becomes 1234 / 8
        // = 154.25.
        const double value = i % 2 ? mantissa(random) * std::pow(10.0, exponent(random))
                                   : std::round(mantissa(random) * 1000.0) / 8.0;
        const std::string text = FormatNumber(value);
        const std::optional<double> back = ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_TRUE(SameBits(*back, value)) << text;
        // Only the lengths are compared, since different texts of the same length can read back to
        // the same value.
        ASSERT_EQ(text.size(), ShortestPrintfLength(value)) << text;
    }
}

TEST(FormatNumber, ExtremeDoublesReadBackExactly)
{
    // -0.0 is in the list because only the bit comparison tells it from 0.0; denorm_min is the
    // smallest positive double.
    for (double value : {kDoubleMax, -kDoubleMax, std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::denorm_min(), -0.0, 0.1, 1e21, 1e-7}) {
        const std::optional<double> back = ParseDouble(FormatNumber(value));
        ASSERT_TRUE(back.has_value()) << FormatNumber(value);
        EXPECT_TRUE(SameBits(*back, value)) << FormatNumber(value);
    }
}

TEST(FormatNumber, EveryIntReadsBackExactly)
{
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The generator yields 32 unsigned bits, so the cast reaches negative ints as well:
        // 4294967295 becomes -1.
        const int value = static_cast<int>(random());
        EXPECT_EQ(ParseInt(FormatNumber(value)), value);
    }
}

struct IntCase
{
    const char* text;
    // Empty means that the text must be refused.
    std::optional<int> expected;
};

class ParseIntTest : public testing::TestWithParam<IntCase>
{
};

TEST_P(ParseIntTest, ReadsOnlyACompleteInt)
{
    EXPECT_EQ(ParseInt(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Blanks and tabs around the number, a plus sign and leading zeros are allowed, and both ends of
// the int range still fit.
INSTANTIATE_TEST_SUITE_P(Accepted, ParseIntTest,
                         testing::Values(IntCase{"7", 7}, IntCase{" 7 ", 7}, IntCase{"\t-5\t", -5},
                                         IntCase{"+12", 12}, IntCase{"-0", 0}, IntCase{"+0", 0},
                                         IntCase{"007", 7}, IntCase{"2147483647", kIntMax},
                                         IntCase{"-2147483648", kIntMin}));

// A whole value is not enough: "3.0" and "1e3" are refused for their form. 2147483648 and
// -2147483649 lie one past each end of the range and must be refused, not wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Refused, ParseIntTest,
    testing::Values(IntCase{"", {}}, IntCase{"   ", {}}, IntCase{"\t", {}}, IntCase{"abc", {}},
                    IntCase{"7a", {}}, IntCase{"a7", {}}, IntCase{"2.5", {}}, IntCase{"3.0", {}},
                    IntCase{"1e3", {}}, IntCase{"0x10", {}}, IntCase{"2147483648", {}},
                    IntCase{"-2147483649", {}}, IntCase{"99999999999999999999", {}},
                    IntCase{"-99999999999999999999", {}}, IntCase{"+-5", {}}, IntCase{"++5", {}},
                    IntCase{"--5", {}}, IntCase{"- 5", {}}, IntCase{"+", {}}, IntCase{"-", {}},
                    IntCase{"5 5", {}}, IntCase{"\xef\xbc\x95", {}})); // a full-width 5

struct DoubleCase
{
    const char* text;
    std::optional<double> expected;
};

class ParseDoubleTest : public testing::TestWithParam<DoubleCase>
{
};

TEST_P(ParseDoubleTest, ReadsOnlyACompleteFiniteNumber)
{
    const std::optional<double> parsed = ParseDouble(GetParam().text);
    const std::optional<double> expected = GetParam().expected;
    // Fatal, so the code below reads *parsed only when both sides hold a value.
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << '"' << GetParam().text << '"';
    if (expected) {
        EXPECT_TRUE(SameBits(*parsed, *expected))
            << '"' << GetParam().text << "\" gave " << *parsed;
    }
}

// 4e-320 is below the smallest normal double but still has a nearest subnormal value. Doubles near
// 1e20 lie 16384 apart, so twenty nines round to 1e20.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseDoubleTest,
    testing::Values(DoubleCase{"2.5", 2.5}, DoubleCase{"-5", -5.0}, DoubleCase{" 0.5\t", 0.5},
                    DoubleCase{"+.5", 0.5}, DoubleCase{"-.5", -0.5}, DoubleCase{"1.", 1.0},
                    DoubleCase{"1e3", 1000.0}, DoubleCase{"1E+3", 1000.0},
                    DoubleCase{"2.5e-3", 0.0025}, DoubleCase{"-0", -0.0}, DoubleCase{"0", 0.0},
                    DoubleCase{"4e-320", 4e-320}, DoubleCase{"1.7976931348623157e308", kDoubleMax},
                    DoubleCase{"99999999999999999999", 1e20},
                    // Below the smallest double: the nearest value is a zero of that sign.
                    DoubleCase{"1e-400", 0.0}, DoubleCase{"-1e-400", -0.0}));

// Too large is treated unlike too small: 1e309 and 1.8e308 exceed the largest double, about
// 1.7977e308, and are refused, whereas 1e-400 above is read as zero.
INSTANTIATE_TEST_SUITE_P(
    Refused, ParseDoubleTest,
    testing::Values(DoubleCase{"", {}}, DoubleCase{"  ", {}}, DoubleCase{"abc", {}},
                    DoubleCase{"2.5x", {}}, DoubleCase{"x2.5", {}}, DoubleCase{"nan", {}},
                    DoubleCase{"NaN", {}}, DoubleCase{"-nan", {}}, DoubleCase{"nan(1)", {}},
                    DoubleCase{"inf", {}}, DoubleCase{"-inf", {}}, DoubleCase{"+inf", {}},
                    DoubleCase{"infinity", {}}, DoubleCase{"1e309", {}}, DoubleCase{"-1e309", {}},
                    DoubleCase{"1.8e308", {}}, DoubleCase{"1e", {}}, DoubleCase{"1e+", {}},
                    DoubleCase{"0x1p3", {}}, DoubleCase{"1,5", {}}, DoubleCase{"2.5.1", {}},
                    DoubleCase{".", {}}, DoubleCase{"e5", {}}, DoubleCase{"1 e5", {}},
                    DoubleCase{"+-1", {}}, DoubleCase{"-+1", {}}, DoubleCase{"+", {}},
                    DoubleCase{"-", {}}));

// Switches the process to a locale whose decimal point is a comma while alive; when none is
// installed, one is built into a temporary folder.
class CommaLocale
{
public:
    // With a null name setlocale only reports the current locale. The result is copied into a
    // string because later setlocale calls may overwrite the returned text.
    CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        if (Use("de_DE.UTF-8"))
            return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + m_folder.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        // The C library looks for locales in the folder LOCPATH names, so it must be set before
        // the second attempt.
        setenv("LOCPATH", m_folder.Path().c_str(), 1);
        Use("de_DE.UTF-8");
    }

    ~CommaLocale()
    {
        // Runs before the members are destroyed, so the saved name and the temporary folder still
        // exist while the locale is switched back.
        std::setlocale(LC_ALL, m_previous.c_str());
        unsetenv("LOCPATH");
    }

    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return m_active; }

private:
    bool Use(const char* name)
    {
        // Loading the locale is not enough: its decimal point must really be a comma, or the test
        // would prove nothing about commas.
        m_active =
            std::setlocale(LC_ALL, name) && std::strcmp(localeconv()->decimal_point, ",") == 0;
        return m_active;
    }

    std::string m_previous;
    testsupport::TempDir m_folder;
    bool m_active = false;
};

TEST(NumberText, IgnoresTheLocale)
{
    const CommaLocale comma;
    // Skipped rather than failed: under a locale with a decimal point the checks below would pass
    // without showing anything.
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    EXPECT_EQ(FormatNumber(0.5), "0.5");
    EXPECT_EQ(FormatNumber(-1234.25), "-1234.25");
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    // The reader must refuse the locale's own decimal comma, and below it the "1.000" that German
    // writing uses for a thousand.
    EXPECT_EQ(ParseDouble("2,5"), std::nullopt);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(ParseDouble("1.5e-400"), 0.0);
    EXPECT_EQ(ParseInt("1.000"), std::nullopt);
}

} // namespace
