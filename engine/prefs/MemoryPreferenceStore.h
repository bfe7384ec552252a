#pragma once

#include <functional>
#include <map>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Preferences kept in memory only: for tests, and for when no file can be written.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override {}
  std::vector<PreferenceWrite> values() override;
  bool replaceAll(const std::vector<PreferenceWrite>& writes) override;

 protected:
  std::optional<PreferenceValue> readValue(std::string_view key) override;
  void writeValue(std::string_view key, PreferenceValue value) override;
  void writeText(std::string_view key, std::string_view text) override;
  void writeValues(const std::vector<PreferenceWrite>& writes) override;

 private:
  Values values_;
};

}  // namespace engine
