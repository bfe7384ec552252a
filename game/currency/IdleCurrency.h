#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/NumberText.h"

// IdleCurrency is the money of the main game: the wallet, every price, what a customer pays and the
// cash waiting at the counter. An amount is Value x 10^Exp, a double mantissa and an int exponent, so
// it goes far past what the built-in integers hold and still shows as "1.2K", "5aa" or "3+e483".
//
// Forms of one amount (all of them are accepted by every operation):
//  - normal form: 0.1 <= Value < 1 (1,200 is (0.12, 4)), or (0, 0) for zero. Arithmetic returns it.
//  - raw form: whatever a constructor leaves. A number of 1 or more is divided by 10 until it is
//    below 1 (5 is (0.5, 1)); anything below 1 is kept as it is with Exp 0 (0.5 is (0.5, 0)).
//  - display form: 1 <= Value < 1,000 with Exp a multiple of 3 (1,200 is (1.2, 3)), or Exp 0 for
//    amounts below 1,000. Comparison works on it, and every text form brings the value into it in
//    place, so a price shown on a label stays in display form afterwards.
//
// Rules the game leans on:
//  - Money never goes below zero: a sum, difference, product or quotient of zero or less is exactly
//    (0, 0), so 500 - 800 is 0.
//  - In a sum, an operand more than 16 orders of magnitude smaller than the other is ignored and the
//    larger one comes back as it was (a negative one comes back as zero).
//  - == compares amounts (on display forms), so (0.5, 3) == (500, 0); Equals compares the fields.
//  - Nothing here allocates except the functions that return std::string. Misuse throws:
//    std::domain_error for division by zero, std::overflow_error for a conversion that does not fit
//    (or an exponent pushed past the int range), std::invalid_argument for a bad comparison argument
//    or unreadable comma text.
//  - NaN and infinities are not amounts: a conversion or result that meets one logs a warning and
//    becomes zero, so no normalising loop can spin for ever.
//  - Saved text always uses "." as the decimal point, whatever the player's language settings.
namespace Generic {

class IdleCurrency {
 public:
  double Value = 0.0;
  std::int32_t Exp = 0;

  constexpr IdleCurrency() = default;
  // Takes the pair as it is, without normalising.
  constexpr IdleCurrency(double value, int exp) : Value(value), Exp(exp) {}
  // true is (1, 0); false is zero.
  IdleCurrency(bool flag);  // NOLINT(google-explicit-constructor): money takes whole numbers freely
  template <std::integral T>
  requires(!std::same_as<T, bool>) IdleCurrency(T number) {  // NOLINT(google-explicit-constructor)
    ConvertFromDouble(static_cast<double>(number));
  }
  explicit IdleCurrency(double number);
  explicit IdleCurrency(float number);
  // Stands in for a decimal amount: converted to the nearest double first.
  explicit IdleCurrency(long double number);

  // Sets this value from d by the constructor rule.
  void ConvertFromDouble(double d);

  // The amount as a double; saturates at the largest finite double, keeping the sign.
  double RealValue() const;
  // -1, 0 or +1 by the sign of the mantissa.
  int Sign() const;

  void Simplify();  // to normal form, in place
  void Format();    // to display form, in place
  static IdleCurrency Format(IdleCurrency a);
  void Negate() { Value = -Value; }
  IdleCurrency ToAbs() const;
  static IdleCurrency Abs(IdleCurrency value);

  static IdleCurrency Add(IdleCurrency a, IdleCurrency b);
  static IdleCurrency Subtract(IdleCurrency a, IdleCurrency b);
  static IdleCurrency Multiply(IdleCurrency a, IdleCurrency b);
  // Throws std::domain_error when b compares equal to zero.
  static IdleCurrency Divide(IdleCurrency a, IdleCurrency b);

  // -1, 0 or +1 in numeric order, on the display forms of both.
  static int Compare(IdleCurrency left, IdleCurrency right);
  // right may hold an IdleCurrency or any built-in number; anything else, or nothing, throws
  // std::invalid_argument.
  template <class T>
  requires std::same_as<T, std::any>
  static int Compare(IdleCurrency left, const T& right) { return CompareWithObject(left, right); }
  int CompareTo(IdleCurrency value) const { return Compare(*this, value); }

  // Field by field: (0.5, 3) == (500, 0) holds, but they are not Equals.
  bool Equals(IdleCurrency other) const { return Value == other.Value && Exp == other.Exp; }
  template <class T>
  requires std::same_as<T, std::any>
  bool Equals(const T& other) const {
    const IdleCurrency* currency = std::any_cast<IdleCurrency>(&other);
    return currency != nullptr && Equals(*currency);
  }
  // Equal under Equals implies an equal hash.
  std::size_t GetHashCode() const;

  // Conversions; each throws std::overflow_error when the amount does not fit. The integer ones
  // truncate toward zero, after rounding amounts below 10^10 to 12 significant digits so that
  // (0.29, 2) gives 29 and not 28.
  explicit operator bool() const { return Value != 0.0; }
  explicit operator std::uint8_t() const;
  explicit operator char16_t() const;
  explicit operator std::int16_t() const;
  explicit operator std::uint16_t() const;
  explicit operator std::int32_t() const;
  explicit operator std::uint32_t() const;
  explicit operator std::int64_t() const;
  explicit operator std::uint64_t() const;
  explicit operator float() const;
  explicit operator double() const;

  // The shown amount: mantissa by `format` ("#.##" or "0") and a suffix (K, M, B, T, aa..fz, +eN).
  std::string ToShortString(std::string_view format = "#.##");
  // Only the suffix of ToShortString; `format` is accepted for symmetry and not used.
  std::string GetShortStringSuffix(std::string_view format = "#.##");
  std::string ToLongString();    // "1.2 Million"
  std::string ToExponentForm();  // "1.2+e6"
  // Value x 10^Exp in single precision; infinite past its range.
  float GetFloat() const;

  // The comma form "Value,Exp" (0.12,4); the value is written as it is, not brought into display form.
  std::string GetStringForSave() const;
  // Reads the comma form; throws std::invalid_argument, leaving this value unchanged, on bad text.
  void SetValueFromString(std::string_view s);

  // The dash form kept in the preferences ("0.12-4"); amounts with a negative exponent are written
  // as (amount, 0), so 0.054 is "0.054-0" and the text holds no second "-".
  std::string ToDashString() const;
  // The same text kept in place, for saving the amount without touching the heap.
  engine::text::NumberText DashText() const;
  // Reads the dash form, unnormalised. Also reads saves of older builds: a decimal comma ("0,925-3"),
  // a negative exponent ("0.54--1") and exponent notation ("1.2E-06-0"). nullopt when the text is
  // empty, holds no "-" or does not parse.
  static std::optional<IdleCurrency> ParseDashString(std::string_view text);

  // A saved amount as every money key holds it: the dash form above, or a bare mantissa (exponent 0).
  // nullopt for anything else, for a negative amount and for text with blanks around it.
  static std::optional<IdleCurrency> ParseSavedAmount(std::string_view text);

  // Money kept in the preferences under `key`, in the dash form. Every money key of the game (the
  // wallet, the pads, the counter's sales) is read here, so all of them read a text alike.
  static void SetIdleCurrency(std::string_view key, const IdleCurrency& value);
  // The saved amount; nullopt when the key is absent or its value unreadable. An unreadable value
  // (a whole number where text belongs, or text ParseSavedAmount refuses) logs one warning naming
  // the key, repeated only once the key has read well again.
  static std::optional<IdleCurrency> ReadSaved(std::string_view key);
  // ReadSaved, or `defaultValue` (a save damaged from outside never stops the game).
  static IdleCurrency GetIdleCurrency(std::string_view key, IdleCurrency defaultValue);
  static IdleCurrency GetIdleCurrency(std::string_view key, float defaultValue);
  static IdleCurrency GetIdleCurrency(std::string_view key);

  friend IdleCurrency operator+(IdleCurrency a) { return a; }
  friend IdleCurrency operator-(IdleCurrency a) { return {-a.Value, a.Exp}; }
  // Change the mantissa by 1, that is the amount by 10^Exp; not normalised.
  IdleCurrency& operator++();
  IdleCurrency operator++(int);
  IdleCurrency& operator--();
  IdleCurrency operator--(int);

  friend IdleCurrency operator+(IdleCurrency a, IdleCurrency b) { return Add(a, b); }
  // A 64-bit amount goes through single precision first, as it always has in this game.
  friend IdleCurrency operator+(IdleCurrency a, std::int64_t b);
  friend IdleCurrency operator+(IdleCurrency a, float b) { return Add(a, IdleCurrency(b)); }
  friend IdleCurrency operator+(float a, IdleCurrency b) { return Add(IdleCurrency(a), b); }
  friend IdleCurrency operator+(IdleCurrency a, int b) { return Add(a, IdleCurrency(b)); }
  friend IdleCurrency operator+(int a, IdleCurrency b) { return Add(IdleCurrency(a), b); }

  friend IdleCurrency operator-(IdleCurrency a, IdleCurrency b) { return Subtract(a, b); }
  friend IdleCurrency operator-(IdleCurrency a, float b) { return Subtract(a, IdleCurrency(b)); }
  friend IdleCurrency operator-(float a, IdleCurrency b) { return Subtract(IdleCurrency(a), b); }
  friend IdleCurrency operator-(IdleCurrency a, int b) { return Subtract(a, IdleCurrency(b)); }
  friend IdleCurrency operator-(int a, IdleCurrency b) { return Subtract(IdleCurrency(a), b); }

  friend IdleCurrency operator*(IdleCurrency a, IdleCurrency b) { return Multiply(a, b); }
  friend IdleCurrency operator*(IdleCurrency a, float b) { return Multiply(a, IdleCurrency(b)); }
  friend IdleCurrency operator*(float a, IdleCurrency b) { return Multiply(IdleCurrency(a), b); }
  friend IdleCurrency operator*(IdleCurrency a, int b) { return Multiply(a, IdleCurrency(b)); }
  friend IdleCurrency operator*(int a, IdleCurrency b) { return Multiply(IdleCurrency(a), b); }

  friend IdleCurrency operator/(IdleCurrency a, IdleCurrency b) { return Divide(a, b); }
  friend IdleCurrency operator/(IdleCurrency a, float b) { return Divide(a, IdleCurrency(b)); }
  friend IdleCurrency operator/(float a, IdleCurrency b) { return Divide(IdleCurrency(a), b); }
  friend IdleCurrency operator/(IdleCurrency a, int b) { return Divide(a, IdleCurrency(b)); }
  friend IdleCurrency operator/(int a, IdleCurrency b) { return Divide(IdleCurrency(a), b); }

  friend bool operator==(IdleCurrency a, IdleCurrency b) { return Compare(a, b) == 0; }
  friend bool operator!=(IdleCurrency a, IdleCurrency b) { return Compare(a, b) != 0; }
  friend bool operator<(IdleCurrency a, IdleCurrency b) { return Compare(a, b) < 0; }
  friend bool operator>(IdleCurrency a, IdleCurrency b) { return Compare(a, b) > 0; }
  friend bool operator<=(IdleCurrency a, IdleCurrency b) { return Compare(a, b) <= 0; }
  friend bool operator>=(IdleCurrency a, IdleCurrency b) { return Compare(a, b) >= 0; }

 private:
  static int CompareWithObject(IdleCurrency left, const std::any& right);
};

static_assert(sizeof(IdleCurrency) == 16, "IdleCurrency is a plain 16-byte pair");

}  // namespace Generic
