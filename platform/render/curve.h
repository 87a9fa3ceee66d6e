#pragma once

#include <vector>

namespace platform::render {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

enum class WrapMode { Clamp, Loop, PingPong };

// A key-framed float curve: cubic Hermite between keys, wrapped outside the
// first and last key's times.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; a key at the same time as another replaces it.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);

  void AddKey(Keyframe k);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  WrapMode preWrap = WrapMode::Clamp;
  WrapMode postWrap = WrapMode::Clamp;

  // 0 for a curve with no keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform::render
