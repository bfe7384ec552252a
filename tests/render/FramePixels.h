#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "render/Image.h"

namespace engine {
class ModelLook;
}

namespace render::testing {

// Reading a drawn frame the way a player looks at it: colours in light and in shade, and where the
// interface's rectangles lie in the picture.
struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c);

Rgb toRgb(const engine::Color& colour);

// The pixel at (x, y), origin top-left as in the PNG; nothing outside the picture.
std::optional<Rgb> pixelAt(const Image& image, float x, float y);

// How far apart two colours are once their brightness is taken out (0 for a lit and a shaded face of
// one material, about 0.1 between clearly different hues).
float hueDistance(const Rgb& a, const Rgb& b);

// Each channel within `tolerance` of the other's.
bool closeTo(const Rgb& a, const Rgb& b, int tolerance);

// The sum of the three channels: a pixel darker than a few tens shows no hue to speak of.
inline int brightness(const Rgb& c) { return c.r + c.g + c.b; }

// An interface rectangle (origin bottom-left, as the engine lays it out) in picture rows and columns.
struct PictureBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
};
PictureBox pictureBox(const engine::Rect& screenRect, int pictureHeight);

// The colour a model look draws `material` in: the look's own recolouring when it has one, else the
// model's material as read from the file. Black when the model has no such material.
Rgb drawnColour(const engine::ModelLook& look, const std::string& material);

}  // namespace render::testing
