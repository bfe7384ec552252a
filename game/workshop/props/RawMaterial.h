#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A patch of loose raw items that grows back: when the character walks in after every item of the
// patch was collected (this object is the only child left) and the patch is ready (its regrow
// animation's event calls setReady(1)), SpwanCount new items lie at their points a second later.
// One regrowth per readiness.
class RawMaterial : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rawPrefabe;
  std::vector<engine::Vec3> rawObjectsPos;
  int SpwanCount = 0;
  engine::Ref<engine::Animator> anim;
  bool isReady = false;

  void setReady(int i) { isReady = i == 1; }
  void collecte();

  static void describe(engine::TypeDescriber<RawMaterial>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine SpwanRutine();
};

}  // namespace workshop
