/*
 * Puts engine colours, interface rectangles and model materials into a picture's own terms, 0 to
 * 255 channels and rows counted from the top. A check takes its expected colour from toRgb or
 * drawnColour and the seen one from pixelAt, then compares them with closeTo, or with hueDistance
 * where shading may differ.
 */
#include "tests/render/FramePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/view/ModelLook.h"

namespace render::testing {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb toRgb(const engine::Color& colour) {
  const auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return Rgb{channel(colour.r), channel(colour.g), channel(colour.b)};
}

std::optional<Rgb> pixelAt(const Image& image, float x, float y) {
  // Negated so that a NaN coordinate, which fails every comparison, is turned away before the
  // casts to int.
  if (!(x >= 0 && y >= 0 && x < static_cast<float>(image.width) && y < static_cast<float>(image.height)))
    return std::nullopt;
  const std::uint8_t* p = image.pixel(static_cast<int>(x), static_cast<int>(y));
  return Rgb{p[0], p[1], p[2]};
}

float hueDistance(const Rgb& a, const Rgb& b) {
  // Channels become shares of the sum: (200,100,0) and (100,50,0) both give 2/3, 1/3, 0, so
  // distance 0. The minimum of 1 keeps black from dividing by zero.
  const float sumA = static_cast<float>(std::max(brightness(a), 1));
  const float sumB = static_cast<float>(std::max(brightness(b), 1));
  const float dr = static_cast<float>(a.r) / sumA - static_cast<float>(b.r) / sumB;
  const float dg = static_cast<float>(a.g) / sumA - static_cast<float>(b.g) / sumB;
  const float db = static_cast<float>(a.b) / sumA - static_cast<float>(b.b) / sumB;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

bool closeTo(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

PictureBox pictureBox(const engine::Rect& screenRect, int pictureHeight) {
  const auto height = static_cast<float>(pictureHeight);
  // Flipping y swaps the ends: at height 960, y 900 to 950 becomes rows 10 to 60.
  return PictureBox{screenRect.min.x, height - screenRect.max.y, screenRect.max.x, height - screenRect.min.y};
}

Rgb drawnColour(const engine::ModelLook& look, const std::string& material) {
  const engine::Model* model = look.resolvedModel();
  if (!model) return Rgb{};
  const int slot = model->findMaterial(material);
  if (slot < 0) return Rgb{};
  // Alpha 0 counts as not recoloured, and falls through to the vertex colours.
  if (slot < engine::Model::kRecolourSlots && look.slotColors()[static_cast<std::size_t>(slot)].a > 0)
    return toRgb(look.slotColors()[static_cast<std::size_t>(slot)]);
  for (const engine::Model::Mesh& mesh : model->meshes)
    for (const engine::Model::Vertex& vertex : mesh.vertices)
      if (static_cast<int>(vertex.slot) == slot) return toRgb(vertex.color);
  return Rgb{};
}

}  // namespace render::testing
