/*
 * Sorts two player ids into a relation and picks the colour that shows it.
 */
#include "presentation/views/view_relation.h"

#include "simulation/battle_model.h"
#include "ui/widgets/color_x.h"

ViewPlayerRelation RelationBetween(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams, int32_t a,
                                   int32_t b) {
  if (a == b) return ViewPlayerRelation::Myself;
  // Asked before the -1 test, so a shared team wins over None.
  if (trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(teams, a, b)) return ViewPlayerRelation::SameTeam;
  if (a == -1 || b == -1) return ViewPlayerRelation::None;
  return ViewPlayerRelation::Enemy;
}

platform::ui::Color ViewCreatingHelper::GetHealtBarRelationColor(ViewPlayerRelation relation) {
  switch (relation) {
    case ViewPlayerRelation::SameTeam: return ColorX::FromHex(kSameTeamColor);
    case ViewPlayerRelation::Myself: return ColorX::FromHex(kMyselfColor);
    default: return ColorX::FromHex(kEnemyColor);
  }
}

platform::ui::Color ViewCreatingHelper::GetPlayerColorWithoutSelf(ViewPlayerRelation relation) {
  // None counts as a friend here, while GetHealtBarRelationColor gives it the enemy colour.
  return ColorX::FromHex(relation == ViewPlayerRelation::Enemy ? kEnemyColor : kSameTeamColor);
}
