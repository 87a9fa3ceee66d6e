#include "player/hero_helpers.h"

#include "foundation/common/int_math.h"
#include "player/player_services.h"

int32_t HeroStatsService::GetValuePercentageOfReferenceValue(int32_t referenceValue,
                                                             int32_t percentageOfReferenceValue) {
  // The wrapped product divided by 100 cannot overflow.
  return common::WrapMul(referenceValue, percentageOfReferenceValue) / 100;
}

bool PlayerHeroHelper::IsHeroUnlocked(const UserProfile& localPlayer,
                                      const std::string& heroTemplateId) {
  return localPlayer.player && localPlayer.player->heroes &&
         localPlayer.player->heroes->unlockedHeroes.Contains(heroTemplateId);
}
