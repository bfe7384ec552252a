// Canvas scaling and rectangle layout: anchors, pivot, size, nesting and the transform's offset
// and scale.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiBuilders.h"

namespace engine::testing {
namespace {

// Allows a thousandth of a unit on each edge, since the layout is worked out in floats.
void expectRect(const Rect& actual, Vec2 min, Vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

// Sets the screen the way the front end does: fed, then applied by the next frame.
void setScreen(World& world, Vec2 pixels) {
  Input::of(world).setScreenSize(pixels);
  world.step(1.0 / 60);
}

// The reference size is 540 x 960, so a 1080 x 960 screen is 2 times as wide and 1 times as high.
// Halfway between them is the square root of 2 x 1, not 1.5. For 270 x 1920 the ratios 0.5 and 2
// cancel out to 1.
TEST(CanvasScale, ScaleWithScreenSizeBlendsWidthAndHeightMatches) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const std::vector<Case> cases = {
      {{540, 960}, 0.5f, 1.0f},
      {{1080, 1920}, 0.5f, 2.0f},
      {{1080, 960}, 0.0f, 2.0f},             // width only
      {{1080, 960}, 1.0f, 1.0f},             // height only
      {{1080, 960}, 0.5f, std::sqrt(2.0f)},  // halfway in log space
      {{270, 1920}, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    World world;
    Canvas& canvas = makeCanvas(world);
    canvas.matchWidthOrHeight = c.match;
    setScreen(world, c.screen);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // Whatever the scale, the root frame covers exactly the whole screen in pixels.
    expectRect(canvas.rootFrame().screenRect(), {0, 0}, c.screen);
  }
}

TEST(CanvasScale, ConstantPixelSizeAndNoInputModelAndWorldSpace) {
  World world;
  Canvas& canvas = makeCanvas(world);
  EXPECT_EQ(canvas.screenSize(), Vec2(540, 960)) << "without an input model: the reference resolution";
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas.constantScale = 3.0f;
  EXPECT_EQ(canvas.scaleFactor(), 3.0f);
  // `rect` is in canvas units: 540 x 960 pixels at a scale of 3 make 180 x 320 units.
  expectRect(canvas.rootFrame().rect, {0, 0}, {180, 320});

  // In world space the scale is 1 even though constantScale is still 3, and the reference
  // resolution becomes the canvas's size around its origin.
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  canvas.referenceResolution = {200, 100};
  EXPECT_EQ(canvas.scaleFactor(), 1.0f);
  expectRect(canvas.rootFrame().screenRect(), {-100, -50}, {100, 50});  // centred on the object
}

// sizeDelta is added to the span between the anchors. For "stretch with margins" that is 540 - 20
// = 520 by 960 - 40 = 920 units, centred, so 10 and 20 units stay free at the sides, or 20 and 40
// pixels. In "right half, moved" the rectangle runs past the screen edge to 1090: it is not
// clipped.
TEST(UiRectLayout, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 min, max;  // in pixels, on a 1080 x 1920 screen (2 pixels per canvas unit)
  };
  const std::vector<Case> cases = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {440, 910}, {640, 1010}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40}, {220, 140}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {960, 1800}, {1060, 1900}},
      {"pivot at the top", {.5f, .5f}, {.5f, .5f}, {.5f, 1}, {0, 0}, {100, 50}, {440, 860}, {640, 960}},
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {20, 40}, {1060, 1880}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 1720}, {1080, 1920}},
      {"right half, moved", {.5f, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {0, 0}, {550, 0}, {1090, 1920}},
  };
  World world;
  Canvas& canvas = makeCanvas(world);
  setScreen(world, {1080, 1920});
  // One rectangle serves all the cases, and no frame runs between them, so screenRect must reflect
  // the fields as they are when it is called.
  UiRect& rect = *world.createObject("Widget", &canvas.transform()).addComponent<UiRect>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    expectRect(rect.screenRect(), c.min, c.max);
    EXPECT_EQ(rect.canvas(), &canvas);
  }
}

// The child is 200 - 20 = 180 wide, from 110 to 290. At scale 2 around (100, 200) its inset of 10
// becomes 20 and its width 360, so it runs from 120 to 480. The panel's offset of (-50, 10) is not
// enlarged by the panel's own scale.
TEST(UiRectLayout, ChildrenLayOutInTheirParentAndFollowItsTransformScaleAndOffset) {
  World world;
  Canvas& canvas = makeCanvas(world);  // 540 x 960, one pixel per unit
  UiRect& panel = makeWidget(world, "Panel", canvas, {100, 200}, {200, 100});
  GameObject& plain = world.createObject("Plain", &panel.transform());  // no rect: passed through
  UiRect& child = *world.createObject("Child", &plain.transform()).addComponent<UiRect>();
  child.anchorMin = {0, 0};
  child.anchorMax = {1, 0};
  child.pivot = {0.5f, 0};
  child.sizeDelta = {-20, 30};  // a strip along the bottom, 10 in from each side
  expectRect(child.screenRect(), {110, 200}, {290, 230});

  panel.transform().setLocalScale({2, 2, 1});  // around the panel's pivot, its lower-left corner
  expectRect(panel.screenRect(), {100, 200}, {500, 400});
  expectRect(child.screenRect(), {120, 200}, {480, 260});

  panel.transform().setLocalPosition({-50, 10, 0});  // a tween moving the object
  expectRect(panel.screenRect(), {50, 210}, {450, 410});
  expectRect(child.screenRect(), {70, 210}, {430, 270});

  // Tests the panel's exact upper-right corner; one pixel past the right edge is already outside.
  EXPECT_TRUE(panel.containsScreenPoint({450, 410})) << "edges count";
  EXPECT_FALSE(panel.containsScreenPoint({451, 300}));
}

// The anchors, the pivot, the parent's scale of 0.5, the canvas scale of 2 and the knob's own
// offset of (7, -3) all affect where it lands. moveToScreenPoint has to undo every one of them to
// reach the target.
TEST(UiRectLayout, MovingThePivotToAScreenPointRoundTripsWhateverTheAnchors) {
  World world;
  Canvas& canvas = makeCanvas(world);
  setScreen(world, {1080, 1920});
  UiRect& panel = makeWidget(world, "Panel", canvas, {40, 60}, {300, 300});
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  UiRect& knob = *world.createObject("Knob", &panel.transform()).addComponent<UiRect>();
  knob.anchorMin = {0.2f, 0.7f};
  knob.anchorMax = {0.2f, 0.7f};
  knob.pivot = {0.3f, 0.9f};
  knob.transform().setLocalPosition({7, -3, 0});
  // All three targets lie outside the panel, which covers (80, 120) to (380, 420) in pixels, so
  // the move must not be limited to the parent.
  for (Vec2 target : {Vec2(500, 700), Vec2(0, 0), Vec2(1079.5f, 3)}) {
    knob.moveToScreenPoint(target);
    EXPECT_NEAR(knob.screenPivot().x, target.x, 1e-3f);
    EXPECT_NEAR(knob.screenPivot().y, target.y, 1e-3f);
    const Rect r = knob.screenRect();
    // Finds the pivot a second way, from the rectangle's corner plus 0.3 and 0.9 of its size, so
    // screenPivot and screenRect cannot disagree.
    EXPECT_NEAR(r.min.x + 0.3f * r.size().x, target.x, 1e-3f) << "the pivot is where the rect says";
    EXPECT_NEAR(r.min.y + 0.9f * r.size().y, target.y, 1e-3f);
  }
}

// A UiRect on the canvas object itself ignores its own size, here 10 x 10, and takes the whole
// canvas. One with no canvas above it still gives a rectangle: its default 100 x 100 centred on
// the origin.
TEST(UiRectLayout, TheRectOnTheCanvasObjectIsTheWholeCanvas) {
  World world;
  Canvas& canvas = makeCanvas(world);
  UiRect& own = *canvas.gameObject().addComponent<UiRect>();
  own.sizeDelta = {10, 10};
  expectRect(own.screenRect(), {0, 0}, {540, 960});
  UiRect& loose = *world.createObject("Loose").addComponent<UiRect>();
  EXPECT_EQ(loose.canvas(), nullptr);
  expectRect(loose.screenRect(), {-50, -50}, {50, 50});  // outside any canvas: an empty origin
}

// A quarter fill cuts the width to 200 x 0.25 = 50, or with the vertical method the height to 20 x
// 0.25 = 5. The radial method returns the full rectangle, since a sweep cannot be shown by
// shrinking it. Amounts outside 0 to 1 are clamped.
TEST(UiWidgets, ImageFillAndTextVisibleCharacters) {
  World world;
  Canvas& canvas = makeCanvas(world);
  UiImage& bar = *makeWidget(world, "Bar", canvas, {0, 0}, {200, 20}).gameObject().getComponent<UiImage>();
  const Rect full{{0, 0}, {200, 20}};
  bar.setFillAmount(0.25f);
  expectRect(bar.filledRect(full), {0, 0}, {50, 20});
  bar.fillMethod = FillMethod::Vertical;
  expectRect(bar.filledRect(full), {0, 0}, {200, 5});
  bar.fillMethod = FillMethod::Radial360;
  expectRect(bar.filledRect(full), {0, 0}, {200, 20});
  bar.setFillAmount(1.7f);
  EXPECT_EQ(bar.fill(), 1.0f);
  bar.setFillAmount(-2.0f);
  EXPECT_EQ(bar.fill(), 0.0f);

  UiText& label = *world.createObject("Label", &canvas.transform()).addComponent<UiText>();
  label.setText("Loading..45%");
  EXPECT_EQ(label.characterCount(), 12);
  EXPECT_EQ(label.visibleText(), "Loading..45%");
  // The limit cuts the visible text but leaves the text itself alone: 0 shows nothing, and a limit
  // above the 12 characters shows them all.
  label.maxVisibleCharacters = 4;
  EXPECT_EQ(label.visibleText(), "Load");
  label.maxVisibleCharacters = 0;
  EXPECT_EQ(label.visibleText(), "");
  label.maxVisibleCharacters = 50;
  EXPECT_EQ(label.visibleText(), "Loading..45%");
}

}  // namespace
}  // namespace engine::testing
