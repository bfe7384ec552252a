/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/engine/prefs/TempDirectory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

TempDirectory::TempDirectory() {
  // mkdtemp replaces the X characters in place, so afterwards this string holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "woolwood-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder from " + pattern);
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // With an error code, remove_all reports a failed deletion without throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine::test
