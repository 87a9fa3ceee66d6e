// The rules of one chain during a battle: how its head advances and turns,
// where its hero stands, its speed, computed paths, bounces, and its life
// cycle (death, respawn, heroes, NPC behaviour, healing, power-ups). Keeps no
// battle state: every change lands in the chain and hero records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulation/battle_services.h"
#include "simulation/direction_service.h"
#include "simulation/path_finding.h"
#include "simulation/random_number_generator.h"

namespace trelk::simulation {

class BattleHeroService;
class BattleInitSettingsHelper;

// Raised when a chain and its hero disagree about which chain the hero leads.
class TrelkHeroLinkException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BattleTrelkService final : public TrelkService {
 public:
  BattleTrelkService(BattleConfigHandler& battleConfigHandler,
                     BattleInitSettingsHelper& battleInitSettingsHelper,
                     BattleHeroService& heroService, BattleModelHelper& battleModelHelper,
                     DirectionService& directionService, PathfindingService& pathfindingService);

  // ---- movement and turning
  void AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) override;
  // Replaces the oldest turning point by one at the hero.
  void AddTurningPoint(model::TrelkTO* trelk);
  void TurnOppositeDirection(BattleProcessContext& context, model::TrelkTO& trelk) override;
  void TurnOppositeDirection(model::TrelkTO& trelk);
  // The head step: where the head would be after this tick's move; the tick
  // loop stores it unless the chain is held.
  LongPosition MoveHeadCopy(const model::TrelkTO& trelk, int32_t tickNum) const;
  void UpdateHeroesPosition(model::TrelkTO& trelk, int32_t tickNum);
  static void UpdateHeroDistanceToHead(std::span<model::HeroTO* const> heroes, int32_t speed);
  void ReverseMoveHeroes(model::TrelkTO& trelk, int64_t distance);
  static void StopTrelk(model::TrelkTO& trelk) { trelk.isStopped = true; }
  static void ToggleLeaderMovement(model::TrelkTO* trelk, bool shouldMove);

  // ---- speed and effects
  int32_t GetTrelkSpeed(const model::TrelkTO& trelk, int32_t tickNum) const;
  int32_t GetTrelkRawSpeed(const model::TrelkTO& trelk) const;
  static void TickTrelkEffects(model::TrelkTO& trelk, int32_t currentTick);
  static void AddSpeedBoostEffect(model::TrelkTO& trelk, int32_t boostAmount, int32_t endTick,
                                  const std::optional<std::string>& uniqueId);
  static void RemoveEffect(model::TrelkTO& trelk, model::effects::EffectType effectType,
                           int32_t endTick);

  // ---- computed paths
  void FollowScheduledPath(model::TrelkTO& trelk);
  bool RequestPathForTrelk(BattleProcessContext& context, model::TrelkTO& trelk,
                           const LongPosition& position);
  bool UpdateCurrentTrelkPath(BattleProcessContext& context, model::TrelkTO& trelk,
                              const LongPosition& position);
  static void AbortCurrentPath(model::TrelkTO& trelk) { trelk.pathPoints.clear(); }
  bool CollidingWithObstacle(const model::TrelkTO& trelk, BattleProcessContext& context) const;
  // While one behaviour decides, nothing moves a chain and only an attack can
  // change the obstacles: between the scope's start and the next attack the
  // obstacle test of the chain last asked about, where it stands, is
  // remembered. Scopes nest; the outermost one starts and ends with nothing
  // remembered.
  void BeginObstacleMemo();
  void EndObstacleMemo();
  void ForgetObstacleMemo() { obstacleMemo_.valid = false; }

  // ---- bounds and queries
  // Throws TrelkHeroLinkException when the hero leads another chain.
  void UpdateTrelkBoundingBox(model::TrelkTO& trelk) const;
  // With the template of the chain's hero already at hand, when known.
  void UpdateTrelkBoundingBox(model::TrelkTO& trelk,
                              std::optional<const gameconfig::HeroTemplate*> heroTemplate) const;
  // The leader's box and circle as query shapes.
  std::optional<common::Rectangle> GetTrelkLeaderBoundingRectangle(
      const model::TrelkTO& trelk) const;
  std::optional<common::Circle> GetTrelkLeaderCollisionCircle(const model::TrelkTO& trelk) const;
  // The same with a template the leader may have: `hint` serves when its id
  // is the leader's template id (see LeaderHeroTemplateHint), else the
  // configuration is asked.
  std::optional<common::Rectangle> GetTrelkLeaderBoundingRectangle(
      const model::TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const;
  std::optional<common::Circle> GetTrelkLeaderCollisionCircle(
      const model::TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const;
  // Both shapes from one lookup of the leader's template.
  struct LeaderShapes {
    common::Rectangle box;
    common::Circle circle;
  };
  std::optional<LeaderShapes> GetTrelkLeaderShapes(const model::TrelkTO& trelk,
                                                   const gameconfig::HeroTemplate* hint) const;
  std::optional<model::BoundingBoxTO> GetTrelkLeaderDirectionBoundingBox(
      const model::TrelkTO& trelk, model::Direction direction, int64_t boundingRadiusBuffer) const;
  const gameconfig::HeroTemplate* GetTrelkLeaderHeroTemplate(const model::TrelkTO& trelk) const;
  const gameconfig::HeroTemplate* GetTrelkLeaderHeroTemplate(
      const model::TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const;
  // `leader`, the configuration's answer for the hero's template id now, as
  // a hint for the lookups above: kept only when its own id is that id, so
  // that a later equal id is known to get the same answer.
  static const gameconfig::HeroTemplate* LeaderHeroTemplateHint(
      const model::HeroTO* hero, const gameconfig::HeroTemplate* leader);
  model::TrelkTO* GetRandomTrelkFromDifferentTeam(model::BattleOngoingTO& progress,
                                                  RandomNumberGenerator& rng,
                                                  int32_t originTrelkMappedPlayerId) const;
  static bool GetPositionOfPlayerTrelkWithNoHeroes(model::BattleOngoingTO& progress,
                                                   LongPosition& position);

  static bool IsTrelkAlive(const model::TrelkTO& trelk) { return static_cast<bool>(trelk.hero); }
  static bool IsTrelkNPC(const model::TrelkTO& trelk) { return trelk.isNpcTrelk; }
  static bool IsTrelkMirror(const model::TrelkTO* trelk) { return trelk && trelk->isMirror; }
  static bool IsTrelkPlayer(const model::TrelkTO& trelk, model::BattleOngoingTO& progress);
  static bool IsTrelkPlayerSimulator(const model::TrelkTO& trelk, model::BattleOngoingTO& progress);
  static bool IsTrelkReadyForTick(const model::TrelkTO& trelk, int32_t) {
    return trelk.respawnTick < 1;
  }
  static bool ShouldKillTrelk(const model::TrelkTO& trelk) { return !trelk.hero && !trelk.isMirror; }
  bool IsLeaderProtected(BattleProcessContext& context, const model::TrelkTO& trelk) override;
  bool DoesHeroHaveLowHealth(const model::TrelkTO& trelk, int32_t lowHealthPercentage) const;

  // ---- collisions
  void CollideChangeDirection(BattleProcessContext& context, model::TrelkTO& trelk,
                              model::Direction collideIntoDirection,
                              const model::BoundingBoxTO* collideIntoBoundingBox) override;
  int32_t CalculateDistanceToBounceBack(const model::TrelkTO& trelk, int32_t edgeCheckBuffer,
                                        model::Direction collideIntoDirection,
                                        const model::BoundingBoxTO* collideIntoBoundingBox,
                                        int32_t tickNum) const;
  void CollideDizzyTrelk(BattleProcessContext& context, model::TrelkTO& trelk,
                         bool withoutDamage) override;

  // ---- life cycle
  void SetTrelkHero(model::TrelkTO& trelk, model::HeroTO hero,
                    const gameconfig::MapTemplate* mapTemplate, int32_t currentTickNum) const;
  model::HeroTO* CreateAndAddHeroToTrelk(const model::BattlePlayerInitHeroTO& initHero,
                                         model::TrelkTO& trelk, BattleProcessContext& context);
  // A hero change with shield hand-over (no rule of the battle calls it): the
  // new hero is attached only to a chain without one; a shield the previous
  // leader holds is handed over, so the leader loses it.
  void SetTrelkHero(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                    ActionEventQueue& actionEvents, model::TrelkTO& trelk,
                    const model::BattlePlayerInitHeroTO& initHero);
  // One call per spawn unit; `position` is the unit's index in the list.
  void AddNpcHeroToNpcTrelk(model::TrelkTO& npcTrelk, model::BattleOngoingTO& progress,
                            const gameconfig::NPCSpawnUnit& npcUnit, int32_t position,
                            const std::optional<std::string>& behaviourId,
                            ActionEventQueue& actionEvents) const;
  model::HeroTO* AddMinionToTrelk(BattleProcessContext& context, model::TrelkTO& trelk,
                                  const std::optional<std::string>& heroTemplateId, int32_t level);
  void TryKillingTrelk(BattleProcessContext& context, model::TrelkTO& trelk);
  void KillTrelk(model::TrelkTO& trelk, BattleProcessContext& context);
  void RespawnDeadTrelk(BattleProcessContext& context, model::TrelkTO& trelk);
  // Shields the chain's hero and shows it semi-transparent until the end of
  // the configured respawn invincibility, when a filed action lifts both.
  void AddRespawnInvincibilityToTrelk(BattleProcessContext& context, model::TrelkTO& trelk,
                                      model::BattleOngoingTO& progress);
  // Hands the behaviour tree the tick; does nothing for a chain without hero.
  // An error escaping the root counts as its failure.
  void BehaveNpcTrelk(BattleProcessContext& context, model::TrelkTO& trelk,
                      model::ReActor& reactor);
  int32_t HealTrelkByPercentage(model::TrelkTO& trelk, int32_t percentage,
                                ActionEventQueue& actionEvents);
  void ApplyPowerUpStatsToHeroes(model::TrelkTO& trelk) override;

  // What the leader templates are looked up in.
  const BattleConfigHandler* ConfigHandler() const { return battleConfigHandler_; }

  // Scratch of every path request, copied into a chain only when a path is found.
  std::vector<LongPosition> tempPathPoints;

 private:
  const gameconfig::GameConfig& Config() const { return *battleConfigHandler_->config; }
  const gameconfig::BattleConfig* BattleSettings() const;

  BattleConfigHandler* battleConfigHandler_;
  BattleInitSettingsHelper* battleInitSettingsHelper_;
  BattleHeroService* heroService_;
  BattleModelHelper* battleModelHelper_;
  DirectionService* directionService_;
  PathfindingService* pathfindingService_;

  struct ObstacleMemo {
    int32_t depth = 0;
    bool valid = false;
    const model::TrelkTO* trelk = nullptr;
    const BattleProcessContext* context = nullptr;
    LongPosition at;
    bool colliding = false;
  };
  mutable ObstacleMemo obstacleMemo_;
};

}  // namespace trelk::simulation
