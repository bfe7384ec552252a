#include "game/Generic/Playerprefs_wrapper.h"

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/text/NumberText.h"

namespace Generic {

namespace {
engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }

std::vector<std::string_view> splitAtDashes(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t dash = text.find('-');
    pieces.push_back(text.substr(0, dash));
    if (dash == std::string_view::npos) return pieces;
    text.remove_prefix(dash + 1);
  }
}
}  // namespace

bool Playerprefs_wrapper::IsExist(std::string_view key) { return store().hasKey(key); }

void Playerprefs_wrapper::SetBool(std::string_view key, bool value) { store().setInt(key, boolToInt(value)); }

bool Playerprefs_wrapper::GetBool(std::string_view key, bool defaultValue) {
  if (!store().hasKey(key)) return defaultValue;
  return intToBool(store().getInt(key, boolToInt(defaultValue)));
}

void Playerprefs_wrapper::SetIdleCurrency(std::string_view key, const IdleCurrency& idleCurrency) {
  store().setString(key, idleCurrency.ToDashString());
}

IdleCurrency Playerprefs_wrapper::GetIdleCurrency(std::string_view key, IdleCurrency idleCurrency) {
  const std::string text = store().getString(key, "");
  const std::vector<std::string_view> pieces = splitAtDashes(text);
  const std::optional<double> mantissa = engine::text::ParseDouble(pieces[0]);
  if (!mantissa) return idleCurrency;
  if (pieces.size() < 2) return IdleCurrency(*mantissa, 0);
  // Older builds wrote amounts below 0.1 with a negative exponent: "0.54--1" is 0.054.
  const bool negativeExponent = pieces.size() >= 3 && pieces[1].empty();
  const std::optional<std::int32_t> exponent = negativeExponent
                                                   ? engine::text::ParseInt("-" + std::string(pieces[2]))
                                                   : engine::text::ParseInt(pieces[1]);
  if (!exponent) return idleCurrency;
  return IdleCurrency(*mantissa, *exponent);
}

}  // namespace Generic
