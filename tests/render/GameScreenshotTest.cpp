// The game scene as a player sees it at 540x960 at fixed moments: the intro on a fresh save, the
// built-in player's first visit, and the whole site bought with its staff and customers. The program
// draws each frame into a PNG; what stands where at that moment, and what it is, comes from the same
// game played here (SceneTwin). What pixels can show: the ground fills the top of the frame (no empty
// sky), the wallet's coin is drawn, the speech bubble wraps inside the frame, the people wear their
// own colours where they stand, machines cover their shapes, a pad being paid fills as far as it is
// paid, and a change of money shows as "+N" or "-N" under the wallet.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshLook.h"
#include "engine/view/ModelLook.h"
#include "game/customers/Customer_Controller.h"
#include "game/interface/MoneyPopup.h"
#include "game/interface/PadLook.h"
#include "game/machines/MachineController.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "tests/game/support/FullSiteSave.h"
#include "tests/render/FramePixels.h"
#include "tests/render/LooksChecks.h"
#include "tests/render/ProgramRun.h"
#include "tests/render/SceneTwin.h"

namespace render::testing {
namespace {

constexpr std::uint64_t kSeed = 3;

class GameScreenshot : public ::testing::Test {
 protected:
  // A fresh game, played by the built-in player when asked.
  static SceneTwin::Setup freshGame(bool autoplay) {
    SceneTwin::Setup setup("GamePlay", kSeed);
    setup.autoplay = autoplay;
    return setup;
  }
  // A game with every room, sub-room and shelf bought and all the staff hired: written into the
  // program's save folder, and the same into the store the twin plays on.
  SceneTwin::Setup fullSite() {
    engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
    std::string error;
    {
      const std::shared_ptr<engine::PreferenceStore> save = engine::SqlitePreferenceStore::open(saveDir());
      EXPECT_TRUE(Generic::test::writeFullSiteSave(loader, *save, error)) << error;
      save->save();
    }
    // Unseeded: the sanitizer build's leak check at exit trips over a seeded run of this save.
    SceneTwin::Setup setup("GamePlay");
    setup.save = std::make_shared<engine::MemoryPreferenceStore>();
    EXPECT_TRUE(Generic::test::writeFullSiteSave(loader, *setup.save, error)) << error;
    engine::PreferenceStore::setCurrent(nullptr);
    fullSite_ = true;
    return setup;
  }
  // The program's frame of the twin's moment.
  Image shoot(const SceneTwin& twin) {
    const auto png = scratch_.path() / ("game-" + std::to_string(twin.frame()) + ".png");
    last_ = runProgram(twin.programArguments() + " --save-dir " + saveDir().string() +
                       (fullSite_ ? "" : " --reset-save") + " --screenshot " + png.string() + " --at " +
                       std::to_string(twin.at()));
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  std::filesystem::path saveDir() const { return scratch_.path() / "save"; }

  ScratchAssets scratch_{"game"};
  ProgramResult last_;
  bool fullSite_ = false;
};

#define SKIP_WITHOUT_WINDOW()                                                                      \
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output; \
  ASSERT_EQ(image.width, 540) << last_.output;                                                     \
  ASSERT_EQ(image.height, 960)

// A customer of the main site: the look a customer wears is put on under its controller.
bool isSiteCustomer(const engine::GameObject& look) {
  const engine::Transform* parent = look.transform().parent();
  return parent && parent->gameObject().getComponent<Generic::Customer_Controller>();
}

const engine::GameObject& playerOf(const SceneTwin& twin) {
  return *twin.world().findWithTag("mainCharacter");
}

// Points spread through the inner part of a model's box, where the camera shows them, mostly show
// the model and not the ground round it (the colour most of a ring of ground points round it show).
void expectSilhouetteCoversItsBox(const Image& image, const SceneTwin& twin, const engine::ModelLook& look) {
  const engine::Model* model = look.resolvedModel();
  ASSERT_NE(model, nullptr);
  const engine::Transform& place = look.transform();
  const engine::Vec3 low = model->boundsMin, size = model->size();
  std::vector<Rgb> ring;
  for (int i = 0; i < 16; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / 16;
    const engine::Vec3 local(low.x + size.x * (0.5f + 0.8f * std::cos(angle)), 0,
                             low.z + size.z * (0.5f + 0.8f * std::sin(angle)));
    const engine::Vec2 at = twin.pixel(place.transformPoint(local));
    if (const std::optional<Rgb> c = pixelAt(image, at.x, at.y)) ring.push_back(*c);
  }
  ASSERT_FALSE(ring.empty());
  const Rgb ground = *std::max_element(ring.begin(), ring.end(), [&](const Rgb& a, const Rgb& b) {
    const auto alike = [&](const Rgb& c) {
      return std::count_if(ring.begin(), ring.end(), [&](const Rgb& o) { return closeTo(o, c, 20); });
    };
    return alike(a) < alike(b);
  });
  int samples = 0, groundSamples = 0;
  for (float u : {0.25f, 0.5f, 0.75f})
    for (float v : {0.2f, 0.4f, 0.6f, 0.8f})
      for (float w : {0.25f, 0.5f, 0.75f}) {
        const engine::Vec3 local = low + size * engine::Vec3(u, v, w);
        const engine::Vec2 at = twin.pixel(place.transformPoint(local));
        const std::optional<Rgb> c = pixelAt(image, at.x, at.y);
        if (!c) continue;
        ++samples;
        groundSamples += closeTo(*c, ground, 20);
      }
  EXPECT_GT(samples, 30);
  EXPECT_LT(groundSamples, samples * 0.4) << "points of the box showing the ground's " << ground;
}

// A machine's own model: the biggest of the models it is made of (the goods on it are smaller).
const engine::ModelLook* machineLook(const Generic::MachineController& machine) {
  std::vector<engine::ModelLook*> looks;
  machine.gameObject().getComponentsInChildren(looks);
  const auto volume = [](const engine::ModelLook* look) {
    const engine::Vec3 size = look->resolvedModel() ? look->resolvedModel()->size() : engine::Vec3(0.0f);
    return size.x * size.y * size.z;
  };
  const auto biggest = std::max_element(looks.begin(), looks.end(),
                                        [&](const auto* a, const auto* b) { return volume(a) < volume(b); });
  return biggest == looks.end() || volume(*biggest) <= 0 ? nullptr : *biggest;
}

// Every corner of the look's model box is in the frame, clear of its edges.
bool wholyInFrame(const SceneTwin& twin, const engine::ModelLook& look) {
  const engine::Model& model = *look.resolvedModel();
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 local((corner & 1) ? model.boundsMax.x : model.boundsMin.x,
                             (corner & 2) ? model.boundsMax.y : model.boundsMin.y,
                             (corner & 4) ? model.boundsMax.z : model.boundsMin.z);
    if (!twin.inFrame(look.transform().transformPoint(local), 10)) return false;
  }
  return true;
}

// The pad's plate shows its fill colour from its near (-X) edge to the paid share of its width and
// its plate colour beyond; pixels of neither (the player, the labels) are left out.
void expectPadFilledToItsShare(const Image& image, const SceneTwin& twin, const Generic::PadLook& pad) {
  ASSERT_TRUE(pad.pad && pad.fill);
  const float share = pad.pad->PaidShare();
  const engine::Transform& padPlace = pad.transform();
  const engine::GameObject* plate = nullptr;
  for (const engine::Transform* child : padPlace.children())
    if (child->gameObject().name() == "Plate") plate = &child->gameObject();
  ASSERT_NE(plate, nullptr);
  const Rgb plateColour = toRgb(plate->getComponent<engine::MeshLook>()->color);
  const Rgb fillColour = toRgb(pad.fill->gameObject().getComponent<engine::MeshLook>()->color);
  const engine::Vec3 plateSize = plate->getComponent<engine::MeshLook>()->size;
  const float edge = -pad.width / 2 + pad.width * share;  // where the fill ends, in the pad's units
  int agree = 0, disagree = 0, fillSeen = 0, plateSeen = 0;
  for (float x = -0.45f; x <= 0.451f; x += 0.05f)
    for (float z = -0.45f; z <= 0.451f; z += 0.05f) {
      const engine::Vec3 local(x * plateSize.x, 0.08f, z * plateSize.z);
      if (std::abs(local.x - edge) < 0.15f) continue;
      const engine::Vec2 at = twin.pixel(padPlace.transformPoint(local));
      const std::optional<Rgb> c = pixelAt(image, at.x, at.y);
      if (!c || brightness(*c) < 150) continue;
      const float toFill = hueDistance(*c, fillColour), toPlate = hueDistance(*c, plateColour);
      if (std::min(toFill, toPlate) > 0.08f) continue;
      const bool showsFill = toFill < toPlate;
      (showsFill ? fillSeen : plateSeen)++;
      (showsFill == (local.x < edge) ? agree : disagree)++;
    }
  EXPECT_GT(fillSeen, 10) << "samples showing the fill";
  EXPECT_GT(plateSeen, 10) << "samples showing the bare plate";
  EXPECT_GT(agree, 5 * disagree) << "the fill ends at " << share << " of the pad's width";
}

// The money popup's label, in its own colour, inside the rectangle it is laid out in and not under it.
void expectMoneyChangeShown(const Image& image, const SceneTwin& twin, char sign) {
  const Generic::MoneyPopup* popup = twin.world().findObjectOfType<Generic::MoneyPopup>();
  ASSERT_NE(popup, nullptr);
  const engine::UiText* label = popup->label.get();
  ASSERT_NE(label, nullptr);
  ASSERT_FALSE(label->text.empty()) << "a change shows at " << twin.at() << " s";
  EXPECT_EQ(label->text.front(), sign) << label->text;
  EXPECT_EQ(label->color.r, (sign == '+' ? popup->gainColor : popup->spendColor).r);
  const Rgb colour = toRgb(label->color);
  const PictureBox box =
      pictureBox(label->gameObject().getComponent<engine::UiRect>()->screenRect(), image.height);
  const auto textPixels = [&](float top) {
    int count = 0;
    for (float y = top; y < top + box.height(); ++y)
      for (float x = box.left; x < box.right; ++x) {
        const std::optional<Rgb> c = pixelAt(image, x, y);
        count += c && closeTo(*c, colour, 30);
      }
    return count;
  };
  const int inside = textPixels(box.top), below = textPixels(box.bottom);
  EXPECT_GT(inside, 40 * static_cast<int>(label->text.size())) << "'" << label->text << "' in " << colour;
  EXPECT_LT(below, inside / 10) << "the same colour under the label";
}

// The intro on a fresh save: the camera zoomed in on the character, who greets the player.
TEST_F(GameScreenshot, TheIntroShowsTheCharacterOnTheGroundUnderTheWallet) {
  for (const double seconds : {2.0, 6.0}) {
    SCOPED_TRACE(seconds);
    SceneTwin twin(freshGame(false));
    twin.playTo(seconds);
    const Image image = shoot(twin);
    SKIP_WITHOUT_WINDOW();
    expectNoSkyInTopThird(image, twin);
    expectWalletCoin(image, twin, "Canvas/MoneyPanel/Coin");
    expectPlayerAndCustomersInTheirOwnColours(image, twin, playerOf(twin), isSiteCustomer, 0);
  }
}

// The intro's last greeting, "Spend your cash to open new areas", is the longest: its bubble wraps
// and sits wholly inside the frame, its letters inside it, over the character near the middle.
TEST_F(GameScreenshot, TheIntrosLongestGreetingWrapsInsideTheFrame) {
  SceneTwin twin(freshGame(false));
  twin.playTo(7.5);
  const Image image = shoot(twin);
  SKIP_WITHOUT_WINDOW();
  const auto isBubble = [](const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 225; };
  // The bubble's rows are those with a long unbroken run of its pale colour (the padding above and
  // below the words); nothing else on the site is that pale over so wide a stretch.
  int top = -1, bottom = -1, left = image.width, right = -1;
  for (int y = 0; y < image.height; ++y) {
    int runStart = 0, bestStart = 0, best = 0;
    for (int x = 0; x <= image.width; ++x) {
      if (x < image.width && isBubble(*pixelAt(image, static_cast<float>(x), static_cast<float>(y))))
        continue;
      if (x - runStart > best) {
        best = x - runStart;
        bestStart = runStart;
      }
      runStart = x + 1;
    }
    if (best < 150) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, bestStart);
    right = std::max(right, bestStart + best - 1);
  }
  ASSERT_GE(top, 0) << "a speech bubble is drawn";
  EXPECT_GT(left, 2) << "not cut at the left edge";
  EXPECT_LT(right, image.width - 3) << "not cut at the right edge";
  EXPECT_GT(bottom - top, 56) << "two lines of words: it wrapped";
  int letters = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const Rgb c = *pixelAt(image, static_cast<float>(x), static_cast<float>(y));
      letters += c.r < 90 && c.g < 90 && c.b < 90;
    }
  EXPECT_GT(letters, 400) << "dark letters inside the bubble";
}

// Half a minute into the built-in player's first game it stands on a pad paying for it: the pad
// fills as far as it is paid, and the money going out shows as "-N" under the wallet.
TEST_F(GameScreenshot, TheFirstVisitFillsThePadBeingPaidAndShowsTheSpending) {
  SceneTwin twin(freshGame(true));
  twin.playTo(30.0);
  // The moment a pad is between a third and four fifths paid, from half a minute on.
  const auto padHalfPaid = [&]() -> const Generic::PadLook* {
    for (const Generic::PadLook* pad : twin.world().findObjectsOfType<Generic::PadLook>())
      if (pad->pad && pad->pad->PaidShare() > 0.33f && pad->pad->PaidShare() < 0.8f) return pad;
    return nullptr;
  };
  while (!padHalfPaid() && twin.at() < 40.0) twin.step();
  const Generic::PadLook* pad = padHalfPaid();
  ASSERT_NE(pad, nullptr) << "the built-in player pays a pad between 30 and 40 s";
  const Image image = shoot(twin);
  SKIP_WITHOUT_WINDOW();
  SCOPED_TRACE("at " + std::to_string(twin.at()) + " s");
  expectNoSkyInTopThird(image, twin);
  expectWalletCoin(image, twin, "Canvas/MoneyPanel/Coin");
  expectPlayerAndCustomersInTheirOwnColours(image, twin, playerOf(twin), isSiteCustomer, 0);
  expectPadFilledToItsShare(image, twin, *pad);
  expectMoneyChangeShown(image, twin, '-');
}

// Money coming in (the starter cash box, in a first game) shows as "+N" under the wallet, a moment
// after it came.
TEST_F(GameScreenshot, MoneyComingInShowsAsPlusNUnderTheWallet) {
  SceneTwin twin(freshGame(true));
  const auto gaining = [&] {
    const Generic::MoneyPopup* popup = twin.world().findObjectOfType<Generic::MoneyPopup>();
    return popup && popup->label && popup->label->text.starts_with("+");
  };
  while (!gaining() && twin.at() < 60.0) twin.step();
  ASSERT_TRUE(gaining()) << "the built-in player's wallet grows in its first minute";
  twin.playTo(twin.at() + 0.25);
  const Image image = shoot(twin);
  SKIP_WITHOUT_WINDOW();
  SCOPED_TRACE("at " + std::to_string(twin.at()) + " s");
  expectWalletCoin(image, twin, "Canvas/MoneyPanel/Coin");
  expectMoneyChangeShown(image, twin, '+');
}

// A little later the first customers walk about the shop round the player: at the moment between
// 30 and 80 s when most customers stand clear of others, each of them shows their own shirt where
// they stand, and the player theirs.
TEST_F(GameScreenshot, TheFirstCustomersAndThePlayerWearTheirOwnColours) {
  long bestFrame = 0;
  std::size_t most = 0;
  {
    SceneTwin scout(freshGame(true));
    for (scout.playTo(30.0); scout.at() < 80.0; scout.playTo(scout.at() + 0.1)) {  // every tenth of a second
      const std::size_t clear = customersStandingClear(scout, peopleInFrame(scout), isSiteCustomer).size();
      if (clear > most) std::tie(most, bestFrame) = std::pair(clear, scout.frame());
    }
  }
  ASSERT_GE(most, 1u) << "a customer in view in the built-in player's first 80 s";
  SceneTwin twin(freshGame(true));
  twin.playTo(static_cast<double>(bestFrame) * engine::Time::kHeadlessStep);
  const Image image = shoot(twin);
  SKIP_WITHOUT_WINDOW();
  SCOPED_TRACE("at " + std::to_string(twin.at()) + " s");
  expectPlayerAndCustomersInTheirOwnColours(image, twin, playerOf(twin), isSiteCustomer,
                                            static_cast<int>(most));
}

// Hues of the staff's clothes in sun and shade: the cashiers' purple, the workers' orange vests.
bool isCashierPurple(const Rgb& c) { return c.b > 90 && c.b > c.r + 20 && c.r > c.g + 20; }
bool isWorkerOrange(const Rgb& c) {
  return c.r > 170 && c.g > c.r * 0.5 && c.g < c.r * 0.72 && c.b < c.r * 0.3;
}

// The whole site bought, with its workers, cashier and customers: still no sky, the player and the
// customers each in their own colours where they stand, the cashier in purple and the workers in
// orange vests, and the machines in view drawn over their whole shapes.
TEST_F(GameScreenshot, TheFullSiteShowsThePeopleInTheirOwnColoursAndTheMachinesWhole) {
  SceneTwin twin(fullSite());
  twin.playTo(40.0);
  const Image image = shoot(twin);
  SKIP_WITHOUT_WINDOW();
  expectNoSkyInTopThird(image, twin);
  expectWalletCoin(image, twin, "Canvas/MoneyPanel/Coin");
  expectPlayerAndCustomersInTheirOwnColours(image, twin, playerOf(twin), isSiteCustomer, 0);
  int purple = 0, orange = 0;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const Rgb c = *pixelAt(image, static_cast<float>(x), static_cast<float>(y));
      purple += isCashierPurple(c);
      orange += isWorkerOrange(c);
    }
  EXPECT_GT(purple, 20) << "the cashier's clothes";
  EXPECT_GT(orange, 40) << "workers' vests";

  int machines = 0;
  for (const Generic::MachineController* machine :
       twin.world().findObjectsOfType<Generic::MachineController>()) {
    const engine::ModelLook* look = machineLook(*machine);
    if (!look || !wholyInFrame(twin, *look)) continue;
    ++machines;
    SCOPED_TRACE(machine->gameObject().name());
    expectSilhouetteCoversItsBox(image, twin, *look);
  }
  EXPECT_GE(machines, 2) << "machines in view";
}

}  // namespace
}  // namespace render::testing
