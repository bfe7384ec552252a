#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/view/MeshLook.h"
#include "engine/view/ModelLook.h"
#include "engine/view/WorldLabel.h"
#include "render/CameraView.h"

namespace render {

namespace {

using engine::MeshShape;
using engine::Vec3;

constexpr float kGroundHeight = 0.0f;      // the game's ground is the XZ plane
constexpr float kShadowFadeHeight = 4.0f;  // a shadow is faintest this high above its ground point

// The scale that turns the unit shape into the look's size. A capsule keeps its round ends: both
// halves are scaled by the diameter and moved apart instead (see MeshInstance::stretch).
MeshInstance instanceOf(const engine::MeshLook& look) {
  const Vec3 size = look.size;
  glm::mat4 model = look.transform().localToWorld();
  float stretch = 0.0f;
  if (look.shape == MeshShape::Capsule) {
    const float diameter = std::max(size.x, 1e-6f);
    model = glm::scale(model, Vec3(diameter, diameter, size.z));
    stretch = std::max(size.y - diameter, 0.0f) * 0.5f / diameter;
  } else {
    model = glm::scale(model, size);
  }
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
  return MeshInstance{model, normalMatrix, look.color, stretch, look.variation};
}

glm::mat3 normalMatrixOf(const glm::mat4& model) {
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  return std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
}

// `centred`: the look's solid is centred on its object (primitives); otherwise it stands on it (models).
BlobShadow blobUnder(const engine::Transform& t, Vec3 size, bool centred) {
  const Vec3 scale = glm::abs(t.lossyScale());
  // Rotation is left out: a turned object keeps the shadow size of its unturned box.
  const Vec3 extent = glm::abs(size) * scale;
  const Vec3 centre = t.position();
  const float bottom = centre.y - (centred ? extent.y * 0.5f : 0.0f);
  const float height = std::max(bottom - kGroundHeight, 0.0f);
  // A bottom 1 above the ground gives 0.75 and 3 gives 0.25, where the strength stays for anything
  // higher. A bottom below the ground counts as height 0 and gives 1.
  const float strength = std::clamp(1.0f - height / kShadowFadeHeight, 0.25f, 1.0f);
  return BlobShadow{Vec3(centre.x, kGroundHeight, centre.z), 0.8f * std::max(extent.x, extent.z), strength};
}

// A plane lying level: the ground and the floors on it.
bool isFloor(const engine::MeshLook& look) {
  return look.shape == MeshShape::Plane && look.transform().up().y > 0.999f;
}

}  // namespace

std::size_t DrawList::modelInstanceCount() const {
  std::size_t count = 0;
  for (const ModelGroup& group : modelGroups_) count += group.instances.size();
  return count;
}

std::size_t DrawList::meshCount() const {
  std::size_t count = 0;
  for (const auto& group : meshes_) count += group.size();
  return count + floors_.size();
}

void DrawList::collect(const engine::World& world, const CameraView& eye) {
  collectMeshes(world);
  collectModels(world);
  collectLabels(world, eye);
}

void DrawList::collectModels(const engine::World& world) {
  for (ModelGroup& group : modelGroups_) group.instances.clear();
  for (const engine::ModelLook* look : world.findObjectsOfType<engine::ModelLook>())
    if (look->isActiveAndEnabled() && look->resolvedModel()) addModel(*look);
}

// The model must already be resolved, as it is dereferenced without a test; collectModels() checks
// this first.
void DrawList::addModel(const engine::ModelLook& look) {
  const engine::Model& model = *look.resolvedModel();
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const int mesh = model.nodes[i].mesh;
    const engine::Transform* part = look.part(i);
    // Parts are tested one by one, so switching off one part's object hides that part while the
    // rest of the model is still drawn.
    if (mesh < 0 || !part || !part->gameObject().activeInHierarchy()) continue;
    // The shadow flag is held per group, not per instance, so the same mesh with and without a
    // shadow needs two groups.
    const auto key = std::make_tuple(&model, mesh, look.castsShadow);
    // A new key stores the index that the push_back below is about to fill, so no group may be
    // added in between. A known key keeps its old index.
    auto [it, added] = groupIndex_.try_emplace(key, modelGroups_.size());
    if (added) modelGroups_.push_back(ModelGroup{&model, mesh, look.castsShadow, {}});
    const glm::mat4& matrix = part->localToWorld();
    modelGroups_[it->second].instances.push_back(
        ModelInstance{matrix, normalMatrixOf(matrix), look.slotColors()});
  }
  // One shadow for the whole look, however many parts it has.
  if (look.castsBlobShadow) shadows_.push_back(blobUnder(look.transform(), model.size(), false));
}

void DrawList::collectMeshes(const engine::World& world) {
  for (auto& group : meshes_) group.clear();
  floors_.clear();
  shadows_.clear();
  for (const engine::MeshLook* look : world.findObjectsOfType<engine::MeshLook>()) {
    if (!look->isActiveAndEnabled()) continue;
    if (isFloor(*look)) {
      floors_.push_back(instanceOf(*look));
    } else {
      meshes_[static_cast<std::size_t>(look->shape)].push_back(instanceOf(*look));
    }
    if (look->castsBlobShadow) shadows_.push_back(blobUnder(look->transform(), look->size, true));
  }
  // Floors are drawn lowest first, each over the last. Of floors at the same height, the first in the
  // scene stays on top, as it would with the depth test.
  std::reverse(floors_.begin(), floors_.end());
  std::stable_sort(floors_.begin(), floors_.end(), [](const MeshInstance& a, const MeshInstance& b) {
    return a.model[3][1] < b.model[3][1];
  });
}

void DrawList::collectLabels(const engine::World& world, const CameraView& eye) {
  labels_.clear();
  for (const engine::WorldLabel* label : world.findObjectsOfType<engine::WorldLabel>()) {
    if (!label->isActiveAndEnabled() || label->text.empty()) continue;
    const engine::Transform& t = label->transform();
    // The number of labels so far becomes sceneOrder, a unique tie-breaker that the sort needs
    // because std::sort does not keep equal elements in order. The eye's axes set here stay for
    // billboards.
    LabelPlacement placement{
        label, t.position(),  eye.right, eye.up, label->size * std::abs(t.lossyScale().y),
        0.0f,  labels_.size()};
    if (!label->billboard) {
      // Text in the object's own XY plane, turned round when seen from behind so it never reads mirrored.
      const bool fromBehind = glm::dot(placement.position - eye.position, t.forward()) < 0.0f;
      // For a label at z 0 with forward +z and the eye at z 5, the dot product is -5, so right is
      // reversed.
      placement.right = fromBehind ? -t.right() : t.right();
      placement.up = t.up();
    }
    placement.distance = glm::length(placement.position - eye.position);
    labels_.push_back(placement);
  }
  std::sort(labels_.begin(), labels_.end(), [](const LabelPlacement& a, const LabelPlacement& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.sceneOrder < b.sceneOrder;
  });
}

}  // namespace render
