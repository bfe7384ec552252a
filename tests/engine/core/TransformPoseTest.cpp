// A whole pose written at once leaves a transform as the three setters would; the world's lookup of
// its systems keeps up with systems added later.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

TEST(TransformPose, WholePoseLeavesWhatTheThreeSettersLeave) {
  const Pose start{{1, 2, 3}, glm::angleAxis(0.3f, Vec3(0, 1, 0)), {1, 1, 1}};
  const Pose cases[] = {
      {{4, 5, 6}, glm::angleAxis(1.2f, Vec3(1, 0, 0)), {2, 2, 2}},  // everything changes
      {{1, 2, 3}, glm::angleAxis(0.9f, Vec3(0, 0, 1)), {1, 1, 1}},  // the rotation alone
      {{1, 2.5f, 3}, start.rotation, {1, 1, 1}},                    // the position alone
      {{1, 2, 3}, start.rotation * 3.0f, {1, 0.5f, 1}},             // an unnormalised rotation
      // A zero that only changes sign is equal: the value kept is the old one, bit for bit, also
      // when the rotation changes with it.
      {{-0.0f, 2, 3}, start.rotation, {1, 1, 1}},
      {{-0.0f, 2, 3}, glm::angleAxis(0.5f, Vec3(0, 1, 0)), {1, 1, 1}},
  };
  for (const Pose& pose : cases) {
    World world;
    GameObject& parent = world.createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    GameObject& bySetters = world.createObject("BySetters", &parent.transform());
    GameObject& byPose = world.createObject("ByPose", &parent.transform());
    const Pose first{{0, 2, 3}, start.rotation, start.scale};
    for (GameObject* object : {&bySetters, &byPose}) {
      object->transform().setLocalPosition(first.position);
      object->transform().setLocalRotation(first.rotation);
    }
    Transform& a = bySetters.transform();
    Transform& b = byPose.transform();
    a.setLocalPosition(pose.position);
    a.setLocalRotation(pose.rotation);
    a.setLocalScale(pose.scale);
    b.setLocalPose(pose.position, pose.rotation, pose.scale);
    EXPECT_TRUE(sameBits(a.localPosition(), b.localPosition()));
    EXPECT_TRUE(sameBits(a.localRotation(), b.localRotation()));
    EXPECT_TRUE(sameBits(a.localScale(), b.localScale()));
    EXPECT_TRUE(sameBits(a.localToWorld(), b.localToWorld()));
    EXPECT_EQ(b.position(), a.position());
  }
}

TEST(TransformPose, TheSamePoseAgainChangesNoVersion) {
  World world;
  Transform& t = world.createObject("Part").transform();
  const Vec3 position(1, 2, 3);
  const Quat rotation = glm::angleAxis(0.7f, glm::normalize(Vec3(1, 1, 0)));
  const Vec3 scale(1, 2, 1);
  t.setLocalPose(position, rotation, scale);
  const std::uint64_t local = t.localVersion();
  const std::uint64_t placed = t.worldVersion();
  t.setLocalPose(position, rotation, scale);
  EXPECT_EQ(t.localVersion(), local);
  EXPECT_EQ(t.worldVersion(), placed);
  // A child reads its new world place once its parent takes another pose.
  Transform& child = world.createObject("Child", &t).transform();
  child.setLocalPosition({0, 1, 0});
  const Vec3 before = child.position();
  t.setLocalPose(position + Vec3(5, 0, 0), rotation, scale);
  EXPECT_NE(t.localVersion(), local);
  EXPECT_NE(t.worldVersion(), placed);
  EXPECT_FLOAT_EQ(child.position().x, before.x + 5.0f);
}

// The world placement of a root object is the product translate * rotation * scale of glm's 4x4
// matrices, bit for bit (the zeros' signs included), for poses full of exact and negative zeros:
// rotations about one axis, half turns, mirrored and flattened scales, coordinates of -0.
TEST(TransformPose, PlacementIsTheProductOfTheThreeMatricesBitForBit) {
  const float half = glm::pi<float>();
  const Vec3 positions[] = {{1, 2, 3}, {-1, -2, -3}, {-0.0f, 0, -0.0f}, {0, -5, 0}, {-4, 0, 2.5f}};
  const Quat rotations[] = {
      identityRotation(),
      Quat(-1, -0.0f, -0.0f, -0.0f),
      glm::angleAxis(half, Vec3(1, 0, 0)),
      glm::angleAxis(half, Vec3(0, 1, 0)),
      glm::angleAxis(-half / 2, Vec3(0, 1, 0)),
      glm::angleAxis(2.5f, Vec3(0, 0, -1)),
      glm::angleAxis(-0.7f, glm::normalize(Vec3(1, -2, 0.5f))),
  };
  const Vec3 scales[] = {{1, 1, 1}, {-1, 2, -0.5f}, {2, -0.0f, 1}, {0, 1, -3}};
  World world;
  Transform& t = world.createObject("Part").transform();
  for (const Vec3& position : positions)
    for (const Quat& rotation : rotations)
      for (const Vec3& scale : scales) {
        t.setLocalPose(position, rotation, scale);
        const glm::mat4 product = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                  glm::toMat4(t.localRotation()) *
                                  glm::scale(glm::mat4(1.0f), t.localScale());
        EXPECT_TRUE(sameBits(t.localToWorld(), product))
            << "position " << glm::to_string(position) << ", rotation " << glm::to_string(rotation)
            << ", scale " << glm::to_string(scale) << ": " << glm::to_string(t.localToWorld())
            << " instead of " << glm::to_string(product);
      }
}

// An object placed in world values every frame under a parent (a walking customer) reads its
// parent's inverse placement each time: it must follow every move above it, its parent's own or a
// grandparent's, and land bit for bit where a freshly inverted placement puts it.
TEST(TransformPose, WorldPlacementUnderAParentFollowsEveryMoveAbove) {
  World world;
  Transform& top = world.createObject("Top").transform();
  Transform& parent = world.createObject("Parent", &top).transform();
  Transform& walker = world.createObject("Walker", &parent).transform();
  parent.setLocalPosition({3, 0, 1});
  const Vec3 target(1.5f, 0.25f, -2.0f);
  auto expectPlacedAt = [&](const char* after) {
    SCOPED_TRACE(after);
    walker.setPosition(target);
    const glm::mat4 inverse = glm::inverse(parent.localToWorld());
    EXPECT_TRUE(sameBits(walker.localPosition(), Vec3(inverse * glm::vec4(target, 1.0f))));
    EXPECT_TRUE(sameBits(parent.inverseTransformPoint(target), Vec3(inverse * glm::vec4(target, 1.0f))));
    EXPECT_NEAR(glm::length(walker.position() - target), 0.0f, 1e-5f);
  };
  expectPlacedAt("first placement");
  expectPlacedAt("the same placement again");
  parent.setLocalPosition({-4, 1, 2});
  expectPlacedAt("the parent moved");
  parent.setLocalRotation(glm::angleAxis(0.8f, Vec3(0, 1, 0)));
  expectPlacedAt("the parent turned");
  parent.setLocalScale({2, 1, 0.5f});
  expectPlacedAt("the parent grew");
  top.setLocalPosition({0, 0, 7});
  expectPlacedAt("the grandparent moved");
  parent.setParent(nullptr);
  expectPlacedAt("the parent moved to the root");
}

// An object that only moves keeps the rest of its placement from the last work-out; whatever
// happened in between, the placement read must be the one worked out from scratch, bit for bit:
// the product of the parent's placement and the three local matrices.
TEST(TransformPose, APlacementThatOnlyMovedIsTheOneWorkedOutFromScratch) {
  World world;
  Transform& top = world.createObject("Top").transform();
  Transform& parent = world.createObject("Parent", &top).transform();
  Transform& walker = world.createObject("Walker", &parent).transform();
  Transform& child = world.createObject("Child", &walker).transform();
  Transform& loose = world.createObject("Loose").transform();
  parent.setLocalPose({3, 0, 1}, glm::angleAxis(0.8f, Vec3(0, 1, 0)), {2, 1, 0.5f});
  walker.setLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
  child.setLocalPosition({0, 1, 0});
  struct Step {
    const char* what;
    void (*apply)(Transform& parent, Transform& walker, Transform& top);
  };
  const Step steps[] = {
      {"moved",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({1, 0, 2});
       }},
      {"moved again",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({1.5f, 0, 2.25f});
       }},
      {"moved to negative x",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-1, 0, 2});
       }},
      {"moved to -0",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-0.0f, -0.0f, 2});
       }},
      {"moved to all negative",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-1, -2, -3});
       }},
      {"moved within the negatives",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-4, -0.5f, -3});
       }},
      {"turned",
       [](Transform&, Transform& w, Transform&) { w.setLocalRotation(glm::angleAxis(0.3f, Vec3(0, 1, 0))); }},
      {"moved after turning",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-4, -0.5f, 3});
       }},
      {"mirrored",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalScale({-1, 1, 1});
       }},
      {"moved while mirrored",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({2, 0, 3});
       }},
      {"the parent moved",
       [](Transform& p, Transform&, Transform&) {
         p.setLocalPosition({-3, 1, 0});
       }},
      {"moved after the parent",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({2, 0, 4});
       }},
      {"the grandparent moved",
       [](Transform&, Transform&, Transform& t) {
         t.setLocalPosition({0, 0, 7});
       }},
      {"the parent and the walker moved",
       [](Transform& p, Transform& w, Transform&) {
         p.setLocalPosition({-2, 1, 0});
         w.setLocalPosition({2, 0, 5});
       }},
      {"posed with a new position alone",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPose({2, 0, 6}, w.localRotation(), w.localScale());
       }},
      {"moved to the root", [](Transform&, Transform& w, Transform&) { w.setParent(nullptr, false); }},
      {"moved at the root",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({-2, 0, 6});
       }},
      {"moved back under the parent", [](Transform& p, Transform& w, Transform&) { w.setParent(&p, false); }},
      {"moved under the parent again",
       [](Transform&, Transform& w, Transform&) {
         w.setLocalPosition({5, 0, -6});
       }},
  };
  auto fromScratch = [](const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::toMat4(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? t.parent()->localToWorld() * local : local;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(parent, walker, top);
    loose.setLocalPose(walker.localPosition(), walker.localRotation(), walker.localScale());
    for (const Transform* t : {&walker, &child, &loose}) {
      const glm::mat4 expected = fromScratch(*t);
      EXPECT_TRUE(sameBits(t->localToWorld(), expected))
          << t->gameObject().name() << ": " << glm::to_string(t->localToWorld()) << " instead of "
          << glm::to_string(expected);
      const Quat rotation = t->parent() ? t->parent()->rotation() * t->localRotation() : t->localRotation();
      EXPECT_TRUE(sameBits(t->rotation(), rotation)) << t->gameObject().name();
    }
  }
}

// Every rotation written is taken as glm::normalize leaves it, and only when that differs from the
// one held (a zero that only changes sign does not): the same rotation written again, a unit one
// taken as it is, one that normalises to a neighbour of the one held.
TEST(TransformPose, RotationsWrittenAreTakenAsTheirNormalisedValueWhenItDiffers) {
  const Quat turn = glm::angleAxis(0.7f, glm::normalize(Vec3(1, -2, 0.5f)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Quat written[] = {
      turn,
      turn,
      turn * 3.0f,
      turn,
      turn * 0.999999f,
      turn,
      Quat(0.6f, 0.8f, 0, 0),  // squared length just off 1 in floats
      Quat(0.6f, 0.8f, 0, 0),
      identityRotation(),
      Quat(1, -0.0f, 0, -0.0f),
      Quat(-1, 0, 0, 0),
      Quat(0, 0, 0, 0),  // no direction: glm makes it the identity
      Quat(0, 0, 0, 0),
      Quat(0.5f, 0.5f, 0.5f, 0.5f),
      Quat(0.5f, 0.5f, 0.5f, 0.5f) * 2.0f,
      Quat(nan, 0, 0, 0),
      Quat(nan, 0, 0, 0),
      turn,
      Quat(inf, 0, 0, 0),  // normalises to a NaN
      Quat(inf, 0, 0, 0),
      Quat(1e20f, 0, 1e20f, 0),  // a squared length beyond the floats: normalises to zeros
      Quat(1e20f, 0, 1e20f, 0),
      Quat(1e-20f, 0, -1e-20f, 0),  // a squared length among the smallest floats
      Quat(1e-20f, 0, -1e-20f, 0),
      turn,
  };
  World world;
  Transform& bySetter = world.createObject("BySetter").transform();
  Transform& byPose = world.createObject("ByPose").transform();
  Quat held = identityRotation();
  for (std::size_t i = 0; i < std::size(written); ++i) {
    SCOPED_TRACE(i);
    const Quat normalized = glm::normalize(written[i]);
    const bool changes = normalized != held;
    if (changes) held = normalized;
    const std::uint64_t setterVersion = bySetter.localVersion();
    const std::uint64_t poseVersion = byPose.localVersion();
    bySetter.setLocalRotation(written[i]);
    byPose.setLocalPose(Vec3(0.0f), written[i], Vec3(1.0f));
    EXPECT_TRUE(sameBits(bySetter.localRotation(), held)) << glm::to_string(bySetter.localRotation());
    EXPECT_TRUE(sameBits(byPose.localRotation(), held)) << glm::to_string(byPose.localRotation());
    EXPECT_EQ(bySetter.localVersion() != setterVersion, changes);
    EXPECT_EQ(byPose.localVersion() != poseVersion, changes);
  }
}

class Counting : public WorldSystem {};
class Special : public Counting {};
class Other : public WorldSystem {};

TEST(WorldSystems, ALookupSeesSystemsAddedAfterIt) {
  World world;
  EXPECT_EQ(world.system<Counting>(), nullptr);
  EXPECT_EQ(world.system<Special>(), nullptr);
  Other& other = world.addSystem<Other>();
  EXPECT_EQ(world.system<Counting>(), nullptr);
  // Found through a class it derives from, as well as by its own.
  Special& special = world.addSystem<Special>();
  EXPECT_EQ(world.system<Counting>(), &special);
  EXPECT_EQ(world.system<Special>(), &special);
  EXPECT_EQ(world.system<Other>(), &other);
  // The first one added stays the answer.
  world.addSystem<Counting>();
  EXPECT_EQ(world.system<Counting>(), &special);
}

}  // namespace
}  // namespace engine::testing
