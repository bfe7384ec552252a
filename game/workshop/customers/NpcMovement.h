#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"
#include "game/workshop/customers/NPCQueInfo.h"
#include "game/workshop/customers/NpcSpawner.h"
#include "game/workshop/money/CashCounter.h"

namespace workshop {

// One workshop customer's visit: it reserves a standing slot in front of the shelf of the product
// it wants, waits there until it is first in its line and the shelf has stock, takes what it
// wants, reserves a place at the counter, walks there, pays one cash bundle per product, gets its
// box and walks to the end point, where it is removed.
//
// A take happens once per product wanted and takes only what the shelf has: the shelf's count of
// takeable products goes down by what was taken, and each product taken hides a slot of its own.
// A customer that finds the counter full waits at its shelf spot and asks again every half second;
// it pays exactly once.
class NpcMovement : public engine::Behaviour {
 public:
  static constexpr float kArrived = 1.0f;
  static constexpr float kWalking = 0.15f;
  static constexpr double kCounterRetry = 0.5;

  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Transform> player;  // nothing reads it
  int groundMask = 0;                     // nothing reads it
  engine::Ref<engine::GameObject> tablePrefab, clothPrefab, statuePrefab, pipePrefab;
  engine::Ref<NpcSpawner> spawner;
  engine::Ref<engine::GameObject> required_Product;
  engine::Ref<engine::Animator> anim;
  engine::Vec3 walkPoint{0.0f};
  bool walkPointSet = false;
  bool isWalking = false;  // nothing reads it
  bool canTransaction = false;
  bool orderComplete = false;
  float timeElapesed1 = 0, percentageTime1 = 0;
  float timeElapesed = 0, percentageTime = 0;
  bool boxCanMove = false, tableCanMove = false;
  float timeDuraion = 1.0f;
  float speed = 1.0f;
  engine::Ref<engine::GameObject> tempGamobject;
  bool CanGoNext = true;
  bool CanGoToShoppingArea = true;
  bool cloth = false, staue = false, table = false, pipe = false;
  int tables = 1;
  int tableCount = 0;
  int tableAreaStadingPosition = -1;
  int counterAreaStadingPosition = -1;
  engine::Ref<engine::Transform> tableWaypoints, clothWayPoint, pipeWaypoint, stauteWayPoint, counterWayPoint;
  engine::Ref<engine::Transform> endPoint;
  engine::Ref<engine::Transform> aiLookAtDestination;
  std::string animParameter = "speed";
  engine::Ref<engine::GameObject> ProductStack;
  engine::Ref<engine::Transform> objectHolder;
  engine::Ref<NPCQueInfo> customerInfo;
  engine::Ref<engine::WorldLabel> textcount;
  engine::Ref<engine::GameObject> tableIcon, payIcon, clothIcon, pipeIcon, statueIcon;
  engine::Ref<money::CashCounter> cashCounter;
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Transform> boxGenrationPoint;
  engine::Ref<engine::Transform> itemLookAt;
  int DemandItem = 3;

  void SetItemDemandGenerator(int item);
  void Init(NpcSpawner& sp2);
  void WalkToPosition();
  void CheckForWaypoints();
  void GetProductStack();
  bool ifSameCustomerArea();
  void canPay(bool a);
  void setCanTracscition(bool a) { canTransaction = a; }
  void SetTableRandomValue() { tables = 1; }
  void SetAgentPriority(int val);
  void searchWalkPointRange();

  // The visit has paid (its bundles are on their way to the pile).
  bool hasPaid() const { return paid_; }

  static void describe(engine::TypeDescriber<NpcMovement>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  void takeFromShelf();
  void moveBoxIntoHands(float dt);
  void moveProductIntoBox(float dt);
  void animate(float dt);
  void leaveShelfLine();
  engine::Transform* wayPointsOfKind() const;
  void updateCount();

  engine::Routine showTaken(int first, int last, bool firstUnit);
  engine::Routine walkToCounter();
  engine::Routine leaveShelfLater();
  engine::Routine faceCounterLater();
  engine::Routine getReadyToPay();
  engine::Routine CashGenration(int x);

  bool headingToCounter_ = false;
  bool paid_ = false;
  engine::Vec3 productStart_{0.0f};
};

}  // namespace workshop
