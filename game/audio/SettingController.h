#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/audio/ISettingStatus.h"

namespace Generic {

// The settings panel: a button that opens and closes a panel of three switches (sound effects,
// music, haptics). Each switch is an integer status, 0 on and 1 off, saved at once under its key;
// the sound manager reads the statuses on every call. A missing key starts at `defaultStatus`.
class SettingController : public engine::Behaviour, public ISettingStatus {
 public:
  enum class buttonName : std::int32_t { SFX = 0, MUSIC = 1, HAPTIC = 2 };

  // The on and off looks of one switch.
  struct ButtonImageHolder {
    buttonName btnType = buttonName::SFX;
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
    static void describe(engine::RecordDescriber<ButtonImageHolder>& d) {
      d.field("btnType", &ButtonImageHolder::btnType)
          .field("on", &ButtonImageHolder::on)
          .field("off", &ButtonImageHolder::off);
    }
  };

  static constexpr std::string_view sfx = "SFX";
  static constexpr std::string_view music = "Music";
  static constexpr std::string_view haptic = "Haptic";
  static constexpr float kPressSeconds = 0.2f;

  engine::Ref<engine::UiButton> Setting_btn;
  engine::Ref<engine::GameObject> Setting_on;   // the button's look while the panel is closed
  engine::Ref<engine::GameObject> Setting_off;  // ... and while it is open
  engine::Ref<engine::GameObject> Setting_panel;
  engine::Ref<engine::UiButton> sfxBtn;
  engine::Ref<engine::UiButton> musicBtn;
  engine::Ref<engine::UiButton> hapticBtn;
  std::vector<ButtonImageHolder> BtnImage;
  int defaultStatus = 0;
  int sfxStatus = 0;
  int musicStatus = 0;
  int hapticStatus = 0;

  int SfxStatus() const override { return sfxStatus; }
  int MusicStatus() const override { return musicStatus; }
  int HapticStatus() const override { return hapticStatus; }
  // Each setter saves the value under its key first.
  void SetSfxStatus(int value);
  void SetMusicStatus(int value);
  void SetHapticStatus(int value);

  // Each runs its action once the button's press effect is over.
  void SettingButtonClicked();
  void SFXclicked();
  void MusicClicked();
  void HaptiClicked();
  // Shows the on look of the first holder of `type` when `status` is 0, else its off look.
  void ChangeImage(buttonName type, int status);

  static void describe(engine::TypeDescriber<SettingController>& d);

 protected:
  // The switches are read at creation, so every sound that starts with the scene already follows them.
  void awake() override;
  void start() override;

 private:
  using Action = void (SettingController::*)();
  void listen(engine::UiButton* button, Action clicked);
  void press(engine::UiButton* button, Action done);
  void togglePanel();
  void sfxToggled();
  void musicToggled();
  void hapticToggled();
  void clickFeedback();
};

}  // namespace Generic

template <>
struct engine::EnumTraits<Generic::SettingController::buttonName> {
  using E = Generic::SettingController::buttonName;
  static constexpr std::string_view typeName = "buttonName";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(SFX), ENGINE_ENUM_ENTRY(MUSIC),
                                      ENGINE_ENUM_ENTRY(HAPTIC)};
};
