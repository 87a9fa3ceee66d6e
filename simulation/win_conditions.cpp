#include "simulation/win_conditions.h"

#include <algorithm>
#include <map>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/root_config.h"
#include "simulation/battle_model.h"
#include "simulation/loot_service.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

using namespace wins;

void RegisterWinCondition(protobuf::TrelkPolyRegistry& r) {
  r.Register<KillPlayerTeam, WinCondition>(gameconfig::wins::kKillPlayerTeamType);
  r.Register<KillBosses, WinCondition>(gameconfig::wins::kKillBossesType);
  r.Register<KillNPCTrelks, WinCondition>(gameconfig::wins::kKillNPCTrelksType);
  r.Register<CollectLoot, WinCondition>(gameconfig::wins::kCollectLootType);
  r.Register<SurviveWin, WinCondition>(gameconfig::wins::kSurviveWinType);
  r.Register<KillTower, WinCondition>(gameconfig::wins::kKillTowerType);
  r.Register<KillZombies, WinCondition>(gameconfig::wins::kKillZombiesType);
  r.Register<DeathmatchTeam, WinCondition>(gameconfig::wins::kDeathmatchTeamType);
}

}  // namespace trelk::simulation

namespace trelk::simulation::wins {

using model::BattleOngoingTO;
using model::BattleResultTO;
using model::BattleRewardType;
using model::TrelkTO;

namespace {

const model::BattleInitTO& InitOf(const BattleTickConstants& tickConstants) {
  return *tickConstants.battleInitSettings;
}

int32_t GetTeamId(const BattleOngoingTO& progress, int32_t mappedPlayerId) {
  return battle_model_helper::GetTeamId(mappedPlayerId, progress.teams);
}

int32_t PlayerCount(const BattleProcessContext& context) {
  return context.tickConstants->mapTemplate->playerCount;
}

const gameconfig::MVPScores& MvpScoresOf(BattleRepositoryFactory& factory) {
  static const gameconfig::MVPScores kNone;
  const gameconfig::RootConfig* root =
      factory.battleConfigHandler ? factory.battleConfigHandler->Root() : nullptr;
  return root && root->mvpScores ? *root->mvpScores : kNone;
}

// Only a replay's state carries a result, the verified one.
void StartResult(const BattleOngoingTO& progress, BattleResultTO& result) {
  if (progress.result) result.isVerified = progress.result->isVerified;
}

void AddOutcome(BattleResultTO& result, int32_t mappedPlayerId, BattleRewardType type) {
  result.results.push_back(BattleResultHelper::CreatePlayerBattleResult(mappedPlayerId, type));
}

void AddToPoints(MVPPoints& points, int32_t owner, int32_t amount) {
  auto it = points.find(owner);
  if (it != points.end()) it->second = common::WrapAdd(it->second, amount);
}

int32_t PlayerKillsOf(BattleOngoingTO& progress, int32_t teamId) {
  int32_t kills = 0;
  for (const TrelkTO* t : progress.GetTrelksOnTeam(teamId)) {
    if (t) kills = common::WrapAdd(kills, t->GetStat(model::MVPStat::PlayerKill));
  }
  return kills;
}

void SetTeamScore(BattleResultTO& result, int32_t teamId, int32_t score) {
  model::BattleTeamScoreTO s;
  s.teamId = teamId;
  s.score = score;
  result.teamsScore.Set(teamId, std::move(s));
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Outcomes of the team kinds: with a winner its players win and the rest
// lose; without one, players of the `stillIn` teams draw and the rest lose.
void TeamOutcomes(const model::BattleInitTO& init, const std::vector<int32_t>& stillIn,
                  BattleResultTO& result) {
  for (const model::BattlePlayerInitTO& p : init.players) {
    if (result.winnerTeamId == 0) {
      AddOutcome(result, p.mappedPlayerId,
                 Contains(stillIn, p.teamId) ? BattleRewardType::Draw : BattleRewardType::Lose);
    } else if (p.teamId == result.winnerTeamId) {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Win);
      result.winnerIds.push_back(p.mappedPlayerId);
    } else {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Lose);
    }
  }
}

// The timer lasts in the state; once it has run out the battle is over
// whatever the end state says now.
template <class EndState>
bool HoldTimer(BattleOngoingTO& progress, int32_t holdToWinTicks, EndState endState) {
  if (progress.battleEndByPlayerTick > 0 && progress.tickNum >= progress.battleEndByPlayerTick) {
    return true;
  }
  if (!endState()) {
    progress.battleEndByPlayerTick = 0;
  } else if (progress.battleEndByPlayerTick < 1) {
    progress.battleEndByPlayerTick = common::WrapAdd(progress.tickNum, holdToWinTicks);
  }
  return false;
}

bool AnyTeamScoreReaches(BattleProcessContext& context, int32_t target) {
  for (int32_t teamId : InitOf(*context.tickConstants).teamIds) {
    if (context.progress->GetTeamProgressByTeamId(teamId)->battleTeamScore >= target) return true;
  }
  return false;
}

void AddCountedDeath(BattleProcessContext& context, const TrelkTO& trelk) {
  if (trelk.isMirror) return;
  if (model::BattleTeamProgressTO* team =
          context.progress->GetTeamProgressByPlayer(trelk.mappedPlayerId)) {
    team->battleTeamScore = common::WrapAdd(team->battleTeamScore, 1);
  }
}

// The view follows the first player chain still alive.
int32_t FollowFirstAlivePlayer(BattleProcessContext& context) {
  const TrelkTO* alive = context.progress->GetFirstAlivePlayerTrelk();
  if (!alive) return 0;
  context.actionEvents->Enqueue<FollowTargetEvent>(alive->trelkId, -1);
  return alive->mappedPlayerId;
}

}  // namespace

std::vector<model::BattlePlayerRankTO> BuildMVPRankings(BattleOngoingTO& progress,
                                                        const BattleTickConstants& tickConstants,
                                                        bool isDraw, const MVPPoints& scores) {
  auto pointsOf = [&scores](int32_t owner) {
    auto it = scores.find(owner);
    return it == scores.end() ? 0 : it->second;
  };
  std::vector<model::BattlePlayerRankTO> rows;
  for (int32_t teamId : InitOf(tickConstants).teamIds) {
    std::vector<TrelkTO*> members = progress.GetTrelksOnTeam(teamId);
    // A team entry without a chain is no member of the ranking.
    members.erase(std::remove(members.begin(), members.end(), nullptr), members.end());
    int32_t best = 0;
    int32_t mvpId = -1;
    if (!isDraw && members.size() >= 2) {
      for (const TrelkTO* t : members) {
        const int32_t points = pointsOf(t->mappedPlayerId);
        if (points > best || (points == best && t->mappedPlayerId > mvpId)) {
          best = points;
          mvpId = t->mappedPlayerId;
        }
      }
    }
    for (const TrelkTO* t : members) {
      rows.push_back(BattleResultHelper::CreatePlayerBattleRank(
          t->mappedPlayerId, 0, pointsOf(t->mappedPlayerId), t->mappedPlayerId == mvpId));
    }
  }
  return rows;
}

int32_t GetNumberOfDeadPlayerTrelks(const BattleProcessContext& context, int32_t lives) {
  int32_t dead = 0;
  for (const model::BattlePlayerInitTO& p : InitOf(*context.tickConstants).players) {
    const model::BattlePlayerOngoingTO* progress =
        context.progress->playerProgress.Find(p.mappedPlayerId);
    if (progress && progress->numberOfTimesDied >= lives) ++dead;
  }
  return dead;
}

std::string FormatWithArgument(const std::string& format, int32_t argument) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
    } else if (format.compare(i, 3, "{0}") == 0) {
      out += std::to_string(argument);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// ---------------------------------------------------------------- KillPlayerTeam

int32_t KillPlayerTeam::GetTotalTeamLives() const {
  return common::WrapMul(totalPlayerLives, totalTeamMembers);
}

void KillPlayerTeam::OnTrelkKilled(BattleProcessContext& context, TrelkTO& trelk) {
  AddCountedDeath(context, trelk);
}

bool KillPlayerTeam::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO& trelk) {
  return trelk.GetDeaths() < totalPlayerLives;
}

bool KillPlayerTeam::IsBattleEnded(BattleProcessContext& context) {
  return AnyTeamScoreReaches(context, GetTotalTeamLives());
}

void KillPlayerTeam::GetBattleResult(BattleOngoingTO& progress,
                                     const BattleTickConstants& tickConstants,
                                     BattleRepositoryFactory& repositoryFactory,
                                     BattleResultTO& result) const {
  StartResult(progress, result);
  const model::BattleInitTO& init = InitOf(tickConstants);
  const int32_t pool = GetTotalTeamLives();
  std::vector<int32_t> standing;
  for (int32_t teamId : init.teamIds) {
    if (progress.GetTeamProgressByTeamId(teamId)->battleTeamScore < pool) {
      standing.push_back(teamId);
    }
  }
  if (standing.size() == 1) {
    result.winnerTeamId = standing[0];
  } else if (standing.size() == 2) {
    const int32_t a = progress.GetTeamProgressByTeamId(standing[0])->battleTeamScore;
    const int32_t b = progress.GetTeamProgressByTeamId(standing[1])->battleTeamScore;
    if (a != b) result.winnerTeamId = a < b ? standing[0] : standing[1];
  }
  TeamOutcomes(init, standing, result);

  const gameconfig::MVPScores& prices = MvpScoresOf(repositoryFactory);
  MVPPoints points = CalculateScores(prices, progress.trelks);
  // Every chain left in the list, a surviving mirror copy included, brings
  // its owner the bonus for its own remaining lives; owners without points
  // (plain NPC chains) are not scored.
  for (const TrelkTO& t : progress.trelks) {
    const int32_t lives = std::max(0, common::WrapSub(totalPlayerLives, t.GetDeaths()));
    AddToPoints(points, t.mappedPlayerId, common::WrapMul(prices.scorePerRemainingLifeAtEnd, lives));
  }
  result.rankings = BuildMVPRankings(progress, tickConstants, result.winnerTeamId < 1, points);
  for (int32_t teamId : init.teamIds) SetTeamScore(result, teamId, PlayerKillsOf(progress, teamId));
}

std::string KillPlayerTeam::GetWinConditionString(const LocalisationRepository& localisation,
                                                  const BattleOngoingTO&, int32_t) const {
  return localisation.GetTranslation("WinCondition_KillLives");
}

// ---------------------------------------------------------------- KillBosses

void KillBosses::OnTrelkKilled(BattleProcessContext& context, TrelkTO&) {
  FollowFirstAlivePlayer(context);
}

bool KillBosses::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return false; }

namespace {
int32_t BossCount(const BattleTickConstants& tickConstants) {
  const gameconfig::MapLevelTemplate* level = tickConstants.mapLevelTemplate;
  return level ? static_cast<int32_t>(level->bossTrelk.size()) : 0;
}
}  // namespace

bool KillBosses::IsBattleEnded(BattleProcessContext& context) {
  const auto players = static_cast<int32_t>(InitOf(*context.tickConstants).players.size());
  return GetNumberOfDeadPlayerTrelks(context, 1) >= players ||
         context.progress->numOfKilledBosses >= BossCount(*context.tickConstants);
}

void KillBosses::GetBattleResult(BattleOngoingTO& progress,
                                 const BattleTickConstants& tickConstants,
                                 BattleRepositoryFactory&, BattleResultTO& result) const {
  StartResult(progress, result);
  const bool won = progress.numOfKilledBosses >= BossCount(tickConstants);
  const TrelkTO* last = nullptr;
  for (const TrelkTO& t : progress.trelks) {
    if (!t.IsPlayerTrelk()) continue;
    AddOutcome(result, t.mappedPlayerId, won ? BattleRewardType::Win : BattleRewardType::Lose);
    last = &t;
  }
  if (won) result.winnerTeamId = last ? GetTeamId(progress, last->mappedPlayerId) : -1;
}

std::string KillBosses::GetWinConditionString(const LocalisationRepository& localisation,
                                              const BattleOngoingTO&, int32_t) const {
  return localisation.GetTranslation("WinCondition_Coop");
}

// ---------------------------------------------------------------- KillNPCTrelks

void KillNPCTrelks::OnTrelkKilled(BattleProcessContext&, TrelkTO&) {}

bool KillNPCTrelks::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return false; }

bool KillNPCTrelks::IsBattleEnded(BattleProcessContext& context) {
  return HoldTimer(*context.progress, holdToWinTicks, [&] {
    return GetNumberOfDeadPlayerTrelks(context, 1) >= PlayerCount(context) ||
           context.progress->numOfKilledNPCTrelks >= numOfNPCTrelksToKill;
  });
}

void KillNPCTrelks::GetBattleResult(BattleOngoingTO& progress, const BattleTickConstants&,
                                    BattleRepositoryFactory&, BattleResultTO& result) const {
  StartResult(progress, result);
  if (progress.numOfKilledNPCTrelks < numOfNPCTrelksToKill) return;
  auto first = std::find_if(progress.trelks.begin(), progress.trelks.end(),
                            [](const TrelkTO& t) { return t.IsPlayerTrelk(); });
  if (first == progress.trelks.end()) {
    result.winnerTeamId = -1;
    return;
  }
  AddOutcome(result, first->mappedPlayerId, BattleRewardType::Win);
  result.winnerIds.push_back(first->mappedPlayerId);
  result.winnerTeamId = GetTeamId(progress, first->mappedPlayerId);
  if (const model::BattleTeamProgressTO* team = progress.teamProgress.Find(result.winnerTeamId)) {
    result.winnerInGameCoins = team->battleTeamScore;
  }
}

std::string KillNPCTrelks::GetWinConditionString(const LocalisationRepository& localisation,
                                                 const BattleOngoingTO&, int32_t) const {
  return FormatWithArgument(localisation.GetTranslation("WinCondition_PvE"), numOfNPCTrelksToKill);
}

// ---------------------------------------------------------------- CollectLoot

void CollectLoot::OnTrelkKilled(BattleProcessContext& context, TrelkTO& trelk) {
  if (trelk.isMirror) return;
  const int32_t amount = trelk.lootCollected;
  trelk.lootCollected = 0;
  if (model::BattleTeamProgressTO* team =
          context.progress->GetTeamProgressByPlayer(trelk.mappedPlayerId)) {
    team->battleTeamScore = common::WrapSub(team->battleTeamScore, amount);
  }
  const common::LongPosition at = trelk.trelkPosition ? *trelk.trelkPosition : common::LongPosition();
  if (LootService* loot = context.repositoryFactory->lootService.get()) {
    loot->DropLoot(amount, context, at);
  }
}

bool CollectLoot::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return true; }

bool CollectLoot::IsBattleEnded(BattleProcessContext& context) {
  return HoldTimer(*context.progress, holdToWinTicks,
                   [&] { return AnyTeamScoreReaches(context, totalLootToCollect); });
}

void CollectLoot::GetBattleResult(BattleOngoingTO& progress,
                                  const BattleTickConstants& tickConstants,
                                  BattleRepositoryFactory& repositoryFactory,
                                  BattleResultTO& result) const {
  StartResult(progress, result);
  // The loot the player chains carry now, teams in order of first sight.
  std::vector<LootTeam> teams;
  int32_t highest = 0;
  for (const TrelkTO& t : progress.trelks) {
    if (!t.IsPlayerTrelk()) continue;
    const model::BattlePlayerOngoingTO* owner = progress.playerProgress.Find(t.mappedPlayerId);
    if (!owner) continue;
    auto team = std::find_if(teams.begin(), teams.end(),
                             [&](const LootTeam& l) { return l.teamId == owner->teamId; });
    if (team == teams.end()) team = teams.insert(teams.end(), LootTeam(owner->teamId));
    team->AddPlayer(t.mappedPlayerId);
    team->totalLoot = common::WrapAdd(team->totalLoot, t.lootCollected);
    highest = std::max(highest, team->totalLoot);
  }
  std::vector<const LootTeam*> winning;
  std::vector<const LootTeam*> others;
  for (const LootTeam& team : teams) {
    const bool wins = highest >= totalLootToCollect && team.totalLoot == highest;
    (wins ? winning : others).push_back(&team);
  }
  const BattleRewardType winnerType =
      winning.size() == 1 ? BattleRewardType::Win : BattleRewardType::Draw;
  const BattleRewardType otherType =
      winning.size() == 1 ? BattleRewardType::Lose : BattleRewardType::Draw;
  if (winning.size() == 1) {
    result.winnerTeamId = winning[0]->teamId;
    result.winnerIds = winning[0]->players;
  }
  for (const LootTeam* team : winning) {
    for (int32_t player : team->players) AddOutcome(result, player, winnerType);
  }
  for (const LootTeam* team : others) {
    for (int32_t player : team->players) AddOutcome(result, player, otherType);
  }

  const gameconfig::MVPScores& prices = MvpScoresOf(repositoryFactory);
  MVPPoints points = CalculateScores(prices, progress.trelks);
  for (int32_t teamId : InitOf(tickConstants).teamIds) {
    std::vector<TrelkTO*> members = progress.GetTrelksOnTeam(teamId);
    int32_t most = 0;
    for (const TrelkTO* t : members) {
      if (t) most = std::max(most, t->lootCollected);
    }
    for (const TrelkTO* t : members) {
      if (t && t->lootCollected == most) {
        AddToPoints(points, t->mappedPlayerId, prices.scoreForMostEssenceOnTeamAtEnd);
      }
    }
  }
  result.rankings = BuildMVPRankings(progress, tickConstants, winning.size() != 1, points);
  for (const LootTeam& team : teams) SetTeamScore(result, team.teamId, team.totalLoot);
}

std::string CollectLoot::GetWinConditionString(const LocalisationRepository& localisation,
                                               const BattleOngoingTO&, int32_t) const {
  return FormatWithArgument(localisation.GetTranslation("WinCondition_EssenceMine"),
                            totalLootToCollect);
}

// ---------------------------------------------------------------- SurviveWin

void SurviveWin::OnTrelkKilled(BattleProcessContext& context, TrelkTO& trelk) {
  if (trelk.isMirror) return;
  BattleOngoingTO& progress = *context.progress;
  const int32_t place = common::WrapSub(common::WrapAdd(PlayerCount(context), 1),
                                        GetNumberOfDeadPlayerTrelks(context, 1));
  if (model::BattleTeamProgressTO* team = progress.GetTeamProgressByPlayer(trelk.mappedPlayerId)) {
    team->battleTeamScore = place;
  }
  if (IsBattleEnded(context)) {
    for (const model::BattlePlayerInitTO& p : InitOf(*context.tickConstants).players) {
      model::BattleTeamProgressTO* team = progress.GetTeamProgressByPlayer(p.mappedPlayerId);
      if (team && team->battleTeamScore < 1) team->battleTeamScore = 1;
    }
  } else if (trelk.mappedPlayerId == context.tickConstants->localMappedPlayerId ||
             trelk.mappedPlayerId == aliveMappedPlayerId.get()) {
    if (const int32_t followed = FollowFirstAlivePlayer(context)) aliveMappedPlayerId = followed;
  }
}

bool SurviveWin::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return false; }

bool SurviveWin::IsBattleEnded(BattleProcessContext& context) {
  return GetNumberOfDeadPlayerTrelks(context, 1) >= common::WrapSub(PlayerCount(context), 1);
}

bool SurviveWin::IsBattleEndedForPlayer(BattleProcessContext& context, int32_t mappedPlayerId) {
  if (IsBattleEnded(context)) return true;
  if (!endBattleForPlayer.get()) return false;
  const model::BattleTeamProgressTO* team = context.progress->GetTeamProgressByPlayer(mappedPlayerId);
  return team && team->battleTeamScore > 0;
}

void SurviveWin::GetBattleResult(BattleOngoingTO& progress,
                                 const BattleTickConstants& tickConstants,
                                 BattleRepositoryFactory&, BattleResultTO& result) const {
  StartResult(progress, result);
  const int32_t half = tickConstants.mapTemplate->playerCount / 2;
  for (const model::BattlePlayerInitTO& p : InitOf(tickConstants).players) {
    const model::BattleTeamProgressTO* team = progress.GetTeamProgressByPlayer(p.mappedPlayerId);
    const int32_t place = team ? team->battleTeamScore : 0;
    if (place < 1) continue;
    if (place < half) {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Win);
      result.winnerIds.push_back(p.mappedPlayerId);
    } else {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Lose);
    }
    result.rankings.push_back(
        BattleResultHelper::CreatePlayerBattleRank(p.mappedPlayerId, place, 0, false));
  }
}

std::string SurviveWin::GetWinConditionString(const LocalisationRepository& localisation,
                                              const BattleOngoingTO&, int32_t) const {
  return localisation.GetTranslation("WinCondition_Survive");
}

// ---------------------------------------------------------------- KillTower

bool KillTower::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return true; }

bool KillTower::IsBattleEnded(BattleProcessContext& context) {
  return context.progress->bases.size() < 2;
}

void KillTower::GetBattleResult(BattleOngoingTO& progress,
                                const BattleTickConstants& tickConstants,
                                BattleRepositoryFactory& repositoryFactory,
                                BattleResultTO& result) const {
  StartResult(progress, result);
  // Team to the hit points of its standing base (the stronger one, should a
  // team hold two).
  std::map<int32_t, int32_t> standingHp;
  int32_t standing = 0;
  int32_t best = 0;
  for (const model::HeroTO& base : progress.bases) {
    if (base.hp < 1) continue;
    ++standing;
    int32_t& hp = standingHp.try_emplace(GetTeamId(progress, base.mappedPlayerId), base.hp)
                      .first->second;
    hp = std::max(hp, base.hp);
    best = std::max(best, base.hp);
  }
  const auto tied = static_cast<int32_t>(std::count_if(
      progress.bases.begin(), progress.bases.end(),
      [best](const model::HeroTO& b) { return b.hp == best; }));
  const bool decidedByHp = standing >= 2 && tied < standing;
  for (const model::BattlePlayerInitTO& p : InitOf(tickConstants).players) {
    const int32_t teamId = GetTeamId(progress, p.mappedPlayerId);
    const auto own = standingHp.find(teamId);
    BattleRewardType type = BattleRewardType::Draw;
    if (decidedByHp) {
      type = own != standingHp.end() && own->second >= best ? BattleRewardType::Win
                                                            : BattleRewardType::Lose;
    } else if (standing == 1) {
      type = own != standingHp.end() ? BattleRewardType::Win : BattleRewardType::Lose;
    }
    AddOutcome(result, p.mappedPlayerId, type);
    if (type == BattleRewardType::Win) {
      result.winnerIds.push_back(p.mappedPlayerId);
      result.winnerTeamId = teamId;
    }
  }
  const MVPPoints points = CalculateScores(MvpScoresOf(repositoryFactory), progress.trelks);
  result.rankings =
      BuildMVPRankings(progress, tickConstants, standing >= 2 && tied >= standing, points);
  for (int32_t teamId : InitOf(tickConstants).teamIds) {
    SetTeamScore(result, teamId, standingHp.count(teamId) ? 1 : 0);
  }
}

std::string KillTower::GetWinConditionString(const LocalisationRepository& localisation,
                                             const BattleOngoingTO&, int32_t) const {
  return localisation.GetTranslation("WinCondition_KillTower");
}

// ---------------------------------------------------------------- KillZombies

namespace {
bool DefendedBaseHasFallen(const BattleOngoingTO& progress) {
  return progress.bases.empty() || progress.bases.front().hp < 1;
}
}  // namespace

bool KillZombies::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return true; }

bool KillZombies::IsBattleEnded(BattleProcessContext& context) {
  return DefendedBaseHasFallen(*context.progress);
}

void KillZombies::GetBattleResult(BattleOngoingTO& progress,
                                  const BattleTickConstants& tickConstants,
                                  BattleRepositoryFactory& repositoryFactory,
                                  BattleResultTO& result) const {
  StartResult(progress, result);
  // A map whose first base point names no player has no defender.
  const auto& basePoints = tickConstants.mapTemplate->GetBases();
  const gameconfig::TowerEditorPointData* defended =
      basePoints.empty() ? nullptr : basePoints.front().data.As<gameconfig::TowerEditorPointData>();
  const bool fallen = DefendedBaseHasFallen(progress);
  for (const model::BattlePlayerInitTO& p : InitOf(tickConstants).players) {
    const bool defends =
        defended && (p.mappedPlayerId == defended->playerId ||
                     BattleModelHelper::ArePlayersOnSameTeam(progress.teams, p.mappedPlayerId,
                                                             defended->playerId));
    if (defends == fallen) {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Lose);
    } else {
      AddOutcome(result, p.mappedPlayerId, BattleRewardType::Win);
      result.winnerIds.push_back(p.mappedPlayerId);
      result.winnerTeamId = GetTeamId(progress, p.mappedPlayerId);
    }
  }
  const MVPPoints points = CalculateScores(MvpScoresOf(repositoryFactory), progress.trelks);
  result.rankings = BuildMVPRankings(progress, tickConstants, false, points);
}

std::string KillZombies::GetWinConditionString(const LocalisationRepository& localisation,
                                               const BattleOngoingTO& progress,
                                               int32_t localMappedPlayerId) const {
  const bool defends = !progress.bases.empty() &&
                       progress.ArePlayersOnSameTeam(localMappedPlayerId,
                                                     progress.bases.front().mappedPlayerId);
  return localisation.GetTranslation(defends ? "WinCondition_KillZombies_Defence"
                                             : "WinCondition_KillZombies_Attack");
}

// ---------------------------------------------------------------- DeathmatchTeam

void DeathmatchTeam::OnTrelkKilled(BattleProcessContext& context, TrelkTO& trelk) {
  AddCountedDeath(context, trelk);
}

bool DeathmatchTeam::ShouldRespawnTrelk(BattleProcessContext&, TrelkTO&) { return true; }

bool DeathmatchTeam::IsBattleEnded(BattleProcessContext& context) {
  return AnyTeamScoreReaches(context, totalKills);
}

void DeathmatchTeam::GetBattleResult(BattleOngoingTO& progress,
                                     const BattleTickConstants& tickConstants,
                                     BattleRepositoryFactory& repositoryFactory,
                                     BattleResultTO& result) const {
  StartResult(progress, result);
  const model::BattleInitTO& init = InitOf(tickConstants);
  std::vector<int32_t> leaders;
  int32_t best = 0;
  for (int32_t teamId : init.teamIds) {
    const int32_t kills = PlayerKillsOf(progress, teamId);
    SetTeamScore(result, teamId, kills);
    if (kills > best) {
      leaders.clear();
      best = kills;
    }
    if (kills == best) leaders.push_back(teamId);
  }
  if (leaders.size() == 1) result.winnerTeamId = leaders[0];
  TeamOutcomes(init, leaders, result);
  const MVPPoints points = CalculateScores(MvpScoresOf(repositoryFactory), progress.trelks);
  result.rankings = BuildMVPRankings(progress, tickConstants, result.winnerTeamId < 1, points);
}

std::string DeathmatchTeam::GetWinConditionString(const LocalisationRepository& localisation,
                                                  const BattleOngoingTO&, int32_t) const {
  return localisation.GetTranslation("WinCondition_DeathmatchTeam");
}

}  // namespace trelk::simulation::wins

PB_DEFINE_POLY(trelk::simulation::wins::KillPlayerTeam);
PB_DEFINE_POLY(trelk::simulation::wins::KillBosses);
PB_DEFINE_POLY(trelk::simulation::wins::KillNPCTrelks);
PB_DEFINE_POLY(trelk::simulation::wins::CollectLoot);
PB_DEFINE_POLY(trelk::simulation::wins::SurviveWin);
PB_DEFINE_POLY(trelk::simulation::wins::KillTower);
PB_DEFINE_POLY(trelk::simulation::wins::KillZombies);
PB_DEFINE_POLY(trelk::simulation::wins::DeathmatchTeam);
