/*
 * Checks a controller description and compiles it into an indexed form that animators can share.
 * The constructor takes parameters first, then states, then transitions, because the later stages
 * look up names in the earlier ones and store the indices. The first entry that breaks a rule
 * throws std::invalid_argument, so no half-built controller comes out and Animator can follow the
 * indices looked up here without checking them again.
 */
#include "platform/animation/controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::animation {

namespace {

[[noreturn]] void Refuse(const std::string& what) {
  throw std::invalid_argument("animation controller: " + what);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Animator::Holds does not compare the mode with the type, so a mismatch has to be stopped here:
// Greater on a bool would test its integer field, which SetBool never writes.
bool FitsType(ConditionMode mode, ParameterType type) {
  switch (mode) {
    case ConditionMode::If:
      return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::IfNot:
      return type == ParameterType::Bool;
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
      return type == ParameterType::Int;
  }
  return false;
}

}  // namespace

Controller::Controller(ControllerDescription d) : parameters_(std::move(d.parameters)) {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const Parameter& p = parameters_[i];
    if (p.name.empty()) Refuse("a parameter without a name");
    // FindParameter gives the first match, so for the names a, b, a the check at index 2 finds 0
    // and refuses.
    if (FindParameter(p.name) != static_cast<int32_t>(i))
      Refuse("two parameters named " + Quoted(p.name));
    if (!std::isfinite(p.defaultFloat))
      Refuse("parameter " + Quoted(p.name) + " has no finite default");
  }
  if (d.states.empty()) Refuse("no states");
  states_.reserve(d.states.size());
  for (State& s : d.states) {
    if (s.name.empty()) Refuse("a state without a name");
    // This state is not in states_ yet, so a hit is an earlier one with the same name.
    if (FindState(s.name) >= 0) Refuse("two states named " + Quoted(s.name));
    // The negated comparison also catches NaN, for which a plain test for less than 0 would be
    // false.
    if (!(s.length >= 0) || !std::isfinite(s.length)) {
      Refuse("state " + Quoted(s.name) + " has no finite length of 0 or more");
    }
    if (!std::isfinite(s.speed)) Refuse("state " + Quoted(s.name) + " has no finite speed");
    CompiledState c;
    if (!s.speedParameter.empty()) {
      c.speedParameter = FindParameter(s.speedParameter);
      if (c.speedParameter < 0 || parameters_[c.speedParameter].type != ParameterType::Float) {
        Refuse("state " + Quoted(s.name) + " takes its speed from " + Quoted(s.speedParameter) +
               ", which is no float parameter");
      }
    }
    for (const ClipEvent& e : s.events) {
      if (e.name.empty()) Refuse("an event without a name in state " + Quoted(s.name));
      if (!(e.time >= 0 && e.time <= 1)) {
        Refuse("event " + Quoted(e.name) + " of state " + Quoted(s.name) +
               " lies outside its clip");
      }
    }
    // Animator stops at the first event not yet due: with times 0.8 and 0.2 left unsorted, the
    // second would wait for the first. Events at equal times keep their described order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    c.clip = std::move(s);
    states_.push_back(std::move(c));
  }
  if (!d.defaultState.empty()) {
    defaultState_ = FindState(d.defaultState);
    if (defaultState_ < 0) Refuse("the default state " + Quoted(d.defaultState) + " is no state");
  }
  transitions_.reserve(d.transitions.size());
  for (const Transition& t : d.transitions) {
    CompiledTransition c;
    const std::string where = "the transition to " + Quoted(t.to);
    // An empty source skips the lookup, and the transition is then tested from any state.
    if (!t.from.empty()) {
      c.from = FindState(t.from);
      if (c.from < 0) Refuse(where + " comes from " + Quoted(t.from) + ", which is no state");
    }
    c.to = FindState(t.to);
    if (c.to < 0) Refuse(where + ": no such state");
    // Holds is true for a transition that has neither, so it would be taken as soon as it was
    // tested.
    if (t.conditions.empty() && !t.hasExitTime)
      Refuse(where + " has neither conditions nor an exit time");
    if (t.hasExitTime && !(t.exitTime >= 0 && std::isfinite(t.exitTime))) {
      Refuse(where + " has no finite exit time of 0 or more");
    }
    for (const Condition& k : t.conditions) {
      CompiledCondition cc;
      cc.parameter = FindParameter(k.parameter);
      if (cc.parameter < 0)
        Refuse(where + " tests " + Quoted(k.parameter) + ", which is no parameter");
      if (!FitsType(k.mode, parameters_[cc.parameter].type)) {
        Refuse(where + " tests " + Quoted(k.parameter) + " in a way its type does not allow");
      }
      if (!std::isfinite(k.threshold)) Refuse(where + " has no finite threshold");
      cc.mode = k.mode;
      cc.threshold = k.threshold;
      c.conditions.push_back(cc);
    }
    c.hasExitTime = t.hasExitTime;
    c.exitTime = t.exitTime;
    c.canTransitionToSelf = t.canTransitionToSelf;
    // Taken before the push, so this is the slot the transition is about to fill. Both kinds of
    // list keep the described order, which is the order in which Animator tries them.
    const auto index = static_cast<int32_t>(transitions_.size());
    if (c.from < 0) {
      anyState_.push_back(index);
    } else {
      states_[c.from].transitions.push_back(index);
    }
    transitions_.push_back(std::move(c));
  }
}

int32_t Controller::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Controller::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].clip.name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace platform::animation
