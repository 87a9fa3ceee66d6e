#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/types.h"

namespace platform::render {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float lifetime = 0;           // seconds it lives
  float remainingLifetime = 0;  // seconds left; 0 or less: dead
  float size = 1;
  Color color;
};

struct ParticleSettings {
  float emissionRate = 10;  // particles per second while playing
  float lifetime = 1;
  float startSpeed = 1;
  float startSize = 1;
  Color startColor{};
  int maxParticles = 1000;
  bool loop = true;
  float duration = 5;  // seconds of emission when not looping
  // Particles start moving in the x-y plane (a screen's) instead of x-z (the ground).
  bool emitInXYPlane = false;
};

// A particle system stepped by the frame's time. Its live particles can be
// read and written back, as effects that steer particles do.
class ParticleSystem {
 public:
  using Settings = ParticleSettings;

  explicit ParticleSystem(Settings s = {}, uint32_t seed = 1) : settings_(s), seed_(seed ? seed : 1) {}

  Settings& MutableSettings() { return settings_; }
  const Settings& GetSettings() const { return settings_; }
  void SetPosition(Vec3 p) { position_ = p; }

  void Play();
  // Stops emitting; particles alive live on unless clear.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }

  void Emit(int count);
  // Ages and moves the particles, drops the dead, emits while playing.
  void Step(float dt);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to out.size() live particles into out; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first count of in; those whose
  // remaining lifetime is 0 or less are dropped. Clamped to maxParticles.
  void SetParticles(const std::vector<Particle>& in, int count);

 private:
  float Random();  // 0..1, the system's own sequence

  Settings settings_;
  uint32_t seed_;
  Vec3 position_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float pending_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace platform::render
