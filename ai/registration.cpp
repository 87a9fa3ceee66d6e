/*
 * Enters the behaviour kinds in the registry, so that a number together with a base type picks out
 * one concrete type. Four groups follow each other: node templates, the runtime nodes built from
 * them, condition templates and runtime conditions. A template and its runtime counterpart carry
 * the same number under different bases, which makes the template groups and the runtime groups
 * mirror each other line by line. The leaves are handed to RegisterLeaves at the end, with the
 * same registry.
 */
#include "ai/behaviour_conditions.h"
#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "ai/leaves.h"

namespace trelk::ai {

// The two namespaces are opened together, and the TO suffix keeps a runtime type's name apart from
// its template's. The template bases sit one level above behaviours, so they need using
// declarations of their own.
void RegisterBehaviours(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::behaviours;
  using namespace model;
  using gameconfig::BehaviourConditionTemplate;
  using gameconfig::BehaviourTemplate;

  // A number is unique within its base, not across the table: 103 is RandomSelectorBehaviour here,
  // RandomSelectorBehaviourTO among the nodes and AndConditionTemplate among the condition
  // templates.
  r.Register<SelectionBehaviour, BehaviourTemplate>(100);
  r.Register<SequencialUntilFailureBehaviour, BehaviourTemplate>(101);
  r.Register<SequencialAlwaysBehaviour, BehaviourTemplate>(102);
  r.Register<RandomSelectorBehaviour, BehaviourTemplate>(103);
  r.Register<InverterBehaviour, BehaviourTemplate>(104);
  r.Register<DelayBehaviour, BehaviourTemplate>(105);
  r.Register<RandomBehaviour, BehaviourTemplate>(106);
  r.Register<TimerBehaviour, BehaviourTemplate>(107);
  r.Register<IsCollidableNear, BehaviourTemplate>(111);
  r.Register<IsCurrentDirectionFree, BehaviourTemplate>(112);
  r.Register<IsTargetReached, BehaviourTemplate>(113);
  r.Register<ConditionalActionTemplate, BehaviourTemplate>(136);

  // Keep these numbers equal to those of the templates above; a new composite or probe needs a
  // line in both groups.
  r.Register<SelectionBehaviourTO, BehaviourTO>(100);
  r.Register<SequencialUntilFailureBehaviourTO, BehaviourTO>(101);
  r.Register<SequencialAlwaysBehaviourTO, BehaviourTO>(102);
  r.Register<RandomSelectorBehaviourTO, BehaviourTO>(103);
  r.Register<InverterBehaviourTO, BehaviourTO>(104);
  r.Register<DelayBehaviourTO, BehaviourTO>(105);
  r.Register<RandomBehaviourTO, BehaviourTO>(106);
  r.Register<TimerBehaviourTO, BehaviourTO>(107);
  r.Register<IsCollidableNearTO, BehaviourTO>(111);
  r.Register<IsCurrentDirectionFreeTO, BehaviourTO>(112);
  r.Register<IsTargetReachedTO, BehaviourTO>(113);
  r.Register<ConditionalActionTO, BehaviourTO>(136);

  // Conditions have a base of their own, so their numbers start again at 101 without clashing with
  // the nodes. The gaps, such as 106 and 110, are numbers this function leaves unregistered for
  // conditions; do not close them by renumbering.
  r.Register<IsClosestEnemyWeakerConditionTemplate, BehaviourConditionTemplate>(101);
  r.Register<IsEnemyNearConditionTemplate, BehaviourConditionTemplate>(102);
  r.Register<AndConditionTemplate, BehaviourConditionTemplate>(103);
  r.Register<HeroHasLowHealthConditionTemplate, BehaviourConditionTemplate>(104);
  r.Register<CurrentPathFinalLocationIsNotNearbyConditionTemplate, BehaviourConditionTemplate>(105);
  r.Register<TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate,
             BehaviourConditionTemplate>(107);
  r.Register<BehaviourStageConditionTemplate, BehaviourConditionTemplate>(108);
  r.Register<TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate,
             BehaviourConditionTemplate>(109);
  r.Register<IsEnemyTowerNearbyConditionTemplate, BehaviourConditionTemplate>(111);
  r.Register<OrConditionTemplate, BehaviourConditionTemplate>(112);
  r.Register<NotConditionTemplate, BehaviourConditionTemplate>(114);
  r.Register<ClosestEnemyTowerIsWeakConditionTemplate, BehaviourConditionTemplate>(115);
  r.Register<TrelkDizzyConditionTemplate, BehaviourConditionTemplate>(116);
  r.Register<IsTrelkSpellActiveConditionTemplate, BehaviourConditionTemplate>(117);
  r.Register<OwnTeamHasWinningAmountOfEssenceConditionTemplate, BehaviourConditionTemplate>(119);
  r.Register<EnemyTeamHasWinningAmountOfEssenceConditionTemplate, BehaviourConditionTemplate>(120);
  r.Register<ShouldDashConditionTemplate, BehaviourConditionTemplate>(121);

  // The same seventeen numbers as the condition templates, now for the runtime conditions that
  // ConditionalActionTO and the And, Or and Not conditions work with.
  r.Register<IsClosestEnemyWeakerConditionTO, BehaviourConditionTO>(101);
  r.Register<IsEnemyNearConditionTO, BehaviourConditionTO>(102);
  r.Register<AndConditionTO, BehaviourConditionTO>(103);
  r.Register<HeroHasLowHealthConditionTO, BehaviourConditionTO>(104);
  r.Register<CurrentPathFinalLocationIsNotNearbyConditionTO, BehaviourConditionTO>(105);
  r.Register<TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO, BehaviourConditionTO>(107);
  r.Register<BehaviourStageConditionTO, BehaviourConditionTO>(108);
  r.Register<TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO, BehaviourConditionTO>(109);
  r.Register<IsEnemyTowerNearbyConditionTO, BehaviourConditionTO>(111);
  r.Register<OrConditionTO, BehaviourConditionTO>(112);
  r.Register<NotConditionTO, BehaviourConditionTO>(114);
  r.Register<ClosestEnemyTowerIsWeakConditionTO, BehaviourConditionTO>(115);
  r.Register<TrelkDizzyConditionTO, BehaviourConditionTO>(116);
  r.Register<IsTrelkSpellActiveConditionTO, BehaviourConditionTO>(117);
  r.Register<OwnTeamHasWinningAmountOfEssenceConditionTO, BehaviourConditionTO>(119);
  r.Register<EnemyTeamHasWinningAmountOfEssenceConditionTO, BehaviourConditionTO>(120);
  r.Register<ShouldDashConditionTO, BehaviourConditionTO>(121);

  // Leaves share the registry with the kinds above, so a leaf registered under BehaviourTemplate
  // or BehaviourTO must avoid 100 to 107, 111 to 113 and 136.
  RegisterLeaves(r);
}

}  // namespace trelk::ai
