#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class World;

// Turns the input model's fingers into pointer events for interface widgets, in the world's input
// phase (after the input model began the frame).
//
// Hit test: the top-most object under the pointer among the screen-space canvases' active objects
// that have a UiRect and an active, enabled raycast target (IRaycastTarget says yes). Canvases
// stack by sortOrder, then hierarchy order; inside a canvas later siblings and children are on top.
//
// When a finger goes down, each kind of event gets its receiver: the nearest object, from the hit
// upwards, with an active and enabled component implementing that kind's handler interface; all
// such components on that object get the event. Then, per finger (each one independently):
//   - down: onPointerDown, at once;
//   - moving: once the finger is kDragThreshold pixels from where it went down, onBeginDrag then
//     onDrag in that frame, and onDrag in every later frame it moves (the frame it is lifted too);
//   - lifted: onPointerUp, then onPointerClick if no drag began and the release is over the same
//     click receiver, then onEndDrag if a drag began.
// Emulated pinch fingers are ignored. Every handler call goes through World::guarded.
//
// Switched off (setEnabled(false)), the dispatcher drops every event and delivers nothing; fingers
// held at that moment are released at once (onPointerUp, then onEndDrag if dragging; no click) so
// that a stick re-centres, and fingers that go down while it is off are never delivered, even
// after it is switched on again. Switching it off from inside a handler takes effect as soon as
// that handler returns.
class PointerDispatcher final : public WorldSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels

  // The world's dispatcher, added (after the input model, which it reads) if it has none.
  static PointerDispatcher& of(World& world);

  void input(World& world) override;
  void sceneUnloading(World& world) override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // The top-most object under a screen point that takes pointer hits, or null.
  static GameObject* raycast(const World& world, Vec2 screenPoint);
  // Fingers currently followed (pressed while the dispatcher was on, not yet lifted).
  std::size_t pressedCount() const { return pointers_.size(); }

 private:
  struct Pointer {
    int id = 0;
    Vec2 pressPosition{0.0f};
    Vec2 position{0.0f};
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
    bool upSent = false;
  };

  void dispatch(const Touch& touch, const World& world);
  PointerEventData eventData(const Pointer& pointer, const Touch& touch) const;
  void press(const Touch& touch, const World& world);
  void move(int id, const PointerEventData& data);
  void release(int id, const PointerEventData& data, const World& world);
  void releaseAll();
  Pointer* find(int id);
  // Calls `handle` on every active and enabled H on `target`, each call guarded; stops once the
  // dispatcher is switched off, unless `evenWhenOff` (the release of held fingers).
  template <class H>
  void send(GameObject* target, void (H::*handle)(const PointerEventData&), const PointerEventData& data,
            const char* what, bool evenWhenOff = false);

  std::vector<Pointer> pointers_;
  float dragThreshold_ = kDragThreshold;
  int touchCount_ = 0;
  bool enabled_ = true;
  bool dispatching_ = false;
  bool releasePending_ = false;
};

}  // namespace engine
