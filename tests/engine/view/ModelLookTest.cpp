// Model looks in a world: the model's nodes become child objects that animators and the game can
// reach, scene-declared parts are taken over, and each look has its own colours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/view/ModelLibrary.h"
#include "engine/view/ModelLook.h"

namespace engine {
namespace {

class ModelLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is shared by the whole process, so the folder is set before each test instead of
    // relying on what an earlier one left.
    ModelLibrary::instance().setFolder(std::filesystem::path(WOOLWOOD_SOURCE_ASSETS) / "models");
  }
  // Adds a look naming `file`; on an active object it wakes at once.
  ModelLook* dress(GameObject& object, const std::string& file) {
    // The file name has to be set before the component is added, because waking resolves the
    // model. The object takes ownership, and the returned pointer is only borrowed.
    auto look = std::make_unique<ModelLook>();
    look->model = file;
    return static_cast<ModelLook*>(object.addComponent(std::move(look)));
  }
  World world;
};

TEST_F(ModelLookTest, EveryNodeBecomesAChildObjectAtItsRestPose) {
  GameObject& person = world.createObject("Person");
  ModelLook* look = dress(person, "Customer.glb");
  ASSERT_NE(look->resolvedModel(), nullptr);
  const Model& model = *look->resolvedModel();
  // Part i belongs to node i of the model, so one index serves both lists.
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    Transform* part = look->part(i);
    ASSERT_NE(part, nullptr) << model.nodes[i].name;
    EXPECT_EQ(part->gameObject().name(), model.nodes[i].name);
    EXPECT_EQ(part->localPosition(), model.nodes[i].translation);
  }
  // The path is followed from parent to child, so finding it proves the nesting, while LeftLeg
  // below is found directly under the person.
  Transform* head = person.transform().find("Body/Head");
  ASSERT_NE(head, nullptr) << "the head hangs under the body, as in the file";
  EXPECT_GT(head->position().y, 1.4f);
  EXPECT_NE(person.transform().find("LeftLeg"), nullptr);
}

TEST_F(ModelLookTest, AChildDeclaredWithANodesNameIsTakenAsThatNode) {
  GameObject& person = world.createObject("Person");
  // Kept inactive so that the arm and axe exist before the look wakes and builds its parts.
  person.setActive(false);
  GameObject& arm = world.createObject("RightArm", &person.transform());
  // A deliberately wrong place: only a look that moves the arm to its rest pose can pass the
  // position check below.
  arm.transform().setLocalPosition({9, 9, 9});
  GameObject& axe = world.createObject("Axe", &arm.transform());
  ModelLook* look = dress(person, "Player.glb");
  person.setActive(true);  // wakes the look, as loading a scene does
  const int index = look->resolvedModel()->findNode("RightArm");
  EXPECT_EQ(look->part(static_cast<std::size_t>(index)), &arm.transform());
  EXPECT_EQ(arm.transform().localPosition(),
            look->resolvedModel()->nodes[static_cast<std::size_t>(index)].translation)
      << "moved to the shoulder";
  EXPECT_EQ(axe.transform().parent(), &arm.transform()) << "the tool stays in the hand";
  int arms = 0;
  // Each comparison adds 0 or 1. A total of 1 shows that no second arm was made beside the
  // declared one.
  for (Transform* child : person.transform().children()) arms += child->gameObject().name() == "RightArm";
  EXPECT_EQ(arms, 1);
}

TEST_F(ModelLookTest, AClonedLookMakesItsOwnPartsOnce) {
  GameObject& original = world.createObject("Original");
  dress(original, "Sheep.glb");
  // The original already has its parts when it is cloned, so the copy arrives with children. Its
  // look has to use those instead of adding another set.
  GameObject& copy = world.instantiate(original);
  const auto* look = copy.getComponent<ModelLook>();
  ASSERT_NE(look->resolvedModel(), nullptr);
  EXPECT_EQ(copy.transform().childCount(), original.transform().childCount()) << "no second set of parts";
  // The part must hang under the copy, since a pointer carried over from the original would have
  // the original as its parent.
  EXPECT_EQ(look->part(0)->parent(), &copy.transform());
}

TEST_F(ModelLookTest, ColoursNameMaterialsAndUnknownOnesAreReported) {
  GameObject& person = world.createObject("Person");
  person.setActive(false);
  ModelLook* look = dress(person, "Customer.glb");
  // Shirt has an alpha of 0.5 to show that the resulting slot holds 1 regardless. Cape matches no
  // material and should cause the only warning.
  look->colors = {{"Shirt", Color{1, 0, 0, 0.5f}}, {"Hair", Color{0, 0, 1, 1}}, {"Cape", Color{0, 1, 0, 1}}};
  std::vector<std::string> warnings;
  {
    // The capture must be open before the object wakes, as that is when the colours are matched to
    // materials. Texts are copied out because the capture ends with this block.
    LogCapture log;
    person.setActive(true);
    for (const LogCapture::Line& line : log.lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  }
  EXPECT_EQ(look->slotColors()[0], (Color{1, 0, 0, 1}))
      << "Shirt is the first material; alpha means 'use it'";
  // The slot is the material's index in the model, not its place in the colour list: Hair is
  // second in the list but lands in slot 3.
  EXPECT_EQ(look->slotColors()[3], (Color{0, 0, 1, 1}));
  EXPECT_EQ(look->slotColors()[1].a, 0.0f) << "the trousers keep the model's colour";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("'Cape'"));
}

TEST_F(ModelLookTest, AMissingFileIsReportedOnceAndDrawsNothing) {
  std::vector<std::string> errors;
  GameObject& a = world.createObject("A");
  const ModelLook* look = nullptr;
  {
    LogCapture log;
    // Two objects ask for the same file, yet only one error may be logged. The pointer kept for
    // the checks is the first look.
    look = dress(a, "NoSuchThing.glb");
    dress(world.createObject("B"), "NoSuchThing.glb");
    for (const LogCapture::Line& line : log.lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
  }
  EXPECT_EQ(look->resolvedModel(), nullptr);
  EXPECT_EQ(a.transform().childCount(), 0u);
  // Stops the test before errors[0] is read from an empty list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("NoSuchThing.glb: no such model file"));
}

}  // namespace
}  // namespace engine
