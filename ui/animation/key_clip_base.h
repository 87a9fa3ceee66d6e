#pragma once

// The clock and the key-to-key stepping that every key-frame clip shares.
//
// A playing clip does not sample its tracks every frame. Each track shows its
// first key, waits for that key's time, and from then on moves as a chain of
// tweens: one from the key before the clip time to the key after it, and at
// its completion the next. The chain decides its next pair from the clip time
// taken a hair ahead in the direction of play, so a tween that lands exactly
// on (or a nanosecond short of) its key goes on from that key instead of
// showing the key before it again.

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/tween/tween.h"
#include "ui/animation/animation_system.h"
#include "ui/animation/animation_targets.h"
#include "ui/animation/key_tracks.h"

class KeyClipBase : public IAnimationClip {
 public:
  // Seconds of clip time within which a key counts as reached.
  static constexpr double kKeyReach = 1e-5;

  KeyClipBase();
  // A copy is a clip of its own: the settings and keys, none of the play.
  KeyClipBase(const KeyClipBase& other);
  KeyClipBase& operator=(const KeyClipBase&) = delete;
  ~KeyClipBase() override = default;

  // Reading a speed of 0 or less stores 0.1 and gives it.
  float Speed() override;
  void SetSpeed(float speed) override { m_Speed = speed; }

  // Clip seconds since clip time 0: (now - animationStartTime) x speed.
  double Time();
  void SetTime(double clipTime);
  double NormalizedTime();
  void SetNormalizedTime(double fraction);
  // Clip time mapped onto the tracks by the wrap mode.
  double SampleTime();
  // On every second ping-pong pass the tracks run backwards.
  bool ReversePingPong();
  // Game seconds of one pass.
  double SpeedAdjustedLength();

  // "<instance of the host's object>:<clip instance>:<play>": each clip
  // instance and each play has ids of its own.
  std::string TweenIdStem() const;
  std::string PositionTweenId() const { return TweenIdStem() + "PositionAnimation"; }
  std::string ScaleTweenId() const { return TweenIdStem() + "ScaleAnimation"; }
  std::string RotationTweenId() const { return TweenIdStem() + "RotationAnimation"; }
  std::string ColorTweenId() const { return TweenIdStem() + "ColorAnimation"; }
  std::string OpacityTweenId() const { return TweenIdStem() + "OpacityAnimation"; }

  int32_t wrapMode = static_cast<int32_t>(WrapMode::Default);
  float m_Speed = 1;
  std::vector<platform::engine::TaskHandle> animationRoutines;
  int64_t sceneObjectInstanceId = 0;
  // Game seconds at which clip time 0 lies.
  double animationStartTime = 0;
  int32_t animationPlayCount = 0;

 protected:
  enum Track : size_t { kPosition, kScale, kRotation, kColor, kOpacity, kTrackCount };

  // The engine whose game time is the clip's clock; none before binding.
  virtual platform::engine::Engine* ClockEngine() const = 0;
  double Now() const;
  platform::tween::TweenManager* Tweens();
  // Kills the tweens of the current play of these tracks, in this order.
  void KillTweens(std::initializer_list<Track> tracks);
  const platform::tween::TweenId& IdOf(Track t) const { return ids_[t]; }
  // A new play: the play count, the host's instance number and the ids.
  void BeginPlay(int64_t hostInstanceId);
  // Starts a track's routine on `host` and records its handle.
  void BeginAnimation(platform::engine::TaskHost& host, platform::engine::Task<> routine);
  void StopRoutines();

  // What a track wants to wait for before its first movement.
  platform::engine::Wait WaitForFirstKey(float keyTime, bool dueAtOnce);

  template <class K>
  struct KeyStep {
    bool stop = true;
    const K* show = nullptr;  // the key to show when stopping, if any
    const K* from = nullptr;
    const K* to = nullptr;
    double seconds = 0;  // game seconds of the tween from `from` to `to`
  };
  // The next link of a track's chain at the current clip time.
  template <class K>
  KeyStep<K> PlanNextKey(AnimationTrack<K>& track);

 private:
  // True when the chains stop: a non-looping clip past either end (or
  // within reach of its end), or a clip without length.
  bool Finished(double sample, double length) const;
  // A loop or ping-pong pass within reach of its end counts as the next
  // pass, so the chain turns there instead of waiting a frame at the end.
  void TurnAtPassEnd(double& sample, bool& reversed, double length) const;
  static double Remaining(double sample, double length, bool reversed, float toTime,
                          bool sameKey);
  void RebuildIds();

  uint64_t serial_;
  std::array<platform::tween::TweenId, kTrackCount> ids_;
  platform::tween::EngineTweensRef tweens_;
};

template <class K>
KeyClipBase::KeyStep<K> KeyClipBase::PlanNextKey(AnimationTrack<K>& track) {
  KeyStep<K> step;
  const double length = Length();
  double s = SampleTime();
  if (Finished(s, length)) {
    step.show = track.GetNextKeyAtTime(s);
    return step;
  }
  bool reversed = ReversePingPong();
  TurnAtPassEnd(s, reversed, length);
  const double probe = reversed ? s - kKeyReach : s + kKeyReach;
  const K* next = track.GetNextKeyAtTime(probe);
  if (next == nullptr) return step;
  const K* previous = track.GetPreviousKeyAtTime(probe);
  step.stop = false;
  step.from = reversed ? next : previous;
  step.to = reversed ? previous : next;
  const double clipSeconds =
      Remaining(s, length, reversed, step.to->time, step.from == step.to);
  const double seconds = clipSeconds / Speed();
  step.seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return step;
}
