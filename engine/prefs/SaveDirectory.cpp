#include "engine/prefs/SaveDirectory.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path defaultSaveDirectory() {
  // The base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  std::filesystem::path xdgDataHome(environment("XDG_DATA_HOME"));
  if (xdgDataHome.is_absolute()) return xdgDataHome / "woolwood";
  std::string_view home = environment("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "woolwood";
  return std::filesystem::path(".") / "woolwood-save";
}

}  // namespace engine
