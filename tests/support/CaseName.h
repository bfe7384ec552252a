#pragma once

#include <cctype>
#include <string>

namespace testsupport {

// Names a case of a parameterised test after its `what` text, keeping only its letters and digits
// (the only characters a test name may hold).
struct CaseNameFromWhat {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
      if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
  }
};

}  // namespace testsupport
