/*
 * Tests the controller that keeps a looping sound in line with the effects switch. On its first
 * step it sets up the AudioSource beside it and registers with the audio manager's enable and
 * disable actions. From then on SFX_valueChange(true) silences it, and SFX_valueChange(false)
 * brings it back if it is still wanted.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/audio/LoopSFXController.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

class LoopSound : public ::testing::Test {
 protected:
  // The fields are filled in before the step, because the controller reads them when it starts.
  // Each call points source at the newest object's AudioSource.
  LoopSFXController& makeLoop(const std::string& clip, bool loop) {
    engine::GameObject& object = site.world.createObject("Chopping");
    source = object.addComponent<engine::AudioSource>();
    // Turned off so that the source sounds only when the controller asks for it.
    source->playOnAwake = false;
    LoopSFXController* controller = object.addComponent<LoopSFXController>();
    controller->clip = clip;
    controller->loop = loop;
    controller->is3D = true;
    site.step();
    return *controller;
  }
  GameSite site;
  engine::Ref<engine::AudioSource> source;
};

TEST_F(LoopSound, StartsSetsUpItsSourceAndFollowsTheEffectsSwitch) {
  LoopSFXController& sound = makeLoop("step", true);
  EXPECT_EQ(source->clip, "step");
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
  sound.Play_sound();
  EXPECT_TRUE(source->isPlaying());

  site.audio->SFX_valueChange(true);
  EXPECT_FALSE(source->enabled());
  EXPECT_FALSE(source->isPlaying());
  site.audio->SFX_valueChange(false);
  EXPECT_TRUE(source->enabled());
  EXPECT_TRUE(source->isPlaying());

  sound.Stop_sound();
  EXPECT_FALSE(source->isPlaying());
  // The source may be enabled again, but playback resumes only for a sound still asked for, and
  // Stop_sound() withdrew that request.
  site.audio->SFX_valueChange(false);
  EXPECT_FALSE(source->isPlaying()) << "a stopped sound stays off when effects come back";
}

TEST_F(LoopSound, AskedForWhileEffectsAreOffItStartsWhenTheyReturn) {
  LoopSFXController& sound = makeLoop("step", true);
  site.audio->SFX_valueChange(true);
  sound.Play_sound();
  // The controller's isPlaying records the request, not what is heard; it is what lets the sound
  // start when effects return.
  EXPECT_TRUE(sound.isPlaying);
  EXPECT_FALSE(source->isPlaying());
  site.audio->SFX_valueChange(false);
  EXPECT_TRUE(source->isPlaying());
}

// Trees being cut and machines running at once: turning effects off silences every one of them.
TEST_F(LoopSound, EveryLoopOfTheSceneFollowsTheEffectsSwitch) {
  LoopSFXController& chopping = makeLoop("step", true);
  // Kept aside because the next makeLoop() call overwrites source.
  engine::Ref<engine::AudioSource> choppingSource = source;
  LoopSFXController& machine = makeLoop("step", true);
  chopping.Play_sound();
  machine.Play_sound();
  site.audio->SFX_valueChange(true);
  EXPECT_FALSE(choppingSource->isPlaying());
  EXPECT_FALSE(source->isPlaying());
  site.audio->SFX_valueChange(false);
  EXPECT_TRUE(choppingSource->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(LoopSound, ANonLoopingSoundIsNotReplayedWhenEffectsReturn) {
  LoopSFXController& sound = makeLoop("coin", false);
  sound.Play_sound();
  // A sound that does not loop leaves no standing request, so there is nothing to resume after the
  // switch goes off and on.
  EXPECT_FALSE(sound.isPlaying);
  site.audio->SFX_valueChange(true);
  site.audio->SFX_valueChange(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(LoopSound, WithoutAClipItStaysInertAndLeavesTheSwitchAlone) {
  LoopSFXController& sound = makeLoop("", true);
  // With an empty clip name the controller never registers, so the switch has no action to call.
  EXPECT_TRUE(site.audio->sfxAction_enable.empty());
  sound.Play_sound();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(sound.isPlaying);
}

TEST_F(LoopSound, ADestroyedControllerIsNoLongerToldAboutTheSwitch) {
  LoopSFXController& sound = makeLoop("step", true);
  site.world.destroy(sound.gameObject());
  site.step();
  // The controller has to remove its own actions on destruction, since the manager outlives it.
  EXPECT_TRUE(site.audio->sfxAction_disable.empty()) << "it left the switch as it went";
  site.audio->SFX_valueChange(true);  // would reach freed memory if the action held the controller
  site.audio->SFX_valueChange(false);
  EXPECT_FALSE(source) << "the controller and its source are gone";
}

}  // namespace
}  // namespace Generic
