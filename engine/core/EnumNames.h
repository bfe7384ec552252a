#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// Member names of enumerations as text, for saved keys and scene files.
//
// The engine knows no game enumeration. An owner makes its enumeration nameable by specialising
// EnumTraits with the enumeration's own name and one table row per member:
//
//   template <>
//   struct engine::EnumTraits<Colour> {
//     using E = Colour;
//     static constexpr std::string_view typeName = "Colour";
//     static constexpr std::array entries{ENGINE_ENUM_ENTRY(red), ENGINE_ENUM_ENTRY(green)};
//   };
//
// Every reader of names (the scene loader, the preference keys, the tests) then goes through the
// same table, so a member is spelled exactly one way everywhere.
namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised by the owner of each enumeration; the primary template is deliberately empty.
template <class E>
struct EnumTraits {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::typeName } -> std::convertible_to<std::string_view>;
  { EnumTraits<E>::entries } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

// One table row whose name is the member's identifier as written, so the name can never drift
// from the member. Expects the enumeration type to be visible as `E` (a member alias of the traits).
#define ENGINE_ENUM_ENTRY(member) \
  ::engine::EnumEntry<E> { E::member, #member }

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> enumEntries() {
  return EnumTraits<E>::entries;
}

template <NamedEnum E>
constexpr std::string_view enumTypeName() {
  return EnumTraits<E>::typeName;
}

// The integer behind a member (what animators and integer preferences receive).
template <NamedEnum E>
constexpr std::underlying_type_t<E> enumValue(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

namespace detail {
template <NamedEnum E>
inline constexpr auto kEnumMembers = [] {
  std::array<E, EnumTraits<E>::entries.size()> members{};
  for (std::size_t i = 0; i < members.size(); ++i) members[i] = EnumTraits<E>::entries[i].value;
  return members;
}();
}  // namespace detail

// Every member, in table order.
template <NamedEnum E>
constexpr std::span<const E> enumMembers() {
  return detail::kEnumMembers<E>;
}

// The member's name; empty for a value that is no member (for example a stray integer cast in).
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
  for (const auto& entry : enumEntries<E>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The member with exactly this name (case included, no trimming), or nothing.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  for (const auto& entry : enumEntries<E>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The member with this integer value, or nothing.
template <NamedEnum E>
constexpr std::optional<E> enumFromValue(std::underlying_type_t<E> value) {
  for (const auto& entry : enumEntries<E>()) {
    if (enumValue(entry.value) == value) return entry.value;
  }
  return std::nullopt;
}

// As enumFromName, for input that must name a member (scene files): throws std::invalid_argument
// with a one-line message naming the enumeration, the bad text and the accepted names.
template <NamedEnum E>
E enumFromNameOrThrow(std::string_view name) {
  if (auto value = enumFromName<E>(name)) return *value;
  std::string message = "unknown ";
  message.append(enumTypeName<E>()).append(" member \"").append(name).append("\" (expected one of ");
  bool first = true;
  for (const auto& entry : enumEntries<E>()) {
    if (!first) message.append(", ");
    message.append(entry.name);
    first = false;
  }
  message.append(")");
  throw std::invalid_argument(message);
}

}  // namespace engine
