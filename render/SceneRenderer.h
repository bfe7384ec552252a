#pragma once

#include <memory>
#include <optional>

#include "engine/math/Types.h"
#include "render/DebugOverlay.h"
#include "render/DrawList.h"
#include "render/EffectsDrawList.h"
#include "render/Font.h"
#include "render/Image.h"
#include "render/InterfaceDrawList.h"

namespace engine {
class World;
}

namespace render {

class EffectsRenderer;
class InterfaceRenderer;
class MeshRenderer;
class ModelRenderer;
class RenderTarget;
class ShadowRenderer;
class SunShadowMap;
class TextRenderer;
struct CameraView;
struct Lighting;

// What one frame drew.
struct FrameStats {
  int drawCalls = 0;
  int meshes = 0;  // primitive looks and model parts drawn
  int labels = 0;
  int widgets = 0;    // interface images and labels
  int particles = 0;  // in the air
  int lines = 0;      // line renderers drawn
};

struct RendererSettings {
  int samples = 4;  // multisampling of the offscreen frame (0 or 1: none)
  // Frames finish on the window's own framebuffer (which then needs a depth buffer), rather than on
  // an offscreen one that present() copies in. Drawn at the window's drawable size.
  bool intoWindow = false;
};

// Draws the scene as its main camera sees it: lit mesh and model looks in the sun's shadows, blob
// shadows, particles and lines, world labels, then the
// screen interface and the debug overlay over it, into an offscreen frame that the window shows and
// screenshots read. It only reads the world. Needs a current OpenGL 3.3 core context; construction throws
// std::runtime_error with one line when the GL objects cannot be made.
class SceneRenderer {
 public:
  // Without a font, labels and the overlay show only their panels.
  explicit SceneRenderer(std::optional<Font> font, RendererSettings settings = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The frame's size in pixels (the window's drawable size).
  void resize(int width, int height);
  int width() const;
  int height() const;

  FrameStats render(const engine::World& world);
  // Shows the last frame on the window's own framebuffer (before the swap).
  void present(int windowWidth, int windowHeight);
  // The last frame's pixels.
  Image capture() const;

  DebugOverlay& overlay() { return overlay_; }
  bool hasFont() const;

 private:
  Lighting drawSunShadows(const engine::World& world, const CameraView& eye, FrameStats& stats);
  void drawScene(const CameraView& eye, const Lighting& light, FrameStats& stats);
  void drawScreen(const engine::World& world, engine::Vec2 size, FrameStats& stats);

  DrawList list_;
  EffectsDrawList effectsList_;
  InterfaceDrawList interfaceList_;
  DebugOverlay overlay_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<MeshRenderer> meshes_;
  std::unique_ptr<ModelRenderer> models_;
  std::unique_ptr<SunShadowMap> sunShadows_;
  std::unique_ptr<ShadowRenderer> shadows_;
  std::unique_ptr<EffectsRenderer> effects_;
  std::unique_ptr<InterfaceRenderer> interface_;  // before text_, which takes the font last
  std::unique_ptr<TextRenderer> text_;
  FrameStats last_;
};

}  // namespace render
