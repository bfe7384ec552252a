/*
 * Checks that scene and template files turn into live objects, and that faulty ones are refused
 * with one-line messages naming the place. Apart from the last test, which validates the shipped
 * assets, the tests write JSON into a temporary folder and point a SceneLoader at it. From there
 * they either load through a World, which reports a single error string, or call the validate
 * methods, which return a list of faults and need no World. The order of declaration matters: the
 * folder comes first, then the loader, then the World that keeps a pointer to the loader, so that
 * they are torn down in reverse.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/core/Probe.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// A throw-away assets folder with scenes and templates written by the test.
class AssetsFolder {
 public:
  // Works only while a test is running, since current_test_info() is null otherwise. Two of these
  // in one test get the same path, so the first must be gone before the second is made, as happens
  // with one declared inside a loop.
  AssetsFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("woolwood-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed earlier run may have left, which validateAll would otherwise count
    // among the files.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
  }
  ~AssetsFolder() { std::filesystem::remove_all(root_); }
  void scene(const std::string& name, const std::string& text) { write("scenes/" + name + ".json", text); }
  void prefab(const std::string& name, const std::string& text) { write("prefabs/" + name + ".json", text); }
  const std::filesystem::path& path() const { return root_; }
  void write(const std::string& relative, const std::string& text) {
    // Lets a test write into folders the constructor does not make, such as "models/Broken.glb".
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

 private:
  std::filesystem::path root_;
};

// Starts `world` in scene `name`, failing the test if it cannot.
void startIn(World& world, SceneLoader& loader, const std::string& name) {
  world.setSceneSource(&loader);
  std::string error;
  // A failed ASSERT returns from this helper and not from the calling test, which carries on with
  // the failure recorded.
  ASSERT_TRUE(world.loadSceneNow(name, error)) << error;
}

// The inner reference starts at the template's own root name, "Crate". It has to keep working when
// a placement gives the copy another name. The comment line in the JSON is deliberate: the loader
// must accept it.
constexpr const char* kCrateTemplate = R"({
  // a template with an inner reference
  "object": {
    "name": "Crate",
    "components": [ { "type": "Probe", "value": 1, "target": "Crate/Lid" } ],
    "children": [ { "name": "Lid", "position": [0, 1, 0] } ]
  }
})";

TEST(SceneLoader, BuildsObjectsReferencesAndTemplatePlacementsWithOverrides) {
  AssetsFolder assets;
  assets.prefab("Crate", kCrateTemplate);
  // Keeper refers to Shed/Door, which comes later in the file and sits under an inactive parent.
  // References can therefore be resolved only once the objects of the scene exist.
  assets.scene("Yard", R"({
    "objects": [
      { "name": "Keeper", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Probe", "label": "keeper", "target": "Shed/Door",
                          "other": "prefab:Crate" } ] },
      { "name": "Shed", "active": false, "children": [ { "name": "Door" } ] },
      { "prefab": "Crate", "name": "BigCrate", "position": [5, 0, 0],
        "components": [ { "type": "Probe", "value": 9 } ],
        "overrides": { "Lid": { "active": false } } }
    ]
  })");
  SceneLoader loader(assets.path());
  World world;
  world.setSceneSource(&loader);
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Yard", error)) << error;

  GameObject* keeper = world.find("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->tag(), "Player");
  EXPECT_EQ(keeper->transform().position(), Vec3(1, 2, 3));
  // The angle has been through a rotation and back, so it is compared with a tolerance.
  EXPECT_NEAR(keeper->transform().localEulerAngles().y, 90.0f, 1e-3f);
  auto* probe = keeper->getComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "keeper");
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->name(), "Door") << "references reach inactive objects";
  ASSERT_TRUE(probe->other);
  // A "prefab:" reference yields the template itself, the same object findTemplate returns, and
  // not a placed copy.
  EXPECT_EQ(probe->other.get(), world.findTemplate("Crate"));

  GameObject* big = world.find("BigCrate");
  ASSERT_NE(big, nullptr);
  // The placement lists a Probe with nothing but a value. Finding value 9 together with the
  // template's target on one component shows that the two descriptions were merged and no second
  // Probe was put in front.
  auto* crateProbe = big->getComponent<Probe>();
  EXPECT_EQ(crateProbe->value, 9) << "the placement's value overrides the template's";
  ASSERT_TRUE(crateProbe->target);
  EXPECT_EQ(crateProbe->target.get(), &big->transform().find("Lid")->gameObject())
      << "the inner reference points into the placed copy";
  // Overrides are keyed by the child's path below the placed root, "Lid" here, without the root's
  // name.
  EXPECT_FALSE(crateProbe->target->activeSelf());
  EXPECT_EQ(big->transform().position(), Vec3(5, 0, 0));
}

TEST(SceneLoader, BrokenScenesAreRefusedWithFileObjectPathAndField) {
  struct Case {
    const char* what;
    const char* scene;
    const char* expected;
  };
  // The expected texts are matched as substrings, so some leave out the file name. In the second
  // case the object is given as 'A/B', the names from the top object down to the one at fault.
  const Case cases[] = {
      {"malformed JSON", R"({ "objects": [ { "name": "A" } )", "scenes/Bad.json: malformed JSON"},
      {"unknown component", R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
         "components": [ { "type": "Nope" } ] } ] } ] })",
       "scenes/Bad.json: object 'A/B': unknown component type \"Nope\""},
      {"unknown field",
       R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "speed": 1 } ] } ] })",
       "scenes/Bad.json: object 'A', component Probe, field 'speed': unknown field of Probe"},
      {"wrong type",
       R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "value": "ten" } ] } ] })",
       "object 'A', component Probe, field 'value': expected a whole number, got string \"ten\""},
      {"missing reference", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
         "target": "Nowhere/Thing" } ] } ] })",
       "object 'A', component Probe, field 'target': no object at path 'Nowhere/Thing'"},
      {"missing template", R"({ "objects": [ { "prefab": "Ghost" } ] })",
       "prefabs/Ghost.json: no such template file"},
      {"bad vector", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
       "object 'A', field 'position': expected [x, y, z]"},
      {"unknown key", R"({ "objects": [ { "name": "A", "colour": 3 } ] })",
       "object 'A': unknown key \"colour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetsFolder assets;
    // A sound scene has to be running first, or there would be nothing to show that a refused load
    // leaves the world as it was.
    assets.scene("Good", R"({ "objects": [ { "name": "Kept" } ] })");
    assets.scene("Bad", c.scene);
    SceneLoader loader(assets.path());
    World world;
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Good", error)) << error;
    EXPECT_FALSE(world.loadSceneNow("Bad", error));
    EXPECT_THAT(error, HasSubstr(c.expected));
    // Callers print a fault as one line of a list, so even the parser's messages must not bring in
    // a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(world.find("Kept"), nullptr) << "a refused scene leaves the running one alone";
    EXPECT_FALSE(loader.validateAll().empty());
  }
}

TEST(SceneLoader, TemplateCyclesAreRefusedNamingTheChain) {
  AssetsFolder assets;
  // The chain starts at the template being validated and ends where a name comes up again. The
  // object path does the same: the root SelfX, then the child that places it.
  assets.prefab("SelfX", R"({"object":{"name":"SelfX","children":[{"prefab":"SelfX"}]}})");
  assets.prefab("A", R"({"object":{"name":"A","children":[{"name":"Arm","children":[{"prefab":"B"}]}]}})");
  assets.prefab("B", R"({"object":{"name":"B","children":[{"prefab":"A"}]}})");
  assets.prefab("Leaf", R"({"object":{"name":"Leaf"}})");
  // Leaf appears twice, but side by side and not inside itself. A check that merely remembered
  // names already seen would wrongly refuse this one.
  assets.prefab("Twice", R"({"object":{"name":"Twice","children":[{"prefab":"Leaf"},{"prefab":"Leaf"}]}})");
  assets.scene("UsesA", R"({ "objects": [ { "prefab": "A" } ] })");
  SceneLoader loader(assets.path());

  EXPECT_THAT(
      loader.validateTemplate("SelfX"),
      ::testing::ElementsAre("prefabs/SelfX.json: object 'SelfX/SelfX': template cycle: SelfX -> SelfX"));
  const std::vector<std::string> viaA = loader.validateTemplate("A");
  // The placement that closes the circle is in B's file, yet the single fault is filed under A,
  // the template asked for, with the path that leads to B.
  ASSERT_EQ(viaA.size(), 1u);
  EXPECT_THAT(viaA[0], HasSubstr("prefabs/A.json: object 'A/Arm/B': "));
  EXPECT_THAT(viaA[0], HasSubstr("template cycle: A -> B -> A"));
  EXPECT_THAT(loader.validateTemplate("B")[0], HasSubstr("template cycle: B -> A -> B"));
  EXPECT_THAT(loader.validateScene("UsesA")[0], HasSubstr("template cycle: A -> B -> A"));
  EXPECT_THAT(loader.validateTemplate("Twice"), ::testing::IsEmpty())
      << "a template placed twice is no cycle";
}

TEST(SceneLoader, ValuesOfTheWrongJsonTypeAreOneFaultEachNamingObjectAndField) {
  // The first text is spliced into the file as raw JSON, the second is how the fault must describe
  // it. The object case shows that the value is printed anew: the space after the colon is gone.
  const std::pair<const char*, const char*> names[] = {
      {"5", "got number 5"}, {"[1]", "got array [1]"},     {"{\"a\": 1}", "got object {\"a\":1}"},
      {"null", "got null"},  {"true", "got boolean true"},
  };
  for (const auto& [name, described] : names) {
    SCOPED_TRACE(name);
    AssetsFolder assets;
    assets.prefab("Leaf", R"({"object":{"name":"Leaf"}})");
    assets.scene("Bad", std::string(R"({ "objects": [ { "name": "Root", "children": [ { "name": "Ok" },
        { "prefab": "Leaf", "name": )") +
                            name + R"( }, { "name": )" + name + R"( } ] } ] })");
    SceneLoader loader(assets.path());
    const std::vector<std::string> faults = loader.validateScene("Bad");
    // The bad name goes into a template placement and into a plain object, and each must give
    // exactly one fault with no follow-up errors.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    // An object without a usable name is called by its place among its siblings, counted from 1:
    // "Ok" is the first, the placement is (object 2) and the plain object (object 3).
    EXPECT_THAT(faults[0],
                ::testing::EndsWith(std::string("scenes/Bad.json: object 'Root/(object 2)', field 'name': "
                                                "expected a string, ") +
                                    described));
    EXPECT_THAT(faults[1], HasSubstr("object 'Root/(object 3)', field 'name'"));
  }
  AssetsFolder assets;
  // The number 10000000000000000000 fits an unsigned 64-bit integer but no signed one, so it
  // parses as a whole number. The range has to be checked before it is narrowed to int, or it
  // would wrap to some other value.
  assets.scene("Bad", R"({ "objects": [ { "name": "A", "tag": 3, "active": "yes",
      "components": [ { "type": "Probe", "value": 10000000000000000000, "label": 7 } ] } ] })");
  SceneLoader loader(assets.path());
  const std::vector<std::string> faults = loader.validateScene("Bad");
  EXPECT_THAT(
      faults,
      ::testing::UnorderedElementsAre(
          "scenes/Bad.json: object 'A', field 'tag': expected a string, got number 3",
          "scenes/Bad.json: object 'A', field 'active': expected true or false, got string \"yes\"",
          HasSubstr("field 'value': expected a whole number from -2147483648 to 2147483647, got "
                    "10000000000000000000"),
          "scenes/Bad.json: object 'A', component Probe, field 'label': expected a string, got number 7"));
}

TEST(SceneLoader, DeepNestingIsAFaultNotAStackOverflow) {
  // Each step opens an object and an array, so a depth of n adds 2n levels of JSON nesting, plus
  // one for the leaf.
  auto nestedChildren = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  };
  AssetsFolder assets;
  assets.scene("Children", "{ \"objects\": [" + nestedChildren(30000) + "] }");
  assets.scene("Arrays", R"({ "objects": [ { "name": "A", "tag": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "} ] }");
  // 60 steps make 120 levels, and the leaf with the outer object and array brings it to 123, below
  // the limit of 200 for the text of a file.
  assets.scene("Real", "{ \"objects\": [" + nestedChildren(60) + "] }");
  // Each template is shallow; placed inside each other they build a tree too deep.
  assets.prefab("Tall", "{ \"object\": " + nestedChildren(60) + " }");
  assets.prefab("Taller", R"({ "object": { "name": "Taller", "children": [ { "prefab": "Tall" } ] } })");
  // Neither file passes the text limit, but the tree does pass the one for objects: 50 parents,
  // then Taller, then the 61 objects of Tall make 112, more than the 100 allowed. The count has to
  // run on through placements to notice.
  std::string stacked = "{ \"objects\": [";
  for (int i = 0; i < 50; ++i) stacked += R"({"name": "N", "children": [)";
  stacked += R"({"prefab": "Taller"})";
  for (int i = 0; i < 50; ++i) stacked += "]}";
  assets.scene("Stacked", stacked + "] }");
  SceneLoader loader(assets.path());

  EXPECT_THAT(loader.validateScene("Children"),
              ::testing::ElementsAre("scenes/Children.json: nests deeper than 200 levels"));
  EXPECT_THAT(loader.validateScene("Arrays"),
              ::testing::ElementsAre("scenes/Arrays.json: nests deeper than 200 levels"));
  EXPECT_THAT(loader.validateScene("Real"), ::testing::IsEmpty()) << "60 levels are well within the limit";
  const std::vector<std::string> faults = loader.validateScene("Stacked");
  // One fault for the whole tree, not one for each object below the limit.
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_THAT(faults[0], HasSubstr("objects nest deeper than 100 levels"));
}

TEST(SceneLoader, FaultLinesCutLongValuesAndNames) {
  AssetsFolder assets;
  const std::string huge(1'000'000, 'x');
  assets.scene("Bad", R"({ "objects": [ { "name": "A", "active": ")" + huge + R"(", ")" + huge + R"(": 1,
      "components": [ { "type": "Probe", "value": [")" +
                          huge + R"("] } ] } ] })");
  SceneLoader loader(assets.path());
  const std::vector<std::string> faults = loader.validateScene("Bad");
  ASSERT_EQ(faults.size(), 3u);
  for (const std::string& fault : faults) {
    EXPECT_LT(fault.size(), 300u) << fault.substr(0, 300);
    // The full length follows the dots. The array prints as the million letters plus two brackets
    // and two quotes, 1000004, and the pattern stops after six digits so that it fits this and a
    // plain 1000000 alike.
    EXPECT_THAT(fault, HasSubstr("... (100000"));
  }
  EXPECT_THAT(faults[0], HasSubstr("unknown key \"xxxx"));
}

// The parser's message says where and why; only the text it quotes back is cut.
TEST(SceneLoader, MalformedJsonFaultsKeepTheReasonAndCutWhatTheyQuote) {
  struct Case {
    const char* what;
    std::string scene;
    const char* expected;
  };
  // Digits serve both cases that need length: inside quotes they are an endless string, after a 1
  // they are a number no double can hold.
  const std::string huge(1'000'000, '7');
  // The columns count from 1 and point at the character that failed. In the first case the N of
  // NaN is character 41. In the endless string 26 characters come before the million digits, so
  // the text ends at column 1000027.
  const Case cases[] = {
      {"a NaN", R"({ "objects": [ { "name": "A", "scale": [NaN, 1, 1] } ] })",
       "malformed JSON: parse error at line 1, column 41: syntax error while parsing value - invalid "
       "literal; "
       "last read: '\"scale\": [N'"},
      {"a number too large", R"({ "objects": [ { "name": "A", "scale": [1e400, 1, 1] } ] })",
       "malformed JSON: number overflow parsing '1e400'"},
      {"the end too soon", R"({ "objects": [ )",
       "malformed JSON: parse error at line 1, column 16: syntax error while parsing value - unexpected end "
       "of input; expected '[', '{', or a literal"},
      {"an endless string", R"({ "objects": [ { "name": ")" + huge,
       "malformed JSON: parse error at line 1, column 1000027: syntax error while parsing value - invalid "
       "string: missing closing quote; last read: '\"7777"},
      {"a huge number too large", R"({ "objects": [ { "name": "A", "scale": [1)" + huge + "] } ] }",
       "malformed JSON: number overflow parsing '1777"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetsFolder assets;
    assets.scene("Bad", c.scene);
    SceneLoader loader(assets.path());
    const std::vector<std::string> faults = loader.validateScene("Bad");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], HasSubstr(c.expected));
    // Must hold for the two million-character inputs as well, whose quoted text would otherwise
    // fill the line.
    EXPECT_LT(faults[0].size(), 300u) << faults[0].substr(0, 300);
  }
}

TEST(SceneLoader, AFolderWhereAFileShouldBeIsAFault) {
  AssetsFolder assets;
  // Some platforms let a stream open a folder and fail only when it is read, so finding the path
  // or opening it is not proof of a readable file.
  std::filesystem::create_directories(assets.path() / "scenes" / "Hollow.json");
  std::filesystem::create_directories(assets.path() / "prefabs" / "Crate.json");
  assets.scene("Placing", R"({ "objects": [ { "prefab": "Crate" } ] })");
  SceneLoader loader(assets.path());
  EXPECT_THAT(loader.validateScene("Hollow"),
              ::testing::ElementsAre("scenes/Hollow.json: not a file that can be read"));
  EXPECT_THAT(
      loader.validateScene("Placing"),
      ::testing::ElementsAre("scenes/Placing.json: object 'Crate': prefabs/Crate.json: not a file that "
                             "can be read"));
  // Hollow, Placing and the template Crate: the unreadable template counts for itself and again
  // for the scene that places it.
  EXPECT_EQ(loader.validateAll().size(), 3u);
}

TEST(SceneLoader, ValidateListsEveryFaultOfEveryFile) {
  AssetsFolder assets;
  assets.prefab("Crate", kCrateTemplate);
  assets.prefab("Broken",
                R"({ "object": { "name": "X", "components": [ { "type": "Probe", "value": true } ] } })");
  assets.scene(
      "One",
      R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" }, { "type": "Nada" } ] } ] })");
  // Sound, like Crate, so it must add nothing to the list.
  assets.scene("Two", R"({ "objects": [ { "prefab": "Crate" } ] })");
  SceneLoader loader(assets.path());
  const std::vector<std::string> faults = loader.validateAll();
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  // The scenes come before the templates in the list, and a first unknown component does not stop
  // the check of the second one in the same object.
  EXPECT_THAT(faults[0], HasSubstr("scenes/One.json: object 'A': unknown component type \"Nope\""));
  EXPECT_THAT(faults[1], HasSubstr("\"Nada\""));
  // The file names its root "X", but the fault says 'Broken': a template's root goes by the name
  // of its file.
  EXPECT_THAT(faults[2], HasSubstr("prefabs/Broken.json: object 'Broken', component Probe, field 'value'"));
}

// A model look whose file is missing or is no model is listed by validation, in a scene and in a
// template; loading the scene still works (the look logs it and shows nothing).
TEST(SceneLoader, ValidateNamesModelLooksWhoseFileIsMissingOrUnreadable) {
  AssetsFolder assets;
  // This file exists but is no model, whereas Shed.glb is not written at all, so the two kinds of
  // fault get different wordings.
  assets.write("models/Broken.glb", "not a model");
  assets.prefab("Statue", R"({ "object": { "name": "Statue",
    "components": [ { "type": "ModelLook", "model": "Broken.glb" } ] } })");
  assets.scene("Site", R"({ "objects": [ { "name": "Yard", "children": [ { "name": "Shed",
    "components": [ { "type": "ModelLook", "model": "Shed.glb" } ] } ] } ] })");
  SceneLoader loader(assets.path());
  const std::vector<std::string> faults = loader.validateAll();
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0],
            "scenes/Site.json: object 'Yard/Shed', component ModelLook, field 'model': no model file "
            "models/Shed.glb");
  EXPECT_EQ(faults[1],
            "prefabs/Statue.json: object 'Statue', component ModelLook, field 'model': the model file "
            "models/Broken.glb cannot be read");
  std::string error;
  // prepare must still return a scene: a bad look is reported by validation but is no reason to
  // refuse loading.
  EXPECT_NE(loader.prepare("Site", error), nullptr) << error;
}

TEST(SceneLoader, AsyncLoadReportsGrowingProgressAndSwitchesByItself) {
  AssetsFolder assets;
  assets.scene("First", R"({ "objects": [ { "name": "Old", "components": [ { "type": "Probe" } ] } ] })");
  assets.scene("Second", R"({ "objects": [ { "name": "New" } ] })");
  SceneLoader loader(assets.path());
  World world;
  startIn(world, loader, "First");
  // Drops what loading the first scene logged, so the onDestroy entry checked at the end can only
  // stem from the switch.
  probeLog().clear();

  auto operation = world.loadSceneAsync("Second");
  std::vector<float> progress;
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed assertion instead of an endless
  // loop.
  while (!operation->done && frames < 100) {
    world.step(1.0 / 60);
    ++frames;
    progress.push_back(operation->progress);
  }
  ASSERT_TRUE(operation->done);
  EXPECT_GT(frames, 1) << "an asynchronous load takes more than one frame";
  // Equal neighbours count as sorted, so progress may stand still for some frames but must not
  // fall back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(world.sceneName(), "Second");
  EXPECT_NE(world.find("New"), nullptr);
  EXPECT_EQ(world.find("Old"), nullptr);
  EXPECT_THAT(probeLog(), ::testing::Contains("Old:onDestroy")) << "the old scene's destruction calls ran";
}

TEST(SceneLoader, SynchronousLoadAppliesAtTheEndOfTheFrame) {
  AssetsFolder assets;
  assets.scene("First", R"({ "objects": [ { "name": "Old" } ] })");
  assets.scene("Second", R"({ "objects": [ { "name": "New" } ] })");
  SceneLoader loader(assets.path());
  World world;
  startIn(world, loader, "First");
  // Only asks for the switch. Code running later in the same frame still finds the old scene's
  // objects.
  world.loadScene("Second");
  EXPECT_NE(world.find("Old"), nullptr) << "not before the end of the frame";
  world.step(1.0 / 60);
  EXPECT_EQ(world.find("Old"), nullptr);
  EXPECT_NE(world.find("New"), nullptr);

  LogCapture log;
  // loadScene has no error to hand back here, so a failed request shows up in the log and the
  // current scene stays.
  world.loadScene("Missing");
  world.step(1.0 / 60);
  EXPECT_TRUE(log.contains("scenes/Missing.json: no such scene file"));
  EXPECT_NE(world.find("New"), nullptr);
}

TEST(SceneLoader, ShippedAssetsAreSound) {
  SceneLoader loader(WOOLWOOD_SOURCE_ASSETS);
  EXPECT_THAT(loader.validateAll(), ::testing::IsEmpty());
  // An empty or wrong folder would pass the check above with no faults, so there must be at least
  // one scene.
  EXPECT_FALSE(loader.sceneNames().empty());
}

}  // namespace
}  // namespace engine::testing
