#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The whole saved game as one JSON document, for --export-save and --import-save:
//
//   {
//     "format": "woolwood-save",
//     "version": 1,
//     "keys": {
//       "firstPlay": { "type": "int", "value": 0 },
//       "money": { "type": "string", "value": "0.925-3" }
//     }
//   }
//
// Keys are written sorted byte by byte, so exporting what was imported gives the same file.
class SaveDocument {
 public:
  static constexpr const char* kFormat = "woolwood-save";
  static constexpr int kVersion = 1;
  static constexpr std::size_t kLongestKey = 256;
  static constexpr std::size_t kLargestDocument = 16 * 1024 * 1024;

  // What the game adds to the checks: a fault about one key and value, or "" when it is fine.
  using KeyRule = std::function<std::string(const PreferenceWrite&)>;

  // The document of `values` (sorted by key). False, with `fault` set, when a text value is not
  // UTF-8 and so cannot be written as JSON.
  static bool write(const std::vector<PreferenceWrite>& values, std::string& document, std::string& fault);

  // Checks a whole document and gives its values, or false with the first fault ("keys.money:
  // ..."): malformed JSON, a key given twice, a wrong format or version, unknown fields, a type
  // that is not "int" or "string", a value that does not match its type or the int range, a key
  // that is empty, too long or holds control characters, or whatever `rule` refuses.
  static bool read(const std::string& document, const KeyRule& rule, std::vector<PreferenceWrite>& values,
                   std::string& fault);
};

}  // namespace engine
