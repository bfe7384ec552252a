/*
 * Runs a button's click list and keeps its image tinted to match the interactable switch. The tint
 * is pushed on enable and from setInteractable, so assigning the colours or targetGraphic directly
 * shows nothing new until one of those runs.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace engine {

WOOLWOOD_COMPONENT(UiButton)

void UiButton::describe(TypeDescriber<UiButton>& d) {
  d.field("onClick", &UiButton::onClick)
      .field("interactable", &UiButton::interactable_)
      .field("normalColor", &UiButton::normalColor)
      .field("disabledColor", &UiButton::disabledColor)
      .field("targetGraphic", &UiButton::targetGraphic);
}

void UiButton::setInteractable(bool interactable) {
  interactable_ = interactable;
  applyColor();
}

void UiButton::onPointerClick(const PointerEventData&) {
  // Checked here too because direct callers do not come through the dispatcher.
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.invoke();
}

UiImage* UiButton::image() const {
  if (UiImage* chosen = targetGraphic.get()) return chosen;
  return gameObject().getComponent<UiImage>();
}

void UiButton::applyColor() {
  if (UiImage* shown = image()) shown->color = interactable_ ? normalColor : disabledColor;
}

}  // namespace engine
