#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/AudioData.h"

namespace Generic {

// The designers' sound table, searched front to back: the first row with an identifier wins.
class SoundData : public engine::Component {
 public:
  std::vector<AudioData> AudioDatas;

  // The first row for `id`, or null.
  const AudioData* Find(AudioData::EAudio id) const;

  static void describe(engine::TypeDescriber<SoundData>& d);
};

}  // namespace Generic
