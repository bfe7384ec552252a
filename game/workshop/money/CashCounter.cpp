/*
 * Stacks paid cash into a pile and hands it back to the player bundle by bundle. AddCash lists a
 * bundle in CashBundels and works out its resting place from the list's size, so that list alone
 * decides the pile's shape. The player's stay in the trigger starts criditRutine, which takes the
 * last bundle off the list, credits the balance and sends the bundle away. Both directions fly
 * through Move, which keeps running flights in flights_, while credit_invoke lets one hand-over
 * run at a time.
 */
#include "game/workshop/money/CashCounter.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/interface/WorldMoneyPopup.h"
#include "game/workshop/level/LevelMangement.h"

namespace money {

void CashCounter::awake() {
  if (Colums.size() != static_cast<std::size_t>(kColumns))
    engine::Log::error("CashCounter on '" + gameObject().name() +
                       "': the pile needs exactly 8 Colums, it has " + std::to_string(Colums.size()));
}

void CashCounter::onDisable() {
  // A hand-over cut short by switching the counter off must not keep the pile shut for good.
  credit_invoke = false;
}

void CashCounter::genrateCash(engine::Vec3 AIposition) {
  engine::GameObject* prefab = cash_Prefabe.get();
  if (!prefab) return;
  AddCash(world().instantiate(*prefab, AIposition, engine::identityRotation()));
}

// The c > 0 test also guards the division when the scene gives no columns. With 8 columns, 8
// bundles give layer 0, 9 give 1 and 17 give 2.
int CashCounter::GetHight() const {
  const int n = static_cast<int>(CashBundels.size());
  const int c = static_cast<int>(Colums.size());
  return (c > 0 && c < n) ? (n - 1) / c : 0;
}

// Must be asked before the new bundle joins the list. With 8 columns, 3 bundles give column 3; 8
// give 8 - 0 = 8, which wraps to 0; 9 give 9 - 8 = 1.
int CashCounter::nextColumn() const {
  const int column = static_cast<int>(CashBundels.size()) - GetHight() * static_cast<int>(Colums.size());
  return column >= kColumns ? 0 : column;
}

void CashCounter::AddCash(engine::GameObject& cash) {
  int column = nextColumn();
  engine::Log::info(std::to_string(column));
  // Added between the two calculations on purpose: the column counts the bundles already there,
  // the height counts this one too. The ninth bundle thus gets column 0 and layer 1.
  CashBundels.emplace_back(&cash.transform());
  // A scene with fewer columns than the rule expects piles its extra bundles on the first one.
  if (column >= static_cast<int>(Colums.size()) || column < 0) column = 0;
  // With no columns at all, or an empty reference, the pile stands on the counter's own position.
  const engine::Transform* base = column < static_cast<int>(Colums.size()) ? Colums[column].get() : nullptr;
  const engine::Vec3 basePosition = base ? base->position() : transform().position();
  const engine::Vec3 target =
      basePosition + engine::Vec3(0, Hight_Multiplyer * static_cast<float>(GetHight()), 0);
  Move(cash, target, false);
}

void CashCounter::forgetEndedFlights() {
  std::erase_if(flights_, [this](const Flight& f) { return !f.bundle || !isRoutineRunning(f.routine); });
}

void CashCounter::Move(engine::GameObject& g, engine::Vec3 targetPosition, bool destroy_onReach) {
  forgetEndedFlights();
  for (Flight& flight : flights_) {
    if (flight.bundle.get() != &g) continue;
    stopRoutine(flight.routine);
    // Clearing the reference marks the entry as ended, so the sweep below drops it before the new
    // flight is listed.
    flight.bundle.reset();
  }
  forgetEndedFlights();
  const engine::RoutineHandle routine =
      startRoutine(MoveCoroutine(engine::Ref<engine::GameObject>(&g), targetPosition, destroy_onReach));
  // A routine that finished inside startRoutine has nothing left to track.
  if (isRoutineRunning(routine)) flights_.push_back({engine::Ref<engine::GameObject>(&g), routine});
}

int CashCounter::flightsInAir() const {
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [this](const Flight& f) {
    return f.bundle && isRoutineRunning(f.routine);
  }));
}

engine::Routine CashCounter::MoveCoroutine(engine::Ref<engine::GameObject> g, engine::Vec3 targetPosition,
                                           bool r) {
  if (!g) co_return;
  if (engine::RigidBody* body = g->getComponent<engine::RigidBody>()) {
    // The body has to be non-kinematic for the jump velocity to carry it.
    body->isKinematic = false;
    const bool behindTarget = g->transform().position().z < targetPosition.z;
    body->velocity = engine::Vec3(0, 5, behindTarget ? 2.0f : -2.0f);
  }
  co_await engine::WaitForSeconds{kJumpSeconds};
  // From the top of the jump the bundle glides under the counter's control.
  if (!g) co_return;
  if (engine::RigidBody* body = g->getComponent<engine::RigidBody>()) body->velocity = engine::Vec3(0.0f);
  double elapsed = 0;
  // Height alone decides arrival, so a bundle already at or below the target skips the glide and
  // is placed directly. The fraction applies to the remaining way and grows with each step: at
  // 0.02 s frames it is 2%, then 4%, then 6%. Once elapsed reaches 1 the step lands exactly on the
  // target.
  while (g && g->transform().position().y > targetPosition.y) {
    elapsed += world().time().deltaTime();
    const float t = static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
    engine::Transform& at = g->transform();
    at.setPosition(glm::mix(at.position(), targetPosition, t));
    co_await engine::WaitForSeconds{kGlideStep};
  }
  if (!g) co_return;
  if (r) {
    world().destroy(*g);
    co_return;
  }
  g->transform().setPosition(targetPosition);
  // Kinematic again, so that physics no longer moves the resting bundle.
  if (engine::RigidBody* body = g->getComponent<engine::RigidBody>()) {
    body->velocity = engine::Vec3(0.0f);
    body->isKinematic = true;
  }
}

void CashCounter::onTriggerStay(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Bundles destroyed by someone else drop out of the pile first.
  std::erase_if(CashBundels, [](const engine::Ref<engine::Transform>& b) { return !b; });
  if (credit_invoke || CashBundels.empty()) return;
  // Closed before the routine starts, because this callback repeats while the player stays inside;
  // criditRutine reopens it after its pause.
  credit_invoke = true;
  startRoutine(criditRutine(engine::Ref<engine::Transform>(&other.transform())));
}

engine::Routine CashCounter::criditRutine(engine::Ref<engine::Transform> player) {
  if (!CashBundels.empty() && player) {
    engine::Transform* bundle = CashBundels.back().get();
    CashBundels.pop_back();
    // The target is where the player stands now; the flight does not follow later steps. The
    // balance is credited at take-off, without waiting for the bundle to arrive.
    if (bundle) Move(bundle->gameObject(), player->position(), true);
    if (workshop::LevelMangement* level = workshop::LevelMangement::instance.get())
      level->AddMoney(kBundleValue);
    // The "+100" rises over the counter, where the player sees the cash leave; one spot for the
    // whole pile, so that a round of bundles adds up into one figure.
    if (Generic::WorldMoneyPopup* popup = Generic::WorldMoneyPopup::in(world()))
      popup->Show(Generic::IdleCurrency(kBundleValue), true,
                  transform().position() + engine::Vec3(0.0f, kPopupHeight, 0.0f));
  }
  co_await engine::WaitForSeconds{kHandOverPause};
  credit_invoke = false;
}

void CashCounter::describe(engine::TypeDescriber<CashCounter>& d) {
  d.field("Hight_Multiplyer", &CashCounter::Hight_Multiplyer)
      .field("cashSpwanLocation", &CashCounter::cashSpwanLocation)
      .field("cash_Prefabe", &CashCounter::cash_Prefabe)
      .field("Colums", &CashCounter::Colums)
      .field("moveSpeed", &CashCounter::moveSpeed);
}

WOOLWOOD_COMPONENT(CashCounter)

}  // namespace money
