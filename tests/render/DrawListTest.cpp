#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshLook.h"
#include "engine/view/WorldLabel.h"
#include "render/CameraView.h"
#include "render/DrawList.h"

namespace render::testing {
namespace {

using engine::MeshLook;
using engine::MeshShape;
using engine::Vec3;

class DrawListTest : public ::testing::Test {
 protected:
  MeshLook& look(MeshShape shape, Vec3 position, Vec3 size = Vec3(1)) {
    engine::GameObject& object = world.createObject("Thing");
    object.transform().setPosition(position);
    auto* look = object.addComponent<MeshLook>();
    look->shape = shape;
    look->size = size;
    return *look;
  }
  engine::WorldLabel& label(const std::string& text, Vec3 position) {
    engine::GameObject& object = world.createObject(text);
    object.transform().setPosition(position);
    auto* label = object.addComponent<engine::WorldLabel>();
    label->text = text;
    return *label;
  }
  CameraView eye() const { return CameraView::of(world, 0.5625f); }

  engine::World world;
  DrawList list;
};

TEST_F(DrawListTest, GroupsLooksByShapeAndLeavesOutHiddenOnes) {
  look(MeshShape::Box, {0, 0, 0});
  look(MeshShape::Box, {1, 0, 0});
  look(MeshShape::Sphere, {2, 0, 0});
  look(MeshShape::Box, {3, 0, 0}).gameObject().setActive(false);
  look(MeshShape::Box, {4, 0, 0}).setEnabled(false);
  engine::GameObject& parent = world.createObject("Parent");
  look(MeshShape::Cone, {5, 0, 0}).transform().setParent(&parent.transform());
  parent.setActive(false);

  list.collect(world, eye());
  EXPECT_EQ(list.meshes(MeshShape::Box).size(), 2u);
  EXPECT_EQ(list.meshes(MeshShape::Sphere).size(), 1u);
  EXPECT_EQ(list.meshes(MeshShape::Cone).size(), 0u) << "under a switched-off parent";
  EXPECT_EQ(list.meshCount(), 3u);
  EXPECT_EQ(list.meshes(MeshShape::Box)[1].model[3], glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListTest, SizeAndScaleShapeTheInstanceAndCapsulesKeepRoundEnds) {
  MeshLook& box = look(MeshShape::Box, {0, 0, 0}, {2, 1, 3});
  box.transform().setLocalScale({2, 2, 2});
  look(MeshShape::Capsule, {0, 0, 0}, {0.5f, 2, 0.5f});
  list.collect(world, eye());

  const MeshInstance& b = list.meshes(MeshShape::Box)[0];
  EXPECT_FLOAT_EQ(glm::length(glm::vec3(b.model[0])), 4.0f);
  EXPECT_FLOAT_EQ(glm::length(glm::vec3(b.model[2])), 6.0f);
  // Normals of a stretched box stay perpendicular to its faces.
  const glm::vec3 faceNormal = glm::normalize(b.normalMatrix * glm::vec3(0.6f, 0.8f, 0));
  const glm::vec3 alongFace = glm::vec3(b.model * glm::vec4(-0.8f, 0.6f, 0, 0));
  EXPECT_NEAR(glm::dot(faceNormal, alongFace), 0.0f, 1e-5f);

  const MeshInstance& c = list.meshes(MeshShape::Capsule)[0];
  EXPECT_FLOAT_EQ(glm::length(glm::vec3(c.model[1])), 0.5f) << "the halves keep the diameter's scale";
  // Each half moves out by 0.75 world units (1.5 model units at scale 0.5): total length 2.
  EXPECT_FLOAT_EQ(c.stretch, 1.5f);
}

// Floors are painted over each other without the depth test, so their order is the picture: lowest
// first, and of two at one height the first in the scene last (it stays on top, as the depth test
// kept it before). A tilted plane is not a floor.
TEST_F(DrawListTest, FloorsComeLowestFirstAndTiltedPlanesStayOrdinaryMeshes) {
  look(MeshShape::Plane, {0, 0.02f, 0}).color = engine::Color{1, 0, 0, 1};
  look(MeshShape::Plane, {0, 0, 0}).color = engine::Color{0, 1, 0, 1};
  look(MeshShape::Plane, {0, 0.02f, 0}).color = engine::Color{0, 0, 1, 1};
  look(MeshShape::Plane, {0, 1, 0}).transform().setEulerAngles({90, 0, 0});
  look(MeshShape::Box, {0, 0, 0});
  list.collect(world, eye());

  ASSERT_EQ(list.floors().size(), 3u);
  EXPECT_EQ(list.floors()[0].color.g, 1.0f) << "the lowest";
  EXPECT_EQ(list.floors()[1].color.b, 1.0f) << "the later of the two at 0.02";
  EXPECT_EQ(list.floors()[2].color.r, 1.0f) << "the earlier of the two at 0.02, on top";
  EXPECT_EQ(list.meshes(MeshShape::Plane).size(), 1u) << "the tilted one";
  EXPECT_EQ(list.meshCount(), 5u);
}

TEST_F(DrawListTest, ShadowsLieOnTheGroundAndFadeWithHeight) {
  look(MeshShape::Sphere, {1, 0.5f, 2}).castsBlobShadow = true;
  look(MeshShape::Sphere, {-3, 2.5f, 0}).castsBlobShadow = true;
  look(MeshShape::Box, {0, 0.5f, 0});
  list.collect(world, eye());
  ASSERT_EQ(list.shadows().size(), 2u);
  const BlobShadow& low = list.shadows()[0];
  const BlobShadow& high = list.shadows()[1];
  EXPECT_EQ(low.centre, Vec3(1, 0, 2));
  EXPECT_EQ(high.centre, Vec3(-3, 0, 0));
  EXPECT_FLOAT_EQ(low.strength, 1.0f) << "resting on the ground";
  EXPECT_LT(high.strength, low.strength);
  EXPECT_GT(high.strength, 0.0f);
  EXPECT_GT(low.radius, 0.5f) << "a little wider than the object";
}

TEST_F(DrawListTest, LabelsComeFarToNearAndFlatOnesNeverReadMirrored) {
  engine::GameObject& camera = world.createObject("Eye");
  camera.addComponent<engine::Camera>();  // at the origin, looking along +Z
  label("near", {0, 0, 3});
  label("far", {0, 0, 9});
  label("", {0, 0, 5});
  engine::WorldLabel& front = label("front", {1, 0, 6});
  front.billboard = false;
  engine::WorldLabel& back = label("back", {-1, 0, 6});
  back.billboard = false;
  back.transform().setEulerAngles({0, 180, 0});  // its face points at the camera
  list.collect(world, eye());

  ASSERT_EQ(list.labels().size(), 4u) << "an empty label draws nothing";
  EXPECT_EQ(list.labels().front().label->text, "far");
  EXPECT_EQ(list.labels().back().label->text, "near");
  for (const LabelPlacement& p : list.labels()) {
    SCOPED_TRACE(p.label->text);
    // Seen from the camera at the origin, every label's text runs along the screen's right (+X).
    EXPECT_GT(p.right.x, 0.99f);
    EXPECT_GT(p.up.y, 0.99f);
  }
}

}  // namespace
}  // namespace render::testing
