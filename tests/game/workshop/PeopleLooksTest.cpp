#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/view/ModelLook.h"
#include "game/workshop/customers/NpcSpawner.h"
#include "game/workshop/player/PlayerMovments.h"
#include "tests/game/workshop/support/WorkshopScene.h"

// The workshop's people are the game's people models: the character alone in the player's model,
// the customers in the customer model in outfits of their own, and every one of them with the parts
// the "Character" animator moves, so that they walk and carry as on the site.
namespace workshop {
namespace {

const char* const kParts[] = {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

class WorkshopPeople : public test::WorkshopScene {
 protected:
  void SetUp() override {
    WorkshopScene::SetUp();
    load();
    world.step(engine::Time::kHeadlessStep);
  }
  std::vector<engine::ModelLook*> allLooks() const {
    return world.findObjectsOfType<engine::ModelLook>(true);
  }
};

TEST_F(WorkshopPeople, OnlyTheCharacterWearsThePlayersModel) {
  std::vector<std::string> wearers;
  for (engine::ModelLook* look : allLooks())
    if (look->model == "Player.glb") wearers.push_back(look->gameObject().name());
  EXPECT_EQ(wearers, std::vector<std::string>{"Player"});
}

TEST_F(WorkshopPeople, CustomersComeInSeveralOutfitsOfTheCustomerModel) {
  const NpcSpawner& spawner = component<NpcSpawner>("NpcSpawner");
  std::vector<engine::Color> shirts;
  for (const auto& npc : spawner.NPCs) {
    ASSERT_TRUE(npc);
    SCOPED_TRACE(npc->name());
    const engine::ModelLook* look = npc->getComponent<engine::ModelLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->model, "Customer.glb");
    const auto shirt = std::find_if(look->colors.begin(), look->colors.end(),
                                    [](const engine::MaterialColor& c) { return c.material == "Shirt"; });
    ASSERT_NE(shirt, look->colors.end()) << "no shirt colour of its own";
    EXPECT_EQ(std::count(shirts.begin(), shirts.end(), shirt->color), 0) << "the same shirt as another look";
    shirts.push_back(shirt->color);
  }
  EXPECT_GE(shirts.size(), 3u);
}

// A part anywhere under `root` (models nest theirs: the head rides on the body).
engine::Transform* part(engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = part(*child, name)) return found;
  }
  return nullptr;
}

TEST_F(WorkshopPeople, EveryPersonHasTheAnimatedPartsAndTheCharactersLegsSwingAsItWalks) {
  run(13.0);  // the first customers have come in
  std::vector<engine::GameObject*> people{&object("Player")};
  for (engine::Transform* customer : object("NpcSpawner").transform().children())
    people.push_back(&customer->gameObject());
  ASSERT_GE(people.size(), 2u) << "no customer came";
  for (engine::GameObject* person : people) {
    SCOPED_TRACE(person->name());
    const engine::Animator* animator = person->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller(), "Character");
    for (const char* name : kParts) EXPECT_NE(part(person->transform(), name), nullptr) << "no " << name;
  }

  component<PlayerMovments>("Player").setEnabled(false);  // the test drives the animator itself
  auto& animator = component<engine::Animator>("Player");
  engine::Transform& leftLeg = *part(object("Player").transform(), "LeftLeg");
  engine::Transform& rightArm = *part(object("Player").transform(), "RightArm");
  animator.setFloat("Speed", 1.0f);
  float widestLeg = 0.0f, widestArm = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.step(engine::Time::kHeadlessStep);
    widestLeg = std::max(widestLeg, glm::degrees(glm::angle(leftLeg.localRotation())));
    widestArm = std::max(widestArm, glm::degrees(glm::angle(rightArm.localRotation())));
  }
  EXPECT_GT(widestLeg, 15.0f) << "the leg swings with the steps";
  EXPECT_GT(widestArm, 15.0f) << "the arm swings against it";
}

}  // namespace
}  // namespace workshop
