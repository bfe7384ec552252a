#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

// Counts the trigger calls it gets, so that delivery is part of the measured step.
class CountingListener : public engine::Behaviour {
 public:
  static inline std::uint64_t calls = 0;

 protected:
  void onTriggerEnter(engine::Collider&) override { ++calls; }
  void onTriggerStay(engine::Collider&) override { ++calls; }
  void onTriggerExit(engine::Collider&) override { ++calls; }
};

// A yard of `count` colliders, 4 square units of ground each: 60 % solid props
// and walls, 25 % trigger zones (half with a listener), 15 % walkers (kinematic bodies with a ball)
// that circle around and run through the zones.
struct Yard {
  engine::World world;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::of(world);
  std::vector<engine::Transform*> walkers;
  std::vector<Vec3> centres;
  float side = 0;

  explicit Yard(int count) {
    std::mt19937 random(11);
    side = 2.0f * std::sqrt(static_cast<float>(count));
    std::uniform_real_distribution<float> place(-side / 2, side / 2);
    std::uniform_real_distribution<float> extent(0.3f, 2.5f);
    const int walkerCount = count * 15 / 100;
    const int zoneCount = count * 25 / 100;
    for (int i = 0; i < count - walkerCount; ++i) {
      engine::GameObject& object = world.createObject("Static");
      object.transform().setPosition(Vec3(place(random), 0.5f, place(random)));
      auto* box = object.addComponent<engine::BoxCollider>();
      box->size = Vec3(extent(random), 1.0f, extent(random));
      if (i < zoneCount) {
        box->isTrigger = true;
        if (i % 2 == 0) object.addComponent<CountingListener>();
      }
    }
    for (int i = 0; i < walkerCount; ++i) {
      engine::GameObject& object = world.createObject("Walker");
      object.addComponent<engine::SphereCollider>()->radius = 0.4f;
      object.addComponent<engine::RigidBody>()->isKinematic = true;
      object.addComponent<CountingListener>();
      walkers.push_back(&object.transform());
      centres.push_back(Vec3(place(random), 0.5f, place(random)));
    }
  }

  void moveWalkers(int step) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float angle = 0.05f * static_cast<float>(step) + static_cast<float>(i);
      walkers[i]->setPosition(centres[i] + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 3.0f);
    }
  }
};

// One fixed step of the physics world: bodies, the broad and narrow phases, and the delivery of
// enters, stays and exits, with the walkers moved between steps.
void BM_PhysicsFixedStep(benchmark::State& state) {
  Yard yard(static_cast<int>(state.range(0)));
  int step = 0;
  for (int i = 0; i < 10; ++i) {
    yard.moveWalkers(step++);
    yard.physics.fixedStep(yard.world, engine::Time::kFixedStep);
  }
  CountingListener::calls = 0;
  std::uint64_t contacts = 0;
  for (auto _ : state) {
    yard.moveWalkers(step++);
    yard.physics.fixedStep(yard.world, engine::Time::kFixedStep);
    contacts += yard.physics.contactCount();
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(yard.physics.colliders().size());
  state.counters["contacts/step"] = static_cast<double>(contacts) / steps;
  state.counters["calls/step"] = static_cast<double>(CountingListener::calls) / steps;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
