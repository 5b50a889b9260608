/*
 * Simulates an emitter in fixed steps. Update passes the frame's time to Simulate, which banks it
 * and calls Step for each whole fixed step; Step moves and ages the particles, removes the dead,
 * then emits new ones. Play resets the cycle, the emission debt and the random generator but
 * leaves live particles and banked time alone, while OnDisable drops both. playing_ and emitting_
 * are separate because a cycle that has run out still counts as playing until its last particle
 * dies.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Fields(FieldList<ParticleSystem>& f) {
  f.Inherit<Renderer>()
      .Add("duration", &ParticleSystem::duration)
      .Add("loop", &ParticleSystem::loop)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("emissionRate", &ParticleSystem::emissionRate)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("spreadAngle", &ParticleSystem::spreadAngle)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("randomSeed", &ParticleSystem::randomSeed)
      .Add("sprite", &ParticleSystem::sprite);
}

namespace {
// A long frame (a stall, a breakpoint) simulates at most this many steps; the rest is dropped.
constexpr int kMaxStepsPerCall = 8;
}  // namespace

void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  // xorshift needs a non-zero state.
  rng_ = static_cast<uint32_t>(randomSeed) * 2654435761u ^ 0x9e3779b9u;
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
  unsimulated_ = 0;
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime);
  if (!particles_.empty()) Redraw::Request();
}

float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24: a float holds each such value exactly, so the result is at least 0
  // and below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Simulate(float seconds) {
  const float step = Time::fixedStep;
  unsimulated_ += std::max(seconds, 0.0f);
  int steps = 0;
  // The 0.1% slack lets a step run when rounding leaves the bank a hair short. With a step of
  // 0.02, a call of 0.05 runs two steps and keeps 0.01.
  while (unsimulated_ >= step * 0.999f) {
    unsimulated_ = std::max(unsimulated_ - step, 0.0f);
    if (steps++ < kMaxStepsPerCall) Step(step);
  }
}

void ParticleSystem::Step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Done before emission, so that the places of dead particles count as room in this same step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    // At 10 per second and a step of 0.02 the debt grows by 0.2, about one particle every five
    // steps.
    emitDebt_ += emissionRate * dt;
    // Whole particles owed; those beyond the cap or the step's share are dropped, as a float
    // counted down by one stops changing above 2^24.
    float owed = emitDebt_ >= 1 ? std::floor(emitDebt_) : 0;
    emitDebt_ -= owed;
    double room = std::max(static_cast<double>(maxParticles) - particleCount(), 0.0);
    int count = static_cast<int>(std::min({static_cast<double>(owed), room, double{kMaxEmittedPerStep}}));
    Vector3 origin = transform().position();
    Quaternion rotation = transform().rotation();
    for (int i = 0; i < count; ++i) {
      // A spread of 30 gives angles from -15 to 15 degrees around the local up axis.
      float angle = (Random01() - 0.5f) * spreadAngle * Mathf::PI / 180.0f;
      Particle p;
      p.position = origin;
      p.velocity = rotation.Rotate({std::sin(angle), std::cos(angle), 0}) * startSpeed;
      p.lifetime = startLifetime;
      p.size = startSize;
      p.color = startColor;
      particles_.push_back(p);
    }
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      // Keeping the overshoot stops cycle ends from drifting; a duration of 0 or less ends
      // emission after one step.
      if (loop && duration > 0) cycleTime_ -= duration;
      else emitting_ = false;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), {}};
  Bounds box{particles_.front().position, {}};
  for (const Particle& p : particles_) {
    float h = p.size * 0.5f;
    box.Encapsulate({p.position, {h, h, 0}});
  }
  return box;
}
