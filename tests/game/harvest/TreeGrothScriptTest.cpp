/*
 * Steps a growth component through a bare world at 50 frames a second and checks which of its
 * stage objects is active at chosen times. The stages are wired while their holder is off, so
 * switching it on starts growth with a full list; from then on only world.step moves it forward.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/harvest/TreeGroth_Script.h"

namespace Generic {
namespace {

// Which stage is shown, -1 for none, -2 for more than one.
int shownStage(const std::vector<engine::GameObject*>& stages) {
  int shown = -1;
  // A second active stage turns the index into -2, and -2 then stays however many more follow.
  for (std::size_t at = 0; at < stages.size(); ++at)
    if (stages[at]->activeSelf()) shown = shown == -1 ? static_cast<int>(at) : -2;
  return shown;
}

TEST(TreeGrowthStages, FourStagesInEightSecondsShowTwoSecondsEachAndTheLastStays) {
  engine::World world;
  engine::GameObject& tree = world.createObject("Tree");
  std::vector<engine::GameObject*> stages;
  for (int i = 0; i < 4; ++i)
    stages.push_back(&world.createObject("Stage" + std::to_string(i), &tree.transform()));
  engine::GameObject& holder = world.createObject("Growth");
  holder.setActive(false);
  TreeGroth_Script& growth = *holder.addComponent<TreeGroth_Script>();
  growth.timeToGrow = 8;
  for (engine::GameObject* stage : stages) growth.treesObjectsList.push_back(stage);
  holder.setActive(true);
  EXPECT_EQ(shownStage(stages), 0);
  EXPECT_FLOAT_EQ(growth.tempTimePerTree, 2.0f);

  const double frame = 1.0 / 50;
  // The first four probes sit 0.1 s either side of the changes at 2 s and 4 s. That is five frames
  // of 0.02 s, so rounding in the summed time cannot tip a check.
  const struct {
    double at;
    int stage;
  } checks[] = {{1.9, 0}, {2.1, 1}, {3.9, 1}, {4.1, 2}, {6.1, 3}, {8.1, 3}, {30, 3}};
  double now = 0;
  for (const auto& check : checks) {
    while (now < check.at) {
      world.step(frame);
      now += frame;
    }
    EXPECT_EQ(shownStage(stages), check.stage) << "at " << check.at << " s";
  }
  EXPECT_FALSE(growth.startAnim);
}

TEST(TreeGrowthStages, AModelWithoutStagesStaysStill) {
  engine::World world;
  TreeGroth_Script& growth = *world.createObject("Growth").addComponent<TreeGroth_Script>();
  world.step(0.1);
  EXPECT_FALSE(growth.startAnim);
}

}  // namespace
}  // namespace Generic
