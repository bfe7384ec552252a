#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class LineRenderer;
class World;
}  // namespace engine

namespace render {

struct CameraView;

// One particle as the GPU takes it: a quad facing the camera, `size` wide, centred on `position`.
struct ParticleInstance {
  engine::Vec3 position;
  float size;
  engine::Color colour;  // its fade already in the alpha
};
static_assert(sizeof(ParticleInstance) == 8 * sizeof(float));

// A corner of a line's ribbon: `uv.x` runs along the line in texture tiles (the scroll offset
// included), `uv.y` across it from 0 to 1.
struct RibbonVertex {
  engine::Vec3 position;
  engine::Vec2 uv;
  engine::Color colour;
  float textured;  // 1: the line's stripes; 0: plain colour
};
static_assert(sizeof(RibbonVertex) == 10 * sizeof(float));

// The effects of one frame, read from the scene: every active emitter's particles, far to near so
// that their blending stacks right, and every active line as a ribbon of triangles `width` wide,
// lying level (a path on the ground lies flat on it) unless the line is steep, which faces the eye.
// A line with a texture name shows the game's stripe texture; without one it is plain. Reading
// never changes the scene.
class EffectsDrawList {
 public:
  void collect(const engine::World& world, const CameraView& eye);

  const std::vector<ParticleInstance>& particles() const { return particles_; }
  const std::vector<RibbonVertex>& ribbons() const { return ribbons_; }
  std::size_t lineCount() const { return lines_; }

 private:
  void collectParticles(const engine::World& world, const CameraView& eye);
  void addRibbon(const engine::LineRenderer& line, const CameraView& eye);

  std::vector<ParticleInstance> particles_;
  std::vector<RibbonVertex> ribbons_;
  std::size_t lines_ = 0;
};

}  // namespace render
