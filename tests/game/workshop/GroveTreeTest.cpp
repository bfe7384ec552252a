#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/workshop/containers/Stack.h"
#include "tests/game/workshop/support/WorkshopScene.h"

namespace workshop {
namespace {

class GroveTree : public test::WorkshopScene {};

// The grove's tree is the log pile's animator ("WorkshopTree"): planted it grows, cut it falls, and
// the end of its fall adds a log to the pile (the scene's animation event calls setWoodCut).
TEST_F(GroveTree, GrowsWhenPlantedAndItsFallAddsALogToThePile) {
  load();
  run(0.1);
  engine::Animator& tree = component<engine::Animator>("LogPile");
  Stack& pile = component<Stack>("LogPile");
  engine::Transform& model = object("LogPile/Model").transform();
  EXPECT_EQ(tree.stateName(), "Bare");
  EXPECT_LT(model.localScale().x, 0.01f) << "no tree until one is planted";

  tree.setBool("CutTree", true);
  run(1.0);
  EXPECT_GT(model.localScale().x, 0.2f);
  EXPECT_LT(model.localScale().x, 0.95f) << "growing";
  run(1.2);
  EXPECT_EQ(tree.stateName(), "Grown");
  EXPECT_FLOAT_EQ(model.localScale().x, 1.0f);

  const int logs = pile.CurrentNumberOfitems;
  tree.setBool("CutTree", false);
  run(0.6);
  EXPECT_EQ(tree.stateName(), "Fall");
  EXPECT_GT(glm::angle(model.localRotation()), 0.3f) << "tipping over";
  run(0.7);
  EXPECT_EQ(tree.stateName(), "Bare");
  run(1.6);
  EXPECT_EQ(pile.CurrentNumberOfitems, logs + 1);
}

}  // namespace
}  // namespace workshop
