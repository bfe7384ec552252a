/*
 * Keeps each read's result, model or error, in a lasting entry per full path, with a per-folder
 * shortcut from the name asked with to that entry.
 */
#include "engine/view/ModelLibrary.h"

#include "engine/core/Log.h"
#include "engine/view/ModelReader.h"

namespace engine {

ModelLibrary& ModelLibrary::instance() {
  static ModelLibrary library;
  return library;
}

void ModelLibrary::setFolder(std::filesystem::path folder) {
  if (folder == folder_) return;
  folder_ = std::move(folder);
  // The same name means another file in the new folder; the entries themselves stay.
  byFile_.clear();
}

const Model* ModelLibrary::find(const std::string& file, std::string& error) {
  if (auto seen = byFile_.find(file); seen != byFile_.end()) {
    error = seen->second->error;
    return seen->second->model.get();
  }
  const std::filesystem::path path = folder_ / file;
  auto [it, added] = entries_.try_emplace(path.string());
  if (added) it->second.model = readModel(path, it->second.error);
  // Map insertions never move existing nodes, so this pointer stays valid as entries_ grows.
  byFile_.emplace(file, &it->second);
  error = it->second.error;
  return it->second.model.get();
}

const Model* ModelLibrary::get(const std::string& file) {
  // A file asked for before in this folder was reported then, if it failed.
  if (auto seen = byFile_.find(file); seen != byFile_.end()) return seen->second->model.get();
  const std::filesystem::path path = folder_ / file;
  // Checked before find(), which adds the entry; true when a folder is set again after another.
  const bool known = entries_.count(path.string()) > 0;
  std::string error;
  const Model* model = find(file, error);
  if (!model && !known) Log::error("model " + error);
  return model;
}

}  // namespace engine
