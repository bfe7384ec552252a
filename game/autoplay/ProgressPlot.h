#pragma once

#include <string>

namespace Generic {

class ProgressReport;

// Draws an autoplayed game as a small SVG picture: the wallet and the money earned per minute over
// game time, a mark at every purchase, and the count of purchases climbing to the last unlock.
class ProgressPlot {
 public:
  static constexpr int kWidth = 860;
  static constexpr int kHeight = 420;

  static std::string svg(const ProgressReport& report, const std::string& title);
  // False with `error` when the file cannot be written.
  static bool write(const ProgressReport& report, const std::string& title, const std::string& path,
                    std::string& error);
};

}  // namespace Generic
