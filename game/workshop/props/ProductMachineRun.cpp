/*
 * Runs one timed production for a machine: rearm the source, animate, spawn the product, clear the
 * flag.
 */
#include "game/workshop/props/ProductMachineRun.h"

namespace workshop {

engine::Routine runProductMachine(engine::World& world, engine::Ref<RawSource> source,
                                  engine::Ref<engine::Animator> anim, double workSeconds,
                                  engine::Ref<engine::GameObject> product, engine::Ref<engine::Transform> at,
                                  bool* begin) {
  // Rearmed before the first wait, so the source can be worked while the machine runs.
  if (RawSource* raw = source.get()) raw->ReadytoSpawn = true;
  co_await engine::WaitForSeconds{0.1};
  if (engine::Animator* animator = anim.get()) animator->setBool("GeneratingItem", true);
  co_await engine::WaitForSeconds{workSeconds};
  if (engine::Animator* animator = anim.get()) animator->setBool("GeneratingItem", false);
  // Both the product and its place are needed; with either unset nothing is spawned, yet `begin`
  // is cleared.
  if (engine::GameObject* made = product.get(); made && at) {
    engine::GameObject& copy = world.instantiate(*made, at->position(), at->rotation());
    copy.setActive(true);
  }
  *begin = false;
}

}  // namespace workshop
