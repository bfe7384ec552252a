/*
 * Turns a frame's touches into press, drag, release and click calls on interface components.
 * input() hands touches to dispatch(); a new one goes to press(), which raycasts once and stores
 * the receivers in pointers_, and later ones go to move() and release(), which reuse them. send()
 * makes the calls. Handlers may switch the dispatcher off or change pointers_, so the code looks a
 * pointer up again by id after a call, and switching off in mid-dispatch leaves the releases to
 * the end of input().
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IRaycastTarget.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

template <class H>
bool hasHandler(const GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

bool hasDragHandler(const GameObject& object) {
  return hasHandler<IBeginDragHandler>(object) || hasHandler<IDragHandler>(object) ||
         hasHandler<IEndDragHandler>(object);
}

// The nearest object, from `hit` upwards, that `accepts` says handles the event.
template <class Accepts>
GameObject* receiver(GameObject* hit, Accepts accepts) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (accepts(t->gameObject())) return &t->gameObject();
  return nullptr;
}

template <class H>
GameObject* receiver(GameObject* hit) {
  return receiver(hit, [](const GameObject& o) { return hasHandler<H>(o); });
}

bool takesHits(const GameObject& object) {
  for (const auto& c : object.components()) {
    const auto* target = dynamic_cast<const IRaycastTarget*>(c.get());
    if (target && c->isActiveAndEnabled() && target->isRaycastTarget()) return true;
  }
  return false;
}

// Walks one canvas in drawing order; the last hit found is the top-most.
void findHit(GameObject& object, const UiFrame& parentFrame, bool canvasRoot, Vec2 point, GameObject*& best) {
  const UiRect* rect = object.getComponent<UiRect>();
  // A canvas root keeps the canvas's own frame even if it has a UiRect. An object with no UiRect
  // passes its parent's frame on to its children.
  const UiFrame frame = (rect && !canvasRoot) ? rect->frameIn(parentFrame) : parentFrame;
  // Set before the children are visited, so a child that is hit replaces its parent. Children are
  // tested even when the point lies outside this rectangle.
  if ((rect || canvasRoot) && takesHits(object) && frame.screenRect().contains(point)) best = &object;
  for (Transform* child : object.transform().children()) {
    GameObject& next = child->gameObject();
    if (!next.activeInHierarchy() || next.getComponent<Canvas>()) continue;  // canvases are roots
    findHit(next, frame, false, point, best);
  }
}

}  // namespace

PointerDispatcher& PointerDispatcher::of(World& world) {
  if (PointerDispatcher* existing = world.system<PointerDispatcher>()) return *existing;
  Input::of(world);  // first, so that its frame begins before dispatch
  return world.addSystem<PointerDispatcher>();
}

GameObject* PointerDispatcher::raycast(const World& world, Vec2 screenPoint) {
  std::vector<Canvas*> canvases = world.findObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isScreenSpace(); });
  // Stable insertion sort: canvases are few, and equal orders keep their hierarchy order.
  for (std::size_t i = 1; i < canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases[j - 1]->sortOrder > canvases[j]->sortOrder; --j)
      std::swap(canvases[j - 1], canvases[j]);
  GameObject* best = nullptr;
  // The hit carries over from canvas to canvas, so a later one wins. Sort orders 1, 0, 1 are
  // walked as second, first, third, and a point inside all three goes to the third.
  for (Canvas* canvas : canvases) findHit(canvas->gameObject(), canvas->rootFrame(), true, screenPoint, best);
  return best;
}

void PointerDispatcher::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) return;
  // Releasing at once would empty pointers_ while press(), move() or release() is still working on
  // it. The flag survives being switched on again in the same handler, so the held pointers are
  // released even then.
  if (dispatching_)
    releasePending_ = true;  // once the running handler returns
  else
    releaseAll();
}

// Held pointers are dropped without an up or end-drag call.
void PointerDispatcher::sceneUnloading(World&) { pointers_.clear(); }

void PointerDispatcher::input(World& world) {
  Input* input = world.system<Input>();
  if (!input) return;
  input->input(world);  // no-op when the input model already began this frame
  touchCount_ = input->touchCount();
  if (releasePending_) releaseAll();
  if (!enabled_) return;
  const std::vector<Touch> touches = input->touches();  // handlers may feed the model meanwhile
  dispatching_ = true;
  for (const Touch& touch : touches) {
    if (touch.emulated) continue;
    dispatch(touch, world);
    if (!enabled_) break;
  }
  dispatching_ = false;
  if (releasePending_) releaseAll();
}

void PointerDispatcher::dispatch(const Touch& touch, const World& world) {
  if (touch.phase == TouchPhase::Began) {
    press(touch, world);
    return;
  }
  Pointer* pointer = find(touch.fingerId);
  if (!pointer) return;  // went down while the dispatcher was off
  const PointerEventData data = eventData(*pointer, touch);
  // Movement goes first, so a touch that moves and ends in one frame can still start a drag, which
  // then rules out the click.
  if (touch.delta != Vec2(0.0f)) move(touch.fingerId, data);
  if (touch.phase == TouchPhase::Ended) release(touch.fingerId, data, world);
}

PointerEventData PointerDispatcher::eventData(const Pointer& pointer, const Touch& touch) const {
  return {.position = touch.position,
          .delta = touch.delta,
          .pointerId = touch.fingerId,
          .touchCount = touchCount_,
          .pressPosition = pointer.pressPosition};
}

void PointerDispatcher::press(const Touch& touch, const World& world) {
  if (find(touch.fingerId)) return;
  GameObject* hit = raycast(world, touch.position);
  Pointer pointer;
  pointer.id = touch.fingerId;
  pointer.pressPosition = pointer.position = touch.position;
  pointer.upTarget = receiver<IPointerUpHandler>(hit);
  pointer.clickTarget = receiver<IPointerClickHandler>(hit);
  pointer.dragTarget = receiver(hit, hasDragHandler);
  // Stored before the handler runs, so that if it switches the dispatcher off, releaseAll() finds
  // this pointer and sends its up event.
  pointers_.push_back(pointer);
  send(receiver<IPointerDownHandler>(hit), &IPointerDownHandler::onPointerDown, eventData(pointer, touch),
       "pointer down");
}

void PointerDispatcher::move(int id, const PointerEventData& data) {
  Pointer* pointer = find(id);
  pointer->position = data.position;
  if (!pointer->dragging) {
    // Measured in a straight line from the press, not along the path; a distance equal to the
    // threshold starts the drag. Once started it lasts until release, even if the finger comes
    // back.
    if (!pointer->dragTarget || glm::distance(data.position, pointer->pressPosition) < dragThreshold_) return;
    pointer->dragging = true;
    send(pointer->dragTarget.get(), &IBeginDragHandler::onBeginDrag, data, "begin drag");
    pointer = find(id);
    if (!enabled_ || !pointer) return;
  }
  // The frame that starts a drag sends both the begin and the first drag event.
  send(pointer->dragTarget.get(), &IDragHandler::onDrag, data, "drag");
}

void PointerDispatcher::release(int id, const PointerEventData& data, const World& world) {
  Pointer* pointer = find(id);
  if (!enabled_ || !pointer) return;
  // Marked before the call: if the handler switches the dispatcher off, the pointer stays in the
  // list and releaseAll() must not send a second up.
  pointer->upSent = true;
  send(pointer->upTarget.get(), &IPointerUpHandler::onPointerUp, data, "pointer up");
  pointer = find(id);
  if (!enabled_ || !pointer) return;
  GameObject* clickTarget = pointer->clickTarget.get();
  // A click needs the release to resolve to the same receiver as the press, not the same widget:
  // pressing one child of a button and releasing over another still clicks the button.
  if (!pointer->dragging && clickTarget &&
      receiver<IPointerClickHandler>(raycast(world, data.position)) == clickTarget) {
    send(clickTarget, &IPointerClickHandler::onPointerClick, data, "pointer click");
    pointer = find(id);
    if (!enabled_ || !pointer) return;
  }
  if (pointer->dragging) {
    // Cleared before the call, so that a handler switching the dispatcher off does not get a
    // second end drag from releaseAll().
    pointer->dragging = false;
    send(pointer->dragTarget.get(), &IEndDragHandler::onEndDrag, data, "end drag");
  }
  std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

void PointerDispatcher::releaseAll() {
  releasePending_ = false;
  std::vector<Pointer> held;
  // The list is emptied before any handler runs, so a handler that toggles the dispatcher finds no
  // pointer left to release twice.
  held.swap(pointers_);
  for (const Pointer& p : held) {
    const PointerEventData data{.position = p.position,
                                .pointerId = p.id,
                                .touchCount = touchCount_,
                                .pressPosition = p.pressPosition};
    // The last argument lets the event through although the dispatcher is usually off by now;
    // without it receivers would stay pressed.
    if (!p.upSent) send(p.upTarget.get(), &IPointerUpHandler::onPointerUp, data, "pointer up", true);
    if (p.dragging) send(p.dragTarget.get(), &IEndDragHandler::onEndDrag, data, "end drag", true);
  }
}

PointerDispatcher::Pointer* PointerDispatcher::find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

template <class H>
void PointerDispatcher::send(GameObject* target, void (H::*handle)(const PointerEventData&),
                             const PointerEventData& data, const char* what, bool evenWhenOff) {
  if (!target) return;
  std::vector<Component*> receivers;  // collected first: a handler may add components
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // Checked before each receiver, so a handler that switches the dispatcher off also silences
    // the remaining components of the same object.
    if (!enabled_ && !evenWhenOff) return;
    // Tested here and not while collecting, because an earlier receiver may have disabled this
    // one.
    if (!c->isActiveAndEnabled()) continue;
    H* handler = dynamic_cast<H*>(c);
    World::guarded(what, c, [&] { (handler->*handle)(data); });
  }
}

}  // namespace engine
