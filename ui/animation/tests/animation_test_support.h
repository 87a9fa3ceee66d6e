#pragma once

// Shared by the animation tests: a bare host component, a colour changer
// that records what it was given, and key-making shorthands.

#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/engine/scene.h"
#include "platform/world/transform.h"
#include "ui/animation/animation_targets.h"
#include "ui/animation/key_tracks.h"

namespace anim_test {

constexpr double kFrame = 1.0 / 60;
constexpr int32_t kLinear = 1;

// A component that only hosts tasks.
class Host final : public platform::engine::Component {};

class FakeColorChanger final : public platform::engine::Component, public IColorChanger {
 public:
  platform::ui::Color GetCurrentColor() const override { return color; }
  void ChangeColor(platform::ui::Color c) override {
    color = c;
    ++changes;
  }
  void SetAlpha(float a) override {
    color.a = a;
    ++alphaWrites;
  }
  platform::ui::Color color{0.2f, 0.4f, 0.6f, 1};
  int changes = 0;
  int alphaWrites = 0;
};

inline Vector3AnimationKey V3(float time, float x, float y = 0, float z = 0, int32_t ease = kLinear) {
  return {time, {x, y, z}, ease};
}

inline FloatAnimationKey F(float time, float v, int32_t ease = kLinear) { return {time, v, ease}; }

// Keys whose x is the value, at the given times.
inline std::vector<Vector3AnimationKey> Xs(std::vector<std::pair<float, float>> timesAndValues) {
  std::vector<Vector3AnimationKey> keys;
  for (auto [t, x] : timesAndValues) keys.push_back(V3(t, x));
  return keys;
}

}  // namespace anim_test
