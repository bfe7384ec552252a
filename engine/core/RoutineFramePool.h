#pragma once

#include <cstddef>

namespace engine {

// Where the frames of timed routines live. A routine is started for every machine cycle, customer
// visit or sound, so its frame is taken from a free list of blocks of its size class instead of the
// heap: once every kind of routine has run, starting one allocates nothing. Frames larger than the
// biggest class go to the heap as usual. The lists are shared by every thread and kept for the
// whole run.
class RoutineFramePool {
 public:
  static constexpr std::size_t kGranule = 64;  // bytes; the classes are multiples of it
  static constexpr std::size_t kClasses = 64;  // so frames up to 4 KiB are pooled

  static void* take(std::size_t size);
  // `size` is the one the frame was taken with.
  static void give(void* frame, std::size_t size) noexcept;
  // Blocks waiting on the free lists (for tests).
  static std::size_t freeBlocks();
};

}  // namespace engine
