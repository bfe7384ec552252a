#pragma once

#include <memory>

#include <epoxy/gl.h>

namespace render {

class DrawList;
class ShaderProgram;
struct CameraView;

// Blob shadows: one instanced draw of soft dark discs lying on the ground under the flagged looks.
class ShadowRenderer {
 public:
  ShadowRenderer();
  ~ShadowRenderer();
  ShadowRenderer(const ShadowRenderer&) = delete;
  ShadowRenderer& operator=(const ShadowRenderer&) = delete;

  // Returns the number of draw calls made.
  int draw(const DrawList& list, const CameraView& eye);

 private:
  std::unique_ptr<ShaderProgram> shader_;
  GLuint vertexArray_ = 0;
  GLuint instances_ = 0;
};

}  // namespace render
