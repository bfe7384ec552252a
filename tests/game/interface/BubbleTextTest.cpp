// What the game writes into labels shows in the screen bubble: the picture's name as its icon and
// the other labels' texts as its words.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/view/WorldLabel.h"
#include "game/interface/BubbleText.h"

namespace Generic {
namespace {

TEST(BubbleText, TheBubbleShowsThePicturesIconAndTheCountsJoinedAndFollowsTheirChanges) {
  engine::World world;
  engine::GameObject& holder = world.createObject("Bubble");
  holder.setActive(false);
  engine::ScreenBubble& bubble = *holder.addComponent<engine::ScreenBubble>();
  const auto label = [&](const char* name, const char* text) {
    engine::GameObject& object = world.createObject(name, &holder.transform());
    object.setActive(false);  // as in the scenes: only the bubble shows them
    engine::WorldLabel& l = *object.addComponent<engine::WorldLabel>();
    l.text = text;
    return &l;
  };
  engine::WorldLabel* picture = label("Picture", "chair");
  engine::WorldLabel* count = label("Count", "0");
  engine::WorldLabel* blank = label("Blank", "");
  engine::WorldLabel* total = label("Total", "/ 2");
  BubbleText& copier = *holder.addComponent<BubbleText>();
  copier.bubble = &bubble;
  copier.iconFrom = picture;
  copier.textFrom = {count, blank, nullptr, total};

  holder.setActive(true);
  EXPECT_EQ(bubble.icon, "icon/chair") << "right as it is switched on";
  EXPECT_EQ(bubble.text, "0 / 2") << "empty and missing labels add no gaps";

  picture->text = "socks";
  total->text = "/ 3";
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "icon/socks");
  EXPECT_EQ(bubble.text, "0 / 3");

  picture->text.clear();
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "") << "no picture named, no icon";
}

}  // namespace
}  // namespace Generic
