/*
 * Keeps the saved flags of goods, sub-rooms and rooms, and draws the goods a customer will ask
 * for. Flags live in the player preferences under the record's name, with a designer default for
 * keys not saved yet. Their meaning differs: true makes goods available, but means locked for
 * rooms and sub-rooms. Opening a room sets the flags of the goods it sells, and the draw then
 * picks among flagged goods whose shelf is open.
 */
#include "game/startup/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/rooms/RoomManger.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
const char* trueFalse(bool value) { return value ? "True" : "False"; }

// The key is copied into a std::string because a string_view cannot be joined to text with +.
void logFlag(std::string_view key, bool value) {
  engine::Log::info(std::string(key) + " Value set to " + trueFalse(value));
}

// Goods are on sale while the shelf that sells them is open: a customer who wants goods no open
// shelf sells would only stand in the shop and leave sad.
bool onSale(const std::vector<engine::Ref<StoreSectionArea>>& sections, Holding_item kind) {
  // The first section of the kind decides, even when it is closed; a later section of the same
  // kind is not asked. A kind without a section is not on sale.
  for (const engine::Ref<StoreSectionArea>& section : sections)
    if (section && section->itemType == kind) return section->gameObject().activeInHierarchy();
  return false;
}
}  // namespace

// --- Customer_data ------------------------------------------------------------------------------

bool Customer_data::CurrentUnlockStat() const {
  // True means customers may ask for these goods. The default is returned for a key not saved yet,
  // and nothing is stored by reading.
  return Playerprefs_wrapper::GetBool(enumName(itemType), defaultUnlockStat);
}

void Customer_data::CurrentUnlockStat(bool value) {
  logFlag(enumName(itemType), value);
  Playerprefs_wrapper::SetBool(enumName(itemType), value);
}

int Customer_data::Item_count() {
  // The upper bound is exclusive: the default range {1, 2} always gives 1, and {1, 4} gives 1, 2
  // or 3. Each call draws again and overwrites item_count, so read the field to get the same wish
  // twice.
  item_count = engine::Random::global().range(itemRange.x, itemRange.y);
  return item_count;
}

void Customer_data::describe(engine::RecordDescriber<Customer_data>& d) {
  d.field("itemCost", &Customer_data::itemCost)
      .field("item_count", &Customer_data::item_count)
      .field("itemType", &Customer_data::itemType)
      .field("itemRange", &Customer_data::itemRange)
      .field("image", &Customer_data::image)
      .field("defaultUnlockStat", &Customer_data::defaultUnlockStat)
      .field("destinationPoints", &Customer_data::destinationPoints);
}

// --- SubRoomData --------------------------------------------------------------------------------

SubRoomData::SubRoomData() = default;
SubRoomData::SubRoomData(const SubRoomData& other) = default;
SubRoomData& SubRoomData::operator=(const SubRoomData& other) = default;
SubRoomData::~SubRoomData() = default;

// Reads under _subRoomName, which describe does not register, so the key must be filled in before
// this or the setter is used. Unlike the room's getter, it does not store the default.
bool SubRoomData::CurrentUnlockStat() const {
  return Playerprefs_wrapper::GetBool(_subRoomName, defaultUnlockStat);
}

void SubRoomData::CurrentUnlockStat(bool value) {
  logFlag(_subRoomName, value);
  Playerprefs_wrapper::SetBool(_subRoomName, value);
}

void SubRoomData::describe(engine::RecordDescriber<SubRoomData>& d) {
  d.field("SubRoomName", &SubRoomData::SubRoomName)
      .field("defaultUnlockStat", &SubRoomData::defaultUnlockStat)
      .field("subRoomNameToDisplay", &SubRoomData::subRoomNameToDisplay)
      .field("itemGrowthTime", &SubRoomData::itemGrowthTime)
      .field("itemHarvestTime", &SubRoomData::itemHarvestTime)
      .field("price", &SubRoomData::price)
      .field("SubRoomAreaManager", &SubRoomData::SubRoomAreaManager);
}

// --- RoomData -----------------------------------------------------------------------------------

RoomData::RoomData() = default;
RoomData::RoomData(const RoomData& other) = default;
RoomData& RoomData::operator=(const RoomData& other) = default;
RoomData::~RoomData() = default;

// Not a plain read: with no saved flag, it passes the default through the setter first. A room
// that is open by default thereby makes its goods available the first time it is asked, which
// would not happen if the default were just returned.
bool RoomData::CurrentUnlockStat() {
  const std::string_view key = enumName(roomName);
  if (!Playerprefs_wrapper::IsExist(key)) CurrentUnlockStat(defaultUnlockStat);
  return Playerprefs_wrapper::GetBool(key, defaultUnlockStat);
}

void RoomData::CurrentUnlockStat(bool value) {
  logFlag(enumName(roomName), value);
  Playerprefs_wrapper::SetBool(enumName(roomName), value);
  // Locking a room ends here and leaves the goods flags as they are, so goods opened earlier stay
  // available.
  if (value) return;
  GameManager* manager = GameManager::Instance();
  // The room's own flag is already saved at this point; without a game manager or its data, only
  // the goods are left unchanged.
  GameData* data = manager ? manager->data_holder.get() : nullptr;
  if (!data) return;
  for (Holding_item item : buyItemList)
    for (Customer_data& goods : data->CustomerDatas)
      if (goods.itemType == item) {
        // True here means available, the opposite of the false that opened the room. Only the
        // first goods record of the kind is set, then the search moves on to the next item on the
        // list.
        goods.CurrentUnlockStat(true);
        break;
      }
}

void RoomData::describe(engine::RecordDescriber<RoomData>& d) {
  d.field("roomName", &RoomData::roomName)
      .field("roomNameToDisplay", &RoomData::roomNameToDisplay)
      .field("defaultUnlockStat", &RoomData::defaultUnlockStat)
      .field("buyItemList", &RoomData::buyItemList)
      .field("price", &RoomData::price)
      .field("room", &RoomData::room)
      .field("subRoomData", &RoomData::subRoomData);
}

// --- GameData -----------------------------------------------------------------------------------

GameData::GameData() = default;
GameData::GameData(const GameData& other) = default;
GameData::~GameData() = default;

int GameData::GetRandomItemIndex() {
  // The list is built anew for each draw, so a newly opened shelf or newly available goods count
  // at once. It holds pointers into CustomerDatas, and adding or removing records there can leave
  // them dangling until the next draw.
  unlockItems.clear();
  // Both conditions are needed: the saved flag must allow the goods and their shelf must be active
  // in the scene. With four goods flagged and one of their shelves closed, three entries remain
  // and the index runs from 0 to 2.
  for (Customer_data& goods : CustomerDatas)
    if (goods.CurrentUnlockStat() && onSale(storeSectionAreas, goods.itemType)) unlockItems.push_back(&goods);
  return engine::Random::global().range(0, static_cast<int>(unlockItems.size()));
}

Customer_data* GameData::RetunRandomUnlockedItem() {
  // This call also refills unlockItems, so it must come before the empty test and the lookup; the
  // index fits only the list built by the same call.
  const int index = GetRandomItemIndex();
  // With nothing available there is no wish to give: none, rather than a read past the list.
  if (unlockItems.empty()) return nullptr;
  // The pointer leads to the record inside CustomerDatas, not to a copy, so calling Item_count
  // through it changes the shared item_count.
  return unlockItems[static_cast<std::size_t>(index)];
}

// unlockItems is not registered here; GetRandomItemIndex rebuilds it from the registered goods and
// sections.
void GameData::describe(engine::TypeDescriber<GameData>& d) {
  d.field("RoomDatas", &GameData::RoomDatas)
      .field("CustomerDatas", &GameData::CustomerDatas)
      .field("storeSectionAreas", &GameData::storeSectionAreas)
      .field("defaultCurrency", &GameData::defaultCurrency)
      .field("CounterPosition", &GameData::CounterPosition)
      .field("exitPosition", &GameData::exitPosition)
      .field("onMaxColour", &GameData::onMaxColour)
      .field("onNormalColour", &GameData::onNormalColour);
}

WOOLWOOD_COMPONENT(GameData)

}  // namespace Generic
