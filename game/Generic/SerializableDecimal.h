#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTraits.h"

namespace Generic {

// A decimal amount kept in saved or scene data as its text: before the record is written, `data`
// takes the text of `value`; after it is read, `value` is `data` parsed, or 0 when `data` is empty
// or is no number. Only `data` is written.
struct SerializableDecimal {
  // Significant digits of the written text.
  static constexpr int kDigits = 15;

  double value = 0.0;
  std::string data;

  void OnBeforeSerialize();
  void OnAfterDeserialize();
};

}  // namespace Generic

// In a record or scene: { "data": "12.5" }.
template <>
struct engine::FieldTraits<Generic::SerializableDecimal> {
  static const char* kind() { return "decimal"; }
  static bool read(const nlohmann::json& j, Generic::SerializableDecimal& v, FieldReader& r) {
    if (!j.is_object() || !j.contains("data") || !j["data"].is_string()) {
      r.fail("expected a decimal ({ \"data\": \"12.5\" }), got " + j.dump());
      return false;
    }
    v.data = j["data"].get<std::string>();
    v.OnAfterDeserialize();
    return true;
  }
  static nlohmann::json write(const Generic::SerializableDecimal& v) {
    Generic::SerializableDecimal written = v;
    written.OnBeforeSerialize();
    return {{"data", written.data}};
  }
};
