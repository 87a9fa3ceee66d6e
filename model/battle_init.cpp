/*
 * Answers questions about the players a battle starts with, by scanning the player list on each
 * call. Nothing is cached, so results follow later changes to the list. Searches return the first
 * match, and each reports a missing player in its own way: a null pointer, an empty string or -1.
 */
#include "model/battle_state.h"

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

namespace {

// Zero and negative values count as not set and 100 as normal, so 80 and 120 both mark a beginner
// while 0 and 100 do not.
bool IsBeginner(const BattlePlayerInitTO& p) {
  return p.damageReceivedPercentage > 0 && p.damageReceivedPercentage != 100;
}

}  // namespace

// The pointer leads into the player list itself, so it must not be kept across changes to that
// list.
BattlePlayerInitTO* BattleInitTO::GetPlayer(int32_t mappedPlayerId) {
  for (BattlePlayerInitTO& p : players) {
    if (p.mappedPlayerId == mappedPlayerId) return &p;
  }
  return nullptr;
}

const BattlePlayerInitTO* BattleInitTO::GetPlayer(int32_t mappedPlayerId) const {
  for (const BattlePlayerInitTO& p : players) {
    if (p.mappedPlayerId == mappedPlayerId) return &p;
  }
  return nullptr;
}

std::string BattleInitTO::GetPlayerName(int32_t mappedPlayerId) const {
  const BattlePlayerInitTO* p = GetPlayer(mappedPlayerId);
  // An unknown player and a player without a name look the same to the caller.
  return p && p->playerName ? *p->playerName : std::string();
}

BattlePlayerInitTO* BattleInitTO::GetPlayerById(const std::optional<std::string>& playerId) {
  for (BattlePlayerInitTO& p : players) {
    // Two absent ids compare equal, so passing no id finds the first player without one.
    if (p.id == playerId) return &p;
  }
  return nullptr;
}

int32_t BattleInitTO::GetPlayerTeamId(int32_t mappedPlayerId) const {
  const BattlePlayerInitTO* p = GetPlayer(mappedPlayerId);
  return p ? p->teamId : -1;
}

int32_t BattleInitTO::GetNumOfRealPlayers() const {
  int32_t n = 0;
  for (const BattlePlayerInitTO& p : players) {
    if (!p.isBot) ++n;
  }
  return n;
}

bool BattleInitTO::IsBeginnerBattle() const {
  for (const BattlePlayerInitTO& p : players) {
    if (IsBeginner(p)) return true;
  }
  return false;
}

// Each team appears once, in the order its first beginner stands in the list.
std::vector<int32_t> BattleInitTO::GetBeginnerTeamIds() const {
  std::vector<int32_t> out;
  for (const BattlePlayerInitTO& p : players) {
    if (!IsBeginner(p)) continue;
    bool seen = false;
    for (int32_t t : out) seen = seen || t == p.teamId;
    if (!seen) out.push_back(p.teamId);
  }
  return out;
}

int32_t BattleInitTO::GetPlayerBattleHeroInit(int32_t mappedPlayerId,
                                              const std::optional<std::string>& heroTemplate,
                                              BattlePlayerInitHeroTO*& initHero) {
  // Cleared first, so the caller never sees a stale pointer. Test this pointer and not the result
  // alone: an unknown player returns 0, which is also the first deck index.
  initHero = nullptr;
  BattlePlayerInitTO* p = GetPlayer(mappedPlayerId);
  if (!p) return 0;
  for (size_t i = 0; i < p->initDeckHeros.size(); ++i) {
    if (p->initDeckHeros[i].heroTemplateId == heroTemplate) {
      initHero = &p->initDeckHeros[i];
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

protobuf::KeyedMap<int32_t, int32_t> BattleInitTO::GetAveragePlayerLevelByTeams() const {
  protobuf::KeyedMap<int32_t, int32_t> sums;
  protobuf::KeyedMap<int32_t, int32_t> counts;
  for (const BattlePlayerInitTO& p : players) {
    int32_t& sum = sums[p.teamId];
    sum = common::WrapAdd(sum, p.playerLevel);
    counts[p.teamId] += 1;
  }
  protobuf::KeyedMap<int32_t, int32_t> out;
  // Both maps are filled in the same loop, so each team in sums has a count of at least 1. Teams
  // without players do not appear.
  for (const auto& [team, sum] : sums) out.Add(team, common::SafeDiv(sum, counts.At(team)));
  return out;
}

std::string BattleInitTO::GetPlayerId(int32_t mappedPlayerId) const {
  const BattlePlayerInitTO* p = GetPlayer(mappedPlayerId);
  return p && p->id ? *p->id : std::string();
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::BattleInitTO);
PB_DEFINE_OWNED(trelk::model::BattleInitTO);
