// Building the leaves' runtime nodes from their templates, kept apart from the rules: making
// each node and its template's frozen copy costs more compile memory than a rule.
#include "ai/leaves.h"

namespace trelk::gameconfig::behaviours {

namespace {

using ai::WithTemplate;

}  // namespace

std::unique_ptr<protobuf::IPolyMessage> Idle::CreateBehaviourTO() const {
  // Idle's node has no template member, so it is made bare instead of going through WithTemplate.
  return std::make_unique<model::IdleActionTO>();
}

// Stamps out the builder for a leaf whose node needs nothing beyond its template. The node type
// comes second, and WithTemplate's result converts to the base message pointer on return. A leaf
// with more to fill in needs its builder written out, like the one for the closest item below.
#define TRELK_BUILD_LEAF(Template, Node)                                        \
  std::unique_ptr<protobuf::IPolyMessage> Template::CreateBehaviourTO() const { \
    return WithTemplate<model::Node>(*this);                                    \
  }
TRELK_BUILD_LEAF(FreeSpaceChecker, FreeSpaceCheckerActionTO)
TRELK_BUILD_LEAF(TurnTo, TurnToActionTO)
TRELK_BUILD_LEAF(WalkRandomly, WalkRandomlyAndAttackTO)
TRELK_BUILD_LEAF(MobaNpcActionTemplate, MobaActionTO)
TRELK_BUILD_LEAF(PlayerSimulatorActionTemplate, PlayerSimulatorActionTO)
TRELK_BUILD_LEAF(TurnWhenHeroCollisionActionTemplate, TurnWhenHeroCollisionActionTO)
TRELK_BUILD_LEAF(StationaryActionTemplate, StationaryActionTO)
TRELK_BUILD_LEAF(FindRandomPathActionTemplate, FindRandomPathActionTO)
TRELK_BUILD_LEAF(AttackEnemyTowerActionTemplate, AttackEnemyTowerActionTO)
TRELK_BUILD_LEAF(FindPathToEnemyActionTemplate, FindPathToEnemyActionTO)
TRELK_BUILD_LEAF(FindPathToItemActionTemplate, FindPathToItemActionTO)
TRELK_BUILD_LEAF(MoveAwayActionTemplate, MoveAwayActionTO)
TRELK_BUILD_LEAF(MoveToHealingAreaActionTemplate, MoveToHealingAreaActionTO)
TRELK_BUILD_LEAF(AvoidEnemyActionTemplate, AvoidEnemyActionTO)
TRELK_BUILD_LEAF(AttackEnemyWithMostEssenceActionTemplate, AttackEnemyWithMostEssenceActionTO)
TRELK_BUILD_LEAF(DashActionTemplate, DashActionTO)
#undef TRELK_BUILD_LEAF

std::unique_ptr<protobuf::IPolyMessage> FindPathToClosestItemActionTemplate::CreateBehaviourTO()
    const {
  // The pointer keeps the concrete node type until the return, because the list filled below is
  // not reachable through IPolyMessage.
  auto node = WithTemplate<model::FindPathToClosestItemActionTO>(*this);
  // The entries keep the template's order, which decides ties in the node's Behave. An empty list
  // gives a node that reports Failure on each visit.
  for (const ConditionalItemTemplate& entry : conditionalItems) {
    node->conditionalItems.push_back(model::ConditionalItemTO::From(entry));
  }
  return node;
}

}  // namespace trelk::gameconfig::behaviours
