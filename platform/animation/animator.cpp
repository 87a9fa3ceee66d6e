/*
 * Plays one state of a controller at a time, calls the events its clip passes and moves between
 * states by parameter conditions. Update hands the frame time to Step, which advances the clip,
 * fires due events and then tests transitions; entering a state goes through Enter, which resets
 * the clock and the event cursor. values_ runs parallel to the controller's parameter list, so one
 * index addresses both. version_ grows with each entry or controller change, which is how Step and
 * FireDue notice that a handler changed the state under them.
 */
#include "platform/animation/animator.h"

#include <cmath>
#include <stdexcept>

namespace platform::animation {

using engine::Nanos;

namespace {

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "parameter";
}

const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<const Controller> controller) {
  controller_ = std::move(controller);
  state_ = -1;
  ++version_;
  Rebind();
}

// The values are filled before Enter, which may read a speed parameter from them. Triggers start
// unset whatever defaultBool says, and event handlers are kept.
void Animator::Rebind() {
  if (!controller_) return;
  const std::vector<Parameter>& params = controller_->Parameters();
  values_.assign(params.size(), Value{});
  for (size_t i = 0; i < params.size(); ++i) {
    values_[i].f = params[i].defaultFloat;
    values_[i].i = params[i].defaultInt;
    values_[i].b = params[i].type == ParameterType::Bool && params[i].defaultBool;
  }
  Enter(controller_->DefaultState(), 0);
}

// alsoType widens the match: GetBool passes Trigger there, while callers that accept one type pass
// it twice.
int32_t Animator::Param(std::string_view name, ParameterType type, ParameterType alsoType) const {
  if (!controller_) {
    Warn("no controller has a parameter \"" + std::string(name) + "\"");
    return -1;
  }
  const int32_t i = controller_->FindParameter(name);
  if (i < 0) {
    Warn("parameter \"" + std::string(name) + "\" does not exist");
    return -1;
  }
  const ParameterType actual = controller_->Parameters()[i].type;
  if (actual != type && actual != alsoType) {
    Warn("parameter \"" + std::string(name) + "\" is a " + TypeName(actual) + ", not a " +
         TypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int32_t i = Param(name, ParameterType::Bool, ParameterType::Bool);
  if (i >= 0) values_[i].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int32_t i = Param(name, ParameterType::Bool, ParameterType::Trigger);
  return i >= 0 && values_[i].b;
}

void Animator::SetTrigger(std::string_view name) {
  const int32_t i = Param(name, ParameterType::Trigger, ParameterType::Trigger);
  if (i >= 0) values_[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int32_t i = Param(name, ParameterType::Trigger, ParameterType::Trigger);
  if (i >= 0) values_[i].b = false;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int32_t i = Param(name, ParameterType::Float, ParameterType::Float);
  if (i < 0) return;
  if (!std::isfinite(value)) {
    Warn("parameter \"" + std::string(name) + "\" cannot be set to a value that is not finite");
    return;
  }
  values_[i].f = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int32_t i = Param(name, ParameterType::Float, ParameterType::Float);
  return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
  const int32_t i = Param(name, ParameterType::Int, ParameterType::Int);
  if (i >= 0) values_[i].i = value;
}

int32_t Animator::GetInteger(std::string_view name) const {
  const int32_t i = Param(name, ParameterType::Int, ParameterType::Int);
  return i >= 0 ? values_[i].i : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) {
    Warn("no controller has a state \"" + std::string(state) + "\"");
    return;
  }
  const int32_t s = controller_->FindState(state);
  if (s < 0) {
    Warn("state \"" + std::string(state) + "\" does not exist");
    return;
  }
  // A negative, infinite or NaN start becomes 0. Playing the current state restarts it.
  Enter(s, std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0);
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) throw std::invalid_argument("an animator's speed must be finite");
  speed_ = speed;
}

const std::string& Animator::CurrentStateName() const {
  return state_ >= 0 ? controller_->States()[state_].clip.name : kNoState;
}

bool Animator::IsInState(std::string_view name) const {
  return state_ >= 0 && controller_->States()[state_].clip.name == name;
}

// Computed from the start of the run instead of being summed per frame, so rounding does not pile
// up. A run that began at 0.5 s and lasted 250 ms at speed 2 stands at 1.0 s.
double Animator::StateTime() const {
  return runStart_ + engine::NanosToSeconds(runNanos_) * runSpeed_;
}

double Animator::NormalizedTime() const {
  if (state_ < 0) return 0;
  const double length = controller_->States()[state_].clip.length;
  // A clip of length 0 counts as finished, so exit times up to 1 hold at once.
  return length > 0 ? StateTime() / length : 1.0;
}

void Animator::SetEventHandler(std::string name, std::function<void()> fn) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
    if (it->first != name) continue;
    if (fn) {
      it->second = std::move(fn);
    } else {
      handlers_.erase(it);
    }
    return;
  }
  if (fn) handlers_.emplace_back(std::move(name), std::move(fn));
}

// Needs a current state. The factors multiply: 1.5 on the animator, 2 on the clip and a parameter
// of 0.5 give 1.5.
double Animator::EffectiveSpeed() const {
  const Controller::CompiledState& s = controller_->States()[state_];
  double k = static_cast<double>(speed_) * s.clip.speed;
  if (s.speedParameter >= 0) k *= values_[s.speedParameter].f;
  return k;
}

int64_t Animator::Frame() const {
  return GetEngine().GetTime().FrameCount();
}

void Animator::Enter(int32_t state, float normalizedTime) {
  const State& clip = controller_->States()[state].clip;
  state_ = state;
  runStart_ = static_cast<double>(normalizedTime) * clip.length;
  runNanos_ = Nanos{0};
  runSpeed_ = EffectiveSpeed();
  nextEvent_ = 0;
  pass_ = 0;
  if (clip.length > 0) {
    if (clip.loop) pass_ = static_cast<int64_t>(std::floor(normalizedTime));
    // Events before the starting point are passed over, but one exactly on it is still due.
    // Entering a looping 4 s clip at 2.25 gives runStart_ 9, pass_ 2 and local 1: an event at 0.2
    // (0.8 s) is skipped, one at 0.25 (1 s) is not.
    const double local = runStart_ - static_cast<double>(pass_) * clip.length;
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time * clip.length < local) {
      ++nextEvent_;
    }
  }
  enteredFrame_ = Frame();
  ++version_;
}

void Animator::Update() {
  Step(engine::SecondsToNanos(GetEngine().GetTime().FrameTime()));
}

void Animator::Step(Nanos dt) {
  if (!controller_ || state_ < 0) return;
  const uint64_t version = version_;
  // In the frame of entry the clip stands still, yet transitions are still tested below, so a
  // state entered by Play can be left in that same frame.
  if (enteredFrame_ < Frame()) Advance(dt);
  // A state entered by an event handler stands for this frame.
  if (version_ != version || !controller_ || state_ < 0) return;
  TryTransitions();
}

void Animator::Advance(Nanos dt) {
  const double speed = EffectiveSpeed();
  // A new speed starts a new run, or it would also apply to time already played: after 1 s at
  // speed 1, another 0.5 s at speed 2 gives 1 + 0.5 * 2 = 2 s, not 1.5 * 2 = 3 s. The new speed
  // covers this whole frame.
  if (speed != runSpeed_) {
    runStart_ = StateTime();
    runNanos_ = Nanos{0};
    runSpeed_ = speed;
  }
  runNanos_ += dt;
  FireDue();
}

void Animator::FireDue() {
  // Kept alive here: a handler may replace the controller.
  const std::shared_ptr<const Controller> keep = controller_;
  const State& clip = keep->States()[state_].clip;
  const std::vector<ClipEvent>& events = clip.events;
  if (events.empty()) return;
  const double length = clip.length;
  const double t = StateTime();
  auto fireWhile = [&](double upTo) {
    while (nextEvent_ < events.size() && events[nextEvent_].time * length <= upTo) {
      // The cursor moves before the handler runs: a handler that enters a state resets it, and
      // that reset must stand. On false the cursor belongs to the new state, so the loop ends.
      if (!Fire(events[nextEvent_++])) return false;
    }
    return true;
  };
  if (length <= 0 || !clip.loop) {
    fireWhile(length <= 0 ? 0.0 : t);
    return;
  }
  const double whole = std::floor(t / length);
  // Written negated so that NaN returns too; a huge count would overflow the cast below.
  if (!(whole < 9e18)) return;
  const auto passes = static_cast<int64_t>(whole);
  // A 2 s clip in pass 0 that jumps to t = 5 has passes = 2: the rest of pass 0 is called up to 2
  // s, pass 1 is left out, and pass 2 is called up to 5 - 4 = 1 s.
  if (pass_ < passes) {
    // Close the pass under way; passes a long frame skipped wholly call
    // nothing.
    if (!fireWhile(length)) return;
    pass_ = passes;
    nextEvent_ = 0;
  }
  fireWhile(t - static_cast<double>(passes) * length);
}

bool Animator::Fire(const ClipEvent& e) {
  const uint64_t version = version_;
  std::function<void()> fn;
  for (const auto& [name, handler] : handlers_) {
    if (name == e.name) fn = handler;  // a copy: the handler may replace itself
  }
  if (!fn) {
    Warn("event \"" + e.name + "\" has no handler");
  } else {
    // An exception from a handler is reported to the engine and does not hold back later events.
    try {
      fn();
    } catch (...) {
      engine::detail::ReportHookError(GetEngine(), ("animation event \"" + e.name + "\"").c_str());
    }
  }
  return version_ == version && controller_ != nullptr;
}

bool Animator::Holds(const Controller::CompiledTransition& t) const {
  // NormalizedTime is neither wrapped per pass nor capped at the clip's end, so at forward speed
  // an exit time of 1.5 on a looping clip holds from the middle of its second pass onwards.
  if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
  const std::vector<Parameter>& params = controller_->Parameters();
  for (const Controller::CompiledCondition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const bool isFloat = params[c.parameter].type == ParameterType::Float;
    const double x = isFloat ? static_cast<double>(v.f) : static_cast<double>(v.i);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case ConditionMode::Less:
        ok = x < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = x == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = x != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions come before the state's own, and within each list the first that holds
// wins.
bool Animator::TryTransitions() {
  const Controller& c = *controller_;
  const Controller::CompiledTransition* taken = nullptr;
  for (const int32_t i : c.AnyStateTransitions()) {
    const Controller::CompiledTransition& t = c.Transitions()[i];
    // Without this, an any-state transition whose condition stays true would enter its own state
    // again each frame.
    if (!t.canTransitionToSelf && t.to == state_) continue;
    if (Holds(t)) {
      taken = &t;
      break;
    }
  }
  if (taken == nullptr) {
    for (const int32_t i : c.States()[state_].transitions) {
      if (Holds(c.Transitions()[i])) {
        taken = &c.Transitions()[i];
        break;
      }
    }
  }
  if (taken == nullptr) return false;
  // Only triggers tested by the transition taken are used up; others stay set for a later frame.
  for (const Controller::CompiledCondition& k : taken->conditions) {
    if (c.Parameters()[k.parameter].type == ParameterType::Trigger) values_[k.parameter].b = false;
  }
  Enter(taken->to, 0);
  return true;
}

void Animator::OnEnable() {
  // The first enable does not rebind, so what was set or played before it is kept.
  if (disabledOnce_ && !keepStateOnDisable_) Rebind();
}

void Animator::OnDisable() {
  disabledOnce_ = true;
}

void Animator::Warn(const std::string& text) const {
  if (!logWarnings_) return;
  GetEngine().Log().Warning("animator on \"" + Object().Name() + "\": " + text);
}

}  // namespace platform::animation
