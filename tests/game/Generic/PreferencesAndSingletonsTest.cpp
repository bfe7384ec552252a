/*
 * Checks the game's small helpers against the engine they sit on: saved flags and money, a
 * self-creating singleton, time, random and list utilities, animator parameters, decimals kept as
 * text, and the waypoint drawing. The preference tests swap in an empty in-memory store, write
 * through the wrapper and look at the raw store, or plant raw text and read it through the
 * wrapper. Tests that need objects build their own world, and those that draw many random numbers
 * seed the shared generator first, so that a failure repeats.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/MeshLook.h"
#include "game/Generic/AnimationController_wrapper.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/Generic/SerializableDecimal.h"
#include "game/Generic/ShowWaypointPositions.h"
#include "game/Generic/Utility.h"
#include "tests/support/AllocationCounter.h"

namespace Generic {
namespace {

// The current store is shared by the whole process, so each test replaces it before it starts;
// otherwise keys left by one test would spoil the absent-key checks of another.
class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
  }
  // The same store the wrapper works on, for planting raw values and seeing what was really
  // written.
  engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }
};

using PlayerprefsWrapper = FreshStore;

TEST_F(PlayerprefsWrapper, BoolsAreOneAndZeroAndAbsentKeysGiveTheDefault) {
  EXPECT_TRUE(Playerprefs_wrapper::GetBool("flag", true));
  EXPECT_FALSE(Playerprefs_wrapper::GetBool("flag", false));
  Playerprefs_wrapper::SetBool("flag", false);
  EXPECT_FALSE(Playerprefs_wrapper::GetBool("flag", true)) << "a stored false wins over any default";
  // The default 7 is neither 0 nor 1, so the answer can only come from an integer that was stored.
  EXPECT_EQ(store().getInt("flag", 7), 0);
  Playerprefs_wrapper::SetBool("flag", true);
  EXPECT_EQ(store().getInt("flag", 7), 1);
  store().setInt("flag", 5);
  EXPECT_TRUE(Playerprefs_wrapper::GetBool("flag", false)) << "any integer but 0 reads as true";
  EXPECT_TRUE(Playerprefs_wrapper::IsExist("flag"));
}

// Money is saved as the value, a hyphen and the exponent: 0.5 with exponent 3 becomes "0.5-3".
TEST_F(PlayerprefsWrapper, MoneyReadsBackExactlyAsWrittenOrTheDefault) {
  struct Case {
    const char* stored;
    double value;
    int exp;
  };
  // Differs from zero in both parts, so falling back cannot be confused with reading a zero.
  const IdleCurrency fallback(0.7, 2);
  // The exponent may be missing and then counts as 0, but a hyphen with nothing after it, a
  // missing value or a second exponent spoils the whole text. In "5E-01-3" the first hyphen
  // belongs to the number, so the reader cannot simply split at the first one it meets.
  const Case cases[] = {
      {"0.1-4", 0.1, 4}, {"0.25", 0.25, 0}, {"abc", 0.7, 2},      {"", 0.7, 2},
      {"0.5-", 0.7, 2},  {"-3", 0.7, 2},    {"12.5-7-9", 0.7, 2}, {"5E-01-3", 0.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store().setString("price", c.stored);
    const IdleCurrency read = Playerprefs_wrapper::GetIdleCurrency("price", fallback);
    EXPECT_DOUBLE_EQ(read.Value, c.value);
    EXPECT_EQ(read.Exp, c.exp);
  }
  Playerprefs_wrapper::SetIdleCurrency("money", IdleCurrency(0.5, 3));
  EXPECT_EQ(store().getString("money"), "0.5-3");
  const IdleCurrency back = Playerprefs_wrapper::GetIdleCurrency("money");
  EXPECT_DOUBLE_EQ(back.Value, 0.5);
  EXPECT_EQ(back.Exp, 3);
  EXPECT_EQ(Playerprefs_wrapper::GetIdleCurrency("absent").Value, 0.0);
}

// The sales at the counter are saved at every sale: once the key's text has been as long, saving
// a new amount (of the same length or shorter) allocates nothing, and reads back as itself alone.
TEST_F(PlayerprefsWrapper, SavingAnAmountAgainAllocatesNothingAndReadsBackAlone) {
  // This first save may allocate; it gives the key's text the room that the two later saves must
  // reuse.
  Playerprefs_wrapper::SetIdleCurrency("sales", IdleCurrency(0.123456789012345, 12));
  const long before = testsupport::allocationCount();
  Playerprefs_wrapper::SetIdleCurrency("sales", IdleCurrency(0.987654321098765, 12));
  Playerprefs_wrapper::SetIdleCurrency("sales", IdleCurrency(0.5, 3));
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  // Reading "0.5-3" after a much longer text shows that no tail of the old amount is left behind.
  EXPECT_EQ(store().getString("sales"), "0.5-3");
}

// The wallet (this wrapper) and the pads (the money type's reader) read every text alike, and a
// value neither can read says so once, naming its key, instead of passing for zero.
TEST_F(PlayerprefsWrapper, UnreadableMoneyWarnsOnceNamingTheKeyAndBothReadersAgree) {
  const IdleCurrency fallback(0.7, 2);
  // Some of these would get past a lenient number parser: "inf" and "nan" are accepted by the
  // standard C conversions, and so are leading spaces. Negative amounts are refused as well.
  for (const char* text : {"abc", "inf-0", "nan-0", "-500-0", " 0.5-3", "0.5-3 ", "", "1,5,3-2"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    store().setString("money", text);
    engine::LogCapture log;
    EXPECT_TRUE(Playerprefs_wrapper::GetIdleCurrency("money", fallback).Equals(fallback));
    EXPECT_TRUE(IdleCurrency::GetIdleCurrency("money", fallback).Equals(fallback));
    // Two readers have read the damaged text by now, so they must share the memory of what has
    // been reported. The next text in the loop is new damage and warns afresh.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << "one line, however often it is read";
    EXPECT_TRUE(log.contains("\"money\""));
  }
  // The key exists but holds an integer; the reader must report that instead of treating the key
  // as absent.
  store().setInt("price", 500);
  {
    engine::LogCapture log;
    EXPECT_TRUE(Playerprefs_wrapper::GetIdleCurrency("price", fallback).Equals(fallback));
    EXPECT_TRUE(log.contains("\"price\"") && log.contains("whole number (500)"))
        << "a number where text belongs";
  }
  {
    engine::LogCapture log;
    EXPECT_TRUE(Playerprefs_wrapper::GetIdleCurrency("absent", fallback).Equals(fallback));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << "nothing saved is no damage";
  }
  for (const char* text : {"5E-01-3", "0.25", "0.54--1", "0,925-3", "0.5-3"}) {
    SCOPED_TRACE(text);
    store().setString("money", text);
    EXPECT_TRUE(Playerprefs_wrapper::GetIdleCurrency("money").Equals(IdleCurrency::GetIdleCurrency("money")));
    // Being above zero rules out that the readers agree merely because both failed and gave the
    // default.
    EXPECT_GT(Playerprefs_wrapper::GetIdleCurrency("money"), IdleCurrency());
  }
  // The first "abc" is reported before the capture starts. The good read in between has to clear
  // that memory, so the same damage is reported again and is the one warning captured.
  store().setString("money", "abc");
  Playerprefs_wrapper::GetIdleCurrency("money");
  store().setString("money", "0.5-3");
  Playerprefs_wrapper::GetIdleCurrency("money");
  store().setString("money", "abc");
  engine::LogCapture log;
  Playerprefs_wrapper::GetIdleCurrency("money");
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << "damaged again after reading well: said again";
}

class Warehouse : public GenericSingletonClass<Warehouse> {
 public:
  // Tells instances apart; one created by Instance() keeps 0.
  int id = 0;
};
WOOLWOOD_COMPONENT(Warehouse)

TEST(GenericSingleton, FoundOrCreatedOnFirstUseAndTheFirstOneWins) {
  // Instance() is given no world, so it has to find this one by itself. It is empty, and the first
  // call therefore creates the object.
  engine::World world;
  Warehouse* made = Warehouse::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Warehouse") << "named after the type";
  EXPECT_EQ(Warehouse::Instance(), made);

  world.createObject("Second").addComponent<Warehouse>()->id = 2;
  EXPECT_EQ(Warehouse::Instance(), made) << "a second one is an ordinary component";

  world.destroy(made->gameObject());
  // The step lets the destruction take effect before the next lookup, which must find the existing
  // second component, with id 2, and not create a new one with id 0.
  world.step(1.0 / 60);
  Warehouse* next = Warehouse::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, 2) << "a destroyed instance is looked up again";
}

// Nobody calls Instance() until both components exist, so the answer 1 shows that order of
// creation decides, not the first lookup.
TEST(GenericSingleton, TheFirstCreatedRegistersBeforeAnyLookup) {
  engine::World world;
  world.beginBuild();
  world.createObject("A").addComponent<Warehouse>()->id = 1;
  world.createObject("B").addComponent<Warehouse>()->id = 2;
  world.endBuild();
  EXPECT_EQ(Warehouse::Instance()->id, 1);
}

TEST(Utility, FormatTimeMinutesAndSeconds) {
  struct Case {
    float time;
    int returnType;
    const char* text;
  };
  // Fractions are cut off, not rounded: 3599.9 stays "59:59" and never becomes "60:00". Kind 0
  // gives minutes and seconds; 1 and 2 give the seconds alone, padded to two digits.
  for (const Case& c : {Case{65.5f, 0, "01:05"}, Case{65.5f, 1, "05"}, Case{0, 0, "00:00"},
                        Case{3599.9f, 0, "59:59"}, Case{7.2f, 2, "07"}}) {
    EXPECT_EQ(Utility::FormatTime(c.time, c.returnType), c.text) << c.time << " " << c.returnType;
  }
}

// Points fall anywhere on the plane object's face and nowhere else, in world space.
TEST(Utility, RandomPointsOnAPlaneCoverItsFaceInTheWorld) {
  engine::World world;
  engine::Random::global().seed(5);
  struct Case {
    const char* name;
    engine::Vec3 size;  // of the plane look; zero: no look
    engine::Vec3 halfInWorld;
  };
  // Half extents are size times scale over two: 4 * 2 / 2 = 4 along x and 2 * 2 / 2 = 2 along z.
  // Without a look the plane counts as 10 by 10, so the same scale gives 10 each way.
  for (const Case& c : {Case{"a 4 by 2 plane look, scaled twice", {4, 1, 2}, {4, 0, 2}},
                        Case{"an object without a look", {0, 0, 0}, {10, 0, 10}}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject& plane = world.createObject(c.name);
    plane.transform().setPosition({10, 1, -3});
    plane.transform().setLocalScale({2, 2, 2});
    if (c.size.x > 0) {
      auto& look = *plane.addComponent<engine::MeshLook>();
      look.shape = engine::MeshShape::Plane;
      look.size = c.size;
    }
    // The bounds start inverted, so the first point sets both of them.
    engine::Vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 2000; ++i) {
      const engine::Vec3 at = Utility::GetRandomPointOnPlane(plane.transform());
      ASSERT_FLOAT_EQ(at.y, 1.0f);
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    // Each check works both ways: a point outside the face pushes a bound too far, and points that
    // leave out an edge keep it too short. The 0.1 allows for 2000 random draws not quite reaching
    // the border.
    EXPECT_NEAR(low.x, 10 - c.halfInWorld.x, 0.1f);
    EXPECT_NEAR(high.x, 10 + c.halfInWorld.x, 0.1f);
    EXPECT_NEAR(low.z, -3 - c.halfInWorld.z, 0.1f);
    EXPECT_NEAR(high.z, -3 + c.halfInWorld.z, 0.1f);
  }
}

TEST(Utility, MagicNumbersAddUpAndPartitionsAreConsecutive) {
  engine::Random::global().seed(11);
  for (int round = 0; round < 200; ++round) {
    const std::vector<int> parts = Utility::MagicNumberGenerate(40, 4);
    ASSERT_EQ(parts.size(), 4u);
    int sum = 0;
    // The last part is left out here: the minimum of 2 is asked of the others, while the last is
    // bound by the sum alone.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) ASSERT_GE(parts[i], 2);
    for (int p : parts) sum += p;
    ASSERT_EQ(sum, 40);
  }
  // With nothing to share out, the minimum gives way and all parts are 0.
  EXPECT_THAT(Utility::MagicNumberGenerate(0, 3), ::testing::ElementsAre(0, 0, 0));
  // Each range starts at the number where the one before ends, so 0 to 30 is covered without a
  // gap. How long the single ranges are is not checked.
  const auto ranges = Utility::GetPartitionIndexRange(30, 3);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges.front().first, 0);
  EXPECT_EQ(ranges[1].first, ranges[0].second);
  EXPECT_EQ(ranges[2].first, ranges[1].second);
  EXPECT_EQ(ranges.back().second, 30);
}

TEST(Utility, ShufflesKeepEveryElementAndExclusionDrawsAvoidTheLastIndex) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  Utility::Shuffle(list);
  CustomUtlity::Shuffle(list);
  EXPECT_THAT(list, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
  for (int i = 0; i < 100; ++i) {
    // The upper bound is exclusive, so only 0 and 2 can come out.
    const int drawn = Utility::GetRandomNumberExcludingPerticualrIndex(0, 3, 1);
    ASSERT_NE(drawn, 1);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
  }
  // The range from 4 to 5 holds nothing but the excluded 4, which is then returned all the same; a
  // loop redrawing until the value differs would never end.
  EXPECT_EQ(Utility::GetRandomNumberExcludingPerticualrIndex(4, 5, 4), 4)
      << "no other value: no endless draw";
  EXPECT_THAT(list, ::testing::Contains(CustomUtlity::Random(list)));
}

TEST(AnimationControllerWrapper, TheValuesKindPicksTheParameterAndNoValueFiresTheTrigger) {
  engine::World world;
  engine::Animator& animator = *world.createObject("Tree").addComponent<engine::Animator>();
  // The C++ type of the argument selects the animator parameter: int, float and bool each go to
  // their own kind, and leaving it out sets a trigger.
  AnimationController_wrapper::PlayAnim(animator, "anim_val", 3);
  AnimationController_wrapper::PlayAnim(animator, "speedMultiplayer", 0.5f);
  AnimationController_wrapper::PlayAnim(animator, "Growth", true);
  AnimationController_wrapper::PlayAnim(animator, "fall");
  EXPECT_EQ(animator.getInteger("anim_val"), 3);
  EXPECT_FLOAT_EQ(animator.getFloat("speedMultiplayer"), 0.5f);
  EXPECT_TRUE(animator.getBool("Growth"));
  EXPECT_TRUE(animator.isTriggerSet("fall"));
  EXPECT_FALSE(animator.getBool("fall")) << "a trigger, not a bool";
  EXPECT_FALSE(animator.isTriggerSet("Growth")) << "a bool, not a trigger";
  // A false is a value to store, not the same as passing none, so it clears the bool and fires
  // nothing.
  AnimationController_wrapper::PlayAnim(animator, "Growth", false);
  EXPECT_FALSE(animator.getBool("Growth"));
}

struct PricedRecord {
  SerializableDecimal amount;
  // Names the field for the JSON conversion further down; the amount's text is nested under this
  // name.
  static void describe(engine::RecordDescriber<PricedRecord>& d) { d.field("amount", &PricedRecord::amount); }
};

TEST(SerializableDecimal, TheTextIsWrittenBeforeAndParsedAfterOrReadsAsZero) {
  struct Case {
    const char* data;
    double value;
  };
  for (const Case& c : {Case{"12.5", 12.5}, Case{"-3", -3.0}, Case{"0.001", 0.001}, Case{"", 0.0},
                        Case{"abc", 0.0}, Case{"1.5x", 0.0}, Case{"1.2.3", 0.0}}) {
    SCOPED_TRACE(c.data);
    SerializableDecimal read;
    // A leftover 99 would betray a failed parse that leaves the old value alone, since unreadable
    // text must set it to zero. The text has to parse to its end: "1.5x" gives 0, not 1.5.
    read.value = 99.0;
    read.data = c.data;
    read.OnAfterDeserialize();
    EXPECT_DOUBLE_EQ(read.value, c.value);
  }
  SerializableDecimal written;
  written.value = 1234.5;
  written.OnBeforeSerialize();
  EXPECT_EQ(written.data, "1234.5");

  // Inside a record only the text is written, and reading it back gives the amount again.
  PricedRecord record;
  record.amount.value = 0.1;
  // No hook is called by hand here, so the conversion itself must turn the value into text before
  // writing and parse it after reading.
  const std::string json = Utility::ClassToJson(record);
  EXPECT_EQ(json, R"({"amount":{"data":"0.1"}})");
  EXPECT_DOUBLE_EQ(Utility::JsonToClass<PricedRecord>(json).amount.value, 0.1);
  EXPECT_DOUBLE_EQ(Utility::JsonToClass<PricedRecord>(R"({"amount":{"data":"oops"}})").amount.value, 0.0);
}

TEST(ShowWaypointPositions, ThePathIsEveryTransformUnderTheObjectInHierarchyOrderDrawnFromTheSecond) {
  engine::World world;
  engine::GameObject& path = world.createObject("Path");
  // Far from the other points, so it would stand out if the object itself were taken into the
  // path.
  path.transform().setPosition({9, 9, 9});
  engine::GameObject& a = world.createObject("A", &path.transform());
  engine::GameObject& a1 = world.createObject("A1", &a.transform());
  engine::GameObject& b = world.createObject("B", &path.transform());
  // Positions are in world space, and each parent is placed before its child: A1 ends at x = 2,
  // not at 1 + 2. Moving A afterwards would carry A1 along.
  a.transform().setPosition({1, 0, 0});
  a1.transform().setPosition({2, 0, 0});
  b.transform().setPosition({3, 0, 0});
  auto& drawer = *path.addComponent<ShowWaypointPositions>();
  EXPECT_TRUE(drawer.OnDrawGizmos().empty()) << "switched off, it collects and draws nothing";
  EXPECT_TRUE(drawer.path_objs.empty());

  drawer.enable = true;
  drawer.rayColor = engine::Color{1, 0, 0, 1};
  // The point list is collected during this call, so it has to come before the checks on
  // path_objs.
  const std::vector<ShowWaypointPositions::Gizmo> shapes = drawer.OnDrawGizmos();
  ASSERT_EQ(drawer.path_objs.size(), 3u) << "the object itself is not a point";
  EXPECT_EQ(drawer.path_objs[0].get(), &a.transform());
  EXPECT_EQ(drawer.path_objs[1].get(), &a1.transform()) << "a child's children come before its next sibling";
  EXPECT_EQ(drawer.path_objs[2].get(), &b.transform());
  // Three points give two shapes, A to A1 and A1 to B; the first point has no predecessor to draw
  // a line from.
  ASSERT_EQ(shapes.size(), 2u) << "lines and rings start at the second point";
  EXPECT_EQ(shapes[0].from, engine::Vec3(1, 0, 0));
  EXPECT_EQ(shapes[0].to, engine::Vec3(2, 0, 0));
  EXPECT_EQ(shapes[1].to, engine::Vec3(3, 0, 0));
  EXPECT_FLOAT_EQ(shapes[1].sphereRadius, 0.3f);
  EXPECT_EQ(shapes[1].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(ShowWaypointPositions().rayColor, (engine::Color{1, 1, 1, 1})) << "opaque white by default";
}

}  // namespace
}  // namespace Generic
