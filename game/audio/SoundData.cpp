/*
 * Scans the rows in order for an identifier and returns a pointer into the table's own vector,
 * which holds only until AudioDatas changes.
 */
#include "game/audio/SoundData.h"

namespace Generic {

const AudioData* SoundData::Find(AudioData::EAudio id) const {
  for (const AudioData& row : AudioDatas)
    if (row.AudioID == id) return &row;
  return nullptr;
}

void SoundData::describe(engine::TypeDescriber<SoundData>& d) {
  d.field("AudioDatas", &SoundData::AudioDatas);
}

WOOLWOOD_COMPONENT(SoundData)

}  // namespace Generic
