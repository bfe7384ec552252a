#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/DropPoint.h"

namespace workshop {

// A table in the hands that goes onto the shelf whose zone ("ProductDropStack") it meets, when the
// shelf has room; it feeds no machine.
class DropTable : public DropPoint {
 public:
  engine::Ref<engine::GameObject> table;

  static void describe(engine::TypeDescriber<DropTable>& d) {
    describePoint(d);
    d.field("table", &DropTable::table);
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  void findMachine() override {}
  void setOwnObject(engine::GameObject& self) override { table = &self; }
  void dropped() override {}
};

}  // namespace workshop
