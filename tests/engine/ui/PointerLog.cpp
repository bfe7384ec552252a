/*
 * Writes received pointer events to one process-wide list, with PointerLog also keeping their
 * data; an event is recorded before the throw or the `after` hook, so the list includes the one
 * that set them off.
 */
#include "tests/engine/ui/PointerLog.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine::testing {

std::vector<std::string>& pointerLog() {
  static std::vector<std::string> log;
  return log;
}

void PointerLog::onPointerDown(const PointerEventData& e) {
  record("down", e);
  if (throwOnDown) throw std::runtime_error("handler failed on purpose");
}

void PointerLog::record(const std::string& kind, const PointerEventData& e) {
  pointerLog().push_back(gameObject().name() + ":" + kind);
  events.push_back(e);
  if (after) after(kind);
}

void ClickLog::onPointerClick(const PointerEventData&) {
  pointerLog().push_back(gameObject().name() + ":click");
}

}  // namespace engine::testing
