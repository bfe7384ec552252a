// The game killed at random moments of its first ten minutes and started again on what the save
// held at that moment, played throughout by the built-in player: every start can go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/currency/IdleCurrency.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/sales/CashBoxTrigger.h"
#include "game/startup/GameManager.h"

namespace Generic {
namespace {

constexpr double kPlaySeconds = 10 * 60;
// Enough for a restarted scene to restore its rooms, staff and tutorial (the manager's start
// sequence takes 0.9 s).
constexpr double kSettleSeconds = 1.5;

// One run of the game scene on a save, played by the built-in player.
class Life {
 public:
  Life(std::shared_ptr<engine::MemoryPreferenceStore> save, unsigned seed) : save_(std::move(save)) {
    engine::PreferenceStore::setCurrent(save_);
    engine::Random::global().seed(seed);
    world.setSceneSource(&loader_);
    engine::installStandardSystems(world);
    player = &AutoPlayer::install(world, {.stallSeconds = 600, .logGoals = false});
    std::string error;
    loaded = world.loadSceneNow("GamePlay", error);
    EXPECT_TRUE(loaded) << error;
  }
  void play(double seconds) {
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  // The save as a kill leaves it: everything written so far, and nothing the scene's end would add.
  std::shared_ptr<engine::MemoryPreferenceStore> killedSave() const {
    return std::make_shared<engine::MemoryPreferenceStore>(*save_);
  }

  engine::World world;
  AutoPlayer* player = nullptr;
  bool loaded = false;

 private:
  engine::SceneLoader loader_{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  std::shared_ptr<engine::MemoryPreferenceStore> save_;
};

// Every pad's saved remaining price, by key.
std::map<std::string, double> padPrices(engine::PreferenceStore& save) {
  std::map<std::string, double> prices;
  for (const auto& [key, text] : save.entries()) {
    if (key.size() <= 8 || key.compare(key.size() - 8, 8, "currency") != 0) continue;
    if (const auto amount = IdleCurrency::ParseSavedAmount(text)) prices[key] = amount->RealValue();
  }
  return prices;
}

void expectPadsKeptTheirPayments(const std::map<std::string, double>& before, engine::PreferenceStore& save,
                                 const std::string& when) {
  const std::map<std::string, double> now = padPrices(save);
  for (const auto& [key, price] : before) {
    const auto found = now.find(key);
    ASSERT_NE(found, now.end()) << when << ": " << key << " is gone";
    EXPECT_LE(found->second, price + 1e-9) << when << ": " << key << " asks more than before";
  }
}

// Every shelf open without being open from the start was paid on its own pad.
void expectOpenShelvesWerePaid(engine::PreferenceStore& save, const std::string& when) {
  GameManager* manager = GameManager::Instance();
  ASSERT_TRUE(manager && manager->shopUnlockController);
  for (const ShopUnlockData& shelf : manager->shopUnlockController->shopData) {
    if (!shelf.defaultLockStat || shelf.CurrentLockStat()) continue;
    const auto rest = IdleCurrency::ParseSavedAmount(save.getString(shelf.sectionName + "currency"));
    EXPECT_TRUE(rest && rest->RealValue() == 0.0) << when << ": " << shelf.sectionName << " opened unpaid";
  }
}

// A start after the introduction can go on: the cash box is out until it has paid. (A start during
// the introduction plays it again; the tutorial, and the box with it, follows the tap.)
void expectTheBoxOrItsMoney(engine::PreferenceStore& save, const std::string& when) {
  if (save.getInt(CashBoxTrigger::kCollectedKey, 0) == 1 || save.getInt("initTutorial", 0) != 1) return;
  auto* box = GameManager::Instance()->TutorialController->cashBoxTrigger.get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->gameObject().activeInHierarchy()) << when << ": no money and no cash box";
}

// Plays ten minutes in lives cut short at the given moments and then at random ones, each life
// starting on what the last one's kill left; then one more minute without a kill.
void playKilledAgainAndAgain(std::shared_ptr<engine::MemoryPreferenceStore> save, std::vector<double> lives,
                             std::uint64_t seed) {
  engine::Random kills(seed);
  double planned = 0;
  for (double life : lives) planned += life;
  while (planned < kPlaySeconds) {
    lives.push_back(kills.range(0.3f, 60.0f));
    planned += lives.back();
  }
  double played = 0;
  for (std::size_t n = 0; n < lives.size(); ++n) {
    const std::string when =
        "start " + std::to_string(n) + " at " + std::to_string(static_cast<int>(played)) + " s";
    SCOPED_TRACE(when);
    const std::map<std::string, double> padsBefore = padPrices(*save);
    Life life(save, static_cast<unsigned>(seed + n));
    ASSERT_TRUE(life.loaded);
    const double settle = std::min(kSettleSeconds, lives[n]);
    life.play(settle);
    expectPadsKeptTheirPayments(padsBefore, *save, when);
    if (settle >= kSettleSeconds) expectTheBoxOrItsMoney(*save, when);
    life.play(lives[n] - settle);
    expectOpenShelvesWerePaid(*save, when);
    played += lives[n];
    save = life.killedSave();
  }
  Life last(save, static_cast<unsigned>(seed + lives.size()));
  last.play(60);
  EXPECT_EQ(last.player->outcome(), AutoPlayer::Outcome::Playing) << last.player->outcomeText();
  EXPECT_EQ(save->getInt(CashBoxTrigger::kCollectedKey, 0), 1) << "the box paid in the end";
  EXPECT_EQ(save->getString("tutorial"), "123") << "the tutorial finished";
  engine::PreferenceStore::setCurrent(nullptr);
}

TEST(KilledAndRestarted, AtAnyMomentOfTheFirstTenMinutesTheGameCanGoOn) {
  playKilledAgainAndAgain(std::make_shared<engine::MemoryPreferenceStore>(), {}, 20240611);
}

// After the introduction the built-in player saves the third tutorial step 4.8 s in and opens the cash
// box 6.2 s in: a kill in between used to leave a game with no money and no box.
TEST(KilledAndRestarted, KilledBeforeTheCashBoxOpenedTheBoxIsStillThere) {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  save->setInt("initTutorial", 1);
  playKilledAgainAndAgain(save, {5.5, 60.0}, 7);
}

// The box paid while the tutorial was still at its first steps, then the game stopped: the first
// shelf's pad, which the box asked for, is up again after the restart.
TEST(KilledAndRestarted, ABoxPaidAtTheFirstStepsStillBringsBackTheFirstShelfsPad) {
  for (int step : {0, 1}) {
    SCOPED_TRACE(step);
    auto save = std::make_shared<engine::MemoryPreferenceStore>();
    for (const char* key : {"initTutorial", "cashBoxCollected"}) save->setInt(key, 1);
    save->setInt("tutorialCurrentIndex", step);
    save->setString("money", "0.11-4");
    Life life(save, 3);
    life.play(3);
    engine::GameObject* pad = life.world.find("Sections/ChairShelf/Lock");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->activeInHierarchy());
    EXPECT_FALSE(GameManager::Instance()->TutorialController->cashBoxTrigger->gameObject().activeSelf())
        << "the paid box stays away";
  }
  engine::PreferenceStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace Generic
