#include "engine/scene/FieldTraits.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool parseHexColour(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
    if (error != std::errc() || end != begin + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}
}  // namespace

bool FieldTraits<Color>::read(const nlohmann::json& j, Color& v, FieldReader& r) {
  if (j.is_string() && parseHexColour(j.get<std::string>(), v)) return true;
  bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (std::size_t i = 0; ok && i < j.size(); ++i) ok = detail::fitsNumber<float>(j[i]);
  if (!ok) {
    r.fail("expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + shortJson(j));
    return false;
  }
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

namespace {

// The optional "arg" of an event binding; false (with a fault) for a value no method can take.
bool readEventArgument(const nlohmann::json& arg, EventBinding& binding, FieldReader& r) {
  if (arg.is_boolean()) {
    binding.arg = arg.get<bool>();
  } else if (arg.is_number_integer()) {
    if (!detail::fitsWhole<int>(arg)) {
      r.fail("the event argument " + shortJson(arg) + " does not fit a whole number");
      return false;
    }
    binding.arg = arg.get<int>();
  } else if (arg.is_number()) {
    if (!detail::fitsNumber<float>(arg)) {
      r.fail("the event argument " + shortJson(arg) + " is too large");
      return false;
    }
    binding.arg = arg.get<float>();
  } else if (arg.is_string()) {
    binding.arg = arg.get<std::string>();
  } else {
    r.fail("an event argument is a bool, number or string, got " + describeJson(arg));
    return false;
  }
  return true;
}

bool readEventBinding(const nlohmann::json& entry, EventBinding& binding, FieldReader& r) {
  if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
      !entry.contains("method") || !entry["method"].is_string()) {
    r.fail("expected {\"target\": path, \"method\": name}, got " + shortJson(entry));
    return false;
  }
  std::string component;
  if (entry.contains("component")) {
    if (!entry["component"].is_string()) {
      r.fail("\"component\" names a component type, got " + describeJson(entry["component"]));
      return false;
    }
    component = entry["component"].get<std::string>();
  }
  binding.method = entry["method"].get<std::string>();
  r.resolveLater(binding.target, entry["target"].get<std::string>(), component, binding.method);
  return !entry.contains("arg") || readEventArgument(entry["arg"], binding, r);
}

}  // namespace

bool FieldTraits<EventList>::read(const nlohmann::json& j, EventList& v, FieldReader& r) {
  if (!detail::expectKind<EventList>(j.is_array(), j, "a list of {target, method}", r)) return false;
  auto& bindings = v.bindings();
  bindings.clear();
  bindings.resize(j.size());
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    r.enterField(detail::listIndex(i));
    ok = readEventBinding(j[i], bindings[i], r) && ok;
    r.leaveField();
  }
  return ok;
}

nlohmann::json FieldTraits<EventList>::write(const EventList& v) {
  nlohmann::json out = nlohmann::json::array();
  for (const EventBinding& b : v.bindings())
    out.push_back({{"target", describeRefTarget(b.target.targetObject())}, {"method", b.method}});
  return out;
}

bool readDescribedFields(const std::vector<FieldInfo>& fields, void* owner, const nlohmann::json& j,
                         FieldReader& reader, const char* ownerKind) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : fields)
      if (f.name == it.key()) field = &f;
    reader.enterField(it.key());
    if (!field) {
      reader.fail(std::string("unknown field of this ") + ownerKind);
      ok = false;
    } else {
      field->read(owner, it.value(), reader);
    }
    reader.leaveField();
  }
  return ok;
}

nlohmann::json writeDescribedFields(const std::vector<FieldInfo>& fields, const void* owner) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo& f : fields) out[f.name] = f.write(owner);
  return out;
}

nlohmann::json describeRefTarget(const Object* target) {
  if (!target) return nullptr;
  const GameObject* object = dynamic_cast<const GameObject*>(target);
  std::string suffix;
  if (!object) {
    const auto* component = dynamic_cast<const Component*>(target);
    if (!component) return "?";
    object = &component->gameObject();
    suffix = "#" + component->typeName();
  }
  std::string path = object->name();
  for (const Transform* at = object->transform().parent(); at; at = at->parent())
    path = at->gameObject().name() + "/" + path;
  return path + suffix;
}

}  // namespace engine
