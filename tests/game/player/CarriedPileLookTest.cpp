// How the carried pile looks on the real game scene: the site's own templates, anchors and camera.
// A full pile must read as so many things from wherever the camera sees the character: no two
// items inside each other, neighbours laid differently, and the top item clear of the character's
// head on screen even when the character walks away from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/view/Camera.h"
#include "engine/view/ModelLook.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"
#include "tests/game/support/GamePlayScene.h"
#include "tests/support/ModelVertices.h"

namespace Generic {
namespace {

constexpr engine::Vec2 kScreen{540, 960};

using testsupport::heightOf;
using testsupport::Span;

Span rowsOf(const engine::GameObject& object, const engine::Camera& camera) {
  return testsupport::rowsOf(object, camera, kScreen);
}

float turnBetween(const engine::GameObject& a, const engine::GameObject& b) {
  return testsupport::turnBetween(a, b);
}

class CarriedPile : public test::GamePlayScene {
 protected:
  void SetUp() override {
    GamePlayScene::SetUp();
    manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->player_main);
    camera = world.find("MainCamera")->getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    run(2.0);  // the camera settles on the character it follows
  }
  // Every kind the site shows on a pile.
  std::vector<Holding_item> carriedKinds() const {
    std::vector<Holding_item> kinds;
    for (const HoldingItemDetails& entry : manager->holdingItemList)
      if (entry.itemObject) kinds.push_back(entry.itemType);
    return kinds;
  }
  void fill(StackController& stack, const std::vector<Holding_item>& items) {
    stack.RemoveAllItems();
    for (Holding_item kind : items) ASSERT_TRUE(stack.AddItem(kind));
    world.step(engine::Time::kHeadlessStep);
  }
  // A hired worker at its largest capacity: the template's base and one more per later purchase.
  StackController& workerAtFullCapacity() {
    EmployeeHandler& staff = *manager->employeeHandler;
    int purchases = 0;
    for (const auto& record : staff.employeeData.employees)
      if (record.empType == EmployeeType::Worker) purchases = std::max(purchases, record.maxSpawnCount);
    engine::GameObject& copy = world.instantiate(staff.worker->gameObject());
    copy.transform().setPosition({-4, 0, 2});
    StackController& stack = *copy.getComponent<StackController>();
    stack.maxLimit += purchases - 1;
    return stack;
  }

  // Whether the item stands farther from the camera than the character, measured along the ground
  // (the body is upright, so that is what decides which of the two is in front).
  bool fartherThanBody(const engine::GameObject& item, const engine::GameObject& character) const {
    auto groundDistance = [&](engine::Vec3 p) {
      const engine::Vec3 d = p - camera->transform().position();
      return std::hypot(d.x, d.z);
    };
    return groundDistance(item.transform().position()) >
           groundDistance(character.transform().position()) + 0.1f;
  }
  // Whether the character stands between the camera and the item: the item is farther and its
  // lowest row does not clear the character's highest.
  bool hiddenBehind(const engine::GameObject& item, const engine::GameObject& character) const {
    return fartherThanBody(item, character) && rowsOf(item, *camera).hi >= rowsOf(character, *camera).lo;
  }

  GameManager* manager = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(CarriedPile, AFullPileOfAnyKindHasNoItemInsideAnotherAndNeighboursLieTurned) {
  StackController& stack = *manager->player_main->stackController;
  ASSERT_GE(stack.maxLimit, 2);
  std::vector<std::vector<Holding_item>> piles;
  for (Holding_item kind : carriedKinds()) piles.emplace_back(static_cast<std::size_t>(stack.maxLimit), kind);
  // And mixed piles that between them hold every kind, each kind on top of another one.
  const std::vector<Holding_item> kinds = carriedKinds();
  for (std::size_t start = 0; start < kinds.size(); start += static_cast<std::size_t>(stack.maxLimit) - 1) {
    std::vector<Holding_item> mixed;
    for (std::size_t i = 0; mixed.size() < static_cast<std::size_t>(stack.maxLimit); ++i)
      mixed.push_back(kinds[(start + i) % kinds.size()]);
    piles.push_back(mixed);
  }
  for (const auto& pile : piles) {
    SCOPED_TRACE(std::string(enumName(pile.front())) +
                 (pile.front() == pile.back() ? " pile" : " first, mixed"));
    fill(stack, pile);
    ASSERT_EQ(stack.spawnObjects.size(), pile.size());
    for (std::size_t i = 0; i + 1 < pile.size(); ++i) {
      const engine::GameObject& below = *stack.spawnObjects[i];
      const engine::GameObject& above = *stack.spawnObjects[i + 1];
      EXPECT_LE(heightOf(below).hi, heightOf(above).lo + 1e-3f)
          << enumName(pile[i]) << " in slot " << i << " reaches into " << enumName(pile[i + 1])
          << " above it";
      if (pile[i] == pile[i + 1]) {
        EXPECT_GE(turnBetween(below, above), 15.0f)
            << "slots " << i << " and " << i + 1 << " lie as one column";
      }
    }
  }
}

TEST_F(CarriedPile, TheTopOfAFullPileShowsOverTheHeadFromEverySide) {
  const std::vector<Holding_item> kinds = carriedKinds();
  // The flattest kind makes the lowest pile.
  Holding_item flattest = kinds.front();
  float lowest = std::numeric_limits<float>::max();
  StackController& player = *manager->player_main->stackController;
  for (Holding_item kind : kinds) {
    fill(player, {kind});
    const float top = heightOf(*player.spawnObjects.front()).hi;
    if (top < lowest) lowest = top, flattest = kind;
  }
  StackController& worker = workerAtFullCapacity();
  struct Carrier {
    const char* who;
    StackController* stack;
  };
  for (const Carrier& carrier : {Carrier{"player", &player}, Carrier{"worker", &worker}}) {
    StackController& stack = *carrier.stack;
    engine::GameObject& body = stack.gameObject();
    fill(stack, std::vector<Holding_item>(static_cast<std::size_t>(stack.maxLimit), flattest));
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      SCOPED_TRACE(std::string(carrier.who) + " " + std::string(enumName(flattest)) + " facing " +
                   std::to_string(yaw));
      body.transform().setEulerAngles({0, yaw, 0});
      EXPECT_FALSE(hiddenBehind(*stack.spawnObjects.back(), body))
          << "the top item hides behind the character";
    }
    // Walking straight away from the camera, the pile is behind the body: all but the lowest item
    // still stand clear of it.
    engine::Vec3 away = camera->transform().forward();
    away.y = 0;
    body.transform().setRotation(glm::quatLookAt(-glm::normalize(away), engine::Vec3(0, 1, 0)));
    ASSERT_GT(glm::dot(body.transform().forward(), glm::normalize(away)), 0.99f);
    for (std::size_t i = 1; i < stack.spawnObjects.size(); ++i) {
      SCOPED_TRACE(std::string(carrier.who) + " walking away, slot " + std::to_string(i));
      EXPECT_TRUE(fartherThanBody(*stack.spawnObjects[i], body));
      EXPECT_FALSE(hiddenBehind(*stack.spawnObjects[i], body));
    }
  }
}

}  // namespace
}  // namespace Generic
