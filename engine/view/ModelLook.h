#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/MaterialColor.h"
#include "engine/view/Model.h"

namespace engine {

// How an object looks when a model file draws it: `model` names a glTF binary (.glb) in the
// models folder. When the look first wakes, each node of the model becomes a child object of the
// same name placed at the node's rest pose, so animators move a model's parts like any other
// children and the renderer draws each node's mesh where its object is. A child that already has
// a node's name (declared in the scene, say to hang a tool on a hand) is taken as that node and
// moved to its rest pose. `colors` recolour named materials (of the model's first four) for this
// object only. Headless runs read the model too, so the parts exist for the game either way.
class ModelLook final : public Component {
 public:
  std::string model;
  std::vector<MaterialColor> colors;
  bool castsShadow = true;       // in the sun's shadow map
  bool castsBlobShadow = false;  // a soft disc on the ground as well

  ModelLook() = default;
  // A copy takes the designer values; it makes its own parts when it wakes.
  ModelLook(const ModelLook& other);

  static void describe(TypeDescriber<ModelLook>& d) {
    d.field("model", &ModelLook::model)
        .field("colors", &ModelLook::colors)
        .field("castsShadow", &ModelLook::castsShadow)
        .field("castsBlobShadow", &ModelLook::castsBlobShadow);
  }

  // The model read for this look, or null (no file named, or it could not be read).
  const Model* resolvedModel() const { return model_; }
  // The object standing for node `index` of the model (null once destroyed).
  Transform* part(std::size_t index) const { return index < parts_.size() ? parts_[index].get() : nullptr; }
  // Per recolour slot: the colour to draw, alpha 0 where the model's own colour stays.
  const std::array<Color, Model::kRecolourSlots>& slotColors() const { return slotColors_; }

 protected:
  void awake() override;

 private:
  void makeParts();
  void resolveColors();

  const Model* model_ = nullptr;
  std::vector<Ref<Transform>> parts_;
  std::array<Color, Model::kRecolourSlots> slotColors_{};
};

}  // namespace engine
