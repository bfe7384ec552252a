#include "engine/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::text {
namespace {

// Longest accepted pattern; keeps every pattern result inside NumberText's capacity.
constexpr std::size_t kMaxPatternLength = 32;
// Longest text ParseDouble copies to swap a decimal comma for a point.
constexpr std::size_t kMaxParseLength = 400;

// A finite double cut to a number of significant digits: digits[0].digits[1]... x 10^exponent.
// Trailing zeros are dropped; zero has no digits.
struct DecimalDigits {
  std::array<char, 20> digits{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

void TrimTrailingZeros(DecimalDigits& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// Powers of ten that doubles hold exactly, as far as the integer digits below need them.
constexpr std::array<double, 16> kExactPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of a value from 1 up to 10^15, cut to at most 15 significant digits, worked out in
// integers: the value times a power of ten that doubles hold exactly, whose rounding error a fused
// multiply-add gives exactly, rounded to the nearest whole number with ties to even, as the
// conversion to text rounds. False where this does not apply.
bool ToDecimalDigitsInIntegers(double value, int significantDigits, DecimalDigits& d) {
  const double magnitude = std::abs(value);
  if (significantDigits > 15 || !(magnitude >= 1.0) || !(magnitude < 1e15)) return false;
  int leading = 0;  // the power of ten of the leading digit
  while (magnitude >= kExactPowersOfTen[static_cast<std::size_t>(leading) + 1]) ++leading;
  const int shift = significantDigits - 1 - leading;
  if (shift < 0) return false;
  const double power = kExactPowersOfTen[static_cast<std::size_t>(shift)];
  // magnitude x power is exactly product + error, the product below 10^15 and so below 2^53.
  const double product = magnitude * power;
  const double error = std::fma(magnitude, power, -product);
  const double whole = std::floor(product);
  // Both exact: the fraction is a whole number of the product's last places, and so is its distance
  // to one half, which the error (at most half a place) can only tip where it is zero.
  const double pastHalf = (product - whole) - 0.5;
  auto digits = static_cast<std::uint64_t>(whole);
  if (pastHalf > 0.0 || (pastHalf == 0.0 && (error > 0.0 || (error == 0.0 && digits % 2 == 1)))) ++digits;
  d.negative = value < 0.0;
  d.exponent = leading;
  if (digits == static_cast<std::uint64_t>(kExactPowersOfTen[static_cast<std::size_t>(significantDigits)])) {
    digits /= 10;  // 9.99... rounded up to the next power of ten
    ++d.exponent;
  }
  const auto written = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), digits);
  d.count = static_cast<int>(written.ptr - d.digits.data());
  TrimTrailingZeros(d);
  return true;
}

DecimalDigits ToDecimalDigits(double value, int significantDigits) {
  DecimalDigits d;
  if (value == 0.0) return d;
  if (ToDecimalDigitsInIntegers(value, significantDigits, d)) return d;
  // Scientific text of the value, for example "-1.41500000000000e+03".
  std::array<char, 48> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, significantDigits - 1);
  const char* p = buffer.data();
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, d.exponent);
  TrimTrailingZeros(d);
  return d;
}

// Rounds half away from zero so that no digit below 10^-decimals remains.
void RoundToDecimals(DecimalDigits& d, int decimals) {
  const int keep = d.exponent + 1 + decimals;  // digits whose weight is at least 10^-decimals
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool roundUp = d.digits[keep] >= '5';
  d.count = keep;
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // Every kept digit carried over (or none was kept): the result is one unit of the next place up.
      d.digits[0] = '1';
      d.count = 1;
      ++d.exponent;
    }
  }
  TrimTrailingZeros(d);
}

// Writes the digits in plain decimals with at least minInteger integer digits and minFraction
// decimals. A text without any digit becomes "0".
NumberText Layout(const DecimalDigits& d, int minInteger, int minFraction) {
  NumberText text;
  if (d.negative && d.count > 0) text.push('-');
  const auto digitAt = [&d](int weight) {  // the digit of 10^weight
    const int index = d.exponent - weight;
    return index >= 0 && index < d.count ? d.digits[index] : '0';
  };
  const int highest = d.count > 0 ? std::max(d.exponent, minInteger - 1) : minInteger - 1;
  for (int weight = highest; weight >= 0; --weight) text.push(digitAt(weight));
  const int lowest = d.count > 0 ? std::min(d.exponent - d.count + 1, -minFraction) : -minFraction;
  if (lowest < 0) {
    text.push('.');
    for (int weight = -1; weight >= lowest; --weight) text.push(digitAt(weight));
  }
  if (text.empty()) text.push('0');
  return text;
}

NumberText NonFinite(double value) {
  NumberText text;
  if (std::isnan(value)) {
    text.append("nan");
  } else {
    text.append(value < 0 ? "-inf" : "inf");
  }
  return text;
}

struct Pattern {
  int minInteger = 0;
  int maxFraction = 0;
  int minFraction = 0;
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern parsed;
  bool afterPoint = false;
  int placeholders = 0;
  bool valid = !pattern.empty() && pattern.size() <= kMaxPatternLength;
  for (std::size_t i = 0; valid && i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c == '0' || c == '#') {
      ++placeholders;
      if (!afterPoint) {
        parsed.minInteger += c == '0' ? 1 : 0;
      } else {
        ++parsed.maxFraction;
        if (c == '0') parsed.minFraction = parsed.maxFraction;
      }
    } else {
      valid = false;
    }
  }
  if (!valid || placeholders == 0) {
    throw std::invalid_argument("unsupported number pattern \"" + std::string(pattern) +
                                "\" (use '#', '0' and one '.', such as \"#.##\")");
  }
  return parsed;
}

}  // namespace

void NumberText::push(char c) {
  if (size_ < kCapacity) chars_[size_++] = c;
}

void NumberText::append(std::string_view text) {
  for (const char c : text) push(c);
}

NumberText FormatGeneral(double value, int significantDigits) {
  if (!std::isfinite(value)) return NonFinite(value);
  significantDigits = std::clamp(significantDigits, 1, 17);
  return Layout(ToDecimalDigits(value, significantDigits), 1, 0);
}

NumberText FormatPattern(double value, std::string_view pattern) {
  const Pattern parsed = ParsePattern(pattern);
  if (!std::isfinite(value)) return NonFinite(value);
  DecimalDigits d = ToDecimalDigits(value, 15);
  RoundToDecimals(d, parsed.maxFraction);
  return Layout(d, parsed.minInteger, parsed.minFraction);
}

double RoundToSignificantDigits(double value, int significantDigits) {
  if (!std::isfinite(value) || value == 0.0) return value;
  significantDigits = std::clamp(significantDigits, 1, 17);
  // The 17-digit text holds the double exactly enough to round it once more in decimal.
  DecimalDigits d = ToDecimalDigits(value, 17);
  RoundToDecimals(d, significantDigits - 1 - d.exponent);
  const NumberText text = Layout(d, 1, 0);
  double rounded = 0.0;
  std::from_chars(text.view().data(), text.view().data() + text.size(), rounded);
  return rounded;
}

std::optional<double> ParseDouble(std::string_view text) {
  if (text.empty() || text.size() > kMaxParseLength) return std::nullopt;
  // std::from_chars only knows ".", so a decimal comma is swapped for one in a local copy. A text
  // holding both marks, or either twice, stops the parse early and is refused below.
  std::array<char, kMaxParseLength> copy{};
  for (std::size_t i = 0; i < text.size(); ++i) copy[i] = text[i] == ',' ? '.' : text[i];
  const char* first = copy.data();
  const char* last = first + text.size();
  // from_chars reads "inf", "nan" and hexadecimal digits only when spelt out; anything that is not
  // a digit, a mark, a sign or an exponent letter is refused first.
  for (const char* p = first; p < last; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != last) return std::nullopt;
  return value;
}

}  // namespace engine::text
