// Every kind of designer value a scene can hold, read from a file, written back, and cloned.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/core/Probe.h"

namespace engine::testing {
namespace {

enum class Season { spring, summer, autumn_late };
}  // namespace
}  // namespace engine::testing

// Declared at global scope and ahead of Designer::describe, because a specialisation has to be
// visible before anything uses the traits of Season. The entries carry the spellings the scene
// file uses, such as "autumn_late".
template <>
struct engine::EnumTraits<engine::testing::Season> {
  using E = engine::testing::Season;
  static constexpr std::string_view typeName = "Season";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(spring), ENGINE_ENUM_ENTRY(summer),
                                      ENGINE_ENUM_ENTRY(autumn_late)};
};

namespace engine::testing {
namespace {

struct Plot {
  std::string crop;
  int rows = 0;
  // Optional in the file: the second plot of kScene leaves it out, and the reference then stays
  // empty.
  Ref<GameObject> marker;
  static void describe(RecordDescriber<Plot>& d) {
    d.field("crop", &Plot::crop).field("rows", &Plot::rows).field("marker", &Plot::marker);
  }
};

// One field for each kind of value. The defaults of flag, precise, season, offset and turn differ
// from what kScene gives, so a field that was silently skipped fails the reading test.
class Designer : public Behaviour {
 public:
  bool flag = false;
  double precise = 0;
  Season season = Season::spring;
  Vec2 offset{0};
  Quat turn = identityRotation();
  Color tint;
  std::vector<int> counts;
  std::vector<Plot> plots;
  Ref<Probe> probe;
  EventList onHarvest;

  static void describe(TypeDescriber<Designer>& d) {
    // The strings are the keys of the JSON form, for reading as well as for dump, so renaming one
    // means changing kScene and the dump test too.
    d.field("flag", &Designer::flag)
        .field("precise", &Designer::precise)
        .field("season", &Designer::season)
        .field("offset", &Designer::offset)
        .field("turn", &Designer::turn)
        .field("tint", &Designer::tint)
        .field("counts", &Designer::counts)
        .field("plots", &Designer::plots)
        .field("probe", &Designer::probe)
        .field("onHarvest", &Designer::onHarvest);
  }
};
WOOLWOOD_COMPONENT(Designer)

constexpr const char* kScene = R"({
  "objects": [
    { "name": "Farm", "components": [ {
        "type": "Designer", "flag": true, "precise": 0.1, "season": "autumn_late", "offset": [1, 2],
        "turn": [0, 180, 0], "tint": "#ff8000", "counts": [3, 1, 4],
        "plots": [ { "crop": "wheat", "rows": 5, "marker": "Farm/Flag" }, { "crop": "wool" } ],
        "probe": "Farm/Shed",
        "onHarvest": [ { "target": "Farm/Shed", "component": "Probe", "method": "Add", "arg": 4 },
                       { "target": "Farm/Shed", "method": "Ping" } ] } ],
      "children": [ { "name": "Flag" }, { "name": "Shed", "components": [ { "type": "Probe" } ] } ] }
  ]
})";

class FieldKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // in one process reuse the path, which works because TearDown removes it.
    folder_ = std::filesystem::temp_directory_path() / ("woolwood-kinds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "scenes");
    // The temporary stream is closed at the end of this statement, so the text is fully on disk
    // before the loader reads it.
    std::ofstream(folder_ / "scenes/Farm.json") << kScene;
    loader_ = std::make_unique<SceneLoader>(folder_);
    world.setSceneSource(loader_.get());
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Farm", error)) << error;
    designer = world.find("Farm")->getComponent<Designer>();
    ASSERT_NE(designer, nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  // Declared before world, so it is destroyed after it: world holds a bare pointer to this loader.
  std::unique_ptr<SceneLoader> loader_;
  World world;
  Designer* designer = nullptr;
};

TEST_F(FieldKinds, EveryKindReadsFromTheFile) {
  EXPECT_TRUE(designer->flag);
  EXPECT_DOUBLE_EQ(designer->precise, 0.1) << "doubles keep their precision";
  EXPECT_EQ(designer->season, Season::autumn_late);
  EXPECT_EQ(designer->offset, Vec2(1, 2));
  // Compares a rotated vector and not the quaternion, since q and -q are the same turn. Half a
  // turn about y takes (0, 0, 1) to (0, 0, -1).
  EXPECT_NEAR(glm::distance(designer->turn * Vec3(0, 0, 1), Vec3(0, 0, -1)), 0.0f, 1e-5f);
  // The hex pairs divide by 255: ff is 1, 80 is 128/255, 00 is 0. With no fourth pair, alpha is 1.
  EXPECT_EQ(designer->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  EXPECT_THAT(designer->counts, ::testing::ElementsAre(3, 1, 4));
  ASSERT_EQ(designer->plots.size(), 2u);
  EXPECT_EQ(designer->plots[0].crop, "wheat");
  EXPECT_EQ(designer->plots[0].rows, 5);
  EXPECT_EQ(designer->plots[0].marker.get(), world.find("Flag"));
  EXPECT_FALSE(designer->plots[1].marker);
  EXPECT_EQ(designer->probe.get(), world.find("Shed")->getComponent<Probe>());
}

TEST_F(FieldKinds, DesignerEventsCallByNameWithTheirArgument) {
  auto* shed = world.find("Shed")->getComponent<Probe>();
  int listened = 0;
  // A listener added in code has to run along with the two calls the file lists. The first of
  // those passes 4 to Add, hence the value below.
  designer->onHarvest.addListener([&] { ++listened; });
  designer->onHarvest.invoke();
  EXPECT_EQ(shed->value, 4);
  EXPECT_EQ(shed->calls, 1);
  EXPECT_EQ(listened, 1);
}

TEST_F(FieldKinds, DumpWritesTheValuesBackInTheFileForm) {
  const nlohmann::json dump = SceneLoader::dump(world);
  const nlohmann::json& fields = dump["objects"][0]["components"][0];
  EXPECT_EQ(fields["type"], "Designer");
  EXPECT_EQ(fields["season"], "autumn_late");
  EXPECT_EQ(fields["plots"][0]["marker"], "Farm/Flag");
  // The file said just "Farm/Shed". A reference to a component is written back with its type after
  // '#', while the object reference above stays a plain path.
  EXPECT_EQ(fields["probe"], "Farm/Shed#Probe");
  EXPECT_EQ(fields["counts"], nlohmann::json({3, 1, 4}));
}

TEST_F(FieldKinds, CloneRemapsReferencesInsideRecordsListsAndEvents) {
  // Flag and Shed are children of Farm and so are copied with it. References that pointed at them
  // must now lead to the copies, also when they sit in a record within a list or in an event's
  // target.
  GameObject& copy = world.instantiate(*world.find("Farm"));
  auto* cloned = copy.getComponent<Designer>();
  GameObject* flagCopy = &copy.transform().find("Flag")->gameObject();
  GameObject* shedCopy = &copy.transform().find("Shed")->gameObject();
  EXPECT_EQ(cloned->plots[0].marker.get(), flagCopy);
  EXPECT_EQ(cloned->probe.get(), shedCopy->getComponent<Probe>());
  cloned->onHarvest.invoke();
  EXPECT_EQ(shedCopy->getComponent<Probe>()->value, 4);
  // Two objects are called Shed by now, so the original is looked up by its path.
  EXPECT_EQ(world.find("Farm/Shed")->getComponent<Probe>()->value, 0) << "the original is left alone";
}

}  // namespace
}  // namespace engine::testing
