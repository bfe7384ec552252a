// The model generator against the committed models: a fresh clone plays the files in assets/models,
// so they must be exactly what the generator makes from the parameters in the repository.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/view/ModelReader.h"
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/GlbWriter.h"

namespace modelgen {
namespace {

const std::filesystem::path kModels = std::filesystem::path(WOOLWOOD_SOURCE_ASSETS) / "models";

// A missing or unreadable file yields an empty vector, so the comparison fails instead of the test
// crashing. Binary mode and the raw buffer iterators keep newlines and whitespace bytes exactly as
// stored.
std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ModelGenerator, CommittedModelsAreWhatTheGeneratorWrites) {
  std::set<std::string> generated;
  for (const ModelRecipe& recipe : catalogue()) {
    generated.insert(recipe.name + ".glb");
    const std::vector<unsigned char> bytes = writeGlb(recipe);
    // Writing twice catches output that depends on anything besides the recipe, which would make
    // the comparison with the committed file below unreliable.
    EXPECT_EQ(writeGlb(recipe), bytes) << recipe.name << ": the same parameters give the same bytes";
    EXPECT_EQ(fileBytes(kModels / (recipe.name + ".glb")), bytes)
        << recipe.name << ".glb differs from the generator's output: run woolwood_modelgen assets/models";
  }
  // The reverse check: any entry in the folder whose name no recipe produces fails, so a model
  // dropped from the catalogue must have its file deleted too.
  for (const auto& entry : std::filesystem::directory_iterator(kModels))
    EXPECT_TRUE(generated.count(entry.path().filename().string()))
        << entry.path().filename() << " is committed but no longer generated";
}

// Every model reads back through the game's own loader with the nodes and materials it was given,
// and every triangle winds counter-clockwise about its normal, as the renderer's culling expects.
TEST(ModelGenerator, EveryModelReadsBackWithItsNodesAndMaterials) {
  for (const ModelRecipe& recipe : catalogue()) {
    std::string error;
    const auto model = engine::readModel(kModels / (recipe.name + ".glb"), error);
    ASSERT_NE(model, nullptr) << error;
    // Equal counts plus a lookup of every recipe name leave no room for extra nodes, as long as
    // names within a recipe differ.
    ASSERT_EQ(model->nodes.size(), recipe.nodes.size()) << recipe.name;
    for (const NodeRecipe& node : recipe.nodes)
      EXPECT_GE(model->findNode(node.name), 0) << recipe.name << "/" << node.name;
    ASSERT_EQ(model->materials.size(), recipe.materials.size()) << recipe.name;
    // Materials are compared by position, not just by name, because solids refer to them by index.
    for (std::size_t i = 0; i < recipe.materials.size(); ++i)
      EXPECT_EQ(model->materials[i], recipe.materials[i].name);
    for (const engine::Model::Mesh& mesh : model->meshes)
      for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const engine::Model::Vertex& a = mesh.vertices[mesh.indices[t]];
        const engine::Model::Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const engine::Model::Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
        // (1,0,0), (0,1,0) give +Z. The strict comparison also rejects triangles of zero area,
        // whose cross product is zero.
        ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
            << recipe.name << ": triangle " << t / 3 << " faces against its normal";
      }
    const engine::Vec3 size = model->size();
    EXPECT_GT(size.x, 0.05f) << recipe.name;
    // Height has the lowest limit because some models lie flat: the serving mat is only 0.04 high.
    EXPECT_GT(size.y, 0.02f) << recipe.name;
    EXPECT_GT(size.z, 0.05f) << recipe.name;
    EXPECT_LT(glm::max(size.x, glm::max(size.y, size.z)), 4.0f)
        << recipe.name << ": larger than anything on the site";
  }
}

// The solids' faces all look away from the solid's centre, so they show from outside.
TEST(MeshBuilder, SolidsFaceOutwards) {
  // Away from the origin, so a solid whose normals were worked out about the origin would be
  // caught.
  const glm::vec3 centre(0.5f, 1.0f, -0.25f);
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    // A point inside the solid. Prisms grow upwards from their base, so it lies half the height
    // up, and lower in the cone, nearer its wide end.
    glm::vec3 middle;
  };
  const Case cases[] = {
      {"box", [&](MeshBuilder& m) { m.box(centre, glm::vec3(0.4f, 1.0f, 2.0f), 0); }, centre},
      {"prism", [&](MeshBuilder& m) { m.prism(centre, 0.5f, 0.3f, 1.0f, 7, 0); },
       centre + glm::vec3(0, 0.5f, 0)},
      {"cone", [&](MeshBuilder& m) { m.prism(centre, 0.5f, 0.0f, 1.0f, 6, 0); },
       centre + glm::vec3(0, 0.3f, 0)},
      {"sphere", [&](MeshBuilder& m) { m.sphere(centre, glm::vec3(0.3f, 0.5f, 0.4f), 4, 7, 0); }, centre},
      {"turned box",
       [&](MeshBuilder& m) {
         MeshBuilder::Place p(m, at(centre, 35.0f, glm::vec3(1, 1, 0)));
         m.box(glm::vec3(0), glm::vec3(1.0f), 0);
       },
       centre},
  };
  for (const Case& c : cases) {
    MeshBuilder m;
    c.build(m);
    const Surface& s = m.surfaces().at(0);
    ASSERT_FALSE(s.indices.empty()) << c.name;
    for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
      // For a convex solid, the vector from an inner point to a face's centroid has a positive
      // component along the outward normal. The box's +X face lies 0.2 from the middle, giving
      // 0.2.
      const glm::vec3 mid =
          (s.positions[s.indices[t]] + s.positions[s.indices[t + 1]] + s.positions[s.indices[t + 2]]) / 3.0f;
      EXPECT_GT(glm::dot(s.normals[s.indices[t]], mid - c.middle), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
}

}  // namespace
}  // namespace modelgen
