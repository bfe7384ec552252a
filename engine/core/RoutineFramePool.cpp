#include "engine/core/RoutineFramePool.h"

#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace engine {

namespace {

// A free block holds the link to the next one of its class.
struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::mutex guard;
  std::array<FreeBlock*, RoutineFramePool::kClasses> heads{};
};

// Never destroyed: a routine may end during the program's exit, after every static is gone.
FreeLists& lists() {
  static FreeLists& pool = *new FreeLists;
  return pool;
}

// 0 for sizes up to one granule, 1 up to two, ...; kClasses and above are not pooled.
std::size_t sizeClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / RoutineFramePool::kGranule; }

}  // namespace

void* RoutineFramePool::take(std::size_t size) {
  const std::size_t sizeClass = sizeClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  FreeLists& pool = lists();
  {
    const std::lock_guard<std::mutex> lock(pool.guard);
    if (FreeBlock*& head = pool.heads[sizeClass]) return std::exchange(head, head->next);
  }
  return ::operator new((sizeClass + 1) * kGranule);
}

void RoutineFramePool::give(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t sizeClass = sizeClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  FreeLists& pool = lists();
  const std::lock_guard<std::mutex> lock(pool.guard);
  FreeBlock*& head = pool.heads[sizeClass];
  head = new (frame) FreeBlock{head};
}

std::size_t RoutineFramePool::freeBlocks() {
  FreeLists& pool = lists();
  const std::lock_guard<std::mutex> lock(pool.guard);
  std::size_t blocks = 0;
  for (const FreeBlock* head : pool.heads)
    for (const FreeBlock* block = head; block; block = block->next) ++blocks;
  return blocks;
}

}  // namespace engine
