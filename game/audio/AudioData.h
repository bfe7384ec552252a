#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/scene/FieldTraits.h"

namespace Generic {

// One row of the sound table: an identifier and the clip it plays (a clip library name; empty
// plays nothing).
struct AudioData {
  // Sound identifiers; the values are what the sound table stores.
  enum class EAudio : std::int32_t {
    BackgroundMusic_default = 0,
    SFX_ButtonClick = 1,
    SFX_LevelComplete = 2,
    SFX_LevelFailed = 3,
    SFX_TaskComplete = 4,
    SFX_ConvertFollower = 5,
    SFX_AreaUnlock = 6,
    SFX_notifiactionAlert = 7,
    SFX_SwingLoop = 8,
    SFX_cashCollection = 9,
    SFX_cashSpend = 10,
  };

  EAudio AudioID = EAudio::BackgroundMusic_default;
  std::string AudioClip;

  static void describe(engine::RecordDescriber<AudioData>& d) {
    d.field("AudioID", &AudioData::AudioID).field("AudioClip", &AudioData::AudioClip);
  }
};

}  // namespace Generic

template <>
struct engine::EnumTraits<Generic::AudioData::EAudio> {
  using E = Generic::AudioData::EAudio;
  static constexpr std::string_view typeName = "EAudio";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(BackgroundMusic_default), ENGINE_ENUM_ENTRY(SFX_ButtonClick),
      ENGINE_ENUM_ENTRY(SFX_LevelComplete),       ENGINE_ENUM_ENTRY(SFX_LevelFailed),
      ENGINE_ENUM_ENTRY(SFX_TaskComplete),        ENGINE_ENUM_ENTRY(SFX_ConvertFollower),
      ENGINE_ENUM_ENTRY(SFX_AreaUnlock),          ENGINE_ENUM_ENTRY(SFX_notifiactionAlert),
      ENGINE_ENUM_ENTRY(SFX_SwingLoop),           ENGINE_ENUM_ENTRY(SFX_cashCollection),
      ENGINE_ENUM_ENTRY(SFX_cashSpend),
  };
};
