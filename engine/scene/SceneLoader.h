#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

// Reads scenes (assets/scenes/NAME.json) and templates (assets/prefabs/NAME.json). JSON with
// comments; the format is described in docs/scene-format.md. A scene is checked completely by
// building it into a scratch world before the running scene is replaced, so a broken file is
// refused and the game keeps what it has.
class SceneLoader final : public SceneSource {
 public:
  explicit SceneLoader(std::filesystem::path assetsDirectory);

  std::shared_ptr<PreparedScene> prepare(const std::string& name, std::string& error) override;
  bool build(World& world, const PreparedScene& scene, std::string& error) override;

  // The template of that name, read and built into `world` once; null with `errors` filled.
  GameObject* loadTemplate(World& world, const std::string& name, std::vector<std::string>& errors);
  // As loadTemplate, for a placement of the template: also refuses one that is being built (a
  // cycle of templates, named in the fault) and placements nested too deep.
  GameObject* placeTemplate(World& world, const std::string& name, std::vector<std::string>& errors);

  // Every fault of every scene and template, one line each; empty when all are sound. Beyond what
  // loading refuses, it names every model look whose model file is missing or unreadable.
  std::vector<std::string> validateAll();
  std::vector<std::string> validateScene(const std::string& name);
  std::vector<std::string> validateTemplate(const std::string& name);
  std::vector<std::string> sceneNames() const;
  std::vector<std::string> templateNames() const;

  const std::filesystem::path& assetsDirectory() const { return assets_; }

  // The scene's objects, components and designer values, as JSON (a debug dump).
  static nlohmann::json dump(const World& world);

 private:
  class Build;

  // The parsed document, or null with a fault line in `errors`.
  const nlohmann::json* document(const std::string& folder, const std::string& name,
                                 std::vector<std::string>& errors);
  std::vector<std::string> names(const std::string& folder) const;
  bool buildScene(World& world, const nlohmann::json& doc, const std::string& label,
                  std::vector<std::string>& errors);

  std::filesystem::path assets_;
  std::map<std::string, nlohmann::json> documents_;  // by "scenes/NAME.json", parsed once
  // "A -> B -> ... -> last", from `from` in building_.
  std::string templateChain(std::vector<std::string>::const_iterator from, const std::string& last) const;

  std::vector<std::string> building_;  // templates being built, outermost first
  // While validating everything: model looks' files are read and their faults listed. Loading a
  // scene leaves that to the look, which logs it and shows nothing.
  bool checkingModelFiles_ = false;
  std::map<std::string, std::string> modelFaults_;  // by file name: the fault line, empty when sound
  // What is wrong with a model look's file (relative to the models folder), or nothing.
  std::string modelFileFault(const std::string& file);
};

}  // namespace engine
