#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::render {

void ParticleSystem::Play() {
  if (!playing_) {
    elapsed_ = 0;
    pending_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

float ParticleSystem::Random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
    float angle = Random() * 2 * std::numbers::pi_v<float>;
    Particle p;
    p.position = position_;
    const float across = std::cos(angle) * settings_.startSpeed;
    const float along = std::sin(angle) * settings_.startSpeed;
    p.velocity = settings_.emitInXYPlane ? Vec3{across, along, 0} : Vec3{across, 0, along};
    p.lifetime = settings_.lifetime;
    p.remainingLifetime = settings_.lifetime;
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Step(float dt) {
  if (dt < 0) dt = 0;
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.position.z += p.velocity.z * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!playing_) return;
  float emitting = dt;
  if (!settings_.loop) {
    emitting = std::clamp(settings_.duration - elapsed_, 0.0f, dt);
  }
  elapsed_ += dt;
  pending_ += emitting * std::max(0.0f, settings_.emissionRate);
  // A little slack: the sum of a duration's frames in floats falls just short
  // of the whole count that rate × duration promises.
  int whole = static_cast<int>(pending_ + 1e-3f);
  pending_ -= static_cast<float>(whole);
  Emit(whole);
  if (!settings_.loop && elapsed_ >= settings_.duration) playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), settings_.maxParticles));
  particles_.clear();
  for (int i = 0; i < count; ++i) {
    if (in[static_cast<size_t>(i)].remainingLifetime > 0) particles_.push_back(in[static_cast<size_t>(i)]);
  }
}

}  // namespace platform::render
