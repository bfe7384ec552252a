// Reading glTF binaries: the game's own models, and files that are not models at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/view/ModelReader.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kModels = std::filesystem::path(WOOLWOOD_SOURCE_ASSETS) / "models";

TEST(ModelReader, ReadsAPersonWithItsNamedPartsPlacedAtRest) {
  std::string error;
  const auto model = readModel(kModels / "Player.glb", error);
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(model->file, "Player.glb");
  const int body = model->findNode("Body");
  const int head = model->findNode("Head");
  // A failed lookup gives a negative index, which would turn into a huge one when cast to
  // std::size_t, so these checks must end the test before any node is read.
  ASSERT_GE(body, 0);
  ASSERT_GE(head, 0);
  EXPECT_EQ(model->nodes[static_cast<std::size_t>(head)].parent, body) << "the head moves with the body";
  for (const char* limb : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
    const int index = model->findNode(limb);
    ASSERT_GE(index, 0) << limb;
    const Model::Node& node = model->nodes[static_cast<std::size_t>(index)];
    // A parent of -1 marks a top-level node, so the limbs are siblings of the body and do not
    // follow its movement as the head does. A mesh index of 0 or more means the limb has geometry
    // of its own.
    EXPECT_EQ(node.parent, -1) << limb;
    EXPECT_GE(node.mesh, 0) << limb;
  }
  // Shoulders above the hips, the left side at -X.
  EXPECT_GT(model->nodes[static_cast<std::size_t>(model->findNode("LeftArm"))].translation.y,
            model->nodes[static_cast<std::size_t>(model->findNode("LeftLeg"))].translation.y);
  EXPECT_LT(model->nodes[static_cast<std::size_t>(model->findNode("LeftArm"))].translation.x, 0.0f);
  // The order of materials matters as well as their names, because colour overrides are addressed
  // by material index.
  EXPECT_EQ(model->findMaterial("Shirt"), 0);
  EXPECT_EQ(model->findMaterial("Skin"), 2);
  EXPECT_NEAR(model->boundsMin.y, 0.0f, 0.01f) << "stands on its origin";
  EXPECT_GT(model->size().y, 1.6f);
  EXPECT_LT(model->size().y, 2.0f);
}

TEST(ModelReader, MaterialsGiveBaseColoursRecolourSlotsAndGlow) {
  std::string error;
  const auto forge = readModel(kModels / "Forge.glb", error);
  ASSERT_NE(forge, nullptr) << error;
  // Each flag turns true once any vertex in any mesh qualifies, so the test asks that all three
  // kinds occur somewhere in the model.
  bool glows = false, slotted = false, beyondSlots = false;
  for (const Model::Mesh& mesh : forge->meshes)
    for (const Model::Vertex& v : mesh.vertices) {
      // Glow travels in the alpha of the vertex colour, not as opacity. The slot is a float: 0 up
      // to kRecolourSlots can be recoloured, and a negative value means the colour is fixed.
      glows |= v.color.a > 0.5f;
      slotted |= v.slot >= 0.0f && v.slot < Model::kRecolourSlots;
      beyondSlots |= v.slot < 0.0f;
    }
  EXPECT_TRUE(glows) << "the fire glows";
  EXPECT_TRUE(slotted) << "the first materials can be recoloured";
  EXPECT_TRUE(beyondSlots) << "the fifth material onwards keeps its colour";
}

class BrokenModelFiles : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = folder_.path() / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens the returned path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  test::TempDirectory folder_;
};

TEST_F(BrokenModelFiles, AreRefusedWithOneLineNamingTheFile) {
  std::ifstream in(kModels / "Box.glb", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the cut-down cases: if Box.glb could not be read, they would all shrink to the empty
  // file and prove nothing.
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case fails at a different depth: no bytes, no binary header, content cut off halfway, and
  // the 12-byte glTF header with no chunk after it.
  const Case cases[] = {
      {"empty.glb", ""},
      {"text.glb", "{ \"asset\": { \"version\": \"2.0\" } } but not binary"},
      {"truncated.glb", good.substr(0, good.size() / 2)},
      {"header-only.glb", good.substr(0, 12)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(readModel(write(c.name, c.bytes), error), nullptr) << c.name;
    EXPECT_THAT(error, HasSubstr(c.name));
    EXPECT_THAT(error, Not(HasSubstr("\n"))) << "one line";
  }
  std::string error;
  // Nothing is written under this name, so the path itself does not exist, unlike the cases above
  // where the content is at fault.
  EXPECT_EQ(readModel(folder_.path() / "missing.glb", error), nullptr);
  EXPECT_THAT(error, HasSubstr("missing.glb: no such model file"));
}

}  // namespace
}  // namespace engine
