#pragma once

#include <array>
#include <memory>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"
#include "engine/view/MeshShape.h"
#include "render/InstancedDraw.h"

namespace render {

class DrawList;
class ShaderProgram;
struct CameraView;
struct Lighting;

// Draws the mesh looks: every primitive shape lives in one shared vertex and index buffer, and all
// instances of one shape go in one instanced draw, so the draw calls do not grow with the objects.
class MeshRenderer {
 public:
  MeshRenderer();
  ~MeshRenderer();
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  // Puts the frame's instances on the GPU; the list must outlive the draws that follow.
  void upload(const DrawList& list);
  // Into the bound shadow map: depth only, as the sun sees it; floors left out. Returns the draw
  // calls made.
  int drawDepth(const glm::mat4& lightViewProjection);
  // The floors, lit and shadowed, lowest first without the depth test: before anything else.
  int drawFloors(const CameraView& eye, const Lighting& light);
  // Every other mesh look, lit and shadowed, as the eye sees it. Returns the draw calls made.
  int draw(const CameraView& eye, const Lighting& light);

 private:
  void pointInstanceAttributes(std::size_t byteOffset) const;
  void drawInstances(engine::MeshShape shape, std::size_t byteOffset, std::size_t count) const;
  int drawGroups();

  std::unique_ptr<ShaderProgram> shader_;
  std::unique_ptr<ShaderProgram> depthShader_;
  std::unique_ptr<ShaderProgram> floorShader_;
  const DrawList* list_ = nullptr;
  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  InstanceBuffer instances_;
  std::array<IndexRange, engine::kMeshShapeCount> shapes_{};
};

}  // namespace render
