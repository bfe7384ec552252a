#pragma once

#include <string>
#include <string_view>

namespace Generic {

// A saved key made of an object's name and a fixed suffix ("SawBench" + "machine"), joined once and
// kept: flags like a hint's "shown once" are read every few frames, and joining the text each time
// was a heap allocation per check. The key is joined again only when the name or suffix asked for
// differs from the one it holds, so a renamed object never reads another object's flag.
class NamedKey {
 public:
  const std::string& get(std::string_view name, std::string_view suffix) {
    if (!holds(name, suffix)) {
      key_.assign(name);
      key_.append(suffix);
    }
    return key_;
  }

 private:
  bool holds(std::string_view name, std::string_view suffix) const {
    const std::string_view key(key_);
    return key.size() == name.size() + suffix.size() && key.substr(0, name.size()) == name &&
           key.substr(name.size()) == suffix;
  }

  std::string key_;
};

}  // namespace Generic
