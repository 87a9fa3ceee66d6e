// The rules of one hero in battle: effective stats, hit points, shields,
// timed stat changes, creation and the drop on death. Towers and bases are
// heroes too. Keeps no battle state: everything lands in the hero records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/battle_services.h"

namespace trelk::simulation {

class BattleHeroService final : public HeroService {
 public:
  explicit BattleHeroService(BattleConfigHandler& battleConfigHandler);

  // Effective stats: base plus combined; a null hero gives 0 where noted.
  static int32_t GetHeroMaxHealth(const model::HeroTO* hero);          // null: 0
  static int32_t GetHeroAttackPower(const model::HeroTO* hero);        // null: 0
  static int32_t GetHeroDefencePercentage(const model::HeroTO* hero);  // null: 0
  static int32_t GetHeroAttackCooldownTicks(const model::HeroTO& hero);
  static int64_t GetHeroAttackRange(const model::HeroTO& hero);
  // 0 while stopped; a base speed of 0 takes defaultSpeed.
  static int32_t GetHeroSpeed(const model::HeroTO& hero, int32_t defaultSpeed);

  // Any shieldEndTick above 0 shields, whatever the tick.
  static bool IsHeroShielded(const model::HeroTO* hero);
  static bool HasShield(const model::HeroTO* hero, int32_t currentTick);
  void SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) override;
  void DisableHeroShield(model::HeroTO& hero) { SetHeroShield(hero, 0); }
  static bool IsHeroInvisible(const model::HeroTO* hero);
  static void SetInvisible(model::HeroTO* hero, bool invisibility);

  // Never negative: no combination of defence, amount and the player's
  // damage percentage heals the hero.
  int32_t DamageHero(BattleProcessContext& context, model::HeroTO& hero, int32_t damage,
                     int32_t attackerMappedPlayerId) override;
  int32_t DamageHero(BattleProcessContext& context, model::HeroTO* hero, int32_t damage,
                     int32_t attackerMappedPlayerId);
  int32_t DamageHeroByPercentage(BattleProcessContext& context, model::HeroTO& hero,
                                 int32_t damagePercent, int32_t attackerMappedPlayerId) override;
  static int32_t HealHero(model::HeroTO& hero, int32_t healingAmount);
  static int32_t HealHeroByPercentage(model::HeroTO& hero, int32_t healingPercentage);
  int32_t HealHeroByPercentage(BattleProcessContext& context, model::HeroTO& hero,
                               int32_t percentage) override;
  static void KillHero(model::HeroTO* hero);
  static void ApplyDeathTime(model::HeroTO* defender, int32_t deathTick);
  // Drops one item of the map's death-drop list at the hero's position.
  void OnHeroKilled(BattleProcessContext& context, model::HeroTO& killedHero);

  static void AddHeroSpeed(model::HeroTO& hero, int32_t deltaAmount);
  void SetAttackCooldownBuff(model::HeroTO& hero, int32_t amount);
  // Once per collision slow; the restore is filed at scheduleTicks.
  void ReduceSpeedDueToCollision(BattleProcessContext& context, int32_t trelkId,
                                 model::HeroTO& leader, int32_t scheduleTicks);
  // Keeps the hero's whole-percent share of its health.
  static void ApplyTrelkPowerUpStatus(model::HeroTO* hero, const model::PowerUpInfo& status);

  static model::HeroTO CreateHero(const model::BattlePlayerInitHeroTO& playerInitHero,
                                  int32_t newHeroId, int32_t mappedPlayerId);
  static model::HeroTO CreateHero(const model::BattlePlayerInitHeroTO& playerInitHero,
                                  int32_t heroId);
  // Empty when the hero or its level template is missing (logged).
  std::optional<model::HeroTO> CreateNpcHero(const std::optional<std::string>& npcHeroTemplateId,
                                             int32_t heroLevel, int32_t heroId,
                                             const std::optional<std::string>& skinId) const;
  static model::HeroTO CreateClonedHeroFromOriginal(int32_t heroId,
                                                    const model::HeroTO& originalHero);
  static std::vector<int32_t> GetHeroIDsFromHeroTOs(const std::vector<model::HeroTO>& heroes);

 private:
  static model::HeroStatsTO& Combined(model::HeroTO& hero);
  const gameconfig::GameConfig& Config() const { return *battleConfigHandler_->config; }

  BattleConfigHandler* battleConfigHandler_;
};

}  // namespace trelk::simulation
