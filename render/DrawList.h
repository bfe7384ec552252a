#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"
#include "engine/view/MeshShape.h"
#include "engine/view/Model.h"

namespace engine {
class ModelLook;
class World;
class WorldLabel;
}  // namespace engine

namespace render {

struct CameraView;

// One mesh look as the GPU takes it: laid out exactly as the instance attributes of the mesh shader.
struct MeshInstance {
  glm::mat4 model;         // object to world, the look's size included
  glm::mat3 normalMatrix;  // inverse transpose of model's upper 3x3
  engine::Color color;
  float stretch;    // capsules: how far each half moves from the equator, in model units
  float variation;  // floors: how patchy (the look's `variation`)
};
static_assert(sizeof(MeshInstance) == 31 * sizeof(float));

// One node of a model look as the GPU takes it: where the node's object is, and the look's own
// colours for the model's first materials (alpha 0: the model's colour).
struct ModelInstance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  std::array<engine::Color, engine::Model::kRecolourSlots> tints;
};
static_assert(sizeof(ModelInstance) == 41 * sizeof(float));

// Every instance of one node's mesh of one model this frame: one instanced draw.
struct ModelGroup {
  const engine::Model* model = nullptr;
  int mesh = -1;
  bool castsShadow = true;
  std::vector<ModelInstance> instances;
};

// A soft dark disc on the ground.
struct BlobShadow {
  engine::Vec3 centre;
  float radius;
  float strength;  // 0..1, weaker the higher the object floats
};

// A world label ready to lay out: where it stands and which world directions are its text's
// right and up.
struct LabelPlacement {
  const engine::WorldLabel* label;
  engine::Vec3 position;
  engine::Vec3 right;
  engine::Vec3 up;
  float lineHeight;        // the label's size times its object's scale, in world units
  float distance;          // from the eye, to draw far ones first
  std::size_t sceneOrder;  // settles ties between equally far labels
};

// What one frame draws, read from the scene: the floors, mesh instances grouped by shape and model
// parts grouped by mesh (one instanced draw each), blob shadows and labels (far to near). Reading never
// changes the scene.
class DrawList {
 public:
  void collect(const engine::World& world, const CameraView& eye);

  // The mesh looks of one shape, floors left out.
  const std::vector<MeshInstance>& meshes(engine::MeshShape shape) const {
    return meshes_[static_cast<std::size_t>(shape)];
  }
  // Planes lying level (the ground and the floors on it), lowest first: everything else stands on
  // them, so they are drawn first, each over the last, and need no depth test.
  const std::vector<MeshInstance>& floors() const { return floors_; }
  // Groups in the order they first appeared; groups with no instance this frame are left in, empty.
  const std::vector<ModelGroup>& modelGroups() const { return modelGroups_; }
  std::size_t modelInstanceCount() const;
  const std::vector<BlobShadow>& shadows() const { return shadows_; }
  const std::vector<LabelPlacement>& labels() const { return labels_; }
  std::size_t meshCount() const;  // floors included

 private:
  void collectMeshes(const engine::World& world);
  void collectModels(const engine::World& world);
  void addModel(const engine::ModelLook& look);
  void collectLabels(const engine::World& world, const CameraView& eye);

  std::array<std::vector<MeshInstance>, engine::kMeshShapeCount> meshes_;
  std::vector<MeshInstance> floors_;
  std::vector<ModelGroup> modelGroups_;
  std::map<std::tuple<const engine::Model*, int, bool>, std::size_t> groupIndex_;
  std::vector<BlobShadow> shadows_;
  std::vector<LabelPlacement> labels_;
};

}  // namespace render
