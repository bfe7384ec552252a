#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/sales/CashMove.h"

namespace Generic {

// The starter cash box: the player walking in collects 1,100, the notes lying on it fly to the
// character and the first shop section's pad is asked for. It pays once for good: the payment and
// the saved flag "cashBoxCollected" are one saved change, and a box switched on after it has paid
// (a restart in the first tutorial steps) hides itself again.
class CashBoxTrigger : public engine::Behaviour {
 public:
  static constexpr const char* kCollectedKey = "cashBoxCollected";
  static constexpr int kStarterCash = 1100;

  std::vector<engine::Ref<CashMove>> cashList;

  // The box has paid, in this run or an earlier one.
  static bool IsCollected();

  static void describe(engine::TypeDescriber<CashBoxTrigger>& d);

 protected:
  void onEnable() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace Generic
