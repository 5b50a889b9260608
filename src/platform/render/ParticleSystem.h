#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// One live particle, in world space.
struct Particle {
  Vector3 position;
  Vector3 velocity;  // units per second
  float age = 0;     // seconds since emission
  float lifetime = 1;
  float size = 0.1f;  // units
  Color color;
};

// A simple emitter of small sprites, deterministic under a fixed time step: it simulates in steps
// of Time::fixedStep (game time, from its Update) with its own generator, seeded from randomSeed
// at every Play, so the same seed and the same frames give the same particles.
class ParticleSystem : public Renderer {
 public:
  float duration = 1;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = false;  // plays whenever it is enabled
  float emissionRate = 10;   // particles per second while emitting
  float startSpeed = 1;      // units per second
  float startSize = 0.1f;    // units
  float startLifetime = 1;   // seconds
  Color startColor;
  float gravity = 0;        // downward acceleration, units per second squared
  float spreadAngle = 30;   // degrees: particles leave within this cone around the object's up
  int maxParticles = 200;
  int randomSeed = 1;
  // Whatever the rate, one step emits at most this many (a frame simulates at most 8 steps).
  static constexpr int kMaxEmittedPerStep = 100;
  std::shared_ptr<Sprite> sprite;  // drawn for each particle; without one the backend draws a dot

  // Starts a new emission cycle; particles already alive carry on.
  void Play();
  // Stops emitting; live particles live out their lifetimes.
  void Stop();
  void Clear() { particles_.clear(); }
  // From Play until Stop, or until a cycle without loop has ended and its particles have died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by `seconds` of game time in whole fixed steps; the remainder waits for the next call.
  void Simulate(float seconds);
  // The box of the live particles; an empty box at the object when there are none.
  Bounds bounds() const override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Fields(FieldList<ParticleSystem>& f);

 protected:
  bool playing_ = false;

 private:
  void Step(float dt);
  float Random01();

  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;   // particles owed to the emission rate
  float unsimulated_ = 0;  // game time not yet simulated
  uint32_t rng_ = 1;
  std::vector<Particle> particles_;
};
