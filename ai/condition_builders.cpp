// Building the condition and probe nodes from their templates, kept apart from the rules:
// making each node and its template's frozen copy costs more compile memory than a rule.
#include "ai/behaviour_conditions.h"

#include "ai/behaviour_nodes.h"

namespace trelk::gameconfig::behaviours {

namespace {

using ai::WithTemplate;

// Builds an and/or node, which gets its conditions but no template. List order is kept, and an
// empty list gives a node without conditions. A missing entry makes BuildCondition throw, so no
// partly filled node is returned.
template <class Node>
std::unique_ptr<protobuf::IPolyMessage> BuildJoin(const ConditionTemplateList& list) {
  auto node = std::make_unique<Node>();
  for (const auto& c : list) node->condition.push_back(ai::BuildCondition(c));
  return node;
}

}  // namespace

std::unique_ptr<protobuf::IPolyMessage> AndConditionTemplate::CreateBehaviourConditionTO() const {
  return BuildJoin<model::AndConditionTO>(condition);
}
std::unique_ptr<protobuf::IPolyMessage> OrConditionTemplate::CreateBehaviourConditionTO() const {
  return BuildJoin<model::OrConditionTO>(condition);
}
// Written by hand because it needs both steps: WithTemplate attaches the template, and the inner
// condition is built separately. A missing inner condition throws.
std::unique_ptr<protobuf::IPolyMessage> NotConditionTemplate::CreateBehaviourConditionTO() const {
  auto node = WithTemplate<model::NotConditionTO>(*this);
  node->condition = ai::BuildCondition(condition);
  return node;
}

// Defines the builder for a condition whose node needs nothing beyond its template. A template
// with conditions nested in it has to build them itself, as NotConditionTemplate does, since this
// body would leave them unbuilt.
#define TRELK_BUILD_WITH_TEMPLATE(Template, Node)                                        \
  std::unique_ptr<protobuf::IPolyMessage> Template::CreateBehaviourConditionTO() const { \
    return WithTemplate<model::Node>(*this);                                             \
  }
// The first name is a template in this namespace, and the second is looked up in model. A wrong
// pairing is not caught by the macro itself, so keep the two names matched.
TRELK_BUILD_WITH_TEMPLATE(BehaviourStageConditionTemplate, BehaviourStageConditionTO)
TRELK_BUILD_WITH_TEMPLATE(TrelkDizzyConditionTemplate, TrelkDizzyConditionTO)
TRELK_BUILD_WITH_TEMPLATE(HeroHasLowHealthConditionTemplate, HeroHasLowHealthConditionTO)
TRELK_BUILD_WITH_TEMPLATE(IsClosestEnemyWeakerConditionTemplate, IsClosestEnemyWeakerConditionTO)
TRELK_BUILD_WITH_TEMPLATE(IsEnemyNearConditionTemplate, IsEnemyNearConditionTO)
TRELK_BUILD_WITH_TEMPLATE(IsEnemyTowerNearbyConditionTemplate, IsEnemyTowerNearbyConditionTO)
TRELK_BUILD_WITH_TEMPLATE(IsTrelkSpellActiveConditionTemplate, IsTrelkSpellActiveConditionTO)
TRELK_BUILD_WITH_TEMPLATE(ClosestEnemyTowerIsWeakConditionTemplate,
                          ClosestEnemyTowerIsWeakConditionTO)
TRELK_BUILD_WITH_TEMPLATE(OwnTeamHasWinningAmountOfEssenceConditionTemplate,
                          OwnTeamHasWinningAmountOfEssenceConditionTO)
TRELK_BUILD_WITH_TEMPLATE(EnemyTeamHasWinningAmountOfEssenceConditionTemplate,
                          EnemyTeamHasWinningAmountOfEssenceConditionTO)
TRELK_BUILD_WITH_TEMPLATE(CurrentPathFinalLocationIsNotNearbyConditionTemplate,
                          CurrentPathFinalLocationIsNotNearbyConditionTO)
TRELK_BUILD_WITH_TEMPLATE(ShouldDashConditionTemplate, ShouldDashConditionTO)
TRELK_BUILD_WITH_TEMPLATE(TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate,
                          TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO)
TRELK_BUILD_WITH_TEMPLATE(TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate,
                          TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO)
#undef TRELK_BUILD_WITH_TEMPLATE

std::unique_ptr<protobuf::IPolyMessage> IsCollidableNear::CreateBehaviourTO() const {
  // The probes from here on override CreateBehaviourTO, not CreateBehaviourConditionTO. They are
  // therefore placed in a tree as children through BuildBehaviour and answer with a return code,
  // not as the condition of a ConditionalActionTemplate.
  return WithTemplate<model::IsCollidableNearTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> IsCurrentDirectionFree::CreateBehaviourTO() const {
  return WithTemplate<model::IsCurrentDirectionFreeTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> IsTargetReached::CreateBehaviourTO() const {
  // Made without WithTemplate, so unlike the two probes above this node is handed nothing from its
  // template.
  return std::make_unique<model::IsTargetReachedTO>();
}

}  // namespace trelk::gameconfig::behaviours
