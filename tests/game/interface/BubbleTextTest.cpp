// What the game writes into labels shows in the screen bubble: the picture's name as its icon and
// the other labels' texts as its words.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/view/WorldLabel.h"
#include "game/interface/BubbleText.h"

namespace Generic {
namespace {

// The holder stays switched off while its fields are set, and the first checks run without a step,
// so the copy has to happen as the bubble is switched on and not only in the frames after it.
TEST(BubbleText, TheBubbleShowsThePicturesIconAndTheCountsJoinedAndFollowsTheirChanges) {
  engine::World world;
  engine::GameObject& holder = world.createObject("Bubble");
  holder.setActive(false);
  engine::ScreenBubble& bubble = *holder.addComponent<engine::ScreenBubble>();
  // The copier must read these labels' text although their objects are inactive, so being switched
  // off cannot count as being empty.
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
  // The texts join in list order with one space between those that have words: "0", an empty
  // label, a null one and "/ 2" give "0 / 2".
  copier.textFrom = {count, blank, nullptr, total};

  holder.setActive(true);
  EXPECT_EQ(bubble.icon, "icon/chair") << "right as it is switched on";
  EXPECT_EQ(bubble.text, "0 / 2") << "empty and missing labels add no gaps";

  picture->text = "socks";
  total->text = "/ 3";
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "icon/socks");
  EXPECT_EQ(bubble.text, "0 / 3");

  // With no name left the icon must be empty, not the bare "icon/" that is put in front of names.
  picture->text.clear();
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "") << "no picture named, no icon";
}

// The bubble is left alone while it already reads what the labels say: every change must still show
// in the frame it is made, however little it changes, and whoever else wrote into the bubble.
TEST(BubbleText, EveryChangeShowsInItsFrameHoweverSmall) {
  // Here the holder is active before the copier exists and the copier gets its fields afterwards,
  // so one step is run to bring the bubble in line before the cases start.
  engine::World world;
  engine::GameObject& holder = world.createObject("Bubble");
  engine::ScreenBubble& bubble = *holder.addComponent<engine::ScreenBubble>();
  engine::WorldLabel& picture = *world.createObject("Picture").addComponent<engine::WorldLabel>();
  engine::WorldLabel& count = *world.createObject("Count").addComponent<engine::WorldLabel>();
  engine::WorldLabel& total = *world.createObject("Total").addComponent<engine::WorldLabel>();
  picture.text = "chair";
  count.text = "0";
  total.text = "/ 2";
  BubbleText& copier = *holder.addComponent<BubbleText>();
  copier.bubble = &bubble;
  copier.iconFrom = &picture;
  copier.textFrom = {&count, &total};
  world.step(1.0 / 60);

  // Each case holds the change to make and the full icon and text expected afterwards; `change`
  // only names the case when a check fails.
  struct Case {
    const char* change;
    std::function<void()> make;
    const char* icon;
    const char* text;
  };
  // The cases share the labels and the bubble and run in order, so an expected text also rests on
  // the cases before it: the count goes 0, 1, 12, 1, 1, empty, 2, and the picture stays "table"
  // once set. Moving or adding a case can change what later ones must expect.
  const Case cases[] = {
      {"nothing", [] {}, "icon/chair", "0 / 2"},
      {"a count of the same length", [&] { count.text = "1"; }, "icon/chair", "1 / 2"},
      {"a longer count", [&] { count.text = "12"; }, "icon/chair", "12 / 2"},
      {"a count that begins the old one", [&] { count.text = "1"; }, "icon/chair", "1 / 2"},
      {"the same text written again", [&] { count.text = "1"; }, "icon/chair", "1 / 2"},
      {"a label emptied", [&] { count.text.clear(); }, "icon/chair", "/ 2"},
      {"a label filled again", [&] { count.text = "2"; }, "icon/chair", "2 / 2"},
      {"a picture of the same length", [&] { picture.text = "table"; }, "icon/table", "2 / 2"},
      {"the bubble's text written by another", [&] { bubble.text = "2 / 3"; }, "icon/table", "2 / 2"},
      {"the bubble's icon written by another", [&] { bubble.icon = "icon/tablo"; }, "icon/table", "2 / 2"},
      {"the bubble's text cut short", [&] { bubble.text = "2"; }, "icon/table", "2 / 2"},
      {"a text longer than the bubble's", [&] { total.text = "/ 2 more"; }, "icon/table", "2 / 2 more"},
  };
  for (const Case& c : cases) {
    c.make();
    world.step(1.0 / 60);
    EXPECT_EQ(bubble.icon, c.icon) << c.change;
    EXPECT_EQ(bubble.text, c.text) << c.change;
  }
}

// The workshop's customers show their wish by switching on one of their goods' markers; a bubble
// given no picture by the game (a pad's badge) keeps the one the scene gave it.
TEST(BubbleText, APictureComesFromTheFirstMarkerSwitchedOnAndABubbleToldNoneKeepsItsOwn) {
  engine::World world;
  engine::GameObject& holder = world.createObject("Bubble");
  holder.setActive(false);
  engine::ScreenBubble& bubble = *holder.addComponent<engine::ScreenBubble>();
  engine::GameObject& count = world.createObject("Count", &holder.transform());
  count.setActive(false);
  engine::WorldLabel& countLabel = *count.addComponent<engine::WorldLabel>();
  countLabel.text = "0/1";
  const auto marker = [&](const char* name) {
    engine::GameObject& object = world.createObject(name, &holder.transform());
    object.setActive(false);
    return &object;
  };
  engine::GameObject* table = marker("TableIcon");
  engine::GameObject* pay = marker("PayIcon");
  BubbleText& copier = *holder.addComponent<BubbleText>();
  copier.bubble = &bubble;
  copier.textFrom = {&countLabel};
  // With no iconFrom set, the icon comes from this list, and its order decides: with table and pay
  // both on, the table's icon shows, and the coin only once the table's marker is off.
  copier.iconsWhile = {{table, "icon/table"}, {pay, "icon/coin"}};

  holder.setActive(true);
  // A list with no marker on leaves the icon empty, unlike the badge below, which has neither a
  // list nor a picture label and keeps its icon.
  EXPECT_EQ(bubble.icon, "") << "no marker on yet";
  EXPECT_EQ(bubble.text, "0/1");
  table->setActive(true);
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "icon/table");
  pay->setActive(true);
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "icon/table") << "the first marker on wins";
  table->setActive(false);
  world.step(1.0 / 60);
  EXPECT_EQ(bubble.icon, "icon/coin");

  engine::GameObject& badgeObject = world.createObject("Badge");
  badgeObject.setActive(false);
  engine::ScreenBubble& badge = *badgeObject.addComponent<engine::ScreenBubble>();
  badge.icon = "icon/sheep";
  // This copier has neither iconFrom nor iconsWhile, so only the words are written. It shares
  // countLabel with the first bubble, as one label may feed several.
  BubbleText& price = *badgeObject.addComponent<BubbleText>();
  price.bubble = &badge;
  price.textFrom = {&countLabel};
  badgeObject.setActive(true);
  world.step(1.0 / 60);
  EXPECT_EQ(badge.icon, "icon/sheep");
  EXPECT_EQ(badge.text, "0/1");
}

}  // namespace
}  // namespace Generic
