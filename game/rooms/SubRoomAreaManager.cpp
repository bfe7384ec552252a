/*
 * Takes a sub-room from locked to bought and then through its timed growths. SetRoomData must come
 * first: it copies the record, looks up the harvest area and either reopens a bought sub-room or
 * prepares its pad, whose completion action opens it later. Both ways meet in UnlockRoom, which
 * starts a growth through TriggerGrowth. That growth runs at once or, for a sub-room that must be
 * fed, waits for FeedTrigger; calculatedGrowthTime carries its length from one step to the next.
 * When the timer ends, isGrowthComplete is set and the harvest area is told.
 */
#include "game/rooms/SubRoomAreaManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/tween/TweenSystem.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/rooms/UnlockDrop.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
const char* trueFalse(bool value) { return value ? "True" : "False"; }

// At most `count` characters of UTF-8 text, never splitting one.
std::string firstCharacters(const std::string& text, std::size_t count) {
  // Counts the bytes that begin a character; a UTF-8 continuation byte has 10 as its top two bits
  // and is skipped. The cut falls just before character number count + 1: with count 2, "aéb"
  // (four bytes) is cut at byte 3 and gives "aé".
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool continuation = (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    if (!continuation && characters++ == count) return text.substr(0, at);
  }
  return text;
}
}  // namespace

void SubRoomAreaManager::SetRoomData(const SubRoomData& _data, bool first) {
  subRoomData = _data;
  // True means still locked, despite the accessor's name; saveBought stores false to mark the
  // purchase.
  const bool locked = subRoomData.CurrentUnlockStat();
  engine::Log::info("room lock stat ", trueFalse(locked));
  SetActiveIfSet(particleEffect, false);

  // Must be set before UnlockRoom below, because the growth it starts reads the flag in
  // GrowthTime. For a locked sub-room the flag waits until the pad is paid.
  isUnlocked = first;
  itemGrowthTime = subRoomData.itemGrowthTime;
  itemHarvestTime = subRoomData.itemHarvestTime;
  subRoom = subRoomArea_object ? subRoomArea_object->getComponent<ISubRoomArea>() : nullptr;

  // Hides what an earlier growth or the scene may have left showing; TriggerGrowth turns
  // harvestItem, and inputTrigger where feeding is needed, back on.
  SetActiveIfSet(harvestStackObject, false);
  if (ifFeedToGrow) {
    SetActiveIfSet(inputTrigger, false);
    SetActiveIfSet(foodToFeed, false);
  }
  if (isTwoHarvestItems) SetActiveIfSet(harvestItemOnjectOnCheck, false);
  SetActiveIfSet(harvestItem, false);

  // Already bought: passing false skips the drop, the save and the analytics event, so a restart
  // does not report the purchase again.
  if (!locked) {
    UnlockRoom(false);
    return;
  }
  SetActiveIfSet(lockObj, true);
  SetActiveIfSet(unlockObj, false);
  preparePad();
}

// Prepared like a room's pad: the full price is stored only while nothing is saved under the pad's
// key, so a partly paid sub-room keeps what was paid across restarts.
void SubRoomAreaManager::preparePad() {
  UnlockCanvasScript* pad = unlockCanvas.get();
  if (!pad) {
    engine::Log::error("sub-room " + subRoomData._subRoomName + " has no unlock pad");
    return;
  }
  // The key has to be in place before SetCurrency, which looks for a saved remaining price under
  // keyName + "currency".
  pad->keyName = std::string(enumName(subRoomName));
  if (engine::WorldLabel* name = pad->areaNameText.get())
    name->text = firstCharacters(subRoomData.subRoomNameToDisplay, kDisplayNameLength);
  pad->SetCurrency(subRoomData.price);
  // The pad holds this action until it is paid, so it captures a Ref and checks it instead of
  // relying on a bare this.
  engine::Ref<SubRoomAreaManager> self(this);
  pad->OnCompleteAction = [self] {
    if (self) self->UnlockRoom(true);
  };
}

void SubRoomAreaManager::UnlockRoom(bool isAnim) {
  SetActiveIfSet(lockObj, false);
  if (isAnim) {
    dropIn();
    saveBought();
  } else {
    SetActiveIfSet(unlockObj, true);
  }
  TriggerGrowth();
  // Asked for on restore too, so an unpaid section pad comes back after a restart; the controller
  // ignores a section that is already open.
  if (ifUnlock) enableSectionPad();
}

void SubRoomAreaManager::dropIn() {
  if (unlockObj) DropInUnlocked(*unlockObj, height, animTime, particleEffect);
}

// The kept record carries the key its room built, the same record the game data holds.
void SubRoomAreaManager::saveBought() {
  // Saved through the record's own key, so the next SetRoomData finds the sub-room open. For
  // treeArea and Sub_tree_1 the event reads "treeArea:Sub_tree_1_unlocked".
  subRoomData.CurrentUnlockStat(false);
  engine::Analytics::of(world()).sendDesignEvent(std::string(enumName(roomName)) + ":" +
                                                 std::string(enumName(subRoomName)) + "_unlocked");
}

void SubRoomAreaManager::enableSectionPad() {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->shopUnlockController)
    manager->shopUnlockController->EnableNextUnlockObject(UnlockIndex);
}

float SubRoomAreaManager::GrowthTime() {
  engine::Log::info("isUnlocked ", trueFalse(isUnlocked));
  if (!isUnlocked) return itemGrowthTime;
  isUnlocked = false;
  return kFirstGrowthSeconds;
}

void SubRoomAreaManager::TriggerGrowth() {
  if (tutorial && tutorialObj) tutorialObj->Enabletutorial();
  isGrowthComplete = false;
  // Read once per growth and kept, since GrowthTime clears the short first growth; a second call
  // would return the full itemGrowthTime.
  calculatedGrowthTime = GrowthTime();
  SetActiveIfSet(harvestItem, true);
  // The speed works out as 4.582 / growth time, so the clip ends with the timer: 9.164 seconds
  // plays at 0.5, the 0.2 second first growth at about 22.9.
  if (harvestItemAmin)
    harvestItemAmin->setFloat("speedMultiplayer", 1.0f / (calculatedGrowthTime / kGrowthClipSeconds));
  // No timer runs yet; the growth stays pending until FeedTrigger starts it with the length stored
  // above.
  if (ifFeedToGrow) {
    engine::Log::info("Return in feed logic");
    SetActiveIfSet(inputTrigger, true);
    return;
  }
  startGrowthAnimation();
}

// Each growth has a timer of its own; none is ever cancelled.
void SubRoomAreaManager::startGrowthAnimation() {
  SetAnim(aminState);
  // The routine is started only on an object active in the hierarchy; otherwise this growth gets
  // no timer and does not report completion.
  if (gameObject().activeInHierarchy()) startRoutine(growthTimer(calculatedGrowthTime));
}

// The length is passed by value, so a later change to calculatedGrowthTime does not affect a timer
// already waiting. The flag is set before the area is called, so the area already sees the growth
// as complete.
engine::Routine SubRoomAreaManager::growthTimer(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  isGrowthComplete = true;
  if (ISubRoomArea* area = subRoom.get()) area->OnGrowthAreaComplete();
}

// The food sinks away while the wool grows.
void SubRoomAreaManager::FeedTrigger() {
  // Relies on TriggerGrowth having set calculatedGrowthTime, which times both the growth and the
  // sinking food.
  startGrowthAnimation();
  SetActiveIfSet(inputTrigger, false);
  if (!foodToFeed) return;
  engine::Transform& food = foodToFeed->transform();
  const engine::Vec3 at = food.position();
  // Puts the food back at world height 0.1 for each feeding, keeping x and z; the tween's target
  // of -0.4 is a local height, measured from the parent.
  food.setPosition({at.x, 0.1f, at.z});
  foodToFeed->setActive(true);
  engine::TweenSystem::of(world()).moveLocalY(food, -0.4f, calculatedGrowthTime);
}

void SubRoomAreaManager::SetAnim(treeAmin_state state) {
  engine::Animator* animator = harvestItemAmin.get();
  if (!animator) return;
  switch (state) {
    case treeAmin_state::Grow:
    case treeAmin_state::metal_grow:
      animator->setTrigger("grow");
      break;
    case treeAmin_state::Shake:
      animator->setBool("Shake_bool", true);
      break;
    case treeAmin_state::Fall:
      animator->setTrigger("fall");
      break;
    // The two wool flags are written as a pair so that Growth and Cutting do not both stay true.
    case treeAmin_state::wool_grow:
      animator->setBool("Growth", true);
      animator->setBool("Cutting", false);
      break;
    case treeAmin_state::wool_cut:
      animator->setBool("Cutting", true);
      animator->setBool("Growth", false);
      break;
    case treeAmin_state::none:
      break;
  }
}

// subRoom and subRoomData are not registered here, because SetRoomData fills them at run time.
void SubRoomAreaManager::describe(engine::TypeDescriber<SubRoomAreaManager>& d) {
  d.field("roomName", &SubRoomAreaManager::roomName)
      .field("subRoomName", &SubRoomAreaManager::subRoomName)
      .field("unlockCanvas", &SubRoomAreaManager::unlockCanvas)
      .field("lockObj", &SubRoomAreaManager::lockObj)
      .field("unlockObj", &SubRoomAreaManager::unlockObj)
      .field("height", &SubRoomAreaManager::height)
      .field("animTime", &SubRoomAreaManager::animTime)
      .field("particleEffect", &SubRoomAreaManager::particleEffect)
      .field("itemGrowthTime", &SubRoomAreaManager::itemGrowthTime)
      .field("itemHarvestTime", &SubRoomAreaManager::itemHarvestTime)
      .field("subRoomArea_object", &SubRoomAreaManager::subRoomArea_object)
      .field("isGrowthComplete", &SubRoomAreaManager::isGrowthComplete)
      .field("harvestPoint", &SubRoomAreaManager::harvestPoint)
      .field("holdingItem", &SubRoomAreaManager::holdingItem)
      .field("harvestStackObject", &SubRoomAreaManager::harvestStackObject)
      .field("harvestItemAmin", &SubRoomAreaManager::harvestItemAmin)
      .field("harvestItem", &SubRoomAreaManager::harvestItem)
      .field("aminState", &SubRoomAreaManager::aminState)
      .field("isUnlocked", &SubRoomAreaManager::isUnlocked)
      .field("ifUnlock", &SubRoomAreaManager::ifUnlock)
      .field("UnlockIndex", &SubRoomAreaManager::UnlockIndex)
      .field("isTwoHarvestItems", &SubRoomAreaManager::isTwoHarvestItems)
      .field("harvestItemOnjectOnCheck", &SubRoomAreaManager::harvestItemOnjectOnCheck)
      .field("roomToUnlock", &SubRoomAreaManager::roomToUnlock)
      .field("ifFeedToGrow", &SubRoomAreaManager::ifFeedToGrow)
      .field("inputTrigger", &SubRoomAreaManager::inputTrigger)
      .field("foodToFeed", &SubRoomAreaManager::foodToFeed)
      .field("tutorial", &SubRoomAreaManager::tutorial)
      .field("tutorialObj", &SubRoomAreaManager::tutorialObj)
      .field("calculatedGrowthTime", &SubRoomAreaManager::calculatedGrowthTime)
      .method("TriggerGrowth", &SubRoomAreaManager::TriggerGrowth)
      .method("FeedTrigger", &SubRoomAreaManager::FeedTrigger);
}

WOOLWOOD_COMPONENT(SubRoomAreaManager)

}  // namespace Generic
