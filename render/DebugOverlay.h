#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace render {

struct FrameStats;

// The debug overlay's figures: frame time averaged over the last second or so of frames, the
// slowest of them, and what the last frame drew. F3 in the window switches it on and off.
class DebugOverlay {
 public:
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  void toggle() { visible_ = !visible_; }

  // Wall-clock seconds one whole frame took, from one frame's start to the next.
  void recordFrame(double seconds);
  double averageMilliseconds() const;
  double slowestMilliseconds() const;

  // The overlay's text, for example "16.7 ms (60 fps), slowest 18.2 ms\n5 draw calls, 2000 meshes, 50
  // labels".
  std::string text(const FrameStats& lastFrame) const;

  static constexpr std::size_t kWindow = 60;

 private:
  std::array<double, kWindow> frames_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  bool visible_ = false;
};

}  // namespace render
