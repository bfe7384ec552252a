#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

class GameData;
class RoomManger;
class StoreSectionArea;
class SubRoomAreaManager;

// One kind of goods customers can ask for. Its saved flag, under the kind's member name, says
// whether customers may ask for it yet.
struct Customer_data {
  IdleCurrency itemCost;
  int item_count = 0;
  Holding_item itemType = Holding_item::none;
  glm::ivec2 itemRange{1, 2};
  std::string image;
  bool defaultUnlockStat = false;
  std::vector<engine::Ref<engine::Transform>> destinationPoints;

  bool CurrentUnlockStat() const;
  void CurrentUnlockStat(bool value);
  // A new wish count from [itemRange.x, itemRange.y), kept in item_count.
  int Item_count();

  static void describe(engine::RecordDescriber<Customer_data>& d);
};

// One sub-room of a room. Its key is filled when the room sets itself up.
//
// The records refer to the rooms' scene controllers, whose headers need these records: the special
// members are defined where those controllers are complete, so a handle to one never has to be made
// from this header alone.
struct SubRoomData {
  SubRoomData();
  SubRoomData(const SubRoomData& other);
  SubRoomData& operator=(const SubRoomData& other);
  ~SubRoomData();

  Sub_Room_name SubRoomName = Sub_Room_name::Sub_tree_1;
  bool defaultUnlockStat = true;
  std::string _subRoomName;
  std::string subRoomNameToDisplay;
  float itemGrowthTime = 5.0f;
  float itemHarvestTime = 2.0f;
  IdleCurrency price;
  engine::Ref<Generic::SubRoomAreaManager> SubRoomAreaManager;  // the sub-room's scene controller

  bool CurrentUnlockStat() const;  // true: still locked
  void CurrentUnlockStat(bool value);

  static void describe(engine::RecordDescriber<SubRoomData>& d);
};

// One room of the site, with its sub-rooms. Its saved flag, under the room's member name, is true
// while the room is locked.
struct RoomData {
  RoomData();
  RoomData(const RoomData& other);
  RoomData& operator=(const RoomData& other);
  ~RoomData();

  Room_name roomName = Room_name::treeArea;
  std::string roomNameToDisplay;
  bool defaultUnlockStat = true;
  std::vector<Holding_item> buyItemList;
  IdleCurrency price;
  engine::Ref<RoomManger> room;  // the room's scene controller
  std::vector<SubRoomData> subRoomData;

  // The first read of a fresh save stores the default, with all the effects of the setter.
  bool CurrentUnlockStat();
  // Opening a room (false) makes every goods kind it sells available to customers.
  void CurrentUnlockStat(bool value);

  static void describe(engine::RecordDescriber<RoomData>& d);
};

// The designers' description of the site: rooms, goods, and where customers pay and leave.
class GameData : public engine::Behaviour {
 public:
  GameData();
  GameData(const GameData& other);
  ~GameData() override;

  std::vector<RoomData> RoomDatas;
  std::vector<Customer_data> CustomerDatas;
  // One section per goods kind; customers and workers look a section up by its kind.
  std::vector<engine::Ref<StoreSectionArea>> storeSectionAreas;
  std::vector<Customer_data*> unlockItems;  // goods available at the last draw (into CustomerDatas)
  IdleCurrency defaultCurrency;
  engine::Ref<engine::Transform> CounterPosition;
  engine::Ref<engine::Transform> exitPosition;
  engine::Color onMaxColour{1, 0.3f, 0.3f, 1};
  engine::Color onNormalColour{1, 1, 1, 1};

  // Rebuilds unlockItems from the goods customers may ask for whose shelf is open, and draws an
  // index into it.
  int GetRandomItemIndex();
  // A customer's wish: every available kind on sale equally likely; null while there is none.
  Customer_data* RetunRandomUnlockedItem();

  static void describe(engine::TypeDescriber<GameData>& d);
};

}  // namespace Generic
