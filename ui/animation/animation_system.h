#pragma once

// What sprite, key-frame and transform animation share: the players'
// interface, the clips' interface, wrap modes, and the wrapping of clip time.

#include <cstdint>
#include <string>

// A player of named clips.
class IAnimationSystem {
 public:
  virtual ~IAnimationSystem() = default;
  virtual bool IsPlaying() const = 0;
  // The default clip.
  virtual void Play() = 0;
  virtual void Play(const std::string& clipName) = 0;
  virtual void Stop() = 0;
};

class IAnimationClip {
 public:
  virtual ~IAnimationClip() = default;
  virtual float Speed() = 0;
  virtual void SetSpeed(float speed) = 0;
  // Seconds of clip time.
  virtual float Length() = 0;
};

// What happens past a clip's end, by stored number; a number that names no
// mode behaves like Default.
enum class WrapMode : int32_t {
  Default = 0,
  Once = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

inline WrapMode WrapModeOf(int32_t stored) { return static_cast<WrapMode>(stored); }

// t - floor(t / length) * length, kept inside 0 .. length. A clip of length 0
// (or less, or not a number) has nothing to repeat: 0.
double RepeatTime(double t, double length);
// Forwards on even passes, backwards on odd ones; 0 for a clip of length 0.
double PingPongTime(double t, double length);
