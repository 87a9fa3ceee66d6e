/*
 * Keeps a clip's clock and supplies the decisions that PlanNextKey combines into each link of a
 * chain. Clip time is not counted up but derived from the engine's game time, animationStartTime
 * and the speed, so setting the time means moving the start. The wrap mode then maps it onto the
 * tracks and decides whether a pass ends, repeats or turns. Tweens are named per clip and play,
 * which lets one clip kill its own without touching another's.
 */
#include "ui/animation/key_clip_base.h"

#include <algorithm>

namespace {

uint64_t NextClipSerial() {
  static uint64_t last = 0;  // main thread only, as every clip
  return ++last;
}

}  // namespace

KeyClipBase::KeyClipBase() : serial_(NextClipSerial()) { RebuildIds(); }

KeyClipBase::KeyClipBase(const KeyClipBase& other)
    : wrapMode(other.wrapMode), m_Speed(other.m_Speed), serial_(NextClipSerial()) {
  RebuildIds();
}

float KeyClipBase::Speed() {
  // The negated test also catches NaN. The functions below divide by this result, so it must stay
  // above 0.
  if (!(m_Speed > 0)) m_Speed = 0.1f;
  return m_Speed;
}

double KeyClipBase::Now() const {
  platform::engine::Engine* e = ClockEngine();
  return e != nullptr ? e->GetTime().GameTime() : 0.0;
}

// The speed applies to the whole span since the start: 10 game seconds in, changing it from 1 to 2
// moves the clip time from 10 to 20.
double KeyClipBase::Time() { return (Now() - animationStartTime) * Speed(); }

// At game time 100 and speed 2, clip time 3 puts the start at 98.5, and Time() then gives 1.5 * 2
// = 3.
void KeyClipBase::SetTime(double clipTime) { animationStartTime = Now() - clipTime / Speed(); }

double KeyClipBase::NormalizedTime() {
  const double length = Length();
  return length > 0 ? Time() / length : 0.0;
}

void KeyClipBase::SetNormalizedTime(double fraction) {
  animationStartTime = Now() - Length() * fraction / Speed();
}

double KeyClipBase::SampleTime() {
  const double t = Time();
  const double length = Length();
  switch (WrapModeOf(wrapMode)) {
    case WrapMode::ClampForever:
      return std::clamp(t, 0.0, std::max(length, 0.0));
    case WrapMode::Loop:
      return RepeatTime(t, length);
    case WrapMode::PingPong:
      return PingPongTime(t, length);
    default:
      // Left unwrapped on purpose of the end test: Finished recognises a value below 0 or at the
      // length.
      return t;
  }
}

bool KeyClipBase::ReversePingPong() {
  if (WrapModeOf(wrapMode) != WrapMode::PingPong) return false;
  const double length = Length();
  if (!(length > 0)) return false;
  // With length 2, time 3 lies in pass 1 and runs backwards; time 5 lies in pass 2 and runs
  // forwards.
  const double pass = std::floor(Time() / length);
  // The remainder keeps the sign of the pass: a negative pass never counts.
  return std::isfinite(pass) && std::fmod(pass, 2.0) == 1.0;
}

double KeyClipBase::SpeedAdjustedLength() { return Length() / Speed(); }

std::string KeyClipBase::TweenIdStem() const {
  return std::to_string(sceneObjectInstanceId) + ":" + std::to_string(serial_) + ":" +
         std::to_string(animationPlayCount);
}

void KeyClipBase::RebuildIds() {
  // The ids are stored, so this must run again whenever a part of the stem changes. The suffixes
  // have to match those of the public id getters.
  const std::string stem = TweenIdStem();
  ids_[kPosition] = stem + "PositionAnimation";
  ids_[kScale] = stem + "ScaleAnimation";
  ids_[kRotation] = stem + "RotationAnimation";
  ids_[kColor] = stem + "ColorAnimation";
  ids_[kOpacity] = stem + "OpacityAnimation";
}

platform::tween::TweenManager* KeyClipBase::Tweens() { return tweens_.For(ClockEngine()); }

void KeyClipBase::KillTweens(std::initializer_list<Track> tracks) {
  // Never makes a manager: nothing of this clip can run without one.
  platform::tween::TweenManager* m = tweens_.Known();
  if (m == nullptr) return;
  for (Track t : tracks) m->Kill(ids_[t]);
}

void KeyClipBase::BeginPlay(int64_t hostInstanceId) {
  ++animationPlayCount;
  sceneObjectInstanceId = hostInstanceId;
  RebuildIds();
}

void KeyClipBase::BeginAnimation(platform::engine::TaskHost& host,
                                 platform::engine::Task<> routine) {
  platform::engine::TaskHandle h = host.StartTask(std::move(routine));
  // A routine that ended within StartTask, such as one for an empty track, leaves nothing to stop
  // later.
  if (h.IsRunning()) animationRoutines.push_back(h);
}

void KeyClipBase::StopRoutines() {
  for (const platform::engine::TaskHandle& h : animationRoutines) h.Stop();
  animationRoutines.clear();
}

platform::engine::Wait KeyClipBase::WaitForFirstKey(float keyTime, bool dueAtOnce) {
  const double t = Time();
  if (keyTime > t) {
    // Clip seconds become game seconds here: a key at 1.5 with clip time 0.5 and speed 2 is 0.5
    // seconds away.
    const double seconds = (keyTime - t) / Speed();
    return platform::engine::WaitSeconds(std::isfinite(seconds) ? seconds : 0.0);
  }
  return dueAtOnce ? platform::engine::WaitFrames(0) : platform::engine::NextFrame();
}

bool KeyClipBase::Finished(double sample, double length) const {
  // Tested before the wrap mode, so a looping clip without length stops too.
  if (!(length > 0)) return true;
  const WrapMode mode = WrapModeOf(wrapMode);
  if (mode == WrapMode::Loop || mode == WrapMode::PingPong) return false;
  return sample >= length - kKeyReach || sample < 0;
}

void KeyClipBase::TurnAtPassEnd(double& sample, bool& reversed, double length) const {
  switch (WrapModeOf(wrapMode)) {
    case WrapMode::Loop:
      // With length 2, a sample of 1.999995 becomes -0.000005; the look-ahead of kKeyReach then
      // lands just after 0, in the new pass. Ping-pong keeps the sample and flips only the
      // direction.
      if (sample + kKeyReach >= length) sample -= length;
      break;
    case WrapMode::PingPong:
      if (!reversed && sample + kKeyReach >= length) {
        reversed = true;
      } else if (reversed && sample - kKeyReach <= 0) {
        reversed = false;
      }
      break;
    default:
      break;
  }
}

double KeyClipBase::Remaining(double sample, double length, bool reversed, float toTime,
                              bool sameKey) {
  // The distance between two keys counts in both directions of play, hence the absolute value. The
  // result is in clip seconds; the caller divides by the speed.
  if (!sameKey) return std::fabs(toTime - sample);
  // Holding one key: before a track's first key until it is reached, after
  // its last key until the pass ends, so every track ends with the clip.
  if (!reversed) return sample < toTime ? toTime - sample : length - sample;
  // Backwards, a last key at 1.5 seen from 1.6 is held for 0.1; a first key at 0.5 seen from 0.3
  // is held for 0.3, until the pass ends at 0.
  return sample > toTime ? sample - toTime : sample;
}
