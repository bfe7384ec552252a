/*
 * Keeps one process-wide map from full path to reading result, failures included, so later
 * requests skip the disk. find() fills and answers from it; get() adds the logging.
 */
#include "engine/view/ModelLibrary.h"

#include "engine/core/Log.h"
#include "engine/view/ModelReader.h"

namespace engine {

ModelLibrary& ModelLibrary::instance() {
  static ModelLibrary library;
  return library;
}

void ModelLibrary::setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

const Model* ModelLibrary::find(const std::string& file, std::string& error) {
  const std::filesystem::path path = folder_ / file;
  auto [it, added] = entries_.try_emplace(path.string());
  if (added) it->second.model = readModel(path, it->second.error);
  error = it->second.error;
  return it->second.model.get();
}

const Model* ModelLibrary::get(const std::string& file) {
  const std::filesystem::path path = folder_ / file;
  // Must be looked up before find(), which adds the entry and would make a first failure seem
  // already known.
  const bool known = entries_.count(path.string()) > 0;
  std::string error;
  const Model* model = find(file, error);
  if (!model && !known) Log::error("model " + error);
  return model;
}

}  // namespace engine
