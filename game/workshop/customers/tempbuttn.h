#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/workshop/customers/NPCQueInfo.h"

namespace workshop {

// A test button for the lines: each click puts the next of `npcs` into the table line of the next
// slot and shows it.
class tempbuttn : public engine::Behaviour {
 public:
  engine::Ref<NPCQueInfo> que;
  std::vector<engine::Ref<engine::GameObject>> npcs;
  engine::Ref<engine::UiButton> buton;
  int i = 0;

  void clicked();

  static void describe(engine::TypeDescriber<tempbuttn>& d) {
    d.field("npcs", &tempbuttn::npcs).method("clicked", &tempbuttn::clicked);
  }

 protected:
  void start() override;
};

}  // namespace workshop
