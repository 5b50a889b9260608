/*
 * Runs particle emitters for set numbers of frames and checks how many particles exist, how they
 * move, when playing ends and what reaches the draw list. A helper makes each emitter with a fixed
 * seed; the test adjusts it, starts it and then steps. The expected counts rest on a frame of 1/60
 * second: 60 frames at 30 particles a second make 30.
 */
#include "platform/render/ParticleSystem.h"

#include <limits>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

namespace {
// Returns the emitter without starting it, so a test can still change its settings. The lifetime
// of 10 seconds outlasts the frames run here, so particles die only in tests that shorten it.
ParticleSystem* Emitter(int seed, float rate = 30) {
  GameObject* o = GameObject::Create("emitter");
  o->transform.SetLocalPosition({1, 2, 0});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->randomSeed = seed;
  ps->emissionRate = rate;
  ps->startSpeed = 2;
  ps->startLifetime = 10;
  ps->gravity = 9.8f;
  ps->spreadAngle = 90;
  return ps;
}

struct EmissionCase {
  const char* label;
  bool loop;
  float duration;
  float rate;
  int frames;
  int expectedCount;
};

// The first case runs through two cycles of 0.5 s, 30 * 1 s = 30. The second stops after one, 30 *
// 0.5 s = 15. The third owes a fraction of a particle each frame and must keep it: 2.5 * 2 s = 5.
const EmissionCase kEmissionCases[] = {
    {"looping keeps emitting at its rate", true, 0.5f, 30, 60, 30},
    {"one cycle emits for its duration", false, 0.5f, 30, 60, 15},
    {"fractional rate carries over", true, 1, 2.5f, 120, 5},
};
}  // namespace

class ParticleEmission : public EngineTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmission, CountsParticles) {
  const EmissionCase& c = GetParam();
  ParticleSystem* ps = Emitter(1, c.rate);
  ps->loop = c.loop;
  ps->duration = c.duration;
  ps->Play();
  Step(c.frames + 1);  // one frame past the edge, so rounding cannot decide the count
  EXPECT_EQ(ps->particleCount(), c.expectedCount);
  // This holds for the single cycle too: emission has ended, but its particles are still alive.
  EXPECT_TRUE(ps->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cycles, ParticleEmission, ::testing::ValuesIn(kEmissionCases), [](const auto& info) {
  std::string n = info.param.label;
  // GoogleTest allows only letters, digits and underscores in these names. The cast matters
  // because isalnum must not be given a negative char.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

class Particles : public EngineTest {};

TEST_F(Particles, SameSeedAndStepsGiveTheSameParticles) {
  ParticleSystem* a = Emitter(7);
  ParticleSystem* b = Emitter(7);
  ParticleSystem* other = Emitter(8);
  for (auto* ps : {a, b, other}) ps->Play();
  Step(90);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  ASSERT_GT(a->particleCount(), 10);
  bool differs = false;
  // Reading `other` at the same index relies on it having as many particles: it has the same rate
  // and frames, and differs only in its seed.
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << i;
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity) << i;
    differs |= !(a->particles()[i].velocity == other->particles()[i].velocity);
  }
  EXPECT_TRUE(differs) << "another seed gives other particles";
}

TEST_F(Particles, FallUnderGravityFromTheEmitter) {
  ParticleSystem* ps = Emitter(1);
  // Without a starting speed gravity is the only source of motion, so the velocity is -9.8 times
  // the age and x stays at the emitter's 1.
  ps->startSpeed = 0;
  ps->Play();
  Step(61);
  ASSERT_GT(ps->particleCount(), 0);
  const Particle& oldest = ps->particles().front();
  EXPECT_NEAR(oldest.velocity.y, -9.8f * oldest.age, 1e-3);
  EXPECT_LT(oldest.position.y, 2);
  EXPECT_FLOAT_EQ(oldest.position.x, 1);
}

TEST_F(Particles, StopEndsEmissionAndTheLastParticlesDieOut) {
  ParticleSystem* ps = Emitter(1);
  // Half a second is 30 frames, so the 31 frames run after Stop outlast even the newest particle.
  ps->startLifetime = 0.5f;
  ps->Play();
  Step(31);
  int alive = ps->particleCount();
  ps->Stop();
  // Playing ends at once on Stop, while live particles are still moving.
  EXPECT_FALSE(ps->isPlaying());
  Step(1);
  EXPECT_LE(ps->particleCount(), alive);
  EXPECT_GT(ps->particleCount(), 0) << "live particles carry on";
  Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, OneCycleStopsPlayingWhenItsParticlesHaveDied) {
  ParticleSystem* ps = Emitter(1);
  ps->loop = false;
  ps->duration = 0.25f;
  ps->startLifetime = 0.5f;
  ps->Play();
  // Emission lasts 15 frames and a particle 30, so the last one dies around frame 45. Frame 40
  // falls between the two ends and frame 50 after both.
  Step(40);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Step(10);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeRestartsWhenActivatedAndDeactivationClears) {
  ParticleSystem* ps = Emitter(1);
  ps->playOnAwake = true;
  // playOnAwake was set after the component was added, so the object is switched off and on to
  // make it take effect.
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Step(10);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, LiveParticlesAreDrawn) {
  ParticleSystem* ps = Emitter(1);
  ps->sortingLayerName = "Drag_Layer";
  ps->Play();
  DrawList list;
  list.Build();
  EXPECT_TRUE(list.items().empty()) << "nothing emitted yet";
  Step(11);
  list.Build();
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, DrawKind::Particles);
  EXPECT_EQ(item.sortingLayer, Renderer::SortingLayerIndex("Drag_Layer"));
  EXPECT_EQ(item.particleCount, static_cast<uint32_t>(ps->particleCount()));
  // The item points at the emitter's own particles, not a copy, so build the list again after
  // stepping.
  EXPECT_EQ(item.particles, ps->particles().data());
}

// Whatever the rate and the cap a designer writes, one frame emits a bounded number of
// particles and returns: a counter of owed particles must not stop changing.
TEST_F(Particles, AnyRateEmitsABoundedNumberPerFrame) {
  // Even the smallest rate owes 6e6 / 60 = 100000 particles a frame. At 3.4e38, subtracting one
  // from a float changes nothing, so a loop counting down what is owed would never end.
  for (float rate : {6e6f, 2147483647.0f, 3.4e38f}) {
    SetUp();
    ParticleSystem* ps = Emitter(1, rate);
    // Lifts the emitter's own cap, leaving the limit per step as the only one that can apply.
    ps->maxParticles = std::numeric_limits<int>::max();
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxEmittedPerStep) << rate;
    Step(1);
    EXPECT_EQ(ps->particleCount(), 2 * ParticleSystem::kMaxEmittedPerStep) << rate;
  }
}
