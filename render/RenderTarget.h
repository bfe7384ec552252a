#pragma once

#include <epoxy/gl.h>

#include "render/Image.h"

namespace render {

// The framebuffer every frame is drawn into: multisampled colour and depth, resolved into a plain
// colour buffer (without multisampling the scene is drawn into that buffer straight away, with a
// depth buffer of its own). Screenshots read an offscreen plain buffer, so they see the same pixels
// whatever the window system does with its own framebuffer. A window's frames can use the window's
// own framebuffer as the plain buffer instead: on a software renderer, copying a whole frame in
// costs as much as drawing a large part of it.
class RenderTarget {
 public:
  RenderTarget(int samples, bool intoWindow) : samples_(samples), intoWindow_(intoWindow) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the buffers when the size changes.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The scene's target: multisampled colour and depth.
  void bindForDrawing() const;
  // Multisampled pixels to the plain buffer (nothing to do without multisampling).
  void resolve() const;
  // The plain buffer, for what is drawn over the resolved scene without depth (the interface).
  void bindResolvedForDrawing() const;
  // The resolved frame onto the window's framebuffer, scaled to fit (nothing to do when it was drawn
  // there, at the window's size).
  void blitToWindow(int windowWidth, int windowHeight) const;
  Image readPixels() const;

 private:
  void release();

  int samples_;
  bool intoWindow_;
  int width_ = 0;
  int height_ = 0;
  GLuint drawFramebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  GLuint resolvedFramebuffer_ = 0;
  GLuint resolvedColour_ = 0;
};

}  // namespace render
