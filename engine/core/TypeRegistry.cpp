/*
 * Looks up component types by name or by C++ type, and their fields and methods by name. The name
 * map owns each TypeInfo, while the C++ type map holds plain pointers set by bind().
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::add(std::string name) {
  // Indexing makes an empty slot for a new name; a known name returns its existing TypeInfo, so
  // adding twice extends one record.
  auto& slot = types_[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
  }
  return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types_) out.push_back(info.get());
  return out;
}

}  // namespace engine
