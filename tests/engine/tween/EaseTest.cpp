/*
 * Checks the easing curves as functions of a time fraction from 0 to 1: their ends, their halfway
 * values, the mirror relation between in and out curves, the extremes of the bouncing and
 * overshooting ones, and their names. The checks compare floats within small tolerances, and
 * nameOf puts the curve's name into a failure message.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

std::string nameOf(Ease ease) { return std::string(enumName(ease)); }

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneWithoutJumps) {
  // Guards against a loop over an empty or short list passing unseen. A new ease changes this
  // number and needs its own row in the table of halfway values.
  ASSERT_EQ(enumMembers<Ease>().size(), 20u);
  for (Ease ease : enumMembers<Ease>()) {
    EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-6f) << nameOf(ease);
    EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-6f) << nameOf(ease);
    // Close to the ends the curve is close to its end values: an end pinned by hand over a wrong
    // formula would jump here.
    EXPECT_NEAR(evaluateEase(ease, 0.001f), 0.0f, 0.02f) << nameOf(ease);
    // The margin leaves room for steep ends: InExpo at 0.999 is 2^-0.01, about 0.993.
    EXPECT_NEAR(evaluateEase(ease, 0.999f), 1.0f, 0.02f) << nameOf(ease);
  }
}

// For example, InQuad is 0.5 squared, 0.25, and InExpo is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125. An
// in curve and its out curve add up to 1 here, as 0.292893 and 0.707107 do for the sines.
TEST(Ease, HalfwayValuesMatchTheStandardCurves) {
  struct Case {
    Ease ease;
    float half;
  };
  // Worked out by hand from the standard formulas at t = 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InSine, 0.292893f},     {Ease::OutSine, 0.707107f},
      {Ease::InOutSine, 0.5f},       {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},     {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-5f) << nameOf(c.ease);
}

// The relation is out(t) = 1 - in(1 - t). For the quadratic pair at t = 0.25 that is 1 - 0.75 *
// 0.75 = 0.4375.
TEST(Ease, EachOutCurveIsItsInCurvePlayedBackwards) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},   {Ease::InSine, Ease::OutSine},
      {Ease::InBack, Ease::OutBack},       {Ease::InBounce, Ease::OutBounce}, {Ease::InExpo, Ease::OutExpo},
      {Ease::InElastic, Ease::OutElastic},
  };
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
      EXPECT_NEAR(evaluateEase(out, t), 1.0f - evaluateEase(in, 1.0f - t), 1e-5f)
          << nameOf(out) << " at " << t;
}

TEST(Ease, OutBounceTouchesTheEndThreeTimesWithShrinkingBounces) {
  // The arcs last 1, 1, 0.5 and 0.25 units, 2.75 in all, so dividing by d turns units into the
  // time fraction.
  constexpr float d = 2.75f;
  for (float touch : {1 / d, 2 / d, 2.5f / d}) EXPECT_NEAR(evaluateEase(Ease::OutBounce, touch), 1.0f, 1e-5f);
  // The lowest points lie midway between touches, and each bounce is a quarter as deep as the
  // last: 1/4, 1/16, then 1/64 below the end.
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 1.5f / d), 0.75f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 2.25f / d), 0.9375f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 2.625f / d), 0.984375f, 1e-5f);
  for (float t = 0; t <= 1.0f; t += 0.001f) {
    EXPECT_LE(evaluateEase(Ease::OutBounce, t), 1.0f + 1e-6f) << t;
    EXPECT_GE(evaluateEase(Ease::OutBounce, t), 0.0f) << t;
  }
}

TEST(Ease, InOutBackDipsBelowTheStartAndOvershootsTheEndSymmetrically) {
  // Each starts at the opposite extreme, so that the samples themselves set both.
  float lowest = 1, highest = 0;
  for (float t = 0; t <= 1.0f; t += 0.001f) {
    const float v = evaluateEase(Ease::InOutBack, t);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    EXPECT_NEAR(evaluateEase(Ease::InOutBack, 1.0f - t), 1.0f - v, 1e-5f) << t;
  }
  // About a tenth of the distance either way.
  EXPECT_LT(lowest, -0.08f);
  EXPECT_GT(lowest, -0.12f);
  EXPECT_GT(highest, 1.08f);
  EXPECT_LT(highest, 1.12f);
  // The extremes alone would not tell at which end of the curve each one lies.
  EXPECT_LT(evaluateEase(Ease::InOutBack, 0.1f), 0.0f) << "the dip comes first";
  EXPECT_GT(evaluateEase(Ease::InOutBack, 0.9f), 1.0f) << "the overshoot comes last";
}

// The enumerator's spelling is the text that is read back, so renaming one changes which names are
// accepted.
TEST(Ease, NamesReadBackForSceneFields) {
  EXPECT_EQ(enumFromName<Ease>("InOutBack"), Ease::InOutBack);
  EXPECT_EQ(enumFromName<Ease>("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(enumName(kDefaultEase), "Linear");
}

}  // namespace
}  // namespace engine
