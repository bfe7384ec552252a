/*
 * Sorts saved keys into money, whole-number and other keys by exact name, suffix, prefix or enum
 * name, and judges an entry's value by that kind. Fault applies the money test first, then the
 * whole-number test; a key that matches neither passes with text or a number. Matching is
 * case-sensitive throughout.
 */
#include "game/Generic/SavedKeyRules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/scene/JsonText.h"
#include "game/Generic/EnumClass.h"
#include "game/currency/IdleCurrency.h"

namespace Generic {

namespace {

constexpr std::array kMoneyKeys = {"money", "cashAvailable"};
constexpr std::string_view kMoneySuffix = "currency";

constexpr std::array kWholeNumberKeys = {"firstPlay",
                                         "initTutorial",
                                         "cashBoxCollected",
                                         "ShopUnlockController",
                                         "tutorialCurrentIndex",
                                         "cashCounterTutorial",
                                         "treeArea_tutorial",
                                         "SFX",
                                         "Music",
                                         "Haptic",
                                         "IsHapticOn",
                                         "isTableUnlocked",
                                         "isStatueUnlocked",
                                         "isClothUnlocked",
                                         "isPipeUnlocked"};
constexpr std::array kWholeNumberSuffixes = {"_employee", "Shop", "machine", "OnRawMatPickUP",
                                             "sheepArea_tutorial"};
constexpr std::string_view kShelfCountPrefix = "StoreArea";

// Strictly longer, so the suffix alone is no match: "currency" is not a money key, while
// "xcurrency" is one. The size test also keeps the subtraction from wrapping round on a short
// text.
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A room's flag ("sheepArea") or one of its sub-rooms' ("treeAreaSub_tree_10": room, sub-room, position).
bool isRoomFlag(std::string_view key) {
  for (const auto& room : engine::enumEntries<EnumClass::Room_name>()) {
    // A failed match moves on to the next name instead of ending the search, so a name that is the
    // start of another cannot hide the longer one.
    if (key.substr(0, room.name.size()) != room.name) continue;
    const std::string_view rest = key.substr(room.name.size());
    if (rest.empty()) return true;
    for (const auto& sub : engine::enumEntries<EnumClass::Sub_Room_name>()) {
      if (rest.substr(0, sub.name.size()) != sub.name) continue;
      const std::string_view position = rest.substr(sub.name.size());
      // The position needs at least one character, all of them digits; all_of alone would accept
      // an empty one.
      if (!position.empty() &&
          std::all_of(position.begin(), position.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    }
  }
  return false;
}

}  // namespace

bool SavedKeyRules::IsMoneyKey(const std::string& key) {
  return std::find(kMoneyKeys.begin(), kMoneyKeys.end(), key) != kMoneyKeys.end() ||
         endsWith(key, kMoneySuffix);
}

bool SavedKeyRules::IsWholeNumberKey(const std::string& key) {
  // Money wins where both kinds could match, so no key is ever held to both rules.
  if (IsMoneyKey(key)) return false;
  if (std::find(kWholeNumberKeys.begin(), kWholeNumberKeys.end(), key) != kWholeNumberKeys.end()) return true;
  for (std::string_view suffix : kWholeNumberSuffixes)
    if (endsWith(key, suffix)) return true;
  // The prefix needs something after it, as in "StoreArea1"; the bare prefix goes on to the room
  // and item tests below.
  if (key.size() > kShelfCountPrefix.size() &&
      key.compare(0, kShelfCountPrefix.size(), kShelfCountPrefix) == 0)
    return true;
  return isRoomFlag(key) || engine::enumFromName<EnumClass::Holding_item>(key).has_value();
}

std::string SavedKeyRules::Fault(const engine::PreferenceWrite& entry) {
  // Null when the entry holds something other than text, which both checks below rely on.
  const std::string* text = std::get_if<std::string>(&entry.value);
  if (IsMoneyKey(entry.key)) {
    if (!text) return "a money key holds a money text such as \"0.925-3\", got a whole number";
    // Only whether the text parses matters here; the parsed amount is dropped and the entry stays
    // as it was.
    if (!IdleCurrency::ParseSavedAmount(*text))
      return "a money key holds a money text of an amount of 0 or more, such as \"0.925-3\", got \"" +
             engine::shortText(*text) + "\"";
    return {};
  }
  if (text && IsWholeNumberKey(entry.key)) return "this key holds a whole number, got text";
  return {};
}

}  // namespace Generic
