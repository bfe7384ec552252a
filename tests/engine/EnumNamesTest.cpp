/*
 * Checks that lookups between an enumeration's members, names and values go by its EnumTraits
 * table. Signal gets such a table, and the tests read it by name, by value and as a whole list, at
 * run time and in constant expressions. A miss gives an empty name or an empty optional, except in
 * enumFromNameOrThrow, which raises std::invalid_argument.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Gaps, a negative value and a non-default base: the helper must not assume 0..N-1.
enum class Signal : short { off = -1, amber = 3, green = 7 };

}  // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a namespace
// that encloses engine.
template <>
struct engine::EnumTraits<Signal> {
  using E = Signal;
  static constexpr std::string_view typeName = "Signal";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(off), ENGINE_ENUM_ENTRY(amber),
                                      ENGINE_ENUM_ENTRY(green)};
};

namespace {

using engine::enumFromName;
using engine::enumFromValue;
using engine::enumName;

TEST(EnumNames, LooksUpByNameAndByValueAcrossGapsAndNegativeValues) {
  EXPECT_EQ(enumName(Signal::off), "off");
  EXPECT_EQ(enumName(Signal::green), "green");
  EXPECT_EQ(enumFromName<Signal>("amber"), Signal::amber);
  EXPECT_EQ(enumFromValue<Signal>(-1), Signal::off);
  EXPECT_EQ(enumFromValue<Signal>(7), Signal::green);
  static_assert(std::is_same_v<decltype(engine::enumValue(Signal::amber)), short>);
  EXPECT_EQ(engine::enumValue(Signal::amber), 3);
}

TEST(EnumNames, ValuesAndNamesOutsideTheTableFindNothing) {
  for (short gap : {0, 1, 2, 4, 8, -2}) {
    EXPECT_EQ(enumName(static_cast<Signal>(gap)), "") << gap;
    EXPECT_EQ(enumFromValue<Signal>(gap), std::nullopt) << gap;
  }
  // Matching is exact: case, padding, prefixes and longer texts miss. The empty text must miss
  // too, although enumName returns it for a value without a member.
  for (std::string_view bad : {"", "Amber", "amber ", " amber", "ambe", "amberx", "Signal"}) {
    EXPECT_EQ(enumFromName<Signal>(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(EnumNames, MembersFollowTableOrder) {
  const auto members = engine::enumMembers<Signal>();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0], Signal::off);
  EXPECT_EQ(members[1], Signal::amber);
  EXPECT_EQ(members[2], Signal::green);
}

TEST(EnumNames, OrThrowNamesTheEnumerationTheTextAndTheChoices) {
  EXPECT_EQ(engine::enumFromNameOrThrow<Signal>("off"), Signal::off);
  try {
    engine::enumFromNameOrThrow<Signal>("blue");
    // FAIL returns from the test, so the handler below deals only with what the lookup throws.
    FAIL() << "an unknown name was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()),
              "unknown Signal member \"blue\" (expected one of off, amber, green)");
  }
}

// The lookups are usable in constant expressions (key texts built at compile time).
static_assert(enumName(Signal::amber) == "amber");
static_assert(enumFromName<Signal>("green") == Signal::green);
static_assert(!enumFromName<Signal>("blue").has_value());
static_assert(engine::enumMembers<Signal>().size() == 3);

static_assert(engine::NamedEnum<Signal>);
enum class Unnamed { a };
static_assert(!engine::NamedEnum<Unnamed>, "an enumeration without traits must not pass as nameable");
static_assert(!engine::NamedEnum<int>);

}  // namespace
