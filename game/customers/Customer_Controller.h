#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"
#include "game/Generic/EnumClass.h"
#include "game/currency/IdleCurrencyField.h"
#include "game/customers/Customer_CurrentStat.h"

namespace Generic {

struct Customer_data;

// One customer's visit: it walks to a point near the shelf of the goods it wants, takes one item
// (checking again every waltTimeToRecheck seconds, totalCheckLoop times in all), carries it to the
// cash counter and waits there to be served; then it walks out happy with a box, or sad with
// nothing, and is removed on arrival.
class Customer_Controller : public engine::Behaviour {
 public:
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr float kWalkingSpeed = 0.3f;  // above this the customer plays its walk

  engine::Ref<engine::NavAgent> agent;
  engine::Vec3 currentPos{0.0f};  // the current destination
  bool isDistanceCheck = false;   // set with every new destination; nothing reads it
  std::string customer_anim_controller = "Character";
  std::vector<engine::Ref<engine::GameObject>> customerPrefabsList;  // the looks
  engine::Ref<engine::Animator> anim;                                // the chosen look's
  Player_stat anim_currentState = Player_stat::normal;
  CustomerStatus currentStatus = CustomerStatus::WalkingInToStore;
  Holding_item itemToBuy = Holding_item::none;
  Customer_CurrentStat current_itemholding_stat;
  engine::Ref<engine::GameObject> currencyObject;  // money sign while carrying goods to the counter
  engine::Ref<engine::GameObject> canvasObject;    // the wish bubble
  engine::Ref<engine::GameObject> SadEmoji;
  engine::Ref<engine::GameObject> HappyEmoji;
  engine::Ref<engine::WorldLabel> itemImage;  // shows the wanted goods' picture name
  engine::Ref<engine::WorldLabel> currentTextCount;
  engine::Ref<engine::WorldLabel> totalTextCount;
  IdleCurrency customer_Cash;  // what the customer pays
  int totalCheckLoop = 2;
  int temp_totalCheckLoop = 0;  // shelf checks left
  float waltTimeToRecheck = 15.0f;

  // Dresses a new customer in a random look and sends it to a point near the goods it wants.
  void SpawnRandomCustomerAndSetProperties(Customer_data& data);
  void SetCustomerUI(Customer_data& data);
  void SetDestination(engine::Vec3 pos);
  // Walk and idle turn into their carrying variants while the customer holds something.
  void SetAnimation(AnimationType_customer animIndex);
  void SetAnimation(int animType);
  // One shelf check: takes an item, or waits for the next check, or gives up after the last.
  void CheckForAvailableItem();
  // Paid: walks out by the first spawn point, happy.
  void ExitCalled();

  // Between visits (see CustomerLogic): out of sight with nothing pending, then back as a fresh
  // copy of `original` would be, at the end of the spawner's customers.
  void PutAway();
  void ComeBackAsNew(const Customer_Controller& original);
  // For a customer just made: tries on every look and holds every hand object once, then hides
  // them again, so that its visits only switch them on and off (a first wear builds the look's
  // model parts and its animator's buffers, a first hold the hand object's parts).
  void WearEveryLookOnce();

  static void describe(engine::TypeDescriber<Customer_Controller>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  void arrived();
  void giveUp();
  // The copy of a look made on an earlier visit, or null.
  engine::GameObject* lookCopyOf(const engine::GameObject& look) const;
  // A new copy of `look` on this customer, worn, with the customers' animator controller.
  engine::GameObject& copyLook(const engine::GameObject& look);

  // The looks this customer has worn, kept hidden between visits (not a designer value).
  std::vector<std::pair<const engine::GameObject*, engine::Ref<engine::GameObject>>> lookCopies_;
  engine::AnimatorParameter animVal_{"anim_val"};  // set every frame: found once per animator
};

}  // namespace Generic
