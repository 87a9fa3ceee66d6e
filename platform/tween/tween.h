#pragma once

// Value tweens, target tweens and sequences, advanced once per engine frame.
//
//   TweenManager tweens(engine);
//   tweens.To([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.3)
//       .SetEase(Ease::OutCubic)
//       .SetId("transitionId")
//       .OnComplete([&] { Opened(); });
//   tweens.Kill("transitionId");  // stops it where it is, no completion
//
// Timing: a tween reads its start value and moves from the frame after the one
// it was made in, by that frame's frame time; it ends in the first frame at
// which its delay, duration and loops have passed, and then writes its end
// value exactly. Durations and elapsed time are kept in whole nanoseconds, so
// frames on a manual clock land where a person would count them.
//
// Callbacks run inside the frame and may start, kill or complete tweens,
// their own included. An exception from a getter, setter or callback ends
// that tween alone and goes to the engine log.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/tween/ease.h"
#include "platform/tween/targets.h"
#include "platform/tween/values.h"

namespace platform::engine {
class Engine;
}  // namespace platform::engine

namespace platform::tween {

class TweenManager;
class TweenDriver;

// A tween's id: a text or a number (an object's instance number). A text and
// a number never match each other; the empty id matches nothing.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* text) : TweenId(std::string_view(text == nullptr ? "" : text)) {}  // NOLINT
  TweenId(std::string_view text);  // NOLINT(google-explicit-constructor): ids read like texts
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}  // NOLINT
  template <std::integral I>
  TweenId(I number) : kind_(Kind::Number), number_(static_cast<int64_t>(number)) {  // NOLINT
    hash_ = HashNumber(number_);
  }

  bool Empty() const { return kind_ == Kind::None; }
  friend bool operator==(const TweenId& a, const TweenId& b) {
    return a.hash_ == b.hash_ && a.kind_ == b.kind_ && a.number_ == b.number_ && a.text_ == b.text_;
  }
  std::string ToString() const;

 private:
  enum class Kind : uint8_t { None, Text, Number };
  static uint64_t HashNumber(int64_t n);

  Kind kind_ = Kind::None;
  int64_t number_ = 0;
  std::string text_;
  uint64_t hash_ = 0;
};

enum class LoopType : uint8_t {
  Restart,      // every pass from the start value
  Yoyo,         // every second pass backwards
  Incremental,  // every pass goes on from where the last ended (value tweens)
};

enum class RotateMode : uint8_t {
  // To the given Euler angles, each axis the short way (never a full turn).
  Fast,
  // By the given Euler angles about the target's own axes, added to its
  // rotation at the start (a turn of 270 goes all the way round).
  LocalAxisAdd,
};

namespace detail {
struct Slot;
}

// Operations shared by tweens and sequences. A handle stays safe to use after
// its tween has ended or its manager is gone: then every call does nothing.
template <class Self>
class BasicTween {
 public:
  // Alive: not yet completed or killed.
  bool IsActive() const;
  // Inside a sequence: ends with it and is not found by id.
  bool IsNested() const;
  // Seconds of one pass, and of all of it (delay and loops; negative when
  // it loops for ever).
  double Duration() const;
  double FullDuration() const;
  double Elapsed() const;
  int32_t CompletedLoops() const;

  Self& SetId(TweenId id);
  Self& SetEase(Ease ease, const EaseParams& params = {}) {
    return SetEase(static_cast<int32_t>(ease), params);
  }
  Self& SetEase(int32_t ease, const EaseParams& params = {});
  // loops < 0 loops for ever; 0 counts as 1. A nested tween loops at most its
  // given count, never for ever.
  Self& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  // Seconds before the first pass; the start value is read when it is over.
  Self& SetDelay(double seconds);
  // Ends the tween (without completing it) once `life` expires; for a
  // tween on a component, its LifeToken().
  Self& SetLink(std::weak_ptr<const void> life);

  // Each time it wrote its value.
  Self& OnUpdate(std::function<void()> fn) { return SetCallback(Hook::Update, std::move(fn)); }
  // At the end of every pass but the last, and of the last one too.
  Self& OnStepComplete(std::function<void()> fn) {
    return SetCallback(Hook::StepComplete, std::move(fn));
  }
  // When it reaches its end, or is completed by Complete or Kill(true).
  Self& OnComplete(std::function<void()> fn) { return SetCallback(Hook::Complete, std::move(fn)); }
  // When it ends in any way: completed, killed, or its link expired.
  Self& OnKill(std::function<void()> fn) { return SetCallback(Hook::Kill, std::move(fn)); }

  // Ends it, at once. With `complete` it first jumps to its end and runs its
  // completion. Nested tweens are ended by their sequence only.
  void Kill(bool complete = false);
  // Jumps to the end and ends (a tween that loops for ever: the end of the
  // current pass).
  void Complete() { Kill(true); }

 protected:
  BasicTween() = default;
  enum class Hook : uint8_t { Update, StepComplete, Complete, Kill };
  Self& SetCallback(Hook hook, std::function<void()> fn);
  BasicTween(TweenManager* m, std::weak_ptr<const void> life, uint32_t index, uint32_t generation)
      : manager_(m), life_(std::move(life)), index_(index), generation_(generation) {}
  detail::Slot* Find() const;
  Self& Me() { return static_cast<Self&>(*this); }

  TweenManager* manager_ = nullptr;
  std::weak_ptr<const void> life_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;

  friend class TweenManager;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  using BasicTween::BasicTween;
};

// Tweens and callbacks placed on one time line. Build it in the frame it is
// made: it starts in the next one, and from then on refuses additions.
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;

  // At the current end of the sequence.
  Sequence& Append(const Tween& t);
  // At the start of the last tween added.
  Sequence& Join(const Tween& t);
  // At `seconds` from the start.
  Sequence& Insert(double seconds, const Tween& t);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double seconds, std::function<void()> fn);

 private:
  friend class TweenManager;
  using BasicTween::BasicTween;
};

// Every tween of one engine. Not thread safe: the main thread only.
class TweenManager {
 public:
  // Driven by the engine's frame: a scene object of its own ("TweenManager")
  // advances every tween in its Update by the frame time.
  explicit TweenManager(engine::Engine& engine);
  // Advanced by hand (Update). A failing tween ends all the same, but with
  // no engine there is no log to tell.
  TweenManager();
  // Ends every tween without running its callbacks.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Moves what `get` reads at the tween's start to `end` over `seconds`,
  // handing each frame's value to `set`.
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, double seconds);
  Tween To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
           double seconds);
  Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
           double seconds);
  Tween To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
           double seconds);

  // Tweens on a target; they end once its TweenLife() expires. The target
  // must stay valid while its life token lives.
  Tween LocalMove(ITransformTarget& target, Vec3 end, double seconds);
  Tween LocalRotate(ITransformTarget& target, Vec3 eulerDegrees, double seconds,
                    RotateMode mode = RotateMode::Fast);
  Tween Scale(ITransformTarget& target, Vec3 end, double seconds);
  Tween AnchorPos(IAnchoredTarget& target, Vec2 end, double seconds);

  Sequence NewSequence();

  // Ends every tween and sequence with this id (nested ones excepted); with
  // `complete` each first jumps to its end and runs its completion. Returns
  // how many ended.
  int32_t Kill(const TweenId& id, bool complete = false);
  int32_t KillAll(bool complete = false);
  // Whether a tween or sequence with this id is alive (delayed ones too).
  bool IsTweening(const TweenId& id) const;
  // Alive tweens and sequences, nested ones not counted.
  size_t ActiveCount() const;

  // One frame: advances every alive tween made before this frame by `dt`.
  void Update(engine::Nanos dt);

 private:
  template <class Self>
  friend class BasicTween;
  friend class Sequence;
  friend class TweenDriver;

  enum class Direction : uint8_t { Forward, Backward };

  detail::Slot& NewSlot();
  template <class T>
  Tween MakeValueTween(std::function<T()> get, std::function<void(const T&)> set, T end,
                       double seconds);
  Tween Handle(uint32_t index);
  detail::Slot* Find(uint32_t index, uint32_t generation);
  int64_t CurrentFrame() const;

  // Advances one top-level tween; true once it has reached its end.
  bool Advance(detail::Slot& s, engine::Nanos dt);
  void Startup(detail::Slot& s);
  bool ApplyAt(detail::Slot& s, engine::Nanos t);
  void WriteValue(detail::Slot& s, int64_t loop, double fraction);
  bool StepSequence(detail::Slot& s);
  void MoveItems(detail::Slot& s, Direction dir, engine::Nanos pos);
  void ResetPass(detail::Slot& s);
  void CompleteSlot(detail::Slot& s);
  void EndSlot(detail::Slot& s, bool runCallbacks);
  void AddItem(detail::Slot& seq, engine::Nanos start, const Tween* t, std::function<void()> fn);
  void Fire(detail::Slot& s, std::function<void()> detail::Slot::*member, bool once);
  void ReportError(const detail::Slot& s, const char* what) noexcept;
  void Sweep();

  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::unique_ptr<detail::Slot>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // top-level, in the order they were made
  std::vector<uint32_t> ended_;   // to go back to free_ once no callback runs
  TweenDriver* driver_ = nullptr;
  engine::Engine* engine_ = nullptr;
  int64_t updates_ = 0;
  int32_t depth_ = 0;     // callbacks and updates under way
  bool compact_ = false;  // active_ holds tweens that went into a sequence
};

}  // namespace platform::tween
