/*
 * Works out how much of an image its fill leaves visible; the stored amount is never altered.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

WOOLWOOD_COMPONENT(UiImage)

void UiImage::describe(TypeDescriber<UiImage>& d) {
  d.field("color", &UiImage::color)
      .field("sprite", &UiImage::sprite)
      .field("fillAmount", &UiImage::fillAmount)
      .field("fillMethod", &UiImage::fillMethod)
      .field("cornerRadius", &UiImage::cornerRadius)
      .field("raycastTarget", &UiImage::raycastTarget);
}

// NaN and both infinities give 0, so +infinity shows an empty image, not a full one.
float UiImage::fill() const { return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f; }

Rect UiImage::filledRect(const Rect& full) const {
  Rect shown = full;
  // For x from 10 to 110, a fill of 0.25 moves the right edge to 35.
  if (fillMethod == FillMethod::Horizontal) shown.max.x = full.min.x + full.size().x * fill();
  if (fillMethod == FillMethod::Vertical) shown.max.y = full.min.y + full.size().y * fill();
  return shown;
}

}  // namespace engine
