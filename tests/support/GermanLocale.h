#pragma once

#include <string>

namespace testsupport {

// A German locale (decimal comma, "." between thousands), built at run time into a scratch folder
// that LOCPATH then names, so text under a decimal-comma language is tested on every machine with
// Debian's locales package, whatever locales the machine itself has generated. The machine's own
// locale settings are left alone; the folder goes when the test program ends.
struct BuiltLocale {
  std::string name;   // for std::locale and LC_ALL, once it can be used
  std::string error;  // what is missing when it cannot
};

// Builds the locale on the first call and sets LOCPATH for this process and its children.
const BuiltLocale& germanLocale();

}  // namespace testsupport
