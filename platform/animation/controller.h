#pragma once

// What an animator plays: its parameters, its states (each one clip with a
// length and a speed), the transitions between them and the state it starts
// in. Templates fill a ControllerDescription; Controller checks it once and
// indexes it for the animators that share it.
//
//   ControllerDescription d;
//   d.parameters = {{.name = "open", .type = ParameterType::Bool, .defaultBool = true}};
//   d.states = {{.name = "opened", .length = 0.3},
//               {.name = "closing", .length = 0.25, .events = {{1.0f, "CloseImmediate"}}}};
//   d.transitions = {{.from = "opened", .to = "closing",
//                     .conditions = {{"open", ConditionMode::IfNot}}}};
//   animator.SetController(Controller::Make(std::move(d)));

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::animation {

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };

struct Parameter {
  std::string name{};
  ParameterType type = ParameterType::Bool;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : uint8_t {
  If,        // a bool or trigger is set
  IfNot,     // a bool is not set
  Greater,   // a float or int above the threshold
  Less,      // a float or int below it
  Equals,    // an int equal to it
  NotEqual,  // an int other than it
};

struct Condition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// A named call at a point of the clip: `time` is the fraction of the clip's
// length (1 is its end).
struct ClipEvent {
  float time = 1;
  std::string name{};
};

// One state: its clip.
struct State {
  std::string name{};
  double length = 0;  // seconds at speed 1
  float speed = 1;
  // A float parameter that multiplies the speed; empty for none.
  std::string speedParameter{};
  bool loop = false;
  std::vector<ClipEvent> events{};
};

struct Transition {
  // Empty: from any state (checked before the state's own transitions).
  std::string from{};
  std::string to{};
  // All must hold; a trigger among them is used up when the transition is
  // taken.
  std::vector<Condition> conditions{};
  // Also wait until the clip has played this fraction of its length.
  bool hasExitTime = false;
  float exitTime = 1;
  // From any state: whether it may restart the state it is in.
  bool canTransitionToSelf = true;
};

struct ControllerDescription {
  std::vector<Parameter> parameters{};
  std::vector<State> states{};
  std::vector<Transition> transitions{};
  // Empty: the first state.
  std::string defaultState{};
};

class Controller {
 public:
  struct CompiledCondition {
    int32_t parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct CompiledTransition {
    int32_t from = -1;  // -1: any state
    int32_t to = 0;
    std::vector<CompiledCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;
  };
  struct CompiledState {
    State clip;  // events sorted by time
    int32_t speedParameter = -1;
    std::vector<int32_t> transitions;  // into transitions(), in the order given
  };

  // Refuses (std::invalid_argument, naming the fault) a description that
  // could not be played: no states, duplicate or empty names, unknown
  // states or parameters, conditions that do not fit their parameter's
  // type, negative or non-finite lengths, speeds and times, and transitions
  // with neither conditions nor an exit time.
  explicit Controller(ControllerDescription description);
  static std::shared_ptr<const Controller> Make(ControllerDescription description) {
    return std::make_shared<const Controller>(std::move(description));
  }

  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<CompiledState>& States() const { return states_; }
  const std::vector<CompiledTransition>& Transitions() const { return transitions_; }
  const std::vector<int32_t>& AnyStateTransitions() const { return anyState_; }
  int32_t DefaultState() const { return defaultState_; }
  // -1 when there is none of that name.
  int32_t FindParameter(std::string_view name) const;
  int32_t FindState(std::string_view name) const;

 private:
  std::vector<Parameter> parameters_;
  std::vector<CompiledState> states_;
  std::vector<CompiledTransition> transitions_;
  std::vector<int32_t> anyState_;
  int32_t defaultState_ = 0;
};

}  // namespace platform::animation
