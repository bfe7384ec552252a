/*
 * Keeps the process-wide table from clip name to clip. A built-in clip is stored first as a
 * function pointer and built by the first lookup of its name, after which lookups hand out the
 * same shared object. WAV files are read first and then go through the same add() path as clips
 * made in code.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::instance() {
  static AudioClipLibrary library;
  return library;
}

AudioClipLibrary::AudioClipLibrary() {
  clips_["coin"].make = &AudioSynth::coin;
  clips_["pop"].make = &AudioSynth::pop;
  clips_["step"].make = &AudioSynth::step;
  clips_["music"].make = &AudioSynth::music;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::find(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  Entry& entry = it->second;
  // An entry that already has a clip skips this, so a built-in is built at most once unless its
  // builder returns null.
  if (!entry.clip && entry.make) entry.clip = entry.make(it->first);
  return entry.clip;
}

void AudioClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  const std::string name = clip->name();
  // The name was copied out beforehand because the clip is moved here. The new entry has no
  // builder, so adding a clip called "coin" replaces the synthesised one for good.
  clips_[name] = Entry{std::move(clip), nullptr};
}

bool AudioClipLibrary::loadWav(const std::string& name, const std::string& path, std::string& error) {
  std::shared_ptr<AudioClip> clip = AudioClip::loadWav(name, path, error);
  if (!clip) return false;
  add(std::move(clip));
  return true;
}

int AudioClipLibrary::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  int added = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(folder, ec)) {
    if (!file.is_regular_file() || file.path().extension() != ".wav") continue;
    std::string error;
    if (loadWav(file.path().stem().string(), file.path().string(), error))
      ++added;
    else
      Log::error(error);
  }
  return added;
}

std::vector<std::string> AudioClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
