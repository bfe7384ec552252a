#pragma once

#include <string_view>

#include "game/currency/IdleCurrency.h"

namespace Generic {

// Typed access to the saved preferences: bools as the integers 1 and 0, money as its dash text
// ("0.5-3" is 500). Every write goes to the store at once.
class Playerprefs_wrapper {
 public:
  Playerprefs_wrapper() = delete;

  static bool IsExist(std::string_view key);
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static int boolToInt(bool value) { return value ? 1 : 0; }
  static bool intToBool(int value) { return value != 0; }

  static void SetIdleCurrency(std::string_view key, const IdleCurrency& idleCurrency);
  // The amount under `key` exactly as written; the default when the key is absent or its value is
  // unreadable (logged once, naming the key). The money type's own reader, so the wallet and the
  // pads read every text alike: "0.5-3" and a bare mantissa "0.25", older saves' "0.54--1" too.
  static IdleCurrency GetIdleCurrency(std::string_view key, IdleCurrency idleCurrency);
  static IdleCurrency GetIdleCurrency(std::string_view key) { return GetIdleCurrency(key, IdleCurrency()); }
};

}  // namespace Generic
