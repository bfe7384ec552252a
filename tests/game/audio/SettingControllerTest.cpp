/*
 * Runs the settings panel as a player would: taps go to its buttons, and the results are read from
 * the saved keys, the visible faces and the recorded sounds and pulses. A tap plays a short press
 * effect before it acts, so tests let simulated time pass before looking. Saved statuses use 0 for
 * on and 1 for off, and the panel itself is the status source that the audio manager consults. The
 * last tests cover a separate haptic helper with its own key and the JSON form of the data assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiButton.h"
#include "game/Generic/Utility.h"
#include "game/audio/BackGroundMusic.h"
#include "game/audio/ChestData.h"
#include "game/audio/ChestLvlAndReward.h"
#include "game/audio/CollectionData.h"
#include "game/audio/HapticTouchManager.h"
#include "game/audio/LoopSFXController.h"
#include "game/audio/SettingController.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;
using EAudio = AudioData::EAudio;
using Kind = SettingController::buttonName;

// Looked up on each call and not kept, because the current store can be replaced.
engine::PreferenceStore& prefs() { return engine::PreferenceStore::current(); }

// The panel as the scene builds it: a settings button with its two looks, the panel with three
// switches, each with an on and an off face. Nothing of it runs (not even its creation, which reads
// the saved switches) until start() is called.
class SettingsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    site.soundTable->AudioDatas.push_back({EAudio::SFX_ButtonClick, "pop"});
    root = &site.world.createObject("Settings");
    // Inactive before the component is added, which is what holds back its creation step.
    root->setActive(false);
    panel = root->addComponent<SettingController>();
    panel->Setting_btn = button("SettingButton");
    panel->Setting_on = &site.world.createObject("GearClosed");
    panel->Setting_off = &site.world.createObject("GearOpen");
    panel->Setting_panel = &site.world.createObject("Panel");
    panel->sfxBtn = button("Sfx");
    panel->musicBtn = button("Music");
    panel->hapticBtn = button("Haptic");
    // showsOn() uses the enum value as an index into this list, so the rows must stay in the
    // enum's order.
    for (Kind kind : {Kind::SFX, Kind::MUSIC, Kind::HAPTIC})
      panel->BtnImage.push_back({kind, &site.world.createObject("On"), &site.world.createObject("Off")});
    site.audio->setting = panel;
  }
  engine::UiButton* button(const std::string& name) {
    return site.world.createObject(name).addComponent<engine::UiButton>();
  }
  // Saved keys and extra components that the first step should see have to be set up before this
  // call.
  void start() {
    root->setActive(true);
    site.step();
  }
  // A tap on a switch, and the press effect played out.
  void tap(engine::UiButton* target) {
    // The click goes straight to the button, bypassing the dispatcher that is switched off during
    // a press. The extra 0.05 seconds carries the clock safely past the end of the effect.
    target->onPointerClick(engine::PointerEventData{});
    site.stepSeconds(SettingController::kPressSeconds + 0.05);
  }
  bool showsOn(Kind kind) const {
    const auto& holder = panel->BtnImage[static_cast<std::size_t>(kind)];
    EXPECT_NE(holder.on->activeSelf(), holder.off->activeSelf()) << "exactly one face shows";
    return holder.on->activeSelf();
  }

  GameSite site;
  engine::GameObject* root = nullptr;
  SettingController* panel = nullptr;
};

TEST(SettingsFirstRun, SavesThePanelDefaultUnderEveryKeyAndGatesByIt) {
  for (int fallback : {0, 1}) {
    SCOPED_TRACE("default " + std::to_string(fallback));
    // A new site for each default: a 0 left in the store by the first round would win over the
    // second round's default of 1.
    GameSite site;
    engine::GameObject& object = site.world.createObject("Settings");
    object.setActive(false);  // so that its default is set before its creation step, as a scene does
    SettingController* panel = object.addComponent<SettingController>();
    panel->defaultStatus = fallback;
    site.audio->setting = panel;
    object.setActive(true);
    site.step();
    for (const char* key : {"SFX", "Music", "Haptic"}) {
      EXPECT_TRUE(prefs().hasKey(key)) << key;
      EXPECT_EQ(prefs().getInt(key, -1), fallback) << key;
    }
    // The saved default takes effect at once: 0 lets one sound and one pulse through, 1 lets
    // neither.
    site.audio->PlaySFX(EAudio::SFX_notifiactionAlert, engine::HapticKind::Success);
    EXPECT_EQ(site.sounds().size(), fallback == 0 ? 1u : 0u);
    EXPECT_EQ(site.haptics().size(), fallback == 0 ? 1u : 0u);
  }
}

TEST_F(SettingsPanel, AStoredStatusWinsOverTheDefault) {
  // Only the music key is saved, so music shows off while the other two switches take the default
  // 0 and show on.
  prefs().setInt("Music", 1);
  panel->defaultStatus = 0;
  start();
  EXPECT_EQ(panel->MusicStatus(), 1);
  EXPECT_EQ(panel->SfxStatus(), 0);
  EXPECT_FALSE(showsOn(Kind::MUSIC));
  EXPECT_TRUE(showsOn(Kind::SFX));
  EXPECT_TRUE(showsOn(Kind::HAPTIC));
  EXPECT_FALSE(panel->Setting_panel->activeSelf()) << "the panel starts hidden";
}

TEST_F(SettingsPanel, AnOddStoredStatusShowsOffAndOneTapTurnsItOn) {
  // 5 is neither on nor off. It counts as off, and the tap sets it to 0 instead of flipping it to
  // some other odd value.
  prefs().setInt("SFX", 5);
  start();
  EXPECT_FALSE(showsOn(Kind::SFX));
  tap(panel->sfxBtn.get());
  EXPECT_EQ(prefs().getInt("SFX", -1), 0);
  EXPECT_TRUE(showsOn(Kind::SFX));
  EXPECT_EQ(site.sounds(), std::vector<std::string>{"pop"}) << "turning effects on clicks";
}

TEST_F(SettingsPanel, TheEffectsSwitchPausesAndResumesTheLoopingSound) {
  engine::GameObject& machine = site.world.createObject("Machine");
  engine::Ref<engine::AudioSource> hum = machine.addComponent<engine::AudioSource>();
  hum->playOnAwake = false;
  // The loop is added before start(), whose step also lets it register for the effects switch.
  LoopSFXController* loop = machine.addComponent<LoopSFXController>();
  loop->clip = "step";
  start();
  loop->Play_sound();
  ASSERT_TRUE(hum->isPlaying());
  const std::size_t soundsBefore = site.sounds().size();

  tap(panel->sfxBtn.get());
  EXPECT_EQ(prefs().getInt("SFX", -1), 1);
  EXPECT_FALSE(hum->enabled());
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_FALSE(showsOn(Kind::SFX));
  // The click sound is played after the switch has changed, so turning effects off mutes its own
  // click, while turning them on lets it be heard.
  EXPECT_EQ(site.sounds().size(), soundsBefore) << "turning effects off is silent";
  // The haptic switch is still on, so the tap is felt even though it is silent.
  EXPECT_EQ(site.haptics().back(), engine::HapticKind::LightImpact);

  tap(panel->sfxBtn.get());
  EXPECT_EQ(prefs().getInt("SFX", -1), 0);
  EXPECT_TRUE(hum->enabled());
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_EQ(site.sounds().back(), "pop");
}

TEST_F(SettingsPanel, TheMusicSwitchStopsAndRestartsTheMusicAtItsVolume) {
  site.soundTable->AudioDatas.push_back({EAudio::BackgroundMusic_default, "music"});
  BackGroundMusic* music = site.world.createObject("Music").addComponent<BackGroundMusic>();
  // Set before the first step so that the player is created at this volume; 0.3 then has to
  // survive the stop and restart.
  music->_volume = 0.3f;
  site.audio->BgMusic = music;
  start();
  ASSERT_TRUE(music->backgroundMusic);
  EXPECT_TRUE(music->backgroundMusic->isPlaying());
  EXPECT_FLOAT_EQ(music->backgroundMusic->volume, 0.3f);

  tap(panel->musicBtn.get());
  EXPECT_EQ(prefs().getInt("Music", -1), 1);
  EXPECT_FALSE(music->backgroundMusic->isPlaying());
  EXPECT_FALSE(showsOn(Kind::MUSIC));
  tap(panel->musicBtn.get());
  EXPECT_EQ(prefs().getInt("Music", -1), 0);
  EXPECT_TRUE(music->backgroundMusic->isPlaying());
  EXPECT_FLOAT_EQ(music->backgroundMusic->volume, 0.3f);
}

TEST_F(SettingsPanel, HapticsOffSilencesEveryPulseAndTurningThemOnGivesOne) {
  start();
  tap(panel->hapticBtn.get());
  EXPECT_EQ(prefs().getInt("Haptic", -1), 1);
  EXPECT_TRUE(site.haptics().empty()) << "turning haptics off gives no pulse";
  site.audio->PlaySFX(EAudio::SFX_notifiactionAlert, engine::HapticKind::Success);
  site.audio->OnButton_Play();
  EXPECT_TRUE(site.haptics().empty());
  // One click from the tap itself, one alert and one button click: the haptic switch leaves all
  // three sounds alone.
  EXPECT_EQ(site.sounds().size(), 3u) << "the sounds still play";

  tap(panel->hapticBtn.get());
  // Comparing the whole list shows that this tap gave the only pulse of the test.
  EXPECT_EQ(site.haptics(), std::vector<engine::HapticKind>{engine::HapticKind::LightImpact});
  EXPECT_TRUE(showsOn(Kind::HAPTIC));
}

TEST_F(SettingsPanel, TheSettingsButtonTogglesThePanelOnceItsPressIsOver) {
  start();
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(site.world);
  panel->Setting_btn->onPointerClick(engine::PointerEventData{});
  // The press is looked at twice, at 0.1 seconds while it is still running and at 0.25 seconds
  // when it is over. The dispatcher has to be enabled again by then, or the whole interface would
  // stay dead.
  site.stepSeconds(0.1);
  EXPECT_FALSE(panel->Setting_panel->activeSelf()) << "nothing changes before the press ends";
  EXPECT_FALSE(dispatcher.enabled()) << "input is blocked while the press plays";
  site.stepSeconds(0.15);
  EXPECT_TRUE(dispatcher.enabled());
  EXPECT_TRUE(panel->Setting_panel->activeSelf());
  // Setting_on is the look for a closed panel and Setting_off the one for an open panel, so they
  // swap as the panel opens.
  EXPECT_FALSE(panel->Setting_on->activeSelf());
  EXPECT_TRUE(panel->Setting_off->activeSelf());
  EXPECT_EQ(site.sounds(), std::vector<std::string>{"pop"});

  tap(panel->Setting_btn.get());
  EXPECT_FALSE(panel->Setting_panel->activeSelf());
  EXPECT_TRUE(panel->Setting_on->activeSelf());
  EXPECT_FALSE(panel->Setting_off->activeSelf());
}

// This switch has its own key and the opposite sense to the panel's: here 1 is on and 0 is off,
// and an unknown value such as 2 counts as off.
TEST(HapticTouch, ItsOwnSwitchIsOnOnlyWhenMissingOrOne) {
  GameSite site;
  struct Case {
    int stored;  // -1: missing
    bool on;
  };
  for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    if (c.stored < 0) {
      // The missing case needs the key removed, since writing -1 would store a value that is not 1
      // and so read as off.
      prefs().deleteKey("IsHapticOn");
    } else {
      HapticTouchManager::setIsHpaticEnable(c.stored);
    }
    EXPECT_EQ(HapticTouchManager::isHpaticEnable(), c.on);
    const std::size_t before = site.haptics().size();
    HapticTouchManager::SuccessHapticTouch();
    EXPECT_EQ(site.haptics().size() - before, c.on ? 1u : 0u);
  }
}

// The settings group's data assets are only kept, never read by the game: they must at least come
// back from their saved form as they were written.
TEST(SettingsDataAssets, ReadBackFromTheirWrittenForm) {
  CollectionData collection;
  // Only the element counts are compared, so the entries can stay at their defaults.
  collection.defaultIndex = 2;
  collection.spoolData.resize(3);
  collection.themeData.resize(1);
  const auto back = Utility::JsonToClass<CollectionData>(Utility::ClassToJson(collection));
  EXPECT_EQ(back.defaultIndex, 2);
  EXPECT_EQ(back.spoolData.size(), 3u);
  EXPECT_EQ(back.themeData.size(), 1u);
  ChestLvlAndReward reward;
  reward.lvlIndex = 4;
  EXPECT_EQ(Utility::JsonToClass<ChestLvlAndReward>(Utility::ClassToJson(reward)).lvlIndex, 4);
  // A ChestData has nothing to write, so its form is an empty object and not an empty text.
  EXPECT_EQ(Utility::ClassToJson(ChestData{}), "{}");
}

}  // namespace
}  // namespace Generic
