#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/money/CashCounter.h"
#include "game/workshop/player/PlayerContainerItem.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop::test {

// A small workshop built in code on a fresh in-memory save: the level manager with its balance, a
// cash counter (eight columns on a desk at kCounterAt, its volume one unit behind) and the
// character (tag "Player", mover, animator, walking and carrying, four arm objects per kind)
// standing at kStart. Objects are built switched off and switched on once their fields are set,
// as a scene load does.
class WorkshopSite {
 public:
  static constexpr engine::Vec3 kStart{0, 0, 0};
  static constexpr engine::Vec3 kCounterAt{-6, 0, 0};

  explicit WorkshopSite(int balance = 0);
  ~WorkshopSite();

  // A trigger box at `position`, switched off so that components can be added before it starts.
  engine::GameObject& addZone(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                              const std::string& tag = "Untagged");
  // A row of `count` slot objects under `parent`, the first `shown` of them switched on.
  std::vector<engine::Ref<engine::GameObject>> addSlots(engine::GameObject& parent, int count, int shown = 0);

  void step(int frames = 1);
  void stepSeconds(double seconds);
  // A holder of kind T under the character, on an object tagged T::kTag, with its item in the
  // hands (switched off, a trigger box) carrying the component D when one is named.
  template <class T, class D = void>
  T& addHolder() {
    engine::GameObject& holderObject = world.createObject(T::kTag, &playerObject->transform());
    holderObject.setTag(T::kTag);
    T& holder = *holderObject.template addComponent<T>();
    engine::GameObject& item = addZone("Item", {0, 1, 0.5f}, {0.4f, 0.4f, 0.4f}, T::kTag);
    item.transform().setParent(&holderObject.transform(), true);
    if constexpr (!std::is_void_v<D>) item.template addComponent<D>();
    holder.log = &item;
    return holder;
  }
  // The character's "objectHolder" with one hand slot, for the carry movers.
  engine::Transform& addHandSlot();
  // Puts the character at a ground point; the next fixed step sees the new contacts.
  void placePlayer(engine::Vec3 position);
  void walkAway() { placePlayer({0, 0, 30}); }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::World world;
  LevelMangement* level = nullptr;
  money::CashCounter* counter = nullptr;
  engine::GameObject* cashTemplate = nullptr;
  engine::GameObject* playerObject = nullptr;
  PlayerMovments* movement = nullptr;
  PlayerContainerItem* hands = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace workshop::test
