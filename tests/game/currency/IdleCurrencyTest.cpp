/*
 * Pins down an amount stored as a mantissa, Value, times ten to the power Exp, where many pairs
 * can mean the same amount. Simplify and arithmetic bring nonzero results to normal form, with a
 * mantissa from 0.1 to below 1; Format and the text methods use display form, with an exponent
 * that is a multiple of three from 0 up. Operators such as == compare amounts, while Equals and
 * the hash compare fields, so the helpers below check either the exact pair or the amount. The
 * locale tests change the process-wide locale, which their fixture puts back.
 */
#include "game/currency/IdleCurrency.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/GermanLocale.h"

using Generic::IdleCurrency;

namespace {

constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr int kIntMax = std::numeric_limits<int>::max();

::testing::AssertionResult HasFields(IdleCurrency c, double value, int exp) {
  // The tolerance is relative to the expected value, so an expected 0 accepts nothing but zero.
  // The exponent must match exactly: (500, 0) and (0.5, 3) are the same money but fail here.
  const bool sameValue = c.Value == value || std::abs(c.Value - value) <= 1e-12 * std::abs(value);
  if (sameValue && c.Exp == exp) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << c.Value << ", " << c.Exp << "), expected (" << value << ", " << exp << ")";
}

// The same amount to about 13 significant digits, for values that went through decimal text or
// through repeated division by ten.
::testing::AssertionResult SameAmount(IdleCurrency a, IdleCurrency b) {
  const IdleCurrency da = IdleCurrency::Format(a);
  const IdleCurrency db = IdleCurrency::Format(b);
  // Two zeros have to be settled first, because their ratio would be 0 / 0, a NaN that passes no
  // comparison. If just one side is zero, the ratio test below fails as it should.
  if (da.Value == 0.0 && db.Value == 0.0) return ::testing::AssertionSuccess();
  // The exponent gap is folded into the ratio because a rounding can push equal amounts to either
  // side of a thousand: (999.99999999999999, 3) against (1, 6) gives about 1000 times 10^-3, which
  // is 1.
  const double ratio = da.Value / db.Value * std::pow(10.0, da.Exp - db.Exp);
  if (std::abs(ratio - 1.0) <= 1e-13) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.Value << ", " << a.Exp << ") is not (" << b.Value << ", " << b.Exp << ")";
}

// Takes the amount by value because ToShortString rewrites its object into display form. The copy
// keeps the caller's pair as it was and lets constants and temporaries be passed.
std::string Short(IdleCurrency c, const char* format = "#.##") { return c.ToShortString(format); }

}  // namespace

TEST(IdleCurrency, NumbersConvertByDividingByTenUntilBelowOne) {
  struct Case {
    const char* what;
    IdleCurrency converted;
    double value;
    int exp;
  };
  // 1200 is divided four times, 120, 12, 1.2, 0.12, and each division adds one to the exponent.
  // Nothing is scaled up, so 0.5 stays, and a negative number is already below one and keeps its
  // digits. A bool skips the division: true is (1, 0) while the integer 1 is (0.1, 1).
  const Case cases[] = {
      {"5", IdleCurrency(5), 0.5, 1},
      {"1000", IdleCurrency(1000), 0.1, 4},
      {"1200 (long)", IdleCurrency(std::int64_t{1200}), 0.12, 4},
      {"0.5", IdleCurrency(0.5), 0.5, 0},
      {"-7", IdleCurrency(-7), -7.0, 0},
      {"0", IdleCurrency(0), 0.0, 0},
      {"1 (exactly one division)", IdleCurrency(1), 0.1, 1},
      {"true", IdleCurrency(true), 1.0, 0},
      {"false", IdleCurrency(false), 0.0, 0},
      {"'A' is its code 65", IdleCurrency('A'), 0.65, 2},
      {"250.5f", IdleCurrency(250.5f), 0.2505, 3},
      {"max ulong", IdleCurrency(std::numeric_limits<std::uint64_t>::max()), 0.18446744073709552, 20},
      {"pair taken as it is", IdleCurrency(5000.0, -2), 5000.0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(HasFields(c.converted, c.value, c.exp));
  }
  // Starts from a pair with both fields set, so the check fails if the old exponent 9 is kept or
  // added to instead of replaced by 2.
  IdleCurrency fromDouble(3.0, 9);
  fromDouble.ConvertFromDouble(42.0);
  EXPECT_TRUE(HasFields(fromDouble, 0.42, 2));
}

TEST(IdleCurrency, NonFiniteInputBecomesZeroWithAWarning) {
  engine::LogCapture capture;
  EXPECT_TRUE(IdleCurrency(std::nan("")).Equals(IdleCurrency()));
  EXPECT_TRUE(IdleCurrency(std::numeric_limits<double>::infinity()).Equals(IdleCurrency()));
  // Equals compares fields, so the exponent 3 of the bad operand has to go as well: the sum must
  // be exactly (0, 0), and the valid 5 does not survive either.
  EXPECT_TRUE(IdleCurrency::Add(IdleCurrency(std::nan(""), 3), IdleCurrency(5)).Equals(IdleCurrency()));
  IdleCurrency shown(std::numeric_limits<double>::infinity(), 3);
  EXPECT_EQ(shown.ToShortString(), "0");
  // Four non-finite amounts went in above and the total must be four, so a second warning for the
  // same amount would fail just as a missing one would.
  EXPECT_EQ(capture.count(engine::LogLevel::Warning), 4);
  EXPECT_TRUE(capture.contains("non-finite"));
}

TEST(IdleCurrency, SimplifyBringsAnyPairIntoNormalForm) {
  struct Case {
    IdleCurrency raw;
    double value;
    int exp;
  };
  // Scaling works both ways: (1200, 0) is divided down to (0.12, 4), and (0.001, -5) is multiplied
  // up twice to (0.1, -7). The range includes 0.1 and excludes 1, so (0.1, 0) stays while (1, 0)
  // becomes (0.1, 1). Zero and negative mantissas end as (0, 0), whatever exponent they had.
  const Case cases[] = {
      {{5.0, 0}, 0.5, 1}, {{0.05, 3}, 0.5, 2},     {{1200.0, 0}, 0.12, 4}, {{0.5, 2}, 0.5, 2},
      {{1.0, 0}, 0.1, 1}, {{-3.0, 4}, 0.0, 0},     {{0.0, 7}, 0.0, 0},     {{0.001, -5}, 0.1, -7},
      {{0.1, 0}, 0.1, 0}, {{10000.0, 5}, 0.1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.raw.Value << ", " << c.raw.Exp << ")");
    IdleCurrency value = c.raw;
    value.Simplify();
    EXPECT_TRUE(HasFields(value, c.value, c.exp));
  }
}

TEST(IdleCurrency, DisplayFormHasAMantissaFromOneToAThousandAndExponentsOfThree) {
  struct Case {
    IdleCurrency raw;
    double value;
    int exp;
  };
  // The exponent drops to a multiple of three and the mantissa takes up the difference: (0.12, 4)
  // is 1.2 at exponent 3. (0.99, 3) goes down to 990 at exponent 0, because 0.99 at exponent 3
  // would be below one. The exponent stops at 0, so amounts under one keep a small mantissa: (0.5,
  // -1) becomes (0.05, 0).
  const Case cases[] = {
      {{0.12, 4}, 1.2, 3},
      {{0.12, 7}, 1.2, 6},
      {{0.99, 3}, 990.0, 0},
      {{0.5, -1}, 0.05, 0},
      {{0.0, 0}, 0.0, 0},
      {{0.1, 4}, 1.0, 3},
      {{0.5, 16}, 5.0, 15},
      {{0.999999, 6}, 999.999, 3},
      {{0.9, 300}, 900.0, 297},
      // Raw designer values: a million or more needs several steps of a thousand, and a zero
      // mantissa is zero whatever its exponent.
      {{5000000.0, 0}, 5.0, 6},
      {{2500.0, 3}, 2.5, 6},
      {{0.0, 5}, 0.0, 0},
      {{1e-10, 5}, 1e-5, 0},
      // A negative amount shows as the negative of its magnitude's display form.
      {{-0.5, 20}, -50.0, 18},
      {{-7.0, 0}, -7.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.raw.Value << ", " << c.raw.Exp << ")");
    EXPECT_TRUE(HasFields(IdleCurrency::Format(c.raw), c.value, c.exp));
    IdleCurrency inPlace = c.raw;
    // The static overload returns the display form and the member overload writes it into the
    // object. Both must give the same pair.
    inPlace.Format();
    EXPECT_TRUE(HasFields(inPlace, c.value, c.exp));
  }
}

// A double carries about 16 significant digits, so an operand 17 exponents down sits at or below
// the last digit of the larger mantissa. The gap is measured between the stored exponents.
TEST(IdleCurrency, SumsIgnoreAnOperandMoreThanSixteenExponentsSmaller) {
  // 17 apart: the larger operand comes back untouched, in either order.
  EXPECT_TRUE((IdleCurrency(0.5, 20) + IdleCurrency(0.9, 3)).Equals(IdleCurrency(0.5, 20)));
  EXPECT_TRUE((IdleCurrency(0.9, 3) + IdleCurrency(0.5, 20)).Equals(IdleCurrency(0.5, 20)));
  // Passed through means not normalised either.
  EXPECT_TRUE((IdleCurrency(5000.0, 20) + IdleCurrency(0.9, 3)).Equals(IdleCurrency(5000.0, 20)));
  // 16 apart: the smaller operand is still added.
  const IdleCurrency sixteenApart = IdleCurrency(0.5, 19) + IdleCurrency(0.9, 3);
  EXPECT_EQ(sixteenApart.Exp, 19);
  // At exponent 19 the small operand is 0.9e-16. Doubles just above 0.5 are about 1.1e-16 apart,
  // so the sum rounds up to the next one and this strict comparison can see it; the 1e-12
  // tolerance in HasFields could not.
  EXPECT_GT(sixteenApart.Value, 0.5);
  EXPECT_TRUE(HasFields(IdleCurrency(0.9, 3) + IdleCurrency(0.5, 19), 0.5 + 0.9e-16, 19));
}

TEST(IdleCurrency, ArithmeticResultsAreInNormalForm) {
  struct Case {
    const char* what;
    IdleCurrency result;
    double value;
    int exp;
  };
  // Operands are first brought to one exponent for a sum: 1200 + 800 is 0.12 + 0.08 at exponent 4.
  // Products and quotients may leave the range and need another step: 1200 * 3 is 0.12 * 0.3 =
  // 0.036 at exponent 5, normalised to (0.36, 4). Adding zero to a raw (5000, 0) normalises it
  // too, since the exponents are not far enough apart for the pass-through.
  const Case cases[] = {
      {"0.5 + 0.5", IdleCurrency(0.5) + IdleCurrency(0.5), 0.1, 1},
      {"1200 + 800", IdleCurrency(1200) + 800, 0.2, 4},
      {"raw 5000 + 0", IdleCurrency(5000.0, 0) + IdleCurrency(), 0.5, 4},
      {"1 + 0.5f", IdleCurrency(1) + 0.5f, 0.15, 1},
      {"3 + display-form 1.2K", 3 + IdleCurrency(1.2, 3), 0.1203, 4},
      {"1500 - 300", IdleCurrency(1500) - 300, 0.12, 4},
      {"1200 * 3", IdleCurrency(1200) * 3, 0.36, 4},
      {"2.5f * 40", 2.5f * IdleCurrency(40), 0.1, 3},
      {"1200 / 4", IdleCurrency(1200) / 4, 0.3, 3},
      {"1 / 8", IdleCurrency(1) / IdleCurrency(8), 0.125, 0},
      {"Add", IdleCurrency::Add(7, 3), 0.1, 2},
      {"Subtract", IdleCurrency::Subtract(7, 3), 0.4, 1},
      {"Multiply", IdleCurrency::Multiply(7, 3), 0.21, 2},
      {"Divide", IdleCurrency::Divide(9, 3), 0.3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(HasFields(c.result, c.value, c.exp));
  }
}

TEST(IdleCurrency, RawMantissasPastTheDoubleRangeAreRescaledNotLost) {
  struct Case {
    const char* what;
    IdleCurrency result;
    IdleCurrency expected;
  };
  // The largest double is about 1.8e308. Multiplying the mantissas 1e200 and 1e200 directly would
  // give infinity, as would adding 1e308 twice, so the operands need rescaling before the
  // operation and not after it.
  const Case cases[] = {
      {"1e200 * 1e200", IdleCurrency(1e200, 0) * IdleCurrency(1e200, 0), IdleCurrency(0.1, 401)},
      {"1e308 + 1e308", IdleCurrency(1e308, 0) + IdleCurrency(1e308, 0), IdleCurrency(0.2, 309)},
      {"1e-200 * 1e-200", IdleCurrency(1e-200, 0) * IdleCurrency(1e-200, 0), IdleCurrency(0.1, -399)},
      {"1e300 / 1e-300", IdleCurrency(1e300, 0) / IdleCurrency(1e-300, 0), IdleCurrency(0.1, 601)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(SameAmount(c.result, c.expected));
  }
}

TEST(IdleCurrency, MoneyNeverGoesBelowZero) {
  struct Case {
    const char* what;
    IdleCurrency result;
  };
  // Results below zero become exactly (0, 0), which the field comparison checks. In the fourth row
  // 5 is (0.5, 1), so the exponents are 19 apart; the rule that passes the larger operand through
  // must not return the subtrahend here. Negative amounts can still be built and used as operands,
  // because the limit applies to the result.
  const Case cases[] = {
      {"500 - 800", IdleCurrency(500) - IdleCurrency(800)},
      {"800 - 800", IdleCurrency(800) - 800},
      {"0 - 0.5", IdleCurrency() - IdleCurrency(0.5)},
      {"5 - a huge amount (exponents 19 apart)", IdleCurrency(5) - IdleCurrency(0.5, 20)},
      {"-5 * 3", IdleCurrency(-5) * 3},
      {"0 * 1200", IdleCurrency() * 1200},
      {"0 / 3", IdleCurrency() / 3},
      {"-6 / 2", IdleCurrency(-6) / 2},
      {"a negative pair plus zero", IdleCurrency(-3.0, 2) + IdleCurrency()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.result.Equals(IdleCurrency())) << "(" << c.result.Value << ", " << c.result.Exp << ")";
  }
  // The product of two negative mantissas is positive, as the multiplication rule says.
  EXPECT_TRUE(HasFields(IdleCurrency(-2) * IdleCurrency(-3), 0.6, 1));
}

TEST(IdleCurrency, UnaryOperatorsAndStepsWorkOnTheMantissa) {
  IdleCurrency price(0.5, 3);
  EXPECT_TRUE(HasFields(-price, -0.5, 3));
  EXPECT_TRUE(HasFields(+price, 0.5, 3));
  // One is added to the mantissa, not to the amount, so at exponent 3 a single step is worth 1000:
  // 500 becomes 1500. The postfix form returns the pair from before the step.
  EXPECT_TRUE(HasFields(price++, 0.5, 3));
  EXPECT_TRUE(HasFields(price, 1.5, 3));
  EXPECT_TRUE(HasFields(--price, 0.5, 3));
  EXPECT_TRUE(HasFields(++price, 1.5, 3));
  // The stored pair is (1.5, 3) and the integer converts to (0.15, 4), so this holds only because
  // == compares amounts.
  EXPECT_EQ(price, IdleCurrency(1500));
  price--;
  // Changes the object itself, unlike the unary minus above, which left price as it was.
  price.Negate();
  EXPECT_TRUE(HasFields(price, -0.5, 3));
  EXPECT_EQ(price.Sign(), -1);
  EXPECT_TRUE(HasFields(price.ToAbs(), 0.5, 3));
  EXPECT_TRUE(HasFields(IdleCurrency::Abs(price), 0.5, 3));
  EXPECT_EQ(IdleCurrency().Sign(), 0);
  // The sign comes from the mantissa alone; a negative exponent makes an amount small, not
  // negative.
  EXPECT_EQ(IdleCurrency(0.5, -4).Sign(), 1);
}

// The divisor is judged as an amount, so a zero mantissa counts as zero under any exponent. For
// (0.5, -400) the display form must hold 5e-401 at exponent 0, far below the smallest positive
// double, so that divisor becomes zero as well.
TEST(IdleCurrency, DivisionByAnAmountEqualToZeroFails) {
  EXPECT_THROW(IdleCurrency(5) / IdleCurrency(), std::domain_error);
  EXPECT_THROW(IdleCurrency(5) / 0, std::domain_error);
  EXPECT_THROW(IdleCurrency(5) / IdleCurrency(0.0, 9), std::domain_error);
  // Too small to tell from zero on its display form.
  EXPECT_THROW(IdleCurrency(5) / IdleCurrency(0.5, -400), std::domain_error);
  EXPECT_THROW(IdleCurrency(1) / 0.0f, std::domain_error);
}

TEST(IdleCurrency, ExponentsPastTheIntRangeAreAnOverflowNotWrapAround) {
  // The exponents of a product add up, here to twice the largest int. Signed overflow is undefined
  // in C++, so the sum has to be caught before it is stored in an int.
  EXPECT_THROW(IdleCurrency(0.5, kIntMax) * IdleCurrency(0.5, kIntMax), std::overflow_error);
  // 5.0 needs one division by ten, and the matching exponent would be kIntMax + 1.
  EXPECT_THROW(IdleCurrency(5.0, kIntMax).Simplify(), std::overflow_error);
  // So small that it is no money at all.
  const IdleCurrency tiny = IdleCurrency(0.5, -kIntMax) / IdleCurrency(0.5, kIntMax);
  // The quotient's exponent lies below the int range. That side yields zero rather than an
  // exception, unlike an exponent that is too large.
  EXPECT_TRUE(tiny.Equals(IdleCurrency()));
}

TEST(IdleCurrency, ComparisonIsNumericOrderOnDisplayForms) {
  struct Case {
    const char* what;
    IdleCurrency left;
    IdleCurrency right;
    int expected;
  };
  // Comparing the stored exponents first would get raw pairs wrong: (5000000, 0) has exponent 0
  // and 1000000 has exponent 7, yet the first is larger. A zero mantissa must likewise lose to 500
  // although its exponent 5 is higher.
  const Case cases[] = {
      {"999 < 1000", 999, 1000, -1},
      {"1000 > 999", 1000, 999, 1},
      {"(0.5, 3) == (500, 0)", IdleCurrency(0.5, 3), IdleCurrency(500.0, 0), 0},
      {"zero < (0.5, -1)", IdleCurrency(), IdleCurrency(0.5, -1), -1},
      {"true == 1", IdleCurrency(true), 1, 0},
      {"1.2K == 1200", IdleCurrency(1.2, 3), 1200, 0},
      {"1.5M > 999K", IdleCurrency(0.15, 7), IdleCurrency(0.999, 6), 1},
      {"raw 5,000,000 > 1,000,000", IdleCurrency(5000000.0, 0), 1000000, 1},
      {"raw 5,000,000 == 5,000,000", IdleCurrency(5000000.0, 0), 5000000, 0},
      {"raw zero (0, 5) < 500", IdleCurrency(0.0, 5), 500, -1},
      {"raw zero (0, 5) == zero", IdleCurrency(0.0, 5), 0, 0},
      {"zero > a negative amount", 0, -3, 1},
      {"a negative amount < zero", -3, 0, -1},
      {"positive > negative", IdleCurrency(0.5, -1), -3, 1},
      {"-5 < -3", -5, -3, -1},
      {"-5e19 < -5e9 (numeric, although its exponent is larger)", IdleCurrency(-0.5, 20),
       IdleCurrency(-0.5, 10), -1},
      {"-3 == -3", -3, IdleCurrency(-300.0, -2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IdleCurrency::Compare(c.left, c.right), c.expected);
    EXPECT_EQ(c.left.CompareTo(c.right), c.expected);
    // Swapping the sides must flip the sign and keep a tie a tie; a comparison that broke this
    // could not be used for sorting.
    EXPECT_EQ(IdleCurrency::Compare(c.right, c.left), -c.expected);
    EXPECT_EQ(c.left < c.right, c.expected < 0);
    EXPECT_EQ(c.left > c.right, c.expected > 0);
    EXPECT_EQ(c.left <= c.right, c.expected <= 0);
    EXPECT_EQ(c.left >= c.right, c.expected >= 0);
    EXPECT_EQ(c.left == c.right, c.expected == 0);
    EXPECT_EQ(c.left != c.right, c.expected != 0);
  }
}

namespace {

// The comparison rule spelt out: both amounts in display form, then sign, display exponent and
// mantissa.
int RuleOrder(IdleCurrency a, IdleCurrency b) {
  const IdleCurrency l = IdleCurrency::Format(a);
  const IdleCurrency r = IdleCurrency::Format(b);
  // Gives 0 for both 0.0 and -0.0, since neither is above or below zero, so a negative zero ties
  // with a plain one.
  const auto sign = [](double v) { return (v > 0.0) - (v < 0.0); };
  if (sign(l.Value) != sign(r.Value)) return sign(l.Value) < sign(r.Value) ? -1 : 1;
  if (sign(l.Value) == 0) return 0;
  // The exponent may decide first because a display mantissa stays below 1000 and exponents move
  // in threes: the least amount at exponent 6 is already above anything at exponent 3.
  const int magnitude =
      l.Exp != r.Exp ? (l.Exp > r.Exp ? 1 : -1) : sign(std::abs(l.Value) - std::abs(r.Value));
  // Among negative amounts the larger magnitude is the smaller number: (-50, 18) against (-5, 9)
  // has magnitude 1 and so orders as -1.
  return sign(l.Value) > 0 ? magnitude : -magnitude;
}

}  // namespace

// Most comparisons are decided without working out display forms (by orders of magnitude, or in
// normal and display forms by exponent and mantissa); the order must be the rule's all the same:
// at the edges between exponents, for mantissas a rounding apart, for raw mantissas far from one,
// for amounts so small that their display form is zero, and for negative amounts.
TEST(IdleCurrency, ComparisonKeepsTheRulesOrderInEveryForm) {
  // The fixed seed makes a failing pair come up again on the next run with the same standard
  // library.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> mantissa(0.1, 1.0);
  std::uniform_int_distribution<int> exponent(-3, 40);
  std::uniform_real_distribution<double> rawDigits(-4.0, 8.0);
  // Neighbouring entries often form a hard pair: (0.1, 4) and (0.9999999999999999, 3) are a
  // rounding apart across an exponent edge, while (0.29, 2) and (29, 0) must tie. (1e-300, 310)
  // has a tiny mantissa but is worth ten billion, and 4e-320 is below the range where doubles keep
  // full precision.
  std::vector<IdleCurrency> amounts = {IdleCurrency(0.1, 4),    IdleCurrency(0.9999999999999999, 3),
                                       IdleCurrency(0.1, 7),    IdleCurrency(std::nextafter(0.1, 1.0), 7),
                                       IdleCurrency(0.29, 2),   IdleCurrency(29.0, 0),
                                       IdleCurrency(0.5, 3),    IdleCurrency(500.0, 0),
                                       IdleCurrency(1.2, 3),    IdleCurrency(0.12, 4),
                                       IdleCurrency(999.99, 3), IdleCurrency(),
                                       IdleCurrency(0.0, 5),    IdleCurrency(-0.0, 2),
                                       IdleCurrency(0.054, 0),  IdleCurrency(5000000.0, 0),
                                       IdleCurrency(0.5, -300), IdleCurrency(0.5, -400),
                                       IdleCurrency(0.3, -500), IdleCurrency(1e-300, 310),
                                       IdleCurrency(-0.5, 4),   IdleCurrency(-500.0, 1),
                                       IdleCurrency(-0.25, 2),  IdleCurrency(4e-320, 0)};
  // Each turn adds five relatives of one random amount, so the list holds ties and near ties that
  // independent random draws would almost never produce.
  for (int i = 0; i < 300; ++i) {
    const IdleCurrency normal(mantissa(random), exponent(random));
    amounts.push_back(normal);
    amounts.push_back(IdleCurrency::Format(normal));
    amounts.push_back(IdleCurrency(std::nextafter(normal.Value, 1.0), normal.Exp));
    // 7 is (0.7, 1), so above exponent 17 the sum returns the amount untouched and the list gets
    // an exact duplicate, which must compare as equal.
    amounts.push_back(normal + IdleCurrency(7));
    // A designer's raw pair of the same amount or near it: (5000, 3) for 5,000,000.
    const int shift = static_cast<int>(rawDigits(random));
    // Moving the mantissa up by some powers of ten and the exponent down by the same number keeps
    // the amount, apart from rounding. With shift 4, (0.5, 7) becomes (5000, 3).
    amounts.push_back(IdleCurrency(normal.Value * std::pow(10.0, shift), normal.Exp - shift));
  }
  // Compares every amount with every other and with itself in both orders, 1524 times 1524 or
  // about 2.3 million pairs. The assertion stops at the first mismatch, so one mistake does not
  // print thousands of lines.
  for (const IdleCurrency& a : amounts)
    for (const IdleCurrency& b : amounts)
      ASSERT_EQ(IdleCurrency::Compare(a, b), RuleOrder(a, b))
          << a.Value << "e" << a.Exp << " vs " << b.Value << "e" << b.Exp;
}

TEST(IdleCurrency, ComparisonWithAnObjectTakesCurrencyOrBuiltInNumbers) {
  const IdleCurrency thousand(1000);
  // The type held by the std::any picks the conversion, and the number then compares like a normal
  // operand. A bool becomes (1, 0) and a character its code.
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(IdleCurrency(0.1, 4))), 0);
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(999)), 1);
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(1000.5)), -1);
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(std::uint64_t{1000})), 0);
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(2000.0f)), -1);
  EXPECT_EQ(IdleCurrency::Compare(IdleCurrency(1.0, 0), std::any(true)), 0);
  EXPECT_EQ(IdleCurrency::Compare(thousand, std::any(char16_t{1001})), -1);
  // Text is not parsed even when it is made of digits. An empty std::any and a pointer to a
  // currency are refused in the same way, because neither holds an amount.
  EXPECT_THROW(IdleCurrency::Compare(thousand, std::any(std::string("1000"))), std::invalid_argument);
  EXPECT_THROW(IdleCurrency::Compare(thousand, std::any()), std::invalid_argument);
  EXPECT_THROW(IdleCurrency::Compare(thousand, std::any(&thousand)), std::invalid_argument);
}

TEST(IdleCurrency, EqualsComparesFieldsAndAgreesWithTheHash) {
  const IdleCurrency a(0.5, 3);
  EXPECT_TRUE(a == IdleCurrency(500.0, 0));
  // The same two pairs were equal under == one line up. Code that uses amounts as hash keys gets
  // this field comparison, so equal money in different forms makes different keys.
  EXPECT_FALSE(a.Equals(IdleCurrency(500.0, 0)));
  EXPECT_TRUE(a.Equals(IdleCurrency(0.5, 3)));
  EXPECT_EQ(a.GetHashCode(), IdleCurrency(0.5, 3).GetHashCode());
  EXPECT_NE(a.GetHashCode(), IdleCurrency(0.5, 4).GetHashCode());
  EXPECT_TRUE(IdleCurrency(0.0, 0).Equals(IdleCurrency(-0.0, 0)));
  // 0.0 and -0.0 compare equal but differ in their bits, so hashing the raw bits would break the
  // rule that equal values have equal hashes.
  EXPECT_EQ(IdleCurrency(0.0, 0).GetHashCode(), IdleCurrency(-0.0, 0).GetHashCode());
  EXPECT_TRUE(a.Equals(std::any(IdleCurrency(0.5, 3))));
  // No number is converted here, unlike in Compare: an int of 500 is the same amount but another
  // type, and the answer is false rather than an exception.
  EXPECT_FALSE(a.Equals(std::any(500)));
  EXPECT_FALSE(a.Equals(std::any()));
}

TEST(IdleCurrency, RealValueSaturatesAtTheLargestDouble) {
  EXPECT_DOUBLE_EQ(IdleCurrency(0.5, -1).RealValue(), 0.05);
  // This amount is 5e307, which a double could still hold, but saturation sets in at exponent 308.
  // A raw (5000, 307) has a lower exponent and saturates because its amount, 5e310, is too large.
  EXPECT_EQ(IdleCurrency(0.5, 308).RealValue(), kLargestDouble);
  EXPECT_EQ(IdleCurrency(-0.5, 308).RealValue(), -kLargestDouble);
  EXPECT_EQ(IdleCurrency(5000.0, 307).RealValue(), kLargestDouble);
  // Zero has to be recognised before scaling: 10^400 is infinite as a double, and zero times
  // infinity is a NaN.
  EXPECT_EQ(IdleCurrency(0.0, 400).RealValue(), 0.0);
  EXPECT_DOUBLE_EQ(IdleCurrency(0.12, 4).RealValue(), 1200.0);
  // 5e-311 is below the smallest normal double but can still be stored with fewer digits, so it
  // must not be flushed to zero.
  EXPECT_DOUBLE_EQ(IdleCurrency(0.5, -310).RealValue(), 5e-311);
}

TEST(IdleCurrency, ConversionsToBuiltInNumbersTruncateOrReportOverflow) {
  EXPECT_EQ(static_cast<int>(IdleCurrency(12.7)), 12);
  // Truncation goes towards zero, so the result is -12 and not -13.
  EXPECT_EQ(static_cast<int>(IdleCurrency(-12.7)), -12);
  EXPECT_EQ(static_cast<int>(IdleCurrency(2147483647)), 2147483647);
  EXPECT_EQ(static_cast<int>(IdleCurrency(0.0, 400)), 0);
  EXPECT_EQ(static_cast<std::uint8_t>(IdleCurrency(255)), 255);
  EXPECT_EQ(static_cast<char16_t>(IdleCurrency(65)), u'A');
  EXPECT_EQ(static_cast<std::int16_t>(IdleCurrency(-32768)), -32768);
  EXPECT_EQ(static_cast<std::uint16_t>(IdleCurrency(65535)), 65535);
  EXPECT_EQ(static_cast<std::uint32_t>(IdleCurrency(0.3, 10)), 3000000000u);
  EXPECT_EQ(static_cast<std::int64_t>(IdleCurrency(0.5, 18)), 500000000000000000);
  // 10^19 is above the largest signed 64-bit value, about 9.22e18, and below the largest unsigned
  // one, about 1.84e19, so a detour through a signed integer would fail here.
  EXPECT_EQ(static_cast<std::uint64_t>(IdleCurrency(0.1, 20)), 10000000000000000000u);
  EXPECT_EQ(static_cast<std::uint64_t>(IdleCurrency(0.0, 400)), 0u);
  EXPECT_FLOAT_EQ(static_cast<float>(IdleCurrency(0.12, 4)), 1200.0f);
  EXPECT_DOUBLE_EQ(static_cast<double>(IdleCurrency(0.5, 307)), 5e306);
  // Asks whether the amount is nonzero, not whether its whole part is: 5e-10 is true although it
  // would truncate to 0 as an int.
  EXPECT_TRUE(static_cast<bool>(IdleCurrency(0.5, -9)));
  EXPECT_FALSE(static_cast<bool>(IdleCurrency(0.0, 9)));

  // The inner cast is the one under test; the outer cast to void marks its result as deliberately
  // unused.
  EXPECT_THROW(static_cast<void>(static_cast<int>(IdleCurrency(0.3, 10))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<int>(IdleCurrency(-2147483649.0))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::uint8_t>(IdleCurrency(256))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::uint8_t>(IdleCurrency(-1))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<char16_t>(IdleCurrency(65536))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::int16_t>(IdleCurrency(32768))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::uint16_t>(IdleCurrency(-1))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::uint32_t>(IdleCurrency(0.5, 10))), std::overflow_error);
  // 2^63 and 2^64 are one past the largest long and ulong.
  EXPECT_THROW(static_cast<void>(static_cast<std::int64_t>(IdleCurrency(9.223372036854775808e18, 0))),
               std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<std::uint64_t>(IdleCurrency(1.8446744073709551616e19, 0))),
               std::overflow_error);
  // The signed range reaches one further down than up, so -2^63 is valid while 2^63 above is not.
  EXPECT_EQ(static_cast<std::int64_t>(IdleCurrency(-9.223372036854775808e18, 0)),
            std::numeric_limits<std::int64_t>::min());
  // 5e37 would fit a float, whose largest value is about 3.4e38, yet the conversion throws from
  // exponent 38 on, as the double conversion does from 308 on. The raw pairs have a lower exponent
  // and throw because of their size.
  EXPECT_THROW(static_cast<void>(static_cast<float>(IdleCurrency(0.5, 38))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<float>(IdleCurrency(5000.0, 37))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<double>(IdleCurrency(0.5, 308))), std::overflow_error);
  EXPECT_THROW(static_cast<void>(static_cast<double>(IdleCurrency(5000.0, 307))), std::overflow_error);
}

TEST(IdleCurrency, WholePartsDoNotLoseAUnitToDivisionByTen) {
  struct Case {
    const char* what;
    IdleCurrency amount;
    int whole;
  };
  // In doubles 0.29 * 100 is 28.999999999999996, so plain truncation would turn 29 into 28.
  // Rounding to the nearest whole number is no answer either, since 999.5 must give 999 and 12.7
  // must give 12.
  const Case cases[] = {
      {"29, stored as (0.29, 2)", 29, 29},
      {"57", 57, 57},
      {"58", 58, 58},
      {"three sales of 30", IdleCurrency(30) + 30 + 30, 90},
      {"eight sales of 100", IdleCurrency(100) * 8, 800},
      {"999.5 still truncates", IdleCurrency(999.5), 999},
      {"12.7 truncates", IdleCurrency(12.7), 12},
      {"the largest int", 2147483647, 2147483647},
      {"1.415K", 1415, 1415},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(static_cast<int>(c.amount), c.whole);
  }
  IdleCurrency eightSales;
  // Each sale adds 0.1 at exponent 3, and eight such additions in doubles reach
  // 0.7999999999999999. The lost unit builds up over the sums here, which the single
  // multiplication in the table does not show.
  for (int sale = 0; sale < 8; ++sale) eightSales = eightSales + 100;
  EXPECT_EQ(static_cast<int>(eightSales), 800);
  // Every whole amount up to 100,000 comes back as itself.
  int wrong = 0;
  // Counts the mismatches instead of checking inside the loop, so a failure gives one line with
  // their number.
  for (int n = 0; n <= 100000; ++n) wrong += static_cast<int>(IdleCurrency(n)) != n;
  EXPECT_EQ(wrong, 0);
}

TEST(IdleCurrency, GetFloatIsInfinitePastSinglePrecision) {
  EXPECT_FLOAT_EQ(IdleCurrency(0.12, 4).GetFloat(), 1200.0f);
  EXPECT_FLOAT_EQ(IdleCurrency(0.5, -1).GetFloat(), 0.05f);
  // 5e39 is past the largest float. GetFloat answers with a signed infinity where the cast to
  // float throws, so callers of the two need different handling.
  EXPECT_EQ(IdleCurrency(0.5, 40).GetFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(IdleCurrency(-0.5, 400).GetFloat(), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(IdleCurrency(0.0, 400).GetFloat(), 0.0f);
}

// An int64 operand is narrowed to float first. 16,777,217 lies halfway between two floats,
// 16,777,216 and 16,777,218, and rounds to the even one, so a long sum can differ from the same
// sum with an int.
TEST(IdleCurrency, LongsAreAddedThroughSinglePrecision) {
  // 16,777,217 is the first integer a float cannot hold; the int and IdleCurrency sums keep it.
  EXPECT_EQ(IdleCurrency() + std::int64_t{16777217}, IdleCurrency(16777216));
  EXPECT_EQ(IdleCurrency() + 16777217, IdleCurrency(16777217));
  EXPECT_NE(IdleCurrency() + std::int64_t{16777217}, IdleCurrency(16777217));
}

TEST(IdleCurrency, ShortFormShowsTheMantissaAndSuffix) {
  struct Case {
    IdleCurrency amount;
    const char* format;
    const char* text;
  };
  // "#" shows a digit only where there is one to show, so 0.5 loses its leading zero and 1.20 its
  // trailing one. The format "0" rounds to a whole number: 1.5 thousand reads "2K", and 987.65
  // trillion reads "988T".
  const Case cases[] = {
      {IdleCurrency(0.12, 4), "#.##", "1.2K"},
      {IdleCurrency(0.15, 4), "0", "2K"},
      {IdleCurrency(0.5, 16), "#.##", "5aa"},
      {750, "#.##", "750"},
      {999, "#.##", "999"},
      {1000, "#.##", "1K"},
      {1415, "#.##", "1.42K"},  // rounded from the decimal text, not the binary value just below
      {IdleCurrency(0.29, 2), "#.##", "29"},
      {IdleCurrency(1.5, 0), "#.##", "1.5"},
      {IdleCurrency(0.5, 0), "#.##", ".5"},
      {IdleCurrency(0.5, -1), "#.##", ".05"},
      {IdleCurrency(0.123456, 10), "#.##", "1.23B"},
      {IdleCurrency(0.98765, 15), "0", "988T"},
      {IdleCurrency(5000000.0, 0), "#.##", "5M"},
      {IdleCurrency(-0.15, 4), "#.##", "-1.5K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Short(c.amount, c.format), c.text);
  }
}

TEST(IdleCurrency, ShortFormPicksTheSuffixBeforeRoundingSoItCanShow1000K) {
  // 999999 has the display form (999.999, 3), which fixes the suffix K; two decimals then round
  // the mantissa to 1000. 999994 gives 999.994 and rounds down to 999.99.
  EXPECT_EQ(Short(999999), "1000K");
  EXPECT_EQ(Short(999994), "999.99K");
  EXPECT_EQ(Short(IdleCurrency(0.9999996, 9)), "1000M");
  EXPECT_EQ(Short(IdleCurrency(0.9995, 3), "0"), "1000");
  EXPECT_EQ(Short(999999999), "1000M");
}

TEST(IdleCurrency, EverySuffixBoundary) {
  struct Case {
    int exp;  // display exponent
    const char* suffix;
  };
  // The two-letter suffixes start at exponent 15 and move one letter for every three exponents, so
  // a first letter covers 26 * 3 = 78: aa is 15, ba is 93, ca is 171. The last is fz at 405 + 25 *
  // 3 = 480, and the next step falls back to writing the exponent.
  const Case cases[] = {{0, ""},     {3, "K"},    {6, "M"},    {9, "B"},    {12, "T"},      {15, "aa"},
                        {18, "ab"},  {90, "az"},  {93, "ba"},  {168, "bz"}, {171, "ca"},    {249, "da"},
                        {327, "ea"}, {405, "fa"}, {477, "fy"}, {480, "fz"}, {483, "+e483"}, {600, "+e600"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    // 1, 10 and 100 times 10^exp: 10^(exp+1) and 10^(exp+2) share the suffix.
    for (const auto& [lead, digits] : {std::pair{1, "1"}, std::pair{2, "10"}, std::pair{3, "100"}}) {
      // 0.1 at exponent exp + lead equals 10^(exp + lead - 1). For exp 3 and lead 3 that is 10^5,
      // shown as "100K".
      IdleCurrency amount(0.1, c.exp + lead);
      EXPECT_EQ(amount.ToShortString(), std::string(digits) + c.suffix);
      // By now ToShortString has put the amount into display form, so this also checks the suffix
      // of an already converted pair.
      EXPECT_EQ(amount.GetShortStringSuffix(), c.suffix);
    }
  }
  // Exponents 480 to 482 of the amount all read "fz"; 483 switches to the exponent form.
  EXPECT_EQ(Short(IdleCurrency(0.999, 483)), "999fz");
  EXPECT_EQ(Short(IdleCurrency(0.1, 484)), "1+e483");
}

TEST(IdleCurrency, ZeroAndTinyAmountsShowZeroExceptInTheSuffix) {
  for (const IdleCurrency& tiny : {IdleCurrency(), IdleCurrency(0.0, 9), IdleCurrency(0.0009, 0),
                                   IdleCurrency(0.5, -3), IdleCurrency(-7), IdleCurrency(0.004, 0)}) {
    SCOPED_TRACE(testing::Message() << "(" << tiny.Value << ", " << tiny.Exp << ")");
    // The text methods write to their object, and the loop variable is constant.
    IdleCurrency copy = tiny;
    EXPECT_EQ(copy.ToShortString(), "0");
    EXPECT_EQ(copy.ToShortString("0"), "0");
    EXPECT_EQ(copy.GetShortStringSuffix(), "");
    // Tests the mantissa as it was first stored, not that of the reformatted copy. This leaves out
    // (0.5, -3) and 0.004, whose mantissas are larger, and lets -7 in because it is negative.
    if (tiny.Value < 0.001) {
      EXPECT_EQ(copy.ToLongString(), "0");
      EXPECT_EQ(copy.ToExponentForm(), "0");
    }
  }
  EXPECT_EQ(Short(IdleCurrency(0.001, 0)), "0");  // rounds away at two decimals
  // The third decimal is a 5 and rounds up, so this is the smallest amount in the test that still
  // shows a digit.
  EXPECT_EQ(Short(IdleCurrency(0.005, 0)), ".01");
}

TEST(IdleCurrency, TextFormsLeaveTheValueInDisplayFormWithTheSameAmount) {
  IdleCurrency price(0.12, 4);
  EXPECT_EQ(price.ToShortString(), "1.2K");
  // Reading the text changed the fields from (0.12, 4) to (1.2, 3). A caller that compares with
  // Equals or hashes the amount afterwards sees another pair, although the money is the same.
  EXPECT_TRUE(HasFields(price, 1.2, 3));
  EXPECT_EQ(price, 1200);
  EXPECT_EQ(price.ToShortString(), "1.2K");

  IdleCurrency other(0.12, 7);
  EXPECT_EQ(other.GetShortStringSuffix(), "M");
  EXPECT_TRUE(HasFields(other, 1.2, 6));
  IdleCurrency third(0.12, 7);
  // The text is dropped on purpose; the call matters here for what it does to the fields.
  third.ToLongString();
  EXPECT_TRUE(HasFields(third, 1.2, 6));
}

TEST(IdleCurrency, LongFormNamesTheExponent) {
  struct Case {
    IdleCurrency amount;
    const char* text;
  };
  // The name belongs to the display exponent: (0.25, 15) is 250 at exponent 12, hence Trillion.
  // Names reach exponent 240, and from 243 on the text falls back to the exponent form, well
  // before the letter suffixes run out at 480.
  const Case cases[] = {
      {750, "750"},
      {IdleCurrency(0.1, 4), "1 Thousand"},
      {IdleCurrency(0.12, 7), "1.2 Million"},
      {IdleCurrency(0.5, 10), "5 Billion"},
      {IdleCurrency(0.25, 15), "250 Trillion"},
      {IdleCurrency(0.1, 16), "1 Quadrillion"},
      {IdleCurrency(0.1, 64), "1 Vigintillion"},
      {IdleCurrency(0.1, 148), "1 Octaquadragintillion"},
      {IdleCurrency(0.1, 154), "1 Quinragintillion"},
      {IdleCurrency(0.1, 211), "1 Novemsexagintillion"},
      {IdleCurrency(0.2, 241), "2 Novemseptuagintillion"},
      {IdleCurrency(0.2, 244), "2+e243"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IdleCurrency amount = c.amount;
    EXPECT_EQ(amount.ToLongString(), c.text);
  }
}

TEST(IdleCurrency, ExponentFormAppendsTheDisplayExponentFromThreeUp) {
  struct Case {
    IdleCurrency amount;
    const char* text;
  };
  // The number written is the display exponent, not the stored one: (0.12, 7) becomes 1.2 at
  // exponent 6. At display exponent 0 nothing is appended.
  const Case cases[] = {{750, "750"},
                        {IdleCurrency(0.12, 7), "1.2+e6"},
                        {IdleCurrency(0.1, 4), "1+e3"},
                        {IdleCurrency(0.5, 0), ".5"},
                        {IdleCurrency(0.1, 484), "1+e483"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IdleCurrency amount = c.amount;
    EXPECT_EQ(amount.ToExponentForm(), c.text);
  }
}

TEST(IdleCurrency, CommaFormWritesTheFieldsAsTheyAre) {
  struct Case {
    IdleCurrency amount;
    const char* text;
  };
  // No form is applied, so (0.12, 4) and (1.2, 3) save differently although both are 1200. The
  // mantissa is written with up to 15 significant digits, which shortens 1/3; the tolerance in
  // HasFields covers the loss on reading back.
  const Case cases[] = {{IdleCurrency(0.12, 4), "0.12,4"},
                        {IdleCurrency(1.2, 3), "1.2,3"},
                        {IdleCurrency(0.5, -1), "0.5,-1"},
                        {IdleCurrency(), "0,0"},
                        {IdleCurrency(1.0 / 3.0, 2), "0.333333333333333,2"},
                        {IdleCurrency(-7), "-7,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.amount.GetStringForSave(), c.text);
    // Both fields start at 9, so a field the reader forgets to set shows up.
    IdleCurrency readBack(9.0, 9);
    readBack.SetValueFromString(c.text);
    EXPECT_TRUE(HasFields(readBack, c.amount.Value, c.amount.Exp));
  }
}

TEST(IdleCurrency, CommaFormReadsOlderTextAndRefusesBadPieces) {
  IdleCurrency value;
  value.SetValueFromString("5");
  EXPECT_TRUE(HasFields(value, 5.0, 0));
  // The last comma separates the exponent and an earlier one counts as the decimal point, giving
  // 0.5 and 3. Text without a comma, as above, is a mantissa with exponent 0.
  value.SetValueFromString("0,5,3");  // a decimal comma from an older build
  EXPECT_TRUE(HasFields(value, 0.5, 3));
  for (const char* bad : {"", "abc,4", "0.5,x", "0.5,", ",4", "0.5,3.5", "1e999,0"}) {
    SCOPED_TRACE(bad);
    IdleCurrency kept(0.25, 2);
    EXPECT_THROW(kept.SetValueFromString(bad), std::invalid_argument);
    // A refused text must leave the old pair untouched, so both pieces have to be parsed before
    // either is stored. For "0.5,x" the mantissa is readable and could otherwise slip in.
    EXPECT_TRUE(kept.Equals(IdleCurrency(0.25, 2)));
  }
}

TEST(IdleCurrency, DashFormNeverHoldsASecondDash) {
  struct Case {
    IdleCurrency amount;
    const char* text;
  };
  // The dash separates mantissa and exponent, so a negative exponent is worked into the mantissa:
  // (0.54, -1) is written as 0.054 with exponent 0. Tiny mantissas are spelt out in decimals for
  // the same reason, as 1e-06 would bring its own dash. Otherwise the fields stay as they are,
  // limited to 15 significant digits.
  const Case cases[] = {{IdleCurrency(0.12, 4), "0.12-4"},
                        {IdleCurrency(0.5, 3), "0.5-3"},
                        {IdleCurrency(), "0-0"},
                        {IdleCurrency(0.54, -1), "0.054-0"},
                        {IdleCurrency(0.1, -5), "0.000001-0"},
                        {IdleCurrency(0.0, -3), "0-0"},
                        {IdleCurrency(0.123456789012345678, 12), "0.123456789012346-12"},
                        {IdleCurrency(1.2, 3), "1.2-3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.amount.ToDashString(), c.text);
  }
}

TEST(IdleCurrency, DashFormRoundTripsSmallAndLargeAmounts) {
  const IdleCurrency amounts[] = {IdleCurrency(0.054),
                                  IdleCurrency(0.54, -1),
                                  IdleCurrency(1e-6),
                                  IdleCurrency(0.1, -5),
                                  IdleCurrency(),
                                  IdleCurrency(0.12, 4),
                                  IdleCurrency(0.925, 3),
                                  IdleCurrency(0.123456789012345, 300),
                                  IdleCurrency(1.0 / 3.0, 5),
                                  IdleCurrency(0.5, 483)};
  for (const IdleCurrency& amount : amounts) {
    SCOPED_TRACE(amount.ToDashString());
    const std::optional<IdleCurrency> readBack = IdleCurrency::ParseDashString(amount.ToDashString());
    ASSERT_TRUE(readBack.has_value());
    // Compares amounts and not fields, because (0.54, -1) comes back as (0.054, 0) and 1/3 loses
    // its digits beyond the fifteenth.
    EXPECT_TRUE(SameAmount(*readBack, amount));
    EXPECT_GE(readBack->Exp, 0);
    // Writing the value just read must give the same text, so an amount does not drift over
    // repeated saving and loading.
    EXPECT_EQ(readBack->ToDashString(), amount.ToDashString());
  }
  // An amount with a non-negative exponent comes back as the very same pair.
  EXPECT_TRUE(
      IdleCurrency::ParseDashString(IdleCurrency(0.12, 4).ToDashString())->Equals(IdleCurrency(0.12, 4)));
}

TEST(IdleCurrency, DashFormReadsOlderSavesAndRefusesUnreadableText) {
  struct Case {
    const char* text;
    double value;
    int exp;
  };
  // Cutting at the first or at the last dash is not enough. In "1.2E-06-0" the first dash belongs
  // to the mantissa's exponent and in "-0.5-3" it is the sign, while in "0.54--1" the last dash is
  // the sign of the exponent.
  const Case readable[] = {
      {"0.12-4", 0.12, 4},         {"0,925-3", 0.925, 3},  // written on a decimal-comma device
      {"0.54--1", 0.54, -1},                               // an older build's negative exponent
      {"1.2E-06-0", 1.2e-6, 0},                            // an older build's exponent notation
      {"5000000-0", 5000000.0, 0},                         // raw, left unnormalised
      {"-0.5-3", -0.5, 3},
  };
  for (const Case& c : readable) {
    SCOPED_TRACE(c.text);
    const std::optional<IdleCurrency> read = IdleCurrency::ParseDashString(c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(HasFields(*read, c.value, c.exp));
  }
  for (const char* bad : {"", "0.5", "0.5,3", "abc-3", "0.5-x", "0.5-", "-3", "--3", "0.5-3-7", "0.5-3.5"}) {
    SCOPED_TRACE(bad);
    // Bad text gives an empty optional here, whereas SetValueFromString throws, so callers must
    // check before using the result.
    EXPECT_FALSE(IdleCurrency::ParseDashString(bad).has_value());
  }
}

namespace {

// A decimal comma and a "." group mark, as many European languages write numbers.
struct CommaDecimalPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds one character with the numeric value 3, meaning groups of three digits; the
  // text "3" would ask for groups as long as that character's code.
  std::string do_grouping() const override { return "\3"; }
};

class SavedTextUnderAnotherLocale : public ::testing::Test {
 protected:
  // The global locale belongs to the whole process. Restoring it here and not at the end of a test
  // also covers tests that stop early at a failed assertion.
  void TearDown() override { std::locale::global(previous_); }

  void ExpectLocaleFreeText() {
    // The locale really is in force for the standard streams...
    std::ostringstream stream;
    // A stream takes on the global locale when it is constructed, so this one has to be created
    // after the test has switched it.
    stream << 0.5;
    ASSERT_EQ(stream.str(), "0,5");
    // ...yet saved and shown amounts keep the ".".
    EXPECT_EQ(IdleCurrency(0.925, 3).ToDashString(), "0.925-3");
    EXPECT_EQ(IdleCurrency(0.123456789012345, 7).ToDashString(), "0.123456789012345-7");
    EXPECT_EQ(IdleCurrency(0.12, 4).GetStringForSave(), "0.12,4");
    EXPECT_EQ(Short(IdleCurrency(0.15, 4)), "1.5K");
    IdleCurrency fromComma;
    fromComma.SetValueFromString("0.12,4");
    EXPECT_TRUE(HasFields(fromComma, 0.12, 4));
  }

  // Initialised when the fixture is built, before the test body runs, so it holds the locale from
  // before the switch.
  std::locale previous_ = std::locale();
};

}  // namespace

TEST_F(SavedTextUnderAnotherLocale, DecimalCommaLocaleWritesAndReadsTheSameText) {
  std::string saved;
  // Has to be written before the switch on the next line, so that a text from the classic locale
  // is later read under the comma locale.
  std::string savedLong = IdleCurrency(0.123456789012345, 7).ToDashString();
  // The new locale takes ownership of the facet and deletes it with its last copy. It has no name,
  // so it is not certain to reach the C library's own locale.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
  ExpectLocaleFreeText();
  saved = IdleCurrency(0.925, 3).ToDashString();
  // Written under the comma locale, read under the classic one, and the other way round.
  EXPECT_TRUE(IdleCurrency::ParseDashString(savedLong)->Equals(IdleCurrency(0.123456789012345, 7)));
  std::locale::global(std::locale::classic());
  EXPECT_TRUE(IdleCurrency::ParseDashString(saved)->Equals(IdleCurrency(0.925, 3)));
}

TEST_F(SavedTextUnderAnotherLocale, GermanSystemLocale) {
  const testsupport::BuiltLocale& german = testsupport::germanLocale();
  // Without the built locale the test would prove nothing, so it fails here with the reason
  // instead of passing under the old settings.
  ASSERT_TRUE(german.error.empty()) << german.error;
  std::locale::global(std::locale(german.name));  // also sets the C library's locale
  std::array<char, 16> printed{};
  // Shows that C formatting is affected too, so the checks that follow would catch amounts written
  // through printf-style calls as well as through streams.
  std::snprintf(printed.data(), printed.size(), "%.1f", 0.5);
  ASSERT_STREQ(printed.data(), "0,5") << "the C library writes the system's decimal comma";
  ExpectLocaleFreeText();
}
