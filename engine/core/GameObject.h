#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: a name, a tag, its own active switch, a transform and an ordered list of
// components. "Active in hierarchy" means it and every parent are switched on.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() const { return *transform_; }
  // True once its destruction (or a parent's) was asked for this frame; it goes at the frame's end.
  bool destroyRequested() const {
    for (const GameObject* at = this; at;
         at = at->transform_->parent() ? &at->transform_->parent()->gameObject() : nullptr)
      if (at->destroyRequested_) return true;
    return false;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // The new state holds at once; enable and disable calls of the affected subtree run inside.
  void setActive(bool active);

  // Adds a component; on an active object its awake and enable calls run before this returns.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* addComponent(std::unique_ptr<Component> component);
  // Adds a registered component by its type name; null if no such type.
  Component* addComponent(std::string_view typeName);

  // First component of the type (concrete class or interface) on this object. A component whose
  // destruction was asked for stays until the end of the frame, like its object.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
  // This object first, then its descendants in hierarchy order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool inScene_ = true;  // false for template assets, which are never found or updated
  bool dying_ = false;   // its disable and destruction calls are running; no more calls
  std::size_t worldIndex_ = 0;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (T* found = getComponent<T>()) return found;
  for (Transform* child : transform_->children())
    if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (includeInactive || activeInHierarchy_) getComponents<T>(out);
  for (Transform* child : transform_->children())
    child->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
