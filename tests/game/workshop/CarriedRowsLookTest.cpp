// How the workshop character's arms show a full row of goods, on the real scene and its camera:
// every row of four stands clear of itself, reads as four things, and the upper half of its top
// item shows over the character's head even walking away from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/view/Camera.h"
#include "game/workshop/player/PlayerContainerItem.h"
#include "tests/game/workshop/support/WorkshopScene.h"
#include "tests/support/ModelVertices.h"

namespace workshop {
namespace {

constexpr engine::Vec2 kScreen{540, 960};

class CarriedRows : public test::WorkshopScene {
 protected:
  void SetUp() override {
    WorkshopScene::SetUp();
    load();
    run(1.0);  // the camera settles on the character it follows
    camera = object("MainCamera").getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
  }
  // The highest row of the frame the character's head can reach: a head-wide ring at the top of its
  // mover (the looks of the body may change; the mover is how tall the character is).
  float headTopRow(engine::GameObject& character) {
    constexpr float kHeadRadius = 0.25f;
    const auto* mover = character.getComponent<engine::CharacterMover>();
    EXPECT_NE(mover, nullptr);
    const float top = mover ? mover->center.y + mover->height * 0.5f : 1.8f;
    float row = 1e9f;
    for (int i = 0; i < 16; ++i) {
      const float angle = glm::radians(22.5f * static_cast<float>(i));
      const engine::Vec3 rim = character.transform().transformPoint(
          engine::Vec3(kHeadRadius * std::cos(angle), top, kHeadRadius * std::sin(angle)));
      row = std::min(row, camera->worldToScreenPoint(rim, kScreen).y);
    }
    return row;
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CarriedRows, AFullRowStandsClearReadsAsFourAndTopsTheHeadFromBehind) {
  auto& hands = component<PlayerContainerItem>("Player");
  engine::GameObject& character = object("Player");
  // Walking straight away from the camera, the row is behind the body.
  engine::Vec3 away = camera->transform().forward();
  away.y = 0;
  character.transform().setRotation(glm::quatLookAt(-glm::normalize(away), engine::Vec3(0, 1, 0)));
  ASSERT_GT(glm::dot(character.transform().forward(), glm::normalize(away)), 0.99f);

  struct Row {
    const char* name;
    const std::vector<engine::Ref<engine::GameObject>>* slots;
  };
  for (const Row& row : {Row{"wood", &hands.WoodStacks}, Row{"tables", &hands.TableStacks},
                         Row{"rocks", &hands.RockStack}, Row{"statues", &hands.StatueStack}}) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.slots->size(), 4u);
    for (const auto& slot : *row.slots) slot->setActive(true);
    world.step(engine::Time::kHeadlessStep);
    for (std::size_t i = 0; i + 1 < row.slots->size(); ++i) {
      const engine::GameObject& below = *(*row.slots)[i];
      const engine::GameObject& above = *(*row.slots)[i + 1];
      EXPECT_LE(testsupport::heightOf(below).hi, testsupport::heightOf(above).lo + 1e-3f)
          << "slot " << i << " reaches into the one above it";
      EXPECT_GE(testsupport::turnBetween(below, above), 15.0f)
          << "slots " << i << " and " << i + 1 << " lie as one column";
    }
    // At least the upper half of the top item shows over the head.
    const testsupport::Span top = testsupport::rowsOf(*row.slots->back(), *camera, kScreen);
    EXPECT_LT((top.lo + top.hi) / 2, headTopRow(character)) << "the top of the row hides behind the head";
    for (const auto& slot : *row.slots) slot->setActive(false);
  }
}

}  // namespace
}  // namespace workshop
