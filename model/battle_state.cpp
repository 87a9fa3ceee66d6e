/*
 * Answers questions about a running battle by scanning the lists and maps of its state: finding
 * things by id, working out teams, and choosing the nearest or weakest target. Pointers handed out
 * lead into those containers, so a caller that changes a container must not count on pointers
 * taken earlier, except for chains, which stay in place. Searches that compare many owners with
 * one player build a TeamTest before the loop and ask it for each candidate. Ties go to list or
 * map order, which keeps results the same on every client. Nearly all of it only reads; the team
 * progress lookups can add an entry.
 */
#include "model/battle_state.h"

#include <limits>
#include <stdexcept>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

namespace {

// Starting bound for the nearest searches. They compare with a strict less-than, so the first
// candidate at any smaller distance replaces it.
constexpr int64_t kFar = std::numeric_limits<int64_t>::max();

// The tile must have a bound; both callers test that first. Halving is integer division, so x 10
// with width 5 gives a centre at x 12.
LongPosition TileCentre(const tiles::TileTO& tile) {
  const BoundingBoxTO& b = *tile.bound;
  return LongPosition(common::WrapAdd(b.x, b.width / 2), common::WrapAdd(b.y, b.height / 2));
}

// A null entry counts as no match, so a true answer also tells the caller that the tile may be
// dereferenced.
bool IsInvisibleTile(const protobuf::Poly<tiles::TileTO>& tile) {
  return tile && tile->IsInvisibleTile();
}
bool IsPoisonTile(const protobuf::Poly<tiles::TileTO>& tile) { return tile && tile->IsPoisonTile(); }

}  // namespace

// ---------------------------------------------------------------- BattleOngoingTO lookups

TrelkTO* BattleOngoingTO::GetTrelk(int32_t trelkId) {
  for (TrelkTO& t : trelks) {
    if (t.trelkId == trelkId) return &t;
  }
  return nullptr;
}

// Death is not tested, so the chain returned may be a dead one.
TrelkTO* BattleOngoingTO::GetUniquePlayerTrelkByPlayerId(int32_t mappedPlayerId) {
  for (TrelkTO& t : trelks) {
    // The player rules out nearly every chain; the mirror test rarely does.
    if (t.mappedPlayerId == mappedPlayerId && !t.isMirror) return &t;
  }
  return nullptr;
}

tiles::TileTO* BattleOngoingTO::GetTileById(int32_t id) {
  for (auto& tile : activeTiles) {
    if (tile && tile->id == id) return tile.get();
  }
  return nullptr;
}

ObstacleTO* BattleOngoingTO::GetObstacle(int32_t obstacleId) {
  for (ObstacleTO& o : destructableObstacles) {
    if (o.id == obstacleId) return &o;
  }
  return nullptr;
}

BattlePlayerOngoingTO* BattleOngoingTO::GetPlayerProgress(int32_t mappedPlayerId) {
  return playerProgress.Find(mappedPlayerId);
}

// A lookup that can change the state: a miss stores a new entry in teamProgress, which is a
// serialized field. It therefore never returns null, and asking about a team that does not exist
// creates progress for it.
BattleTeamProgressTO* BattleOngoingTO::GetTeamProgressByTeamId(int32_t teamId) {
  if (BattleTeamProgressTO* p = teamProgress.Find(teamId)) return p;
  BattleTeamProgressTO added;
  added.teamId = teamId;
  return &teamProgress.Set(teamId, std::move(added));
}

BattleTeamProgressTO* BattleOngoingTO::GetTeamProgressByPlayer(int32_t mappedPlayerId) {
  const PlayerTeamTO* team = teams.Find(mappedPlayerId);
  // Stops at a missing team entry rather than passing on a placeholder id, which would make
  // GetTeamProgressByTeamId add an entry for it.
  return team ? GetTeamProgressByTeamId(team->teamId) : nullptr;
}

HeroTO* BattleOngoingTO::GetTowerFromEditorPoint(const gameconfig::EditorPoint& towerEditorPoint) {
  if (!towerEditorPoint.position) return nullptr;
  const LongPosition& at = *towerEditorPoint.position;
  for (HeroTO& tower : towers) {
    if (tower.position && tower.position->x == at.x && tower.position->y == at.y) return &tower;
  }
  return nullptr;
}

// Template ids are compared as optionals, so an absent id selects exactly the items that have no
// template id. CountItems uses the same test and so equals the size of this list.
std::vector<items::ItemTO*> BattleOngoingTO::GetItems(
    const std::optional<std::string>& itemTemplateId) {
  std::vector<items::ItemTO*> out;
  for (auto& [key, item] : items) {
    if (item && item->templateId == itemTemplateId) out.push_back(item.get());
  }
  return out;
}

int32_t BattleOngoingTO::CountItems(const std::optional<std::string>& itemTemplateId) const {
  int32_t n = 0;
  for (const auto& [key, item] : items) {
    if (item && item->templateId == itemTemplateId) ++n;
  }
  return n;
}

std::vector<tiles::TileTO*> BattleOngoingTO::GetActivePoisonTiles() {
  std::vector<tiles::TileTO*> out;
  for (auto& tile : activeTiles) {
    if (IsPoisonTile(tile)) out.push_back(tile.get());
  }
  return out;
}

// ---------------------------------------------------------------- teams

bool BattleOngoingTO::ArePlayersOnSameTeam(int32_t mappedPlayerId1, int32_t mappedPlayerId2) const {
  // A player asked about itself: -1 and -2 never meet, so only its entry counts.
  if (mappedPlayerId1 == mappedPlayerId2) return teams.Contains(mappedPlayerId1);
  // The two different defaults keep two players without entries apart. This relies on no real team
  // using the id -1 or -2.
  return TeamIdOr(mappedPlayerId1, -1) == TeamIdOr(mappedPlayerId2, -2);
}

// The map is keyed by player, so a team id appears once for each member and has to be reduced to
// distinct values. Players 1 and 2 on team 5 and player 3 on team 6 give 2.
int32_t BattleOngoingTO::NumberOfTeams() const {
  std::set<int32_t> distinct;
  for (const auto& [key, team] : teams) distinct.insert(team.teamId);
  return static_cast<int32_t>(distinct.size());
}

std::vector<TrelkTO*> BattleOngoingTO::GetTrelksOnTeam(int32_t teamId) {
  std::vector<TrelkTO*> out;
  for (const auto& [key, team] : teams) {
    if (team.teamId == teamId) out.push_back(GetUniquePlayerTrelkByPlayerId(team.playerId));
  }
  return out;
}

// Unlike the nearest ally searches, this keeps dead allies and allies without a position; callers
// that need a living or placed chain must check.
std::vector<TrelkTO*> BattleOngoingTO::GetAllyTrelks(const TrelkTO& playerTrelk) {
  std::vector<TrelkTO*> out;
  const TeamTest onTeam = TeamTest::AsFirst(*this, playerTrelk.mappedPlayerId);
  for (TrelkTO& t : trelks) {
    if (t.mappedPlayerId != playerTrelk.mappedPlayerId && onTeam(t.mappedPlayerId)) {
      out.push_back(&t);
    }
  }
  return out;
}

TrelkTO* BattleOngoingTO::GetFirstAlivePlayerTrelk() {
  for (TrelkTO& t : trelks) {
    if (!t.isMirror && !t.isNpcTrelk && !t.isBossTrelk && !t.IsDead()) return &t;
  }
  return nullptr;
}

HeroTO* BattleOngoingTO::GetBaseForTrelk(const TrelkTO& trelk) {
  for (HeroTO& base : bases) {
    // The owner test comes beside the team test because a player without a team entry is not on a
    // team even with itself, yet must still find its own base.
    if (base.hp > 0 && (base.mappedPlayerId == trelk.mappedPlayerId ||
                        ArePlayersOnSameTeam(trelk.mappedPlayerId, base.mappedPlayerId))) {
      return &base;
    }
  }
  return nullptr;
}

HeroTO* BattleOngoingTO::GetEnemyBase(const TrelkTO& trelk) {
  const TeamTest onTeam = TeamTest::AsFirst(*this, trelk.mappedPlayerId);
  for (HeroTO& base : bases) {
    if (base.hp > 0 && !onTeam(base.mappedPlayerId)) {
      return &base;
    }
  }
  return nullptr;
}

// Sums loot by the team recorded in playerProgress, not in the teams map. Teams appear in the
// order of their first counted chain: chains of teams 7, 3 and 7 with loot 10, 5 and 4 give team 7
// with 14, then team 3 with 5.
std::vector<std::pair<int32_t, LootTeam>> BattleOngoingTO::GetTeamsCollectedLoot() const {
  std::vector<std::pair<int32_t, LootTeam>> out;
  // Holds positions in the output rather than pointers, because adding a team can move the
  // vector's elements.
  protobuf::KeyedMap<int32_t, size_t> indexByTeam;
  for (const TrelkTO& t : trelks) {
    if (t.isNpcTrelk || t.isMirror) continue;
    int32_t teamId = playerProgress.At(t.mappedPlayerId).teamId;
    const size_t* idx = indexByTeam.Find(teamId);
    size_t i;
    if (idx) {
      i = *idx;
    } else {
      i = out.size();
      LootTeam team;
      team.teamId = teamId;
      out.emplace_back(teamId, std::move(team));
      indexByTeam.Add(teamId, i);
    }
    // Taken only after a possible emplace_back, which could leave an earlier reference dangling.
    LootTeam& team = out[i].second;
    team.players.insert(t.mappedPlayerId);
    team.totalLoot = common::WrapAdd(team.totalLoot, t.lootCollected);
  }
  return out;
}

UsedHeroesByPlayer BattleOngoingTO::GetUsedPlayerHeroesLookup() const {
  UsedHeroesByPlayer out;
  for (const TrelkTO& t : trelks) {
    if (t.isMirror || t.isNpcTrelk) continue;
    // Made before the hero is looked at, so a player whose heroes are all mirrors or summons still
    // appears, with an empty set.
    std::set<std::string>& used = out[t.mappedPlayerId];
    if (t.hero && !t.hero->isMirror && !t.hero->isSummon) {
      used.insert(t.hero->templateId.value_or(std::string()));
    }
  }
  return out;
}

// ---------------------------------------------------------------- nearest searches

bool BattleOngoingTO::IsAllyCandidate(const TrelkTO& t, const TrelkTO& playerTrelk,
                                      const TeamTest& onTeam) {
  // The player's own chains need the id test, since they pass the team test as well. Position is
  // not checked here; each nearest search does that itself.
  return !t.IsDead() && t.mappedPlayerId != playerTrelk.mappedPlayerId && onTeam(t.mappedPlayerId);
}

bool BattleOngoingTO::IsEnemyTrelkCandidate(const TrelkTO& t, int32_t mappedPlayerId,
                                            const TeamTest& onTeam) {
  // The id test is not covered by onTeam: for a player without a team entry onTeam compares -1
  // with -2 and would let its own chains through as enemies. The closing position test is what
  // allows callers to dereference trelkPosition unchecked.
  return !t.IsDead() && !t.hero->IsInvisible() && t.mappedPlayerId != mappedPlayerId &&
         !onTeam(t.mappedPlayerId) && t.trelkPosition;
}

bool BattleOngoingTO::Contains(const std::vector<std::string>& list,
                               const std::optional<std::string>& s) {
  // An absent id is in no list, so items without a template id never count as applicable or
  // priority.
  if (!s) return false;
  for (const std::string& e : list) {
    if (e == *s) return true;
  }
  return false;
}

TrelkTO* BattleOngoingTO::GetClosestAllyTrelk(const TrelkTO& playerTrelk) {
  if (!playerTrelk.trelkPosition) return nullptr;
  TrelkTO* best = nullptr;
  int64_t bestDistance = kFar;
  const TeamTest onTeam = TeamTest::AsFirst(*this, playerTrelk.mappedPlayerId);
  for (TrelkTO& t : trelks) {
    if (!IsAllyCandidate(t, playerTrelk, onTeam) || !t.trelkPosition) continue;
    int64_t d = LongPosition::Distance(*playerTrelk.trelkPosition, *t.trelkPosition);
    if (d < bestDistance) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

TrelkTO* BattleOngoingTO::GetClosestEnemyTrelk(int32_t mappedPlayerId, const LongPosition& position,
                                               int64_t withInRange) {
  TrelkTO* best = nullptr;
  int64_t bestDistance = kFar;
  const TeamTest onTeam = TeamTest::AsFirst(*this, mappedPlayerId);
  for (TrelkTO& t : trelks) {
    if (!IsEnemyTrelkCandidate(t, mappedPlayerId, onTeam)) continue;
    int64_t d = LongPosition::Distance(position, *t.trelkPosition);
    if (d < bestDistance) {
      // The bound shrinks even when the chain is out of range. That loses nothing, as a later
      // chain must be nearer still to matter. With range 10 and distances 15, 8 and 9, the 15 only
      // lowers the bound, the 8 is taken and the 9 is passed over.
      bestDistance = d;
      if (withInRange == -1 || d <= withInRange) best = &t;
    }
  }
  return best;
}

TrelkTO* BattleOngoingTO::GetClosestEnemyTrelk(const TrelkTO& playerTrelk) {
  if (!playerTrelk.trelkPosition) return nullptr;
  return GetClosestEnemyTrelk(playerTrelk.mappedPlayerId, *playerTrelk.trelkPosition, -1);
}

TrelkTO* BattleOngoingTO::GetClosestEnemyTrelk(const HeroTO& heroTO) {
  if (!heroTO.position) return nullptr;
  return GetClosestEnemyTrelk(heroTO.mappedPlayerId, *heroTO.position, -1);
}

std::vector<TrelkTO*> BattleOngoingTO::GetEnemyTrelksInRange(int32_t mappedPlayerId,
                                                             const LongPosition& position,
                                                             int64_t distance) {
  std::vector<TrelkTO*> out;
  const TeamTest onTeam = TeamTest::AsFirst(*this, mappedPlayerId);
  for (TrelkTO& t : trelks) {
    if (!IsEnemyTrelkCandidate(t, mappedPlayerId, onTeam)) continue;
    // The limit is exclusive here but inclusive in GetClosestEnemyTrelk: a chain exactly 10 away
    // is left out for distance 10, yet found there with withInRange 10.
    if (LongPosition::Distance(position, *t.trelkPosition) < distance) out.push_back(&t);
  }
  return out;
}

// Looks at towers alone and judges life by hp; the overload with a range adds bases and asks
// IsAlive for the current tick, so the two can disagree.
HeroTO* BattleOngoingTO::GetClosestEnemyTower(int32_t mappedPlayerId, const LongPosition& position) {
  HeroTO* best = nullptr;
  int64_t bestDistance = kFar;
  const TeamTest onTeam = TeamTest::AsFirst(*this, mappedPlayerId);
  for (HeroTO& tower : towers) {
    if (tower.hp <= 0 || onTeam(tower.mappedPlayerId) || !tower.position) {
      continue;
    }
    int64_t d = LongPosition::Distance(position, *tower.position);
    if (d < bestDistance) {
      best = &tower;
      bestDistance = d;
    }
  }
  return best;
}

HeroTO* BattleOngoingTO::GetClosestEnemyTower(int32_t mappedPlayerId, const LongPosition& position,
                                              int64_t withInRange) {
  std::vector<HeroTO*> candidates;
  candidates.reserve(towers.size() + bases.size());
  // Towers go in first, so a tower wins over a base at the same distance.
  for (HeroTO& h : towers) candidates.push_back(&h);
  for (HeroTO& h : bases) candidates.push_back(&h);
  HeroTO* best = nullptr;
  int64_t bestDistance = kFar;
  const TeamTest onTeam = TeamTest::AsFirst(*this, mappedPlayerId);
  for (HeroTO* h : candidates) {
    if (!h->IsAlive(tickNum) || h->mappedPlayerId == mappedPlayerId || onTeam(h->mappedPlayerId) ||
        !h->position) {
      continue;
    }
    int64_t d = LongPosition::Distance(position, *h->position);
    if (d < bestDistance) {
      bestDistance = d;
      if (withInRange == -1 || d <= withInRange) best = h;
    }
  }
  return best;
}

HeroTO* BattleOngoingTO::GetWeakestEnemyTower(int32_t mappedPlayerId, const LongPosition& position) {
  HeroTO* best = nullptr;
  const TeamTest onTeam = TeamTest::AsFirst(*this, mappedPlayerId);
  for (HeroTO& tower : towers) {
    if (tower.hp <= 0 || onTeam(tower.mappedPlayerId) || !tower.position) {
      continue;
    }
    // Lowest hp wins and distance only settles equal hp. Towers with hp 50 at 9, hp 50 at 4 and hp
    // 60 at 1 give the second. Reading best->position relies on the skip above, which keeps towers
    // without a position from becoming best.
    if (!best || tower.hp < best->hp ||
        (tower.hp == best->hp && LongPosition::Distance(position, *tower.position) <
                                     LongPosition::Distance(position, *best->position))) {
      best = &tower;
    }
  }
  return best;
}

ObstacleTO* BattleOngoingTO::GetClosestNonDestroyedDestructableObstacle(const LongPosition& position) {
  ObstacleTO* best = nullptr;
  int64_t bestDistance = kFar;
  for (ObstacleTO& o : destructableObstacles) {
    // Being in this list is not enough: the obstacle must be marked destroyable and not yet be
    // destroyed.
    if (!o.isDestroyable || o.isDestroyed || !o.position) continue;
    int64_t d = LongPosition::Distance(position, *o.position);
    if (d < bestDistance) {
      best = &o;
      bestDistance = d;
    }
  }
  return best;
}

// Measures to tile centres, not edges, so the tile one stands on can lose. At x 90, a tile from 0
// to 100 has its centre 40 away, while one from 110 to 120 has it 25 away and wins. The centre is
// returned by value and does not depend on the tile staying active.
std::optional<LongPosition> BattleOngoingTO::GetClosestInvisibleTile(
    const LongPosition& trelkPosition) const {
  std::optional<LongPosition> best;
  int64_t bestDistance = kFar;
  for (const auto& tile : activeTiles) {
    if (!IsInvisibleTile(tile) || !tile->bound) continue;
    LongPosition centre = TileCentre(*tile);
    int64_t d = LongPosition::Distance(trelkPosition, centre);
    if (d < bestDistance) {
      best = centre;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<LongPosition> BattleOngoingTO::GetInvisibleTileLocationsInRange(
    const LongPosition& position, int64_t distance) const {
  std::vector<LongPosition> out;
  for (const auto& tile : activeTiles) {
    if (!IsInvisibleTile(tile) || !tile->bound) continue;
    LongPosition centre = TileCentre(*tile);
    if (LongPosition::Distance(position, centre) < distance) out.push_back(centre);
  }
  return out;
}

items::ItemTO* BattleOngoingTO::GetClosestItem(const std::optional<std::string>& itemTemplateId,
                                               const LongPosition& pos) {
  // Marks that nothing was found; NextItemId hands out ids from 1 upwards.
  int32_t bestKey = -1;
  int64_t bestDistance = kFar;
  for (auto& [key, item] : items) {
    if (!item || item->templateId != itemTemplateId || !item->position) continue;
    int64_t d = LongPosition::Distance(pos, *item->position);
    if (d < bestDistance) {
      bestKey = key;
      bestDistance = d;
    }
  }
  if (bestKey < 0) return nullptr;
  protobuf::Poly<items::ItemTO>* found = items.Find(bestKey);
  return found ? found->get() : nullptr;
}

items::ItemTO* BattleOngoingTO::GetClosestItemWithPriorities(
    const std::vector<std::string>& applicableItems, const LongPosition& pos,
    const std::vector<std::string>& priorityItems) {
  items::ItemTO* best = nullptr;
  int64_t bestDistance = kFar;
  bool bestIsPriority = false;
  for (auto& [key, item] : items) {
    if (!item || !item->position) continue;
    bool priority = Contains(priorityItems, item->templateId);
    // Once a priority item is held, plain items are skipped without searching applicableItems. A
    // priority item need not be listed as applicable.
    if (!priority && (bestIsPriority || !Contains(applicableItems, item->templateId))) continue;
    int64_t d = LongPosition::Distance(pos, *item->position);
    // The first priority item replaces a plain one at any distance, and from then on only nearer
    // priority items win. Plain at 3, priority at 50, priority at 20, plain at 1 ends with the
    // priority item at 20.
    if (d < bestDistance || (priority && !bestIsPriority)) {
      best = item.get();
      bestDistance = d;
      if (priority) bestIsPriority = true;
    }
  }
  return best;
}

}  // namespace trelk::model

// The ongoing state's writing and value operations are in
// battle_state_write.cpp and battle_state_values.cpp, the initial state's in
// battle_init.cpp: each part instantiates the code of the state's many lists,
// maps and families.
PB_DEFINE_MESSAGE_READ(trelk::model::BattleOngoingTO);
// BattleTO has just two owned members, so its operations are defined together here instead of
// being split like those of the ongoing state.
PB_DEFINE_MESSAGE(trelk::model::BattleTO);

// These pair with the PB_EXTERN_OWNED lines at the end of battle_state.h.
PB_DEFINE_OWNED(trelk::model::BattleOngoingTO);
PB_DEFINE_OWNED(trelk::model::BattleTO);
