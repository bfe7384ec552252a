#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class UiImage;

// A button: a click on its object (see PointerDispatcher) runs onClick, the designer bindings and
// then the listeners added in code. While not interactable, clicks do nothing and its image shows
// disabledColor instead of normalColor. The image is `targetGraphic`, or the UiImage on the
// button's own object when that is empty; its colour is set on enable and on every change of the
// interactable switch.
class UiButton final : public Component, public IPointerClickHandler {
 public:
  EventList onClick;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<UiImage> targetGraphic;

  static void describe(TypeDescriber<UiButton>& d);

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // A click as the dispatcher delivers it; also callable directly (a test, a keyboard shortcut).
  void onPointerClick(const PointerEventData& event) override;
  // The image that shows the button's state, or null.
  UiImage* image() const;

 protected:
  void onEnable() override { applyColor(); }

 private:
  void applyColor();

  bool interactable_ = true;
};

}  // namespace engine
