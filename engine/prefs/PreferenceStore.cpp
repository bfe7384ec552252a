/*
 * Turns the typed public calls into the virtual reads and writes that a concrete store implements,
 * and holds the process-wide store. Setters check the key first, so an empty one never reaches
 * writeValue or writeText from here. Getters look at which type the variant holds and return the
 * fallback on a missing key or a mismatch; only getInt also warns about the mismatch.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

// A static inside a function is built on the first call, so other static initialisers can use it
// whatever their order.
std::shared_ptr<PreferenceStore>& currentStore() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

int PreferenceStore::getInt(std::string_view key, int fallback) {
  std::optional<PreferenceValue> value = readValue(key);
  if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
  if (value) reportTextWhereNumberBelongs(key, std::get<std::string>(*value));
  return fallback;
}

void PreferenceStore::reportTextWhereNumberBelongs(std::string_view key, const std::string& text) {
  // Only the latest reported text is remembered per key: reading "abc", then "abd", then "abc"
  // again warns three times.
  auto reported = reportedTexts_.find(key);
  if (reported != reportedTexts_.end() && reported->second == text) return;
  if (reported == reportedTexts_.end())
    reportedTexts_.emplace(std::string(key), text);
  else
    reported->second = text;
  Log::warning("saved value \"" + std::string(key) + "\" is unreadable: \"" + text +
               "\" is no whole number; using the default");
}

void PreferenceStore::setInt(std::string_view key, int value) {
  if (checkKey(key, "setInt")) writeValue(key, value);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) {
  std::optional<PreferenceValue> value = readValue(key);
  if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(std::move(*value));
  return std::string(fallback);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  if (checkKey(key, "setString")) writeText(key, value);
}

// A key holding an int switches to text here, after which getInt on it gives the fallback.
void PreferenceStore::keepText(Values& values, std::string_view key, std::string_view text) {
  const auto found = values.find(key);
  if (found == values.end())
    values.emplace(std::string(key), std::string(text));
  else if (std::string* held = std::get_if<std::string>(&found->second))
    held->assign(text);
  else
    found->second = std::string(text);
}

void PreferenceStore::writeGroup(const std::vector<PreferenceWrite>& writes) {
  if (writes.empty()) return;
  // One bad key rejects the whole group: a group is all or nothing.
  for (const PreferenceWrite& write : writes)
    if (!checkKey(write.key, "writeGroup")) return;
  writeValues(writes);
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::entries() {
  std::vector<std::pair<std::string, std::string>> result;
  // values() returns its own vector, so keys and texts can be moved out without disturbing the
  // store.
  for (PreferenceWrite& entry : values()) {
    if (const int* number = std::get_if<int>(&entry.value))
      result.emplace_back(std::move(entry.key), std::to_string(*number));
    else
      result.emplace_back(std::move(entry.key), std::get<std::string>(std::move(entry.value)));
  }
  return result;
}

bool PreferenceStore::checkKey(std::string_view key, std::string_view operation) {
  if (!key.empty()) return true;
  Log::error("Preferences: " + std::string(operation) + " with an empty key was ignored");
  return false;
}

PreferenceStore& PreferenceStore::current() {
  std::shared_ptr<PreferenceStore>& store = currentStore();
  // The pointer is null before the first setCurrent and after setCurrent(nullptr); the store made
  // here is kept, so later calls see the same values.
  if (!store) store = std::make_shared<MemoryPreferenceStore>();
  return *store;
}

void PreferenceStore::setCurrent(std::shared_ptr<PreferenceStore> store) {
  currentStore() = std::move(store);
}

}  // namespace engine
