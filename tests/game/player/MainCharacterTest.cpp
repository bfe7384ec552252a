/*
 * Drives the player character through stick input and direct calls, and checks position, facing,
 * animation number, hand objects and speech bubble. Stick values go into the world's input, the
 * site steps frames, and the character turns them into movement and an animation that depends on
 * whether it carries something. The tests share no state, since each gets a site of its own.
 * Within the table-driven tests one character serves all rows, so a row has to set what it relies
 * on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

// The number last written to the animator, which is how the tests see the chosen animation.
int animValue(const GameSite& site) { return site.player->anim->getInteger("anim_val"); }

// Takes the vertical value first. The values hold over the following frames, so letting go means
// pushing 0, 0.
void pushStick(GameSite& site, float vertical, float horizontal) {
  engine::Input& input = engine::Input::of(site.world);
  input.setVirtualAxis("Vertical", vertical);
  input.setVirtualAxis("Horizontal", horizontal);
}

class PlayerCharacter : public ::testing::Test {
 protected:
  GameSite site;
};

// The stick's fixed mapping to the ground and the carrying animations, over half a second of walking.
TEST_F(PlayerCharacter, WalksAlongTheFixedAxesAndFacesWhereItGoes) {
  struct Case {
    const char* name;
    float vertical, horizontal;
    bool carrying;
    engine::Vec3 direction;
    int walkingAnim, idleAnim;
  };
  // Vertical runs along +X and horizontal along -Z, so -0.6 and -0.8 give the direction (-0.6, 0,
  // 0.8), which has length 1. Carrying adds 2 to the animation number: 1 becomes 3 and 0 becomes
  // 2.
  const Case cases[] = {
      {"up walks to +X", 1, 0, false, {1, 0, 0}, 1, 0},
      {"right walks to -Z", 0, 1, false, {0, 0, -1}, 1, 0},
      {"down-left, carrying", -0.6f, -0.8f, true, {-0.6f, 0, 0.8f}, 3, 2},
  };
  site.addItemTemplate(Holding_item::tree_log);
  site.player->playerSpeed = 2.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the origin, so that the position read below is also the distance walked.
    site.placePlayer({0, 0, 0});
    // Clears what an earlier row may have left, because carrying changes the expected animation.
    site.stack->RemoveAllItems();
    if (c.carrying) site.stack->AddItem(Holding_item::tree_log);
    pushStick(site, c.vertical, c.horizontal);
    site.stepSeconds(0.5);
    const engine::Vec3 at = site.playerObject->transform().position();
    // Half a second at speed 2 with a full push gives 1.0. The tolerance of 0.05 allows for one
    // frame's step, which is about 0.033.
    const float expectedDistance = 0.5f * 2.0f * glm::length(c.direction);
    EXPECT_NEAR(glm::length(at), expectedDistance, 0.05f);
    // A dot product above 0.999 allows about 2.5 degrees between the two directions.
    EXPECT_GT(glm::dot(glm::normalize(at), glm::normalize(c.direction)), 0.999f);
    EXPECT_GT(glm::dot(site.playerObject->transform().forward(), glm::normalize(c.direction)), 0.999f);
    EXPECT_EQ(animValue(site), c.walkingAnim);

    // Released: standing, still facing the same way.
    const engine::Vec3 facing = site.playerObject->transform().forward();
    pushStick(site, 0, 0);
    site.step(2);
    EXPECT_EQ(animValue(site), c.idleAnim);
    EXPECT_GT(glm::dot(site.playerObject->transform().forward(), facing), 0.9999f);
  }
}

// The cutting animation is set first and must survive, since a character that still read the stick
// would overwrite 4 with a walking or idle number.
TEST_F(PlayerCharacter, WithMovementOffTheStickNeitherMovesNorTurnsNorAnimates) {
  site.player->SetAnimation(AnimationType_MainCharacter::cutting_tree);
  site.player->playerMovement = false;
  const engine::Quat turned = site.playerObject->transform().rotation();
  pushStick(site, 0, 1);
  site.stepSeconds(0.5);
  EXPECT_EQ(site.playerObject->transform().position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(site.playerObject->transform().rotation(), turned);
  EXPECT_EQ(animValue(site), 4);

  // The stick is still pushed to the right, so movement towards -Z resumes without new input.
  site.player->playerMovement = true;
  site.step(2);
  EXPECT_LT(site.playerObject->transform().position().z, 0.0f);
}

// A frame that finds the character above the floor is spent on setting y back to 0: x stays at 3
// although the stick is pushed. Walking starts again in the frame after it.
TEST_F(PlayerCharacter, AFrameAboveTheFloorOnlyPutsItBackDown) {
  engine::LogCapture log;
  pushStick(site, 1, 0);
  site.placePlayer({3, 0.5f, 2});
  site.step(1);
  EXPECT_EQ(site.playerObject->transform().position(), engine::Vec3(3, 0, 2));
  EXPECT_TRUE(log.contains("-----true---"));
  site.step(1);
  EXPECT_GT(site.playerObject->transform().position().x, 3.0f) << "the next frame walks again";
}

// Only idle and walking depend on the carry state. The other requests are written as they are:
// cutting stays 4 while holding, and walking_holding gives 3 even in the normal state.
TEST_F(PlayerCharacter, AnimationRequestsMapByTheCarryState) {
  struct Case {
    AnimationType_MainCharacter requested;
    Player_stat state;
    int written;
  };
  const Case cases[] = {
      {AnimationType_MainCharacter::idle, Player_stat::normal, 0},
      {AnimationType_MainCharacter::idle, Player_stat::holding, 2},
      {AnimationType_MainCharacter::Walking, Player_stat::normal, 1},
      {AnimationType_MainCharacter::Walking, Player_stat::holding, 3},
      {AnimationType_MainCharacter::cutting_tree, Player_stat::holding, 4},
      {AnimationType_MainCharacter::sheep_Shreding, Player_stat::normal, 5},
      {AnimationType_MainCharacter::walking_holding, Player_stat::normal, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(enumValue(c.requested)) + " " + std::string(enumName(c.state)));
    site.player->setCharcterStat(c.state);
    site.player->SetAnimation(c.requested);
    EXPECT_EQ(animValue(site), c.written);
  }
  site.player->setCharcterStat(Player_stat::holding);
  // The state is holding, so a mapped idle would give 2; the 0 shows that the number went straight
  // through.
  site.player->SetAnimation(0);
  EXPECT_EQ(animValue(site), 0) << "the plain form writes without mapping";
}

TEST_F(PlayerCharacter, HandObjectsShowExactlyTheKindInHand) {
  engine::GameObject& axeA = site.world.createObject("AxeA", &site.playerObject->transform());
  engine::GameObject& axeB = site.world.createObject("AxeB", &site.playerObject->transform());
  engine::GameObject& shears = site.world.createObject("Shears", &site.playerObject->transform());
  Player_CurrentStat& stat = site.player->PlayerCurrentStat;
  // Two axes with another tool between them show that the whole list is searched, not just up to
  // the first match. The entry without an object must be skipped.
  stat.holdingItemDetails = {{Holding_item::weapon_Axe, &axeA},
                             {Holding_item::weapon_sheepShader, &shears},
                             {Holding_item::weapon_Axe, &axeB},
                             {Holding_item::weapon_metal, nullptr}};

  stat.SetHoldingItem(Holding_item::weapon_Axe);
  EXPECT_TRUE(axeA.activeSelf());
  EXPECT_TRUE(axeB.activeSelf());
  EXPECT_FALSE(shears.activeSelf());

  stat.SetHoldingItem(Holding_item::weapon_sheepShader);
  EXPECT_FALSE(axeA.activeSelf());
  EXPECT_TRUE(shears.activeSelf());

  stat.DisableAllHoldingItems();
  EXPECT_FALSE(shears.activeSelf());
  EXPECT_EQ(stat.currentHoldingItem, Holding_item::weapon_sheepShader) << "hiding keeps the kind";

  // Picking up sets the carry state and shows the tool in one call; dropping undoes both and,
  // unlike plain hiding, also resets the kind to none.
  site.player->PickupObjectTrigger(Holding_item::weapon_Axe);
  EXPECT_EQ(stat.currentStat, Player_stat::holding);
  EXPECT_TRUE(axeB.activeSelf());
  site.player->DropPickupObject();
  EXPECT_EQ(stat.currentStat, Player_stat::normal);
  EXPECT_EQ(stat.currentHoldingItem, Holding_item::none);
  EXPECT_FALSE(axeA.activeSelf() || axeB.activeSelf() || shears.activeSelf());
}

TEST_F(PlayerCharacter, SpeechBubbleShowsItsTextAndHidesOnlyWhenShown) {
  EXPECT_FALSE(site.bubbleShown()) << "hidden from creation";
  site.player->EnableSpeechBuble("Can't carry more");
  EXPECT_TRUE(site.bubbleShown());
  EXPECT_EQ(site.bubbleText(), "Can't carry more");
  site.player->DisableSpeechBuble();
  EXPECT_FALSE(site.bubbleShown());
  // Hiding a bubble that is already hidden must change nothing.
  site.player->DisableSpeechBuble();
  EXPECT_FALSE(site.bubbleShown());

  // Inside a hidden parent the bubble is not shown, so hiding leaves its own switch alone.
  site.player->EnableSpeechBuble("x");
  site.playerObject->setActive(false);
  site.player->DisableSpeechBuble();
  EXPECT_TRUE(site.bubble->activeSelf());
}

// Read through the interface, as a trigger would see the player: the tag tells it apart from other
// characters, and the stack is where goods go.
TEST_F(PlayerCharacter, TellsTheTriggersWhatItIs) {
  IGameCharacter& character = *site.player;
  EXPECT_EQ(character.getTag(), "mainCharacter");
  EXPECT_EQ(character.getStackController(), site.stack);
}

}  // namespace
}  // namespace Generic
