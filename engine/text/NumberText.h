#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Number text that never depends on the user's locale: "." is always the decimal point when writing,
// and text saved on any device reads back on any other. Formatting writes into a fixed buffer on the
// stack, so none of these functions touches the heap (only a bad pattern's error message does).
namespace engine::text {

// The text of one formatted number, kept in place. Large enough for any finite double written out in
// plain decimals (up to 309 integer digits, or 324 zeros after the point and then the digits).
class NumberText {
 public:
  static constexpr std::size_t kCapacity = 360;

  std::string_view view() const { return {chars_.data(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void push(char c);
  void append(std::string_view text);

 private:
  std::array<char, kCapacity> chars_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

// Plain decimal text with at most `significantDigits` significant digits (1 to 17), no trailing zeros,
// no exponent notation and "." as the decimal point: 0.5 -> "0.5", 1200 -> "1200", 1e-6 -> "0.000001".
// Zero of either sign is "0". Non-finite values are written as "inf", "-inf" or "nan".
NumberText FormatGeneral(double value, int significantDigits = 15);

// Formats `value` with a digit pattern made of '#' and '0' placeholders and at most one '.':
// '0' before the point is a digit always shown, '#' one shown only when needed; after the point the
// placeholders give the most decimals, and the last '0' the fewest. "#.##" gives 1.5, 999, .5;
// "0" gives the whole number; "0.00" gives 2.50. Rounding is half away from zero, done on the value's
// decimal text cut to 15 significant digits, so 1.415 with "#.##" is 1.42 although the binary double
// lies just below. A result without any digit is "0". Throws std::invalid_argument for any other pattern.
NumberText FormatPattern(double value, std::string_view pattern);

// The double nearest to `value` cut to `significantDigits` (1 to 17) significant decimal digits,
// rounding half away from zero on the decimal text: 28.999999999999996 to 12 digits is 29.
double RoundToSignificantDigits(double value, int significantDigits);

// Parses a whole piece of text as a finite double: an optional "-", digits with either "." or "," as
// the one decimal mark (never a group mark), and an optional exponent ("1.2E-06"). Empty text, stray
// characters, several marks, infinities and NaN give nullopt.
std::optional<double> ParseDouble(std::string_view text);

// Parses a whole piece of text as a decimal 32-bit integer with an optional "-". Empty text, stray
// characters and values out of range give nullopt.
std::optional<std::int32_t> ParseInt(std::string_view text);

}  // namespace engine::text
