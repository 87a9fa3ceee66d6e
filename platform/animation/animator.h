#pragma once

// The animator: a component that plays a controller's states on its scene
// object, advancing in its Update by the engine's frame time times its speed.
//
// Each frame it (1) moves the current clip on, unless the state was entered
// in this very frame, and makes the clip's events due by then (each once per
// pass; a clip that does not loop stops at its end), then (2) takes at most one
// transition whose conditions hold, using up the triggers it tested, and
// enters its state at the clip's start. So a clip of length L at speed s
// calls its end event in the first frame at which L / s seconds of game time
// have passed since the frame it was entered in.
//
// Events are delivered by name to the handlers set with SetEventHandler (the
// popup frame's closing clip calls "CloseImmediate"). Times are kept in
// whole nanoseconds of game time per run of unchanged speed, so frames on a
// manual clock land where a person would count them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/controller.h"
#include "platform/engine/engine.h"

namespace platform::animation {

class Animator : public engine::Component {
 public:
  Animator() = default;

  // Replaces the controller: parameters take its defaults and the animator
  // enters its default state. nullptr stops it.
  void SetController(std::shared_ptr<const Controller> controller);
  const std::shared_ptr<const Controller>& GetController() const { return controller_; }

  // Unknown names and names of another type change nothing and are reported
  // as warnings (unless switched off).
  void SetBool(std::string_view name, bool value);
  // A trigger reads as a bool: set until a transition uses it up.
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;

  // Enters a state now, at a fraction of its clip; events before that point
  // of the clip are passed over. An unknown name is reported and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  // Back to the default state with every parameter at its default.
  void Rebind();

  // Multiplies every clip's speed; 0 holds the clips (transitions still run).
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  bool HasState() const { return state_ >= 0; }
  // Empty without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // Seconds of clip time played in the current state, and that as a
  // fraction of the clip's length (past 1 for a looping clip's later passes).
  double StateTime() const;
  double NormalizedTime() const;

  // Calls `fn` for the events of that name; nullptr removes it. Handlers may
  // set parameters, play states or destroy the object.
  void SetEventHandler(std::string name, std::function<void()> fn);

  // Whether being disabled keeps the state and parameters; by default the
  // animator starts over (Rebind) when it is enabled again.
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
  void SetLogWarnings(bool log) { logWarnings_ = log; }

  // One frame of `dt` game time: what Update does with the frame time.
  void Step(engine::Nanos dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };

  // The parameter's index, or -1 (reported) when there is no parameter of
  // that name and type.
  int32_t Param(std::string_view name, ParameterType type, ParameterType alsoType) const;
  void Enter(int32_t state, float normalizedTime);
  void Advance(engine::Nanos dt);
  void FireDue();
  bool Fire(const ClipEvent& e);  // false once the state changed under it
  bool Holds(const Controller::CompiledTransition& t) const;
  bool TryTransitions();
  double EffectiveSpeed() const;
  int64_t Frame() const;
  void Warn(const std::string& text) const;

  std::shared_ptr<const Controller> controller_;
  std::vector<Value> values_;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  int32_t state_ = -1;
  double runStart_ = 0;        // clip seconds where the current run of one speed began
  engine::Nanos runNanos_{0};  // game time of the run
  double runSpeed_ = 0;
  size_t nextEvent_ = 0;  // the first event of this pass not yet called
  int64_t pass_ = 0;
  int64_t enteredFrame_ = -1;
  uint64_t version_ = 0;  // grows at every change of state
  float speed_ = 1;
  bool keepStateOnDisable_ = false;
  bool logWarnings_ = true;
  bool disabledOnce_ = false;
};

}  // namespace platform::animation
