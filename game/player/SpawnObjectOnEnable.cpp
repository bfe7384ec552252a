#include "game/player/SpawnObjectOnEnable.h"

#include "engine/core/World.h"
#include "game/player/ObjectRefHolder.h"
#include "game/player/PickUpObject.h"

namespace Generic {

void SpawnObjectOnEnable::onEnable() {
  engine::GameObject* original = spawnObj.get();
  if (!original) return;
  engine::GameObject* kept = spawnObj_forDestroy.get();
  if (kept && kept->transform().parent() == &transform()) {
    relayHeap(*original, *kept);
    return;
  }
  engine::GameObject& heap = world().instantiate(*original, &transform());
  spawnObj_forDestroy = &heap;
  if (engine::Transform* at = spawnPos.get()) heap.transform().setPosition(at->position());
  bindItems(heap);
}

// Everything is put back while the heap is still off, so that switching it on wakes its items in
// the same order as a new copy would: the heap's own settling first, then each item.
void SpawnObjectOnEnable::relayHeap(const engine::GameObject& original, engine::GameObject& heap) {
  engine::Transform& place = heap.transform();
  place.setLocalPosition(original.transform().localPosition());
  place.setLocalRotation(original.transform().localRotation());
  place.setLocalScale(original.transform().localScale());
  if (engine::Transform* at = spawnPos.get()) place.setPosition(at->position());
  ObjectRefHolder* holder = heap.getComponent<ObjectRefHolder>();
  const ObjectRefHolder* model = original.getComponent<ObjectRefHolder>();
  if (holder && model) holder->RestoreFrom(*model);
  heap.setActive(true);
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
  // A heap going with this object (its destruction or the scene's end) is already on its way out.
  if (heap && !heap->destroyRequested()) heap->setActive(false);
}

void SpawnObjectOnEnable::describe(engine::TypeDescriber<SpawnObjectOnEnable>& d) {
  d.field("spawnObj", &SpawnObjectOnEnable::spawnObj)
      .field("spawnPos", &SpawnObjectOnEnable::spawnPos)
      .field("pickScript", &SpawnObjectOnEnable::pickScript)
      .field("spawnObj_forDestroy", &SpawnObjectOnEnable::spawnObj_forDestroy);
}

WOOLWOOD_COMPONENT(SpawnObjectOnEnable)

}  // namespace Generic
