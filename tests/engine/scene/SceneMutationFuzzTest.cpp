// Thousands of mutated copies of the shipped scenes and templates (keys deleted, values of the
// wrong type, huge numbers, deep nesting, template cycles, unknown and swapped component types,
// duplicate names, cut files) go through the validator. None may crash, throw or hang, every fault
// is one short line, and the mutations that always break a file are reported.
//
// WOOLWOOD_FUZZ_CASES and WOOLWOOD_FUZZ_SEED run more cases or other ones.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kDefaultCases = 3000;
// Fixed, so that a plain run repeats the same cases and a failure can be run again.
constexpr unsigned kDefaultSeed = 20240611;
constexpr std::size_t kLongestFaultLine = 1000;

// An unset or empty variable gives the fallback. Text that does not start with a number is read as
// 0.
unsigned long fromEnvironment(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Binary mode keeps the bytes as they are, since the test writes this text back to restore a file.
// A file that cannot be opened gives an empty string.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// One file to mutate: a template (validated on its own) or a scene.
struct Seed {
  bool isTemplate;
  std::string name;
  json document;
};

// Where a mutation may act: every value of a document, as JSON pointers.
std::vector<json::json_pointer> allPointers(const json& doc) {
  std::vector<json::json_pointer> out;
  std::vector<json::json_pointer> open{json::json_pointer()};
  while (!open.empty()) {
    json::json_pointer at = open.back();
    open.pop_back();
    out.push_back(at);
    const json& value = doc.at(at);
    if (value.is_object())
      for (auto it = value.begin(); it != value.end(); ++it) open.push_back(at / it.key());
    else if (value.is_array())
      for (std::size_t i = 0; i < value.size(); ++i) open.push_back(at / i);
  }
  return out;
}

// The object descriptions of a document (values with a "name" or a "prefab").
std::vector<json::json_pointer> objectPointers(const json& doc,
                                               const std::vector<json::json_pointer>& everywhere) {
  std::vector<json::json_pointer> out;
  for (const json::json_pointer& at : everywhere) {
    const json& value = doc.at(at);
    if (value.is_object() && (value.contains("name") || value.contains("prefab"))) out.push_back(at);
  }
  return out;
}

// Count stays last, as it is the number of mutations the test draws from. The table in
// mutationName has to follow the same order, because it is indexed by the value.
enum class Mutation {
  DeleteKey,
  WrongType,
  HugeNumber,
  DeepArrays,
  DeepChildren,
  SelfPlacement,
  TwoTemplateCycle,
  UnknownType,
  SwappedType,
  DuplicateName,
  StrangeReference,
  CutText,
  Count
};

// The mutations after which the file must have a fault.
bool alwaysBreaks(Mutation m) {
  return m == Mutation::DeepArrays || m == Mutation::DeepChildren || m == Mutation::SelfPlacement ||
         m == Mutation::TwoTemplateCycle || m == Mutation::UnknownType;
}

const char* mutationName(Mutation m) {
  static const char* names[] = {"DeleteKey",    "WrongType",     "HugeNumber",       "DeepArrays",
                                "DeepChildren", "SelfPlacement", "TwoTemplateCycle", "UnknownType",
                                "SwappedType",  "DuplicateName", "StrangeReference", "CutText"};
  return names[static_cast<int>(m)];
}

// Holds the one random generator of the run. The test also draws its files and mutations from it,
// so the seed, the assets and the registered types together decide the cases. An added or removed
// draw shifts those after it, and another standard library may draw differently from the same
// seed.
class Mutator {
 public:
  Mutator(unsigned seed, std::vector<std::string> templateNames)
      : random_(seed), templates_(std::move(templateNames)) {
    // Types that cannot be created are left out, so a swapped type comes from those that can be
    // and the fault, if any, lies in the fields.
    for (const TypeInfo* info : TypeRegistry::instance().all())
      if (info->create) types_.push_back(info->name);
  }

  // Gives 0 to count - 1. The count must be at least 1, since at 0 the upper bound would wrap to
  // the largest size_t.
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  // A value of some JSON type, often not the one the field wants.
  json strangeValue() {
    // Holds the edges as well as the types: 1e308 is finite as a double but too large for a float,
    // and the two json(...) integers are the ends of the unsigned and signed 64-bit ranges.
    static const json pool[] = {0,
                                -1,
                                3.5,
                                1e308,
                                -1e308,
                                json(18446744073709551615ull),
                                json(std::numeric_limits<std::int64_t>::min()),
                                "",
                                "text",
                                std::string(5000, 'x'),
                                nullptr,
                                true,
                                json::array(),
                                json::array({1, 2, 3}),
                                json::object(),
                                json{{"x", 1}},
                                "prefab:",
                                "#zzzzzz"};
    return pool[pick(std::size(pool))];
  }

  json hugeNumber() {
    // 4294967296 is 2 to the 32nd and -2147483649 is one below the smallest 32-bit int, so both
    // pass a 64-bit read and must be stopped at the narrowing. 1e-320 is so small that it becomes
    // 0 as a float.
    static const json pool[] = {1e19,       -1e19,       1e300, -1e300, json(18446744073709551615ull),
                                4294967296, -2147483649, 1e-320};
    return pool[pick(std::size(pool))];
  }

  json reference(const std::vector<json::json_pointer>& objects) {
    switch (pick(4)) {
      case 0:
        return "prefab:" + templates_[pick(templates_.size())];
      case 1:
        // A JSON pointer such as "/objects/0" has slashes like an object path but is made of keys
        // and indexes, so it looks right and leads nowhere by name.
        return objects.empty() ? json("") : json(objects[pick(objects.size())].to_string());
      case 2:
        return "";
      default:
        return "a/b/../../c//";
    }
  }

  // Deep values are spliced in as text: writing them through the JSON library would itself
  // recurse once per level.
  static std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

  static std::string nestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  }

  // Replaces the first placeholder in the printed document by the deep text. Without one, as when
  // addChild had no object to add to, the document is returned unchanged.
  static std::string splice(const json& doc, const std::string& deep) {
    std::string text = doc.dump(1);
    const std::size_t at = text.find(kPlaceholder);
    return at == std::string::npos ? text : text.replace(at, kPlaceholder.size(), deep);
  }
  // The quotes belong to it: the whole string value is replaced, so the deep text lands in the
  // file as JSON and not inside a string.
  static inline const std::string kPlaceholder = "\"@deep@\"";

  // Applies `m` to `seed`; `extra` receives a second template file the mutation writes too.
  // Returns the file's new text.
  std::string apply(Mutation m, Seed& seed, std::optional<std::pair<std::string, json>>& extra) {
    // The document is changed in place, so the caller passes a copy of its seed. Both pointer
    // lists are taken before the change and are valid only until then, so a case must finish its
    // lookups before it alters the structure.
    json& doc = seed.document;
    std::vector<json::json_pointer> everywhere = allPointers(doc);
    std::vector<json::json_pointer> objects = objectPointers(doc, everywhere);
    auto anyValue = [&]() -> json& { return doc.at(everywhere[pick(everywhere.size())]); };
    // Falls back to the whole document when nothing looks like an object description, so the
    // result need not be a JSON object.
    auto anyObject = [&]() -> json& { return objects.empty() ? doc : doc.at(objects[pick(objects.size())]); };
    auto addChild = [&](json& object, json child) {
      if (!object.is_object()) return;
      // A "children" value of another type is replaced by an empty array, because push_back throws
      // on most of them.
      if (!object.contains("children") || !object["children"].is_array()) object["children"] = json::array();
      object["children"].push_back(std::move(child));
    };
    switch (m) {
      case Mutation::DeleteKey: {
        std::vector<json::json_pointer> keyed;
        // The document root has no parent to be erased from, so it is left out.
        for (const auto& at : everywhere)
          if (!at.empty()) keyed.push_back(at);
        if (keyed.empty()) break;
        const json::json_pointer at = keyed[pick(keyed.size())];
        json& parent = doc.at(at.parent_pointer());
        if (parent.is_object())
          parent.erase(at.back());
        else
          parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
        break;
      }
      case Mutation::WrongType:
        anyValue() = strangeValue();
        break;
      case Mutation::HugeNumber: {
        std::vector<json::json_pointer> numbers;
        for (const auto& at : everywhere)
          if (doc.at(at).is_number()) numbers.push_back(at);
        if (numbers.empty()) break;
        doc.at(numbers[pick(numbers.size())]) = hugeNumber();
        break;
      }
      case Mutation::DeepArrays:
        anyValue() = "@deep@";
        // The depth is 200 to 2199, on top of the levels around the chosen value, to get past the
        // loader's limit on nesting.
        return splice(doc, nestedArrays(200 + static_cast<int>(pick(2000))));
      case Mutation::DeepChildren:
        addChild(anyObject(), "@deep@");
        // At least 110 nested objects, and thus 220 levels of brackets, so the file is beyond the
        // limit for objects and for text alike.
        return splice(doc, nestedChildren(110 + static_cast<int>(pick(2000))));
      case Mutation::SelfPlacement:
        addChild(anyObject(), {{"prefab", seed.name}});
        break;
      case Mutation::TwoTemplateCycle: {
        std::string other = templates_[pick(templates_.size())];
        // The partner has to be another file, or the cycle would be a self-placement and the extra
        // file would overwrite the mutated one.
        if (other == seed.name) other += "Twin";
        addChild(anyObject(), {{"prefab", other}});
        // The partner places the seed again, which closes the circle: seed, other, seed. The extra
        // pair of braces around the placement makes "children" an array of one object. With one
        // pair fewer it would be the object itself.
        extra.emplace(other, json{{"object", {{"name", other}, {"children", {{{"prefab", seed.name}}}}}}});
        break;
      }
      case Mutation::UnknownType: {
        json& object = anyObject();
        if (!object.is_object()) break;
        if (!object.contains("components") || !object["components"].is_array())
          object["components"] = json::array();
        // Appended after the existing components, so the fault must be found even when those
        // before it are sound.
        object["components"].push_back({{"type", "NoSuchComponent"}, {"value", 1}});
        break;
      }
      case Mutation::SwappedType: {
        std::vector<json::json_pointer> components;
        for (const auto& at : everywhere)
          if (doc.at(at).is_object() && doc.at(at).contains("type")) components.push_back(at);
        if (components.empty() || types_.empty()) break;
        doc.at(components[pick(components.size())])["type"] = types_[pick(types_.size())];
        break;
      }
      case Mutation::DuplicateName: {
        if (objects.empty()) break;
        const json::json_pointer at = objects[pick(objects.size())];
        if (at.empty()) break;
        json& parent = doc.at(at.parent_pointer());
        // Puts a copy next to the original, so two siblings share a name. A template's root sits
        // under a key and not in an array, so it stays single.
        if (parent.is_array()) parent.push_back(doc.at(at));
        break;
      }
      case Mutation::StrangeReference: {
        std::vector<json::json_pointer> strings;
        for (const auto& at : everywhere)
          if (doc.at(at).is_string()) strings.push_back(at);
        if (strings.empty()) break;
        doc.at(strings[pick(strings.size())]) = reference(objects);
        break;
      }
      case Mutation::CutText: {
        const std::string text = doc.dump(1);
        // The cut falls anywhere from an empty file to one that lacks its last character.
        return text.substr(0, pick(text.size()));
      }
      // Not drawn, as pick stays below Count. It is here so that the switch names each enumerator.
      case Mutation::Count:
        break;
    }
    return doc.dump(1);
  }

 private:
  std::mt19937 random_;
  std::vector<std::string> templates_;
  std::vector<std::string> types_;
};

// A copy of the shipped assets, so that mutated files never touch the real ones.
class AssetsCopy {
 public:
  AssetsCopy() {
    // A memory-backed folder where there is one: thousands of rewritten files would each cost a disk flush.
    std::error_code ignored;
    // The error code keeps a missing folder from throwing, and the temporary folder is used
    // instead.
    const fs::path base =
        fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
    root_ = base / ("woolwood-fuzz-" + std::to_string(::getpid()));
    // The copy below would fail on files that already exist, such as those of a crashed run with
    // the same process id.
    fs::remove_all(root_);
    fs::copy(WOOLWOOD_SOURCE_ASSETS, root_, fs::copy_options::recursive);
  }
  ~AssetsCopy() { fs::remove_all(root_); }
  fs::path file(bool isTemplate, const std::string& name) const {
    return root_ / (isTemplate ? "prefabs" : "scenes") / (name + ".json");
  }
  const fs::path& path() const { return root_; }

 private:
  fs::path root_;
};

// Every template, every small scene, and each top object of the bigger scenes as a scene of its
// own (a whole big scene costs too much to validate thousands of times).
std::vector<Seed> seeds(const SceneLoader& loader, const AssetsCopy& assets) {
  constexpr std::size_t kWholeSceneBytes = 8000;
  std::vector<Seed> out;
  for (const std::string& name : loader.templateNames())
    out.push_back({true, name, json::parse(readText(assets.file(true, name)), nullptr, true, true)});
  for (const std::string& name : loader.sceneNames()) {
    const std::string text = readText(assets.file(false, name));
    json doc = json::parse(text, nullptr, true, true);
    if (text.size() <= kWholeSceneBytes) {
      out.push_back({false, name, std::move(doc)});
      continue;
    }
    for (const json& object : doc["objects"])
      out.push_back({false, "Slice", json{{"objects", json::array({object})}}});
  }
  return out;
}

TEST(SceneMutationFuzz, NoMutatedFileCrashesThrowsOrGivesALongLine) {
  AssetsCopy assets;
  const SceneLoader shipped(assets.path());
  const std::vector<Seed> corpus = seeds(shipped, assets);
  ASSERT_FALSE(corpus.empty());
  const int cases = static_cast<int>(fromEnvironment("WOOLWOOD_FUZZ_CASES", kDefaultCases));
  const auto seed = static_cast<unsigned>(fromEnvironment("WOOLWOOD_FUZZ_SEED", kDefaultSeed));
  Mutator mutator(seed, shipped.templateNames());
  LogCapture quiet;  // components may log while their fields are read

  int faultyCases = 0;
  for (int n = 0; n < cases; ++n) {
    // A copy, because apply changes the document and the corpus must stay as shipped.
    Seed mutant = corpus[mutator.pick(corpus.size())];
    const auto mutation = static_cast<Mutation>(mutator.pick(static_cast<std::size_t>(Mutation::Count)));
    // A scene cannot be placed as a template, so these two would make no cycle there. A skipped
    // case still counts towards the total.
    if ((mutation == Mutation::SelfPlacement || mutation == Mutation::TwoTemplateCycle) && !mutant.isTemplate)
      continue;
    SCOPED_TRACE(std::string("case ") + std::to_string(n) + ", " + mutationName(mutation) + " of " +
                 (mutant.isTemplate ? "prefabs/" : "scenes/") + mutant.name);
    std::optional<std::pair<std::string, json>> extra;
    const std::string text = mutator.apply(mutation, mutant, extra);

    const fs::path file = assets.file(mutant.isTemplate, mutant.name);
    // Empty stands for a file that did not exist, as with a slice. The clean-up below then removes
    // it instead of restoring it.
    const std::string original = fs::exists(file) ? readText(file) : std::string();
    writeText(file, text);
    std::optional<fs::path> extraFile;
    std::string extraOriginal;
    if (extra) {
      extraFile = assets.file(true, extra->first);
      if (fs::exists(*extraFile)) extraOriginal = readText(*extraFile);
      writeText(*extraFile, extra->second.dump());
    }

    // A new loader for each case, so nothing it may have kept from an earlier file can hide the
    // change.
    SceneLoader loader(assets.path());
    std::vector<std::string> faults;
    EXPECT_NO_THROW(faults = mutant.isTemplate ? loader.validateTemplate(mutant.name)
                                               : loader.validateScene(mutant.name));
    for (const std::string& fault : faults) {
      EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
      EXPECT_LE(fault.size(), kLongestFaultLine) << fault.substr(0, 400);
    }
    if (alwaysBreaks(mutation)) {
      EXPECT_FALSE(faults.empty()) << "the mutation went unnoticed";
    }
    faultyCases += faults.empty() ? 0 : 1;

    // The file must be put back before the next case, because a template left broken would spoil
    // the scenes and templates that place it, and faults would show up under the wrong mutation.
    if (original.empty())
      fs::remove(file);
    else
      writeText(file, original);
    if (extraFile) {
      if (extraOriginal.empty())
        fs::remove(*extraFile);
      else
        writeText(*extraFile, extraOriginal);
    }
    // Comes after the restoring, and ends the run before thousands of cases repeat the same
    // message.
    if (::testing::Test::HasFailure()) break;  // the first failing case says enough
  }
  RecordProperty("faulty_cases", faultyCases);
  if (!::testing::Test::HasFailure()) {
    // Guards against a validator that lets nearly everything through. With the default 3000 cases,
    // more than 1000 must have at least one fault.
    EXPECT_GT(faultyCases, cases / 3) << "most mutations should break their file";
  }
}

}  // namespace
}  // namespace engine::testing
