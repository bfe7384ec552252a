/*
 * Turns JSON scene and template files into game objects inside a World, and gathers each fault as
 * a line of text. A file passes through `document`, which checks its name, parses it and caches
 * the result, then through a Build, which creates objects depth first and sets their values, and
 * lastly through `resolveReferences`, which can point at objects only once they exist. Success is
 * judged by comparing the length of the error list before and after, so building goes on past a
 * fault to find more. Templates come in by the same route, nested inside the build that needs
 * them, with `building_` as the stack that catches cycles.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/view/ModelLibrary.h"
#include "engine/view/ModelLook.h"
#include "engine/view/ModelReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/JsonText.h"

namespace engine {

namespace {
constexpr const char* kScenes = "scenes";
constexpr const char* kTemplates = "prefabs";
// A reference path that starts with this names a template; other paths are looked up among the
// objects being built.
constexpr const char* kTemplatePrefix = "prefab:";

// Bounds far above any real file (the game scene nests 16 JSON levels and 6 objects deep), so
// that a runaway file is a fault line rather than a stack overflow.
constexpr int kMaxJsonDepth = 200;
// Counted with a root as level 1, so level 100 is still built and level 101 is refused.
constexpr int kMaxObjectDepth = 100;
// Compared with the size of `building_`, the number of templates under construction at that
// moment.
constexpr std::size_t kMaxTemplateNesting = 20;

// Thrown by the parser callback when a file nests deeper than kMaxJsonDepth.
struct TooDeep {};

// Holds a reference into the loader's `documents_`, not a copy. Entries of a std::map keep their
// address when others are added, so it stays valid as long as the loader lives and the entry is
// not erased.
class PreparedDocument final : public PreparedScene {
 public:
  explicit PreparedDocument(const nlohmann::json& doc, std::string label)
      : doc(doc), label(std::move(label)) {}
  const nlohmann::json& doc;
  std::string label;
};

// Parts that begin with '[' are list indexes and attach without a separator: {"stops", "[2]",
// "speed"} joined by "." gives "stops[2].speed".
std::string joinPath(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty() && part.front() != '[') out += separator;
    out += part;
  }
  return out;
}

// How many objects `t` is below the top of its tree (a root is 1; nothing is 0).
int depthOf(const Transform* t) {
  int depth = 0;
  for (; t; t = t->parent()) ++depth;
  return depth;
}

// The levels of the tree below and including `root`, counted without recursion.
int heightOf(const Transform& root) {
  int height = 0;
  // Nodes still to visit, each with its level. A root with one child that has one child of its own
  // yields levels 1, 2 and 3, so the height is 3.
  std::vector<std::pair<const Transform*, int>> open{{&root, 1}};
  while (!open.empty()) {
    auto [at, level] = open.back();
    open.pop_back();
    height = std::max(height, level);
    for (const Transform* child : at->children()) open.push_back({child, level + 1});
  }
  return height;
}

// A name that stays inside its folder: no separators, no "..", not empty.
bool isFileName(const std::string& name) {
  // Only the whole names "." and ".." are refused; dots inside a longer name, as in "a..b", pass.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

std::string nestingFault() {
  return "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels";
}

// An object by scene path among `roots` (inactive ones included).
GameObject* findByPath(const std::vector<GameObject*>& roots, const std::string& path) {
  // "Room/Table/Lamp" splits into the root name "Room" and the rest "Table/Lamp". Without a slash,
  // `npos` makes `substr` return the whole path.
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  // Roots may share a name. A bare name gives the first of them; a longer path goes on to the next
  // root of that name when the first has no such child.
  for (GameObject* root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform().find(std::string_view(path).substr(slash + 1)))
      return &t->gameObject();
  }
  return nullptr;
}
}  // namespace

// One file being built into a world: the place for faults and for references still to resolve.
class SceneLoader::Build final : public FieldReader {
 public:
  Build(SceneLoader& loader, World& world, std::string label, std::vector<std::string>& errors)
      : loader_(loader), world_(world), label_(std::move(label)), errors_(errors) {}

  // The context comes from the stacks as they stand at this moment, so a fault has to be reported
  // while its object, component and field are still entered.
  void fail(const std::string& message) override { errors_.push_back(context() + message); }
  // Each call needs its `leaveField`, on failing paths too, or later faults would be blamed on
  // this field.
  void enterField(const std::string& name) override { fields_.push_back(name); }
  void leaveField() override { fields_.pop_back(); }
  // The context is stored as text now because the name stacks have been unwound by the time the
  // reference is resolved. `ref` is kept as a bare pointer, so the component holding it must stay
  // alive and in place until then.
  void resolveLater(RefBase& ref, const std::string& path, const std::string& componentType,
                    const std::string& method) override {
    pending_.push_back({&ref, path, componentType, method, context()});
  }

  bool asTemplate = false;  // the root object becomes a template, not a scene object

  // Builds one object description (or template placement) under `parent`; `position` is its place
  // among its siblings in the file, which names it in a fault when its own name is unusable.
  GameObject* object(const nlohmann::json& j, Transform* parent, std::size_t position = 0);
  void resolveReferences(const std::vector<GameObject*>& scope);

 private:
  // Either `componentType` or `method` may be empty; `resolve` picks its way of searching by which
  // one is filled.
  struct PendingRef {
    RefBase* ref;
    std::string path;
    std::string componentType;
    std::string method;
    std::string context;
  };

  // Builds the start of a fault line from whatever is entered, for example "scenes/town.json:
  // object 'Room/Lamp', component Spinner, field 'speed': ".
  std::string context() const {
    std::string out = label_;
    if (!objects_.empty()) out += ": object '" + joinPath(objects_, "/") + "'";
    if (!component_.empty()) out += ", component " + component_;
    if (!fields_.empty()) out += ", field '" + joinPath(fields_, ".") + "'";
    return out + ": ";
  }

  GameObject* placement(const nlohmann::json& j, Transform* parent, std::size_t position);
  // An object whose "name" (null: none) is unusable, named by its place among its siblings.
  void failUnnamed(const nlohmann::json* name, std::size_t position);
  // A fault of one of the object's own keys ("tag", "children", ...), named as its field.
  void failField(const std::string& field, const std::string& message);
  // `isPlacement` is also true for overrides: in both cases the object already has components from
  // its template, and entries change those instead of adding new ones.
  void properties(const nlohmann::json& j, GameObject& object, bool isPlacement);
  void transformValues(const nlohmann::json& j, Transform& transform);
  void components(const nlohmann::json& j, GameObject& object, bool reuseExisting);
  void children(const nlohmann::json& j, GameObject& object);
  bool resolve(const PendingRef& pending, GameObject& target);
  void checkModelFile(const Component& component);
  static std::string wanted(const PendingRef& pending);

  SceneLoader& loader_;
  World& world_;
  std::string label_;
  // Belongs to the caller and may already hold lines of earlier faults, so being non-empty does
  // not mean that this build failed.
  std::vector<std::string>& errors_;
  std::vector<std::string> objects_;  // names from the file's root down to the current object
  // Empty outside `components`, so faults of child objects do not carry the parent's component.
  std::string component_;
  std::vector<std::string> fields_;
  std::vector<PendingRef> pending_;
};

void SceneLoader::Build::failField(const std::string& field, const std::string& message) {
  enterField(field);
  fail(message);
  leaveField();
}

void SceneLoader::Build::failUnnamed(const nlohmann::json* name, std::size_t position) {
  objects_.push_back("(object " + std::to_string(position + 1) + ")");
  failField("name",
            name ? "expected a string, got " + describeJson(*name) : std::string("an object needs a name"));
  objects_.pop_back();
}

// Null means that no object was made. Faults in the object's properties do not give null: the
// object is returned with those values unset, and only the error list tells.
GameObject* SceneLoader::Build::object(const nlohmann::json& j, Transform* parent, std::size_t position) {
  if (!j.is_object()) {
    fail("an object description is { \"name\": ..., ... }, got " + shortJson(j));
    return nullptr;
  }
  // Tested before the name, since a placement may leave its name out and take that of its
  // template.
  if (j.contains("prefab")) return placement(j, parent, position);
  if (!j.contains("name") || !j["name"].is_string()) {
    failUnnamed(j.contains("name") ? &j["name"] : nullptr, position);
    return nullptr;
  }
  // A null parent has depth 0. The test comes before creation, so a refused object leaves nothing
  // to remove, and it also bounds the recursion through `properties` and `children`.
  if (depthOf(parent) >= kMaxObjectDepth) {
    fail(nestingFault());
    return nullptr;
  }
  const std::string name = j["name"].get<std::string>();
  // The shortened name is for fault lines only; the object gets the whole one.
  objects_.push_back(shortText(name));
  // The parent test matters: `asTemplate` stays set for the whole build, but objects below the
  // root are ordinary children.
  GameObject& created =
      (asTemplate && !parent) ? world_.createTemplate(name) : world_.createObject(name, parent);
  properties(j, created, false);
  objects_.pop_back();
  return &created;
}

GameObject* SceneLoader::Build::placement(const nlohmann::json& j, Transform* parent, std::size_t position) {
  if (!j["prefab"].is_string()) {
    failField("prefab", "expected a template name, got " + describeJson(j["prefab"]));
    return nullptr;
  }
  const std::string templateName = j["prefab"].get<std::string>();
  if (j.contains("name") && !j["name"].is_string()) {
    failUnnamed(&j["name"], position);
    return nullptr;
  }
  const std::string name = j.contains("name") ? j["name"].get<std::string>() : templateName;
  objects_.push_back(shortText(name));
  // Collected apart from `errors_` so that each line can be repeated through `fail`, which puts
  // this placement's own context in front.
  std::vector<std::string> templateErrors;
  GameObject* original = loader_.placeTemplate(world_, templateName, templateErrors);
  if (!original) {
    for (const std::string& e : templateErrors) fail(e);
    objects_.pop_back();
    return nullptr;
  }
  // The whole template is measured before it is copied. Under a parent at depth 97 a template 3
  // levels high ends at level 100 and fits; under depth 98 it would reach 101.
  if (depthOf(parent) + heightOf(original->transform()) > kMaxObjectDepth) {
    fail(nestingFault());
    objects_.pop_back();
    return nullptr;
  }
  GameObject& placed = world_.instantiate(*original, parent);
  placed.setName(name);
  // The placement's own keys are applied to the copy first and the overrides after them, so the
  // template itself stays as it was for later placements.
  properties(j, placed, true);
  if (j.contains("overrides")) {
    const nlohmann::json& overrides = j["overrides"];
    if (!overrides.is_object())
      failField("overrides",
                "expected an object of child paths and their changes, got " + describeJson(overrides));
    // The type is tested again in the loop condition because the fault above does not return, and
    // `key()` throws on an iterator of anything but an object.
    for (auto it = overrides.begin(); overrides.is_object() && it != overrides.end(); ++it) {
      // An empty key is reported as a missing child and never reaches `find`.
      Transform* inner = it.key().empty() ? nullptr : placed.transform().find(it.key());
      if (!inner) {
        fail("template '" + shortText(templateName) + "' has no child '" + shortText(it.key()) +
             "' to override");
        continue;
      }
      objects_.push_back(shortText(it.key()));
      properties(it.value(), inner->gameObject(), true);
      objects_.pop_back();
    }
  }
  objects_.pop_back();
  return &placed;
}

// Applies one description to an object that exists already. Absent keys leave the object's present
// values alone, which is how a placement keeps what its template set.
void SceneLoader::Build::properties(const nlohmann::json& j, GameObject& object, bool isPlacement) {
  // Includes keys that `object` and `placement` handle themselves. A new key must be added here as
  // well, or files using it are refused as faulty.
  static const std::vector<std::string> known = {"name",  "tag",        "active",   "position", "rotation",
                                                 "scale", "components", "children", "prefab",   "overrides"};
  // Matters for override values, which arrive unchecked; the other callers have made sure of an
  // object already.
  if (!j.is_object()) {
    fail("expected an object description, got " + shortJson(j));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      fail("unknown key \"" + shortText(it.key()) + "\"");
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      object.setTag(j["tag"].get<std::string>());
    else
      failField("tag", "expected a string, got " + describeJson(j["tag"]));
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      object.setActive(j["active"].get<bool>());
    else
      failField("active", "expected true or false, got " + describeJson(j["active"]));
  }
  transformValues(j, object.transform());
  if (j.contains("components")) components(j["components"], object, isPlacement);
  if (j.contains("children")) children(j["children"], object);
}

// Each value starts from the transform's current one and is written back only when `read`
// succeeds, so a faulty entry leaves the transform unchanged. The field is entered around the call
// so that faults raised inside `read` name it.
void SceneLoader::Build::transformValues(const nlohmann::json& j, Transform& transform) {
  if (j.contains("position")) {
    Vec3 v = transform.localPosition();
    enterField("position");
    if (FieldTraits<Vec3>::read(j["position"], v, *this)) transform.setLocalPosition(v);
    leaveField();
  }
  if (j.contains("rotation")) {
    Quat q = transform.localRotation();
    enterField("rotation");
    if (FieldTraits<Quat>::read(j["rotation"], q, *this)) transform.setLocalRotation(q);
    leaveField();
  }
  if (j.contains("scale")) {
    Vec3 v = transform.localScale();
    enterField("scale");
    if (FieldTraits<Vec3>::read(j["scale"], v, *this)) transform.setLocalScale(v);
    leaveField();
  }
}

void SceneLoader::Build::components(const nlohmann::json& j, GameObject& object, bool reuseExisting) {
  if (!j.is_array()) {
    failField("components", "expected a list of { \"type\": ..., fields }, got " + describeJson(j));
    return;
  }
  for (const nlohmann::json& entry : j) {
    // A faulty entry is skipped and the rest of the list still read, so one pass can report
    // several bad components.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      fail("a component is { \"type\": name, fields... }, got " + shortJson(entry));
      continue;
    }
    const std::string type = entry["type"].get<std::string>();
    // A type that is registered but has no `create` function is treated as unknown, since no
    // instance could be made from it.
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info || !info->create) {
      fail("unknown component type \"" + shortText(type) + "\"");
      continue;
    }
    Component* component = nullptr;
    // The search does not stop at the first match: when the object has several components of the
    // type, the last one is changed. A type the template lacks is added below.
    if (reuseExisting)
      for (const auto& existing : object.components())
        if (existing->typeInfo() == info) component = existing.get();
    if (!component) component = object.addComponent(type);
    // Set only once the component exists and cleared after its fields, so the faults above are
    // reported against the object alone.
    component_ = type;
    // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order, not in
    // the order written in the file. "type" and "enabled" are taken here and never reach the
    // fields a type describes.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type") continue;
      enterField(it.key());
      if (it.key() == "enabled") {
        if (it.value().is_boolean())
          component->setEnabled(it.value().get<bool>());
        else
          fail("expected true or false, got " + describeJson(it.value()));
      } else if (const FieldInfo* field = info->field(it.key())) {
        field->read(component, it.value(), *this);
        // Runs after the field has been read, because the check looks at the value now stored in
        // the component.
        if (loader_.checkingModelFiles_) checkModelFile(*component);
      } else {
        fail("unknown field of " + type);
      }
      leaveField();
    }
    component_.clear();
  }
}

// A model look's file, named as the look's field when it is missing or cannot be read.
void SceneLoader::Build::checkModelFile(const Component& component) {
  const auto* look = dynamic_cast<const ModelLook*>(&component);
  // This is called after every described field; the test on `fields_` lets it act for "model"
  // alone, so a look's file is not reported again under its other fields.
  if (!look || look->model.empty() || fields_.size() != 1 || fields_.front() != "model") return;
  if (const std::string fault = loader_.modelFileFault(look->model); !fault.empty()) fail(fault);
}

void SceneLoader::Build::children(const nlohmann::json& j, GameObject& object) {
  if (!j.is_array()) {
    failField("children", "expected a list of objects, got " + describeJson(j));
    return;
  }
  // `this->` is needed because the parameter `object` hides the method of the same name. A null
  // result is ignored here, its fault being in the list already.
  for (std::size_t i = 0; i < j.size(); ++i) this->object(j[i], &object.transform(), i);
}

// To be called once all objects of the file exist, so that a reference may point to one that comes
// later in it. `scope` holds the roots in which paths are searched.
void SceneLoader::Build::resolveReferences(const std::vector<GameObject*>& scope) {
  // Templates loaded inside this loop are built by a Build of their own, so `pending_` does not
  // change while it is being walked.
  for (const PendingRef& pending : pending_) {
    GameObject* target = nullptr;
    // `rfind` with position 0 tests for a prefix: "prefab:Lamp" matches, and cutting its first 7
    // characters leaves "Lamp".
    if (pending.path.rfind(kTemplatePrefix, 0) == 0) {
      std::vector<std::string> templateErrors;
      // `loadTemplate` and not `placeTemplate`: a reference makes no copy, so a template may refer
      // to itself, or to one still being built around it, without endless growth.
      target = loader_.loadTemplate(world_, pending.path.substr(std::string(kTemplatePrefix).size()),
                                    templateErrors);
      // Uses the stored context instead of `fail`, whose stacks no longer describe the place the
      // reference was read from.
      for (const std::string& e : templateErrors) errors_.push_back(pending.context + e);
      if (!target) {
        if (templateErrors.empty())
          errors_.push_back(pending.context + "no template '" + shortText(pending.path) + "'");
        continue;
      }
    } else {
      target = findByPath(scope, pending.path);
      if (!target) {
        errors_.push_back(pending.context + "no object at path '" + shortText(pending.path) + "'");
        continue;
      }
    }
    if (!resolve(pending, *target))
      errors_.push_back(pending.context + "'" + shortText(pending.path) + "' has no " + wanted(pending));
  }
  pending_.clear();
}

// Follows the same order of cases as `resolve`, so that the message names what was really searched
// for; change the two together.
std::string SceneLoader::Build::wanted(const PendingRef& pending) {
  if (!pending.componentType.empty()) return shortText(pending.componentType);
  if (!pending.method.empty()) return "component with a method '" + shortText(pending.method) + "'";
  return "component of the referenced type";
}

// A named component type comes first, then a named method; each takes the first component that
// fits and returns whether the reference accepts it. With neither given, the object itself is
// offered, then its components in order until one is accepted.
bool SceneLoader::Build::resolve(const PendingRef& pending, GameObject& target) {
  if (!pending.componentType.empty()) {
    for (const auto& c : target.components())
      if (c->typeName() == pending.componentType) return pending.ref->retarget(c.get());
    return false;
  }
  if (!pending.method.empty()) {
    for (const auto& c : target.components())
      if (c->typeInfo() && c->typeInfo()->method(pending.method)) return pending.ref->retarget(c.get());
    return false;
  }
  if (pending.ref->retarget(&target)) return true;
  for (const auto& c : target.components())
    if (pending.ref->retarget(c.get())) return true;
  return false;
}

// --- the loader ---------------------------------------------------------------------------------------

SceneLoader::SceneLoader(std::filesystem::path assetsDirectory) : assets_(std::move(assetsDirectory)) {
  // Model looks name their files relative to the same assets folder.
  ModelLibrary::instance().setFolder(assets_ / "models");
}

// A parsed document stays cached, so later changes to its file are not seen by this loader.
// Failures are not cached: a file that could not be read is tried again on the next request.
const nlohmann::json* SceneLoader::document(const std::string& folder, const std::string& name,
                                            std::vector<std::string>& errors) {
  const std::string label = folder + "/" + shortText(name) + ".json";
  if (!isFileName(name)) {
    errors.push_back(label + ": a " + (folder == kScenes ? "scene" : "template") +
                     " is named by a plain file name, without folders");
    return nullptr;
  }
  // Made from the whole name, unlike the label: two long names that agree in their first 80
  // characters would otherwise share one entry.
  const std::string key = folder + "/" + name + ".json";
  if (auto it = documents_.find(key); it != documents_.end()) return &it->second;
  const std::filesystem::path file = assets_ / folder / (name + ".json");
  // Passing an error code keeps the file system queries from throwing; a path that cannot be
  // examined counts as missing.
  std::error_code unknown;
  if (!std::filesystem::exists(file, unknown)) {
    errors.push_back(label + ": no such " + (folder == kScenes ? "scene" : "template") + " file");
    return nullptr;
  }
  // A folder opens as a stream, then throws from inside the parser on its first read.
  std::ifstream in(file, std::ios::binary);
  if (!std::filesystem::is_regular_file(file, unknown) || !in) {
    errors.push_back(label + ": not a file that can be read");
    return nullptr;
  }
  // The parser itself does not recurse, but everything that walks the document afterwards does.
  const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t,
                                                          nlohmann::json&) {
    // The exception passes out through the parser and ends the parse at once, before the rest of
    // the file is read. Returning true keeps the value in the document.
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    nlohmann::json doc = nlohmann::json::parse(in, limitDepth, true, /*ignore_comments=*/true);
    // The address of the map's entry is handed out, and stays good while other documents are
    // added.
    return &documents_.emplace(key, std::move(doc)).first->second;
  } catch (const TooDeep&) {
    errors.push_back(label + ": nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const nlohmann::json::exception& e) {
    errors.push_back(label + ": malformed JSON: " + parseErrorText(e.what()));
  } catch (const std::ios_base::failure&) {
    errors.push_back(label + ": not a file that can be read");
  }
  return nullptr;
}

// With `building_` holding A and B, a placement of A inside B reads "A -> B -> A".
std::string SceneLoader::templateChain(std::vector<std::string>::const_iterator from,
                                       const std::string& last) const {
  std::string chain;
  for (auto it = from; it != building_.end(); ++it) chain += *it + " -> ";
  return shortText(chain + last);
}

// Both tests have to come before `loadTemplate`, which would return a half-made template as if it
// were finished.
GameObject* SceneLoader::placeTemplate(World& world, const std::string& name,
                                       std::vector<std::string>& errors) {
  // A template being built is registered already, half made: placing it again would copy it into
  // itself without end.
  const auto placing = std::find(building_.begin(), building_.end(), name);
  if (placing != building_.end()) {
    errors.push_back("template cycle: " + templateChain(placing, name));
    return nullptr;
  }
  // A scene may place a template that places another, down to 20; the next one is refused even if
  // it is already loaded in this world.
  if (building_.size() >= kMaxTemplateNesting) {
    errors.push_back("templates placed more than " + std::to_string(kMaxTemplateNesting) +
                     " deep: " + templateChain(building_.begin(), name));
    return nullptr;
  }
  return loadTemplate(world, name, errors);
}

GameObject* SceneLoader::loadTemplate(World& world, const std::string& name,
                                      std::vector<std::string>& errors) {
  // Built templates belong to one world, while parsed documents are shared: a second world builds
  // the template again without parsing its file again.
  if (GameObject* loaded = world.findTemplate(name)) return loaded;
  const std::string label = std::string(kTemplates) + "/" + shortText(name) + ".json";
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
    errors.push_back(label + ": the template contains itself");
    return nullptr;
  }
  const nlohmann::json* doc = document(kTemplates, name, errors);
  if (!doc) return nullptr;
  // The root must be a plain object and may not itself be a placement; placements are allowed
  // among its children.
  if (!doc->is_object() || !doc->contains("object") || !(*doc)["object"].is_object() ||
      (*doc)["object"].contains("prefab")) {
    errors.push_back(label + ": a template file is { \"object\": { \"name\": ..., ... } }");
    return nullptr;
  }
  // The template is known by its file name, whatever name its root gives.
  nlohmann::json description = (*doc)["object"];
  description["name"] = name;

  // Pushed before the objects are built, since placements inside them consult this stack, and
  // popped only after the references are resolved, as those can load further templates.
  building_.push_back(name);
  const std::size_t before = errors.size();
  world.beginBuild();
  Build build(*this, world, label, errors);
  build.asTemplate = true;
  GameObject* root = build.object(description, nullptr);
  // Only the template's own root is in scope, so its paths begin with the template's file name:
  // "Lamp/Bulb" inside the template "Lamp".
  if (root) build.resolveReferences({root});
  world.endBuild();
  building_.pop_back();
  // One fault discards the whole template, so a later request builds it anew and reports its
  // faults again. If no root was made, the return below gives null.
  if (errors.size() != before && root) {
    root->setName("(broken) " + name);  // never found again as the template
    world.destroy(*root);
    return nullptr;
  }
  return root;
}

// On false the world keeps whatever was built before and after the fault; nothing is rolled back
// here.
bool SceneLoader::buildScene(World& world, const nlohmann::json& doc, const std::string& label,
                             std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    errors.push_back(label + ": a scene file is { \"objects\": [ ... ] }");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") errors.push_back(label + ": unknown key \"" + it.key() + "\"");
  Build build(*this, world, label, errors);
  std::vector<GameObject*> roots;
  const nlohmann::json& objects = doc["objects"];
  // Objects that could not be made are left out of `roots`, but the index still counts them, so
  // fault lines match positions in the file.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (GameObject* root = build.object(objects[i], nullptr, i)) roots.push_back(root);
  build.resolveReferences(roots);
  return errors.size() == before;
}

// Three faults become the first one followed by "(and 2 more faults)".
std::shared_ptr<PreparedScene> SceneLoader::prepare(const std::string& name, std::string& error) {
  std::vector<std::string> errors = validateScene(name);
  if (!errors.empty()) {
    error = errors.front();
    if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more faults)";
    return nullptr;
  }
  const std::string key = std::string(kScenes) + "/" + name + ".json";
  // `at` finds the entry because a validation without faults has just put the document there.
  return std::make_shared<PreparedDocument>(documents_.at(key),
                                            std::string(kScenes) + "/" + shortText(name) + ".json");
}

bool SceneLoader::build(World& world, const PreparedScene& scene, std::string& error) {
  // The cast is unchecked: `scene` must be one that `prepare` returned.
  const auto& prepared = static_cast<const PreparedDocument&>(scene);
  std::vector<std::string> errors;
  if (buildScene(world, prepared.doc, prepared.label, errors)) return true;
  // There is at least one line here, since `buildScene` returns false only after adding one to the
  // list.
  error = errors.front();
  return false;
}

std::vector<std::string> SceneLoader::validateScene(const std::string& name) {
  std::vector<std::string> errors;
  const nlohmann::json* doc = document(kScenes, name, errors);
  if (!doc) return errors;
  // A scratch world: nothing of the file runs, only its objects and values are built and checked.
  World scratch;
  scratch.beginBuild();
  buildScene(scratch, *doc, std::string(kScenes) + "/" + shortText(name) + ".json", errors);
  return errors;
}

std::vector<std::string> SceneLoader::validateTemplate(const std::string& name) {
  std::vector<std::string> errors;
  World scratch;
  scratch.beginBuild();
  // The returned template is not needed, since it goes away with the scratch world; the outcome is
  // in `errors`.
  loadTemplate(scratch, name, errors);
  return errors;
}

std::string SceneLoader::modelFileFault(const std::string& file) {
  // Inserts an empty line, which means sound, and fills it in below if something is wrong. Sound
  // files are remembered too, so a model used by many looks is read once per run.
  auto [it, added] = modelFaults_.try_emplace(file);
  if (!added) return it->second;
  const std::string shown = "models/" + shortText(file);
  const std::filesystem::path path = assets_ / "models" / file;
  std::string why;
  if (!std::filesystem::is_regular_file(path))
    it->second = "no model file " + shown;
  else if (!readModel(path, why))
    it->second = "the model file " + shown + " cannot be read";
  return it->second;
}

std::vector<std::string> SceneLoader::validateAll() {
  std::vector<std::string> errors;
  // The check happens deep inside the builds, so it is switched on by this member for both loops.
  // `validateScene` and `validateTemplate` called on their own leave model files alone.
  checkingModelFiles_ = true;
  for (const std::string& name : sceneNames())
    for (std::string& e : validateScene(name)) errors.push_back(std::move(e));
  for (const std::string& name : templateNames())
    for (std::string& e : validateTemplate(name)) errors.push_back(std::move(e));
  checkingModelFiles_ = false;
  // Forgotten after the run so that the next one looks at the files afresh.
  modelFaults_.clear();
  // A template used by a scene reports its faults there too; list each line once.
  std::vector<std::string> unique;
  // A linear search instead of a sorted set keeps the lines in the order found, scenes before
  // templates.
  for (std::string& e : errors)
    if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(std::move(e));
  return unique;
}

// With an error code, a folder that is missing gives an empty list instead of an exception. The
// names are sorted because a directory is walked in no specified order.
std::vector<std::string> SceneLoader::names(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assets_ / folder, ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> SceneLoader::sceneNames() const { return names(kScenes); }
std::vector<std::string> SceneLoader::templateNames() const { return names(kTemplates); }

namespace {
nlohmann::json dumpObject(const GameObject& object) {
  nlohmann::json out;
  out["name"] = object.name();
  out["tag"] = object.tag();
  out["active"] = object.activeSelf();
  out["position"] = FieldTraits<Vec3>::write(object.transform().localPosition());
  out["rotation"] = FieldTraits<Quat>::write(object.transform().localRotation());
  out["scale"] = FieldTraits<Vec3>::write(object.transform().localScale());
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : object.components()) {
    // The transform is a component as well, but its values are already written as position,
    // rotation and scale.
    if (c.get() == &object.transform()) continue;
    nlohmann::json entry =
        c->typeInfo() ? writeDescribedFields(c->typeInfo()->fields, c.get()) : nlohmann::json::object();
    entry["type"] = c->typeName();
    entry["enabled"] = c->enabled();
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : object.transform().children())
    children.push_back(dumpObject(child->gameObject()));
  out["children"] = std::move(children);
  return out;
}
}  // namespace

// Close to the scene file format but not loadable as it stands: `buildScene` accepts no top-level
// key besides "objects", so "scene" would be a fault.
nlohmann::json SceneLoader::dump(const World& world) {
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* root : world.roots()) objects.push_back(dumpObject(*root));
  // nlohmann::json turns a braced list of pairs that each begin with a string into an object, not
  // an array.
  return {{"scene", world.sceneName()}, {"objects", objects}};
}

}  // namespace engine
