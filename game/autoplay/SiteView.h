#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/Generic/EnumClass.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Generic {

class GameManager;
class UnlockCanvasScript;
struct SiteIndex;

// A trigger volume of the site as the autoplayer walks into it: the box's centre on the ground and
// its half sizes along world X and Z.
struct Spot {
  engine::Vec3 centre{0.0f};
  engine::Vec2 half{0.5f};

  // Whether a character of `radius` standing at `point` touches the box.
  bool reaches(engine::Vec3 point, float radius) const;
  static Spot of(const engine::GameObject& object);  // from the object's box collider
};

struct PadView {
  Spot spot;
  double price = 0;  // what is still to pay
  std::string name;
  const UnlockCanvasScript* pad = nullptr;
};

struct ShelfView {
  Spot spot;
  Holding_item kind = Holding_item::none;
  int freeSlots = 0;
  int wanted = 0;  // customers in the shop who still want this kind
};

struct OutputView {
  Spot spot;
  Holding_item kind = Holding_item::none;
  int goods = 0;
  bool shown = false;    // the output point is out (it hides until production first finishes)
  bool sellable = true;  // its shelf is open
};

struct MachineView {
  std::string name;
  Spot input;
  Holding_item raw = Holding_item::none;
  int freeInputs = 0;
  int rawWaiting = 0;
  std::vector<OutputView> outputs;
};

struct HeapView {
  Spot spot;
  std::vector<Holding_item> items;  // what still lies there
};

struct HireRowView {
  int row = 0;
  std::string name;
  EmployeeType type = EmployeeType::Worker;
  Room_name room = Room_name::treeArea;
  int bought = 0;
  int limit = 0;
  double price = 0;  // of the next purchase
  bool roomOpen = false;
  engine::Vec2 button{0.0f};  // on screen, while the panel is open
  bool buttonReady = false;   // shown and pressable
};

// How far the site has come: what is open out of what there is.
struct SiteProgress {
  int rooms = 0, roomsTotal = 0;
  int subRooms = 0, subRoomsTotal = 0;
  int shelves = 0, shelvesTotal = 0;
  int staff = 0, staffTotal = 0;  // purchases made at the hire desk, of all there are

  bool complete() const {
    return rooms == roomsTotal && subRooms == subRoomsTotal && shelves == shelvesTotal && staff == staffTotal;
  }
  int purchases() const { return rooms + subRooms + shelves + staff; }
};

// What a player sees of the game scene at one moment, read from the scene without changing it:
// where things are, what they hold, what can be bought and what the interface shows.
class SiteView {
 public:
  // Reads the scene through `index` (refreshed first); false while the world holds no game scene
  // (the boot scene, a scene change).
  bool read(engine::World& world, SiteIndex& index);

  // The player.
  engine::Vec3 playerAt{0.0f};
  std::vector<Holding_item> carried;
  int capacity = 0;
  bool playerFree = false;  // the stick moves the character (not during the intro or a harvest)
  float playerRadius = 0.4f;
  double wallet = 0;

  // The interface.
  bool tapToContinue = false;
  engine::Vec2 screenSize{540, 960};
  bool stickShown = false;
  engine::Vec2 stickCentre{0.0f};  // a point inside the stick's touch area, on screen
  bool hirePanelOpen = false;
  engine::Vec2 hireCloseButton{0.0f};
  std::vector<HireRowView> hireRows;

  // The site.
  std::optional<Spot> tutorialStep;
  std::vector<PadView> pads;
  std::vector<ShelfView> shelves;
  std::vector<MachineView> machines;
  std::vector<HeapView> heaps;
  std::vector<Spot> harvestAreas;  // open for harvesting now
  std::vector<Spot> hungryTroughs;
  Spot bin;
  Spot servingZone;
  Spot cashTable;
  float cashReach = 1.5f;  // the pile is collected within this distance of the table's centre
  Spot hireDesk;
  int queue = 0;                // customers waiting at the counter
  bool counterStaffed = false;  // a cashier serves
  bool serving = false;         // a customer is being served
  double uncollected = 0;       // sales lying on the cash table
  int customers = 0;
  std::vector<const void*> leavingSad;  // customers walking out without their goods (by identity)
  SiteProgress progress;
  // The front customer's goods while a serving runs (for counting sales).
  Holding_item servingKind = Holding_item::none;

  const ShelfView* shelfFor(Holding_item kind) const;
  const MachineView* machineTaking(Holding_item raw) const;
  int carriedCount(Holding_item kind) const;

 private:
  void readPlayer(GameManager& manager);
  void readInterface(engine::World& world, const SiteIndex& index);
  void readStaff(const SiteIndex& index);
  void readShop(const SiteIndex& index);
  void readMachines(const SiteIndex& index);
  void readHarvest(const SiteIndex& index);
  void readCounter(GameManager& manager);
  void readProgress(GameManager& manager);
};

}  // namespace Generic
