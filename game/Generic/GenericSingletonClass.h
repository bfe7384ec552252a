#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Generic {

// One instance per scene of the derived component T, found or created on first use. The first T
// to be created registers itself; a second one keeps working as an ordinary component and
// Instance() goes on returning the first. A derived class that overrides awake() must call
// GenericSingletonClass<T>::awake() first.
template <class T>
class GenericSingletonClass : public engine::Behaviour {
 public:
  static T* Instance() {
    if (instance) return instance.get();
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    T* found = world->findObjectOfType<T>();
    if (!found) {
      const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeid(T));
      found = world->createObject(type ? type->name : std::string("Singleton")).addComponent<T>();
    }
    instance = found;
    return found;
  }

 protected:
  void awake() override {
    if (!instance) instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance;  // reads none once the scene that held it is gone
};

}  // namespace Generic
