#include "presentation/views/view_relation.h"

#include "ui/widgets/color_x.h"

platform::ui::Color ViewCreatingHelper::GetHealtBarRelationColor(ViewPlayerRelation relation) {
  switch (relation) {
    case ViewPlayerRelation::SameTeam: return ColorX::FromHex(kSameTeamColor);
    case ViewPlayerRelation::Myself: return ColorX::FromHex(kMyselfColor);
    default: return ColorX::FromHex(kEnemyColor);
  }
}

platform::ui::Color ViewCreatingHelper::GetPlayerColorWithoutSelf(ViewPlayerRelation relation) {
  return ColorX::FromHex(relation == ViewPlayerRelation::Enemy ? kEnemyColor : kSameTeamColor);
}
