/*
 * Playback here is bookkeeping on the world's real-time clock. Starting a sound resolves its clip
 * name and stores a Voice with its start time; position, end and pause are then worked out from
 * that time when asked, with no update per frame. The mixer reads these voices and keeps its own
 * cursor in them. Enabling registers the source with the mixer, and disabling drops its voices and
 * takes it out again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The voices are not in this list and so start empty. A new designer field must be added here by
// hand, or copies will fall back to its default.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

double AudioSource::now() const { return world().time().realtimeSinceStartup(); }

// The result is not wrapped for a looping voice: 20 s into an 8 s loop it is 20, which time()
// reduces to 4.
double AudioSource::positionOf(const Voice& voice) const {
  return voice.pausedPosition >= 0 ? voice.pausedPosition : now() - voice.startedAt;
}

// A clip of zero length counts as finished even when looping, which also keeps time() from taking
// a remainder by zero.
bool AudioSource::finished(const Voice& voice) const {
  const double length = voice.clip->length();
  return length <= 0 || (!voice.loop && positionOf(voice) >= length);
}

void AudioSource::dropFinishedOneShots() {
  std::erase_if(oneShots_, [this](const Voice& v) { return finished(v); });
}

bool AudioSource::refuseWhenSilent(const char* what) const {
  if (isActiveAndEnabled()) return false;
  Log::warning(std::string("AudioSource on '") + gameObject().name() + "': cannot " + what +
               " while disabled or inactive");
  return true;
}

std::shared_ptr<const AudioClip> AudioSource::resolve(std::string_view clipName) const {
  if (clipName.empty()) {
    Log::warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
    return nullptr;
  }
  auto found = AudioClipLibrary::instance().find(clipName);
  if (!found)
    Log::error("AudioSource on '" + gameObject().name() + "': no audio clip named '" + std::string(clipName) +
               "'");
  return found;
}

void AudioSource::play() {
  if (refuseWhenSilent("play")) return;
  auto resolved = resolve(clip);
  if (!resolved) return;
  // Assigning a new Voice restarts a clip that is already playing. The loop flag is copied now, so
  // changing it later affects only the next play(), while the mixer reads volume afresh for every
  // block.
  main_ = Voice{resolved, now(), -1, 1.0f, loop, false, -1};
  AudioMixer::of(world()).recordPlay(*this, *resolved, false);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  if (refuseWhenSilent("play a one-shot")) return;
  auto resolved = resolve(clipName);
  if (!resolved) return;
  // Finished one-shots are removed only here and in stop(), so playingOneShots() has to test each
  // voice rather than return the list size.
  dropFinishedOneShots();
  oneShots_.push_back(Voice{resolved, now(), -1, volumeScale, false, true, -1});
  AudioMixer::of(world()).recordPlay(*this, *resolved, true);
}

void AudioSource::stop() {
  main_.reset();
  oneShots_.clear();
}

void AudioSource::pause() {
  // This also covers a missing voice, so main_ is set below. One-shots are not paused.
  if (!isPlaying()) return;
  main_->pausedPosition = positionOf(*main_);
}

void AudioSource::unPause() {
  if (!main_ || main_->pausedPosition < 0) return;
  // The start is moved so that the clock gives the held position again: paused at 2 s and resumed
  // at clock time 10, the voice counts as started at 8.
  main_->startedAt = now() - main_->pausedPosition;
  main_->pausedPosition = -1;
}

bool AudioSource::isPlaying() const { return main_ && main_->pausedPosition < 0 && !finished(*main_); }

bool AudioSource::isPaused() const { return main_ && main_->pausedPosition >= 0; }

int AudioSource::playingOneShots() const {
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return !finished(v); }));
}

double AudioSource::time() const {
  if (!main_ || finished(*main_)) return 0;
  const double position = positionOf(*main_);
  return main_->loop ? std::fmod(position, main_->clip->length()) : position;
}

void AudioSource::setTime(double seconds) {
  if (!main_) return;
  // Seeking to the full length is allowed and finishes a clip that does not loop.
  const double position = std::clamp(seconds, 0.0, main_->clip->length());
  if (main_->pausedPosition >= 0)
    main_->pausedPosition = position;
  else
    main_->startedAt = now() - position;
  main_->mixCursor = -1;  // the mixer picks the new position up
}

double AudioSource::clipLength() const {
  // This looks up the clip field, not the playing voice, so the two can differ after the field is
  // changed.
  auto found = AudioClipLibrary::instance().find(clip);
  return found ? found->length() : 0;
}

void AudioSource::onEnable() {
  AudioMixer::of(world()).add(*this);
  // A source added in code gets its clip after this call: without one there is nothing to start.
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
  // Dropping the voices first means nothing resumes when the source is enabled again.
  stop();
  AudioMixer::of(world()).remove(*this);
}

WOOLWOOD_COMPONENT(AudioSource)

}  // namespace engine
