#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The keyboard keys the game can read. The window front end maps its own key codes onto these;
// recordings of play sessions store them by name.
enum class KeyCode {
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F3,
};

template <>
struct EnumTraits<KeyCode> {
  using E = KeyCode;
  static constexpr std::string_view typeName = "KeyCode";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(LeftArrow),
      ENGINE_ENUM_ENTRY(RightArrow),
      ENGINE_ENUM_ENTRY(UpArrow),
      ENGINE_ENUM_ENTRY(DownArrow),
      ENGINE_ENUM_ENTRY(A),
      ENGINE_ENUM_ENTRY(B),
      ENGINE_ENUM_ENTRY(C),
      ENGINE_ENUM_ENTRY(D),
      ENGINE_ENUM_ENTRY(E),
      ENGINE_ENUM_ENTRY(F),
      ENGINE_ENUM_ENTRY(G),
      ENGINE_ENUM_ENTRY(H),
      ENGINE_ENUM_ENTRY(I),
      ENGINE_ENUM_ENTRY(J),
      ENGINE_ENUM_ENTRY(K),
      ENGINE_ENUM_ENTRY(L),
      ENGINE_ENUM_ENTRY(M),
      ENGINE_ENUM_ENTRY(N),
      ENGINE_ENUM_ENTRY(O),
      ENGINE_ENUM_ENTRY(P),
      ENGINE_ENUM_ENTRY(Q),
      ENGINE_ENUM_ENTRY(R),
      ENGINE_ENUM_ENTRY(S),
      ENGINE_ENUM_ENTRY(T),
      ENGINE_ENUM_ENTRY(U),
      ENGINE_ENUM_ENTRY(V),
      ENGINE_ENUM_ENTRY(W),
      ENGINE_ENUM_ENTRY(X),
      ENGINE_ENUM_ENTRY(Y),
      ENGINE_ENUM_ENTRY(Z),
      ENGINE_ENUM_ENTRY(Alpha0),
      ENGINE_ENUM_ENTRY(Alpha1),
      ENGINE_ENUM_ENTRY(Alpha2),
      ENGINE_ENUM_ENTRY(Alpha3),
      ENGINE_ENUM_ENTRY(Alpha4),
      ENGINE_ENUM_ENTRY(Alpha5),
      ENGINE_ENUM_ENTRY(Alpha6),
      ENGINE_ENUM_ENTRY(Alpha7),
      ENGINE_ENUM_ENTRY(Alpha8),
      ENGINE_ENUM_ENTRY(Alpha9),
      ENGINE_ENUM_ENTRY(Space),
      ENGINE_ENUM_ENTRY(Return),
      ENGINE_ENUM_ENTRY(Escape),
      ENGINE_ENUM_ENTRY(Tab),
      ENGINE_ENUM_ENTRY(Backspace),
      ENGINE_ENUM_ENTRY(LeftShift),
      ENGINE_ENUM_ENTRY(RightShift),
      ENGINE_ENUM_ENTRY(LeftControl),
      ENGINE_ENUM_ENTRY(RightControl),
      ENGINE_ENUM_ENTRY(LeftAlt),
      ENGINE_ENUM_ENTRY(RightAlt),
      ENGINE_ENUM_ENTRY(F3),
  };
};

// Number of keys, for tables indexed by key.
inline constexpr std::size_t kKeyCodeCount = EnumTraits<KeyCode>::entries.size();

// Tables are indexed by the key's value, so the name table must list every key in order.
static_assert([] {
  for (std::size_t i = 0; i < kKeyCodeCount; ++i)
    if (static_cast<std::size_t>(EnumTraits<KeyCode>::entries[i].value) != i) return false;
  return static_cast<std::size_t>(KeyCode::F3) + 1 == kKeyCodeCount;
}());

}  // namespace engine
