#pragma once

#include <array>
#include <memory>

#include <epoxy/gl.h>

#include "engine/math/Types.h"
#include "engine/view/MeshShape.h"

namespace render {

class DrawList;
class ShaderProgram;
struct CameraView;

// The light of a frame, taken from the scene's directional light.
struct Lighting {
  engine::Vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
  engine::Vec3 color{1.0f, 0.96f, 0.9f};      // colour times intensity
  engine::Vec3 ambient{0.42f, 0.45f, 0.52f};
};

// Draws the mesh looks: every primitive shape lives in one shared vertex and index buffer, and all
// instances of one shape go in one instanced draw, so the draw calls do not grow with the objects.
class MeshRenderer {
 public:
  MeshRenderer();
  ~MeshRenderer();
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  // Returns the number of draw calls made.
  int draw(const DrawList& list, const CameraView& eye, const Lighting& light);

 private:
  struct ShapeRange {
    GLsizei indexCount = 0;
    std::size_t firstIndex = 0;
    GLint baseVertex = 0;
  };
  void pointInstanceAttributes(std::size_t byteOffset) const;

  std::unique_ptr<ShaderProgram> shader_;
  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::array<ShapeRange, engine::kMeshShapeCount> shapes_{};
};

}  // namespace render
