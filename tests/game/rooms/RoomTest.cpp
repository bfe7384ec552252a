// Rooms and sub-rooms: restored from the save by the game's start, bought on their pads, growing
// their produce for the harvest areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/customers/CustomerLogic.h"
#include "game/rooms/ISubRoomArea.h"
#include "game/rooms/RoomEmployeeController.h"
#include "game/rooms/RoomManger.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/startup/GameData.h"
#include "tests/game/support/GameSite.h"
#include "tests/game/support/ShopChainSite.h"

namespace Generic {
namespace {

using test::GameSite;
// Every pad sits on z = 0 and the shop site on z = 8, so a player parked here touches none of them
// and nothing is paid until a test moves the player onto a pad.
constexpr engine::Vec3 kAway{0, 0, -6};
constexpr const char* kUnlockClip = "step";  // the area unlock sound in this site
// Tied to the clip length so that the expected animator speed, clip time divided by growth time,
// stays 0.5 if the clip's length changes.
constexpr float kTwoClips = 2 * SubRoomAreaManager::kGrowthClipSeconds;

// A harvest area: notes when its sub-room reports the produce grown.
class FakeArea : public engine::Behaviour, public ISubRoomArea {
 public:
  // Game times rather than a flag, so a test can count the growths and also measure how long each
  // one took.
  std::vector<double> completedAt;
  void OnGrowthAreaComplete() override { completedAt.push_back(world().time().time()); }
  engine::GameObject* getAreaActive() override { return &gameObject(); }
  const std::vector<engine::Ref<PickUpObject>>& getPickUpObjects() override { return noHeaps; }
  // getPickUpObjects returns a reference, so the empty list has to be a member that outlives the
  // call.
  std::vector<engine::Ref<PickUpObject>> noHeaps;
};

// An unlock pad at `at`, with its price and name labels.
UnlockCanvasScript& addPad(GameSite& site, const std::string& name, engine::Transform& parent,
                           engine::Vec3 at) {
  // Both callers pass a locked look as parent, so the pad belongs to what gets hidden when the
  // room or sub-room opens.
  engine::GameObject& object = site.addTriggerBox(name, at, {2, 0.2f, 2});
  object.transform().setParent(&parent);
  auto& pad = *object.addComponent<UnlockCanvasScript>();
  // Shorter than the 0.5 s that pay() stands on a pad by default, so one visit is enough to finish
  // a countdown the wallet can cover.
  pad.timeToComplete = 0.2f;
  pad.currencyText =
      site.world.createObject(name + "Price", &object.transform()).addComponent<engine::WorldLabel>();
  pad.areaNameText =
      site.world.createObject(name + "Name", &object.transform()).addComponent<engine::WorldLabel>();
  return pad;
}

// One sub-room with its looks, its pad, its growing tree (with an animator) and its harvest area.
struct SubRoomParts {
  // These pointers own nothing: the objects live in the site's world, so a copy of the struct
  // stays usable exactly as long as that site does. makeSubRoom fills in each of them.
  SubRoomAreaManager* manager = nullptr;
  UnlockCanvasScript* pad = nullptr;
  engine::GameObject* lock = nullptr;
  engine::GameObject* open = nullptr;
  engine::GameObject* sparkle = nullptr;
  engine::GameObject* tree = nullptr;
  engine::Animator* animator = nullptr;
  FakeArea* area = nullptr;
};

// The tree area: room "TreeRoom" with its pad, locked and open looks, dust and hint; inside the open
// look two sub-rooms, Sub_tree_1 (open by default, growth of two clips) and Sub_tree_2 (locked,
// price 150, a long name). The game data lists the room with price 100; the game's start hands the
// record over 0.1 s after the first frame.
class RoomSite {
 public:
  static constexpr engine::Vec3 kRoomPadAt{4, 0.1f, 0};
  static constexpr engine::Vec3 kSubPadAt[2] = {{8, 0.1f, 0}, {12, 0.1f, 0}};
  static constexpr const char* kLongName = "Oak Grove by the Old Mill Pond";

  // The member site is already built when this body runs, so a given save becomes the current
  // store only here, still ahead of restore(), which reads the rooms' flags from it. Building a
  // second RoomSite on the same save is how the tests play a restart.
  explicit RoomSite(bool roomLocked, std::shared_ptr<engine::PreferenceStore> save = nullptr) {
    if (save) {
      engine::PreferenceStore::setCurrent(save);
      save->setInt("initTutorial", 1);
    }
    sounds();
    site.placePlayer(kAway);
    // The spawner without a template, on a long wait: a started spawning shows as a taken place.
    spawner = site.world.createObject("Customers").addComponent<CustomerLogic>();
    // Far longer than any test runs, so no later spawn can disturb the count of active customers.
    spawner->customerSpawnInterval = 1000;
    site.manager->customer_Logic = spawner;
    data = site.managerObject->addComponent<GameData>();
    site.manager->data_holder = data;

    roomObject = &site.world.createObject("TreeRoom");
    roomLock = &site.world.createObject("Locked", &roomObject->transform());
    roomPad = &addPad(site, "RoomPad", roomLock->transform(), kRoomPadAt);
    content = &site.world.createObject("Content", &roomObject->transform());
    dust = &site.world.createObject("Dust", &roomObject->transform());
    hint = &site.world.createObject("Hint", &roomObject->transform());
    hint->setActive(false);
    // Has to come after content is created, because the sub-rooms are parented to it, and before
    // the record below, because subRecord copies the manager pointers out of subs.
    for (int i = 0; i < 2; ++i) subs[i] = makeSubRoom(i);
    room = roomObject->addComponent<RoomManger>();
    room->roomName = Room_name::treeArea;
    room->unlockCanvas = roomPad;
    room->lockObj = roomLock;
    room->unlockObj = content;
    room->dustObj = dust;
    room->tutorialObj = hint;

    RoomData record;
    record.roomName = Room_name::treeArea;
    record.roomNameToDisplay = "Lumber Yard";
    // Despite its name, true means locked. The save follows the same sense: 1 for a locked room, 0
    // for an open one.
    record.defaultUnlockStat = roomLocked;
    record.price = IdleCurrency(100);
    record.room = room;
    record.subRoomData = {subRecord(Sub_Room_name::Sub_tree_1, false, kTwoClips, 0, "Pine Grove", 0),
                          subRecord(Sub_Room_name::Sub_tree_2, true, 8, 150, kLongName, 1)};
    // The list holds a copy of the record, so tests that read or change it later must go through
    // record(), not through anything built here.
    data->RoomDatas = {record};
  }

  // Runs the game's start until the records have been handed over.
  void restore() { site.stepSeconds(0.15); }
  // Walks onto the pad with `money` in the wallet, waits for the countdown and walks off.
  void pay(engine::Vec3 padAt, double money, double seconds = 0.5) {
    site.wallet->Currency(IdleCurrency(money));
    site.placePlayer({padAt.x, 0, padAt.z});
    site.stepSeconds(seconds);
    site.placePlayer(kAway);
    // These frames run with the player already off the pad, so what the caller checks next is the
    // state after the visit has ended.
    site.step(2);
  }
  RoomData& record() { return data->RoomDatas[0]; }
  // Counts events of all names. Paired with a count of one name, a total of 1 shows that nothing
  // else was sent.
  int events() { return static_cast<int>(engine::Analytics::of(site.world).events().size()); }
  bool played(const std::string& clip) {
    // Held in a local so that begin and end belong to the same list.
    const auto clips = site.sounds();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }

  // Declared first, so it is destroyed after the other members, which are plain pointers into its
  // world.
  GameSite site;
  CustomerLogic* spawner = nullptr;
  GameData* data = nullptr;
  engine::GameObject* roomObject = nullptr;
  engine::GameObject* roomLock = nullptr;
  UnlockCanvasScript* roomPad = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* dust = nullptr;
  engine::GameObject* hint = nullptr;
  RoomManger* room = nullptr;
  SubRoomParts subs[2];

 private:
  // Without this entry the unlock sound would have no clip name for played() to find.
  void sounds() { site.soundTable->AudioDatas.push_back({AudioData::EAudio::SFX_AreaUnlock, kUnlockClip}); }

  SubRoomParts makeSubRoom(int i) {
    // Object names count from 1 while subs counts from 0: index 0 gives Sub1, SubPad1 and Tree1.
    const std::string n = std::to_string(i + 1);
    SubRoomParts parts;
    engine::GameObject& object = site.world.createObject("Sub" + n, &content->transform());
    parts.lock = &site.world.createObject("Locked" + n, &object.transform());
    parts.pad = &addPad(site, "SubPad" + n, parts.lock->transform(), kSubPadAt[i]);
    parts.open = &site.world.createObject("Open" + n, &object.transform());
    parts.sparkle = &site.world.createObject("Sparkle" + n, &object.transform());
    parts.tree = &site.world.createObject("Tree" + n, &object.transform());
    parts.animator = parts.tree->addComponent<engine::Animator>();
    engine::GameObject& areaObject = site.world.createObject("Area" + n, &object.transform());
    parts.area = areaObject.addComponent<FakeArea>();
    parts.manager = object.addComponent<SubRoomAreaManager>();
    SubRoomAreaManager& sub = *parts.manager;
    sub.roomName = Room_name::treeArea;
    // Must agree with the order of the subRecord calls in the constructor, where part 0 is
    // Sub_tree_1 and part 1 is Sub_tree_2. Otherwise a record would be handed to the wrong
    // controller.
    sub.subRoomName = i == 0 ? Sub_Room_name::Sub_tree_1 : Sub_Room_name::Sub_tree_2;
    sub.unlockCanvas = parts.pad;
    sub.lockObj = parts.lock;
    sub.unlockObj = parts.open;
    sub.particleEffect = parts.sparkle;
    sub.harvestItem = parts.tree;
    sub.harvestItemAmin = parts.animator;
    sub.subRoomArea_object = &areaObject;
    return parts;
  }

  // The part argument is an index into subs and must already be built, or the record would carry a
  // null manager, which is the case the skipping test sets up on purpose.
  SubRoomData subRecord(Sub_Room_name name, bool locked, float growth, double price, const char* title,
                        int part) {
    SubRoomData entry;
    entry.SubRoomName = name;
    entry.defaultUnlockStat = locked;
    entry.subRoomNameToDisplay = title;
    entry.itemGrowthTime = growth;
    entry.itemHarvestTime = 1.5f;
    entry.price = IdleCurrency(price);
    entry.SubRoomAreaManager = subs[part].manager;
    return entry;
  }
};

// Reads whichever store is current at the call, so it reports on the save of the latest RoomSite
// given one. An entry that does not parse gives nullopt, which keeps it apart from a pad paid down
// to 0.
std::optional<double> savedPrice(const std::string& key) {
  auto amount = IdleCurrency::ParseDashString(engine::PreferenceStore::current().getString(key));
  if (!amount) return std::nullopt;
  return amount->RealValue();
}

TEST(Room, AFreshGameOpensADefaultRoomWithoutAnimationAndKeysItsSubRooms) {
  RoomSite s(/*roomLocked=*/false);
  engine::GameObject& hintObject = s.site.world.createObject("GrowHint");
  hintObject.setActive(false);
  auto* growHint = s.site.world.createObject("GrowHintSwitch").addComponent<TutorialObjectHandler>();
  growHint->playerprefs_name = "_grow";
  growHint->tutorialObj = &hintObject;
  // The hint is wired up before restore(), since the open sub-room's growth, and with it the hint,
  // starts during the hand-over.
  s.subs[0].manager->tutorial = true;
  s.subs[0].manager->tutorialObj = growHint;
  s.restore();
  EXPECT_TRUE(hintObject.activeSelf()) << "the sub-room's hint shows as its growth starts";
  EXPECT_FALSE(growHint->IsTutorial());
  EXPECT_FALSE(s.roomLock->activeSelf());
  EXPECT_TRUE(s.content->activeSelf());
  EXPECT_EQ(s.content->transform().position(), engine::Vec3(0)) << "no drop";
  // The fallback 9 is neither of the two flag values, so a key that was never written fails the
  // check instead of passing as open or locked.
  EXPECT_EQ(engine::PreferenceStore::current().getInt("treeArea", 9), 0) << "the default is written";
  // The key joins the room's name, the sub-room's name and a final digit: treeArea, Sub_tree_1 and
  // 0. The pad's price is kept under a different key, the sub-room's name followed by "currency".
  EXPECT_EQ(s.record().subRoomData[0]._subRoomName, "treeAreaSub_tree_10");
  EXPECT_EQ(s.record().subRoomData[1]._subRoomName, "treeAreaSub_tree_21");
  ASSERT_EQ(s.room->subAreaManagers.size(), 2u);
  EXPECT_EQ(s.room->subAreaManagers[0].get(), s.subs[0].manager);
  EXPECT_EQ(s.room->subAreaManagers[1].get(), s.subs[1].manager);
  EXPECT_TRUE(s.spawner->isSpawn) << "an open room starts the customers";
  EXPECT_EQ(s.spawner->currentActiveCustomer, 1);
  EXPECT_FALSE(s.room->isInvoking("CheckForTutorial"));

  const SubRoomParts& open = s.subs[0];
  EXPECT_TRUE(open.open->activeSelf());
  EXPECT_FALSE(open.lock->activeSelf());
  EXPECT_TRUE(open.tree->activeSelf());
  EXPECT_FLOAT_EQ(open.animator->getFloat("speedMultiplayer"), 0.5f) << "two clips' time: half speed";
  EXPECT_TRUE(open.animator->isTriggerSet("grow"));

  const SubRoomParts& locked = s.subs[1];
  EXPECT_TRUE(locked.lock->activeSelf());
  EXPECT_FALSE(locked.open->activeSelf());
  EXPECT_FALSE(locked.tree->activeSelf());
  EXPECT_EQ(locked.pad->keyName, "Sub_tree_2");
  EXPECT_EQ(locked.pad->currencyText->text, "150");
  // The label holds at most 20 characters, so the long name is cut to "Oak Grove by the Old".
  EXPECT_EQ(locked.pad->areaNameText->text, std::string(RoomSite::kLongName).substr(0, 20));
  // The price 150 in dash form: 0.15 times ten to the power 3.
  EXPECT_EQ(engine::PreferenceStore::current().getString("Sub_tree_2currency"), "0.15-3")
      << "saved with a point";

  // Growth after a restart takes the full growth time, counted from the hand-over.
  s.site.stepSeconds(kTwoClips - 0.2);
  // restore() ran 0.15 s with the hand-over at about 0.1 s, so growth is now some 0.15 s short of
  // its full time. The next 0.3 s carry it about 0.15 s past the end.
  EXPECT_TRUE(open.area->completedAt.empty());
  EXPECT_FALSE(open.manager->isGrowthComplete);
  s.site.stepSeconds(0.3);
  EXPECT_EQ(open.area->completedAt.size(), 1u);
  EXPECT_TRUE(open.manager->isGrowthComplete);
  EXPECT_FALSE(s.dust->activeSelf());
  EXPECT_EQ(s.events(), 0);
  EXPECT_FALSE(s.played(kUnlockClip));
}

TEST(Room, BuyingARoomSavesAtOnceDropsItInAndGivesItsSubRoomsAShortFirstGrowth) {
  RoomSite s(/*roomLocked=*/true);
  s.restore();
  EXPECT_TRUE(s.roomLock->activeSelf());
  EXPECT_FALSE(s.content->activeSelf());
  EXPECT_EQ(s.roomPad->keyName, "treeArea");
  EXPECT_EQ(s.roomPad->currencyText->text, "100");
  EXPECT_EQ(s.roomPad->areaNameText->text, "Lumber Yard");
  EXPECT_TRUE(s.room->subAreaManagers.empty()) << "a locked room's sub-rooms get nothing";
  EXPECT_EQ(s.record().subRoomData[0]._subRoomName, "");
  EXPECT_FALSE(s.spawner->isSpawn);

  s.site.wallet->Currency(IdleCurrency(1000));
  s.site.placePlayer({RoomSite::kRoomPadAt.x, 0, RoomSite::kRoomPadAt.z});
  // Steps frame by frame and stops in the very frame the room opens. pay() would run on past it,
  // and the checks below need the moment when the room is bought but has not landed.
  for (int frame = 0; frame < 60 && s.roomLock->activeSelf(); ++frame) s.site.step();
  ASSERT_FALSE(s.roomLock->activeSelf()) << "paid within a second";
  const double boughtAt = s.site.world.time().time();
  // Everything but the landing happens at once.
  EXPECT_EQ(engine::PreferenceStore::current().getInt("treeArea", 9), 0);
  EXPECT_EQ(engine::Analytics::of(s.site.world).count("treeArea_unlocked"), 1);
  EXPECT_EQ(s.events(), 1);
  EXPECT_TRUE(s.spawner->isSpawn);
  EXPECT_FALSE(s.room->isInvoking("CheckForTutorial"));
  EXPECT_EQ(s.record().subRoomData[0]._subRoomName, "treeAreaSub_tree_10");
  EXPECT_EQ(s.room->subAreaManagers.size(), 2u);
  EXPECT_TRUE(s.content->activeSelf());
  EXPECT_GT(s.content->transform().position().y, 2.5f) << "raised by the drop height";
  EXPECT_FALSE(s.dust->activeSelf());
  EXPECT_FALSE(s.played(kUnlockClip));
  const SubRoomParts& open = s.subs[0];
  // A first growth of 0.2 s has to play the whole clip in that time, so the speed is the clip's
  // length divided by 0.2.
  EXPECT_NEAR(open.animator->getFloat("speedMultiplayer"), SubRoomAreaManager::kGrowthClipSeconds / 0.2f,
              1e-3);

  s.site.placePlayer(kAway);
  // Long enough for both the landing and the short first growth, which are checked together below.
  s.site.stepSeconds(1.05);
  EXPECT_FLOAT_EQ(s.content->transform().position().y, 0.0f) << "landed";
  EXPECT_TRUE(s.dust->activeSelf());
  EXPECT_TRUE(s.played(kUnlockClip));
  const auto haptics = s.site.haptics();
  EXPECT_NE(std::find(haptics.begin(), haptics.end(), engine::HapticKind::Success), haptics.end());

  ASSERT_EQ(open.area->completedAt.size(), 1u);
  // The tolerance of 0.03 s is a little under two frames at 60 frames a second, which allows for
  // growth ending on a frame boundary.
  EXPECT_NEAR(open.area->completedAt[0] - boughtAt, 0.2, 0.03) << "the first growth is short";
  // The harvest area asks for the next growth: the full time now.
  open.manager->TriggerGrowth();
  const double regrowAt = s.site.world.time().time();
  EXPECT_FLOAT_EQ(open.animator->getFloat("speedMultiplayer"), 0.5f);
  s.site.stepSeconds(kTwoClips + 0.1);
  ASSERT_EQ(open.area->completedAt.size(), 2u);
  EXPECT_NEAR(open.area->completedAt[1] - regrowAt, kTwoClips, 0.03);
  EXPECT_EQ(s.events(), 1) << "opened sub-rooms send nothing";
}

// Room and sub-room pads alike keep what was paid: a restart asks only the rest, shown in short
// form, and the rest is a whole amount.
TEST(Room, APartlyPaidRoomOrSubRoomPadKeepsItsRestAcrossARestart) {
  // The store is shared by two sites that never exist together: the first is destroyed at the end
  // of its block, so the second can know of the payment only through the save.
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  {
    RoomSite first(/*roomLocked=*/true, save);
    first.restore();
    first.pay(RoomSite::kRoomPadAt, 40);
  }
  const std::optional<double> roomRest = savedPrice("treeAreacurrency");
  ASSERT_TRUE(roomRest);
  // With 40 paid the rest is about 60. The looser bound only proves that a real part of the 100
  // was taken.
  EXPECT_LT(*roomRest, 70.0) << "paid in part";
  {
    RoomSite second(/*roomLocked=*/true, save);
    second.restore();
    EXPECT_EQ(second.roomPad->CurrentPrice().RealValue(), *roomRest);
    EXPECT_EQ(second.roomPad->currencyText->text, IdleCurrency(*roomRest).ToShortString("#.##"));
  }

  auto openSave = std::make_shared<engine::MemoryPreferenceStore>();
  double subRest = 0;
  {
    RoomSite first(/*roomLocked=*/false, openSave);
    first.restore();
    first.pay(RoomSite::kSubPadAt[1], 50);
    subRest = savedPrice("Sub_tree_2currency").value_or(0);
    EXPECT_NEAR(subRest, 100, 2) << "about 50 of 150 paid";
    EXPECT_EQ(subRest, std::round(subRest)) << "in whole units";
    // The wallet and the price must add up: 50 minus what was paid, where the payment is 150 minus
    // the rest. With a rest of 101, 49 was paid and 1 is left, which is 101 - 100.
    EXPECT_NEAR(first.site.wallet->Currency().RealValue(), subRest - 100, 1e-9)
        << "the rest of the 50 is kept";
    EXPECT_TRUE(first.subs[1].lock->activeSelf());
  }
  RoomSite again(/*roomLocked=*/false, openSave);
  again.restore();
  // restore() hands over the record's price of 150 again, and this must not overwrite the smaller
  // amount already saved.
  EXPECT_EQ(savedPrice("Sub_tree_2currency"), subRest) << "the payment is not forgotten";
  EXPECT_EQ(again.subs[1].pad->currencyText->text, IdleCurrency(subRest).ToShortString("#.##"));
  // The wallet holds exactly the rest, so the purchase succeeds only if the pad asks for no more
  // than that.
  again.pay(RoomSite::kSubPadAt[1], subRest, 2.5);
  EXPECT_EQ(savedPrice("Sub_tree_2currency"), 0.0);
  EXPECT_FALSE(again.subs[1].lock->activeSelf()) << "the rest buys the sub-room";
}

TEST(Room, BuyingASubRoomSavesItSendsItsEventAndShowsItsShopSectionPad) {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  {
    RoomSite s(/*roomLocked=*/false, save);
    test::ShopChainSite shop(s.site, {0, 0.1f, 8});
    // Set before restore(), so the link to section 1 of the shop is in place for the purchase
    // below.
    s.subs[1].manager->ifUnlock = true;
    s.subs[1].manager->UnlockIndex = 1;
    s.restore();
    s.pay(RoomSite::kSubPadAt[1], 500);
    const SubRoomParts& bought = s.subs[1];
    EXPECT_FALSE(bought.lock->activeSelf());
    EXPECT_TRUE(bought.open->activeSelf());
    EXPECT_EQ(engine::PreferenceStore::current().getInt("treeAreaSub_tree_21", 9), 0);
    EXPECT_EQ(engine::Analytics::of(s.site.world).count("treeArea:Sub_tree_2_unlocked"), 1);
    EXPECT_EQ(s.events(), 1);
    // The countdown ends about 0.2 s into the 0.5 s visit, so only some 0.3 s of the drop have
    // passed here.
    EXPECT_GT(bought.open->transform().position().y, 0.5f) << "still dropping";
    EXPECT_FALSE(bought.sparkle->activeSelf());
    EXPECT_TRUE(bought.tree->activeSelf()) << "growing";
    EXPECT_FALSE(shop.padShown(1)) << "the section pad waits for its delay";
    s.site.stepSeconds(1.0);
    EXPECT_TRUE(bought.sparkle->activeSelf());
    EXPECT_TRUE(s.played(kUnlockClip));
    EXPECT_TRUE(shop.padShown(1));
    EXPECT_FALSE(shop.padShown(0));
    // Restored after the room's start, not bought with the room: the full growth time.
    s.site.stepSeconds(8.0 - 1.5);
    // About 7.8 s after the purchase: some 0.3 s left of the visit, then 1.0 s and 6.5 s. The
    // growth time is 8 s, so the next half second completes it.
    EXPECT_TRUE(bought.area->completedAt.empty());
    s.site.stepSeconds(0.5);
    EXPECT_EQ(bought.area->completedAt.size(), 1u);
  }
  // Later in the chain, an open sub-room shows its section's pad again only while it is locked.
  save->setInt(ShopUnlockController::kIndexKey, 2);
  // 0 means open here as well, so section 0 is already bought and has no pad left to show.
  save->setInt("TablesShop", 0);
  RoomSite s(/*roomLocked=*/false, save);
  test::ShopChainSite shop(s.site, {0, 0.1f, 8});
  // Both sub-rooms are open in this run, the first by default and the second through the purchase
  // saved above, so each of them refers to its section.
  for (int i = 0; i < 2; ++i) {
    s.subs[i].manager->ifUnlock = true;
    s.subs[i].manager->UnlockIndex = i;
  }
  s.restore();
  s.site.stepSeconds(test::ShopChainSite::kDelay + 0.05);
  EXPECT_TRUE(shop.padShown(1));
  EXPECT_FALSE(shop.padShown(0));
  EXPECT_TRUE(shop.open(0));
}

TEST(Room, TheHintWaitsUntilThePadIsAffordable) {
  {
    RoomSite s(/*roomLocked=*/true);
    s.room->istutorial = true;
    s.site.wallet->Currency(IdleCurrency(100));
    s.restore();  // the test runs first 0.8 s after the hand-over at about 0.1 s
    s.site.stepSeconds(0.7);
    // The clock stands at about 0.85 s and the first test is due at about 0.9 s. The next 0.15 s
    // take it past that point.
    EXPECT_FALSE(s.hint->activeSelf()) << "not tested yet";
    s.site.stepSeconds(0.15);
    EXPECT_TRUE(s.hint->activeSelf());
    // The key starts with the object's name, TreeRoom, not the room's enum name, and the sheepArea
    // part is fixed text even for the tree room. 0 records that the hint has been shown.
    EXPECT_EQ(engine::PreferenceStore::current().getInt("TreeRoomsheepArea_tutorial", 9), 0);
    EXPECT_FALSE(s.room->isInvoking("CheckForTutorial"));
  }
  {
    RoomSite poor(/*roomLocked=*/true);
    poor.room->istutorial = true;
    // One short of the price of 100, to pin the exact limit at which the hint appears.
    poor.site.wallet->Currency(IdleCurrency(99));
    poor.restore();
    poor.site.stepSeconds(3);
    EXPECT_FALSE(poor.hint->activeSelf());
    EXPECT_TRUE(poor.room->Istutorial());
    poor.site.wallet->Currency(IdleCurrency(100));
    // Just over one test interval, so a test falls inside it whatever point of the interval the
    // money arrives at.
    poor.site.stepSeconds(1.05);
    EXPECT_TRUE(poor.hint->activeSelf()) << "tested every second";
  }
  RoomSite seen(/*roomLocked=*/true);
  seen.room->istutorial = true;
  seen.room->Istutorial(false);  // shown in an earlier game
  seen.site.wallet->Currency(IdleCurrency(100));
  seen.restore();
  seen.site.stepSeconds(2);
  EXPECT_FALSE(seen.hint->activeSelf());
}

TEST(Room, PayingThePadBeforeTheHintAppearsEndsTheHintForGood) {
  RoomSite s(/*roomLocked=*/true);
  s.room->istutorial = true;
  s.restore();
  s.site.stepSeconds(0.8);  // just past the first test, with an empty wallet
  // The visit starts at about 0.95 s and lasts about half a second, while the second test is not
  // due until about 1.9 s. No test can therefore see the full wallet and show the hint before the
  // room is bought.
  s.pay(RoomSite::kRoomPadAt, 100);
  ASSERT_FALSE(s.roomLock->activeSelf()) << "bought";
  // An empty wallet now covers the pad's remaining 0, so only the ended test keeps the hint away.
  s.site.stepSeconds(3);
  EXPECT_FALSE(s.hint->activeSelf());
  EXPECT_TRUE(s.room->Istutorial()) << "never shown";
  EXPECT_FALSE(s.room->isInvoking("CheckForTutorial"));
}

TEST(SubRoom, AFeedSubRoomGrowsOnlyOnceFed) {
  RoomSite s(/*roomLocked=*/false);
  SubRoomAreaManager& sub = *s.subs[0].manager;
  engine::GameObject& input = s.site.world.createObject("FeedInput", &sub.transform());
  engine::GameObject& food = s.site.world.createObject("Food", &sub.transform());
  // The height of 2 differs from the 0.1 expected after feeding, so the check shows that feeding
  // resets y and leaves x and z alone.
  food.transform().setPosition({8, 2, 3});
  sub.ifFeedToGrow = true;
  sub.inputTrigger = &input;
  sub.foodToFeed = &food;
  // This state is driven by the Growth bool instead of the grow trigger, so the test can read from
  // the animator whether growth has begun.
  sub.aminState = treeAmin_state::wool_grow;
  // Has to exist before restore(), because the message it looks for is logged during the
  // hand-over.
  engine::LogCapture log;
  s.restore();
  EXPECT_TRUE(input.activeSelf());
  EXPECT_FALSE(food.activeSelf());
  EXPECT_TRUE(log.contains("Return in feed logic"));
  EXPECT_FALSE(s.subs[0].animator->getBool("Growth"));
  s.site.stepSeconds(kTwoClips + 1);
  EXPECT_TRUE(s.subs[0].area->completedAt.empty()) << "waiting for food";

  sub.FeedTrigger();
  EXPECT_FALSE(input.activeSelf());
  EXPECT_TRUE(food.activeSelf());
  EXPECT_EQ(food.transform().position(), engine::Vec3(8, 0.1f, 3));
  EXPECT_TRUE(s.subs[0].animator->getBool("Growth"));
  s.site.stepSeconds(kTwoClips + 0.1);
  EXPECT_EQ(s.subs[0].area->completedAt.size(), 1u);
  EXPECT_FLOAT_EQ(food.transform().localPosition().y, -0.4f) << "sunk away while growing";
}

TEST(SubRoom, SetAnimDrivesTheProducesAnimator) {
  struct Case {
    treeAmin_state state;
    bool growTrigger, fallTrigger, shake;
    // The bools are set beforehand to the opposite of what the state should produce: wool_grow
    // starts with Cutting on and must turn it off. The none row starts with both on and expects
    // them untouched.
    bool growthBefore, cuttingBefore, growthAfter, cuttingAfter;
  };
  const Case cases[] = {
      {treeAmin_state::Grow, true, false, false, false, false, false, false},
      {treeAmin_state::metal_grow, true, false, false, false, false, false, false},
      {treeAmin_state::Shake, false, false, true, false, false, false, false},
      {treeAmin_state::Fall, false, true, false, false, false, false, false},
      {treeAmin_state::wool_grow, false, false, false, false, true, true, false},
      {treeAmin_state::wool_cut, false, false, false, true, false, false, true},
      {treeAmin_state::none, false, false, false, true, true, true, true},
  };
  GameSite site;
  engine::GameObject& object = site.world.createObject("Sub");
  SubRoomAreaManager& sub = *object.addComponent<SubRoomAreaManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.state)));
    // Each case gets a new animator, so a trigger set by an earlier state cannot show up in a
    // later one.
    engine::GameObject& tree = site.world.createObject("Tree");
    auto* animator = tree.addComponent<engine::Animator>();
    animator->setBool("Growth", c.growthBefore);
    animator->setBool("Cutting", c.cuttingBefore);
    sub.harvestItemAmin = animator;
    sub.SetAnim(c.state);
    EXPECT_EQ(animator->isTriggerSet("grow"), c.growTrigger);
    EXPECT_EQ(animator->isTriggerSet("fall"), c.fallTrigger);
    EXPECT_EQ(animator->getBool("Shake_bool"), c.shake);
    EXPECT_EQ(animator->getBool("Growth"), c.growthAfter);
    EXPECT_EQ(animator->getBool("Cutting"), c.cuttingAfter);
  }
}

TEST(Room, RecordsWithoutTheirControllersAreNamedAndSkipped) {
  RoomSite s(/*roomLocked=*/false);
  RoomData sheep;
  sheep.roomName = Room_name::sheepArea;
  sheep.defaultUnlockStat = true;
  s.data->RoomDatas.push_back(sheep);
  // record() looks the entry up afresh, which matters after the push_back above, since growing the
  // vector can move its elements.
  s.record().subRoomData[0].SubRoomAreaManager = nullptr;
  engine::LogCapture log;
  s.restore();
  EXPECT_TRUE(log.contains("room record sheepArea has no room"));
  EXPECT_TRUE(log.contains("sub-room treeAreaSub_tree_10 has no SubRoomAreaManager"));
  EXPECT_EQ(engine::PreferenceStore::current().getInt("sheepArea", 9), 1) << "its saved flag still restored";
  EXPECT_TRUE(s.content->activeSelf()) << "the other rooms are restored";
  // A sub-room without a controller is left out of the list rather than kept as a null entry, so
  // the second sub-room moves up to index 0.
  ASSERT_EQ(s.room->subAreaManagers.size(), 1u);
  EXPECT_EQ(s.room->subAreaManagers[0].get(), s.subs[1].manager);
  EXPECT_TRUE(s.subs[1].lock->activeSelf());
}

TEST(RoomEmployees, ABinIsDrawnFromTheRoomsBinsEachEquallyLikely) {
  GameSite site;
  engine::GameObject& object = site.world.createObject("TreeRoom");
  auto& employees = *object.addComponent<RoomEmployeeController>();
  engine::LogCapture log;
  // Asked before any bin is added: an empty list must give null and a log message instead of a
  // draw.
  EXPECT_EQ(employees.GetBinPosition(), nullptr);
  EXPECT_TRUE(log.contains("room employee controller on TreeRoom has no bin positions"));

  std::vector<engine::Transform*> bins;
  for (int i = 0; i < 3; ++i) {
    bins.push_back(&site.world.createObject("Bin" + std::to_string(i)).transform());
    employees.binPositions.emplace_back(bins.back());
  }
  int drawn[3] = {0, 0, 0};
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    // Turns the drawn pointer back into its index, and the check that follows rejects any
    // transform that is not one of the three bins.
    const auto at = std::find(bins.begin(), bins.end(), employees.GetBinPosition());
    ASSERT_NE(at, bins.end());
    ++drawn[at - bins.begin()];
  }
  // Each bin expects 1000 of the 3000 draws, with a standard deviation of about 26 (the root of
  // 3000 × 1/3 × 2/3), so counts from 850 to 1150 pass and chance failures are very rare.
  for (int count : drawn) EXPECT_NEAR(count, kDraws / 3, 150);  // some 6 standard deviations
}

}  // namespace
}  // namespace Generic
