#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/guidance/TutorialObjectHandler.h"
#include "game/rooms/ISubRoomArea.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "game/startup/GameData.h"

namespace Generic {

// One sub-room of a room: bought once with its own pad, then it grows one harvestable thing (a
// tree, a sheep's wool) on a timer and tells its harvest area when it is ready. Its room hands it
// its record once the room itself is open; growth is never saved, so every start begins a fresh
// growth.
class SubRoomAreaManager : public engine::Behaviour {
 public:
  // A growth clip lasting this long at speed 1 is stretched to the growth time.
  static constexpr float kGrowthClipSeconds = 4.582f;
  // The first growth after the room was bought in this run is almost immediate.
  static constexpr float kFirstGrowthSeconds = 0.2f;
  static constexpr std::size_t kDisplayNameLength = 20;

  Room_name roomName = Room_name::treeArea;
  Sub_Room_name subRoomName = Sub_Room_name::Sub_tree_1;
  engine::Ref<UnlockCanvasScript> unlockCanvas;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::GameObject> unlockObj;
  float height = 3.0f;    // drop height of the unlock animation
  float animTime = 1.0f;  // seconds of the unlock animation
  engine::Ref<engine::GameObject> particleEffect;
  float itemGrowthTime = 0.0f;   // copied from the record
  float itemHarvestTime = 0.0f;  // copied from the record
  engine::Ref<engine::GameObject> subRoomArea_object;
  bool isGrowthComplete = false;
  engine::Ref<ISubRoomArea> subRoom;  // found on subRoomArea_object
  engine::Ref<engine::Transform> harvestPoint;
  Holding_item holdingItem = Holding_item::none;  // the tool in the harvester's hand
  engine::Ref<engine::GameObject> harvestStackObject;
  engine::Ref<engine::Animator> harvestItemAmin;
  engine::Ref<engine::GameObject> harvestItem;
  treeAmin_state aminState = treeAmin_state::Grow;
  bool isUnlocked = false;  // the next growth is the first since the room was bought in this run
  bool ifUnlock = false;    // an open sub-room shows the shop section pad at UnlockIndex
  int UnlockIndex = 0;
  bool isTwoHarvestItems = false;
  engine::Ref<engine::GameObject> harvestItemOnjectOnCheck;
  Room_name roomToUnlock = Room_name::treeArea;
  bool ifFeedToGrow = false;  // a growth waits until the character has fed the sub-room
  engine::Ref<engine::GameObject> inputTrigger;
  engine::Ref<engine::GameObject> foodToFeed;
  bool tutorial = false;  // a one-time hint when a growth starts
  engine::Ref<TutorialObjectHandler> tutorialObj;
  float calculatedGrowthTime = 0.0f;  // duration of the current growth
  SubRoomData subRoomData;            // the record last handed over, with its key

  // Restores the sub-room from its record; `first` is true only when the room was just bought.
  void SetRoomData(const SubRoomData& _data, bool first);
  // Opens the sub-room, with the drop animation (bought now) or without (restored).
  void UnlockRoom(bool isAnim);
  void TriggerGrowth();
  void FeedTrigger();
  void SetAnim(treeAmin_state state);
  // The duration of the next growth; reading it uses up the short first growth.
  float GrowthTime();

  static void describe(engine::TypeDescriber<SubRoomAreaManager>& d);

 private:
  void preparePad();
  void dropIn();
  void saveBought();
  void startGrowthAnimation();
  void enableSectionPad();
  engine::Routine growthTimer(float seconds);
};

}  // namespace Generic
