/*
 * Turns button clicks into switch changes. A click first plays the button's press effect; when
 * that ends, the toggle flips the status, saves it, tells the sound manager or the music player
 * where one is concerned, gives feedback and swaps the image. The statuses live twice: the fields
 * answer the ISettingStatus calls, while the music player reads the preference store. The setters
 * write both, so changes must go through them. awake loads the values before start draws the
 * images from them.
 */
#include "game/audio/SettingController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/AudioManager.h"
#include "game/interface/EffectsUtil.h"

namespace Generic {

namespace {

// A stored status, or the panel's default when the key is missing.
int storedStatus(std::string_view key, int fallback) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::current();
  // A stored value is taken as it is, even outside 0 and 1: a 5 shows the off look, and the next
  // click makes it 0.
  return prefs.hasKey(key) ? prefs.getInt(key, fallback) : fallback;
}

// 0 (on) turns off; any other value counts as off and turns on.
int flipped(int status) { return status == 0 ? 1 : 0; }

void setActive(engine::GameObject* object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

void SettingController::SetSfxStatus(int value) {
  engine::PreferenceStore::current().setInt(sfx, value);
  sfxStatus = value;
}

void SettingController::SetMusicStatus(int value) {
  engine::PreferenceStore::current().setInt(music, value);
  musicStatus = value;
}

void SettingController::SetHapticStatus(int value) {
  engine::PreferenceStore::current().setInt(haptic, value);
  hapticStatus = value;
}

void SettingController::awake() {
  // Every assignment saves, so all three keys exist after the first run.
  SetSfxStatus(storedStatus(sfx, defaultStatus));
  SetMusicStatus(storedStatus(music, defaultStatus));
  SetHapticStatus(storedStatus(haptic, defaultStatus));
}

void SettingController::start() {
  listen(Setting_btn.get(), &SettingController::SettingButtonClicked);
  // Whatever state the scene gives the panel, it starts closed.
  setActive(Setting_panel.get(), false);
  listen(sfxBtn.get(), &SettingController::SFXclicked);
  listen(musicBtn.get(), &SettingController::MusicClicked);
  listen(hapticBtn.get(), &SettingController::HaptiClicked);
  ChangeImage(buttonName::HAPTIC, hapticStatus);
  ChangeImage(buttonName::MUSIC, musicStatus);
  ChangeImage(buttonName::SFX, sfxStatus);
}

void SettingController::listen(engine::UiButton* button, Action clicked) {
  if (!button) return;
  // The listener captures a reference that it tests when the click arrives, instead of a bare
  // this, so a controller that is gone by then isn't called.
  engine::Ref<SettingController> self(this);
  button->onClick.addListener([self, clicked] {
    if (self) (self.get()->*clicked)();
  });
}

void SettingController::press(engine::UiButton* button, Action done) {
  engine::Ref<SettingController> self(this);
  EffectsUtil::Action action = [self, done] {
    if (self) (self.get()->*done)();
  };
  // With no button there is nothing to animate, so the action runs immediately instead of after
  // the 0.2 s effect.
  if (!button) {
    action();
    return;
  }
  EffectsUtil::ButtonClickEffect(button->gameObject(), std::move(action), kPressSeconds);
}

void SettingController::SettingButtonClicked() { press(Setting_btn.get(), &SettingController::togglePanel); }
void SettingController::SFXclicked() { press(sfxBtn.get(), &SettingController::sfxToggled); }
void SettingController::MusicClicked() { press(musicBtn.get(), &SettingController::musicToggled); }
void SettingController::HaptiClicked() { press(hapticBtn.get(), &SettingController::hapticToggled); }

void SettingController::togglePanel() {
  // Holds the state before the click. From a closed panel, open is false: the panel and
  // Setting_off are shown and Setting_on is hidden.
  const bool open = Setting_panel && Setting_panel->activeSelf();
  setActive(Setting_panel.get(), !open);
  setActive(Setting_on.get(), open);
  setActive(Setting_off.get(), !open);
  clickFeedback();
}

void SettingController::sfxToggled() {
  // Flipped before the manager is told, so a status read during that call is already the new one:
  // from 0 the status becomes 1 and the manager gets true for off.
  SetSfxStatus(flipped(sfxStatus));
  if (AudioManager* audio = AudioManager::Instance()) audio->SFX_valueChange(sfxStatus != 0);
  clickFeedback();
  ChangeImage(buttonName::SFX, sfxStatus);
}

void SettingController::musicToggled() {
  // Must be saved before Start_StopBgMusic, which reads the Music key itself: from 0 the key
  // becomes 1 and the music stops.
  SetMusicStatus(flipped(musicStatus));
  AudioManager* audio = AudioManager::Instance();
  if (audio && audio->BgMusic) audio->BgMusic->Start_StopBgMusic();
  clickFeedback();
  ChangeImage(buttonName::MUSIC, musicStatus);
}

void SettingController::hapticToggled() {
  engine::Log::info("hapticClicked");
  SetHapticStatus(flipped(hapticStatus));
  clickFeedback();
  ChangeImage(buttonName::HAPTIC, hapticStatus);
}

// Comes after the switch changed, so it follows the new state: turning effects or haptics off is
// silent, turning them on clicks or pulses.
void SettingController::clickFeedback() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->Play(AudioData::EAudio::SFX_ButtonClick, 1.0f, AudioManager::AudioType::Sound);
  audio->PlayHaptic(engine::HapticKind::LightImpact);
}

void SettingController::ChangeImage(buttonName type, int status) {
  for (const ButtonImageHolder& holder : BtnImage) {
    if (holder.btnType != type) continue;
    // Hiding both looks first clears whatever the scene or the last status left showing, so at
    // most one of them remains visible.
    setActive(holder.on.get(), false);
    setActive(holder.off.get(), false);
    setActive(status == 0 ? holder.on.get() : holder.off.get(), true);
    return;
  }
}

// The three statuses aren't registered as fields; awake fills them from the preferences or from
// defaultStatus.
void SettingController::describe(engine::TypeDescriber<SettingController>& d) {
  d.field("Setting_btn", &SettingController::Setting_btn)
      .field("Setting_on", &SettingController::Setting_on)
      .field("Setting_off", &SettingController::Setting_off)
      .field("Setting_panel", &SettingController::Setting_panel)
      .field("sfxBtn", &SettingController::sfxBtn)
      .field("musicBtn", &SettingController::musicBtn)
      .field("hapticBtn", &SettingController::hapticBtn)
      .field("BtnImage", &SettingController::BtnImage)
      .field("defaultStatus", &SettingController::defaultStatus)
      .method("SettingButtonClicked", &SettingController::SettingButtonClicked)
      .method("SFXclicked", &SettingController::SFXclicked)
      .method("MusicClicked", &SettingController::MusicClicked)
      .method("HaptiClicked", &SettingController::HaptiClicked)
      // Writes the three switches before the music player first reads "Music", so on a first
      // launch the music follows the panel's default.
      .executionOrder(-20);
}

WOOLWOOD_COMPONENT(SettingController)

}  // namespace Generic
