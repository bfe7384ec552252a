/*
 * Checks the rules that judge a saved entry by its key: the key decides whether money text or a
 * whole number belongs there, and Fault() answers with an empty text or a description of what is
 * wrong. A single table drives the test, pairing keys and values with a piece of the expected
 * message.
 */
#include "game/Generic/SavedKeyRules.h"

#include <gtest/gtest.h>

namespace Generic {
namespace {

TEST(SavedKeyRules, MoneyKeysHoldMoneyTextsAndFlagKeysWholeNumbers) {
  struct Case {
    const char* key;
    engine::PreferenceValue value;
    const char* fault;  // a part of the fault, or "" when the entry is fine
  };
  // The kind of value matters as much as its content: "1" as text is a fault under a flag key
  // although the integer 1 is fine, and 925 as an integer is a fault under a money key.
  const Case cases[] = {
      {"money", std::string("0.925-3"), ""},
      {"money", std::string("0,5-3"), ""},  // written under a decimal-comma locale
      {"cashAvailable", std::string("0-0"), ""},
      {"sheepAreacurrency", std::string("0.5-3"), ""},
      {"money", std::string("-0.5-3"), "an amount of 0 or more"},
      {"ChairShelfcurrency", std::string("lots"), "got \"lots\""},
      {"money", 925, "got a whole number"},
      {"treeArea", 0, ""},
      {"treeAreaSub_tree_10", 1, ""},
      {"treeAreaSub_tree_10", std::string("1"), "holds a whole number"},
      {"sheepArea", std::string("locked"), "holds a whole number"},
      {"cloth_socks", std::string("yes"), "holds a whole number"},
      {"StoreAreafurniture_chair", std::string("3"), "holds a whole number"},
      {"WorkertreeArea_employee", std::string("2"), "holds a whole number"},
      {"SawBenchmachine", std::string("0"), "holds a whole number"},
      {"Music", std::string("on"), "holds a whole number"},
      {"tutorial", std::string("123"), ""},
      {"SheepTrough_feedHint", std::string("any text"), ""},  // a hint named in a scene: either kind
      {"SheepTrough_feedHint", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string fault = SavedKeyRules::Fault({c.key, c.value});
    // A fine entry must give exactly an empty text. The empty string is found inside every string,
    // so a plain search would pass even when a fault was reported.
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace Generic
