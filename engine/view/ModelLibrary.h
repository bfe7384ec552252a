#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/view/Model.h"

namespace engine {

// Every model the program has read, by the file name a scene gives (relative to the models folder,
// assets/models). Each file is read once; a file that cannot be read is reported once and stays
// missing. Models live as long as the program, so the renderer may keep what it uploaded.
class ModelLibrary {
 public:
  static ModelLibrary& instance();

  // Where model file names are looked up. The scene loader points it at its assets folder's
  // "models"; changing it forgets nothing already read.
  void setFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }

  // The model, or null after logging one error line the first time the file fails.
  const Model* get(const std::string& file);
  // The same without logging: the reason is in `error`.
  const Model* find(const std::string& file, std::string& error);

 private:
  struct Entry {
    std::shared_ptr<const Model> model;
    std::string error;
  };
  std::filesystem::path folder_;
  std::map<std::string, Entry> entries_;  // by folder and file name
  // The entries already asked for in the current folder, by the file name asked with, so that
  // looking a known model up again builds no path.
  std::map<std::string, const Entry*, std::less<>> byFile_;
};

}  // namespace engine
