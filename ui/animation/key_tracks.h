#pragma once

// Keys and tracks: the data of the key-frame clips. A key is a time, a value
// and the ease of the movement that arrives at it; a track is the keys of one
// animated property, sorted by time, with the look-ups that find the keys on
// either side of a clip time. Tracks compute no values between keys: the
// clips turn each pair of neighbouring keys into one tween.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/tween/values.h"
#include "platform/ui/geometry.h"

// What every key shares, whatever its value.
struct AnimationKeyBase {
  AnimationKeyBase() = default;
  AnimationKeyBase(float keyTime, int32_t ease) : easeMode(ease), time(keyTime) {}

  // Orders by time; a key sorts after an absent one.
  int CompareTo(const AnimationKeyBase* other) const {
    if (other == nullptr) return 1;
    return time < other->time ? -1 : (other->time < time ? 1 : 0);
  }

  // The tween library's ease number (0 unset, 1 linear, 2 in-sine ... 35).
  int32_t easeMode = 0;
  // Clip seconds at which the value is reached.
  float time = 0;
};

template <class T>
struct AnimationKey : AnimationKeyBase {
  using Value = T;
  AnimationKey() = default;
  AnimationKey(float keyTime, T keyValue, int32_t ease = 0)
      : AnimationKeyBase(keyTime, ease), value(std::move(keyValue)) {}

  T value{};
};

struct FloatAnimationKey : AnimationKey<float> {
  using AnimationKey::AnimationKey;
};

struct Vector2AnimationKey : AnimationKey<platform::ui::Vector2> {
  using AnimationKey::AnimationKey;
};

struct Vector3AnimationKey : AnimationKey<platform::tween::Vec3> {
  Vector3AnimationKey() { value = {1, 1, 1}; }
  using AnimationKey::AnimationKey;
};

struct ColorAnimationKey : AnimationKey<platform::ui::Color> {
  using AnimationKey::AnimationKey;  // white by default
};

template <class K>
class AnimationTrack {
 public:
  using Key = K;
  using Value = typename K::Value;

  // The time of the last key; 0 for an empty track.
  float Length() {
    Sort();
    return keys.empty() ? 0.0f : keys.back().time;
  }
  // The key at the cursor, or none.
  const K* NextKey() {
    Sort();
    return nextKeyIndex >= 0 && static_cast<size_t>(nextKeyIndex) < keys.size()
               ? &keys[static_cast<size_t>(nextKeyIndex)]
               : nullptr;
  }
  void SetKeys(std::vector<K> k) {
    keys = std::move(k);
    isSorted = false;
    Sort();
  }
  void Sort() {
    if (isSorted) return;
    SortKeys();
    isSorted = true;
  }
  void IncrementKey() { ++nextKeyIndex; }
  void Reset() { nextKeyIndex = 0; }
  // -1 on an empty track.
  void GoToLastFrame() { nextKeyIndex = static_cast<int32_t>(keys.size()) - 1; }

  // The first key at or after t; the last key when none is; none when empty.
  const K* GetNextKeyAtTime(double t) {
    if (!isSorted) SortKeys();
    for (const K& k : keys) {
      if (t <= k.time) return &k;
    }
    return keys.empty() ? nullptr : &keys.back();
  }
  // The last key strictly before t; the first key when none is; none when
  // empty.
  const K* GetPreviousKeyAtTime(double t) {
    if (!isSorted) SortKeys();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      if (it->time < t) return &*it;
    }
    return keys.empty() ? nullptr : &keys.front();
  }
  const K* GetLastKey() {
    Sort();
    return keys.empty() ? nullptr : &keys.back();
  }

  std::vector<K> keys;
  int32_t nextKeyIndex = 0;
  bool isSorted = false;

 private:
  void SortKeys() {
    if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return;
    std::stable_sort(keys.begin(), keys.end(), ByTime);
  }
  static bool ByTime(const K& a, const K& b) { return a.CompareTo(&b) < 0; }
};

using FloatAnimationTrack = AnimationTrack<FloatAnimationKey>;
using Vector2AnimationTrack = AnimationTrack<Vector2AnimationKey>;
using Vector3AnimationTrack = AnimationTrack<Vector3AnimationKey>;
using ColorAnimationTrack = AnimationTrack<ColorAnimationKey>;
