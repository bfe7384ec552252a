/*
 * Turns a model file into child objects when the look wakes. awake() fetches the shared model from
 * the library, builds one part per node, then works out the recolour slots; both later steps use
 * model_, so they run only once it is set.
 */
#include "engine/view/ModelLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/view/ModelLibrary.h"

namespace engine {

namespace {

Transform* childNamed(const Transform& parent, const std::string& name) {
  for (Transform* child : parent.children())
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

}  // namespace

ModelLook::ModelLook(const ModelLook& other)
    : Component(other),
      model(other.model),
      colors(other.colors),
      castsShadow(other.castsShadow),
      castsBlobShadow(other.castsBlobShadow) {}

void ModelLook::awake() {
  if (model.empty()) return;
  model_ = ModelLibrary::instance().get(model);
  if (!model_) return;
  makeParts();
  resolveColors();
}

void ModelLook::makeParts() {
  parts_.clear();
  for (const Model::Node& node : model_->nodes) {
    Transform* parent = node.parent < 0 ? &transform() : parts_[static_cast<std::size_t>(node.parent)].get();
    // The empty entry keeps parts_ in step with the model's node indices, which later nodes use to
    // find their parents.
    if (!parent) {
      parts_.emplace_back();
      continue;
    }
    Transform* part = childNamed(*parent, node.name);
    if (!part) part = &world().createObject(node.name, parent).transform();
    part->setLocalPosition(node.translation);
    part->setLocalRotation(node.rotation);
    part->setLocalScale(node.scale);
    parts_.emplace_back(part);
  }
}

void ModelLook::resolveColors() {
  slotColors_.fill(Color{0, 0, 0, 0});
  for (const MaterialColor& entry : colors) {
    const int index = model_->findMaterial(entry.material);
    if (index < 0 || index >= Model::kRecolourSlots) {
      Log::warning("model look on '" + gameObject().name() + "': " + model + " has no material '" +
                   entry.material + "' among its first " + std::to_string(Model::kRecolourSlots));
      continue;
    }
    Color c = entry.color;
    // Alpha 1 marks the slot as recoloured; a designer's colour with alpha 0 would otherwise read
    // as "keep the model's own".
    c.a = 1.0f;
    slotColors_[static_cast<std::size_t>(index)] = c;
  }
}

WOOLWOOD_COMPONENT(ModelLook)

}  // namespace engine
