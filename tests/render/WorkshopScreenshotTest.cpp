// The Workshop scene as the window draws it, read back from --screenshot PNGs: at the start of a
// visit and in the middle of the recorded first round. Where things stand on screen is worked out
// by playing the same scene (and the same recording) headless here and asking its camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/view/Camera.h"
#include "game/workshop/customers/NpcMovement.h"
#include "tests/render/LooksChecks.h"
#include "tests/render/ProgramRun.h"
#include "tests/render/SceneTwin.h"

namespace render::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr std::uint64_t kSeed = 12;
const fs::path kAssets = WOOLWOOD_SOURCE_ASSETS;
const fs::path kRecording =
    kAssets.parent_path() / "tests" / "game" / "workshop" / "replays" / "FirstRound.jsonl";

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The scene played headless to `seconds`, with the recording when asked, to see where things are.
class Twin {
 public:
  Twin(double seconds, bool replay) {
    engine::PreferenceStore::setCurrent(store_);
    engine::Random::global().seed(kSeed);
    world_.setSceneSource(&loader_);
    std::string error;
    if (replay) engine::Input::of(world_).replayFrom(engine::InputReplay::load(kRecording, error));
    EXPECT_TRUE(world_.loadSceneNow("Workshop", error)) << error;
    const long frames = std::lround(seconds / engine::Time::kHeadlessStep);
    for (long i = 0; i < frames; ++i) world_.step(engine::Time::kHeadlessStep);
  }
  ~Twin() { engine::PreferenceStore::setCurrent(nullptr); }
  engine::Vec2 pixel(engine::Vec3 at) const {
    const engine::Camera* camera = engine::Camera::main(world_);
    const engine::Vec3 p = camera->worldToScreenPoint(at, {kWidth, kHeight});
    return {p.x, p.y};
  }
  engine::Vec3 position(const std::string& path) const { return world_.find(path)->transform().position(); }
  engine::World& world() { return world_; }

 private:
  std::shared_ptr<engine::MemoryPreferenceStore> store_ = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader_{kAssets};
  engine::World world_;
};

class WorkshopScreenshot : public ::testing::Test {
 protected:
  Image shoot(double seconds, bool replay) {
    const fs::path png = scratch_.path() / "workshop.png";
    std::ostringstream arguments;
    arguments << "--scene Workshop --seed " << kSeed << " --save-dir " << (scratch_.path() / "save").string()
              << " --reset-save --screenshot " << png.string() << " --at " << seconds;
    if (replay) arguments << " --replay-input " << kRecording.string();
    last_ = runProgram(arguments.str());
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  static Rgb at(const Image& image, engine::Vec2 pixel) {
    const std::uint8_t* p = image.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return Rgb{p[0], p[1], p[2]};
  }

  ScratchAssets scratch_{"workshop-screenshot"};
  ProgramResult last_;
};

#define SKIP_WITHOUT_WINDOW()                                                                      \
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output; \
  ASSERT_EQ(image.width, kWidth) << last_.output;                                                  \
  ASSERT_EQ(image.height, kHeight)

TEST_F(WorkshopScreenshot, AVisitStartsWithTheCharacterInTheYardAboveTheShop) {
  const Image image = shoot(1.0, false);
  SKIP_WITHOUT_WINDOW();
  Twin twin(1.0, false);

  // The model's "Body" sits at the hips; its red shirt is above them.
  const Rgb body = at(image, twin.pixel(twin.position("Player/Body") + engine::Vec3(0, 0.35f, 0)));
  EXPECT_GT(body.r, body.g + 80) << body << ": the character's red shirt";
  EXPECT_GT(body.r, body.b + 80) << body;
  const engine::Vec2 player = twin.pixel(twin.position("Player"));
  EXPECT_NEAR(player.x, kWidth / 2.0f, 30) << "the camera keeps the character in the middle";
  EXPECT_GT(player.y, kHeight * 0.4f);

  // The front edge of a pad's square, clear of its price label.
  const engine::Vec2 padAt = twin.pixel(twin.position("FoundryPad/Look/Square") + engine::Vec3(0, 0, 0.45f));
  const Rgb pad = at(image, padAt);
  EXPECT_GT(pad.r, 200) << pad << ": a yellow pay pad at " << padAt.x << "," << padAt.y;
  EXPECT_GT(pad.g, 170) << pad;
  EXPECT_LT(pad.b, 130) << pad;

  // The bench's wooden top, between its blade and its input end.
  const Rgb saw = at(image, twin.pixel(twin.position("SawBench/Body") + engine::Vec3(0.35f, 0.7f, -0.25f)));
  EXPECT_GT(saw.r, saw.b + 60) << saw << ": the saw bench's wooden top";

  const Rgb floor = at(image, twin.pixel(twin.position("Player") + engine::Vec3(-2.0f, 0, 0.0f)));
  EXPECT_GT(floor.r, 150) << floor << ": the yard's wooden floor";
  EXPECT_GT(floor.r, floor.b + 30) << floor;

  // The balance: yellow digits on the dark panel at the top.
  int digits = 0;
  for (int y = 30; y < 80; ++y)
    for (int x = 200; x < 380; ++x) {
      const Rgb c = at(image, engine::Vec2(x, y));
      if (c.r > 200 && c.g > 180 && c.b < 160) ++digits;
    }
  EXPECT_GT(digits, 100) << "the balance's digits";
}

TEST_F(WorkshopScreenshot, MidRoundCustomersQueueAtTheTableShelf) {
  constexpr double kAt = 30.0;
  const Image image = shoot(kAt, true);
  SKIP_WITHOUT_WINDOW();
  Twin twin(kAt, true);

  // The customers' shirts are bright (pink, teal, blue, yellow), unlike the grey shop floor round them.
  // Each is looked for from its waist up; the one just behind another in a line may still be hidden
  // by it.
  int inView = 0, seen = 0;
  for (engine::Transform* child : twin.world().find("NpcSpawner")->transform().children()) {
    const engine::Vec2 base = twin.pixel(child->position());
    if (base.x < 0 || base.x >= kWidth || base.y < 0 || base.y >= kHeight) continue;
    ++inView;
    bool shirt = false;
    for (float height = 0.4f; height <= 1.3f; height += 0.15f) {
      const Rgb c = at(image, twin.pixel(child->position() + engine::Vec3(0, height, 0)));
      shirt = shirt || std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90;
    }
    seen += shirt ? 1 : 0;
  }
  EXPECT_GE(inView, 3) << "customers queue in view";
  EXPECT_GE(seen, inView - 1) << "they show where the camera says they stand";
  const Rgb body = at(image, twin.pixel(twin.position("Player/Body") + engine::Vec3(0, 0.35f, 0)));
  EXPECT_GT(body.r, body.b + 80) << body;
}

// A workshop customer is a person with its own walk through the shop.
bool isWorkshopCustomer(const engine::GameObject& look) { return look.getComponent<workshop::NpcMovement>(); }

// Mid-round in the recorded first round, at the moment between 20 and 40 s when most customers stand
// clear of others: the shop fills the top of the frame (no sky), the balance's coin is drawn, and the
// player and each of those customers wear their own shirts where they stand.
TEST_F(WorkshopScreenshot, MidRoundThePlayerAndTheCustomersWearTheirOwnColoursUnderTheBalancesCoin) {
  SceneTwin::Setup setup("Workshop", kSeed);
  setup.replay = kRecording;
  long bestFrame = 0;
  std::size_t most = 0;
  {
    SceneTwin scout(setup);
    for (scout.playTo(20.0); scout.at() < 40.0; scout.playTo(scout.at() + 0.1)) {  // every tenth of a second
      const std::size_t clear =
          customersStandingClear(scout, peopleInFrame(scout), isWorkshopCustomer).size();
      if (clear > most) std::tie(most, bestFrame) = std::pair(clear, scout.frame());
    }
  }
  ASSERT_GE(most, 1u) << "a customer in view between 20 and 40 s of the recorded round";
  SceneTwin twin(setup);
  twin.playTo(static_cast<double>(bestFrame) * engine::Time::kHeadlessStep);
  const fs::path png = scratch_.path() / "mid-round.png";
  last_ = runProgram(twin.programArguments() + " --save-dir " + (scratch_.path() / "save").string() +
                     " --reset-save --screenshot " + png.string() + " --at " + std::to_string(twin.at()));
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  ASSERT_EQ(last_.exitCode, 0) << last_.output;
  const Image image = readPng(png);
  ASSERT_EQ(image.width, kWidth) << last_.output;
  SCOPED_TRACE("at " + std::to_string(twin.at()) + " s");
  expectNoSkyInTopThird(image, twin);
  expectWalletCoin(image, twin, "Canvas/MoneyPanel/Coin");
  const engine::GameObject* player = twin.world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  expectPlayerAndCustomersInTheirOwnColours(image, twin, *player, isWorkshopCustomer, static_cast<int>(most));
}

}  // namespace
}  // namespace render::testing
