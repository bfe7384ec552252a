#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

std::string asText(const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

}  // namespace

bool MemoryPreferenceStore::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::deleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
}

void MemoryPreferenceStore::deleteAll() { values_.clear(); }

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::entries() {
  std::vector<std::pair<std::string, std::string>> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.emplace_back(key, asText(value));
  return result;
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

void MemoryPreferenceStore::writeValues(const std::vector<PreferenceWrite>& writes) {
  for (const PreferenceWrite& write : writes) writeValue(write.key, write.value);
}

}  // namespace engine
