#include "game/player/SpawnObjectOnEnable.h"

#include "engine/core/World.h"
#include "game/player/ObjectRefHolder.h"
#include "game/player/PickUpObject.h"

namespace Generic {

void SpawnObjectOnEnable::onEnable() {
  engine::GameObject* original = spawnObj.get();
  if (!original) return;
  engine::GameObject& heap = world().instantiate(*original, &transform());
  spawnObj_forDestroy = &heap;
  if (engine::Transform* at = spawnPos.get()) heap.transform().setPosition(at->position());
  bindItems(heap);
}

void SpawnObjectOnEnable::bindItems(engine::GameObject& heap) {
  PickUpObject* point = pickScript.get();
  ObjectRefHolder* holder = heap.getComponent<ObjectRefHolder>();
  if (!point || !holder) return;
  std::vector<HoldingItemDetails>& entries = point->pickup_item_list;
  for (std::size_t i = 0; i < holder->objects.size(); ++i) {
    engine::GameObject* item = holder->objects[i].get();
    if (i >= entries.size()) {
      if (item) world().destroy(*item);
      break;
    }
    entries[i].itemObject = item;
  }
  point->ShowItems();
}

void SpawnObjectOnEnable::onDisable() {
  engine::GameObject* heap = spawnObj_forDestroy.get();
  // A heap going with this object (its destruction or the scene's end) is already on its way out;
  // asking for it again from inside the world's destruction pass would free it twice.
  if (heap && !heap->destroyRequested()) world().destroy(*heap);
}

void SpawnObjectOnEnable::describe(engine::TypeDescriber<SpawnObjectOnEnable>& d) {
  d.field("spawnObj", &SpawnObjectOnEnable::spawnObj)
      .field("spawnPos", &SpawnObjectOnEnable::spawnPos)
      .field("pickScript", &SpawnObjectOnEnable::pickScript)
      .field("spawnObj_forDestroy", &SpawnObjectOnEnable::spawnObj_forDestroy);
}

WOOLWOOD_COMPONENT(SpawnObjectOnEnable)

}  // namespace Generic
