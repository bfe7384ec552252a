/*
 * Passes typed preference reads and writes straight to the current preference store, keeping no
 * copy, and leaves money keys to the currency type's own reader and writer.
 */
#include "game/Generic/Playerprefs_wrapper.h"

#include "engine/prefs/PreferenceStore.h"

namespace Generic {

namespace {
// Asked for afresh on each call, so no reference to an earlier current store is kept.
engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }
}  // namespace

bool Playerprefs_wrapper::IsExist(std::string_view key) { return store().hasKey(key); }

void Playerprefs_wrapper::SetBool(std::string_view key, bool value) { store().setInt(key, boolToInt(value)); }

bool Playerprefs_wrapper::GetBool(std::string_view key, bool defaultValue) {
  if (!store().hasKey(key)) return defaultValue;
  // Any stored non-zero integer reads as true: 2 gives true, 0 gives false.
  return intToBool(store().getInt(key, boolToInt(defaultValue)));
}

void Playerprefs_wrapper::SetIdleCurrency(std::string_view key, const IdleCurrency& idleCurrency) {
  IdleCurrency::SetIdleCurrency(key, idleCurrency);
}

// The money type's reader, shared by every money key.
IdleCurrency Playerprefs_wrapper::GetIdleCurrency(std::string_view key, IdleCurrency idleCurrency) {
  return IdleCurrency::GetIdleCurrency(key, idleCurrency);
}

}  // namespace Generic
