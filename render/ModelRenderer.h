#pragma once

#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/view/Model.h"
#include "render/InstancedDraw.h"

namespace render {

class DrawList;
class ShaderProgram;
struct CameraView;
struct Lighting;

// Draws the model looks. Every model's meshes go into one shared vertex and index buffer the first
// time the model shows; each mesh's instances are one instanced draw, so the draw calls grow with
// the kinds of parts on screen, not with the number of objects.
class ModelRenderer {
 public:
  ModelRenderer();
  ~ModelRenderer();
  ModelRenderer(const ModelRenderer&) = delete;
  ModelRenderer& operator=(const ModelRenderer&) = delete;

  // Puts the frame's instances (and any model not seen before) on the GPU; the list must outlive
  // the draws that follow.
  void upload(const DrawList& list);
  // Depth only, for the sun's shadow map. Returns the draw calls made.
  int drawDepth(const glm::mat4& lightViewProjection);
  // Lit and shadowed. Returns the draw calls made.
  int draw(const CameraView& eye, const Lighting& light);

  std::size_t modelsOnGpu() const { return ranges_.size(); }

 private:
  void addModel(const engine::Model& model);
  void pointInstanceAttributes(std::size_t byteOffset) const;
  int drawGroups(bool shadowCasters);

  std::unique_ptr<ShaderProgram> shader_;
  std::unique_ptr<ShaderProgram> depthShader_;
  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  InstanceBuffer instances_;
  std::vector<engine::Model::Vertex> allVertices_;
  std::vector<std::uint32_t> allIndices_;
  std::map<const engine::Model*, std::vector<IndexRange>> ranges_;
  const DrawList* list_ = nullptr;
};

}  // namespace render
