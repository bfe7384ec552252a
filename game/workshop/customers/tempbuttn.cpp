/*
 * Hides the listed characters at start, then lets each button click hand one to the queue object,
 * with i serving as both list position and slot number.
 */
#include "game/workshop/customers/tempbuttn.h"

#include "engine/core/World.h"

namespace workshop {

void tempbuttn::start() {
  que = world().findObjectOfType<NPCQueInfo>();
  buton = gameObject().getComponent<engine::UiButton>();
  i = 0;
  for (const auto& npc : npcs)
    if (npc) npc->setActive(false);
  // The listener holds a Ref instead of a bare this, so a click after this component is gone does
  // nothing.
  engine::Ref<tempbuttn> self(this);
  if (engine::UiButton* button = buton.get())
    button->onClick.addListener([self] {
      if (self) self->clicked();
    });
}

void tempbuttn::clicked() {
  if (i < 0 || i >= static_cast<int>(npcs.size())) return;
  engine::GameObject* npc = npcs[static_cast<std::size_t>(i)].get();
  if (npc && que) {
    que->addCustumerToTableArea(i, *npc);
    npc->setActive(true);
  }
  ++i;
}

WOOLWOOD_COMPONENT(tempbuttn)

}  // namespace workshop
