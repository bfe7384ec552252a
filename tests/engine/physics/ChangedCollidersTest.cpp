// The physics step keeps what it found about colliders that were not placed again since the last
// step. Each case here changes one thing about a scene that has stood still for a few steps, and the
// contacts told to the behaviours must then be exactly the ones a test of every pair finds.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerLog.h"
#include "tests/support/CaseName.h"

namespace engine::testing {
namespace {

using Contacts = std::set<std::string>;  // "receiver>other", both ways round for each contact

struct Yard {
  World world;
  GameObject* zone = nullptr;     // trigger box 2 x 2 x 2 at the origin
  GameObject* overlay = nullptr;  // standing trigger laid over the zone
  GameObject* wall = nullptr;     // solid box reaching the carried item
  GameObject* turned = nullptr;   // long thin trigger turned 45 degrees, at x = 6
  GameObject* holder = nullptr;   // parent of the pad
  GameObject* pad = nullptr;      // trigger ball of radius 1 at x = 3
  GameObject* walker = nullptr;   // kinematic ball in the zone
  GameObject* carried = nullptr;  // small ball held by the walker, inside the zone's edge
  GameObject* visitor = nullptr;  // small kinematic ball inside the turned box's bounds, not its shape

  Yard() {
    PhysicsSystem::of(world);
    zone = &box("Zone", Vec3(0.0f), Vec3(2.0f), true);
    overlay = &box("Overlay", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f), true);
    wall = &box("Wall", Vec3(0.0f, 0.0f, 2.0f), Vec3(2.0f), false);
    turned = &box("Turned", Vec3(6.0f, 0.0f, 0.0f), Vec3(4.0f, 1.0f, 0.2f), true);
    turned->transform().setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0.0f, 1.0f, 0.0f)));
    holder = &world.createObject("Holder");
    pad = &ball("Pad", Vec3(3.0f, 0.0f, 0.0f), 1.0f, true, &holder->transform());
    walker = &ball("Walker", Vec3(0.5f, 0.0f, 0.0f), 0.5f, false);
    walker->addComponent<RigidBody>()->isKinematic = true;
    carried = &ball("Carried", Vec3(0.5f, 0.0f, 1.0f), 0.2f, false, &walker->transform());
    visitor = &ball("Visitor", Vec3(7.3f, 0.0f, 1.3f), 0.1f, false);
    visitor->addComponent<RigidBody>()->isKinematic = true;
  }

  GameObject& box(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
    GameObject& object = world.createObject(name);
    object.transform().setPosition(position);
    auto* collider = object.addComponent<BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    object.addComponent<TriggerLog>();
    return object;
  }
  GameObject& ball(const std::string& name, Vec3 position, float radius, bool trigger,
                   Transform* parent = nullptr) {
    GameObject& object = world.createObject(name, parent);
    object.transform().setPosition(position);
    auto* collider = object.addComponent<SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = trigger;
    object.addComponent<TriggerLog>();
    return object;
  }
};

bool hasMovingBody(const Collider& collider) {
  for (const Transform* at = &collider.transform(); at; at = at->parent())
    for (const auto& component : at->gameObject().components())
      if (dynamic_cast<const MovingBody*>(component.get())) return true;
  return false;
}

// Every pair of colliders switched on, tested afresh from their transforms.
Contacts everyPairTested(World& world) {
  Contacts out;
  const std::vector<Collider*>& colliders = PhysicsSystem::of(world).colliders();
  for (const Collider* a : colliders)
    for (const Collider* b : colliders) {
      if (a == b || !(a->isTrigger || b->isTrigger) || !(hasMovingBody(*a) || hasMovingBody(*b))) continue;
      if (shapesOverlap(a->worldShape(), b->worldShape()))
        out.insert(a->gameObject().name() + ">" + b->gameObject().name());
    }
  return out;
}

// Follows the contacts the behaviours were told of; a stay must be of a contact that was entered.
// A side switched off or destroyed is told nothing more, so its own side of a contact is forgotten.
void follow(World& world, Contacts& told) {
  for (const std::string& line : triggerLog()) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    const std::string pair = line.substr(0, first) + ">" + line.substr(second + 1);
    const std::string phase = line.substr(first + 1, second - first - 1);
    if (phase == "Enter")
      EXPECT_TRUE(told.insert(pair).second) << "entered twice: " << pair;
    else if (phase == "Exit")
      EXPECT_EQ(told.erase(pair), 1u) << "exit without an enter: " << pair;
    else
      EXPECT_TRUE(told.count(pair)) << "stay without an enter: " << pair;
  }
  triggerLog().clear();
  std::set<std::string> switchedOn;
  for (const Collider* collider : PhysicsSystem::of(world).colliders())
    switchedOn.insert(collider->gameObject().name());
  std::erase_if(told,
                [&](const std::string& pair) { return !switchedOn.count(pair.substr(0, pair.find('>'))); });
}

struct Change {
  const char* what;
  void (*apply)(Yard& yard);
};

class ChangedColliders : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedColliders, ContactsAreThoseOfWhereEverythingIsNow) {
  triggerLog().clear();
  Yard yard;
  Contacts told;
  for (int i = 0; i < 3; ++i) yard.world.step(Time::kFixedStep);
  follow(yard.world, told);
  const Contacts before = everyPairTested(yard.world);
  ASSERT_EQ(told, before) << "the yard before the change";

  GetParam().apply(yard);
  for (int i = 0; i < 3; ++i) {
    yard.world.step(Time::kFixedStep);
    follow(yard.world, told);
    EXPECT_EQ(told, everyPairTested(yard.world)) << "step " << i + 1 << " after the change";
  }
  EXPECT_NE(everyPairTested(yard.world), before) << "the change should make or end a contact";
}

INSTANTIATE_TEST_SUITE_P(
    TriggerContacts, ChangedColliders,
    ::testing::Values(
        Change{"a walker moved away",
               [](Yard& y) { y.walker->transform().setPosition(Vec3(0.0f, 0.0f, -9.0f)); }},
        Change{"a standing zone moved away",
               [](Yard& y) { y.zone->transform().setPosition(Vec3(-9.0f, 0.0f, 0.0f)); }},
        Change{"the parent of a zone moved",
               [](Yard& y) { y.holder->transform().setPosition(Vec3(-1.5f, 0.0f, 0.0f)); }},
        Change{"the parent of a zone scaled",
               [](Yard& y) { y.holder->transform().setLocalScale(Vec3(2.0f)); }},
        Change{"a zone switched off",
               [](Yard& y) { y.zone->getComponent<BoxCollider>()->setEnabled(false); }},
        Change{"a zone's object switched off", [](Yard& y) { y.zone->setActive(false); }},
        Change{"a zone destroyed", [](Yard& y) { y.world.destroy(*y.zone); }},
        Change{"a zone's collider destroyed",
               [](Yard& y) { y.world.destroy(*y.zone->getComponent<BoxCollider>()); }},
        Change{"a zone grown", [](Yard& y) { y.pad->getComponent<SphereCollider>()->radius = 3.0f; }},
        Change{"a zone's centre moved",
               [](Yard& y) { y.zone->getComponent<BoxCollider>()->center = Vec3(0.0f, 0.0f, -5.0f); }},
        Change{"a zone made solid", [](Yard& y) { y.zone->getComponent<BoxCollider>()->isTrigger = false; }},
        Change{"a wall made a trigger",
               [](Yard& y) { y.wall->getComponent<BoxCollider>()->isTrigger = true; }},
        Change{"a standing zone given a moving body",
               [](Yard& y) { y.overlay->addComponent<RigidBody>()->isKinematic = true; }},
        Change{"an item put down by its walker", [](Yard& y) { y.carried->transform().setParent(nullptr); }},
        Change{"an item handed from its walker to the visitor",
               [](Yard& y) { y.carried->transform().setParent(&y.visitor->transform(), false); }},
        Change{"a walker turned a quarter, its carried item out of the zone",
               [](Yard& y) {
                 y.walker->transform().setRotation(
                     glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f)));
               }},
        Change{"a walker grown, its carried item out of the zone",
               [](Yard& y) { y.walker->transform().setLocalScale(Vec3(2.0f)); }},
        Change{"a zone put under a parent, which then moved away",
               [](Yard& y) {
                 y.zone->transform().setParent(&y.holder->transform());
                 y.holder->transform().setPosition(Vec3(-9.0f, 0.0f, 0.0f));
               }},
        Change{"a walker switched off", [](Yard& y) { y.walker->setActive(false); }},
        Change{"a walker moved away while switched off",
               [](Yard& y) {
                 y.walker->setActive(false);
                 y.walker->transform().setPosition(Vec3(0.0f, 0.0f, -9.0f));
                 y.walker->setActive(true);
               }},
        Change{"a box turned with the same bounds",
               [](Yard& y) {
                 y.turned->transform().setRotation(
                     glm::angleAxis(glm::radians(-45.0f), Vec3(0.0f, 1.0f, 0.0f)));
               }},
        Change{
            "a new walker switched on",
            [](Yard& y) {
              y.ball("Newcomer", Vec3(3.0f, 0.0f, 0.5f), 0.3f, false).addComponent<RigidBody>()->isKinematic =
                  true;
            }}),
    testsupport::CaseNameFromWhat());

}  // namespace
}  // namespace engine::testing
