#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/WorldShape.h"
#include "game/workshop/player/PlayerMovments.h"
#include "tests/game/support/StraightWalk.h"
#include "tests/game/workshop/support/WorkshopScene.h"

// The workshop's machines, shelves, counter and log pile are solid: walking straight at one, the
// character stops at its side instead of sinking in, and still stands in the trigger it came for.
namespace workshop {
namespace {

constexpr float kWalkSpeed = 5.0f;  // metres a second, the character's own pace
constexpr double kStep = 1.0 / 60;

struct Station {
  const char* solid;  // the object with the solid collider
  const char* zone;   // the trigger the character must still touch coming from that side (or null)
};

const std::vector<Station> kStations = {
    {"SawBench/Tray", "SawBench"},
    {"SawBench/Output/Belt", "SawBench/Output"},
    {"LogMachine/Body", "LogMachine"},
    {"LogPile/Ground", "LogPile"},
    {"Counter/Desk", "Counter"},
    {"Counter/Desk/TillWing", nullptr},
    {"TableShelf1/Body", "TableShelf1"},
    {"ClothArea/WoolMachine/Body", "ClothArea/WoolMachine/Hopper"},
    {"StatueArea/StatueShelf1/Body", "StatueArea/StatueShelf1"},
    {"StoneWorks/Body", "StoneWorks/Hopper"},
    {"MetalWorks/Body", "MetalWorks/Hopper"},
};

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

class WorkshopSolids : public test::WorkshopScene {
 protected:
  void SetUp() override {
    WorkshopScene::SetUp();
    load();
    // Every area open, as on a visit after all the pads are paid.
    for (engine::GameObject* root : world.roots())
      for (const char* area : {"ClothArea", "StatueArea", "PipeArea", "StoneWorks", "MetalWorks"})
        if (root->name() == area) root->setActive(true);
    run(0.5);
    player = &object("Player");
    mover = player->getComponent<engine::CharacterMover>();
    ASSERT_NE(mover, nullptr);
    component<PlayerMovments>("Player").setEnabled(false);  // the test walks the character itself
  }
  // Walks from `from` straight at `target` for two seconds.
  void walkAt(engine::Vec3 from, engine::Vec3 target) {
    Generic::test::walkStraightAt(world, *mover, from, target, kStep, kWalkSpeed);
  }
  float clearance(const engine::BoxCollider& box) const { return Generic::test::clearanceFrom(box, *mover); }

  engine::GameObject* player = nullptr;
  engine::CharacterMover* mover = nullptr;
};

TEST_F(WorkshopSolids, TheCharacterStopsAtEachStationsSideAndStillStandsInItsTrigger) {
  for (const Station& station : kStations) {
    SCOPED_TRACE(std::string(station.solid) + " from " + (station.zone ? station.zone : "the yard"));
    engine::GameObject& solidObject = object(station.solid);
    ASSERT_TRUE(solidObject.activeInHierarchy());
    auto* solid = solidObject.getComponent<engine::BoxCollider>();
    ASSERT_NE(solid, nullptr) << "no collider";
    ASSERT_FALSE(solid->isTrigger) << "a trigger does not stop anyone";
    const engine::Vec3 centre = flat(solid->worldShape().center);
    engine::BoxCollider* zone =
        station.zone ? object(station.zone).getComponent<engine::BoxCollider>() : nullptr;
    if (station.zone) {
      ASSERT_NE(zone, nullptr);
    }
    // Come in through the trigger's middle; to a trigger round the station's middle from the camera's
    // side (+Z), to a station without one from the yard (-Z).
    const engine::Vec3 through = zone ? flat(zone->worldShape().center) : centre;
    const engine::Vec3 side =
        glm::length(through - centre) > 0.1f ? through - centre : engine::Vec3(0, 0, zone ? 1.0f : -1.0f);
    const engine::Vec3 away = glm::normalize(side);
    walkAt(through + away * 2.0f, centre);

    EXPECT_GT(clearance(*solid), -0.02f) << "sank into the station";
    EXPECT_LT(clearance(*solid), 0.1f) << "stopped short of it";
    if (zone) {
      EXPECT_TRUE(engine::shapesOverlap(mover->worldShape(), zone->worldShape()))
          << "cannot reach its trigger";
    }
  }
}

}  // namespace
}  // namespace workshop
