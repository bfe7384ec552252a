/*
 * Checks how a notification code turns into a speech bubble, a pop sound and a success pulse.
 * Every test gets a fresh GameSite, calls ShowNotification, steps the simulated time and reads the
 * bubble and the recorded effects. The active code links these steps: repeating it does nothing,
 * another code replaces it, and the bubble's timer clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

// Counts since the site was made, so the expected numbers add up within a test.
long alerts(GameSite& site) {
  const auto sounds = site.sounds();
  return std::count(sounds.begin(), sounds.end(), "pop");
}
long successPulses(GameSite& site) {
  const auto kinds = site.haptics();
  return std::count(kinds.begin(), kinds.end(), engine::HapticKind::Success);
}

class Notifications : public ::testing::Test {
 protected:
  GameSite site;
};

TEST_F(Notifications, TheSameCodeEveryFrameShowsOnceAndHidesOnTime) {
  site.notifications->disbleTimeValue = 0.5f;
  const double shownAt = site.world.time().time();
  while (site.world.time().time() < shownAt + 0.45) {
    site.notifications->ShowNotification(3, notificationType::speechBubble);
    site.step(1);
  }
  EXPECT_TRUE(site.bubbleShown());
  EXPECT_EQ(site.bubbleText(), "Can't carry more");
  EXPECT_EQ(alerts(site), 1);
  EXPECT_EQ(successPulses(site), 1);

  // The clock passes 0.5 s after the first call. Had the repeats restarted the timer, the bubble
  // would stay until about 0.95 s.
  site.stepSeconds(0.1);
  EXPECT_FALSE(site.bubbleShown());
  // Hiding also resets the active code, which is what lets code 3 show again below.
  EXPECT_EQ(site.notifications->_currentActiveCode, 99);

  site.notifications->ShowNotification(3, notificationType::speechBubble);
  EXPECT_TRUE(site.bubbleShown()) << "shown again once it was hidden";
  EXPECT_EQ(alerts(site), 2);
}

TEST_F(Notifications, ANewCodeReplacesTheBubbleAndRestartsItsTimer) {
  site.notifications->ShowNotification(3, notificationType::speechBubble);
  site.stepSeconds(0.2);
  site.notifications->ShowNotification(1, notificationType::speechBubble);
  EXPECT_EQ(site.bubbleText(), "Machine is full");
  EXPECT_EQ(alerts(site), 2);
  site.stepSeconds(0.45);
  EXPECT_TRUE(site.bubbleShown()) << "0.65 s after the first code, 0.45 s after the second";
  site.stepSeconds(0.1);
  EXPECT_FALSE(site.bubbleShown());
}

TEST_F(Notifications, OnAirOnlySoundsAndStaysActiveUntilAnotherCode) {
  site.notifications->ShowNotification(0, notificationType::onAir);
  EXPECT_FALSE(site.bubbleShown());
  EXPECT_EQ(alerts(site), 1);
  site.stepSeconds(2);
  site.notifications->ShowNotification(0, notificationType::onAir);
  EXPECT_EQ(alerts(site), 1) << "its repeat is silent";
  EXPECT_EQ(site.notifications->_currentActiveCode, 0);

  site.notifications->ShowNotification(4, notificationType::speechBubble);
  site.notifications->ShowNotification(0, notificationType::onAir);
  // Code 0, code 4 and code 0 again: the switch to code 4 ended the silence for repeats of code 0.
  EXPECT_EQ(alerts(site), 3);
  EXPECT_FALSE(site.bubbleShown()) << "the on-air code hid the bubble of code 4";
}

TEST_F(Notifications, ACodeWithoutTextShowsAnEmptyBubble) {
  site.notifications->ShowNotification(5, notificationType::speechBubble);
  EXPECT_TRUE(site.bubbleShown());
  EXPECT_EQ(site.bubbleText(), "");
  EXPECT_EQ(alerts(site), 1);
  site.notifications->callMethod("ShowTestNotification_speechBubble");
  EXPECT_EQ(site.bubbleText(), "Need more money");
}

}  // namespace
}  // namespace Generic
