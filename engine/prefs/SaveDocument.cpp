/*
 * Converts a list of preferences to a JSON save document and back, refusing a document that
 * departs from the expected form. Reading goes from the outside in: size, JSON syntax with
 * duplicate keys and depth, the top-level fields, then each key's entry and the caller's optional
 * rule. Helpers throw Refused at the first fault, and SaveDocument::read turns that into a false
 * result with a message. Callers therefore get either the complete list or an empty one.
 */
#include "engine/prefs/SaveDocument.h"

#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonText.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kInt = "int";
constexpr const char* kString = "string";
// The parser reports an entry's "type" and "value" at depth 3; the contents of an object given as
// a "value" would be at depth 4 and are refused.
constexpr int kDeepestLevel = 3;  // the document, "keys", one key's entry

// Not derived from json::exception, so one thrown inside the parse callback passes the catch in
// readDocument and keeps its own message.
struct Refused {
  std::string fault;
};

// Refuses a key that appears twice in one object (the JSON library would keep the last one
// silently) and anything nested deeper than a save document is.
class StrictParse {
 public:
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    if (depth > kDeepestLevel) throw Refused{"nests deeper than a save document"};
    switch (event) {
      case json::parse_event_t::object_start:
        // One set per open object, so "type" may appear in every entry but only once within each.
        // Sets are pushed and popped in step with the nesting, and the innermost object is at the
        // back.
        keys_.emplace_back();
        break;
      case json::parse_event_t::object_end:
        keys_.pop_back();
        break;
      case json::parse_event_t::key:
        if (!keys_.back().insert(parsed.get<std::string>()).second)
          throw Refused{"the key \"" + shortText(parsed.get<std::string>()) + "\" is given twice"};
        break;
      default:
        break;
    }
    // Returning false would make the parser discard the value silently; faults are thrown instead.
    return true;
  }

 private:
  std::vector<std::set<std::string>> keys_;
};

bool fitsInt(const json& value) {
  // Large unsigned numbers need their own test: 18446744073709551615 read as a signed 64-bit value
  // would become -1 and seem to fit. Numbers with a fraction part, even 1.0, fail both tests.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

std::string keyFormFault(const std::string& key) {
  if (key.empty()) return "a key is never empty";
  if (key.size() > SaveDocument::kLongestKey)
    return "a key is at most " + std::to_string(SaveDocument::kLongestKey) + " bytes";
  // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
  // negative and be taken for control characters.
  for (char c : key)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a key holds no control characters";
  return {};
}

// Checks one key's entry and appends its value.
void readEntry(const std::string& key, const json& entry, const SaveDocument::KeyRule& rule,
               std::vector<PreferenceWrite>& values) {
  const std::string where = "keys." + shortJson(json(key)) + ": ";
  if (const std::string fault = keyFormFault(key); !fault.empty()) throw Refused{where + fault};
  // Exactly two members, both of them known, leaves no room for an extra field.
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
    throw Refused{where + "expected { \"type\": ..., \"value\": ... }, got " + shortJson(entry)};
  const json& type = entry["type"];
  const json& value = entry["value"];
  PreferenceWrite write{key, 0};
  if (type == kInt) {
    if (!fitsInt(value))
      throw Refused{where + "an int value is a whole number from -2147483648 to 2147483647, got " +
                    describeJson(value)};
    write.value = value.get<int>();
  } else if (type == kString) {
    if (!value.is_string()) throw Refused{where + "a string value is text, got " + describeJson(value)};
    write.value = value.get<std::string>();
  } else {
    throw Refused{where + "\"type\" is \"int\" or \"string\", got " + shortJson(type)};
  }
  // The caller's rule is optional and runs last, so it sees only a well-formed key with a value of
  // the declared type.
  if (rule)
    if (const std::string fault = rule(write); !fault.empty()) throw Refused{where + fault};
  values.push_back(std::move(write));
}

void readDocument(const std::string& text, const SaveDocument::KeyRule& rule,
                  std::vector<PreferenceWrite>& values) {
  // Tested before parsing, so an oversized text costs no parsing time or memory.
  if (text.size() > SaveDocument::kLargestDocument)
    throw Refused{"larger than any save (" + std::to_string(text.size()) + " bytes)"};
  json doc;
  try {
    doc = json::parse(text, StrictParse());
  } catch (const json::exception& e) {
    throw Refused{"malformed JSON: " + parseErrorText(e.what())};
  }
  if (!doc.is_object())
    throw Refused{"a save document is a JSON object, got " + std::string(doc.type_name())};
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "format" && it.key() != "version" && it.key() != "keys")
      throw Refused{"unknown field \"" + shortText(it.key()) + "\""};
  // contains() must come first, since operator[] on a non-const object would insert a null for a
  // missing field.
  if (!doc.contains("format") || doc["format"] != SaveDocument::kFormat)
    throw Refused{std::string("format: expected \"") + SaveDocument::kFormat + "\", got " +
                  (doc.contains("format") ? shortJson(doc["format"]) : "nothing")};
  // JSON numbers compare equal across integer and floating kinds, so the version's kind is checked
  // before its value.
  if (!doc.contains("version") || !doc["version"].is_number_integer())
    throw Refused{"version: expected a whole number"};
  if (doc["version"] != SaveDocument::kVersion)
    throw Refused{"version: this game reads version " + std::to_string(SaveDocument::kVersion) + ", got " +
                  shortJson(doc["version"])};
  if (!doc.contains("keys") || !doc["keys"].is_object()) throw Refused{"keys: expected an object of keys"};
  const json& keys = doc["keys"];
  values.clear();
  // The object is stored sorted by key, so the values come out in key order whatever order the
  // text had.
  for (auto it = keys.begin(); it != keys.end(); ++it) readEntry(it.key(), it.value(), rule, values);
}

}  // namespace

bool SaveDocument::write(const std::vector<PreferenceWrite>& values, std::string& document,
                         std::string& fault) {
  // Written in this order, format and version first; the keys sorted as the store lists them.
  nlohmann::ordered_json keys = nlohmann::ordered_json::object();
  // Entries keep the order of the list; a repeated key keeps its first position and takes the last
  // value.
  for (const PreferenceWrite& entry : values) {
    if (const int* number = std::get_if<int>(&entry.value))
      keys[entry.key] = {{"type", kInt}, {"value", *number}};
    else
      keys[entry.key] = {{"type", kString}, {"value", std::get<std::string>(entry.value)}};
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["keys"] = std::move(keys);
  try {
    // dump throws on invalid UTF-8 before the assignment happens, so `document` keeps its old
    // content on failure.
    document = doc.dump(2) + "\n";
  } catch (const nlohmann::ordered_json::exception&) {
    fault = "a key or value is not UTF-8 text, which a JSON document cannot hold";
    return false;
  }
  return true;
}

bool SaveDocument::read(const std::string& document, const KeyRule& rule,
                        std::vector<PreferenceWrite>& values, std::string& fault) {
  try {
    readDocument(document, rule, values);
    return true;
  } catch (const Refused& refused) {
    fault = refused.fault;
    // A fault in a later entry leaves the earlier ones already appended; clearing them keeps a
    // caller from using half a save.
    values.clear();
    return false;
  }
}

}  // namespace engine
