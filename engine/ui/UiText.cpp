/*
 * Limits the drawn text to the reveal count.
 */
#include "engine/ui/UiText.h"

namespace engine {

WOOLWOOD_COMPONENT(UiText)

void UiText::describe(TypeDescriber<UiText>& d) {
  d.field("text", &UiText::text)
      .field("fontSize", &UiText::fontSize)
      .field("color", &UiText::color)
      .field("alignment", &UiText::alignment)
      .field("maxVisibleCharacters", &UiText::maxVisibleCharacters)
      .field("raycastTarget", &UiText::raycastTarget);
}

// The view points into `text`, so it must not be kept across a change to that string.
std::string_view UiText::visibleText() const {
  const std::string_view all = text;
  // Any negative count shows everything; a count past the end is cut by substr, so 50 on a
  // 5-character text gives 5.
  if (maxVisibleCharacters < 0) return all;
  return all.substr(0, static_cast<std::size_t>(maxVisibleCharacters));
}

}  // namespace engine
