/*
 * Owns the framebuffers a frame is drawn into and moves its pixels on from there. A frame starts
 * with resize, which must come first since it makes the buffers, then goes through bindForDrawing,
 * resolve and bindResolvedForDrawing, and ends in blitToWindow or readPixels. A zero framebuffer
 * name carries meaning throughout: a zero drawFramebuffer_ means there is no multisampling, and a
 * zero resolvedFramebuffer_ means the window's own framebuffer.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace render {

namespace {

GLuint makeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
  return buffer;
}

void expectComplete(const char* which) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string("the ") + which + " framebuffer is incomplete (status " +
                             std::to_string(status) + ")");
}

}  // namespace

RenderTarget::~RenderTarget() { release(); }

// GL ignores zero names on deletion, so this works before the first resize and whichever buffers
// were made. Zeroing the names afterwards matters because the other methods choose their path by
// them.
void RenderTarget::release() {
  glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolvedFramebuffer_);
  const GLuint buffers[] = {colour_, depth_, resolvedColour_};
  glDeleteRenderbuffers(3, buffers);
  drawFramebuffer_ = resolvedFramebuffer_ = colour_ = depth_ = resolvedColour_ = 0;
}

void RenderTarget::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The stored size starts at 0 by 0 and the request is at least 1 by 1, so the first call gets
  // past this check.
  if (width == width_ && height == height_) return;
  release();
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The driver's limit caps the request: 8 samples asked for with a limit of 4 gives 4.
  const int samples = std::min(samples_, static_cast<int>(maxSamples));
  // Stored before the early return, because drawing straight into the window still takes its
  // viewport from these.
  width_ = width;
  height_ = height;
  if (intoWindow_ && samples <= 1) return;  // the window's framebuffer has its own depth buffer
  if (!intoWindow_) {
    resolvedColour_ = makeRenderbuffer(GL_RGBA8, 1, width, height);
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
  }
  if (samples > 1) {
    // The plain framebuffer is still bound here and has to be checked before the multisampled one
    // replaces it. Without multisampling it gets the depth buffer below and is checked as the
    // drawing one.
    if (!intoWindow_) expectComplete("resolved");
    colour_ = makeRenderbuffer(GL_RGBA8, samples, width, height);
    depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  } else {
    depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, 1, width, height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  expectComplete("drawing");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::bindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_ ? drawFramebuffer_ : resolvedFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::resolve() const {
  if (!drawFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
  // Only colour is copied, so depth testing against the scene ends here. A multisampled source
  // needs equal rectangles, hence the same size on both sides.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::bindResolvedForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::blitToWindow(int windowWidth, int windowHeight) const {
  if (intoWindow_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize = windowWidth == width_ && windowHeight == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::readPixels() const {
  Image image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
  // The window's framebuffer names its colour GL_BACK; colour attachments exist only on
  // framebuffer objects.
  glReadBuffer(resolvedFramebuffer_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run from the bottom; images run from the top.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* top = &image.rgba[y * row];
    std::uint8_t* bottom = &image.rgba[(height_ - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

}  // namespace render
