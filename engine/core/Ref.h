#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Type-erased view of a weak handle, used to remap references when a template is cloned.
class RefBase {
 public:
  virtual ~RefBase() = default;
  // The object this handle points at, or null when empty or destroyed.
  virtual Object* targetObject() const = 0;
  // Points the handle at another object; false (and left empty) if that object has the wrong type.
  virtual bool retarget(Object* object) = 0;
};

// A weak handle to a scene object, a component or a component seen through an interface.
// Once its target is destroyed it reads as none for every holder; it never dangles.
template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* target) {
    set(target);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    set(other.get());
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  void reset() {
    ptr_ = nullptr;
    object_ = nullptr;
    life_.reset();
  }

  Object* targetObject() const override { return get() ? object_ : nullptr; }

  bool retarget(Object* object) override {
    reset();
    if (!object) return true;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) return false;
    ptr_ = typed;
    object_ = object;
    life_ = object->lifeToken();
    return true;
  }

 private:
  template <class U>
  void set(U* target) {
    reset();
    if (!target) return;
    ptr_ = target;
    if constexpr (std::is_base_of_v<Object, U>) {
      object_ = target;
    } else {
      object_ = dynamic_cast<Object*>(target);  // an interface implemented by a component
    }
    if (object_) life_ = object_->lifeToken();
  }

  T* ptr_ = nullptr;
  Object* object_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
