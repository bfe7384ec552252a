#include "game/interface/BubbleText.h"

namespace Generic {

// Both texts are written over the bubble's own strings, which keeps their room from frame to frame.
void BubbleText::writePicture(std::string& icon) const {
  if (const engine::WorldLabel* picture = iconFrom.get(); picture && !picture->text.empty()) {
    icon.assign(iconPrefix).append(picture->text);
    return;
  }
  for (const BubbleIcon& choice : iconsWhile) {
    if (const engine::GameObject* marker = choice.whileActive.get(); marker && marker->activeSelf()) {
      icon.assign(choice.icon);
      return;
    }
  }
  icon.clear();
}

void BubbleText::Refresh() {
  engine::ScreenBubble* shown = bubble.get();
  if (!shown) return;
  // A bubble told of no picture by the game keeps its own.
  if (iconFrom || !iconsWhile.empty()) writePicture(shown->icon);
  shown->text.clear();
  for (const engine::Ref<engine::WorldLabel>& part : textFrom) {
    const engine::WorldLabel* label = part.get();
    if (!label || label->text.empty()) continue;
    if (!shown->text.empty()) shown->text += ' ';
    shown->text += label->text;
  }
}

void BubbleIcon::describe(engine::RecordDescriber<BubbleIcon>& d) {
  d.field("whileActive", &BubbleIcon::whileActive).field("icon", &BubbleIcon::icon);
}

void BubbleText::describe(engine::TypeDescriber<BubbleText>& d) {
  d.field("bubble", &BubbleText::bubble)
      .field("iconFrom", &BubbleText::iconFrom)
      .field("textFrom", &BubbleText::textFrom)
      .field("iconPrefix", &BubbleText::iconPrefix)
      .field("iconsWhile", &BubbleText::iconsWhile);
}

WOOLWOOD_COMPONENT(BubbleText)

}  // namespace Generic
