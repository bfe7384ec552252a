#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"
#include "game/workshop/Enum.h"
#include "game/workshop/customers/NpcSpawner.h"

namespace workshop {

// A pay pad of the workshop. While the character stands on it, it takes money from the workshop
// balance in steps of 50 (a bundle flies from the character to the pad for each) until its price is
// paid, then shows what it opens. A step never takes more than the balance holds nor more than is
// still owed, so the balance never goes below 0 and a price of 120 costs exactly 120.
class Machine : public engine::Behaviour {
 public:
  static constexpr int kPaymentStep = 50;
  static constexpr double kStepPause = 0.05;
  // How far over the pad a payment's "-50" starts.
  static constexpr float kPopupHeight = 1.2f;

  UnlockedArea unlockedArea = UnlockedArea::Cloth;
  bool isUnlock = false;
  int unlocking_cost = 0;
  int currentPaid = 0;
  int currentHold = 0;
  engine::Ref<NpcSpawner> spawner;
  engine::Ref<engine::WorldLabel> currentBalanceDesplay;
  engine::Ref<engine::GameObject> worldCanvas;
  engine::Ref<engine::GameObject> Envomrent;
  engine::Ref<engine::Transform> recivePoint;
  bool cash_invoke = false;

  void refreshPrices();
  virtual void unlock();
  // How much of the price is paid, 0 to 1 (0 for a free pad).
  float PaidShare() const;

  static void describe(engine::TypeDescriber<Machine>& d);
  // The pad's designer fields, for the describe() of every kind of pad.
  template <class T>
  static void describePad(engine::TypeDescriber<T>& d) {
    d.field("unlockedArea", static_cast<UnlockedArea T::*>(&Machine::unlockedArea))
        .field("isUnlock", static_cast<bool T::*>(&Machine::isUnlock))
        .field("unlocking_cost", static_cast<int T::*>(&Machine::unlocking_cost))
        .field("currentPaid", static_cast<int T::*>(&Machine::currentPaid))
        .field("currentHold", static_cast<int T::*>(&Machine::currentHold))
        .field("spawner", static_cast<engine::Ref<NpcSpawner> T::*>(&Machine::spawner))
        .field("currentBalanceDesplay",
               static_cast<engine::Ref<engine::WorldLabel> T::*>(&Machine::currentBalanceDesplay))
        .field("worldCanvas", static_cast<engine::Ref<engine::GameObject> T::*>(&Machine::worldCanvas))
        .field("Envomrent", static_cast<engine::Ref<engine::GameObject> T::*>(&Machine::Envomrent))
        .field("recivePoint", static_cast<engine::Ref<engine::Transform> T::*>(&Machine::recivePoint))
        .method("refreshPrices", static_cast<void (T::*)()>(&Machine::refreshPrices))
        .method("unlock", static_cast<void (T::*)()>(&Machine::unlock));
  }

 protected:
  void start() override;
  void onTriggerStay(engine::Collider& other) override;
  // What a pad that saves nothing finds at start: the scene's spawner.
  void findSpawner();

 private:
  void showPayment(int step);
  engine::Routine giveCashRutine();
};

}  // namespace workshop
