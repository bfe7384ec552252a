/*
 * Holds the in-memory store and the SQLite store to one contract: each typed test runs once per
 * store, so a difference between the two fails in one suite only. A maker builds the store in
 * SetUp, the test works on it through the PreferenceStore interface alone, and TearDown then goes
 * through the captured log. The SQLite runs each work in a temporary folder of their own, so
 * nothing saved by one test reaches the next. The last test needs no fixture and covers the store
 * that is current for the whole process.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A maker hides how a store is built and returns the base type, which keeps store-specific calls
// out of the shared tests.
struct MemoryStoreMaker {
  std::shared_ptr<PreferenceStore> make() { return std::make_shared<MemoryPreferenceStore>(); }
};

// The folder is a member, not a local of make(), because the database files stay in use for as
// long as the fixture holds the store.
struct SqliteStoreMaker {
  test::TempDirectory folder;
  std::shared_ptr<PreferenceStore> make() { return SqlitePreferenceStore::open(folder.path()); }
};

// The behaviour every store shares. Any error line fails the test unless the test clears it.
template <class Maker>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = maker_.make();
    ASSERT_TRUE(store_);
    // open() still returns a working store when it cannot use the folder, but one in memory.
    // Without this check the Sqlite suite could pass while testing the memory store a second time.
    if constexpr (std::is_same_v<Maker, SqliteStoreMaker>) {
      ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store_.get()), nullptr) << "fell back to memory";
    }
  }
  // This runs while the store is still open, so lines logged when it closes are not looked at.
  void TearDown() override {
    for (const LogCapture::Line& line : log_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }

  // The base class depends on the template parameter, so test bodies must write this->store() and
  // this->log_ for the names to be found.
  PreferenceStore& store() { return *store_; }

  // The order of these members matters. They are destroyed in reverse: the store goes first, then
  // the maker with its folder, and the log capture last.
  LogCapture log_;
  Maker maker_;
  std::shared_ptr<PreferenceStore> store_;
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// googletest puts this name in the suite's name in place of the type's index. Whatever is not the
// memory maker is called Sqlite, so a third maker needs a branch here.
class StoreNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PreferenceStoreContract, StoreMakers, StoreNames);

TYPED_TEST(PreferenceStoreContract, ValuesRoundTripAndMissingKeysGiveTheFallback) {
  PreferenceStore& store = this->store();
  store.setInt("coins", 42);
  store.setInt("coins", 43);
  store.setInt("lowest", INT_MIN);
  store.setInt("highest", INT_MAX);
  store.setString("farm.name", "Café Wooly \xE2\x98\x95");
  store.setString("empty", "");

  EXPECT_EQ(store.getInt("coins"), 43);
  // The fallback 1 differs from what was stored, so a lost value cannot pass as a good one.
  EXPECT_EQ(store.getInt("lowest", 1), INT_MIN);
  EXPECT_EQ(store.getInt("highest", 1), INT_MAX);
  EXPECT_EQ(store.getString("farm.name"), "Café Wooly \xE2\x98\x95");
  // An empty text is a value, not a missing key.
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "fallback"), "");

  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getInt("missing", 7), 7);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_EQ(store.getString("missing", "none"), "none");
  // Keys are exact: no case folding, no prefix matching.
  EXPECT_FALSE(store.hasKey("Coins"));
  EXPECT_FALSE(store.hasKey("coin"));
}

TYPED_TEST(PreferenceStoreContract, TheLastWriteDecidesTheTypeAndTheOtherTypeReadsAsTheFallback) {
  PreferenceStore& store = this->store();
  // Each key takes both types, once in each order. Neither getter may bring back the value that
  // was replaced, such as the 5 under flip.
  store.setInt("flip", 5);
  store.setString("flip", "five");
  EXPECT_EQ(store.getInt("flip", -1), -1);
  EXPECT_EQ(store.getString("flip", "x"), "five");

  store.setString("flop", "text");
  store.setInt("flop", 6);
  EXPECT_EQ(store.getInt("flop", -1), 6);
  EXPECT_EQ(store.getString("flop", "x"), "x");

  // Text that looks like a number is still text: no conversion either way.
  store.setString("digits", "12");
  EXPECT_EQ(store.getInt("digits", -1), -1);
  EXPECT_TRUE(store.hasKey("flip"));
  EXPECT_TRUE(store.hasKey("flop"));
  // Entries show numbers as text, so the text 12 and the number 6 look alike here; only the
  // getters above tell the types apart.
  EXPECT_EQ(store.entries(), (Entries{{"digits", "12"}, {"flip", "five"}, {"flop", "6"}}));
}

// A text written over the key's old value must read back alone: texts are copied into the value a
// key already holds, so a shorter text over a longer one must not keep the longer one's tail.
TYPED_TEST(PreferenceStoreContract, ATextWrittenOverAnotherReadsBackAloneWhateverTheKeyHeldBefore) {
  struct Write {
    const char* what;
    bool isText;
    const char* text;
    int number;
  };
  // The order is part of the test, as each write meets what the one before left. The first text
  // has 22 characters and the second 5; a tail left behind would read as 0.5-3456789012345-1234.
  const std::vector<Write> writes = {
      {"a long text on a new key", true, "0.123456789012345-1234", 0},
      {"a shorter one over it", true, "0.5-3", 0},
      {"an empty one", true, "", 0},
      {"a number", false, "", 17},
      {"a text over the number", true, "0.25-2", 0},
      {"a longer one again", true, "0.987654321098765-98765", 0},
  };
  PreferenceStore& store = this->store();
  store.setString("neighbour", "kept");
  for (const Write& write : writes) {
    if (write.isText)
      store.setString("sales", write.text);
    else
      store.setInt("sales", write.number);
    // After the number step the text getter must give its fallback, not the empty text written
    // just before.
    EXPECT_EQ(store.getString("sales", "none"), write.isText ? write.text : "none") << write.what;
    if (!write.isText) {
      EXPECT_EQ(store.getInt("sales", -1), write.number) << write.what;
    }
    EXPECT_EQ(store.getString("neighbour"), "kept") << write.what;
  }
  EXPECT_EQ(store.entries(), (Entries{{"neighbour", "kept"}, {"sales", "0.987654321098765-98765"}}));
}

// A flag or count that holds text is a damaged save: the player is told which key, once, not every
// frame the game reads it; the text itself stays as it was.
TYPED_TEST(PreferenceStoreContract, TextWhereAWholeNumberBelongsWarnsOncePerKeyAndText) {
  PreferenceStore& store = this->store();
  store.setString("treeArea", "x#garbled");
  store.setInt("sheepArea", 1);
  auto warnings = [this] { return this->log_.count(LogLevel::Warning); };

  EXPECT_EQ(store.getInt("treeArea", 1), 1);
  ASSERT_EQ(warnings(), 1);
  EXPECT_TRUE(this->log_.contains("\"treeArea\""));
  EXPECT_TRUE(this->log_.contains("\"x#garbled\""));

  // The fallback is now 0 instead of 1, which shows that it plays no part in deciding whether a
  // warning is a repeat.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(store.getInt("treeArea", 0), 0);
  EXPECT_EQ(store.getInt("sheepArea"), 1);
  EXPECT_EQ(store.getInt("missing", 4), 4);
  EXPECT_EQ(warnings(), 1) << "repeats, good numbers and missing keys are quiet";

  // Same key, new text: the count goes from 1 to 2, so remembering the key alone would not be
  // enough.
  store.setString("treeArea", "other damage");
  EXPECT_EQ(store.getInt("treeArea", 1), 1);
  EXPECT_EQ(warnings(), 2) << "a different text is news";
  EXPECT_EQ(store.getString("treeArea"), "other damage") << "reading changes nothing saved";
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOneKeyAndDeleteAllEmptiesTheStore) {
  PreferenceStore& store = this->store();
  store.setInt("a", 1);
  store.setString("b", "two");
  store.setInt("c", 3);

  store.deleteKey("b");
  // Deleting an unknown key must be silent, since an error line would fail the test in TearDown.
  store.deleteKey("never.written");
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_EQ(store.getString("b", "gone"), "gone");
  EXPECT_EQ(store.entries(), (Entries{{"a", "1"}, {"c", "3"}}));

  store.deleteAll();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_TRUE(store.entries().empty());
  store.setInt("a", 9);
  EXPECT_EQ(store.getInt("a"), 9);
}

TYPED_TEST(PreferenceStoreContract, EntriesAreSortedByteWiseWithValuesAsText) {
  PreferenceStore& store = this->store();
  store.setString("\xC3\xA9t\xC3\xA9", "summer");  // "été": UTF-8 bytes sort after ASCII
  store.setInt("zebra", -12);
  store.setInt("apple", 3);
  store.setString("Apple", "upper case first");
  store.setInt("a.b", 0);
  store.setString("a", "");
  // Bytes decide the order: A (0x41) comes before a (0x61), a key before a longer one that starts
  // with it, and the dot (0x2E) before p (0x70), so a.b precedes apple.
  EXPECT_EQ(store.entries(), (Entries{{"Apple", "upper case first"},
                                      {"a", ""},
                                      {"a.b", "0"},
                                      {"apple", "3"},
                                      {"zebra", "-12"},
                                      {"\xC3\xA9t\xC3\xA9", "summer"}}));
}

TYPED_TEST(PreferenceStoreContract, GroupWriteStoresEveryKeyAndALaterDuplicateWins) {
  PreferenceStore& store = this->store();
  store.setInt("wallet", 100);
  store.setInt("pad.1.note", 1);
  // The wallet goes from 100 to 90 to 80 in list order, and pad.1.note turns from a number into
  // text within the group.
  store.writeGroup({{"wallet", 90}, {"pad.1", 10}, {"pad.1.note", std::string("paid")}, {"wallet", 80}});
  EXPECT_EQ(store.entries(), (Entries{{"pad.1", "10"}, {"pad.1.note", "paid"}, {"wallet", "80"}}));

  store.writeGroup({});
  EXPECT_EQ(store.entries().size(), 3u);
}

TYPED_TEST(PreferenceStoreContract, AnEmptyKeyIsRejectedAndRejectsItsWholeGroup) {
  PreferenceStore& store = this->store();
  store.setInt("", 1);
  store.setString("", "x");
  // The good key comes first, so a store that wrote entries one by one until it met the bad key
  // would leave wallet behind.
  store.writeGroup({{"wallet", 5}, {"", 2}});
  EXPECT_TRUE(store.entries().empty());
  // One line for each rejected call; the group counts once, not once per key.
  EXPECT_EQ(this->log_.count(LogLevel::Error), 3);
  EXPECT_TRUE(this->log_.contains("writeGroup with an empty key"));
  this->log_.clear();
}

// The current store is shared by the whole process, so the test resets it at the start, whatever
// ran earlier, and again at the end.
TEST(PreferenceStoreCurrent, IsInMemoryUntilSetAndNullGoesBackToAFreshMemoryStore) {
  PreferenceStore::setCurrent(nullptr);
  PreferenceStore& initial = PreferenceStore::current();
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&initial), nullptr);
  initial.setInt("coins", 3);
  EXPECT_EQ(&PreferenceStore::current(), &initial);

  auto mine = std::make_shared<MemoryPreferenceStore>();
  mine->setInt("coins", 11);
  // From here on initial must not be used: the test has only a reference to that store and no
  // share in owning it.
  PreferenceStore::setCurrent(mine);
  EXPECT_EQ(&PreferenceStore::current(), mine.get());
  EXPECT_EQ(PreferenceStore::current().getInt("coins"), 11);

  PreferenceStore::setCurrent(nullptr);
  // The test still owns mine, so a new store cannot happen to get the same address. Neither the 3
  // nor the 11 may show up in it.
  EXPECT_NE(&PreferenceStore::current(), mine.get());
  EXPECT_FALSE(PreferenceStore::current().hasKey("coins"));
  PreferenceStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace engine
