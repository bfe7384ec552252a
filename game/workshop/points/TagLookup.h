#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace workshop {

// The component T on the first active object tagged `tag` that has one, kept in `cache`: many
// workshop props look their partners up by tag every frame, so the scene is searched only while
// the cached one is missing (at the start, or after it was destroyed).
template <class T>
T* findTagged(const engine::World& world, std::string_view tag, engine::Ref<T>& cache) {
  if (T* kept = cache.get()) return kept;
  for (engine::GameObject* object : world.findAllWithTag(tag)) {
    if (T* found = object->getComponent<T>()) {
      cache = found;
      return found;
    }
  }
  return nullptr;
}

// The workshop character's animator (the object tagged "Player").
inline engine::Animator* playerAnimator(const engine::World& world, engine::Ref<engine::Animator>& cache) {
  return findTagged(world, "Player", cache);
}

// True when `item` hangs under `character` (it is carried in its hands).
inline bool carriedBy(const engine::GameObject& item, const engine::GameObject& character) {
  return item.transform().isChildOf(character.transform());
}

}  // namespace workshop
