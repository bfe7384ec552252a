#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// What a component type's static describe() gets: its designer fields, the methods callable by
// name (delayed calls, designer events, buttons) and routines startable by name.
//
//   static void describe(TypeDescriber<Spinner>& d) {
//     d.field("speed", &Spinner::speed).method("Reverse", &Spinner::reverse);
//   }
template <class T>
class TypeDescriber {
 public:
  explicit TypeDescriber(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeDescriber& field(std::string name, V T::*member) {
    info_.fields.push_back(makeField<T, V>(std::move(name), member));
    return *this;
  }

  TypeDescriber& method(std::string name, void (T::*fn)()) {
    info_.methods.push_back(
        {std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }, nullptr});
    return *this;
  }
  template <class A>
  TypeDescriber& method(std::string name, void (T::*fn)(A)) {
    info_.methods.push_back(
        {std::move(name),
         [fn](Component& c, const MethodArg& arg) { (static_cast<T&>(c).*fn)(argumentAs<A>(arg)); },
         nullptr});
    return *this;
  }
  TypeDescriber& routine(std::string name, Routine (T::*fn)()) {
    info_.methods.push_back({std::move(name), nullptr,
                             [fn](Component& c, const MethodArg&) { return (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeDescriber& routine(std::string name, Routine (T::*fn)(A)) {
    info_.methods.push_back({std::move(name), nullptr, [fn](Component& c, const MethodArg& arg) {
                               return (static_cast<T&>(c).*fn)(argumentAs<A>(arg));
                             }});
    return *this;
  }
  // Lower orders get their start call first among components starting in the same frame.
  TypeDescriber& executionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

 private:
  // The constant argument of a call by name, converted to the parameter; a missing or mismatched
  // argument gives the parameter's default value.
  template <class A>
  static std::decay_t<A> argumentAs(const MethodArg& arg) {
    using P = std::decay_t<A>;
    if (const P* exact = std::get_if<P>(&arg)) return *exact;
    if constexpr (std::is_arithmetic_v<P>) {
      if (const int* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
      if (const float* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
      if (const bool* b = std::get_if<bool>(&arg)) return static_cast<P>(*b);
    }
    return P{};
  }

  TypeInfo& info_;
};

// Registers T under `name`: creation by name, cloning with its designer values, and T::describe
// when it has one. Used through WOOLWOOD_COMPONENT in the type's source file.
template <class T>
bool registerComponent(const char* name) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(std::is_copy_constructible_v<T>, "clones copy the designer values of a component");
  TypeInfo& info = TypeRegistry::instance().add(name);
  TypeRegistry::instance().bind(typeid(T), info);
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info.clone = [](const Component& original) {
    return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(original)));
  };
  if constexpr (requires(TypeDescriber<T> & d) { T::describe(d); }) {
    TypeDescriber<T> describer(info);
    T::describe(describer);
  }
  return true;
}

}  // namespace engine

#define WOOLWOOD_COMPONENT_JOIN2(a, b) a##b
#define WOOLWOOD_COMPONENT_JOIN(a, b) WOOLWOOD_COMPONENT_JOIN2(a, b)
// Put once in the component's .cpp: WOOLWOOD_COMPONENT(Spinner)
#define WOOLWOOD_COMPONENT(Type)                                                                            \
  namespace {                                                                                               \
  [[maybe_unused]] const bool WOOLWOOD_COMPONENT_JOIN(registered_,                                          \
                                                      __LINE__) = ::engine::registerComponent<Type>(#Type); \
  }
