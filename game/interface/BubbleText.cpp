/*
 * Rebuilds the bubble's icon name and words from the labels on each Refresh, so nothing is
 * remembered between calls.
 */
#include "game/interface/BubbleText.h"

namespace Generic {

void BubbleText::Refresh() {
  engine::ScreenBubble* shown = bubble.get();
  if (!shown) return;
  const engine::WorldLabel* picture = iconFrom.get();
  // Without a label or text the icon name is left empty, not set to the bare prefix.
  shown->icon = picture && !picture->text.empty() ? iconPrefix + picture->text : std::string();
  std::string words;
  for (const engine::Ref<engine::WorldLabel>& part : textFrom) {
    const engine::WorldLabel* label = part.get();
    if (!label || label->text.empty()) continue;
    // Skipped labels add no space: "Hi", "" and "Bob" give "Hi Bob".
    if (!words.empty()) words += ' ';
    words += label->text;
  }
  shown->text = std::move(words);
}

void BubbleText::describe(engine::TypeDescriber<BubbleText>& d) {
  d.field("bubble", &BubbleText::bubble)
      .field("iconFrom", &BubbleText::iconFrom)
      .field("textFrom", &BubbleText::textFrom)
      .field("iconPrefix", &BubbleText::iconPrefix);
}

WOOLWOOD_COMPONENT(BubbleText)

}  // namespace Generic
