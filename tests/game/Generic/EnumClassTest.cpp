/*
 * Pins down the names and numbers of the shared enumerations, which scene text refers to by name.
 * Typed tests run the same general rules over every enumeration in AllEnums: names and values
 * convert both ways, are unique, and leave no gaps. The plain tests then fix particular spellings
 * with their values, and check what happens to text that names no member. Lookups by name or value
 * return an empty optional on failure, enumName returns an empty string, and enumFromNameOrThrow
 * throws.
 */
#include "game/Generic/EnumClass.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

using namespace Generic;

// Each shared enumeration with its number of members. Every one of them is numbered 0..count-1.
template <class E, std::size_t Count>
struct Case {
  using Enum = E;
  // Typed tests are parameterised by types alone, so the expected count is wrapped in a type
  // together with its enumeration.
  static constexpr std::size_t count = Count;
};

using AllEnums =
    ::testing::Types<Case<Holding_item, 20>, Case<Room_name, 4>, Case<Sub_Room_name, 8>, Case<Player_stat, 2>,
                     Case<AnimationType_MainCharacter, 7>, Case<AnimationType_customer, 4>,
                     Case<CustomerStatus, 4>, Case<TriggerType, 2>, Case<treeAmin_state, 7>,
                     Case<notificationType, 2>, Case<EmployeeType, 2>, Case<WorkerState, 3>>;

// T is a Case, not the enumeration itself, so the tests unpack TypeParam::Enum and
// TypeParam::count.
template <class T>
class SharedEnum : public ::testing::Test {};
// Has to come after the fixture and before the tests that use it. Each typed test below runs once
// for each of the 12 entries, so a new enumeration only needs a line in the list.
TYPED_TEST_SUITE(SharedEnum, AllEnums);

TYPED_TEST(SharedEnum, EveryMemberRoundTripsThroughItsNameAndValue) {
  using E = typename TypeParam::Enum;
  // The tests store and cast values as std::int32_t, so a change of underlying type stops the
  // build here.
  static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
  SCOPED_TRACE(std::string(engine::enumTypeName<E>()));
  for (E member : enumMembers<E>()) {
    const std::string_view name = enumName(member);
    SCOPED_TRACE(std::string(name) + " = " + std::to_string(enumValue(member)));
    // An empty name is what enumName gives for an unknown value, so a listed member must not have
    // one.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(enumFromName<E>(name), member);
    EXPECT_EQ(enumFromValue<E>(enumValue(member)), member);
  }
}

TYPED_TEST(SharedEnum, NamesAndValuesAreUniqueAndValuesRunFromZeroWithoutGaps) {
  using E = typename TypeParam::Enum;
  SCOPED_TRACE(std::string(engine::enumTypeName<E>()));
  std::set<std::string_view> names;
  std::set<std::int32_t> values;
  for (E member : enumMembers<E>()) {
    // insert reports false in second when the entry is already there, which names the duplicate
    // directly instead of leaving only a wrong total.
    EXPECT_TRUE(names.insert(enumName(member)).second) << "duplicate name " << enumName(member);
    EXPECT_TRUE(values.insert(enumValue(member)).second) << "duplicate value " << enumValue(member);
  }
  ASSERT_EQ(enumMembers<E>().size(), TypeParam::count);
  // Together these checks rule out gaps: count distinct whole numbers, the lowest 0 and the
  // highest count - 1. For Room_name that is 4 values from 0 to 3, which can only be 0, 1, 2 and
  // 3. The assertion also keeps begin and rbegin off an empty set.
  ASSERT_EQ(values.size(), TypeParam::count);
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), static_cast<std::int32_t>(TypeParam::count) - 1);
}

TYPED_TEST(SharedEnum, ValuesJustOutsideTheRangeHaveNoName) {
  using E = typename TypeParam::Enum;
  // With values running from 0 to count - 1, count is the first unused number above and -1 the
  // first below. For Room_name these are 4 and -1.
  const auto pastEnd = static_cast<std::int32_t>(TypeParam::count);
  EXPECT_EQ(enumName(static_cast<E>(pastEnd)), "");
  EXPECT_EQ(enumName(static_cast<E>(-1)), "");
  EXPECT_EQ(enumFromValue<E>(pastEnd), std::nullopt);
  EXPECT_EQ(enumFromValue<E>(-1), std::nullopt);
}

// The written name of a member maps to its documented value and back.
template <class E>
void expectMember(std::string_view name, std::int32_t value) {
  // The trace puts the enumeration and member into any failure, since the lines reported here are
  // the same for every call.
  SCOPED_TRACE(std::string(engine::enumTypeName<E>()) + "::" + std::string(name));
  const std::optional<E> parsed = enumFromName<E>(name);
  // A failed assertion leaves only this helper, so the calling test goes on to its remaining
  // members.
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(enumValue(*parsed), value);
  // Starts from the number instead of the parsed member, so the reverse lookup is checked on its
  // own.
  EXPECT_EQ(enumName(static_cast<E>(value)), name);
}

// The spellings are data, so tidying one in the enumeration breaks text that uses it. The same
// word may also differ by type: "none" is 0 in Holding_item but 5 in treeAmin_state.
TEST(SharedEnumNames, OddSpellingsKeepTheirExactCaseAndValue) {
  expectMember<Holding_item>("none", 0);
  expectMember<Holding_item>("weapon_Axe", 4);
  expectMember<Holding_item>("weapon_sheepShader", 7);
  expectMember<Holding_item>("Box", 13);
  expectMember<Holding_item>("leavesPile", 19);
  expectMember<Room_name>("stoneArea", 3);
  expectMember<Sub_Room_name>("Sub_tree_1", 0);
  expectMember<Sub_Room_name>("Sub_Stone_1", 6);
  expectMember<Sub_Room_name>("Sub_Stone_2", 7);
  expectMember<Player_stat>("holding", 1);
  expectMember<AnimationType_MainCharacter>("Walking", 1);
  expectMember<AnimationType_MainCharacter>("sheep_Shreding", 5);
  expectMember<AnimationType_MainCharacter>("rock_hit", 6);
  expectMember<AnimationType_customer>("walking", 1);
  expectMember<CustomerStatus>("WalkingInToStore", 0);
  expectMember<CustomerStatus>("Exit", 3);
  expectMember<TriggerType>("output", 1);
  expectMember<treeAmin_state>("none", 5);
  expectMember<treeAmin_state>("metal_grow", 6);
  expectMember<notificationType>("onAir", 1);
  expectMember<EmployeeType>("Chashier", 0);
  expectMember<EmployeeType>("Worker", 1);
  expectMember<WorkerState>("vacant", 1);
}

// Matching is exact. Different case, corrected spelling, a trailing space, empty text and a name
// from another enumeration are all refused, with no attempt to find the closest member.
TEST(SharedEnumNames, NearMissesAndOtherEnumerationsNamesAreRefused) {
  EXPECT_EQ(enumFromName<Sub_Room_name>("sub_stone_1"), std::nullopt);
  EXPECT_EQ(enumFromName<Sub_Room_name>("Sub_stone_1"), std::nullopt);
  EXPECT_EQ(enumFromName<AnimationType_MainCharacter>("walking"), std::nullopt);
  EXPECT_EQ(enumFromName<AnimationType_customer>("Walking"), std::nullopt);
  EXPECT_EQ(enumFromName<EmployeeType>("Cashier"), std::nullopt);
  EXPECT_EQ(enumFromName<Holding_item>("box"), std::nullopt);
  EXPECT_EQ(enumFromName<Holding_item>("weapon_sheepShearer"), std::nullopt);
  EXPECT_EQ(enumFromName<treeAmin_state>("None"), std::nullopt);
  EXPECT_EQ(enumFromName<Room_name>("treeArea "), std::nullopt);
  EXPECT_EQ(enumFromName<Room_name>(""), std::nullopt);
  EXPECT_EQ(enumFromName<Room_name>("Sub_tree_1"), std::nullopt);
  EXPECT_EQ(enumFromName<WorkerState>("Worker"), std::nullopt);
}

TEST(SharedEnumNames, SceneTextThatNamesNoMemberIsAClearError) {
  EXPECT_EQ(enumFromNameOrThrow<Room_name>("sheepArea"), Room_name::sheepArea);
  try {
    enumFromNameOrThrow<Room_name>("forestArea");
    // Reached only if nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "an unknown room name was accepted";
  } catch (const std::invalid_argument& error) {
    // The message must name both the enumeration and the quoted text, so that the faulty entry can
    // be found in a scene.
    const std::string message = error.what();
    EXPECT_NE(message.find("Room_name"), std::string::npos) << message;
    EXPECT_NE(message.find("\"forestArea\""), std::string::npos) << message;
  }
}

}  // namespace
