#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"

namespace workshop {

// A one-time show at the start: after 10 s a table glides along its path and disappears, then a box
// is packed and glides along a second path while a cash object shows. A path of n points is
// travelled to its point n - 2; the last point is never approached.
class tempmanager : public engine::Behaviour {
 public:
  engine::Ref<engine::WorldLabel> textcount;
  engine::Ref<engine::GameObject> table, canvas, box, boxopenfake, boxhand, cash;
  engine::Ref<engine::Animator> anim;
  std::vector<engine::Ref<engine::Transform>> wayPointList;
  int currentWayPoint = 0;
  engine::Ref<engine::Transform> targetWayPoint;
  float speed = 4.0f;
  bool StartMoving = false;
  std::vector<engine::Ref<engine::Transform>> wayPointList1;
  int currentWayPoint1 = 0;
  engine::Ref<engine::Transform> targetWayPoint1;
  float speed1 = 3.0f;
  bool StartMoving1 = false;

  // The per-frame glide steps: the table's and the box's way along their paths, and one step of each.
  void moveTable();
  void moveBox();
  void moveanim();
  void moveanimbox();

  static void describe(engine::TypeDescriber<tempmanager>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  engine::Routine startDhanda();
  engine::Routine startpacking();
};

}  // namespace workshop
