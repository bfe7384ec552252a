/*
 * Keeps a pile of item references and flies each accepted item to it. AddItem filters the item,
 * records it and starts animate, which moves it in small steps and finally calls arenge to lay out
 * the whole pile. Destroyed items are erased before the pile is counted or indexed.
 */
#include "game/workshop/player/PlayersHands.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/workshop/WorkshopMath.h"
#include "game/workshop/player/iteam.h"

namespace workshop {

namespace {
constexpr float kStep = 0.5f;
constexpr float kClose = 0.1f;
constexpr double kTick = 0.001;
}  // namespace

void PlayersHands::AddItem(engine::Transform& item) {
  std::erase_if(currentObejcts, [](const engine::Ref<engine::Transform>& held) { return !held; });
  const bool held =
      std::any_of(currentObejcts.begin(), currentObejcts.end(),
                  [&item](const engine::Ref<engine::Transform>& h) { return h.get() == &item; });
  // The size is read after dead references are erased, so a destroyed item frees its place at
  // once.
  if (held || static_cast<int>(currentObejcts.size()) >= holdingCapacity || !iteamHolder) return;
  currentObejcts.emplace_back(&item);
  // Computed once, so the flight does not follow a moving holder. The count already includes this
  // item: the first flies to height 1 and the second to 2, and arenge then settles them at 0 and
  // 1.
  const engine::Vec3 target =
      iteamHolder->position() + engine::Vec3(0, static_cast<float>(currentObejcts.size()), 0);
  startRoutine(animate(engine::Ref<engine::Transform>(&item), target));
  if (iteam* loose = item.gameObject().getComponent<iteam>()) {
    loose->distination = target;
    loose->move = true;
  }
  item.setParent(iteamHolder.get());
}

engine::Routine PlayersHands::animate(engine::Ref<engine::Transform> obj, engine::Vec3 pos) {
  co_await engine::WaitForSeconds{kTick};
  // Tested again after each wait, since the item can be destroyed in flight; the pile is still
  // laid out afterwards.
  while (obj) {
    const float distance = glm::distance(obj->position(), pos);
    obj->setPosition(moveTowards(obj->position(), pos, kStep));
    // Uses the distance from before the step, so an item starting a step 0.4 away goes round once
    // more before it snaps and takes the holder's rotation.
    if (distance < kClose) {
      obj->setPosition(pos);
      if (iteamHolder) obj->setRotation(iteamHolder->rotation());
      break;
    }
    co_await engine::WaitForSeconds{kTick};
  }
  co_await engine::NextFrame{};
  arenge();
}

void PlayersHands::arenge() {
  if (!iteamHolder) return;
  std::erase_if(currentObejcts, [](const engine::Ref<engine::Transform>& held) { return !held; });
  for (std::size_t k = 0; k < currentObejcts.size(); ++k)
    currentObejcts[k]->setPosition(iteamHolder->position() + engine::Vec3(0, static_cast<float>(k), 0));
}

void PlayersHands::describe(engine::TypeDescriber<PlayersHands>& d) {
  d.field("currentObejcts", &PlayersHands::currentObejcts)
      .field("iteamHolder", &PlayersHands::iteamHolder)
      .field("holdingCapacity", &PlayersHands::holdingCapacity)
      .method("arenge", &PlayersHands::arenge);
}

WOOLWOOD_COMPONENT(PlayersHands)

}  // namespace workshop
