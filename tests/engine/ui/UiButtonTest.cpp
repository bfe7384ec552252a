// Buttons: clicks run designer bindings and code listeners, only while interactable; the image
// shows the state. Also: the widgets load from a scene file with their designer values.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/engine/ui/UiBuilders.h"

namespace engine::testing {
namespace {

// Fixture with one button in the canvas's lower-left corner, covering (0, 0) to (100, 100). A code
// listener counts its clicks, and taps travel the full way through the input and the dispatcher.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    rect.sizeDelta = {100, 100};
    button = rect.gameObject().addComponent<UiButton>();
    button->onClick.addListener([this] { ++clicks; });
  }
  // A frame runs after the press and another after the release, so the two are delivered in
  // separate steps. The finger does not move and is up again at the end, so taps can follow one
  // another with the same finger.
  void tap(Vec2 at) {
    input.pointerDown(0, at);
    world.step(1.0 / 60);
    input.pointerUp(0, at);
    world.step(1.0 / 60);
  }

  World world;
  PointerDispatcher& dispatcher = PointerDispatcher::of(world);
  Input& input = Input::of(world);
  Canvas& canvas = makeCanvas(world);
  UiRect& rect = makeWidget(world, "Buy", canvas, {0, 0}, {100, 100});
  UiButton* button = nullptr;
  int clicks = 0;
};

TEST_F(Buttons, AClickRunsTheDesignerBindingsAndTheCodeListeners) {
  Probe& shop = *world.createObject("Shop").addComponent<Probe>();
  // A binding as a designer would set it up: the target component, the name of the method to call
  // and no arguments. The probe's call count shows that the method was found and run.
  button->onClick.bindings().push_back({&shop, "Ping", {}});
  tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shop.calls, 1);
  tap({150, 50});  // beside it
  EXPECT_EQ(clicks, 1);

  // Clears only what addListener added: the next tap leaves clicks at 1 while the binding brings
  // the probe's count to 2.
  button->onClick.removeAllListeners();
  tap({50, 50});
  EXPECT_EQ(clicks, 1) << "code listeners removed";
  EXPECT_EQ(shop.calls, 2) << "designer bindings stay";
}

// The colours are set before setInteractable, which then shows the matching one on the image at
// once, with no frame in between.
TEST_F(Buttons, NotInteractableItIgnoresClicksAndShowsTheDisabledColour) {
  UiImage& image = *rect.gameObject().getComponent<UiImage>();
  button->normalColor = {1, 1, 1, 1};
  button->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  button->setInteractable(false);
  EXPECT_EQ(image.color, button->disabledColor);
  tap({50, 50});
  EXPECT_EQ(clicks, 0);

  button->setInteractable(true);
  EXPECT_EQ(image.color, button->normalColor);
  tap({50, 50});
  EXPECT_EQ(clicks, 1);

  button->setEnabled(false);
  tap({50, 50});
  EXPECT_EQ(clicks, 1) << "a disabled button takes no clicks";
  button->setEnabled(true);
  // An inactive object blocks the tap just as a disabled button does. Only the tap after it is
  // active again counts, which takes clicks from 1 to 2.
  rect.gameObject().setActive(false);  // its panel switched off
  tap({50, 50});
  rect.gameObject().setActive(true);
  tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

// With targetGraphic set, the state colour goes to that image alone, and the button's own image
// keeps its default colour.
TEST_F(Buttons, TheTargetGraphicMayBeAnotherImage) {
  UiImage& frame =
      *makeWidget(world, "Frame", canvas, {0, 0}, {120, 120}).gameObject().getComponent<UiImage>();
  button->targetGraphic = &frame;
  button->setInteractable(false);
  EXPECT_EQ(frame.color, button->disabledColor);
  EXPECT_EQ(rect.gameObject().getComponent<UiImage>()->color, Color{}) << "its own image left alone";
}

// Writes a small scene to a temporary folder, loads it through the real loader and checks the
// components it creates. No frame runs after the load, so the disabled colour and the hidden stick
// must already be in place when loading ends.
TEST(UiScene, WidgetsLoadFromASceneWithTheirDesignerValues) {
  engine::test::TempDirectory assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  // The stream is a temporary, so the file is closed at the end of this statement, before the
  // loader reads it. The file name matches the scene name passed to loadSceneNow.
  std::ofstream(assets.path() / "scenes" / "Hud.json") << R"({
    "objects": [
      { "name": "Canvas",
        "components": [ { "type": "Canvas", "sortOrder": 2, "matchWidthOrHeight": 1 } ],
        "children": [
          { "name": "Hire",
            "components": [
              { "type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                "anchoredPosition": [-10, 10], "sizeDelta": [120, 60] },
              { "type": "UiImage", "sprite": "button_green", "fillMethod": "Radial360",
                "color": "#ff000080" },
              { "type": "UiButton", "interactable": false, "disabledColor": [0, 0, 0, 0.25] } ],
            "children": [
              { "name": "Label",
                "components": [ { "type": "UiRect" },
                  { "type": "UiText", "text": "HIRE", "fontSize": 30, "alignment": "LowerRight" } ] } ] },
          { "name": "Stick",
            "components": [ { "type": "UiRect", "anchorMax": [1, 0.5], "anchorMin": [0, 0] },
                            { "type": "Joystick", "background": "Canvas/Stick/Back",
                              "handle": "Canvas/Stick/Back/Knob", "radius": 60 } ],
            "children": [ { "name": "Back", "components": [ { "type": "UiRect" }, { "type": "UiImage" } ],
                            "children": [ { "name": "Knob", "components": [ { "type": "UiRect" } ] } ] } ] }
        ] }
    ]
  })";
  // The world is given a pointer to the loader, so the loader is declared first and outlives it.
  SceneLoader loader(assets.path());
  World world;
  world.setSceneSource(&loader);
  std::string error;
  // Stops on a failed load, with the loader's message, because the checks below use the found
  // objects directly.
  ASSERT_TRUE(world.loadSceneNow("Hud", error)) << error;

  GameObject* hire = world.find("Canvas/Hire");
  ASSERT_NE(hire, nullptr);
  // Anchor and pivot are the lower-right corner of a canvas 540 units wide. The offset (-10, 10)
  // puts the right edge at 530 and the bottom at 10; the size 120 x 60 gives the left edge 410 and
  // the top 70.
  EXPECT_EQ(hire->getComponent<UiRect>()->screenRect(), (Rect{{410, 10}, {530, 70}}));
  EXPECT_EQ(hire->getComponent<UiImage>()->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(hire->getComponent<UiImage>()->sprite, "button_green");
  EXPECT_FALSE(hire->getComponent<UiButton>()->interactable());
  // The file gives the image a red colour, but the button is not interactable, so its disabled
  // colour replaces it during loading.
  EXPECT_EQ(hire->getComponent<UiImage>()->color, (Color{0, 0, 0, 0.25f}))
      << "the disabled look from the start";
  const UiText* label = world.find("Canvas/Hire/Label")->getComponent<UiText>();
  EXPECT_EQ(label->text, "HIRE");
  EXPECT_EQ(label->alignment, TextAlignment::LowerRight);
  const Joystick* stick = world.find("Canvas/Stick")->getComponent<Joystick>();
  EXPECT_EQ(stick->radius, 60.0f);
  // The scene names the background by its path, and that object is a child listed after the
  // Joystick itself, so the reference must still resolve.
  ASSERT_TRUE(stick->background);
  EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "a floating stick starts hidden";
  EXPECT_EQ(world.find("Canvas")->getComponent<Canvas>()->sortOrder, 2);
}

}  // namespace
}  // namespace engine::testing
