#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/WorldShape.h"
#include "game/machines/MachineTrigger.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/sales/CashCounterController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"
#include "tests/game/support/FullSiteSave.h"
#include "tests/game/support/GamePlayScene.h"
#include "tests/game/support/StraightWalk.h"

// The site's stations are solid: walking straight at the bin, the counter, the cash table, a shelf
// or a machine of a fully bought site, the character stops at its side instead of sinking in, and
// still stands in the station's zone (or near enough to the cash table to collect). A machine's
// output points show only once goods wait there; their zones are where they always are.
namespace Generic {
namespace {

constexpr float kWalkSpeed = 5.0f;  // metres a second, about the character's own pace
constexpr double kStep = 1.0 / 60;

struct Station {
  const char* solid;  // the object with the solid collider
  const char* zone;   // the trigger the character must still touch coming from that side (or null)
};

// Every station with the zone the character walks into beside it.
const std::vector<Station> kStations = {
    {"Dustbin/Can", "Dustbin"},
    {"Shop/Counter", "Shop/QueueZone"},
    {"Shop/CashTable", nullptr},
    {"Sections/ChairShelf/Shelf/Table", "Sections/ChairShelf/Shelf"},
    {"Sections/IdolShelf/Shelf/Table", "Sections/IdolShelf/Shelf"},
    {"Machines/SawBench/Body", "Machines/SawBench/Input"},
    {"Machines/SawBench/Body", "Machines/SawBench/ChairOutput"},
    {"Machines/Loom/Body", "Machines/Loom/Input"},
    {"Machines/Loom/Body", "Machines/Loom/SocksOutput"},
    {"Machines/Forge/Body", "Machines/Forge/Input"},
    {"Machines/Forge/Body", "Machines/Forge/PipeOutput"},
    {"Machines/StoneCutter/Body", "Machines/StoneCutter/Input"},
    {"Machines/StoneCutter/Body", "Machines/StoneCutter/TilesOutput"},
};

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

class SolidStations : public test::GamePlayScene {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(test::writeFullSiteSave(loader, *store, error)) << error;
    GamePlayScene::SetUp();
    run(3.0);  // the rooms are set up from the save
    auto* controller = world.findObjectOfType<MainCharacterCotroller>();
    ASSERT_NE(controller, nullptr);
    player = &controller->gameObject();
    mover = player->getComponent<engine::CharacterMover>();
    ASSERT_NE(mover, nullptr);
    controller->setEnabled(false);  // the test walks the character itself
  }
  // The object at `path`, switched on or not.
  engine::GameObject& object(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : world.roots()) {
      if (root->name() != path.substr(0, slash)) continue;
      engine::Transform* t =
          slash == std::string::npos ? &root->transform() : root->transform().find(path.substr(slash + 1));
      if (t) found = &t->gameObject();
    }
    if (!found) throw std::runtime_error("no " + path + " in the scene");
    return *found;
  }
  // Walks from `from` straight at `target` for two seconds.
  void walkAt(engine::Vec3 from, engine::Vec3 target) {
    test::walkStraightAt(world, *mover, from, target, kStep, kWalkSpeed);
  }
  float clearance(const engine::BoxCollider& box) const { return test::clearanceFrom(box, *mover); }

  engine::GameObject* player = nullptr;
  engine::CharacterMover* mover = nullptr;
};

TEST_F(SolidStations, TheCharacterStopsAtEachStationsSideAndStillStandsInItsZone) {
  for (const Station& station : kStations) {
    SCOPED_TRACE(std::string(station.solid) + " from " + (station.zone ? station.zone : "the front"));
    engine::GameObject& solidObject = object(station.solid);
    ASSERT_TRUE(solidObject.activeInHierarchy()) << "not open on a full site";
    auto* solid = solidObject.getComponent<engine::BoxCollider>();
    ASSERT_NE(solid, nullptr) << "no collider";
    ASSERT_FALSE(solid->isTrigger) << "a trigger does not stop anyone";
    const engine::Vec3 centre = flat(solid->worldShape().center);
    engine::Collider* zone =
        station.zone ? object(station.zone).getComponent<engine::BoxCollider>() : nullptr;
    // Come in through the zone's middle, from well outside it; the cash table from the serving side.
    const engine::Vec3 through = zone ? flat(zone->worldShape().center) : centre + engine::Vec3(0, 0, 1);
    // A zone round the station's middle is entered from the serving side too.
    const engine::Vec3 side = glm::length(through - centre) > 0.1f ? through - centre : engine::Vec3(0, 0, 1);
    const engine::Vec3 away = glm::normalize(side);
    walkAt(through + away * 3.0f, centre);

    EXPECT_GT(clearance(*solid), -0.02f) << "sank into the station";
    if (zone) {
      EXPECT_TRUE(engine::shapesOverlap(mover->worldShape(), zone->worldShape())) << "cannot reach its zone";
    } else {
      auto* counter = world.findObjectOfType<CashCounterController>();
      ASSERT_NE(counter, nullptr);
      EXPECT_LT(glm::length(flat(player->transform().position()) - centre),
                CashCounterController::kPickUpDistance)
          << "too far from the cash to collect it";
    }
  }
}

// The machines and the counter are obstacles on the walkable grid, so staff and customers walk round
// them; every point they walk to beside them stays walkable for the widest of them.
TEST_F(SolidStations, ThePointsStaffAndCustomersWalkToStayWalkable) {
  const EmployeeHandler* staff = GameManager::Instance()->employeeHandler.get();
  ASSERT_NE(staff, nullptr);
  float radius = 0.0f;
  for (const engine::GameObject* walker :
       {&staff->worker->gameObject(), &staff->cashier->gameObject(), world.findTemplate("Customer")}) {
    ASSERT_NE(walker, nullptr);
    if (const auto* agent = walker->getComponent<engine::NavAgent>())
      radius = std::max(radius, agent->radius);
  }
  ASSERT_GT(radius, 0.0f);
  std::vector<engine::GameObject*> spots{&object("Shop/CounterPosition"), &object("Staff/CashierSpot")};
  for (MachineTrigger* point : world.findObjectsOfType<MachineTrigger>(true))
    spots.push_back(&point->gameObject());
  ASSERT_GT(spots.size(), 10u);
  engine::NavigationSystem& navigation = engine::NavigationSystem::of(world);
  for (const engine::GameObject* spot : spots) {
    SCOPED_TRACE(spot->name() + " of " + spot->transform().parent()->gameObject().name());
    const engine::Vec3 at = flat(spot->transform().position());
    const auto walkable = navigation.nearestWalkable(at, radius);
    ASSERT_TRUE(walkable.has_value());
    EXPECT_LT(glm::length(flat(*walkable) - at), 0.05f) << "inside an obstacle's margin";
  }
}

}  // namespace
}  // namespace Generic
