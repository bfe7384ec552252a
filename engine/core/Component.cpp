/*
 * Reaches the transform and the world through the owning object, which transform() and world()
 * need to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A component not yet attached changes only its flag; GameObject::addComponent reports it to the
  // world later.
  if (gameObject_) gameObject_->world().refresh(*this);
}

bool Component::destroyRequested() const {
  return destroyRequested_ || (gameObject_ && gameObject_->destroyRequested());
}

const std::string& Component::typeName() const {
  static const std::string unregistered = "Component";
  return typeInfo_ ? typeInfo_->name : unregistered;
}

}  // namespace engine
