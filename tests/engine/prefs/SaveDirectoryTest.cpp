/*
 * Checks which folder defaultSaveDirectory() gives for different values of XDG_DATA_HOME and HOME.
 * For each table row, two scoped overrides set or unset the variables, the path is compared, and
 * the end of the loop body restores the environment before the next row.
 */
#include "engine/prefs/SaveDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or unsets one environment variable for the scope, then puts the old value back.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before apply() runs, because setenv may invalidate the pointer from getenv. If the
    // variable was unset, old_ stays empty and the destructor unsets it again instead of setting
    // it to "".
    if (const char* old = getenv(name)) old_ = old;
    apply(value);
  }
  ~EnvironmentOverride() { apply(old_); }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  void apply(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Not a copy: the name must outlive this object, as the string literals below do.
  const char* name_;
  std::optional<std::string> old_;
};

struct SaveDirectoryCase {
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(SaveDirectory, FollowsXdgDataHomeWhenAbsoluteThenHomeThenTheWorkingFolder) {
  // An empty or relative XDG_DATA_HOME counts as unset: "relative/xdg" with HOME=/home/ava gives
  // /home/ava/.local/share/woolwood.
  const SaveDirectoryCase cases[] = {
      {"/data/xdg", "/home/ava", "/data/xdg/woolwood"},
      {"/data/xdg", std::nullopt, "/data/xdg/woolwood"},
      {"relative/xdg", "/home/ava", "/home/ava/.local/share/woolwood"},
      {"", "/home/ava", "/home/ava/.local/share/woolwood"},
      {std::nullopt, "/home/ava", "/home/ava/.local/share/woolwood"},
      {std::nullopt, "", "./woolwood-save"},
      {"relative/xdg", std::nullopt, "./woolwood-save"},
      {std::nullopt, std::nullopt, "./woolwood-save"},
  };
  for (const SaveDirectoryCase& c : cases) {
    EnvironmentOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
    EnvironmentOverride home("HOME", c.home);
    EXPECT_EQ(defaultSaveDirectory().string(), c.expected)
        << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace engine
