/*
 * Covers the two kinds of switch: one that toggles objects or looping effects on and off, and a
 * one-shot that goes off anew on each tap. In these tests touchCount reads the opposite way from
 * what one expects: false means switched on, true means off or ready. Objects and effects are
 * attached before the first Step, and the sound is followed through the switch's own audio source
 * as well as the log.
 */
#include "props/SwitcherObject.h"

#include "PropScene.h"

namespace {
class Switches : public PropScene {
 protected:
  SwitcherObject* Switch(const std::string& name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform.SetLocalPosition(at);
    o->AddComponent<BoxCollider2D>();
    return o->AddComponent<SwitcherObject>();
  }
  // Effects are listed in the order of the calls, and that order matters: a one-shot switch takes
  // the time of its silence from the first.
  ParticleSystem* Effect(SwitcherObject* owner, float duration, bool loop) {
    GameObject* o = GameObject::Create("Effect", owner->gameObject());
    auto* effect = o->AddComponent<ParticleSystem>();
    effect->duration = duration;
    effect->loop = loop;
    owner->arrayOfParticleSystems.push_back(effect);
    return effect;
  }
};

TEST_F(Switches, ALampTurnsItsLightsOnAndOffWithAClick) {
  SwitcherObject* lamp = Switch("Lamp", {0, 0, 0});
  GameObject* glow = GameObject::Create("Glow", lamp->gameObject());
  // Starts dark, so the first press has something to turn on.
  glow->SetActive(false);
  lamp->arrayOfToTurnOn = {glow};
  lamp->tappingSound = Clip("click", 0.1f);
  Step();
  ASSERT_TRUE(lamp->audioSourceObject) << "a switch without a source gets one";
  // The source loops, yet a click is logged once for each press, as the counts of 1 and 2 below
  // show.
  EXPECT_TRUE(lamp->audioSourceObject->loop);
  EXPECT_FLOAT_EQ(lamp->audioSourceObject->volume, 0.3f);

  Press({0, 0, 0});
  EXPECT_TRUE(CameraPaused());
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FALSE(lamp->touchCount) << "saved as switched on";
  ASSERT_EQ(AudioLog::Of("click").size(), 1u);
  EXPECT_EQ(AudioLog::Of("click")[0].source, "Lamp");
  Release();
  EXPECT_FALSE(CameraPaused());
  Tap({0, 0, 0});
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(lamp->touchCount);
  EXPECT_EQ(AudioLog::Of("click").size(), 2u);
}

TEST_F(Switches, TheSaversReplayedPressSwitchesOnAgain) {
  SwitcherObject* lamp = Switch("Lamp", {0, 0, 0});
  GameObject* glow = GameObject::Create("Glow", lamp->gameObject());
  glow->SetActive(false);
  lamp->arrayOfToTurnOn = {glow};
  Step();
  lamp->OnMouseDown();
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FALSE(lamp->touchCount);
  // Only OnMouseDown was called and no release follows, so the pause is still in force.
  EXPECT_TRUE(CameraPaused()) << "a replayed press is a whole press";
}

TEST_F(Switches, AFountainRunsUntilTappedAgain) {
  SwitcherObject* fountain = Switch("Fountain", {0, 0, 0});
  fountain->isParticleSystemBased = true;
  fountain->tappingSound = Clip("water_loop", 2);
  ParticleSystem* spray = Effect(fountain, 1, true);
  ParticleSystem* splash = Effect(fountain, 1, true);
  Step();
  Tap({0, 0, 0});
  EXPECT_FALSE(fountain->touchCount);
  // Long past the effects' 1 s and the clip's 2 s, so whatever still runs does so because it
  // loops.
  Step(240);
  EXPECT_TRUE(spray->isEmitting());
  EXPECT_TRUE(splash->isEmitting());
  EXPECT_TRUE(fountain->audioSourceObject->isPlaying()) << "the water sounds on";
  EXPECT_EQ(fountain->audioSourceObject->clip->name, "water_loop");

  Tap({0, 0, 0});
  EXPECT_TRUE(fountain->touchCount);
  EXPECT_FALSE(spray->isEmitting());
  EXPECT_FALSE(splash->isEmitting());
  EXPECT_FALSE(fountain->audioSourceObject->isPlaying());
  // Switching off must clear the clip as well as stop the sound.
  EXPECT_EQ(fountain->audioSourceObject->clip, nullptr);
}

TEST_F(Switches, ABellSparklesOnEveryTapAndFallsSilentAfterItsFirstEffect) {
  SwitcherObject* bell = Switch("Bell", {0, 0, 0});
  bell->isParticleSystemBased = true;
  bell->isParticleLoopBased = false;
  bell->tappingSound = Clip("ding_loop", 2);
  ParticleSystem* sparkles = Effect(bell, 0.5f, false);
  // Shorter than the first effect, which lets the test tell whose duration ends the sound.
  ParticleSystem* confetti = Effect(bell, 0.1f, false);
  Step();
  Tap({0, 0, 0});
  EXPECT_TRUE(bell->touchCount) << "a one-shot switch is always ready to go off";
  EXPECT_TRUE(sparkles->isEmitting());
  // Not yet 0.5 s: the confetti's 0.1 s is over, but the sound goes on. The 6 further steps carry
  // it past the sparkles' end.
  Step(24);
  EXPECT_TRUE(bell->audioSourceObject->isPlaying());
  EXPECT_FALSE(confetti->isEmitting());
  Step(6);
  EXPECT_FALSE(bell->audioSourceObject->isPlaying()) << "silenced after the sparkles' 0.5 s";
  EXPECT_EQ(bell->audioSourceObject->clip, nullptr);
  // A second tap must start the effects and the sound again, although the first one ended with the
  // clip cleared.
  Tap({0, 0, 0});
  EXPECT_TRUE(confetti->isEmitting());
  EXPECT_TRUE(bell->audioSourceObject->isPlaying());
  EXPECT_TRUE(bell->touchCount);
}
}  // namespace
