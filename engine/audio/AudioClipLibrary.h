#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Every clip the game can play, by name. It starts with the synthesised clips "coin", "pop", "step"
// and "music" (made on first use); WAV files of the project's assets are added by name.
class AudioClipLibrary {
 public:
  static AudioClipLibrary& instance();

  // The clip of that name, or null.
  std::shared_ptr<const AudioClip> find(std::string_view name);
  // Adds a clip under its own name, replacing one of the same name.
  void add(std::shared_ptr<const AudioClip> clip);
  // Reads a WAV file as clip `name`; false with a one-line `error` when it cannot be read.
  bool loadWav(const std::string& name, const std::string& path, std::string& error);
  // Adds every .wav file of `folder` under its file name without the extension (a missing folder is
  // no fault). Returns how many were added; each unreadable file is logged as an error and skipped.
  int loadFolder(const std::string& folder);

  // Names of every clip, the synthesised ones included, in order.
  std::vector<std::string> names() const;

 private:
  AudioClipLibrary();
  struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioClip> (*make)(const std::string&) = nullptr;  // builds a synthesised clip
  };
  std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
