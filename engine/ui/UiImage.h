#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/IRaycastTarget.h"
#include "engine/ui/Rect.h"

namespace engine {

// How a partly filled image shows its fill amount.
enum class FillMethod {
  Horizontal,  // from the left edge to the right
  Vertical,    // from the bottom edge up
  Radial360,   // a pie slice from 12 o'clock, clockwise
};

template <>
struct EnumTraits<FillMethod> {
  using E = FillMethod;
  static constexpr std::string_view typeName = "FillMethod";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Horizontal), ENGINE_ENUM_ENTRY(Vertical),
                                      ENGINE_ENUM_ENTRY(Radial360)};
};

// A picture filling its object's UiRect: a sprite by name (empty: a plain rectangle) tinted by
// `color` (alpha included). A fill amount below 1 shows only that part (loading bars, timers).
// A plain rectangle with a cornerRadius (canvas units) has rounded corners: panels and buttons.
// It receives pointer hits while raycastTarget is on.
class UiImage final : public Component, public IRaycastTarget {
 public:
  Color color;
  std::string sprite;
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  float cornerRadius = 0.0f;
  bool raycastTarget = true;

  static void describe(TypeDescriber<UiImage>& d);

  bool isRaycastTarget() const override { return raycastTarget; }
  // The fill amount clamped to [0, 1] (a designer or a tween may overshoot).
  float fill() const;
  void setFillAmount(float amount) { fillAmount = amount; }
  // The part of `full` that a Horizontal or Vertical fill shows; the whole of it for Radial360,
  // whose slice the renderer cuts from fill().
  Rect filledRect(const Rect& full) const;
};

}  // namespace engine
