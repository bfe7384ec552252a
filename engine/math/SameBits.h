#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// Bit for bit, not by value: a pose or rotation that only flips the sign of a zero can still place
// a part differently, and a NaN equals nothing by value. The differences are gathered without a
// branch, eight bytes at a time and four for the rest, each word loaded straight from its value.
template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  std::uint64_t differ = 0;
  std::size_t k = 0;
  for (; k + sizeof(std::uint64_t) <= sizeof(T); k += sizeof(std::uint64_t)) {
    std::uint64_t u, v;
    std::memcpy(&u, x + k, sizeof u);
    std::memcpy(&v, y + k, sizeof v);
    differ |= u ^ v;
  }
  if (k < sizeof(T)) {
    std::uint32_t u, v;
    std::memcpy(&u, x + k, sizeof u);
    std::memcpy(&v, y + k, sizeof v);
    differ |= u ^ v;
  }
  return differ == 0;
}

}  // namespace engine
