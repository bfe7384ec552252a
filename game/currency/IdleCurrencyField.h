/*
 * Fills a money field from scene JSON and writes it back. Reading tries a whole number, then any
 * other number, then the pair of fields, and the first match wins.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTraits.h"
#include "game/currency/IdleCurrency.h"

// Money in scene files: a plain number (250, 1.5e9) or the two fields { "Value": 0.25, "Exp": 3 }.
template <>
struct engine::FieldTraits<Generic::IdleCurrency> {
  static const char* kind() { return "money"; }
  static bool read(const nlohmann::json& j, Generic::IdleCurrency& v, FieldReader& r) {
    // 250 becomes (0.25, 3). A whole number outside the signed 64-bit range falls through to the
    // double branch.
    if (j.is_number_integer() && engine::detail::fitsWhole<std::int64_t>(j)) {
      v = Generic::IdleCurrency(j.get<std::int64_t>());
      return true;
    }
    if (j.is_number()) {
      v = Generic::IdleCurrency(j.get<double>());
      return true;
    }
    // A third key makes the object unreadable. The pair is stored without normalising, and a
    // failed read leaves v unchanged.
    if (j.is_object() && j.size() == 2 && j.contains("Value") && j["Value"].is_number() &&
        j.contains("Exp") && engine::detail::fitsWhole<std::int32_t>(j["Exp"])) {
      v = Generic::IdleCurrency(j["Value"].get<double>(), j["Exp"].get<std::int32_t>());
      return true;
    }
    r.fail("expected an amount (a number or { \"Value\": v, \"Exp\": e }), got " + engine::shortJson(j));
    return false;
  }
  static nlohmann::json write(const Generic::IdleCurrency& v) { return {{"Value", v.Value}, {"Exp", v.Exp}}; }
};
