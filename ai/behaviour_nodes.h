// The composite and decorator nodes of the behaviour trees: each kind's
// configuration template and the runtime node it builds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_runtime.h"
#include "ai/shared_template.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::behaviours {

using TemplateList = std::vector<protobuf::Poly<BehaviourTemplate>>;

// Declares the slot for a template's frozen copy. It is mutable so that it can be filled through a
// const template, such as the one the const CreateBehaviourTO hands to WithTemplate. It stays out
// of PB_FIELDS and so is not one of the message's fields.
#define TRELK_FROZEN_CACHE(Name) mutable protobuf::Transient<std::shared_ptr<const Name>> frozen_

// Configures a choice by priority: the node goes through the children until one succeeds or is
// still running.
class SelectionBehaviour : public protobuf::PolyMessage<SelectionBehaviour, BehaviourTemplate> {
 public:
  // An earlier entry has priority over a later one. An empty entry makes the build throw a
  // BehaviourError.
  TemplateList behaviour;
  // The numbers identify the fields in encoded data, so changing one makes data written earlier
  // unreadable for that field.
  PB_FIELDS(PB_FIELD(1, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(SelectionBehaviour);
};

// Configures a sequence in which each child has to succeed before the next one runs.
class SequencialUntilFailureBehaviour
    : public protobuf::PolyMessage<SequencialUntilFailureBehaviour, BehaviourTemplate> {
 public:
  TemplateList behaviour;
  PB_FIELDS(PB_FIELD(1, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(SequencialUntilFailureBehaviour);
};

// Configures a list that is run from the start on each call, whatever results the children return.
class SequencialAlwaysBehaviour
    : public protobuf::PolyMessage<SequencialAlwaysBehaviour, BehaviourTemplate> {
 public:
  TemplateList behaviour;
  PB_FIELDS(PB_FIELD(1, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(SequencialAlwaysBehaviour);
};

// Configures a choice of one child per call by a recorded draw; the entries carry no weights.
class RandomSelectorBehaviour
    : public protobuf::PolyMessage<RandomSelectorBehaviour, BehaviourTemplate> {
 public:
  // The draw selects a position, so reordering the entries changes which child a recorded draw
  // stands for.
  TemplateList behaviour;
  PB_FIELDS(PB_FIELD(1, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(RandomSelectorBehaviour);
};

// Configures a swap of the child's Success and Failure.
class InverterBehaviour : public protobuf::PolyMessage<InverterBehaviour, BehaviourTemplate> {
 public:
  // Required, as in the other decorators: BuildDecorator throws when it is missing.
  protobuf::Poly<BehaviourTemplate> behaviour;
  PB_FIELDS(PB_FIELD(1, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(InverterBehaviour);
};

class DelayBehaviour : public protobuf::PolyMessage<DelayBehaviour, BehaviourTemplate> {
 public:
  // How many calls return Running before one runs the child. With 0 or less the child runs on each
  // call.
  int32_t delayTimes = 0;
  protobuf::Poly<BehaviourTemplate> behaviour;
  PB_FIELDS(PB_FIELD(1, delayTimes), PB_FIELD(2, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(DelayBehaviour);
};

// Field 1 is not used.
class RandomBehaviour : public protobuf::PolyMessage<RandomBehaviour, BehaviourTemplate> {
 public:
  // Compared with a number drawn with the bounds 0 and 100; the child runs when the draw is not
  // above it. At 30, a draw of 30 runs the child and 31 returns Running.
  int32_t probability = 0;
  protobuf::Poly<BehaviourTemplate> behaviour;
  PB_FIELDS(PB_FIELD(2, probability), PB_FIELD(3, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(RandomBehaviour);
};

class TimerBehaviour : public protobuf::PolyMessage<TimerBehaviour, BehaviourTemplate> {
 public:
  // Has to be in the same unit as the steps from the node's elapsedTimeFunction. A total equal to
  // it is enough to run the child.
  int32_t timeToWait = 0;
  protobuf::Poly<BehaviourTemplate> behaviour;
  PB_FIELDS(PB_FIELD(1, timeToWait), PB_FIELD(2, behaviour))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(TimerBehaviour);
};

// Has no frozen copy, unlike the other node templates here, because the node it builds keeps no
// template.
class ConditionalActionTemplate
    : public protobuf::PolyMessage<ConditionalActionTemplate, BehaviourTemplate> {
 public:
  // Both this and the child template have to be set, or building the node throws.
  protobuf::Poly<BehaviourConditionTemplate> conditionTemplate;
  protobuf::Poly<BehaviourTemplate> behaviourTemplate;
  PB_FIELDS(PB_FIELD(100, conditionTemplate), PB_FIELD(101, behaviourTemplate))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
};

// An item template id guarded by an optional condition; not a node.
class ConditionalItemTemplate : public protobuf::Message<ConditionalItemTemplate> {
 public:
  std::optional<std::string> itemTemplate;
  // May be left empty; the built entry then has no condition.
  protobuf::Poly<BehaviourConditionTemplate> conditionTemplate;
  PB_FIELDS(PB_FIELD(1, itemTemplate), PB_FIELD(2, conditionTemplate))
};

}  // namespace trelk::gameconfig::behaviours

// ---------------------------------------------------------------- runtime nodes
namespace trelk::model {

namespace bt = gameconfig::behaviours;
using BehaviourList = std::vector<protobuf::Poly<BehaviourTO>>;

// Runs its children in order until one returns Success or Running, and fails when none does.
class SelectionBehaviourTO : public protobuf::PolyMessage<SelectionBehaviourTO, BehaviourTO> {
 public:
  // The child to resume at after a Running result, and 0 once the node has finished. It is a
  // message field, so the position travels with the encoded state; Behave restarts at 0 when it
  // does not fit the list.
  int32_t lastBehaviourIndex = 0;
  BehaviourList behaviour;
  // The template the node was built from. Behave does not read it here, but it is still one of the
  // message's fields.
  ai::SharedTemplate<bt::SelectionBehaviour> template_;
  // Written out instead of using PB_FIELDS because the template needs its own field type,
  // kept::Field, beside the plain ones.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::lastBehaviourIndex>{"lastBehaviourIndex"},
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  // Only declares the message operations; PB_DEFINE_POLY in behaviour_node_messages.cpp defines
  // them, which spares the other users of this header the compile cost.
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Runs its children in order while they succeed; the first Failure or error ends the run as a
// Failure.
class SequencialUntilFailureBehaviourTO
    : public protobuf::PolyMessage<SequencialUntilFailureBehaviourTO, BehaviourTO> {
 public:
  // Works as in SelectionBehaviourTO: it names the child that was Running, so those that already
  // succeeded are skipped on the next call.
  int32_t lastBehaviourIndex = 0;
  BehaviourList behaviour;
  ai::SharedTemplate<bt::SequencialUntilFailureBehaviour> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::lastBehaviourIndex>{"lastBehaviourIndex"},
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Keeps no position, because each call runs the list from the first child and a Running child does
// not hold it up.
class SequencialAlwaysBehaviourTO
    : public protobuf::PolyMessage<SequencialAlwaysBehaviourTO, BehaviourTO> {
 public:
  BehaviourList behaviour;
  ai::SharedTemplate<bt::SequencialAlwaysBehaviour> template_;
  static constexpr auto Fields() {
    // With no index field, the children take number 100 here, while the selection and the other
    // sequence have them at 101.
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<101, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Field 100 is not used.
class RandomSelectorBehaviourTO
    : public protobuf::PolyMessage<RandomSelectorBehaviourTO, BehaviourTO> {
 public:
  // May be empty: Behave then still makes its draw and returns Failure.
  BehaviourList behaviour;
  ai::SharedTemplate<bt::RandomSelectorBehaviour> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Needs no state of its own between calls: the result depends only on what the child returns.
class InverterBehaviourTO : public protobuf::PolyMessage<InverterBehaviourTO, BehaviourTO> {
 public:
  protobuf::Poly<BehaviourTO> behaviour;
  ai::SharedTemplate<bt::InverterBehaviour> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<101, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Holds its child back for a set number of calls, then runs it once and starts counting again.
class DelayBehaviourTO : public protobuf::PolyMessage<DelayBehaviourTO, BehaviourTO> {
 public:
  // Calls held back since the child last ran. It stays between 0 and delayTimes when it starts at
  // 0 and delayTimes is not negative.
  int32_t counter = 0;
  protobuf::Poly<BehaviourTO> behaviour;
  // Behave reads delayTimes from here on each call. Without a template it returns Failure and
  // leaves the counter alone.
  ai::SharedTemplate<bt::DelayBehaviour> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::counter>{"counter"},
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Keeps no state between calls; each one makes a new draw, even right after the child returned
// Running.
class RandomBehaviourTO : public protobuf::PolyMessage<RandomBehaviourTO, BehaviourTO> {
 public:
  protobuf::Poly<BehaviourTO> behaviour;
  // Holds the probability the draw is compared with. When it is missing the draw is still made,
  // and the node then fails.
  ai::SharedTemplate<bt::RandomBehaviour> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Adds up time steps from a source and runs its child each time the total reaches timeToWait.
class TimerBehaviourTO : public protobuf::PolyMessage<TimerBehaviourTO, BehaviourTO> {
 public:
  // Time added since the child last ran, reset just before it runs again. Unlike the source it is
  // a message field, so a copied node keeps its progress.
  int32_t timeElapsed = 0;
  protobuf::Poly<BehaviourTO> behaviour;
  // Supplies timeToWait. It is read only after the step has been added, so a call without it fails
  // but still moves the time on.
  ai::SharedTemplate<bt::TimerBehaviour> template_;
  // Nothing installs a source today, so the node fails on every call; a copy
  // (a snapshot) starts without one.
  protobuf::Transient<std::function<int32_t()>> elapsedTimeFunction;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::protobuf::Field<100, &Self::timeElapsed>{"timeElapsed"},
        ::protobuf::Field<101, &Self::behaviour>{"behaviour"},
        ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Keeps no template; lets errors of its condition and child pass.
class ConditionalActionTO : public protobuf::PolyMessage<ConditionalActionTO, BehaviourTO> {
 public:
  // Asked again on each call, even while the child is Running, so the action stops being run as
  // soon as the condition no longer holds.
  protobuf::Poly<BehaviourConditionTO> condition;
  protobuf::Poly<BehaviourTO> behaviour;
  PB_FIELDS(PB_FIELD(100, condition), PB_FIELD(101, behaviour))
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// An item id with its built condition. It derives from Message, not PolyMessage, as it is an entry
// inside other data and has no Behave.
class ConditionalItemTO : public protobuf::Message<ConditionalItemTO> {
 public:
  std::optional<std::string> itemTemplate;
  protobuf::Poly<BehaviourConditionTO> condition;
  PB_FIELDS(PB_FIELD(1, itemTemplate), PB_FIELD(2, condition))
  // Built from a template entry: the id copied, the condition built.
  static ConditionalItemTO From(const bt::ConditionalItemTemplate& t);
  // An entry without a condition always counts.
  bool Counts(BehaviourContext& context) const;
};

}  // namespace trelk::model

namespace trelk::ai {

// The runtime node of a child template; a BehaviourError for a missing one.
protobuf::Poly<model::BehaviourTO> BuildBehaviour(
    const protobuf::Poly<gameconfig::BehaviourTemplate>& t);
// Works like BuildBehaviour for conditions: a missing template throws, and one that builds nothing
// gives an UnknownBehaviourConditionTO. Callers with an optional condition have to test for it
// first.
protobuf::Poly<model::BehaviourConditionTO> BuildCondition(
    const protobuf::Poly<gameconfig::BehaviourConditionTemplate>& t);

}  // namespace trelk::ai

// The templates named here have their PB_DEFINE_POLY in behaviour_template_messages.cpp. The two
// conditional item types are not in these lists because they are plain messages, not polymorphic
// ones.
PB_EXTERN_POLY(trelk::gameconfig::behaviours::ConditionalActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::DelayBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::InverterBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::RandomBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::RandomSelectorBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::SelectionBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::SequencialAlwaysBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::SequencialUntilFailureBehaviour);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::TimerBehaviour);
// The runtime nodes follow, one for each template above; a new node kind needs both of its types
// listed.
PB_EXTERN_POLY(trelk::model::ConditionalActionTO);
PB_EXTERN_POLY(trelk::model::DelayBehaviourTO);
PB_EXTERN_POLY(trelk::model::InverterBehaviourTO);
PB_EXTERN_POLY(trelk::model::RandomBehaviourTO);
PB_EXTERN_POLY(trelk::model::RandomSelectorBehaviourTO);
PB_EXTERN_POLY(trelk::model::SelectionBehaviourTO);
PB_EXTERN_POLY(trelk::model::SequencialAlwaysBehaviourTO);
PB_EXTERN_POLY(trelk::model::SequencialUntilFailureBehaviourTO);
PB_EXTERN_POLY(trelk::model::TimerBehaviourTO);
