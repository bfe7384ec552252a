#pragma once

#include <memory>

#include <epoxy/gl.h>

namespace render {

class EffectsDrawList;
class ShaderProgram;
struct CameraView;

// Draws the effects over the lit scene, tested against its depth without writing it: line ribbons
// (all lines in one draw), then particles as soft round sprites facing the camera (all in one
// instanced draw). Textured lines show chevrons pointing from the first point towards the last,
// tiling along the line; the line's texture offset slides them, which scrolls the arrows of a
// tutorial path. Needs a current GL context.
class EffectsRenderer {
 public:
  EffectsRenderer();
  ~EffectsRenderer();
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  // Returns the number of draw calls.
  int draw(const EffectsDrawList& list, const CameraView& eye);

 private:
  int drawRibbons(const EffectsDrawList& list, const CameraView& eye);
  int drawParticles(const EffectsDrawList& list, const CameraView& eye);

  std::unique_ptr<ShaderProgram> ribbonShader_;
  std::unique_ptr<ShaderProgram> particleShader_;
  GLuint ribbonArray_ = 0;
  GLuint ribbonBuffer_ = 0;
  GLuint particleArray_ = 0;
  GLuint particleBuffer_ = 0;
  GLuint stripes_ = 0;
};

}  // namespace render
