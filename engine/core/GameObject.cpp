/*
 * Owns a scene object's components and tells the world when its tag, active switch or component
 * list changes. Each change is stored here first and reported second, because the world may run
 * component hooks before the call returns.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  // Attached by hand, since addComponent refuses a Transform.
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// The transform was added first, so it is removed last.
GameObject::~GameObject() {
  // Components go first, so that none of them outlives the object it points at.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  // The new tag is already in place, so the old one is passed along.
  world_->retag(*this, old);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  world_->updateActiveInHierarchy(*this);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (dynamic_cast<Transform*>(component.get())) {
    Log::error("'" + name_ + "' already has a Transform; a second one is refused");
    return nullptr;
  }
  Component* added = component.get();
  added->gameObject_ = this;
  // Components created by name already carry their type; others are looked up by dynamic type.
  if (!added->typeInfo_) added->typeInfo_ = TypeRegistry::instance().find(typeid(*added));
  components_.push_back(std::move(component));
  // Owner and type must be set by now, as awake and onEnable may run inside.
  world_->componentAdded(*added);
  return added;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type || !type->create) return nullptr;
  std::unique_ptr<Component> component = type->create();
  component->typeInfo_ = type;
  return addComponent(std::move(component));
}

}  // namespace engine
