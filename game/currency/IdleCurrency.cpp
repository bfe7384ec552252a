#include "game/currency/IdleCurrency.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/text/NumberText.h"

namespace Generic {
namespace {

using engine::text::NumberText;

// In a sum, an operand more orders of magnitude below the other than this is ignored.
constexpr std::int64_t kIgnoredExponentGap = 16;
// Below this the short, long and exponent forms of an exponent-0 amount read "0".
constexpr double kShownAsZeroBelow = 0.001;
// Past this exponent the short form writes "+e" and the exponent instead of letters.
constexpr int kLastLetterExponent = 482;
constexpr int kLastLongNameExponent = 240;
constexpr double kLargestDouble = std::numeric_limits<double>::max();

constexpr std::array<const char*, 4> kShortSuffixes = {"K", "M", "B", "T"};
constexpr std::array<const char*, 4> kLongNamesBelowQuadrillion = {"Thousand", "Million", "Billion",
                                                                   "Trillion"};
// Long names of the exponents 15, 18, ... 240.
constexpr std::array<const char*, 76> kLongNames = {
    "Quadrillion",
    "Quintillion",
    "Sextillion",
    "Septillion",
    "Octillion",
    "Nonillion",
    "Decillion",
    "Undecillion",
    "Duodecillion",
    "Tredecillion",
    "Quattuordecillion",
    "Quindecillion",
    "Sexdecillion",
    "Septendecillion",
    "Octodecillion",
    "Novemdecillion",
    "Vigintillion",
    "Unvigintillion",
    "Duovigintillion",
    "Trevigintillion",
    "Quattuorvigintillion",
    "Quinvigintillion",
    "Sexvigintillion",
    "Septenvigintillion",
    "Octovigintillion",
    "Novemvigintillion",
    "Trigintillion",
    "Untrigintillion",
    "Duotrigintillion",
    "Tretrigintillion",
    "Quattuortrigintillion",
    "Quintrigintillion",
    "Sextrigintillion",
    "Septentrigintillion",
    "Octotrigintillion",
    "Novemtrigintillion",
    "Quadragintillion",
    "Unquadragintillion",
    "Duoquadragintillion",
    "Trequadragintillion",
    "Quattuorquadragintillion",
    "Quinquadragintillion",
    "Sexquadragintillion",
    "Septenquadragintillion",
    "Octaquadragintillion",
    "Novemquadragintillion",
    "Quinragintillion",
    "Unquinquagintillion",
    "Duoquinquagintillion",
    "Trequinquagintillion",
    "Quattuorquinquagintillion",
    "Quinquinquagintillion",
    "Sexquinquagintillion",
    "Septenquinquagintillion",
    "Octoquinquagintillion",
    "Novemquinquagintillion",
    "Sexagintillion",
    "Unsexagintillion",
    "Duosexagintillion",
    "Tresexagintillion",
    "Quattuorsexagintillion",
    "Quinsexagintillion",
    "Sexsexagintillion",
    "Septsexagintillion",
    "Octosexagintillion",
    "Novemsexagintillion",
    "Septuagintillion",
    "Unseptuagintillion",
    "Duoseptuagintillion",
    "Treseptuagintillion",
    "Quattuorseptuagintillion",
    "Quinseptuagintillion",
    "Sexseptuagintillion",
    "Septseptuagintillion",
    "Octoseptuagintillion",
    "Novemseptuagintillion",
};

// Powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double PowerOfTen(std::int64_t k) {
  if (k < static_cast<std::int64_t>(kExactPowersOfTen.size())) return kExactPowersOfTen[k];
  return std::pow(10.0, static_cast<double>(k));
}

// v x 10^n without forming a power of ten outside the double range when the product fits.
double Scale(double v, std::int64_t n) {
  if (v == 0.0) return 0.0;
  // Any finite double times 10^700 overflows and times 10^-700 underflows, so that is far enough.
  n = std::clamp<std::int64_t>(n, -700, 700);
  while (n > 300) {
    v *= 1e300;
    n -= 300;
  }
  while (n < -300) {
    v /= 1e300;
    n += 300;
  }
  return n >= 0 ? v * PowerOfTen(n) : v / PowerOfTen(-n);
}

void WarnNonFinite(const char* where) {
  engine::Log::warning(std::string("IdleCurrency: a non-finite amount in ") + where + " was taken as zero");
}

// An exponent past the int range: too large is an error, too small is no money at all.
IdleCurrency WithExponent(double value, std::int64_t exp) {
  if (exp > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("IdleCurrency: amount too large, its exponent passes 2147483647");
  }
  if (exp < std::numeric_limits<std::int32_t>::min()) return {};
  return {value, static_cast<int>(exp)};
}

// The game's normalising step: zero or below is zero, else 0.1 <= r < 1.
IdleCurrency Normalise(double r, std::int64_t e) {
  if (!std::isfinite(r)) {
    WarnNonFinite("a result");
    return {};
  }
  if (r <= 0.0) return {};
  while (r >= 1.0) {
    r /= 10.0;
    ++e;
  }
  while (r < 0.1) {
    r *= 10.0;
    --e;
  }
  return WithExponent(r, e);
}

// Normal form of the magnitude with the sign kept; only used to redo an operation whose raw
// mantissas overflowed or underflowed the double range.
IdleCurrency SignedNormal(IdleCurrency x) {
  IdleCurrency m = Normalise(std::abs(x.Value), x.Exp);
  if (x.Value < 0) m.Value = -m.Value;
  return m;
}

bool LeftTheDoubleRange(double r, IdleCurrency a, IdleCurrency b) {
  if (!std::isfinite(a.Value) || !std::isfinite(b.Value)) return false;
  return std::isinf(r) || (r == 0.0 && a.Value != 0.0 && b.Value != 0.0);
}

// An operand that a sum passes through unchanged; a negative one still may not make money negative.
IdleCurrency PassThrough(IdleCurrency x) { return x.Value >= 0.0 ? x : IdleCurrency{}; }

// Display form of a positive, finite amount.
IdleCurrency PositiveDisplayForm(double v, std::int64_t n) {
  if (v < 1.0 && n <= 3) {
    v = Scale(v, n);
    n = 0;
  } else {
    while (v < 100.0 && n > 3) {
      v *= 10.0;
      --n;
    }
    if (n >= 3) {
      const std::int64_t k = n % 3;
      if (k != 0) {
        v *= PowerOfTen(k);
        n -= k;
      }
      if (v < 1.0) return {v * 1000.0, 0};  // a tiny raw mantissa: the amount is below 1,000
      while (v >= 1000.0) {
        v /= 1000.0;
        n += 3;
      }
      return WithExponent(v, n);
    }
    v = Scale(v, n);
    n = 0;
  }
  // A raw mantissa of a million or more needs more than one step of a thousand.
  while (v >= 1000.0) {
    v /= 1000.0;
    n += 3;
  }
  return WithExponent(v, n);
}

IdleCurrency DisplayForm(IdleCurrency x) {
  if (!std::isfinite(x.Value)) {
    WarnNonFinite("a display form");
    return {};
  }
  if (x.Value == 0.0) return {};
  if (x.Value < 0.0) {
    IdleCurrency magnitude = PositiveDisplayForm(-x.Value, x.Exp);
    magnitude.Value = -magnitude.Value;
    return magnitude;
  }
  return PositiveDisplayForm(x.Value, x.Exp);
}

IdleCurrency FromNumber(double d) {
  if (!std::isfinite(d)) {
    WarnNonFinite("a conversion");
    return {};
  }
  if (d < 1.0) return {d, 0};
  int exp = 0;
  while (d >= 1.0) {
    d /= 10.0;
    ++exp;
  }
  return {d, exp};
}

int SignOf(double v) { return (v > 0.0) - (v < 0.0); }

void AppendInteger(NumberText& text, std::int64_t n) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), n);
  text.append(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void AppendExponentForm(NumberText& text, int exp) {
  text.append("+e");
  AppendInteger(text, exp);
}

void AppendShortSuffix(NumberText& text, int exp) {
  if (exp < 3) return;
  if (exp < 15) {
    text.append(kShortSuffixes[exp / 3 - 1]);
  } else if (exp <= kLastLetterExponent) {
    // 26 exponent steps of 3 per first letter: 15 is "aa", 90 "az", 93 "ba", 480 to 482 "fz".
    const int step = (exp - 15) / 3;
    text.push(static_cast<char>('a' + step / 26));
    text.push(static_cast<char>('a' + step % 26));
  } else {
    AppendExponentForm(text, exp);
  }
}

// The "0" rule of every text form, on a value in display form.
bool ShownAsZero(IdleCurrency display) { return display.Exp == 0 && display.Value < kShownAsZeroBelow; }

std::string ToText(const NumberText& text) { return std::string(text.view()); }

// "(0.5, 400)", for error messages.
std::string Describe(IdleCurrency x) {
  NumberText text;
  text.push('(');
  text.append(engine::text::FormatGeneral(x.Value).view());
  text.append(", ");
  AppendInteger(text, x.Exp);
  text.push(')');
  return ToText(text);
}

// The whole part of an amount. Building a mantissa by dividing by ten leaves it a hair off (29 is
// (0.29, 2), and 0.29 x 100 is 28.999999999999996), so amounts below ten thousand million are first
// rounded to 12 significant digits: that still keeps two decimals, so 999.5 stays 999.
double WholePart(double t) {
  constexpr double kRoundedBelow = 1e10;
  if (std::abs(t) < kRoundedBelow) t = engine::text::RoundToSignificantDigits(t, 12);
  return std::trunc(t);
}

template <class T>
T ToInteger(IdleCurrency x, double lowest, double highest, bool highestIncluded, const char* target) {
  if (x.Value == 0.0) return 0;
  const double t = WholePart(x.RealValue());
  const bool fits = t >= lowest && (highestIncluded ? t <= highest : t < highest);
  if (!fits) {
    throw std::overflow_error("IdleCurrency: " + Describe(x) + " does not fit in " + target);
  }
  return static_cast<T>(t);
}

template <class T>
bool TryNumber(const std::any& object, IdleCurrency& out) {
  const T* number = std::any_cast<T>(&object);
  if (number == nullptr) return false;
  out = IdleCurrency(*number);
  return true;
}

// The built-in numbers Compare accepts inside a std::any.
bool NumberFromObject(const std::any& object, IdleCurrency& out) {
  return TryNumber<double>(object, out) || TryNumber<float>(object, out) ||
         TryNumber<long double>(object, out) || TryNumber<bool>(object, out) ||
         TryNumber<char>(object, out) || TryNumber<signed char>(object, out) ||
         TryNumber<unsigned char>(object, out) || TryNumber<char16_t>(object, out) ||
         TryNumber<short>(object, out) || TryNumber<unsigned short>(object, out) ||
         TryNumber<int>(object, out) || TryNumber<unsigned>(object, out) || TryNumber<long>(object, out) ||
         TryNumber<unsigned long>(object, out) || TryNumber<long long>(object, out) ||
         TryNumber<unsigned long long>(object, out);
}

std::string_view Prefix(std::string_view text, std::size_t length) { return text.substr(0, length); }

}  // namespace

IdleCurrency::IdleCurrency(bool flag) : Value(flag ? 1.0 : 0.0), Exp(0) {}
IdleCurrency::IdleCurrency(double number) { ConvertFromDouble(number); }
IdleCurrency::IdleCurrency(float number) { ConvertFromDouble(static_cast<double>(number)); }
IdleCurrency::IdleCurrency(long double number) { ConvertFromDouble(static_cast<double>(number)); }

void IdleCurrency::ConvertFromDouble(double d) { *this = FromNumber(d); }

double IdleCurrency::RealValue() const {
  if (Value == 0.0) return 0.0;
  if (Exp > 307) return Value > 0.0 ? kLargestDouble : -kLargestDouble;
  const double t = Scale(Value, Exp);
  if (std::isinf(t)) return t > 0.0 ? kLargestDouble : -kLargestDouble;
  return t;
}

int IdleCurrency::Sign() const { return SignOf(Value); }

void IdleCurrency::Simplify() { *this = Normalise(Value, Exp); }
void IdleCurrency::Format() { *this = DisplayForm(*this); }
IdleCurrency IdleCurrency::Format(IdleCurrency a) { return DisplayForm(a); }

IdleCurrency IdleCurrency::ToAbs() const { return {std::abs(Value), Exp}; }
IdleCurrency IdleCurrency::Abs(IdleCurrency value) { return value.ToAbs(); }

IdleCurrency IdleCurrency::Add(IdleCurrency a, IdleCurrency b) {
  double r = 0.0;
  std::int64_t e = 0;
  if (a.Exp == b.Exp) {
    r = a.Value + b.Value;
    e = a.Exp;
  } else if (a.Exp > b.Exp) {
    const std::int64_t gap = static_cast<std::int64_t>(a.Exp) - b.Exp;
    if (gap > kIgnoredExponentGap) return PassThrough(a);
    r = b.Value / PowerOfTen(gap) + a.Value;
    e = a.Exp;
  } else {
    const std::int64_t gap = static_cast<std::int64_t>(b.Exp) - a.Exp;
    if (gap > kIgnoredExponentGap) return PassThrough(b);
    r = a.Value / PowerOfTen(gap) + b.Value;
    e = b.Exp;
  }
  if (std::isinf(r) && std::isfinite(a.Value) && std::isfinite(b.Value)) [[unlikely]] {
    return Add(SignedNormal(a), SignedNormal(b));
  }
  return Normalise(r, e);
}

IdleCurrency IdleCurrency::Subtract(IdleCurrency a, IdleCurrency b) { return Add(a, -b); }

IdleCurrency IdleCurrency::Multiply(IdleCurrency a, IdleCurrency b) {
  const double r = a.Value * b.Value;
  if (LeftTheDoubleRange(r, a, b)) [[unlikely]] {
    return Multiply(SignedNormal(a), SignedNormal(b));
  }
  if (r <= 0.0) return {};
  return Normalise(r, static_cast<std::int64_t>(a.Exp) + b.Exp);
}

IdleCurrency IdleCurrency::Divide(IdleCurrency a, IdleCurrency b) {
  if (Compare(b, IdleCurrency{}) == 0) throw std::domain_error("IdleCurrency: division by zero");
  const double r = a.Value / b.Value;
  if (LeftTheDoubleRange(r, a, b)) [[unlikely]] {
    return Divide(SignedNormal(a), SignedNormal(b));
  }
  if (r <= 0.0) return {};
  return Normalise(r, static_cast<std::int64_t>(a.Exp) - b.Exp);
}

namespace {

// The comparison rule itself: on the display forms of both.
int CompareDisplayForms(IdleCurrency left, IdleCurrency right) {
  const IdleCurrency l = DisplayForm(left);
  const IdleCurrency r = DisplayForm(right);
  const int leftSign = SignOf(l.Value);
  const int rightSign = SignOf(r.Value);
  if (leftSign != rightSign) return leftSign < rightSign ? -1 : 1;
  if (leftSign == 0) return 0;
  // Same sign: the larger display exponent is the larger magnitude, then the larger mantissa.
  int magnitude = 0;
  if (l.Exp != r.Exp) {
    magnitude = l.Exp > r.Exp ? 1 : -1;
  } else {
    magnitude = SignOf(std::abs(l.Value) - std::abs(r.Value));
  }
  return leftSign > 0 ? magnitude : -magnitude;
}

// Amounts this close may come out of the display form's rounding as equal: they are left to the
// rule itself.
constexpr double kTooCloseToTell = 1e-9;

constexpr double kLog10Of2 = 0.30102999566398120;
// Exponents and magnitudes the quick order takes on: far inside the int range, so that no display
// exponent can pass it, and far above the smallest doubles, below which a display form comes out as
// zero.
constexpr std::int32_t kQuickExponentLimit = 1'000'000'000;
constexpr double kSmallestQuickMagnitude = -280.0;

bool WithinQuickExponents(IdleCurrency x) {
  return x.Exp >= -kQuickExponentLimit && x.Exp <= kQuickExponentLimit;
}

// A lower bound of log10 of a positive amount, from the binary exponent of its mantissa: the
// logarithm lies in [bound, bound + kLog10Of2). Nothing for zero, a negative or non-finite
// mantissa, a subnormal one, or an amount past the limits above.
std::optional<double> MagnitudeBound(IdleCurrency x) {
  const auto bits = std::bit_cast<std::uint64_t>(x.Value);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
  if ((bits >> 63) != 0 || biasedExponent == 0 || biasedExponent == 0x7ff) return std::nullopt;
  if (!WithinQuickExponents(x)) return std::nullopt;
  const double bound = x.Exp + (biasedExponent - 1023) * kLog10Of2;
  if (bound < kSmallestQuickMagnitude) return std::nullopt;
  return bound;
}

// The order of two amounts where it cannot depend on rounding: the same pair twice, zero against a
// positive amount, two positive amounts orders of magnitude apart, or two near each other that still
// differ by far more than any rounding of the display form could. Nothing where the rule has to
// decide.
std::optional<int> PlainOrder(IdleCurrency left, IdleCurrency right) {
  if (left.Equals(right) && std::isfinite(left.Value) && WithinQuickExponents(left)) return 0;
  const std::optional<double> l = MagnitudeBound(left);
  const std::optional<double> r = MagnitudeBound(right);
  if (!l || !r) {
    if (l && right.Value == 0.0) return 1;
    if (r && left.Value == 0.0) return -1;
    if (left.Value == 0.0 && right.Value == 0.0) return 0;
    return std::nullopt;
  }
  // Each bound is at most log10(2) under the amount's logarithm; past that, and a margin, the
  // amounts are at least 2 % apart.
  constexpr double kApart = kLog10Of2 + 0.01;
  const double gap = *l - *r;
  if (gap > kApart) return 1;
  if (gap < -kApart) return -1;
  const double scaledLeft = Scale(left.Value, static_cast<std::int64_t>(left.Exp) - right.Exp);
  const double difference = scaledLeft - right.Value;
  if (std::abs(difference) > kTooCloseToTell * right.Value) return difference > 0.0 ? 1 : -1;
  return std::nullopt;
}

}  // namespace

// Where the order is plain (the same pair twice, zero, orders of magnitude apart, or amounts near
// each other that still differ by far more than any rounding could turn round) it is given at once,
// without working out display forms; everything else goes by the rule itself.
int IdleCurrency::Compare(IdleCurrency left, IdleCurrency right) {
  if (const std::optional<int> order = PlainOrder(left, right)) return *order;
  return CompareDisplayForms(left, right);
}

int IdleCurrency::CompareWithObject(IdleCurrency left, const std::any& right) {
  if (!right.has_value()) throw std::invalid_argument("IdleCurrency::Compare: nothing to compare with");
  if (const IdleCurrency* currency = std::any_cast<IdleCurrency>(&right)) return Compare(left, *currency);
  IdleCurrency number;
  if (!NumberFromObject(right, number)) {
    throw std::invalid_argument(std::string("IdleCurrency::Compare: cannot compare with a ") +
                                right.type().name() + ", only with an IdleCurrency or a built-in number");
  }
  return Compare(left, number);
}

std::size_t IdleCurrency::GetHashCode() const {
  return std::hash<double>{}(Value) ^ static_cast<std::size_t>(Exp);
}

IdleCurrency::operator std::uint8_t() const {
  return ToInteger<std::uint8_t>(*this, 0.0, 255.0, true, "byte");
}
IdleCurrency::operator char16_t() const { return ToInteger<char16_t>(*this, 0.0, 65535.0, true, "char"); }
IdleCurrency::operator std::int16_t() const {
  return ToInteger<std::int16_t>(*this, -32768.0, 32767.0, true, "short");
}
IdleCurrency::operator std::uint16_t() const {
  return ToInteger<std::uint16_t>(*this, 0.0, 65535.0, true, "ushort");
}
IdleCurrency::operator std::int32_t() const {
  return ToInteger<std::int32_t>(*this, -2147483648.0, 2147483647.0, true, "int");
}
IdleCurrency::operator std::uint32_t() const {
  return ToInteger<std::uint32_t>(*this, 0.0, 4294967295.0, true, "uint");
}
// 2^63 and 2^64 themselves are one past the largest values, so those bounds are excluded.
IdleCurrency::operator std::int64_t() const {
  return ToInteger<std::int64_t>(*this, -9.223372036854776e18, 9.223372036854776e18, false, "long");
}
IdleCurrency::operator std::uint64_t() const {
  return ToInteger<std::uint64_t>(*this, 0.0, 1.8446744073709552e19, false, "ulong");
}

IdleCurrency::operator float() const {
  if (Value == 0.0) return 0.0f;
  const double t = RealValue();
  if (Exp >= 38 || std::abs(t) > std::numeric_limits<float>::max()) {
    throw std::overflow_error("IdleCurrency: " + Describe(*this) + " does not fit in float");
  }
  return static_cast<float>(t);
}

IdleCurrency::operator double() const {
  if (Value == 0.0) return 0.0;
  const double t = Exp >= 308 ? std::numeric_limits<double>::infinity() : Scale(Value, Exp);
  if (!std::isfinite(t)) {
    throw std::overflow_error("IdleCurrency: " + Describe(*this) + " does not fit in double");
  }
  return t;
}

float IdleCurrency::GetFloat() const {
  const double t = Scale(Value, Exp);
  if (std::abs(t) > std::numeric_limits<float>::max()) {
    return t > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(t);
}

std::string IdleCurrency::ToShortString(std::string_view format) {
  Format();
  if (ShownAsZero(*this)) return "0";
  NumberText text = engine::text::FormatPattern(Value, format);
  AppendShortSuffix(text, Exp);
  return ToText(text);
}

std::string IdleCurrency::GetShortStringSuffix(std::string_view /*format*/) {
  Format();
  NumberText text;
  AppendShortSuffix(text, Exp);
  return ToText(text);
}

std::string IdleCurrency::ToLongString() {
  Format();
  if (ShownAsZero(*this)) return "0";
  NumberText text = engine::text::FormatPattern(Value, "#.##");
  if (Exp >= 3 && Exp <= kLastLongNameExponent) {
    text.push(' ');
    text.append(Exp < 15 ? kLongNamesBelowQuadrillion[Exp / 3 - 1] : kLongNames[(Exp - 15) / 3]);
  } else if (Exp > kLastLongNameExponent) {
    AppendExponentForm(text, Exp);
  }
  return ToText(text);
}

std::string IdleCurrency::ToExponentForm() {
  Format();
  if (ShownAsZero(*this)) return "0";
  NumberText text = engine::text::FormatPattern(Value, "#.##");
  if (Exp > 2) AppendExponentForm(text, Exp);
  return ToText(text);
}

std::string IdleCurrency::GetStringForSave() const {
  NumberText text = engine::text::FormatGeneral(std::isfinite(Value) ? Value : 0.0);
  text.push(',');
  AppendInteger(text, Exp);
  return ToText(text);
}

void IdleCurrency::SetValueFromString(std::string_view s) {
  const std::size_t comma = s.find(',');
  std::string_view mantissa = Prefix(s, comma);
  std::string_view exponent;
  if (comma != std::string_view::npos) {
    exponent = s.substr(comma + 1);
    // Three pieces come from an older build on a decimal-comma device: "0,5,3" is 0.5 with exponent 3.
    const std::size_t second = exponent.find(',');
    if (second != std::string_view::npos) {
      mantissa = Prefix(s, comma + 1 + second);
      exponent = exponent.substr(second + 1);
    }
  }
  const std::optional<double> value = engine::text::ParseDouble(mantissa);
  const std::optional<std::int32_t> exp =
      comma == std::string_view::npos ? std::optional<std::int32_t>(0) : engine::text::ParseInt(exponent);
  if (!value || !exp) {
    throw std::invalid_argument("IdleCurrency::SetValueFromString: \"" + std::string(s) +
                                "\" is not an amount such as \"0.5,3\"");
  }
  Value = *value;
  Exp = *exp;
}

std::string IdleCurrency::ToDashString() const { return ToText(DashText()); }

NumberText IdleCurrency::DashText() const {
  double value = std::isfinite(Value) ? Value : 0.0;
  std::int64_t exp = std::isfinite(Value) ? Exp : 0;
  if (exp < 0) {
    value = Scale(value, exp);
    exp = 0;
  }
  NumberText text = engine::text::FormatGeneral(value);
  text.push('-');
  AppendInteger(text, exp);
  return text;
}

std::optional<IdleCurrency> IdleCurrency::ParseDashString(std::string_view text) {
  // The exponent follows the last "-"; a "-" right before that one is the exponent's own sign
  // ("0.54--1"), and any "-" further left belongs to the mantissa ("1.2E-06-0").
  std::size_t dash = text.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view exponent = text.substr(dash + 1);
  if (dash > 0 && text[dash - 1] == '-') {
    exponent = text.substr(dash);
    --dash;
  }
  const std::optional<double> value = engine::text::ParseDouble(Prefix(text, dash));
  const std::optional<std::int32_t> exp = engine::text::ParseInt(exponent);
  if (!value || !exp) return std::nullopt;
  return IdleCurrency(*value, *exp);
}

std::optional<IdleCurrency> IdleCurrency::ParseSavedAmount(std::string_view text) {
  std::optional<IdleCurrency> amount;
  if (text.find('-') == std::string_view::npos) {
    if (const std::optional<double> mantissa = engine::text::ParseDouble(text))
      amount = IdleCurrency(*mantissa, 0);
  } else {
    amount = ParseDashString(text);
  }
  // Money is never below zero; a negative saved amount is damage, not a debt.
  if (amount && amount->Value < 0.0) return std::nullopt;
  return amount;
}

namespace {

// Keys whose unreadable text has been reported, with that text, so a value read every frame warns
// once. A key that reads well (or is written) again is forgotten. Tied to the store it was seen in.
struct ReportedUnreadable {
  const engine::PreferenceStore* store = nullptr;
  std::unordered_map<std::string, std::string> texts;

  // True the first time `text` is seen as unreadable under `key`.
  bool firstTime(const engine::PreferenceStore& in, std::string_view key, const std::string& text) {
    if (store != &in) {
      store = &in;
      texts.clear();
    }
    auto [at, added] = texts.try_emplace(std::string(key), text);
    if (added) return true;
    if (at->second == text) return false;
    at->second = text;
    return true;
  }
  void forget(const engine::PreferenceStore& in, std::string_view key) {
    if (store == &in && !texts.empty()) texts.erase(std::string(key));
  }
};

ReportedUnreadable& reportedUnreadable() {
  static ReportedUnreadable reported;
  return reported;
}

// Stands for "the key holds a whole number": no saved text is ever this.
constexpr std::string_view kNotText = "\x01";

}  // namespace

void IdleCurrency::SetIdleCurrency(std::string_view key, const IdleCurrency& value) {
  engine::PreferenceStore& store = engine::PreferenceStore::current();
  store.setString(key, value.DashText().view());
  reportedUnreadable().forget(store, key);
}

std::optional<IdleCurrency> IdleCurrency::ReadSaved(std::string_view key) {
  engine::PreferenceStore& store = engine::PreferenceStore::current();
  if (!store.hasKey(key)) {
    reportedUnreadable().forget(store, key);
    return std::nullopt;
  }
  const std::string text = store.getString(key, kNotText);
  if (text != kNotText) {
    if (std::optional<IdleCurrency> amount = ParseSavedAmount(text)) {
      reportedUnreadable().forget(store, key);
      return amount;
    }
  }
  if (reportedUnreadable().firstTime(store, key, text)) {
    const std::string what =
        text == kNotText ? "a whole number (" + std::to_string(store.getInt(key)) + ")" : "\"" + text + "\"";
    engine::Log::warning("saved money \"" + std::string(key) + "\" is unreadable: " + what +
                         " is no amount such as \"0.5-3\"; using the default");
  }
  return std::nullopt;
}

IdleCurrency IdleCurrency::GetIdleCurrency(std::string_view key, IdleCurrency defaultValue) {
  return ReadSaved(key).value_or(defaultValue);
}

IdleCurrency IdleCurrency::GetIdleCurrency(std::string_view key, float defaultValue) {
  return GetIdleCurrency(key, IdleCurrency(defaultValue));
}

IdleCurrency IdleCurrency::GetIdleCurrency(std::string_view key) {
  return GetIdleCurrency(key, IdleCurrency());
}

IdleCurrency& IdleCurrency::operator++() {
  Value += 1.0;
  return *this;
}

IdleCurrency IdleCurrency::operator++(int) {
  const IdleCurrency before = *this;
  Value += 1.0;
  return before;
}

IdleCurrency& IdleCurrency::operator--() {
  Value -= 1.0;
  return *this;
}

IdleCurrency IdleCurrency::operator--(int) {
  const IdleCurrency before = *this;
  Value -= 1.0;
  return before;
}

IdleCurrency operator+(IdleCurrency a, std::int64_t b) {
  return IdleCurrency::Add(a, IdleCurrency(static_cast<float>(b)));
}

}  // namespace Generic
