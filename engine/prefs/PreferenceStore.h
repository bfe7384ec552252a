#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A stored preference is either a whole number or a piece of text.
using PreferenceValue = std::variant<int, std::string>;

// One key of a grouped write (see PreferenceStore::writeGroup).
struct PreferenceWrite {
  std::string key;
  PreferenceValue value;
};

// The game's persistent key-value preferences: settings, progress, the wallet.
//
// Each key holds one value, an int or a string. Writing a key replaces whatever it held, whatever the
// type: the last write decides the key's type. Reading a key with the other type (getString on an int
// key, getInt on a string key) returns the fallback, like a missing key; the value is not converted.
// A whole number that reads as text is damage, so getInt on a string key also logs one warning naming
// the key and its text (once per key and text, so a value read every frame warns once).
// hasKey is true for either type.
//
// Keys must not be empty: a write with an empty key is logged as an error and ignored.
// Stores are used from the main thread only; they never throw into the game, failures are logged.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  int getInt(std::string_view key, int fallback = 0);
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view fallback = "");
  void setString(std::string_view key, std::string_view value);

  // Writes every key or none of them, as one durable transaction: for changes that must never be
  // half-saved, such as money moving from the wallet to a pad. Later writes of the same key win.
  void writeGroup(const std::vector<PreferenceWrite>& writes);

  virtual bool hasKey(std::string_view key) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // A save point (pause, quit): makes everything written so far as safe as the store can.
  virtual void save() = 0;

  // Every key with its value, sorted by key byte by byte.
  virtual std::vector<PreferenceWrite> values() = 0;
  // The same with every value as text (ints in decimal).
  std::vector<std::pair<std::string, std::string>> entries();

  // Replaces everything the store holds by `writes`, as one transaction: afterwards the store holds
  // exactly these keys, or, if that fails, exactly what it held before. False when it failed.
  virtual bool replaceAll(const std::vector<PreferenceWrite>& writes) = 0;

  // The process-wide store. Until one is set this is an in-memory store, so nothing is saved.
  // The reference stays valid until the next setCurrent.
  static PreferenceStore& current();
  // Installs the process-wide store; nullptr goes back to a fresh in-memory store.
  static void setCurrent(std::shared_ptr<PreferenceStore> store);

 protected:
  // The key is never empty here; writes of a group are already checked.
  virtual std::optional<PreferenceValue> readValue(std::string_view key) = 0;
  virtual void writeValue(std::string_view key, PreferenceValue value) = 0;
  // A text write. Stores override it to copy the text into the value the key already holds, so
  // that a text saved every few frames (the wallet, the uncollected sales) allocates nothing once
  // it has been as long as it is now.
  virtual void writeText(std::string_view key, std::string_view text) { writeValue(key, std::string(text)); }
  virtual void writeValues(const std::vector<PreferenceWrite>& writes) = 0;

  // What a store keeps of its keys in memory.
  using Values = std::map<std::string, PreferenceValue, std::less<>>;
  // Makes `text` the key's value in `values`, copied into the text the key already holds where it
  // holds one (see writeText).
  static void keepText(Values& values, std::string_view key, std::string_view text);

 private:
  static bool checkKey(std::string_view key, std::string_view operation);
  void reportTextWhereNumberBelongs(std::string_view key, const std::string& text);

  // Keys whose text was reported by getInt, with that text.
  std::map<std::string, std::string, std::less<>> reportedTexts_;
};

}  // namespace engine
