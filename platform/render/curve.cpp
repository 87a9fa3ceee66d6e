/*
 * Keeps keys in strictly increasing time order and blends the two keys around a requested time.
 * Construction and the factories go through AddKey, which sets up the order the binary searches
 * rely on. Times outside the keys are first wrapped into their range, by preWrap or postWrap.
 */
#include "platform/render/curve.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times leave a single key, the second replacing the first, so the curve is v1 everywhere.
  float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
  // A NaN time has no place in the order, so non-finite keys are silently dropped.
  if (!std::isfinite(k.time)) return;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), k.time,
                             [](const Keyframe& a, float t) { return a.time < t; });
  if (at != keys_.end() && at->time == k.time) *at = k;
  else keys_.insert(at, k);
}

namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  switch (mode) {
    case WrapMode::Clamp: return std::clamp(t, start, end);
    case WrapMode::Loop: {
      float r = std::fmod(t - start, len);
      if (r < 0) r += len;
      return start + r;
    }
    case WrapMode::PingPong: {
      // The period is there and back: with keys at 0 and 2, time 3 gives r = 3 and folds to 1.
      // fmod keeps the sign of its first argument, hence the shift below.
      float r = std::fmod(t - start, 2 * len);
      if (r < 0) r += 2 * len;
      return start + (r <= len ? r : 2 * len - r);
    }
  }
  return t;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, preWrap);
  else if (time > end) time = Wrap(time, start, end, postWrap);
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // Wrapping can land exactly on the last key, which has no key after it.
  if (hi == keys_.end()) return keys_.back().value;
  if (hi == keys_.begin()) return keys_.front().value;
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt rescales them to the 0..1 span of s.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform::render
