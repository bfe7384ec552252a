#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A plain cash count on the workshop character; the balance itself is LevelMangement's.
class PlayerCash : public engine::Behaviour {
 public:
  bool CanHoldCash = false;  // nothing reads it
  int CashCurrent = 0;

  void addCash(int CashToAddEachStack) { CashCurrent += CashToAddEachStack; }
  void reduceCash(int ReduceAmount) { CashCurrent -= ReduceAmount; }

  static void describe(engine::TypeDescriber<PlayerCash>& d) {
    d.field("CanHoldCash", &PlayerCash::CanHoldCash)
        .field("CashCurrent", &PlayerCash::CashCurrent)
        .method("addCash", &PlayerCash::addCash)
        .method("reduceCash", &PlayerCash::reduceCash);
  }
};

}  // namespace workshop
