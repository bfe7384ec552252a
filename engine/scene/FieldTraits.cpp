/*
 * Turns scene-file JSON into colours, call arguments, event lists and described fields, and writes
 * such values back for dumps. Numbers are range-checked before conversion, and faults go to the
 * FieldReader. References are not resolved here: each event binding hands its target to
 * resolveLater, so the bindings must stay where they are until then. Described fields are matched
 * by name against a FieldInfo table, whose callbacks know the member behind the untyped owner
 * pointer.
 */
#include "engine/scene/FieldTraits.h"

#include <charconv>
#include <type_traits>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Takes two hex digits per channel: "#ff8000" gives 1, 128/255 (about 0.502) and 0, and alpha
// keeps its preset 1 because the loop ends after three pairs. `out` is written only on success.
bool parseHexColour(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
    // from_chars stops at the first bad character without an error, so "1g" is caught only by the
    // end check.
    if (error != std::errc() || end != begin + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}
}  // namespace

bool FieldTraits<Color>::read(const nlohmann::json& j, Color& v, FieldReader& r) {
  // A string that is not valid hex falls through to the array test and gets the same message as
  // any other wrong shape.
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

bool FieldTraits<MethodArg>::read(const nlohmann::json& j, MethodArg& v, FieldReader& r) {
  if (j.is_boolean()) {
    v = j.get<bool>();
  } else if (j.is_number_integer()) {
    if (!detail::fitsWhole<int>(j)) {
      r.fail("the argument " + shortJson(j) + " does not fit a whole number");
      return false;
    }
    v = j.get<int>();
  } else if (j.is_number()) {
    if (!detail::fitsNumber<float>(j)) {
      r.fail("the argument " + shortJson(j) + " is too large");
      return false;
    }
    v = j.get<float>();
  } else if (j.is_string()) {
    v = j.get<std::string>();
  } else {
    r.fail("an event argument is a bool, number or string, got " + describeJson(j));
    return false;
  }
  return true;
}

nlohmann::json FieldTraits<MethodArg>::write(const MethodArg& v) {
  return std::visit(
      [](const auto& value) -> nlohmann::json {
        // An argument that was never set holds monostate, which is dumped as null.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
          return nullptr;
        else
          return value;
      },
      v);
}

namespace {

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
  // Queued before the argument is read, so a bad "arg" still leaves the target to be resolved.
  // Without "arg", binding.arg keeps its default.
  r.resolveLater(binding.target, entry["target"].get<std::string>(), component, binding.method);
  return !entry.contains("arg") || FieldTraits<MethodArg>::read(entry["arg"], binding.arg, r);
}

}  // namespace

bool FieldTraits<EventList>::read(const nlohmann::json& j, EventList& v, FieldReader& r) {
  if (!detail::expectKind<EventList>(j.is_array(), j, "a list of {target, method}", r)) return false;
  auto& bindings = v.bindings();
  bindings.clear();
  // Sized once up front: growing the list later could move targets already handed to resolveLater.
  bindings.resize(j.size());
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    r.enterField(detail::listIndex(i));
    // The read stands before `&& ok`, so entries after a faulty one are still read and report
    // their own faults.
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

// False means an unknown key was met; a fault inside a known field reaches the reader only, as its
// callback returns nothing. Keys missing from `j` leave their members untouched.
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

// Climbs from the object to its root, putting each parent's name in front: a component of type
// Door on Child under Root gives "Root/Child#Door". Null gives JSON null, and a target that is
// neither object nor component gives "?".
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
