#include "game/interface/BubbleText.h"

#include <string_view>

namespace Generic {

namespace {

// Whether `shown` reads `prefix` followed by `rest`.
bool reads(std::string_view shown, std::string_view prefix, std::string_view rest) {
  return shown.size() == prefix.size() + rest.size() && shown.starts_with(prefix) && shown.ends_with(rest);
}

}  // namespace

// The bubble's strings are compared with what they should read and written only when they differ:
// on most frames nothing the game wrote has changed, and reading costs less than writing. Written,
// they are written over, which keeps their room from frame to frame.
void BubbleText::writePicture(std::string& icon) const {
  if (const engine::WorldLabel* picture = iconFrom.get(); picture && !picture->text.empty()) {
    if (!reads(icon, iconPrefix, picture->text)) icon.assign(iconPrefix).append(picture->text);
    return;
  }
  for (const BubbleIcon& choice : iconsWhile) {
    if (const engine::GameObject* marker = choice.whileActive.get(); marker && marker->activeSelf()) {
      if (icon != choice.icon) icon.assign(choice.icon);
      return;
    }
  }
  icon.clear();
}

bool BubbleText::textReads(std::string_view shown) const {
  bool first = true;
  for (const engine::Ref<engine::WorldLabel>& part : textFrom) {
    const engine::WorldLabel* label = part.get();
    if (!label || label->text.empty()) continue;
    if (!first) {
      if (!shown.starts_with(' ')) return false;
      shown.remove_prefix(1);
    }
    if (!shown.starts_with(label->text)) return false;
    shown.remove_prefix(label->text.size());
    first = false;
  }
  return shown.empty();
}

void BubbleText::Refresh() {
  engine::ScreenBubble* shown = bubble.get();
  if (!shown) return;
  // A bubble told of no picture by the game keeps its own.
  if (iconFrom || !iconsWhile.empty()) writePicture(shown->icon);
  if (textReads(shown->text)) return;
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
