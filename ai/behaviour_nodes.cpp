/*
 * Turns configured behaviour templates into trees of runtime nodes and runs the composite,
 * decorator and conditional nodes. Building recurses: a template's CreateBehaviourTO makes its
 * node, and BuildBehaviour or BuildCondition makes the nodes below it. A run goes down the same
 * tree through Behave, and parents form their own result from what their children return. Progress
 * between runs lives in the nodes themselves, as an index, a counter or an elapsed time, so a tree
 * has to be kept from one run to the next. ConditionalActionTO lets errors pass, while the other
 * nodes turn a child's error into a result.
 */
#include "ai/behaviour_nodes.h"

#include <utility>


namespace trelk::ai {

// Hands the same mutex to every caller; a function-local static is initialised once even when
// several threads make the first call.
std::mutex& FrozenCopyMutex() {
  static std::mutex m;
  return m;
}

using model::BehaviourConditionTO;
using model::BehaviourTO;

protobuf::Poly<BehaviourTO> BuildBehaviour(const protobuf::Poly<gameconfig::BehaviourTemplate>& t) {
  if (!t) throw model::BehaviourError("a child template is missing");
  std::unique_ptr<protobuf::IPolyMessage> built = t->CreateBehaviourTO();
  // A template that builds nothing still gets a placeholder node, so the children after it keep
  // their positions in the parent's list.
  if (!built) return protobuf::Poly<BehaviourTO>::Make<model::UnknownBehaviourTO>();
  auto* node = dynamic_cast<BehaviourTO*>(built.get());
  if (node == nullptr) throw model::BehaviourError("a template built no behaviour node");
  // Ownership moves from built to the typed pointer below; without the release both would delete
  // the node. When the cast fails, built still owns the object and destroys it during the throw.
  built.release();
  return protobuf::Poly<BehaviourTO>(std::unique_ptr<BehaviourTO>(node));
}

protobuf::Poly<BehaviourConditionTO> BuildCondition(
    const protobuf::Poly<gameconfig::BehaviourConditionTemplate>& t) {
  if (!t) throw model::BehaviourError("a condition template is missing");
  std::unique_ptr<protobuf::IPolyMessage> built = t->CreateBehaviourConditionTO();
  // The placeholder is not an empty pointer, so ConditionalItemTO::Counts asks it for an answer
  // instead of counting the item outright.
  if (!built)
    return protobuf::Poly<BehaviourConditionTO>::Make<model::UnknownBehaviourConditionTO>();
  auto* node = dynamic_cast<BehaviourConditionTO*>(built.get());
  if (node == nullptr) throw model::BehaviourError("a template built no condition node");
  built.release();
  return protobuf::Poly<BehaviourConditionTO>(std::unique_ptr<BehaviourConditionTO>(node));
}

}  // namespace trelk::ai

namespace trelk::gameconfig::behaviours {

namespace {

// Children are built in template order, which is the order the sequences and the selection run
// them in. A missing child throws out of the loop, and the half-filled node goes with its
// unique_ptr.
template <class Node, class T>
std::unique_ptr<protobuf::IPolyMessage> BuildList(const T& t) {
  auto node = ai::WithTemplate<Node>(t);
  for (const auto& child : t.behaviour) node->behaviour.push_back(ai::BuildBehaviour(child));
  return node;
}

template <class Node, class T>
std::unique_ptr<protobuf::IPolyMessage> BuildDecorator(const T& t) {
  auto node = ai::WithTemplate<Node>(t);
  node->behaviour = ai::BuildBehaviour(t.behaviour);
  return node;
}

}  // namespace

std::unique_ptr<protobuf::IPolyMessage> SelectionBehaviour::CreateBehaviourTO() const {
  return BuildList<model::SelectionBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> SequencialUntilFailureBehaviour::CreateBehaviourTO() const {
  return BuildList<model::SequencialUntilFailureBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> SequencialAlwaysBehaviour::CreateBehaviourTO() const {
  return BuildList<model::SequencialAlwaysBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> RandomSelectorBehaviour::CreateBehaviourTO() const {
  return BuildList<model::RandomSelectorBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> InverterBehaviour::CreateBehaviourTO() const {
  return BuildDecorator<model::InverterBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> DelayBehaviour::CreateBehaviourTO() const {
  return BuildDecorator<model::DelayBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> RandomBehaviour::CreateBehaviourTO() const {
  return BuildDecorator<model::RandomBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> TimerBehaviour::CreateBehaviourTO() const {
  return BuildDecorator<model::TimerBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> ConditionalActionTemplate::CreateBehaviourTO() const {
  // Made without WithTemplate because this node has no template_ to fill. Both parts are required:
  // BuildCondition and BuildBehaviour throw when theirs is missing.
  auto node = std::make_unique<model::ConditionalActionTO>();
  node->condition = ai::BuildCondition(conditionTemplate);
  node->behaviour = ai::BuildBehaviour(behaviourTemplate);
  return node;
}

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

namespace {

using Code = BehaviourReturnCode;

// A child's result, an error raised below it counted as Failure.
Code RunCaught(const protobuf::Poly<BehaviourTO>& child, BehaviourContext& context,
               ReActor& reactor) {
  try {
    if (!child) return Code::Failure;
    return child->Behave(context, reactor);
  } catch (const std::exception&) {
    return Code::Failure;
  }
}

// A stored index outside the list (a state from a replay or a rejoin) restarts.
int32_t ResumeIndex(int32_t stored, size_t count) {
  // With a count of 3, a stored 2 resumes at 2, while 3 or -1 gives 0. An empty list also gives 0,
  // and the callers' loops then do not run.
  return stored < 0 || static_cast<size_t>(stored) >= count ? 0 : stored;
}

}  // namespace

// Children that fail before a Running one are not tried again while it runs. If child 0 fails and
// child 1 is Running, the index stays at 1 and the next call starts there; should child 1 then
// fail, child 2 is tried in the same call. An empty list is a Failure.
Code SelectionBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  size_t n = behaviour.size();
  for (auto i = static_cast<size_t>(ResumeIndex(lastBehaviourIndex, n)); i < n; ++i) {
    lastBehaviourIndex = static_cast<int32_t>(i);
    Code c = RunCaught(behaviour[i], context, reactor);
    if (c == Code::Success) {
      lastBehaviourIndex = 0;
      return Code::Success;
    }
    if (c == Code::Running) return Code::Running;
  }
  lastBehaviourIndex = 0;
  return Code::Failure;
}

// The mirror of the selection: Success moves on to the next child and Failure ends the run.
// Children that have succeeded are not repeated while a later one is Running. Both endings reset
// the index, and an empty list is a Success.
Code SequencialUntilFailureBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  size_t n = behaviour.size();
  for (auto i = static_cast<size_t>(ResumeIndex(lastBehaviourIndex, n)); i < n; ++i) {
    lastBehaviourIndex = static_cast<int32_t>(i);
    Code c = RunCaught(behaviour[i], context, reactor);
    if (c == Code::Running) return Code::Running;
    if (c != Code::Success) {
      lastBehaviourIndex = 0;
      return Code::Failure;
    }
  }
  lastBehaviourIndex = 0;
  return Code::Success;
}

// Ignores what the children return, Running included, so each call starts at the first child and
// no index is kept.
Code SequencialAlwaysBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  for (const auto& child : behaviour) {
    try {
      // Thrown only to reach the catch below: a missing child, like an error in one, ends the list
      // with Failure and the later children do not run.
      if (!child) throw BehaviourError("a child is missing");
      child->Behave(context, reactor);
    } catch (const std::exception&) {
      return Code::Failure;
    }
  }
  return Code::Success;
}

// Nothing remembers the chosen child, so after a Running result the next call draws again and may
// pick another one.
Code RandomSelectorBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  // Drawn even with no children: the record keeps the replay aligned.
  int32_t i = context.DrawWithRecord(0, static_cast<int32_t>(behaviour.size()));
  if (i < 0 || static_cast<size_t>(i) >= behaviour.size()) return Code::Failure;
  return RunCaught(behaviour[static_cast<size_t>(i)], context, reactor);
}

// A missing child and an error both count as Failure, which inverts to Success. Running passes
// through unchanged.
Code InverterBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  try {
    if (!behaviour) return Code::Success;
    switch (behaviour->Behave(context, reactor)) {
      case Code::Failure:
        return Code::Success;
      case Code::Success:
        return Code::Failure;
      case Code::Running:
        return Code::Running;
    }
    return Code::Success;
  } catch (const std::exception&) {
    return Code::Success;
  }
}

Code DelayBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  if (!template_) return Code::Failure;
  // With delayTimes 2, the first two calls return Running and leave the counter at 1 and 2; the
  // third resets it and runs the child.
  if (counter < template_->delayTimes) {
    ++counter;
    return Code::Running;
  }
  // Reset before the child runs, so a child that returns Running is called again only after a
  // whole new delay.
  counter = 0;
  return RunCaught(behaviour, context, reactor);
}

Code RandomBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  // The draw comes first: a node without its template still makes it.
  int32_t a = context.DrawWithRecord(0, 100);
  if (!template_) return Code::Failure;
  // Missing the chance gives Running, not Failure, so a sequence or selection above stays on this
  // node and draws again next time.
  if (a > template_->probability) return Code::Running;
  return RunCaught(behaviour, context, reactor);
}

Code TimerBehaviourTO::Behave(BehaviourContext& context, ReActor& reactor) {
  const auto& source = elapsedTimeFunction.get();
  // Calling an empty std::function would throw, so the missing source is answered here, before the
  // elapsed time changes.
  if (!source) return Code::Failure;
  int32_t step;
  try {
    step = source();
  } catch (const std::exception&) {
    return Code::Failure;
  }
  // The time step comes first: a node without its template still counts it.
  timeElapsed = common::WrapAdd(timeElapsed, step);
  if (!template_) return Code::Failure;
  // With timeToWait 100 and steps of 40, the totals 40 and 80 return Running and 120 runs the
  // child. The reset then drops the extra 20 instead of carrying it over.
  if (timeElapsed < template_->timeToWait) return Code::Running;
  timeElapsed = 0;
  return RunCaught(behaviour, context, reactor);
}

// The child is checked only once the condition holds, so a missing child goes unnoticed until
// then. The distinction between error and Failure matters to SequencialAlwaysBehaviourTO, which
// goes on after a returned Failure but stops at an error.
Code ConditionalActionTO::Behave(BehaviourContext& context, ReActor& reactor) {
  if (!condition) throw BehaviourError("the condition is missing");
  if (!condition->ConditionIsMet(context)) return Code::Failure;
  if (!behaviour) throw BehaviourError("the child is missing");
  return behaviour->Behave(context, reactor);
}

ConditionalItemTO ConditionalItemTO::From(const bt::ConditionalItemTemplate& t) {
  ConditionalItemTO e;
  e.itemTemplate = t.itemTemplate;
  // The test is needed because BuildCondition throws for a missing template, while an item may do
  // without a condition.
  if (t.conditionTemplate) e.condition = ai::BuildCondition(t.conditionTemplate);
  return e;
}

bool ConditionalItemTO::Counts(BehaviourContext& context) const {
  return !condition || condition->ConditionIsMet(context);
}

}  // namespace trelk::model

