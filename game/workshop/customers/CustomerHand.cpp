/*
 * Builds a customer's carried pile. AddItem records the item, parents it to the holder and starts
 * fly, which moves it to its landing point and then has arenge line up the whole pile. The landing
 * point is fixed when the item is added, so the holder may have moved on by then, and arenge
 * corrects that.
 */
#include "game/workshop/customers/CustomerHand.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/workshop/WorkshopMath.h"
#include "game/workshop/player/iteam.h"

namespace workshop {

void CustomerHand::AddItem(engine::Transform& item) {
  // A second entry for the same item would give it two places in the pile.
  const bool held =
      std::any_of(currentObejcts.begin(), currentObejcts.end(),
                  [&item](const engine::Ref<engine::Transform>& h) { return h.get() == &item; });
  if (held || !iteamHolder) return;
  currentObejcts.emplace_back(&item);
  // The size already includes the new item, so the first one flies to 1 unit above the holder;
  // arenge counts from 0 and then sets it at the holder itself.
  const engine::Vec3 to =
      iteamHolder->position() + engine::Vec3(0, static_cast<float>(currentObejcts.size()), 0);
  if (iteam* loose = item.gameObject().getComponent<iteam>()) {
    loose->distination = to;
    loose->move = true;
  }
  item.setParent(iteamHolder.get());
  startRoutine(fly(engine::Ref<engine::Transform>(&item), to));
}

engine::Routine CustomerHand::fly(engine::Ref<engine::Transform> item, engine::Vec3 to) {
  co_await engine::WaitForSeconds{0.001};
  // Tested again after each wait, because the item may disappear in flight; the pile is still laid
  // out afterwards.
  while (item) {
    const float distance = glm::distance(item->position(), to);
    item->setPosition(moveTowards(item->position(), to, 0.5f));
    if (distance < 0.1f) {
      item->setPosition(to);
      if (iteamHolder) item->setRotation(iteamHolder->rotation());
      break;
    }
    co_await engine::WaitForSeconds{0.001};
  }
  co_await engine::NextFrame{};
  arenge();
}

void CustomerHand::arenge() {
  if (!iteamHolder) return;
  // Must come first, since the loop dereferences every entry. Losing the second of three items
  // brings the third down from height 2 to 1.
  std::erase_if(currentObejcts, [](const engine::Ref<engine::Transform>& held) { return !held; });
  for (std::size_t k = 0; k < currentObejcts.size(); ++k)
    currentObejcts[k]->setPosition(iteamHolder->position() + engine::Vec3(0, static_cast<float>(k), 0));
}

void CustomerHand::describe(engine::TypeDescriber<CustomerHand>& d) {
  d.field("currentObejcts", &CustomerHand::currentObejcts)
      .field("iteamHolder", &CustomerHand::iteamHolder)
      .field("stackingTrans", &CustomerHand::stackingTrans)
      .field("items_holding", &CustomerHand::items_holding)
      .method("arenge", &CustomerHand::arenge);
}

WOOLWOOD_COMPONENT(CustomerHand)

}  // namespace workshop
