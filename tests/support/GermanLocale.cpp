#include "tests/support/GermanLocale.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>

// glibc keeps, for the process's life, the search path of a locale loaded from a LOCPATH folder;
// LeakSanitizer (in the sanitizer build) would report it as this test program's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "de_DE.UTF-8";

// Runs `command` with its output joined to the returned text; `ok` tells whether it exited with 0.
std::string runCommand(const std::string& command, bool& ok) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    ok = false;
    return "cannot start: " + command;
  }
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  ok = pclose(pipe) == 0;
  return output;
}

class LocaleFolder {
 public:
  LocaleFolder() : root_(fs::temp_directory_path() / ("woolwood-locales-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    bool ok = false;
    const std::string output =
        runCommand("localedef -i de_DE -f UTF-8 '" + (root_ / kName).string() + "'", ok);
    if (!ok) {
      built_.error = "localedef could not build " + std::string(kName) +
                     " (Debian's locales package provides it; scripts/setup.sh installs it): " + output;
      return;
    }
    ::setenv("LOCPATH", root_.c_str(), 1);
    try {
      std::locale probe(kName);
      built_.name = kName;
    } catch (const std::runtime_error& e) {
      built_.error = std::string("the built locale does not load: ") + e.what();
    }
  }
  ~LocaleFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  LocaleFolder(const LocaleFolder&) = delete;
  LocaleFolder& operator=(const LocaleFolder&) = delete;

  const BuiltLocale& built() const { return built_; }

 private:
  fs::path root_;
  BuiltLocale built_;
};

}  // namespace

const BuiltLocale& germanLocale() {
  static const LocaleFolder folder;
  return folder.built();
}

}  // namespace testsupport
