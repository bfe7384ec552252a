#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace money {

// The workshop's cash pile. Paying customers drop one bundle per product bought; each jumps up and
// glides down onto one of the eight columns, layer by layer. While the player stands in the
// counter's trigger volume the bundles fly to the player one every 0.1 s, newest first, and each
// adds 100 to the workshop balance.
//
// Every flight is a routine of this counter. A bundle has at most one flight at a time: a new
// flight of the same bundle (a customer's bundle still landing when the player collects it) stops
// the earlier one, and a flight whose bundle is gone simply ends.
class CashCounter : public engine::Behaviour {
 public:
  // The pile wraps after this many columns, whatever the scene gives.
  static constexpr int kColumns = 8;
  static constexpr int kBundleValue = 100;
  static constexpr double kHandOverPause = 0.1;
  static constexpr double kJumpSeconds = 0.35;
  static constexpr double kGlideStep = 0.02;
  // How far over the counter a collected bundle's "+100" starts.
  static constexpr float kPopupHeight = 1.6f;

  float Hight_Multiplyer = 0.1f;
  engine::Ref<engine::Transform> cashSpwanLocation;  // nothing reads it
  engine::Ref<engine::GameObject> cash_Prefabe;
  std::vector<engine::Ref<engine::Transform>> Colums;
  std::vector<engine::Ref<engine::Transform>> CashBundels;
  float moveSpeed = 5.0f;  // nothing reads it
  bool credit_invoke = false;

  // A new bundle at a paying customer's hands, added to the pile.
  void genrateCash(engine::Vec3 AIposition);
  void AddCash(engine::GameObject& cash);
  // The pile's top layer with n bundles in c columns: (n - 1) div c when c < n, else 0.
  int GetHight() const;
  // Flies `g` to the point; destroyed on arrival when asked, otherwise it rests there.
  void Move(engine::GameObject& g, engine::Vec3 targetPosition, bool destroy_onReach);
  engine::GameObject* getCashPrefabe() const { return cash_Prefabe.get(); }
  // Flights running now (a bundle in the air counts once).
  int flightsInAir() const;

  static void describe(engine::TypeDescriber<CashCounter>& d);

 protected:
  void awake() override;
  void onDisable() override;
  void onTriggerStay(engine::Collider& other) override;

 private:
  struct Flight {
    engine::Ref<engine::GameObject> bundle;
    engine::RoutineHandle routine;
  };

  engine::Routine MoveCoroutine(engine::Ref<engine::GameObject> g, engine::Vec3 targetPosition, bool r);
  engine::Routine criditRutine(engine::Ref<engine::Transform> player);
  // The column the next bundle goes on, by the pile's wrap rule.
  int nextColumn() const;
  void forgetEndedFlights();

  std::vector<Flight> flights_;
};

}  // namespace money
