#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/Generic/Utility.h"

namespace Generic {
namespace {

class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
  }
  engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }
};

using PlayerprefsWrapper = FreshStore;

TEST_F(PlayerprefsWrapper, BoolsAreOneAndZeroAndAbsentKeysGiveTheDefault) {
  EXPECT_TRUE(Playerprefs_wrapper::GetBool("flag", true));
  EXPECT_FALSE(Playerprefs_wrapper::GetBool("flag", false));
  Playerprefs_wrapper::SetBool("flag", false);
  EXPECT_FALSE(Playerprefs_wrapper::GetBool("flag", true)) << "a stored false wins over any default";
  EXPECT_EQ(store().getInt("flag", 7), 0);
  Playerprefs_wrapper::SetBool("flag", true);
  EXPECT_EQ(store().getInt("flag", 7), 1);
  store().setInt("flag", 5);
  EXPECT_TRUE(Playerprefs_wrapper::GetBool("flag", false)) << "any integer but 0 reads as true";
  EXPECT_TRUE(Playerprefs_wrapper::IsExist("flag"));
}

TEST_F(PlayerprefsWrapper, MoneyReadsBackExactlyAsWrittenOrTheDefault) {
  struct Case {
    const char* stored;
    double value;
    int exp;
  };
  const IdleCurrency fallback(0.7, 2);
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

// The wallet (this wrapper) and the pads (the money type's reader) read every text alike, and a
// value neither can read says so once, naming its key, instead of passing for zero.
TEST_F(PlayerprefsWrapper, UnreadableMoneyWarnsOnceNamingTheKeyAndBothReadersAgree) {
  const IdleCurrency fallback(0.7, 2);
  for (const char* text : {"abc", "inf-0", "nan-0", "-500-0", " 0.5-3", "0.5-3 ", "", "1,5,3-2"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    store().setString("money", text);
    engine::LogCapture log;
    EXPECT_TRUE(Playerprefs_wrapper::GetIdleCurrency("money", fallback).Equals(fallback));
    EXPECT_TRUE(IdleCurrency::GetIdleCurrency("money", fallback).Equals(fallback));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << "one line, however often it is read";
    EXPECT_TRUE(log.contains("\"money\""));
  }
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
    EXPECT_GT(Playerprefs_wrapper::GetIdleCurrency("money"), IdleCurrency());
  }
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
  int id = 0;
};
WOOLWOOD_COMPONENT(Warehouse)

TEST(GenericSingleton, FoundOrCreatedOnFirstUseAndTheFirstOneWins) {
  engine::World world;
  Warehouse* made = Warehouse::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Warehouse") << "named after the type";
  EXPECT_EQ(Warehouse::Instance(), made);

  world.createObject("Second").addComponent<Warehouse>()->id = 2;
  EXPECT_EQ(Warehouse::Instance(), made) << "a second one is an ordinary component";

  world.destroy(made->gameObject());
  world.step(1.0 / 60);
  Warehouse* next = Warehouse::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, 2) << "a destroyed instance is looked up again";
}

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
  for (const Case& c : {Case{65.5f, 0, "01:05"}, Case{65.5f, 1, "05"}, Case{0, 0, "00:00"},
                        Case{3599.9f, 0, "59:59"}, Case{7.2f, 2, "07"}}) {
    EXPECT_EQ(Utility::FormatTime(c.time, c.returnType), c.text) << c.time << " " << c.returnType;
  }
}

TEST(Utility, MagicNumbersAddUpAndPartitionsAreConsecutive) {
  engine::Random::global().seed(11);
  for (int round = 0; round < 200; ++round) {
    const std::vector<int> parts = Utility::MagicNumberGenerate(40, 4);
    ASSERT_EQ(parts.size(), 4u);
    int sum = 0;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) ASSERT_GE(parts[i], 2);
    for (int p : parts) sum += p;
    ASSERT_EQ(sum, 40);
  }
  EXPECT_THAT(Utility::MagicNumberGenerate(0, 3), ::testing::ElementsAre(0, 0, 0));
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
    const int drawn = Utility::GetRandomNumberExcludingPerticualrIndex(0, 3, 1);
    ASSERT_NE(drawn, 1);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
  }
  EXPECT_EQ(Utility::GetRandomNumberExcludingPerticualrIndex(4, 5, 4), 4)
      << "no other value: no endless draw";
  EXPECT_THAT(list, ::testing::Contains(CustomUtlity::Random(list)));
}

}  // namespace
}  // namespace Generic
