// What the interface draws, read from the widgets: stacking order, what is left out, pixels from the
// bottom-left corner stretched to the frame, fills and label sizes.
#include <string>
#include <variant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiText.h"
#include "render/InterfaceDrawList.h"
#include "tests/engine/ui/UiBuilders.h"

namespace render::testing {
namespace {

using engine::testing::makeCanvas;
using engine::testing::makeWidget;
using ::testing::ElementsAre;

// On the canvases' own 540 x 960 screen one canvas unit is one pixel.
class InterfaceList : public ::testing::Test {
 protected:
  // The world steps once before any widget is made, so each test builds its canvases in a running
  // world.
  void SetUp() override { world.step(1.0 / 60); }

  // A widget whose image's red channel names it.
  engine::UiRect& tagged(engine::Component& parent, int tag, engine::Vec2 position = {0, 0},
                         engine::Vec2 size = {50, 50}) {
    engine::UiRect& rect = makeWidget(world, ("W" + std::to_string(tag)).c_str(), parent, position, size);
    // Tag 11 is stored as red 0.11. Tags should stay between 0 and 100 to remain valid colours,
    // and alpha is 1 because a clear image would not be drawn.
    rect.gameObject().getComponent<engine::UiImage>()->color = engine::Color{tag / 100.0f, 0, 0, 1};
    return rect;
  }
  std::vector<int> tagsDrawn(engine::Vec2 frame = {540, 960}) {
    list.collect(world, frame);
    // Tags come back in drawing order, the first one painted lowest. Red x 100 is rounded to the
    // nearest whole number because a float such as 0.11 may land just under it, and text items are
    // passed over.
    std::vector<int> tags;
    for (const InterfaceItem& item : list.items())
      if (const auto* image = std::get_if<InterfaceImage>(&item))
        tags.push_back(static_cast<int>(std::lround(image->color.r * 100)));
    return tags;
  }
  // The reference points into the list, so it is good only until the next collect. A wrong count
  // is reported without stopping the test, and an empty list or a text item then throws.
  const InterfaceImage& onlyImage(engine::Vec2 frame = {540, 960}) {
    list.collect(world, frame);
    EXPECT_EQ(list.items().size(), 1u);
    return std::get<InterfaceImage>(list.items().at(0));
  }

  engine::World world;
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(world);
  engine::Input& input = engine::Input::of(world);
  InterfaceDrawList list;
};

TEST_F(InterfaceList, CanvasesStackBySortOrderThenSceneOrderAndChildrenOverTheirParents) {
  // This canvas is made first but has the highest sort order, so creation order alone would put it
  // at the bottom.
  engine::Canvas& top = makeCanvas(world, "Top", 1);
  engine::Canvas& first = makeCanvas(world, "First", 0);
  engine::Canvas& second = makeCanvas(world, "Second", 0);
  engine::UiRect& parent = tagged(top, 10);
  tagged(parent, 11);
  tagged(top, 12);
  // Second gets its widget before First does, which shows that the order of the canvases decides
  // and not the order of their widgets.
  tagged(second, 30);
  tagged(first, 20);
  // A canvas under a widget lays out and stacks on its own, not inside its parent.
  engine::Canvas& nested = *world.createObject("Nested", &parent.transform()).addComponent<engine::Canvas>();
  nested.sortOrder = -1;
  tagged(nested, 40);
  // Sort order -1 puts the nested canvas lowest, then come the two at 0 in scene order, then Top,
  // where 10 lies under its child 11 and the later sibling 12 is over both.
  EXPECT_THAT(tagsDrawn(), ElementsAre(40, 20, 30, 10, 11, 12));
}

TEST_F(InterfaceList, InactiveObjectsDisabledWidgetsAndWorldCanvasesDrawNothing) {
  engine::Canvas& canvas = makeCanvas(world);
  engine::UiRect& hidden = tagged(canvas, 1);
  // Active itself, but hidden through its parent, which is switched off on the next line.
  tagged(hidden, 2);
  hidden.gameObject().setActive(false);
  tagged(canvas, 3).gameObject().getComponent<engine::UiImage>()->setEnabled(false);
  tagged(canvas, 4).gameObject().getComponent<engine::UiImage>()->color.a = 0;  // a clear touch surface
  tagged(canvas, 5).gameObject().getComponent<engine::UiImage>()->fillAmount = 0;
  tagged(canvas, 6);
  engine::Canvas& off = makeCanvas(world, "Off");
  tagged(off, 7);
  off.gameObject().setActive(false);
  engine::Canvas& inWorld = makeCanvas(world, "InWorld");
  inWorld.renderMode = engine::CanvasRenderMode::WorldSpace;
  tagged(inWorld, 8);
  // Every other tag is left out for a reason of its own, so a wrong extra number here tells which
  // rule broke.
  EXPECT_THAT(tagsDrawn(), ElementsAre(6));
}

TEST_F(InterfaceList, AnIdleStickShowsNothingAndAFingerShowsItsBackgroundAndKnobUnderIt) {
  engine::Canvas& canvas = makeCanvas(world);
  // The area has no image of its own, so only the background and the knob can appear in the list.
  engine::UiRect& area = makeWidget(world, "Area", canvas, {0, 0}, {540, 480}, false);
  engine::UiRect& back = tagged(area, 1, {100, 100}, {150, 150});
  back.pivot = engine::Vec2(0.5f);
  engine::UiRect& knob = tagged(back, 2, {0, 0}, {60, 60});
  knob.anchorMin = knob.anchorMax = knob.pivot = engine::Vec2(0.5f);
  engine::Joystick stick;
  stick.background = &back;
  stick.handle = &knob;
  area.gameObject().addComponent<engine::Joystick>(stick);
  // The stick needs this step to switch its background off; until then the two images would still
  // be drawn.
  world.step(1.0 / 60);
  EXPECT_THAT(tagsDrawn(), ElementsAre()) << "idle: the background object is off";

  // Pointer positions given to the input directly are already pixels from the bottom left, so
  // (300, 200) is inside the 540 x 480 area.
  input.pointerDown(3, {300, 200});
  world.step(1.0 / 60);
  ASSERT_THAT(tagsDrawn(), ElementsAre(1, 2));
  const auto& knobDrawn = std::get<InterfaceImage>(list.items()[1]);
  // The background was placed at (100, 100), so the knob can only be here if the whole stick moved
  // to where the finger came down.
  EXPECT_EQ(knobDrawn.shown.center(), engine::Vec2(300, 200)) << "the knob sits under the finger";
}

TEST_F(InterfaceList, RectanglesArePixelsFromTheBottomLeftStretchedToTheFrame) {
  engine::Canvas& canvas = makeCanvas(world);
  tagged(canvas, 1, {10, 20}, {100, 50});
  // The far corner is position plus size: 10 + 100 = 110 and 20 + 50 = 70.
  EXPECT_EQ(onlyImage().shown, (engine::Rect{{10, 20}, {110, 70}}));
  // The window grew and the input model has not heard yet: the interface stretches with it.
  EXPECT_EQ(onlyImage({1080, 1920}).shown, (engine::Rect{{20, 40}, {220, 140}}));
  // Once told, the canvas scales itself (two pixels per canvas unit) and nothing is stretched.
  input.setScreenSize({1080, 1920});
  world.step(1.0 / 60);
  // The same pixels come out of a different route: the canvas now supplies the factor 2 and the
  // frame's stretch is 1. Applying both would give four times the size.
  EXPECT_EQ(onlyImage({1080, 1920}).shown, (engine::Rect{{20, 40}, {220, 140}}));
}

TEST_F(InterfaceList, FillsCutTheImageAndARoundSpriteKeepsItsWholeRectangle) {
  engine::Canvas& canvas = makeCanvas(world);
  engine::UiImage& image =
      *tagged(canvas, 1, {0, 0}, {200, 100}).gameObject().getComponent<engine::UiImage>();
  // Horizontal and vertical fills shorten the shown rectangle and leave radial at 1, while a
  // radial fill keeps the rectangle whole and passes its fraction on.
  struct Case {
    engine::FillMethod method;
    float amount;
    engine::Rect shown;
    float radial;
  };
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0.5f, {{0, 0}, {100, 100}}, 1.0f},
      {engine::FillMethod::Vertical, 0.25f, {{0, 0}, {200, 25}}, 1.0f},
      {engine::FillMethod::Radial360, 0.3f, {{0, 0}, {200, 100}}, 0.3f},
      {engine::FillMethod::Horizontal, 1.7f, {{0, 0}, {200, 100}}, 1.0f},  // overshoot clamped
  };
  image.sprite = "circle";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    const InterfaceImage& drawn = onlyImage();
    // The cut runs from the left or the bottom: 200 x 0.5 = 100 wide, or 100 x 0.25 = 25 high. An
    // amount of 1.7 is held to 1 and shows everything.
    EXPECT_EQ(drawn.shown, c.shown);
    // The uncut rectangle is kept beside the cut one, so a partly filled circle still has its full
    // shape to be cut from.
    EXPECT_EQ(drawn.full, (engine::Rect{{0, 0}, {200, 100}}));
    EXPECT_FLOAT_EQ(drawn.radialFill, c.radial);
    EXPECT_TRUE(drawn.round);
  }
  image.sprite = "panel";
  EXPECT_FALSE(onlyImage().round) << "every other sprite is a rectangle";
}

TEST_F(InterfaceList, LabelsAreBakedAtTheCanvasSizeAndScaledByTheirWidget) {
  engine::Canvas& canvas = makeCanvas(world);
  engine::UiRect& rect = makeWidget(world, "Label", canvas, {0, 0}, {300, 60}, false);
  engine::UiText& label = *rect.gameObject().addComponent<engine::UiText>();
  label.text = "Loading..45%";
  label.fontSize = 30;
  // Only the first seven characters are shown, which drops the dots and the number.
  label.maxVisibleCharacters = 7;
  list.collect(world, {1080, 1920});  // stretched twice
  ASSERT_EQ(list.items().size(), 1u);
  const auto& text = std::get<InterfaceText>(list.items()[0]);
  EXPECT_EQ(text.text, "Loading");
  // The frame's stretch goes into the baked height, 30 x 2 = 60, so the scale stays 1.
  EXPECT_EQ(text.pixelHeight, 60);
  EXPECT_FLOAT_EQ(text.scale, 1.0f);

  rect.transform().setLocalScale({1.1f, 1.1f, 1});  // a button's press
  // Collecting again replaces the items, so the earlier text reference must not be used after this
  // line.
  list.collect(world, {540, 960});
  const auto& pressed = std::get<InterfaceText>(list.items().at(0));
  EXPECT_EQ(pressed.pixelHeight, 30) << "no new bake for every step of a pulse";
  EXPECT_FLOAT_EQ(pressed.scale, 1.1f);
  // The widget's own scale does reach its rectangle: 300 x 1.1 = 330.
  EXPECT_NEAR(pressed.rect.size().x, 330, 1e-3);

  // A label without words gives no item at all, not an empty one.
  label.text.clear();
  list.collect(world, {540, 960});
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace render::testing
