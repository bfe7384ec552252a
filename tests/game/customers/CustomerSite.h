#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/Customer_Controller.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/sales/CashCounterController.h"
#include "game/sales/CustomerObjectPoolingScript.h"
#include "game/startup/GameData.h"
#include "tests/game/support/GameSite.h"

namespace Generic::test {

// A small shop on a walkable floor: one chair shelf with four slots at kShelfAt (customers stand at
// kStandAt), the cash counter with its player zone at kZoneAt, its box spot, a cash pile of three
// bases (the last unused) around kPileAt, and the note stream; the spawner with two spawn points
// and a customer template showing a chair or a box in its hands. Chairs cost 12 and are wished for
// in counts of 1 or 2. The player waits at kAway; nothing is on sale until sell() is called.
class CustomerSite {
 public:
  static constexpr engine::Vec3 kShelfAt{0, 0, -8};
  static constexpr engine::Vec3 kStandAt{0, 0, -6.8f};
  static constexpr engine::Vec3 kCounterPositionAt{0, 0, -2.5f};
  static constexpr engine::Vec3 kExitAt{6, 0, -10};
  static constexpr engine::Vec3 kSpawnAt[2] = {{-4, 0, -12}, {4, 0, -12}};
  static constexpr engine::Vec3 kZoneAt{0, 0, 1};
  static constexpr engine::Vec3 kPileAt{4, 0, 0};
  static constexpr engine::Vec3 kAway{-8, 0, 8};
  static constexpr float kLayer = 0.1f;  // the pile's layer height
  static constexpr int kChairCost = 12;

  CustomerSite();

  // Customers may ask for chairs from now on.
  void sell() { chairs().CurrentUnlockStat(true); }
  // Puts `count` chairs on the shelf.
  void stock(int count);
  Customer_data& chairs() { return data->CustomerDatas[0]; }
  // The customers alive under the spawner, in creation order.
  std::vector<Customer_Controller*> customers();
  // A customer standing at the counter with a chair paid `cost`, handed to the counter as arrived.
  Customer_Controller& queueCustomer(int cost);
  // The notes resting on the pile.
  std::vector<engine::GameObject*> pileNotes();
  bool showsInHands(Customer_Controller& customer, Holding_item kind);
  // Steps frames until `done` holds, at most `seconds`; false if it never did.
  bool runUntil(const std::function<bool()>& done, double seconds);
  double now() { return site.world.time().time(); }

  GameSite site;
  GameData* data = nullptr;
  StoreSectionArea* shelf = nullptr;
  CustomerLogic* spawner = nullptr;
  Customer_Controller* customerTemplate = nullptr;
  CashCounterController* counter = nullptr;
  engine::GameObject* zone = nullptr;
  engine::GameObject* hint = nullptr;
  CustomerObjectPoolingScript* stream = nullptr;
  engine::Transform* bases[3] = {};
};

}  // namespace Generic::test
