#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MethodArg.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class RefBase;
class FieldReader;

// Called for every weak handle inside a component's designer fields (clone remapping, checks).
using RefVisitor = std::function<void(RefBase&)>;

// One designer field of a component type or plain record: how to read it from a scene file,
// write it for a dump, and reach the handles inside it. `owner` points at the component or record.
struct FieldInfo {
  std::string name;
  std::string kind;  // "int", "float", "list<ref<GameObject>>", ... for messages and dumps
  std::function<void(void* owner, const nlohmann::json& value, FieldReader& reader)> read;
  std::function<nlohmann::json(const void* owner)> write;
  std::function<void(void* owner, const RefVisitor& visit)> visitRefs;  // empty when it holds none
};

// A method callable by name: a plain call, or a routine to start.
struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MethodArg&)> call;        // set for plain methods
  std::function<Routine(Component&, const MethodArg&)> routine;  // set for routines
};

// What the engine knows of a registered component type.
struct TypeInfo {
  std::string name;
  int executionOrder = 0;  // lower start calls run first among those due together
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
};

// The registry of component types by name: scene loading, cloning and calls by name go through it.
class TypeRegistry {
 public:
  static TypeRegistry& instance();

  TypeInfo& add(std::string name);
  const TypeInfo* find(std::string_view name) const;
  // The registered type of a C++ class, so components added in code get their calls by name.
  void bind(std::type_index type, const TypeInfo& info) { byType_[type] = &info; }
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
