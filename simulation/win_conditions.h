// The eight battle-end rules a map level can name. Everything an outcome
// depends on lives in the battle state, so snapshots, rollback and
// re-simulation reproduce it; the rule objects themselves are configuration,
// apart from two view values of the survive rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/win_conditions.h"
#include "simulation/battle_services.h"
#include "simulation/results.h"

namespace trelk::simulation {

// The win-condition group of the type registry.
void RegisterWinCondition(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::simulation

namespace trelk::simulation::wins {

using gameconfig::WinCondition;

// One row per chain of each initial team, teams in order. A team of two or
// more names one MVP unless `isDraw`: the most points, equal points going to
// the higher player id. A team member without a chain gets no row.
std::vector<model::BattlePlayerRankTO> BuildMVPRankings(model::BattleOngoingTO& progress,
                                                        const BattleTickConstants& tickConstants,
                                                        bool isDraw, const MVPPoints& scores);

// Initial players whose progress shows at least `lives` deaths.
int32_t GetNumberOfDeadPlayerTrelks(const BattleProcessContext& context, int32_t lives);

// A translation used as a format with one argument: "{0}" takes the value and
// doubled braces stand for one.
std::string FormatWithArgument(const std::string& format, int32_t argument);

class KillPlayerTeam : public protobuf::PolyMessage<KillPlayerTeam, WinCondition> {
 public:
  int32_t totalPlayerLives = 0;
  int32_t totalTeamMembers = 0;
  PB_FIELDS(PB_FIELD(1, totalPlayerLives), PB_FIELD(2, totalTeamMembers))

  // The life pool of one team.
  int32_t GetTotalTeamLives() const;

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

class KillBosses : public protobuf::PolyMessage<KillBosses, WinCondition> {
 public:
  PB_FIELDS()

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

class KillNPCTrelks : public protobuf::PolyMessage<KillNPCTrelks, WinCondition> {
 public:
  int32_t numOfNPCTrelksToKill = 0;
  int32_t holdToWinTicks = 0;
  PB_FIELDS(PB_FIELD(101, numOfNPCTrelksToKill), PB_FIELD(102, holdToWinTicks))

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

class CollectLoot : public protobuf::PolyMessage<CollectLoot, WinCondition> {
 public:
  int32_t totalLootToCollect = 0;
  int32_t holdToWinTicks = 0;
  PB_FIELDS(PB_FIELD(101, totalLootToCollect), PB_FIELD(102, holdToWinTicks))

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

// A team's battleTeamScore is its final place (1 best), 0 while it is in.
class SurviveWin : public protobuf::PolyMessage<SurviveWin, WinCondition> {
 public:
  // View state of the running battle: which player the view follows and
  // whether the local player has left. Neither is part of the battle state.
  protobuf::Transient<int32_t> aliveMappedPlayerId;
  protobuf::Transient<bool> endBattleForPlayer;
  PB_FIELDS()

  void EndBattleForPlayer() { endBattleForPlayer = true; }

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  bool IsBattleEndedForPlayer(BattleProcessContext& context, int32_t mappedPlayerId) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

class KillTower : public protobuf::PolyMessage<KillTower, WinCondition> {
 public:
  PB_FIELDS()

  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

// The defended base is the map's first base point; its player and that
// player's team defend, everybody else attacks.
class KillZombies : public protobuf::PolyMessage<KillZombies, WinCondition> {
 public:
  PB_FIELDS()

  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

// Ends on deaths; the winner is the team with the most kills.
class DeathmatchTeam : public protobuf::PolyMessage<DeathmatchTeam, WinCondition> {
 public:
  int32_t totalKills = 0;
  PB_FIELDS(PB_FIELD(1, totalKills))

  void OnTrelkKilled(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
  bool IsBattleEnded(BattleProcessContext& context) override;
  void GetBattleResult(model::BattleOngoingTO& progress, const BattleTickConstants& tickConstants,
                       BattleRepositoryFactory& repositoryFactory,
                       model::BattleResultTO& result) const override;
  std::string GetWinConditionString(const LocalisationRepository& localisation,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId) const override;
};

}  // namespace trelk::simulation::wins

PB_EXTERN_POLY(trelk::simulation::wins::CollectLoot);
PB_EXTERN_POLY(trelk::simulation::wins::DeathmatchTeam);
PB_EXTERN_POLY(trelk::simulation::wins::KillBosses);
PB_EXTERN_POLY(trelk::simulation::wins::KillNPCTrelks);
PB_EXTERN_POLY(trelk::simulation::wins::KillPlayerTeam);
PB_EXTERN_POLY(trelk::simulation::wins::KillTower);
PB_EXTERN_POLY(trelk::simulation::wins::KillZombies);
PB_EXTERN_POLY(trelk::simulation::wins::SurviveWin);
