#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Behaviour;
struct TypeInfo;

// Something that sits on a scene object. The world calls its lifecycle hooks in this order:
// awake (once, when it first exists on an active object), onEnable (each time it becomes active
// and enabled), start (once, before its first frame), onDisable, onDestroy. Engine services
// (colliders, agents, audio sources) derive from Component; game logic derives from Behaviour.
class Component : public Object {
 public:
  Component() = default;
  // Copies the designer values of a component; the copy belongs to no object yet.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy (the enable call has run).
  bool isActiveAndEnabled() const { return enableCalled_; }

  // The registered type of this component (null for unregistered types made in code).
  const TypeInfo* typeInfo() const { return typeInfo_; }
  const std::string& typeName() const;

  // True once a destruction of this component or its object has been asked for this frame.
  bool destroyRequested() const;

  // This component as game logic, or null for an engine service component.
  virtual Behaviour* asBehaviour() { return nullptr; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyCalled_ = false;
};

}  // namespace engine
