#pragma once

// The hero helpers of the hero screens and the client-wide context: the hero
// stats service with its percentage rule, and whether a hero is owned.

#include <cstdint>
#include <string>

#include "simulation/creation.h"

class GameLogicHandler;
class UserProfile;

// The battle's stat rules (GetHeroStats), plus the percentage rule that
// battle items share.
class HeroStatsService : public trelk::simulation::HeroStatsService {
 public:
  // reference × percentage in 32-bit two's complement (wrapping), divided by
  // 100 truncating toward zero.
  static int32_t GetValuePercentageOfReferenceValue(int32_t referenceValue,
                                                    int32_t percentageOfReferenceValue);
};

class PlayerHeroHelper {
 public:
  // Owned: the id is a key of the local player's heroes.
  static bool IsHeroUnlocked(const UserProfile& localPlayer, const std::string& heroTemplateId);
  // The pieces for the hero's next level (or its unlock) are there, or, for
  // an owned hero, the coins for some unlocked spell's next level.
  static bool EnoughPiecesToUpgradeAnything(const std::string& heroTemplateId,
                                            GameLogicHandler& gameLogicHandler,
                                            UserProfile& localPlayer);
};
