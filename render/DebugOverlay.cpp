/*
 * Keeps the last 60 frame times in a ring buffer and formats their average and maximum with the
 * last frame's counts.
 */
#include "render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "render/SceneRenderer.h"

namespace render {

void DebugOverlay::recordFrame(double seconds) {
  frames_[next_] = seconds;
  // The index wraps from 59 to 0, so the 61st frame overwrites the first, while count_ stays at
  // 60.
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

double DebugOverlay::averageMilliseconds() const {
  if (count_ == 0) return 0;
  double sum = 0;
  // Until the ring is full, only slots 0 to count_ - 1 hold times; the unused zeros would pull the
  // average down.
  for (std::size_t i = 0; i < count_; ++i) sum += frames_[i];
  return sum / static_cast<double>(count_) * 1000.0;
}

double DebugOverlay::slowestMilliseconds() const {
  return count_ == 0 ? 0 : *std::max_element(frames_.begin(), frames_.begin() + count_) * 1000.0;
}

std::string DebugOverlay::text(const FrameStats& lastFrame) const {
  const double ms = averageMilliseconds();
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "%.1f ms (%.0f fps), slowest %.1f ms\n%d draw calls, %d meshes, %d labels", ms,
                ms > 0 ? 1000.0 / ms : 0.0, slowestMilliseconds(), lastFrame.drawCalls, lastFrame.meshes,
                lastFrame.labels);
  return buffer;
}

}  // namespace render
