/*
 * Turns the voices held by the registered sources into one stereo block. For each source, mix()
 * works out a left and right gain from volume, distance and direction, then adds its main voice
 * and its one-shots into the buffer. The mixer holds plain pointers to sources, so each one must
 * be removed before it is freed. Voices belong to their sources, but the mixer moves the cursor
 * inside them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

AudioMixer& AudioMixer::of(World& world) {
  if (AudioMixer* existing = world.system<AudioMixer>()) return *existing;
  return world.addSystem<AudioMixer>(world);
}

void AudioMixer::add(AudioSource& source) {
  // A source listed twice would be mixed twice and sound twice as loud.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioMixer::objectDestroyed(World&, GameObject& object) {
  // Sources leave in their disable call; this only guards against a source freed without one.
  std::erase_if(sources_, [&](const AudioSource* s) { return &s->gameObject() == &object; });
}

void AudioMixer::recordPlay(const AudioSource& source, const AudioClip& clip, bool oneShot) {
  // With 1024 records stored, the oldest 512 go before the new one is added, leaving 513. Erasing
  // in bulk avoids shifting the whole list on every later play.
  const Time& time = world_.time();
  // A long session keeps only its recent plays: drop the older half once the list is full.
  if (plays_.size() >= kMaxPlayRecords)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kMaxPlayRecords / 2));
  // One-shot voices never loop, so their record says false even when the source itself loops.
  plays_.push_back({clip.name(), source.gameObject().name(), oneShot, oneShot ? false : source.loop,
                    source.volume, time.frameCount(), time.realtimeSinceStartup()});
}

AudioMixer::Gains AudioMixer::gainsOf(const AudioSource& source) const {
  const float base = std::max(0.0f, source.volume) * masterVolume_;
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  const AudioListener* listener = world_.findObjectOfType<AudioListener>();
  // With no listener in the world, a 3D source plays at its plain volume on both sides.
  if (blend <= 0 || !listener) return {base, base};

  const Vec3 offset = source.transform().position() - listener->transform().position();
  const float distance = glm::length(offset);
  // The floor matters when minDistance is 0: without it, nearest / distance would be 0 and the
  // source silent at any distance from the listener.
  const float nearest = std::max(source.minDistance, 1e-3f);
  float attenuation = 1.0f;
  if (distance > source.maxDistance)
    attenuation = 0.0f;
  else if (distance > nearest)
    attenuation = nearest / distance;
  // At almost zero distance the direction is undefined and the division could give NaN, so the
  // source is centred.
  const float pan =
      distance > 1e-6f ? glm::dot(offset / distance, listener->transform().right()) * blend : 0.0f;
  // Equal-power panning, scaled so that a centred source keeps its full level on both sides.
  const float angle = (pan + 1.0f) * static_cast<float>(std::numbers::pi / 4);
  // Blend fades between full level and the attenuated one: at blend 0.5, minDistance 1 and
  // distance 4, attenuation is 0.25 and the factor 0.625. A centred source has cosine and sine of
  // about 0.707, which the square root of 2 brings back to 1.
  const float level = base * (1.0f - blend + blend * attenuation) * std::numbers::sqrt2_v<float>;
  return {level * std::cos(angle), level * std::sin(angle)};
}

namespace {

// Adds one voice to the block; its cursor starts at the voice's position on the world clock and then
// follows the device's own clock.
void mixVoice(AudioSource::Voice& voice, double clockPosition, float left, float right, float* out,
              std::size_t frames, int sampleRate) {
  if (voice.pausedPosition >= 0) return;
  const AudioClip& clip = *voice.clip;
  const double length = clip.length();
  if (length <= 0) return;
  // A negative cursor means a fresh voice or one moved by setTime(), so it is seeded from the
  // clock. After that, only the frames mixed move it.
  if (voice.mixCursor < 0) voice.mixCursor = std::max(0.0, clockPosition);
  const double step = 1.0 / sampleRate;
  for (std::size_t i = 0; i < frames; ++i) {
    // A clip ending partway through a block leaves the rest of the block to the other voices.
    if (!voice.loop && voice.mixCursor >= length) return;
    out[2 * i] += clip.valueAt(voice.mixCursor, 0, voice.loop) * voice.volumeScale * left;
    out[2 * i + 1] += clip.valueAt(voice.mixCursor, 1, voice.loop) * voice.volumeScale * right;
    voice.mixCursor += step;
    if (voice.loop && voice.mixCursor >= length) voice.mixCursor -= length;
  }
}

}  // namespace

void AudioMixer::mix(float* out, std::size_t frames, int sampleRate) {
  std::fill(out, out + 2 * frames, 0.0f);
  if (muted_ || sampleRate <= 0) return;
  for (AudioSource* source : sources_) {
    const Gains gains = gainsOf(*source);
    if (source->main_)
      mixVoice(*source->main_, source->positionOf(*source->main_), gains.left, gains.right, out, frames,
               sampleRate);
    for (AudioSource::Voice& voice : source->oneShots_)
      mixVoice(voice, source->positionOf(voice), gains.left, gains.right, out, frames, sampleRate);
  }
  // Clamping waits until all voices are summed: 0.8 and 0.5 add up to 1.3 and come out as 1.
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
