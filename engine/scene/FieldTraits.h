#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/EventList.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Types.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/JsonText.h"

namespace engine {

// How one kind of designer value is read from a scene file, written back for a dump, and searched
// for weak handles. Specialise it for a new value type (the game does so for its money type).
// read() reports a fault through the reader and returns false.
template <class V, class Enable = void>
struct FieldTraits;

template <class R>
class RecordDescriber;

namespace detail {
template <class V>
bool expectKind(bool ok, const nlohmann::json& j, const char* wanted, FieldReader& reader) {
  if (!ok) reader.fail(std::string("expected ") + wanted + ", got " + describeJson(j));
  return ok;
}

// A JSON whole number that V can hold (a file may say 1e19 where an int is meant).
template <class V>
bool fitsWhole(const nlohmann::json& j) {
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<V>::max());
  if (!j.is_number_integer()) return false;
  const std::int64_t n = j.get<std::int64_t>();
  if constexpr (std::is_unsigned_v<V>)
    return n >= 0 &&
           static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(std::numeric_limits<V>::max());
  else
    return n >= static_cast<std::int64_t>(std::numeric_limits<V>::min()) &&
           n <= static_cast<std::int64_t>(std::numeric_limits<V>::max());
}

// A JSON number that V can hold without turning into infinity.
template <class V>
bool fitsNumber(const nlohmann::json& j) {
  if (!j.is_number()) return false;
  if (!j.is_number_float()) return true;
  return std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<V>::max());
}

template <std::size_t N>
bool readFloats(const nlohmann::json& j, std::array<float, N>& out, FieldReader& reader, const char* wanted) {
  bool ok = j.is_array() && j.size() == N;
  for (std::size_t i = 0; ok && i < N; ++i) ok = fitsNumber<float>(j[i]);
  if (!ok) {
    reader.fail(std::string("expected ") + wanted + ", got " + shortJson(j));
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) out[i] = j[i].get<float>();
  return true;
}

// "[3]": how a list element is named in a fault line.
inline std::string listIndex(std::size_t i) {
  std::string name(1, '[');
  name.append(std::to_string(i)).push_back(']');
  return name;
}

template <class R>
concept DescribedRecord = requires(RecordDescriber<R>& d) {
  R::describe(d);
};
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static const char* kind() { return "bool"; }
  static bool read(const nlohmann::json& j, bool& v, FieldReader& r) {
    if (!detail::expectKind<bool>(j.is_boolean(), j, "true or false", r)) return false;
    v = j.get<bool>();
    return true;
  }
  static nlohmann::json write(const bool& v) { return v; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static const char* kind() { return "int"; }
  static bool read(const nlohmann::json& j, V& v, FieldReader& r) {
    if (!detail::expectKind<V>(j.is_number_integer(), j, "a whole number", r)) return false;
    if (!detail::fitsWhole<V>(j)) {
      r.fail("expected a whole number from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
             std::to_string(std::numeric_limits<V>::max()) + ", got " + shortJson(j));
      return false;
    }
    v = j.get<V>();
    return true;
  }
  static nlohmann::json write(const V& v) { return v; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static const char* kind() { return std::is_same_v<V, float> ? "float" : "double"; }
  static bool read(const nlohmann::json& j, V& v, FieldReader& r) {
    if (!detail::expectKind<V>(j.is_number(), j, "a number", r)) return false;
    if (!detail::fitsNumber<V>(j)) {
      r.fail("the number " + shortJson(j) + " is too large");
      return false;
    }
    v = j.get<V>();
    return true;
  }
  static nlohmann::json write(const V& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static const char* kind() { return "string"; }
  static bool read(const nlohmann::json& j, std::string& v, FieldReader& r) {
    if (!detail::expectKind<std::string>(j.is_string(), j, "a string", r)) return false;
    v = j.get<std::string>();
    return true;
  }
  static nlohmann::json write(const std::string& v) { return v; }
};

// The constant argument of a call by name: a bool, a whole number, a number or a string.
template <>
struct FieldTraits<MethodArg> {
  static const char* kind() { return "argument"; }
  static bool read(const nlohmann::json& j, MethodArg& v, FieldReader& r);
  static nlohmann::json write(const MethodArg& v);
};

template <NamedEnum E>
struct FieldTraits<E> {
  static const char* kind() { return "enum"; }
  static bool read(const nlohmann::json& j, E& v, FieldReader& r) {
    if (!detail::expectKind<E>(j.is_string(), j, "a member name", r)) return false;
    const std::string& name = j.get_ref<const std::string&>();
    if (std::optional<E> value = enumFromName<E>(name)) {
      v = *value;
      return true;
    }
    try {
      enumFromNameOrThrow<E>(shortText(name));  // for its message, with the bad name cut short
    } catch (const std::invalid_argument& e) {
      r.fail(e.what());
    }
    return false;
  }
  static nlohmann::json write(const E& v) { return std::string(enumName(v)); }
};

template <>
struct FieldTraits<Vec2> {
  static const char* kind() { return "vec2"; }
  static bool read(const nlohmann::json& j, Vec2& v, FieldReader& r) {
    std::array<float, 2> a{};
    if (!detail::readFloats(j, a, r, "[x, y]")) return false;
    v = Vec2(a[0], a[1]);
    return true;
  }
  static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldTraits<Vec3> {
  static const char* kind() { return "vec3"; }
  static bool read(const nlohmann::json& j, Vec3& v, FieldReader& r) {
    std::array<float, 3> a{};
    if (!detail::readFloats(j, a, r, "[x, y, z]")) return false;
    v = Vec3(a[0], a[1], a[2]);
    return true;
  }
  static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<glm::ivec2> {
  static const char* kind() { return "int2"; }
  static bool read(const nlohmann::json& j, glm::ivec2& v, FieldReader& r) {
    if (!j.is_array() || j.size() != 2 || !detail::fitsWhole<int>(j[0]) || !detail::fitsWhole<int>(j[1])) {
      r.fail("expected two whole numbers [x, y], got " + shortJson(j));
      return false;
    }
    v = glm::ivec2(j[0].get<int>(), j[1].get<int>());
    return true;
  }
  static nlohmann::json write(const glm::ivec2& v) { return {v.x, v.y}; }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quat> {
  static const char* kind() { return "rotation"; }
  static bool read(const nlohmann::json& j, Quat& v, FieldReader& r) {
    std::array<float, 3> a{};
    if (!detail::readFloats(j, a, r, "Euler angles [x, y, z] in degrees")) return false;
    v = Quat(glm::radians(Vec3(a[0], a[1], a[2])));
    return true;
  }
  static nlohmann::json write(const Quat& v) {
    const Vec3 e = glm::degrees(glm::eulerAngles(v));
    return {e.x, e.y, e.z};
  }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static const char* kind() { return "colour"; }
  static bool read(const nlohmann::json& j, Color& v, FieldReader& r);
  static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

// References are scene paths ("Root/Child"), "prefab:Name" for a template, or null. A component
// reference takes the first component of its type on that object.
template <class T>
struct FieldTraits<Ref<T>> {
  static const char* kind() { return "ref"; }
  static bool read(const nlohmann::json& j, Ref<T>& v, FieldReader& r) {
    v.reset();
    if (j.is_null()) return true;
    if (!detail::expectKind<T>(j.is_string(), j, "a scene path, \"prefab:Name\" or null", r)) return false;
    r.resolveLater(v, j.get<std::string>(), {});
    return true;
  }
  static nlohmann::json write(const Ref<T>& v);
  static void visitRefs(Ref<T>& v, const RefVisitor& visit) { visit(v); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string kindName() { return std::string("list<") + FieldTraits<V>::kind() + ">"; }
  static const char* kind() { return "list"; }
  static bool read(const nlohmann::json& j, std::vector<V>& v, FieldReader& r) {
    if (!detail::expectKind<V>(j.is_array(), j, "a list", r)) return false;
    // Sized first, so that references inside elements keep their place while being resolved.
    v.clear();
    v.resize(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      r.enterField(detail::listIndex(i));
      ok = FieldTraits<V>::read(j[i], v[i], r) && ok;
      r.leaveField();
    }
    return ok;
  }
  static nlohmann::json write(const std::vector<V>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& item : v) out.push_back(FieldTraits<V>::write(item));
    return out;
  }
  static void visitRefs(std::vector<V>& v, const RefVisitor& visit) {
    if constexpr (requires(V & x) { FieldTraits<V>::visitRefs(x, visit); })
      for (V& item : v) FieldTraits<V>::visitRefs(item, visit);
  }
};

// Designer event lists: [{"target": "Path", "component": "Type", "method": "Name", "arg": value}].
template <>
struct FieldTraits<EventList> {
  static const char* kind() { return "events"; }
  static bool read(const nlohmann::json& j, EventList& v, FieldReader& r);
  static nlohmann::json write(const EventList& v);
  static void visitRefs(EventList& v, const RefVisitor& visit) {
    for (EventBinding& b : v.bindings()) visit(b.target);
  }
};

// Reads a JSON object's keys into described fields; unknown keys are faults.
bool readDescribedFields(const std::vector<FieldInfo>& fields, void* owner, const nlohmann::json& j,
                         FieldReader& reader, const char* ownerKind);
nlohmann::json writeDescribedFields(const std::vector<FieldInfo>& fields, const void* owner);

// The fields of a plain record, described once by its static describe().
template <class R>
const std::vector<FieldInfo>& recordFields();

template <detail::DescribedRecord R>
struct FieldTraits<R> {
  static const char* kind() { return "record"; }
  static bool read(const nlohmann::json& j, R& v, FieldReader& r) {
    if (!detail::expectKind<R>(j.is_object(), j, "a record { ... }", r)) return false;
    return readDescribedFields(recordFields<R>(), &v, j, r, "record");
  }
  static nlohmann::json write(const R& v) { return writeDescribedFields(recordFields<R>(), &v); }
  static void visitRefs(R& v, const RefVisitor& visit) {
    for (const FieldInfo& f : recordFields<R>())
      if (f.visitRefs) f.visitRefs(&v, visit);
  }
};

// A reference written back as the target's scene path (for dumps).
nlohmann::json describeRefTarget(const Object* target);

template <class T>
nlohmann::json FieldTraits<Ref<T>>::write(const Ref<T>& v) {
  return describeRefTarget(v.targetObject());
}

// Makes the FieldInfo of one member of `Owner`.
template <class Owner, class V>
FieldInfo makeField(std::string name, V Owner::*member) {
  FieldInfo info;
  info.name = std::move(name);
  if constexpr (requires { FieldTraits<V>::kindName(); })
    info.kind = FieldTraits<V>::kindName();
  else
    info.kind = FieldTraits<V>::kind();
  info.read = [member](void* owner, const nlohmann::json& j, FieldReader& reader) {
    FieldTraits<V>::read(j, static_cast<Owner*>(owner)->*member, reader);
  };
  info.write = [member](const void* owner) {
    return FieldTraits<V>::write(static_cast<const Owner*>(owner)->*member);
  };
  if constexpr (requires(V & x, const RefVisitor& visit) { FieldTraits<V>::visitRefs(x, visit); }) {
    info.visitRefs = [member](void* owner, const RefVisitor& visit) {
      FieldTraits<V>::visitRefs(static_cast<Owner*>(owner)->*member, visit);
    };
  }
  return info;
}

// What a plain record's describe() gets: field(name, &R::member) for each designer field.
template <class R>
class RecordDescriber {
 public:
  explicit RecordDescriber(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class V>
  RecordDescriber& field(std::string name, V R::*member) {
    fields_.push_back(makeField<R, V>(std::move(name), member));
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

template <class R>
const std::vector<FieldInfo>& recordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    RecordDescriber<R> describer(out);
    R::describe(describer);
    return out;
  }();
  return fields;
}

}  // namespace engine
