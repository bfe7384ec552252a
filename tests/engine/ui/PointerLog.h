#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::testing {

// Every pointer event any PointerLog received, as "object:kind", in delivery order.
std::vector<std::string>& pointerLog();

// A widget behaviour that takes every pointer event and writes it to pointerLog().
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  bool throwOnDown = false;
  std::function<void(const std::string& kind)> after;  // runs after recording an event
  std::vector<PointerEventData> events;

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override { record("up", e); }
  void onPointerClick(const PointerEventData& e) override { record("click", e); }
  void onBeginDrag(const PointerEventData& e) override { record("beginDrag", e); }
  void onDrag(const PointerEventData& e) override { record("drag", e); }
  void onEndDrag(const PointerEventData& e) override { record("endDrag", e); }

 private:
  void record(const std::string& kind, const PointerEventData& e);
};

// Only takes clicks.
class ClickLog : public Component, public IPointerClickHandler {
 public:
  void onPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::testing
