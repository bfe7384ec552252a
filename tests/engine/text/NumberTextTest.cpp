/*
 * Checks how numbers become text and how text becomes numbers: doubles printed in a general form
 * or by a pattern, decimal rounding, and strict parsing of doubles and ints. Most tests walk a
 * table or a list of inputs, and SCOPED_TRACE names the row in a failure. The tests share no
 * state, and the one that uses random input has a fixed seed.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using engine::text::FormatGeneral;
using engine::text::FormatPattern;
using engine::text::ParseDouble;
using engine::text::ParseInt;

TEST(NumberText, GeneralFormIsPlainDecimalsWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {1200.0, "1200"},
      {0.054, "0.054"},
      {1e-6, "0.000001"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},  // the binary noise lies past the fifteenth digit
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {1e20, "100000000000000000000"},
      {1.0 - std::numeric_limits<double>::epsilon() / 2, "1"},  // rounds up at the fifteenth digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatGeneral(c.value).view(), c.text);
  }
}

TEST(NumberText, GeneralFormCoversTheWholeDoubleRange) {
  // Copied into a string, so that the checks below do not depend on the temporary result outliving
  // this statement.
  const std::string smallest(FormatGeneral(std::numeric_limits<double>::denorm_min()).view());
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(smallest.rfind("0.000", 0), 0u);
  // The smallest double is about 4.94065645841247e-324: its fifteen digits end the text, after a
  // long run of zeros.
  EXPECT_EQ(smallest.substr(smallest.size() - 15), "494065645841247");
  const std::string largest(FormatGeneral(std::numeric_limits<double>::max()).view());
  // The largest double is about 1.79769313486232e308, which takes 309 digits without an exponent.
  EXPECT_EQ(largest.size(), 309u);
  EXPECT_EQ(largest.substr(0, 15), "179769313486232");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()).view(), "inf");
}

// The digits of amounts from 1 up are worked out in integers; they must be the correctly rounded
// ones (ties to even) that the C library prints, at every count of digits: for mantissas at random,
// next to powers of ten, and for exact ties such as 1 + 2^-15, whose fifteenth digit is followed by
// exactly one half.
TEST(NumberText, GeneralFormDigitsAreTheCorrectlyRoundedOnes) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> digits(0.0, 15.0);
  std::vector<double> values = {1.0, 999.995, 1.415, 2.5, 1e15 - 1, 999999999999999.5, 1e14 - 0.5};
  // A uniform exponent gives each power of ten an equal share. Values drawn evenly below 1e15
  // would fall under 1e12 only about once in a thousand.
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, digits(random)));
  for (int power = 0; power <= 15; ++power) {
    const double p = std::pow(10.0, power);
    // The closest doubles on either side of a power of ten, where rounding may carry into a new
    // digit.
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, 1e300));
  }
  for (int bits = 1; bits <= 52; ++bits)
    for (double whole : {1.0, 3.0, 17.0, 999.0}) values.push_back(whole + std::ldexp(1.0, -bits));
  for (const double value : values) {
    // Drops the neighbours that fall outside the range, such as the one just below 1 and the one
    // just above 1e15.
    if (!(value >= 1.0 && value < 1e15)) continue;
    for (int significant = 1; significant <= 15; ++significant) {
      char printed[64];
      // %e prints one digit before the point, so the precision is one less than the count of
      // significant digits. The value is negated to take the sign through the same check.
      std::snprintf(printed, sizeof printed, "%.*e", significant - 1, -value);
      const std::string ours(FormatGeneral(-value, significant).view());
      // The two texts differ in form, 1200 against 1.2e+03, so they are compared as the doubles
      // they read back to.
      ASSERT_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(printed, nullptr))
          << std::hexfloat << value << " to " << significant << " digits: " << ours << " against " << printed;
    }
  }
}

TEST(NumberText, PatternsRoundHalfAwayFromZeroOnTheDecimalText) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {1.5, "#.##", "1.5"},
      {999.0, "#.##", "999"},
      {0.5, "#.##", ".5"},
      {1.2345, "#.##", "1.23"},
      {1.415, "#.##", "1.42"},
      {1.005, "#.##", "1.01"},
      {2.675, "#.##", "2.68"},
      {-1.415, "#.##", "-1.42"},
      {999.995, "#.##", "1000"},
      {0.004, "#.##", "0"},
      {-0.004, "#.##", "0"},
      {1.5, "0", "2"},
      {2.4, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.4, "0", "0"},
      {999.5, "0", "1000"},
      {2.5, "0.00", "2.50"},
      {0.5, "0.##", "0.5"},
      {7.0, "00", "07"},
      {1234.5678, "#.#", "1234.6"},
      {28.999999999999996, "#.##", "29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " with " + c.pattern);
    EXPECT_EQ(FormatPattern(c.value, c.pattern).view(), c.text);
  }
}

TEST(NumberText, UnknownPatternsAreRefused) {
  // In turn: nothing at all, a grouping comma, letters, a second point, a point without digit
  // places, and a trailing sign.
  for (const char* pattern : {"", "#,##0", "abc", "0.0.0", ".", "#.##%"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(FormatPattern(1.5, pattern), std::invalid_argument);
  }
}

// Results are compared exactly: each must be the very double that the short decimal literal names,
// which scaling by a power of ten could miss by the last bit.
TEST(NumberText, RoundingToSignificantDigitsWorksOnTheDecimalText) {
  using engine::text::RoundToSignificantDigits;
  EXPECT_EQ(RoundToSignificantDigits(28.999999999999996, 12), 29.0);
  EXPECT_EQ(RoundToSignificantDigits(999.5, 12), 999.5);
  EXPECT_EQ(RoundToSignificantDigits(1234.5678, 6), 1234.57);
  // Two digits end left of the point, so the rest of the whole part becomes zeros.
  EXPECT_EQ(RoundToSignificantDigits(-1234.5678, 2), -1200.0);
  EXPECT_EQ(RoundToSignificantDigits(0.00012345, 3), 0.000123);
  // The carry runs through all the digits and adds one in front.
  EXPECT_EQ(RoundToSignificantDigits(9.9999, 3), 10.0);
  EXPECT_EQ(RoundToSignificantDigits(0.0, 5), 0.0);
  EXPECT_EQ(RoundToSignificantDigits(1e300, 12), 1e300);
}

TEST(NumberText, DoublesParseWithEitherDecimalMarkAndNothingElse) {
  struct Case {
    const char* text;
    double value;
  };
  const Case good[] = {
      {"0.5", 0.5},    {"0,5", 0.5}, {"-1.25", -1.25}, {"1.2E-06", 1.2e-6},
      {"12", 12.0},    {".5", 0.5},  {"0,925", 0.925}, {"0.123456789012345", 0.123456789012345},
      {"1e300", 1e300}};
  for (const Case& c : good) {
    SCOPED_TRACE(c.text);
    // Ends the test before the next line would read an empty result.
    ASSERT_TRUE(ParseDouble(c.text).has_value());
    EXPECT_EQ(*ParseDouble(c.text), c.value);
  }
  // A comma and a point together are refused, as is 1e999, which overflows a double. The text inf
  // is refused too, although FormatGeneral prints it, so an infinity does not read back.
  for (const char* bad : {"", "1.000,5", "1,2,3", "1.2.3", "inf", "nan", " 1", "1 ", "+1", "0x10", "1e999",
                          "abc", "-", "1-2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseDouble(bad).has_value());
  }
}

TEST(NumberText, IntegersParseWholeTextInRange) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt("-3"), -3);
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  // 2147483648 is one past the largest 32-bit int and must be refused, not wrapped.
  for (const char* bad : {"", "3.0", "2147483648", "x", "4 ", "+4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseInt(bad).has_value());
  }
}
