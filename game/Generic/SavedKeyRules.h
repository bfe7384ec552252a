#pragma once

#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace Generic {

// What the game knows about its saved keys (docs/saved-game.md), for checking a save document
// before it replaces the saved game: money keys hold money texts of a non-negative amount, and
// the flag and count keys hold whole numbers. Keys of other forms (hints named in the scenes, say)
// may hold either.
class SavedKeyRules {
 public:
  SavedKeyRules() = delete;

  // "" when `entry` may be saved as it is, else what is wrong with it.
  static std::string Fault(const engine::PreferenceWrite& entry);

  static bool IsMoneyKey(const std::string& key);
  static bool IsWholeNumberKey(const std::string& key);
};

}  // namespace Generic
