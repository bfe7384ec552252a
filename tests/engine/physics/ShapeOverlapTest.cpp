// The narrow phase (exact shape overlaps) and the broad phase (grid pairs) that trigger contacts use.
#include <algorithm>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/WorldShape.h"
#include "tests/support/CaseName.h"

namespace engine {
namespace {

// The tests check overlap answers in two ways. Exact shape overlaps are held against cases worked
// out by hand, and the broad phase is held against allPairs(), which tries every pair of the same
// random boxes. A BroadPhase is often kept over several calls, so that what it remembers from the
// last call is tested too; the caller then has to say what changed in between. The pairs found are
// sorted before comparing, as their order is not part of what is checked.
Quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)); }

WorldShape unitBox(Vec3 center, Quat rotation = identityRotation()) {
  // box() takes half sizes, so 0.5 gives sides of 1.
  return WorldShape::box(center, Vec3(0.5f), rotation);
}

struct OverlapCase {
  const char* what;
  WorldShape a, b;
  bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheExactShapes) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap) << c.what;
  // The two shapes can be of different kinds, so the answer is asked for in both orders.
  EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  if (c.overlap) {
    // A pair whose bounds miss each other would never get as far as the exact test, so bounds must
    // overlap wherever shapes do. The reverse is not required: some cases have overlapping bounds
    // and shapes that are apart.
    EXPECT_TRUE(c.a.bounds().overlaps(c.b.bounds())) << c.what << ": bounds hold the shapes";
  }
}

const Vec3 kUp(0.0f, 1.0f, 0.0f);

// Touching counts as overlap: boxes with centres 1 apart meet, at 1.01 they do not, and balls of
// radius 1 and 0.5 meet at 1.5. Crossed capsules 0.5 apart miss with radii adding up to 0.4 and
// touch at 0.5. The ball beyond the corner is 0.566 from it, more than its radius of 0.5. A unit
// box turned 45 degrees reaches 0.707 along x but only 0.5 along the diagonal, so the capsule at x
// = 0.9 is 0.193 away and overlaps, while the one at (0.8, 0.8) is 0.631 away and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"boxes touching faces", unitBox(Vec3(0.0f)), unitBox(Vec3(1.0f, 0.0f, 0.0f)), true},
        OverlapCase{"boxes apart", unitBox(Vec3(0.0f)), unitBox(Vec3(1.01f, 0.0f, 0.0f)), false},
        // Turned 45 degrees, the second box's corner points at the first; its bounds overlap,
        // the box itself does not.
        OverlapCase{"turned box near a corner", unitBox(Vec3(0.0f)),
                    unitBox(Vec3(1.15f, 0.0f, 1.15f), yaw(45.0f)), false},
        OverlapCase{"turned box reaching in", unitBox(Vec3(0.0f)),
                    unitBox(Vec3(1.2f, 0.0f, 0.0f), yaw(45.0f)), true},
        OverlapCase{"long thin boxes crossed",
                    WorldShape::box(Vec3(0.0f), Vec3(5.0f, 0.1f, 0.1f), yaw(30.0f)),
                    WorldShape::box(Vec3(0.0f), Vec3(5.0f, 0.1f, 0.1f), yaw(-60.0f)), true},
        OverlapCase{"ball beyond a box corner", unitBox(Vec3(0.0f)),
                    WorldShape::sphere(Vec3(0.9f, 0.9f, 0.0f), 0.5f), false},
        OverlapCase{"ball on a box face", unitBox(Vec3(0.0f)),
                    WorldShape::sphere(Vec3(0.0f, 0.99f, 0.0f), 0.5f), true},
        OverlapCase{"ball inside a box", WorldShape::box(Vec3(0.0f), Vec3(3.0f), identityRotation()),
                    WorldShape::sphere(Vec3(1.0f), 0.1f), true},
        OverlapCase{"balls touching", WorldShape::sphere(Vec3(0.0f), 1.0f),
                    WorldShape::sphere(Vec3(0.0f, 0.0f, 1.5f), 0.5f), true},
        OverlapCase{"balls apart", WorldShape::sphere(Vec3(0.0f), 1.0f),
                    WorldShape::sphere(Vec3(0.0f, 0.0f, 1.6f), 0.5f), false},
        OverlapCase{"ball level with a capsule's middle",
                    WorldShape::capsule(Vec3(0.0f, 0.5f, 0.0f), Vec3(0.0f, 1.5f, 0.0f), 0.5f),
                    WorldShape::sphere(Vec3(0.9f, 1.0f, 0.0f), 0.45f), true},
        OverlapCase{"ball above a capsule's top",
                    WorldShape::capsule(Vec3(0.0f, 0.5f, 0.0f), Vec3(0.0f, 1.5f, 0.0f), 0.5f),
                    WorldShape::sphere(Vec3(0.7f, 2.4f, 0.0f), 0.45f), false},
        OverlapCase{"capsules crossed apart",
                    WorldShape::capsule(Vec3(-2.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), 0.2f),
                    WorldShape::capsule(Vec3(0.0f, 0.5f, -2.0f), Vec3(0.0f, 0.5f, 2.0f), 0.2f), false},
        OverlapCase{"capsules crossed touching",
                    WorldShape::capsule(Vec3(-2.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), 0.25f),
                    WorldShape::capsule(Vec3(0.0f, 0.5f, -2.0f), Vec3(0.0f, 0.5f, 2.0f), 0.25f), true},
        OverlapCase{"capsule through a box, no end inside",
                    WorldShape::capsule(Vec3(-3.0f, 0.0f, 0.0f), Vec3(3.0f, 0.0f, 0.0f), 0.1f),
                    unitBox(Vec3(0.0f)), true},
        OverlapCase{"capsule with one end inside a box",
                    WorldShape::capsule(Vec3(0.3f, 0.2f, 0.0f), Vec3(4.0f, 3.0f, 1.0f), 0.1f),
                    unitBox(Vec3(0.0f)), true},
        OverlapCase{"capsule beside a turned box",
                    WorldShape::capsule(Vec3(0.9f, -1.0f, 0.0f), Vec3(0.9f, 1.0f, 0.0f), 0.2f),
                    unitBox(Vec3(0.0f), yaw(45.0f)), true},
        OverlapCase{"capsule clear of a turned box's side",
                    WorldShape::capsule(Vec3(0.8f, -1.0f, 0.8f), Vec3(0.8f, 1.0f, 0.8f), 0.2f),
                    unitBox(Vec3(0.0f), yaw(45.0f)), false}),
    testsupport::CaseNameFromWhat());

TEST(ShapeBounds, CoverTurnedBoxesAndCapsuleEnds) {
  const Bounds turned = unitBox(Vec3(1.0f, 0.0f, 0.0f), yaw(45.0f)).bounds();
  // Half the diagonal of a unit square is the root of 0.5, about 0.707, so the turned box reaches
  // x = 1.707. Turning about y leaves its height alone.
  EXPECT_NEAR(turned.max.x, 1.0f + std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(turned.min.z, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(turned.max.y, 0.5f, 1e-5f);
  const Bounds capsule = WorldShape::capsule(Vec3(0.0f, 0.5f, 0.0f), Vec3(2.0f, 1.5f, 0.0f), 0.5f).bounds();
  // Each end point is widened by the radius, then the smaller and larger values are taken. These
  // numbers have exact float values, so they can be compared without a tolerance.
  EXPECT_EQ(capsule.min, Vec3(-0.5f, 0.0f, -0.5f));
  EXPECT_EQ(capsule.max, Vec3(2.5f, 2.0f, 0.5f));
}

// Every box overlap with a trigger and a moving box in it, by testing all pairs.
std::vector<BroadPhase::Pair> allPairs(const std::vector<BroadPhase::Item>& items) {
  // With j starting at i + 1, each pair comes out once, smaller index first and already in
  // ascending order. A sorted result that names a pair twice or the other way round therefore
  // fails the comparison.
  std::vector<BroadPhase::Pair> out;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    for (int j = i + 1; j < static_cast<int>(items.size()); ++j)
      if ((items[i].trigger || items[j].trigger) && (items[i].moving || items[j].moving) &&
          items[i].bounds.overlaps(items[j].bounds))
        out.emplace_back(i, j);
  return out;
}

TEST(BroadPhase, FindsExactlyThePairsAllPairsTestingFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-30.0f, 30.0f);
  std::uniform_real_distribution<float> extent(0.05f, 3.0f);
  std::uniform_real_distribution<float> roll(0.0f, 1.0f);
  // Ordinary boxes are up to 6 wide, so the cell sizes range from far smaller than most boxes to
  // larger than any ordinary one. The random engine is not reseeded, so each size gets boxes of
  // its own.
  for (float cellSize : {0.5f, 2.0f, 7.0f}) {
    std::vector<BroadPhase::Item> items;
    for (int i = 0; i < 600; ++i) {
      // Heights are squeezed to between -3 and 3, which makes many more boxes meet than an even
      // spread would.
      const Vec3 c(place(random), place(random) * 0.1f, place(random));
      // A few huge boxes (floors, big zones) that skip the grid.
      const float scale = roll(random) < 0.02f ? 15.0f : 1.0f;
      const Vec3 half = Vec3(extent(random), extent(random), extent(random)) * scale;
      items.push_back({{c - half, c + half}, roll(random) < 0.3f, roll(random) < 0.3f});
    }
    // Boxes meeting exactly on cell borders.
    items.push_back({{Vec3(0.0f), Vec3(2.0f)}, true, false});
    // The two boxes share only the edge at x = 2, z = 2. Touching bounds count as overlapping, so
    // this pair must be found although one box ends where the other begins.
    items.push_back({{Vec3(2.0f, 0.0f, 2.0f), Vec3(4.0f)}, false, true});
    BroadPhase broad;
    broad.setCellSize(cellSize);
    std::vector<BroadPhase::Pair> found;
    broad.findPairs(items, found);
    std::sort(found.begin(), found.end());
    const std::vector<BroadPhase::Pair> expected = allPairs(items);
    // Guards against a scene so sparse that two nearly empty lists would agree.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(found, expected) << "cell size " << cellSize;
  }
}

TEST(BroadPhase, KeepsTheGridOfStandingBoxesWhileOnlyMovingOnesMove) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> place(-20.0f, 20.0f);
  std::uniform_real_distribution<float> extent(0.1f, 2.0f);
  std::uniform_real_distribution<float> roll(0.0f, 1.0f);
  std::vector<BroadPhase::Item> items;
  for (int i = 0; i < 400; ++i) {
    const Vec3 c(place(random), 0.0f, place(random));
    const Vec3 half(extent(random), 0.5f, extent(random));
    items.push_back({{c - half, c + half}, roll(random) < 0.5f, roll(random) < 0.2f});
  }
  items.push_back({{Vec3(-40.0f), Vec3(40.0f)}, true, false});  // a big standing zone
  BroadPhase broad;
  std::vector<BroadPhase::Pair> found;
  // The first call has no earlier grid to build on, so everything is announced as new.
  broad.findPairs(items, BroadPhase::StandingChange::Structure, found);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    for (BroadPhase::Item& item : items) {
      if (!item.moving) continue;
      const Vec3 step(place(random) * 0.2f, 0.0f, place(random) * 0.2f);
      item.bounds = {item.bounds.min + step, item.bounds.max + step};
    }
    // None is true here because the loop above skips standing boxes. If one of them had moved, the
    // kept grid would still hold its old place.
    broad.findPairs(items, BroadPhase::StandingChange::None, found);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, allPairs(items));
  }
}

// Standing boxes that move a little keep the grid when they stay in their cells; the pairs are the
// ones of where the boxes are now, whether they stayed in their cells, crossed into others or grew
// past the grid.
TEST(BroadPhase, StandingBoxesThatMoveAreFoundWhereTheyAreNow) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-20.0f, 20.0f);
  std::uniform_real_distribution<float> extent(0.1f, 2.0f);
  std::uniform_real_distribution<float> roll(0.0f, 1.0f);
  std::vector<BroadPhase::Item> items;
  for (int i = 0; i < 400; ++i) {
    const Vec3 c(place(random), 0.0f, place(random));
    const Vec3 half(extent(random), 0.5f, extent(random));
    items.push_back({{c - half, c + half}, roll(random) < 0.5f, roll(random) < 0.2f});
  }
  BroadPhase broad;
  std::vector<BroadPhase::Pair> found;
  broad.findPairs(items, found);
  // The rounds build on each other: the second undoes the first, the third shifts by 1.5 in x and
  // 0.75 in z, and the last takes back the growth of 9 each way. The boxes are not reset for the
  // second pass, which starts from the shifted places.
  const struct {
    const char* what;
    float step;  // how far each standing box moves
    float grow;  // how much bigger it gets, each way
  } rounds[] = {
      {"a wobble inside the cells", 0.001f, 0.0f},
      {"the same again", -0.001f, 0.0f},
      {"into other cells", 1.5f, 0.0f},
      {"growing past the grid", 0.0f, 9.0f},
      {"back to a small size", 0.0f, -9.0f},
  };
  for (const bool named : {false, true}) {
    for (const auto& r : rounds) {
      SCOPED_TRACE(std::string(r.what) + (named ? ", the moved boxes named" : ""));
      std::vector<int> moved;
      for (std::size_t i = 0; i < items.size(); ++i) {
        BroadPhase::Item& item = items[i];
        // About a third of the standing boxes move. The others stay put, so a result that is right
        // only when all of them move would show up.
        if (item.moving || i % 3 != 0) continue;
        const Vec3 step(r.step, 0.0f, r.step * 0.5f);
        const Vec3 grow(r.grow, 0.0f, r.grow);
        item.bounds = {item.bounds.min + step - grow, item.bounds.max + step + grow};
        moved.push_back(static_cast<int>(i));
      }
      // An empty list goes with Moved in the first pass although boxes did move, so it must be
      // read as "not told which", not as "none". The second pass names them and must give the same
      // kind of result.
      broad.findPairs(items, BroadPhase::StandingChange::Moved, found, named ? moved : std::vector<int>{});
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, allPairs(items));
    }
  }
}

// Only the changed boxes look for partners, with few moving boxes (run through one by one) and with
// many (looked up in their grid): the pairs are those with a changed box in them, wherever the
// boxes went.
TEST(BroadPhase, PairsOfChangedBoxesAreThoseWithAChangedBoxIn) {
  const struct {
    const char* what;
    int count;
    float movingShare;
    bool fewMoving;
  } yards[] = {
      {"few moving boxes", 120, 0.1f, true},
      {"many moving boxes", 500, 0.4f, false},
  };
  for (const auto& yard : yards) {
    SCOPED_TRACE(yard.what);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> extent(0.1f, 2.0f);
    std::uniform_real_distribution<float> roll(0.0f, 1.0f);
    std::vector<BroadPhase::Item> items;
    for (int i = 0; i < yard.count; ++i) {
      const Vec3 c(place(random), 0.0f, place(random));
      const Vec3 half(extent(random), 0.5f, extent(random));
      items.push_back({{c - half, c + half}, roll(random) < 0.5f, roll(random) < yard.movingShare});
    }
    items.push_back({{Vec3(-40.0f), Vec3(40.0f)}, true, false});  // a big standing zone
    items.push_back({{Vec3(-30.0f), Vec3(30.0f)}, false, true});  // a big moving box
    BroadPhase broad;
    std::vector<BroadPhase::Pair> found;
    broad.findPairs(items, found);
    const auto moving = static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const BroadPhase::Item& item) { return item.moving; }));
    // The random draw decides how many boxes move, so this confirms that each yard really falls on
    // the intended side of the limit. The big moving box is counted too.
    ASSERT_EQ(moving <= BroadPhase::kMovingListLimit, yard.fewMoving) << moving << " moving boxes";
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE(round);
      // A third of the boxes change: a nudge within their cells, a jump, a new size, trigger or
      // not; the big ones take turns.
      std::vector<int> changed;
      for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool big = i >= yard.count;
        // Both counts are even, so the big standing zone changes in even rounds and the big moving
        // box in odd ones. Of the others, about a third get past this line.
        if (big ? (round + i) % 2 != 0 : roll(random) > 0.33f) continue;
        BroadPhase::Item& item = items[static_cast<std::size_t>(i)];
        // One draw picks the kind of change, and the kinds add up: below 0.3 a nudge of 0.01,
        // otherwise a jump of up to 6 each way; above 0.8 the box also grows along x, and above
        // 0.9 its trigger flag flips as well. A draw of 0.95 does all of the last three.
        const float kind = roll(random);
        const Vec3 step =
            kind < 0.3f ? Vec3(0.01f, 0.0f, 0.0f) : Vec3(place(random), 0.0f, place(random)) * 0.3f;
        item.bounds = {item.bounds.min + step, item.bounds.max + step};
        if (kind > 0.8f) item.bounds.max += Vec3(extent(random), 0.0f, 0.0f);
        // The moving flag is never touched, so the number of moving boxes checked above holds for
        // all rounds.
        if (kind > 0.9f) item.trigger = !item.trigger;
        changed.push_back(i);
      }
      // Standing boxes can be among the changed ones. Here they are made known by the list of
      // indices alone, while the change argument stays None.
      broad.findPairsOf(items, BroadPhase::StandingChange::None, changed, found);
      std::sort(found.begin(), found.end());
      std::vector<BroadPhase::Pair> expected;
      // Pairs between two unchanged boxes are dropped, and a pair with both boxes changed is still
      // wanted only once. Filtering keeps the ascending order that the comparison needs.
      for (const BroadPhase::Pair& pair : allPairs(items))
        if (std::find(changed.begin(), changed.end(), pair.first) != changed.end() ||
            std::find(changed.begin(), changed.end(), pair.second) != changed.end())
          expected.push_back(pair);
      ASSERT_GT(expected.size(), 10u);
      EXPECT_EQ(found, expected);
    }
  }
}

TEST(BroadPhase, RefusesACellSizeThatIsNotPositive) {
  // The capture has to exist before the calls that log, or their lines would not be in it.
  LogCapture capture;
  BroadPhase broad;
  broad.setCellSize(0.0f);
  broad.setCellSize(-1.0f);
  // Both calls must leave the size as it was, and each must log a line of its own, so the second
  // refusal is not swallowed as a repeat.
  EXPECT_EQ(broad.cellSize(), BroadPhase::kDefaultCellSize);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_THAT(capture.lines()[0].text, ::testing::HasSubstr("cell size must be a positive number"));
}

}  // namespace
}  // namespace engine
