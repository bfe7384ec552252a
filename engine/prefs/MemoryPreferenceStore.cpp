/*
 * Keeps the preferences in one ordered map, so they last only as long as the object. The public
 * setters in the base class check the key and then land in the write methods here, while reads
 * hand back copies. Group writes and replaceAll share writeValues, which applies entries in order,
 * so the later of two equal keys wins.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::deleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
}

void MemoryPreferenceStore::deleteAll() { values_.clear(); }

std::vector<PreferenceWrite> MemoryPreferenceStore::values() {
  std::vector<PreferenceWrite> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.push_back({key, value});
  return result;
}

bool MemoryPreferenceStore::replaceAll(const std::vector<PreferenceWrite>& writes) {
  // Clearing first drops keys that `writes` lacks: a store with a and b, given only b, ends with b
  // alone.
  values_.clear();
  writeValues(writes);
  return true;
}

std::optional<PreferenceValue> MemoryPreferenceStore::readValue(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void MemoryPreferenceStore::writeValue(std::string_view key, PreferenceValue value) {
  auto found = values_.find(key);
  if (found != values_.end())
    found->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void MemoryPreferenceStore::writeText(std::string_view key, std::string_view text) {
  keepText(values_, key, text);
}

void MemoryPreferenceStore::writeValues(const std::vector<PreferenceWrite>& writes) {
  for (const PreferenceWrite& write : writes) writeValue(write.key, write.value);
}

}  // namespace engine
