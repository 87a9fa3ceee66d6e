/*
 * Answers upgrade questions for the hero screens from the local player's state and shares one
 * percentage rule. Ownership is tested by IsHeroUnlocked, on which EnoughPiecesToUpgradeAnything
 * relies before it reads a hero.
 */
#include "player/hero_helpers.h"

#include "foundation/common/int_math.h"
#include "player/game_logic.h"
#include "player/player_services.h"

// For example, 250 at 30 gives 7500 / 100 = 75, and -7 at 50 gives -350 / 100 = -3.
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

bool PlayerHeroHelper::EnoughPiecesToUpgradeAnything(const std::string& heroTemplateId,
                                                     GameLogicHandler& gameLogicHandler,
                                                     UserProfile& localPlayer) {
  // Asked before the ownership test, so a hero not yet owned can still give true.
  if (gameLogicHandler.EnoughPiecesToIncreaseHeroLevel(localPlayer, heroTemplateId)) return true;
  if (!IsHeroUnlocked(localPlayer, heroTemplateId)) return false;
  // Find is dereferenced unchecked because the ownership test above has proved player, heroes and
  // key present.
  const auto& hero = *localPlayer.player->heroes->unlockedHeroes.Find(heroTemplateId);
  for (const auto& entry : hero.unlockedSpells) {
    if (gameLogicHandler.EnoughCoinsToUpgradeSpell(localPlayer, heroTemplateId, entry.first)) {
      return true;
    }
  }
  return false;
}
