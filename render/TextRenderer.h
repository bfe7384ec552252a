#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"
#include "render/Font.h"
#include "render/FontAtlas.h"

namespace render {

class ShaderProgram;
struct CameraView;
struct LabelPlacement;

// Text and flat panels, in the scene (world labels, facing the camera or lying in their object's
// plane) and on the screen (the debug overlay). All quads of one call go out in one draw.
class TextRenderer {
 public:
  // Without a font only panels are drawn.
  explicit TextRenderer(std::optional<Font> font);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool hasFont() const { return font_.has_value(); }

  // The labels, far to near, tested against the scene's depth without writing it. Returns draw calls.
  int drawLabels(const std::vector<LabelPlacement>& labels, const CameraView& eye);

  // Lines of text on a translucent panel whose top-left corner is at `corner` (pixels from the
  // screen's top-left), with text `pixelHeight` tall. Returns draw calls.
  int drawScreenPanel(std::string_view text, engine::Vec2 corner, float pixelHeight, engine::Vec2 screenSize);

 private:
  struct Vertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Color color;
    float solid;  // 1: a plain panel, 0: glyph coverage from the atlas
  };
  struct Atlas {
    std::unique_ptr<FontAtlas> glyphs;
    GLuint texture = 0;
  };
  // Text block laid out from `origin` (its top-left corner) along `right` and `down`, `scale` world
  // units (or pixels) per atlas pixel.
  struct Frame {
    engine::Vec3 origin, right, down;
    float scale;
  };

  Atlas* atlasFor(float pixelHeight, bool forScreen);
  void addRect(const Frame& frame, engine::Vec2 from, engine::Vec2 to, engine::Color color);
  void addText(const Atlas& atlas, const Frame& frame, std::string_view text, engine::Color color,
               float align, bool snap);
  int flush(const glm::mat4& transform, GLuint texture);

  std::optional<Font> font_;
  Atlas worldAtlas_;
  Atlas screenAtlas_;
  std::unique_ptr<ShaderProgram> shader_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
  bool warned_ = false;
};

}  // namespace render
