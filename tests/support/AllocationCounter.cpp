#include "tests/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Counts every allocation made through the global operator new, so steady-state tests can show
// that a frame allocates nothing. Kept out of line: once inlined next to a `new`, g++ mistakes the
// free() for a mismatched deallocation.
namespace {
std::atomic<long> allocations{0};

// The stack tracer: a fixed table filled from inside operator new, so it must not allocate itself.
constexpr int kTraceDepth = 20;
constexpr int kTraceSlots = 1024;
struct TracedStack {
  void* frames[kTraceDepth];
  int depth = 0;
  long count = 0;
  std::size_t bytes = 0;
};
TracedStack tracedStacks[kTraceSlots];
std::atomic<bool> tracing{false};
thread_local bool insideTracer = false;

bool traceWanted() { return std::getenv("WOOLWOOD_TRACE_ALLOCATIONS") != nullptr; }

void traceAllocation(std::size_t size) {
  if (!tracing.load(std::memory_order_relaxed) || insideTracer) return;
  insideTracer = true;
  void* frames[kTraceDepth];
  const int depth = backtrace(frames, kTraceDepth);
  std::uint64_t hash = 1469598103934665603ull;
  for (int at = 0; at < depth; ++at)
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[at])) * 1099511628211ull;
  for (int probe = 0; probe < kTraceSlots; ++probe) {
    TracedStack& slot = tracedStacks[(hash + static_cast<std::uint64_t>(probe)) % kTraceSlots];
    const bool same = slot.depth == depth && std::memcmp(slot.frames, frames, sizeof(void*) * depth) == 0;
    if (slot.count == 0 || same) {
      if (slot.count == 0) {
        std::memcpy(slot.frames, frames, sizeof(void*) * depth);
        slot.depth = depth;
      }
      ++slot.count;
      slot.bytes += size;
      break;
    }
  }
  insideTracer = false;
}

void printStack(const TracedStack& stack) {
  char line[512];
  int length = std::snprintf(line, sizeof line, "%ld allocations, %zu bytes:\n", stack.count, stack.bytes);
  (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
  // The first two frames are the tracer and operator new.
  for (int at = 2; at < stack.depth; ++at) {
    Dl_info where{};
    if (dladdr(stack.frames[at], &where) && where.dli_fname) {
      const auto offset = reinterpret_cast<std::uintptr_t>(stack.frames[at]) -
                          reinterpret_cast<std::uintptr_t>(where.dli_fbase) - 1;  // the call, not the return
      length = std::snprintf(line, sizeof line, "  %s +0x%zx\n", where.dli_fname,
                             static_cast<std::size_t>(offset));
    } else {
      length = std::snprintf(line, sizeof line, "  %p\n", stack.frames[at]);
    }
    (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
  }
}
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  traceAllocation(size);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  traceAllocation(size);
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// Every form of delete frees what the forms above took from malloc (the sanitizer checks the pairing).
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace testsupport {
long allocationCount() { return allocations.load(); }

void startAllocationTrace() {
  if (!traceWanted()) return;
  for (TracedStack& slot : tracedStacks) slot = TracedStack{};
  void* warmUp[1];
  backtrace(warmUp, 1);  // its first call loads the unwinder, which allocates
  tracing = true;
}

void stopAllocationTrace() {
  if (!tracing.exchange(false)) return;
  TracedStack* order[kTraceSlots];
  int used = 0;
  for (TracedStack& slot : tracedStacks)
    if (slot.count > 0) order[used++] = &slot;
  std::sort(order, order + used,
            [](const TracedStack* a, const TracedStack* b) { return a->count > b->count; });
  for (int at = 0; at < used; ++at) printStack(*order[at]);
}
}  // namespace testsupport
