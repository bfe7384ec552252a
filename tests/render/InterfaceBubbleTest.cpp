// Screen bubbles over things in the world (speech, customers' wishes, pad badges) as the interface
// lists them: over their object, inside the frame, wrapped, their picture beside their words, the
// same size on the screen at any zoom; and the pictures the interface draws from shapes.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "engine/ui/BubbleArea.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/view/Camera.h"
#include "game/interface/BubbleText.h"
#include "game/staff/EmployeeHandler.h"
#include "game/startup/GameData.h"
#include "render/InterfaceDrawList.h"
#include "render/InterfaceIcons.h"
#include "tests/engine/ui/UiBuilders.h"

namespace render::testing {
namespace {

// A world with the game's systems and one scene of the game's own loaded into it.
struct SceneWorld {
  explicit SceneWorld(const std::string& name) {
    engine::installStandardSystems(world);
    world.setSceneSource(&loader);
    loaded = world.loadSceneNow(name, error);
  }
  engine::SceneLoader loader{WOOLWOOD_SOURCE_ASSETS};
  engine::World world;
  std::string error;
  bool loaded = false;
};

// Edges that touch count as inside, and the slack, a hundredth of a pixel by default, absorbs
// float rounding on every side.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.01f) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Copies of one collected list, split by kind. Each kind keeps its drawing order, so neighbours in
// images are drawn one after the other with at most words between them, and the copies stay as
// they were when the list is collected again.
struct Drawn {
  std::vector<InterfaceImage> images;
  std::vector<InterfaceText> texts;
  // The bubble's panel: its rounded rectangle in the bubble's background (the outline behind it is
  // half see-through; dots and icon shapes come before and after it).
  const InterfaceImage* panel() const {
    // The largest match wins because a picture may hold rounded shapes in the same colour as the
    // background. The result points into images, so it lives only as long as this Drawn, and it is
    // null when no panel was drawn.
    const InterfaceImage* best = nullptr;
    for (const InterfaceImage& image : images)
      if (Drawn::isBackground(image) && !image.round && image.cornerRadius > 0 &&
          (!best || image.full.size().x * image.full.size().y > best->full.size().x * best->full.size().y))
        best = &image;
    return best;
  }
  // Shapes are recognised by the colours of a default ScreenBubble, here and in isOutline, so a
  // test that gives its bubble other colours can't use panel() or these checks.
  static bool isBackground(const InterfaceImage& image) {
    return image.color == engine::ScreenBubble().background;
  }
  static bool isOutline(const InterfaceImage& image) { return image.color == engine::ScreenBubble().outline; }
};

// An eye 10 units in front of the origin looking at it, so the origin is the frame's centre; text
// is half its pixel height wide per character, so wrapping is easy to check.
class Bubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& eye = world.createObject("MainCamera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    camera = eye.addComponent<engine::Camera>();
    list.setTextMeasure([](std::string_view text, int pixelHeight) {
      std::size_t lines = 1, longest = 0, current = 0;
      for (const char c : text) {
        // A line break restarts the count and is not itself counted as a character.
        current = c == '\n' ? 0 : current + 1;
        lines += c == '\n';
        longest = std::max(longest, current);
      }
      return engine::Vec2(0.5f * static_cast<float>(pixelHeight * longest),
                          static_cast<float>(pixelHeight * lines));
    });
  }
  // Makes one object per bubble at the given place. The returned component can still be changed
  // before the next collect(), and an empty icon means words only.
  engine::ScreenBubble& bubble(engine::Vec3 at, std::string text, std::string icon = "") {
    engine::GameObject& object = world.createObject("Bubble");
    object.transform().setPosition(at);
    engine::ScreenBubble& b = *object.addComponent<engine::ScreenBubble>();
    b.text = std::move(text);
    b.icon = std::move(icon);
    return b;
  }
  // Each call gathers the world afresh without stepping it, so changes made to bubbles or the
  // camera show up in the very next call.
  Drawn collect(engine::Vec2 frame = {540, 960}) {
    list.collect(world, frame);
    Drawn drawn;
    for (const InterfaceItem& item : list.items()) {
      if (const auto* image = std::get_if<InterfaceImage>(&item)) drawn.images.push_back(*image);
      if (const auto* text = std::get_if<InterfaceText>(&item)) drawn.texts.push_back(*text);
    }
    return drawn;
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  InterfaceDrawList list;
};

TEST_F(Bubbles, AWishShowsItsPictureLeftOfItsCountInARoundedPanelOverItsObject) {
  bubble({0, 0, 0}, "0 / 2", "icon/chair");
  const Drawn drawn = collect();
  const InterfaceImage* panel = drawn.panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(drawn.texts.size(), 1u);
  const InterfaceText& count = drawn.texts[0];
  EXPECT_EQ(count.text, "0 / 2");
  // The origin projects to the middle of the 540 x 960 frame, which is (270, 480).
  EXPECT_NEAR(panel->full.center().x, 270, 0.5) << "centred over the object";
  EXPECT_GT(panel->full.min.y, 480) << "above the object, not over it";
  EXPECT_TRUE(inside(count.rect, panel->full));

  // The picture: the chair's shapes, between the panel's edge and the count, never under it.
  std::vector<InterfaceImage> chair;
  // The chair is drawn once on its own, in a unit square, only to learn how many shapes it has;
  // the place and size do not matter for the count.
  ASSERT_TRUE(InterfaceIcons::append("icon/chair", {{0, 0}, {1, 1}}, {1, 1, 1, 1}, chair));
  int pictureShapes = 0;
  for (const InterfaceImage& image : drawn.images) {
    // The panel is told apart by address, which works because panel() points into this same
    // vector. With the round dots and the outlines skipped too, what remains must be the picture,
    // so the count below holds only for a picture without round shapes.
    if (&image == panel || image.round || Drawn::isOutline(image)) continue;  // the tail's dots are round
    ++pictureShapes;
    EXPECT_TRUE(inside(image.full, panel->full));
    EXPECT_LE(image.full.max.x, count.rect.min.x + 0.01f) << "the picture and the count do not overlap";
  }
  EXPECT_EQ(pictureShapes, static_cast<int>(chair.size()));

  // The tail's dots lie between the panel and the object.
  int dots = 0;
  for (const InterfaceImage& image : drawn.images)
    if (image.round && Drawn::isBackground(image)) {
      ++dots;
      // The dots hang below the panel's lower edge but do not sink past the object's own point at
      // height 480.
      EXPECT_LT(image.full.center().y, panel->full.min.y);
      EXPECT_GT(image.full.min.y, 480 - 0.01f);
    }
  EXPECT_EQ(dots, 2);

  // Each of the panel and the dots has an outline just outside it, drawn before it.
  int outlines = 0;
  // The loop stops one short because each outline is checked against the image after it. An
  // outline at the very end would have no shape to surround, would not be counted, and would make
  // the total wrong.
  for (std::size_t i = 0; i + 1 < drawn.images.size(); ++i)
    if (Drawn::isOutline(drawn.images[i])) {
      ++outlines;
      const InterfaceImage& shape = drawn.images[i + 1];
      EXPECT_TRUE(Drawn::isBackground(shape));
      EXPECT_TRUE(inside(shape.full, drawn.images[i].full));
    }
  // One for the panel and one for each of the two dots.
  EXPECT_EQ(outlines, 3);
}

TEST_F(Bubbles, LongTextWrapsIntoEvenLinesAndThePanelStaysInsideTheFrameWhereverItsObjectIs) {
  // The middle, then places far to the left, right, top and lower left, where a panel centred over
  // its object would be likely to stick out of the frame.
  const engine::Vec3 places[] = {{0, 0, 0}, {-3.1f, 0, 0}, {3.1f, 0, 0}, {0, 5.6f, 0}, {-3.1f, -5.6f, 0}};
  engine::ScreenBubble& speech = bubble({0, 0, 0}, "Spend your cash to open new areas");
  speech.fontSize = 40;
  for (const engine::Vec2 frame :
       {engine::Vec2(540, 960), engine::Vec2(1080, 1920), engine::Vec2(960, 540)}) {
    for (const engine::Vec3& place : places) {
      SCOPED_TRACE(::testing::Message()
                   << "frame " << frame.x << "x" << frame.y << ", object at " << place.x << "," << place.y);
      speech.transform().setPosition(place);
      const Drawn drawn = collect(frame);
      // The camera decides what counts as on the frame, since the same place can be visible in one
      // frame shape and not in another.
      const engine::Vec3 seen = camera->worldToScreenPoint(place, frame);
      if (seen.x < 0 || seen.x > frame.x || seen.y < 0 || seen.y > frame.y) {
        EXPECT_TRUE(drawn.images.empty()) << "an object off the frame shows no bubble";
        // Nothing was drawn, so the panel checks below have nothing to look at.
        continue;
      }
      const InterfaceImage* panel = drawn.panel();
      ASSERT_NE(panel, nullptr);
      ASSERT_EQ(drawn.texts.size(), 1u);
      const engine::Rect framed{engine::Vec2(0.0f), frame};
      // This covers the outlines and the tail's dots too, not just the panel.
      for (const InterfaceImage& image : drawn.images) EXPECT_TRUE(inside(image.full, framed));
      const InterfaceText& text = drawn.texts[0];
      EXPECT_TRUE(inside(text.rect, panel->full));
      const std::string_view words = text.text;
      ASSERT_NE(words.find('\n'), std::string_view::npos) << "40 px text of 33 characters wraps: " << words;
      // Even lines: "Spend your cash to" / "open new areas" (18 and 14 characters), not 26 and 6.
      std::size_t longest = 0;
      // Walks the lines: the first break is at 18, so the next line starts at 19. No further break
      // is found, so min turns the failed search into the size, 33, and from becomes 34, which
      // ends the loop.
      for (std::size_t from = 0; from <= words.size();) {
        const std::size_t end = std::min(words.find('\n', from), words.size());
        longest = std::max(longest, end - from);
        from = end + 1;
      }
      EXPECT_LE(longest, 18u) << words;
    }
  }
}

TEST_F(Bubbles, BubblesOffTheFrameBehindTheEyeOrEmptyAreLeftOutAndNearerOnesDrawOverFartherOnes) {
  // The eye stands at z -10 looking towards larger z, so z -20 lies behind it.
  bubble({0, 0, -20}, "behind");
  bubble({40, 0, 0}, "off the frame");
  bubble({0, 1, 0}, "");
  bubble({0, 2, 0}, "switched off").gameObject().setActive(false);
  // This one is 5 units from the eye and the next is 30 away. The near one is made first, so
  // drawing in order of creation would give the wrong answer.
  bubble({0.5f, 0, -5}, "near");
  bubble({0, 0, 20}, "far");
  const Drawn drawn = collect();
  std::vector<std::string> order;
  for (const InterfaceText& text : drawn.texts) order.emplace_back(text.text);
  // The farther bubble comes first in the list, so the nearer one is painted over it. The four
  // others leave no words at all.
  EXPECT_EQ(order, (std::vector<std::string>{"far", "near"}));
}

TEST_F(Bubbles, CustomersSideBySideInAQueueShowTheirWishesStackedNotOverlapping) {
  // Five customers half a unit apart at the same shelf: their bubbles would cover each other.
  for (int i = 0; i < 5; ++i)
    bubble({0.3f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0}, "0 / 2", "icon/socks");
  const Drawn drawn = collect();
  std::vector<engine::Rect> panels;
  // Outlines drop out by colour and the tail's dots by being round, leaving one rectangle per
  // customer.
  for (const InterfaceImage& image : drawn.images)
    if (Drawn::isBackground(image) && !image.round) panels.push_back(image.full);
  ASSERT_EQ(panels.size(), 5u);
  const engine::Rect framed{{0, 0}, {540, 960}};
  for (std::size_t a = 0; a < panels.size(); ++a) {
    EXPECT_TRUE(inside(panels[a], framed));
    for (std::size_t b = a + 1; b < panels.size(); ++b) {
      // Two rectangles are apart when a gap separates them along either axis. Edges that just
      // touch pass, but there is no slack for even a tiny overlap.
      const bool apart = panels[a].max.x <= panels[b].min.x || panels[b].max.x <= panels[a].min.x ||
                         panels[a].max.y <= panels[b].min.y || panels[b].max.y <= panels[a].min.y;
      EXPECT_TRUE(apart) << "bubbles " << a << " and " << b << " overlap";
    }
  }
  // Each count still sits inside its own panel.
  ASSERT_EQ(drawn.texts.size(), 5u);
  for (const InterfaceText& text : drawn.texts) {
    int holders = 0;
    // Each yes adds one, so a sum of exactly 1 means the count is in one panel and has not been
    // left behind where another bubble now is.
    for (const engine::Rect& panel : panels) holders += inside(text.rect, panel);
    EXPECT_EQ(holders, 1);
  }
}

TEST_F(Bubbles, ABubbleKeepsItsScreenSizeAtAnyZoomAndScalesWithTheFrame) {
  bubble({0, 0, 0}, "Hello", "icon/coin");
  // The size is copied out in the same statement because panel() points into a temporary Drawn
  // that is gone when the statement ends.
  const engine::Vec2 size = collect().panel()->full.size();
  camera->fieldOfView = 20;  // zoomed in three times
  // Exact equality is fair here: the object stays at the middle of the frame and the bubble's size
  // must not depend on the camera's zoom at all.
  EXPECT_EQ(collect().panel()->full.size(), size);
  const engine::Vec2 twice = collect({1080, 1920}).panel()->full.size();
  // A pixel of tolerance leaves room for rounding, as text is measured at whole pixel heights.
  EXPECT_NEAR(twice.x, 2 * size.x, 1.0f);
  EXPECT_NEAR(twice.y, 2 * size.y, 1.0f);
}

// A screen with a bar along its top (the wallet, the buttons): bubbles stand under it, not beneath
// it, at any frame size, and a bubble over a place hidden behind the bar is left out.
TEST_F(Bubbles, BubblesKeepUnderTheScreensTopBarAndThoseOverPlacesBehindItAreLeftOut) {
  // The world height whose place the eye sees at a frame row (counted from the bottom).
  const auto heightSeenAt = [&](float row, engine::Vec2 frame) {
    float low = 0.0f, high = 20.0f;
    for (int step = 0; step < 40; ++step) {
      const float middle = (low + high) * 0.5f;
      const float seen = frame.y - camera->worldToScreenPoint({0, middle, 0}, frame).y;
      (seen < row ? low : high) = middle;
    }
    return low;
  };
  engine::GameObject& screen = world.createObject("Canvas");
  engine::BubbleArea& area = *screen.addComponent<engine::BubbleArea>();
  area.top = 96;
  std::vector<engine::GameObject*> shown;
  const auto clear = [&] {
    for (engine::GameObject* object : shown) object->setActive(false);
    shown.clear();
  };
  for (const engine::Vec2 frame :
       {engine::Vec2(540, 960), engine::Vec2(1080, 1920), engine::Vec2(960, 540)}) {
    clear();
    const float scale = std::sqrt(frame.x / 540 * frame.y / 960);
    const float barLine = frame.y - 96 * scale;
    // Just under the bar: its panel would reach into the bar; well under it: it stands as ever.
    shown.push_back(&bubble({0, heightSeenAt(barLine - 20 * scale, frame), 0}, "under the bar", "icon/coin")
                         .gameObject());
    shown.push_back(
        &bubble({0, heightSeenAt(barLine + 20 * scale, frame), 0}, "behind the bar").gameObject());
    const Drawn drawn = collect(frame);
    ASSERT_EQ(drawn.texts.size(), 1u) << frame.x;
    EXPECT_EQ(drawn.texts[0].text, "under the bar");
    const InterfaceImage* panel = drawn.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->full.max.y, barLine + 0.01f) << frame.x;
    EXPECT_GT(panel->full.max.y, barLine - 4 * scale) << "moved down only as far as it must";
  }
  area.top = 0;  // without a bar the same bubble rises into the top of the frame
  clear();
  bubble({0, heightSeenAt(960 - 96 - 20, {540, 960}), 0}, "under the bar");
  EXPECT_GT(collect().panel()->full.max.y, 960 - 96 + 1);
}

// Signs side by side just under the bar have no room to stack upwards: the later one goes under the
// other instead of covering it.
TEST_F(Bubbles, BubblesWithNoRoomAboveUnderTheBarGoUnderTheOneTheyMeet) {
  engine::GameObject& screen = world.createObject("Canvas");
  screen.addComponent<engine::BubbleArea>()->top = 96;
  const auto heightSeenAt = [&](float row) {
    float low = 0.0f, high = 20.0f;
    for (int step = 0; step < 40; ++step) {
      const float middle = (low + high) * 0.5f;
      (960 - camera->worldToScreenPoint({0, middle, 0}, {540, 960}).y < row ? low : high) = middle;
    }
    return low;
  };
  bubble({0, heightSeenAt(960 - 96 - 30), 0}, "Log machine", "icon/log");
  bubble({0.3f, heightSeenAt(960 - 96 - 25), 0}, "Tree", "icon/tree");
  std::vector<engine::Rect> panels;
  for (const InterfaceImage& image : collect().images)
    if (Drawn::isBackground(image) && !image.round) panels.push_back(image.full);
  ASSERT_EQ(panels.size(), 2u);
  const bool apart = panels[0].max.y <= panels[1].min.y || panels[1].max.y <= panels[0].min.y;
  EXPECT_TRUE(apart) << "one over the other, not overlapping";
  for (const engine::Rect& panel : panels) EXPECT_LE(panel.max.y, 960 - 96 + 0.01f);
}

// A crowd of signs just under the bar with no room to stack: each one drawn stands clear of the
// others and near its object (over it across, at most two of its heights lower), the rest are left
// out until the camera comes nearer, and a foremost one (a guiding arrow) is always among the drawn.
TEST_F(Bubbles, SignsCrowdedUnderTheBarTakeFreeSpotsNearTheirObjectsOrAreLeftOutButNeverTheForemost) {
  engine::GameObject& screen = world.createObject("Canvas");
  screen.addComponent<engine::BubbleArea>()->top = 96;
  const engine::Vec2 frame{960, 540};
  const auto heightSeenAt = [&](float row) {
    float low = 0.0f, high = 20.0f;
    for (int step = 0; step < 40; ++step) {
      const float middle = (low + high) * 0.5f;
      (frame.y - camera->worldToScreenPoint({0, middle, 0}, frame).y < row ? low : high) = middle;
    }
    return low;
  };
  const float row = heightSeenAt(frame.y - 96 - 20);
  std::vector<engine::ScreenBubble*> signs;
  for (int i = 0; i < 12; ++i) {
    std::string name = "Sign number ";
    name.append(std::to_string(i));
    signs.push_back(&bubble({1.0f * static_cast<float>(i - 6), row - 0.02f * static_cast<float>(i % 3), 0},
                            name, "icon/log"));
  }
  signs.back()->text = "Follow me";
  signs.back()->foremost = true;
  const Drawn drawn = collect(frame);
  ASSERT_LT(drawn.texts.size(), signs.size()) << "there is no room for all of them";
  ASSERT_GT(drawn.texts.size(), 3u);
  bool arrowShown = false;
  std::vector<engine::Rect> panels;
  for (const InterfaceText& text : drawn.texts) {
    arrowShown = arrowShown || text.text == "Follow me";
    const engine::ScreenBubble* sign = nullptr;
    for (const engine::ScreenBubble* s : signs)
      if (s->text == text.text) sign = s;
    ASSERT_NE(sign, nullptr);
    const InterfaceImage* panel = nullptr;
    for (const InterfaceImage& image : drawn.images)
      if (Drawn::isBackground(image) && !image.round && inside(text.rect, image.full)) panel = &image;
    ASSERT_NE(panel, nullptr) << text.text;
    const engine::Vec3 seen = camera->worldToScreenPoint(sign->transform().position(), frame);
    const float anchorRow = frame.y - seen.y;
    EXPECT_LE(panel->full.min.x, seen.x) << text.text;
    EXPECT_GE(panel->full.max.x, seen.x) << text.text;
    EXPECT_GE(panel->full.min.y, anchorRow - 2.2f * panel->full.size().y) << text.text;
    EXPECT_LE(panel->full.max.y, frame.y - 96 + 0.01f) << text.text;
    panels.push_back(panel->full);
  }
  EXPECT_TRUE(arrowShown);
  for (std::size_t a = 0; a < panels.size(); ++a)
    for (std::size_t b = a + 1; b < panels.size(); ++b)
      EXPECT_TRUE(panels[a].max.x <= panels[b].min.x || panels[b].max.x <= panels[a].min.x ||
                  panels[a].max.y <= panels[b].min.y || panels[b].max.y <= panels[a].min.y)
          << a << " and " << b << " overlap";
}

// A button hanging below the bar (the site's "Workshop >") is drawn over the bubbles: a sign that
// would stand under it moves clear of it, and stays where it was once the button is gone.
TEST_F(Bubbles, SignsStandClearOfTheButtonsTheAreaNamesBelowTheBar) {
  engine::Canvas& canvas = engine::testing::makeCanvas(world);
  engine::BubbleArea& area = *canvas.gameObject().addComponent<engine::BubbleArea>();
  area.top = 96;
  engine::UiRect& button = engine::testing::makeWidget(world, "Button", canvas, {200, 760}, {160, 56});
  area.keepClearOf.push_back(&button);
  const engine::Vec2 frame{540, 960};
  engine::Input::of(world).setScreenSize(frame);
  // A sign over a place just under the button's middle.
  const engine::Ray ray = camera->screenToWorldRay({280, 960 - 770}, frame);
  bubble(ray.origin + ray.direction * (10.0f / ray.direction.z), "0/6", "icon/stone");
  const engine::Rect covered = button.screenRect();

  const engine::Rect clear = collect(frame).panel()->full;
  EXPECT_TRUE(clear.max.x <= covered.min.x || covered.max.x <= clear.min.x || clear.max.y <= covered.min.y ||
              covered.max.y <= clear.min.y)
      << "the sign does not hide under the button";
  button.gameObject().setActive(false);
  const engine::Rect free = collect(frame).panel()->full;
  EXPECT_FALSE(free.max.x <= covered.min.x || covered.max.x <= free.min.x || free.max.y <= covered.min.y ||
               covered.max.y <= free.min.y)
      << "with the button hidden the sign stands where it would";
}

// The player's character stays in sight: a wish over a customer just in front of it stacks up
// above the character instead of covering it, and the character's own speech stays where it is.
TEST_F(Bubbles, BubblesStackAboveTheCharacterTheSceneKeepsInSight) {
  engine::GameObject& character = world.createObject("Player");
  character.transform().setPosition({0, -1, 0});
  engine::GameObject& screen = world.createObject("Canvas");
  engine::BubbleArea& area = *screen.addComponent<engine::BubbleArea>();
  area.clearHeight = 1.8f;
  const auto rowOf = [&](engine::Vec3 at) { return 960 - camera->worldToScreenPoint(at, {540, 960}).y; };
  const float headRow = rowOf({0, 0.8f, 0});
  bubble({0.1f, -0.5f, 0}, "0/1", "icon/table");  // over a customer at the character's middle
  ASSERT_LT(collect().panel()->full.min.y, headRow) << "without a kept thing it covers the character";

  area.keepClear = &character.transform();
  const engine::Rect moved = collect().panel()->full;
  EXPECT_GE(moved.min.y, headRow) << "now above the character's head";
  EXPECT_LT(moved.min.y, headRow + 20) << "and no further than it must";
  for (const engine::Vec2 frame : {engine::Vec2(1080, 1920), engine::Vec2(960, 540)}) {
    const float head = frame.y - camera->worldToScreenPoint({0, 0.8f, 0}, frame).y;
    EXPECT_GE(collect(frame).panel()->full.min.y, head) << frame.x;
  }

  // A bubble well beside the character stands where it always would.
  const engine::Vec3 aside{-3, 1.5f, 0};
  bubble(aside, "far off");
  const float asideX = camera->worldToScreenPoint(aside, {540, 960}).x;
  int checked = 0;
  for (const InterfaceImage& image : collect().images)
    if (Drawn::isBackground(image) && !image.round && image.full.min.x < asideX &&
        asideX < image.full.max.x) {
      EXPECT_NEAR(image.full.min.y, rowOf(aside) + InterfaceDrawList::kBubbleTail, 0.5f);
      ++checked;
    }
  EXPECT_EQ(checked, 1);
}

// A fading bubble (a "+100" rising from the cash) fades its picture with its words.
TEST_F(Bubbles, ABubblesPictureFadesWithItsWords) {
  engine::ScreenBubble& b = bubble({0, 0, 0}, "+100", "icon/coin");
  b.color.a = 0.4f;
  const Drawn drawn = collect();
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_FLOAT_EQ(drawn.texts[0].color.a, 0.4f);
  int pictureShapes = 0;
  for (const InterfaceImage& image : drawn.images) {
    if (Drawn::isBackground(image) || Drawn::isOutline(image)) continue;
    ++pictureShapes;
    EXPECT_LE(image.color.a, 0.4f + 1e-4f);
  }
  EXPECT_GE(pictureShapes, 2) << "the coin is drawn";
}

TEST(InterfaceIcons, EveryPictureIsSeveralColouredShapesInsideTheSquareOfItsRectangle) {
  const char* names[] = {"chair", "table",      "tshirt",   "socks", "nails", "pipe",   "tiles", "idol",
                         "log",   "wool",       "box",      "coin",  "tree",  "sheep",  "ore",   "stone",
                         "shop",  "lumberjack", "shepherd", "miner", "mason", "cashier"};
  const engine::Rect wide{{0, 0}, {200, 100}};
  // The largest square centred in the 200 x 100 rectangle has side 100, so it starts at (200 -
  // 100) / 2 = 50. A picture stretched to the full width would stick out of it.
  const engine::Rect square{{50, 0}, {150, 100}};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string sprite = std::string(InterfaceIcons::kPrefix) + name;
    EXPECT_TRUE(InterfaceIcons::isIcon(sprite));
    std::vector<InterfaceImage> shapes;
    ASSERT_TRUE(InterfaceIcons::append(sprite, wide, {1, 1, 1, 1}, shapes));
    EXPECT_GE(shapes.size(), 2u);
    // Only red, green and blue are compared, so shapes that differ just in transparency count as
    // one colour.
    std::set<std::tuple<float, float, float>> colours;
    for (const InterfaceImage& shape : shapes) {
      EXPECT_TRUE(inside(shape.full, square));
      colours.insert({shape.color.r, shape.color.g, shape.color.b});
    }
    EXPECT_GE(colours.size(), 2u) << "a picture is more than a blot";
  }
  std::vector<InterfaceImage> none;
  // Both a picture that does not exist and a name without the icon prefix are refused, and a
  // refusal must leave the output empty.
  EXPECT_FALSE(InterfaceIcons::append("icon/nothing", wide, {1, 1, 1, 1}, none));
  EXPECT_FALSE(InterfaceIcons::append("circle", wide, {1, 1, 1, 1}, none));
  EXPECT_TRUE(none.empty());
}

TEST(InterfaceIcons, EachKindOfStaffHasAPortraitOfItsOwn) {
  const char* kinds[] = {"icon/lumberjack", "icon/shepherd", "icon/miner", "icon/mason", "icon/cashier"};
  // Equal portraits collapse into one entry of the set, so its final size counts the distinct
  // looks.
  std::set<std::vector<std::tuple<float, float, float, float, float>>> portraits;
  for (const char* kind : kinds) {
    std::vector<InterfaceImage> shapes;
    ASSERT_TRUE(InterfaceIcons::append(kind, {{0, 0}, {100, 100}}, {1, 1, 1, 1}, shapes));
    // A look is the list of shapes in drawing order, each by its lower-left corner and colour.
    // Shape sizes are not part of it, so two portraits differing only in size would count as the
    // same.
    std::vector<std::tuple<float, float, float, float, float>> look;
    for (const InterfaceImage& s : shapes)
      look.emplace_back(s.full.min.x, s.full.min.y, s.color.r, s.color.g, s.color.b);
    portraits.insert(look);
  }
  EXPECT_EQ(portraits.size(), std::size(kinds));
}

TEST(InterfaceIcons, APictureSpriteOnAnImageIsDrawnAsItsShapesTintedAndRoundedPanelsScaleWithTheCanvas) {
  engine::World world;
  world.step(1.0 / 60);
  engine::Canvas& canvas = engine::testing::makeCanvas(world);
  engine::UiRect& face = engine::testing::makeWidget(world, "Face", canvas, {0, 0}, {100, 100});
  engine::UiImage& image = *face.gameObject().getComponent<engine::UiImage>();
  image.sprite = "icon/miner";
  image.color = {0.5f, 0.5f, 0.5f, 1};  // a locked row's grey
  InterfaceDrawList list;
  list.collect(world, {540, 960});
  // One image widget turns into several items, one for each shape of the picture.
  ASSERT_GT(list.items().size(), 3u);
  for (const InterfaceItem& item : list.items()) {
    // std::get throws if the item is text, so this also checks that a picture brings no words with
    // it.
    const auto& shape = std::get<InterfaceImage>(item);
    // The tint multiplies each colour, so even a pure white shape ends at 1 x 0.5 = 0.5 and no
    // channel may be brighter.
    EXPECT_LE(std::max({shape.color.r, shape.color.g, shape.color.b}), 0.5f + 1e-6f);
    EXPECT_TRUE(inside(shape.full, {{0, 0}, {100, 100}}));
  }

  image.sprite = "icon/no-such-picture";  // a typo still shows where the picture goes
  image.cornerRadius = 12;
  // The world still has its 540 x 960 screen, so the frame is twice as large both ways: the 100
  // unit widget becomes 200 pixels and the corner radius 12 becomes 24.
  list.collect(world, {1080, 1920});  // stretched twice
  ASSERT_EQ(list.items().size(), 1u);
  const auto& plain = std::get<InterfaceImage>(list.items()[0]);
  EXPECT_EQ(plain.full, (engine::Rect{{0, 0}, {200, 200}}));
  EXPECT_FLOAT_EQ(plain.cornerRadius, 24);
}

// Every picture the game scene names (wishes, portraits, pad badges) is one the interface draws.
TEST(InterfaceIcons, EveryPictureTheGameSceneNamesExists) {
  SceneWorld scene("GamePlay");
  ASSERT_TRUE(scene.loaded) << scene.error;
  engine::World& world = scene.world;
  std::vector<std::string> named;
  for (const Generic::GameData* data : world.findObjectsOfType<Generic::GameData>())
    for (const Generic::Customer_data& wish : data->CustomerDatas) named.push_back("icon/" + wish.image);
  for (const Generic::EmployeeHandler* staff : world.findObjectsOfType<Generic::EmployeeHandler>())
    for (const Generic::Employees& kind : staff->employeeData.employees) {
      named.push_back(kind.faceImage_enable);
      named.push_back(kind.faceImage_disable);
    }
  int badges = 0;
  for (const engine::ScreenBubble* bubble : world.findObjectsOfType<engine::ScreenBubble>(true))
    if (!bubble->icon.empty()) {
      named.push_back(bubble->icon);
      ++badges;
    }
  EXPECT_GE(badges, 40) << "pads, machines' points and empty shelves each show a picture";
  EXPECT_GT(named.size(), 50u);
  for (const std::string& sprite : named) EXPECT_TRUE(InterfaceIcons::isIcon(sprite)) << sprite;
}

// So does every picture of the workshop: its signs and badges, and its customers' wishes.
TEST(InterfaceIcons, EveryPictureTheWorkshopNamesExists) {
  SceneWorld scene("Workshop");
  ASSERT_TRUE(scene.loaded) << scene.error;
  engine::World& world = scene.world;
  std::vector<std::string> named;
  for (const engine::ScreenBubble* bubble : world.findObjectsOfType<engine::ScreenBubble>(true))
    if (!bubble->icon.empty()) named.push_back(bubble->icon);
  int wishes = 0;
  for (const Generic::BubbleText* copier : world.findObjectsOfType<Generic::BubbleText>(true))
    for (const Generic::BubbleIcon& choice : copier->iconsWhile) {
      EXPECT_NE(choice.whileActive.get(), nullptr) << choice.icon;
      named.push_back(choice.icon);
      ++wishes;
    }
  EXPECT_GE(wishes, 8) << "each customer look pictures every kind it may want";
  EXPECT_GT(named.size(), 30u);
  for (const std::string& sprite : named) EXPECT_TRUE(InterfaceIcons::isIcon(sprite)) << sprite;
}

// The workshop's screen as the site's: its balance in a rounded panel beside a gold coin, a rounded
// "< Site" button, readable text at a phone's size, a large one's and a landscape window's, and no
// bubble of the world over the bar.
TEST(WorkshopInterface, TheBalanceAndTheButtonAreRoundedPanelsAndNoBubbleReachesTheirBar) {
  SceneWorld scene("Workshop");
  ASSERT_TRUE(scene.loaded) << scene.error;
  engine::World& world = scene.world;
  for (const engine::Vec2 frame :
       {engine::Vec2(540, 960), engine::Vec2(1080, 1920), engine::Vec2(960, 540)}) {
    engine::Input::of(world).setScreenSize(frame);
    for (int i = 0; i < 3; ++i) world.step(1.0 / 60);
    InterfaceDrawList list;
    list.collect(world, frame);
    const auto& items = list.items();
    const auto textAt = [&](std::string_view words) -> const InterfaceText* {
      for (const InterfaceItem& item : items)
        if (const auto* text = std::get_if<InterfaceText>(&item); text && text->text == words) return text;
      return nullptr;
    };
    // The smallest rounded image around a rectangle, and where it stands in the list.
    const auto roundedAround =
        [&](const engine::Rect& inner) -> std::pair<const InterfaceImage*, std::size_t> {
      std::pair<const InterfaceImage*, std::size_t> best{nullptr, 0};
      for (std::size_t i = 0; i < items.size(); ++i)
        if (const auto* image = std::get_if<InterfaceImage>(&items[i]);
            image && image->cornerRadius > 0 && inside(inner, image->full) &&
            (!best.first || image->full.size().x < best.first->full.size().x))
          best = {image, i};
      return best;
    };
    const engine::Rect framed{{0, 0}, frame};
    const float scale = std::sqrt(frame.x / 540 * frame.y / 960);

    const InterfaceText* balance = textAt("100");
    ASSERT_NE(balance, nullptr) << frame.x;
    EXPECT_GE(balance->pixelHeight, 36 * scale - 1) << "the balance reads at a glance";
    const auto [wallet, walletAt] = roundedAround(balance->rect);
    ASSERT_NE(wallet, nullptr) << "the balance lies in a rounded panel";
    EXPECT_TRUE(inside(wallet->full, framed));
    int coins = 0;
    for (const InterfaceItem& item : items)
      if (const auto* image = std::get_if<InterfaceImage>(&item);
          image && image->round && inside(image->full, wallet->full) && image->color.r > 0.9f &&
          image->color.g > 0.6f && image->color.b < 0.4f &&
          image->full.max.x <= balance->rect.min.x + balance->rect.size().x * 0.5f)
        ++coins;
    EXPECT_GE(coins, 1) << "a gold coin left of the figure, in the panel";

    const InterfaceText* back = textAt("< Site");
    ASSERT_NE(back, nullptr);
    EXPECT_GE(back->pixelHeight, 22 * scale - 1);
    const auto [button, buttonAt] = roundedAround(back->rect);
    ASSERT_NE(button, nullptr) << "the button is a rounded panel";
    EXPECT_TRUE(inside(button->full, framed));
    EXPECT_TRUE(button->full.max.x <= wallet->full.min.x || wallet->full.max.x <= button->full.min.x)
        << "the button and the balance side by side";

    // Bubbles come before the screen's widgets; none reaches up into the bar.
    const float barLine = frame.y - 96 * scale;
    const std::size_t firstWidget = std::min(walletAt, buttonAt);
    int bubbleItems = 0;
    for (std::size_t i = 0; i < firstWidget; ++i) {
      if (const auto* image = std::get_if<InterfaceImage>(&items[i])) {
        EXPECT_LE(image->full.max.y, barLine + 2 * scale + 0.01f) << "item " << i << " at " << frame.x;
        ++bubbleItems;
      }
    }
    EXPECT_GT(bubbleItems, 10) << "the yard's signs show as bubbles";
  }
}

// The yard's signs at any shape of window, portrait or landscape: where the bar leaves little room
// above, signs still find a free place rather than pile on each other under it.
TEST(WorkshopInterface, NoTwoOfTheYardsSignsCoverEachOtherAtAnyWindowShape) {
  SceneWorld scene("Workshop");
  ASSERT_TRUE(scene.loaded) << scene.error;
  engine::World& world = scene.world;
  for (int i = 0; i < 3; ++i) world.step(1.0 / 60);
  for (const engine::Vec2 frame : {engine::Vec2(540, 960), engine::Vec2(960, 540), engine::Vec2(1280, 600),
                                   engine::Vec2(800, 800), engine::Vec2(420, 1000)}) {
    engine::Input::of(world).setScreenSize(frame);
    world.step(1.0 / 60);
    InterfaceDrawList list;
    list.collect(world, frame);
    // Each sign's panel: the smallest rounded panel round its words.
    std::vector<std::pair<std::string, engine::Rect>> signs;
    for (const InterfaceItem& item : list.items()) {
      const auto* text = std::get_if<InterfaceText>(&item);
      if (!text) continue;
      const InterfaceImage* panel = nullptr;
      for (const InterfaceItem& other : list.items())
        if (const auto* image = std::get_if<InterfaceImage>(&other);
            image && !image->round && image->cornerRadius > 0 && inside(text->rect, image->full) &&
            (!panel || image->full.size().x < panel->full.size().x))
          panel = image;
      if (panel) signs.emplace_back(std::string(text->text), panel->full);
    }
    const float barLine = frame.y - 96 * std::sqrt(frame.x / 540 * frame.y / 960);
    int bubbles = 0;
    for (std::size_t a = 0; a < signs.size(); ++a) {
      if (signs[a].second.min.y > barLine) continue;  // the bar's own widgets
      ++bubbles;
      for (std::size_t b = a + 1; b < signs.size(); ++b) {
        if (signs[b].second.min.y > barLine) continue;
        const engine::Rect& p = signs[a].second;
        const engine::Rect& q = signs[b].second;
        const bool apart =
            p.max.x <= q.min.x || q.max.x <= p.min.x || p.max.y <= q.min.y || q.max.y <= p.min.y;
        EXPECT_TRUE(apart) << "\"" << signs[a].first << "\" and \"" << signs[b].first << "\" overlap at "
                           << frame.x << "x" << frame.y;
      }
    }
    EXPECT_GT(bubbles, 5) << frame.x << "x" << frame.y;
    // The greeting, and the first arrow where the frame is wide enough to see the log pile at all.
    for (const std::string_view words : {"Hi!", "Take logs"}) {
      if (words != "Hi!" && frame.x < 540) continue;
      EXPECT_TRUE(
          std::any_of(signs.begin(), signs.end(), [&](const auto& sign) { return sign.first == words; }))
          << words << " at " << frame.x << "x" << frame.y;
    }
  }
}

}  // namespace
}  // namespace render::testing
