/*
 * Checks a battle state record by record and returns a sentence about the first rule it finds
 * broken, or an empty optional when all hold. Players come first, then chains, towers, bases, map
 * objects and last the id counters. That order carries meaning: the counter check reads tiles
 * without a null test because the map object check has already refused empty ones. A single
 * HeroChecker goes through chains, towers and bases, so a hero id is unique across all three.
 * Nothing in the state is changed.
 */
#include "simulation/state_validation.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace trelk::simulation {

namespace {

using model::BattleInitTO;
using model::BattleOngoingTO;
using model::HeroTO;
using model::TrelkTO;
using Problem = std::optional<std::string>;

// Named("trelk", 7) gives "trelk 7"; the messages are put together from such pieces.
std::string Named(const char* what, int32_t id) {
  return std::string(what) + " " + std::to_string(id);
}

// Every hero stands in one id space (chains, towers, bases): the collision
// worlds and the lookups are keyed by it, and a repeated id makes the
// worlds refuse the second one.
class HeroChecker {
 public:
  // `kind` names the hero where it stands: "trelk 7: hero", "tower", "base".
  Problem Check(const HeroTO& hero, const std::string& kind) {
    // With kind "trelk 7: hero" and hero id 3 this reads "trelk 7: hero 3", and the failed rule is
    // appended to it.
    const std::string self = kind + " " + std::to_string(hero.heroId);
    // The insert both tests and records the id: second is false when an earlier chain, tower or
    // base already took it.
    if (!ids.insert(hero.heroId).second) {
      return self + ": hero id " + std::to_string(hero.heroId) + " is already taken";
    }
    // Template lookups refuse an absent id outright.
    if (!hero.templateId) return self + " has no template id";
    // Only presence is tested here; the values inside the stats and the position are not judged.
    if (!hero.stats) return self + " has no stats";
    if (!hero.position) return self + " has no position";
    return std::nullopt;
  }

 private:
  // Grows over the whole life of the checker, so a fresh checker per list would miss an id shared
  // by a tower and a chain.
  std::unordered_set<int32_t> ids;
};

// Goes from the set-up to the progress only: a progress entry for a player the set-up does not
// list is no problem here.
Problem CheckPlayers(const BattleInitTO& init, const BattleOngoingTO& progress) {
  std::unordered_set<int32_t> seen;
  for (const model::BattlePlayerInitTO& p : init.players) {
    if (!seen.insert(p.mappedPlayerId).second) {
      return Named("player", p.mappedPlayerId) + " is listed twice";
    }
    if (!progress.playerProgress.Contains(p.mappedPlayerId)) {
      return Named("player", p.mappedPlayerId) + " has no progress entry";
    }
    // A respawn makes its hero from the deck.
    for (size_t i = 0; i < p.initDeckHeros.size(); ++i) {
      // The index in the message counts from 0, so the first deck hero is reported as "deck hero
      // 0".
      if (!p.initDeckHeros[i].heroTemplateId) {
        return Named("player", p.mappedPlayerId) + ": deck hero " + std::to_string(i) +
               " has no template id";
      }
    }
  }
  return std::nullopt;
}

// The position, the turning points and the player's progress entry are required even of a chain
// without a hero; the rules about the hero itself come last.
Problem CheckChain(const TrelkTO& t, const BattleOngoingTO& progress, HeroChecker& heroes) {
  const std::string self = Named("trelk", t.trelkId);
  if (!t.trelkPosition) return self + " has no position";
  for (size_t i = 0; i < t.turningPoints.size(); ++i) {
    if (!t.turningPoints[i].position) {
      return self + ": turning point " + std::to_string(i) + " has no position";
    }
  }
  // The team loot count reads the progress entry of every player chain.
  if (t.IsPlayerTrelk() && !progress.playerProgress.Contains(t.mappedPlayerId)) {
    // Reached only for chains that IsPlayerTrelk accepts; other chains need no progress entry.
    return self + ": " + Named("player", t.mappedPlayerId) + " has no progress entry";
  }
  // An absent hero is a legal state, and everything below dereferences it, so this return has to
  // stay ahead of the hero checks.
  if (!t.hero) return std::nullopt;  // a dead chain
  if (Problem p = heroes.Check(*t.hero, self + ": hero")) return p;
  // The chain rules refuse a hero that names another chain.
  if (t.hero->belongsTOTrelkId != t.trelkId) {
    return self + ": " + Named("hero", t.hero->heroId) + " belongs to " +
           Named("trelk", t.hero->belongsTOTrelkId);
  }
  return std::nullopt;
}

// An empty entry has no id to read, so it is named by its index. This must pass before any loop
// that dereferences the entries of the same list.
template <class B>
Problem CheckPolyList(const std::vector<protobuf::Poly<B>>& list, const char* what) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) return std::string(what) + " at " + std::to_string(i) + " is empty";
  }
  return std::nullopt;
}

Problem CheckMapObjects(const BattleOngoingTO& progress) {
  for (const model::ProjectileTO& p : progress.projectiles) {
    if (!p.templateId) return Named("projectile", p.projectileId) + " has no template id";
    if (!p.position) return Named("projectile", p.projectileId) + " has no position";
    if (!p.direction) return Named("projectile", p.projectileId) + " has no direction";
  }
  for (const auto& [id, item] : progress.items) {
    // The map key names the entry, since an empty one has no field to take an id from.
    if (!item) return Named("item", id) + " is empty";
    if (!item->templateId) return Named("item", id) + " has no template id";
    if (!item->position) return Named("item", id) + " has no position";
  }
  // Destructible obstacles and tiles are keyed by id in the attack-blocking world.
  std::unordered_set<int32_t> obstacleIds;
  for (const model::ObstacleTO& o : progress.destructableObstacles) {
    if (!obstacleIds.insert(o.id).second) return Named("obstacle", o.id) + " is listed twice";
    if (!o.templateId) return Named("obstacle", o.id) + " has no template id";
    if (!o.position) return Named("obstacle", o.id) + " has no position";
  }
  // The loop below reads tile->id at once, so empty entries are ruled out first.
  if (Problem p = CheckPolyList(progress.activeTiles, "tile")) return p;
  std::unordered_set<int32_t> tileIds;
  for (const auto& tile : progress.activeTiles) {
    if (!tileIds.insert(tile->id).second) return Named("tile", tile->id) + " is listed twice";
    if (!tile->templateId) return Named("tile", tile->id) + " has no template id";
    if (!tile->bound) return Named("tile", tile->id) + " has no bounds";
  }
  // For spells presence is the whole check; their ids and templates are not looked at.
  if (Problem p = CheckPolyList(progress.activeSpells, "spell")) return p;
  for (const auto& [id, effect] : progress.periodicEffects) {
    if (!effect) return Named("periodic effect", id) + " is empty";
  }
  return std::nullopt;
}

// A counter hands out the id after its value (projectiles take the value
// itself), so one behind an id in use would give that id again: a second
// hero in the same collision slot, an item or effect silently replaced.
struct CounterCheck {
  const char* what;
  int32_t counter;
  // True when the next id handed out is the counter itself, which makes an id equal to the counter
  // a clash too.
  bool takesValue;
  std::vector<int32_t> ids;
};

Problem CheckCounters(const BattleOngoingTO& progress) {
  // The pushes below address these rows by index, so a row added or moved here needs the indices
  // changed with it.
  std::vector<CounterCheck> checks{{"hero", progress.nextHeroId, false, {}},
                                   {"trelk", progress.nextTrelkId, false, {}},
                                   {"item", progress.nextItemId, false, {}},
                                   {"tile", progress.nextTileId, false, {}},
                                   {"obstacle", progress.nextObstacleId, false, {}},
                                   {"periodic effect", progress.nextEffectId, false, {}},
                                   {"projectile", progress.nextProjectileId, true, {}}};
  for (const TrelkTO& t : progress.trelks) {
    checks[1].ids.push_back(t.trelkId);
    if (t.hero) checks[0].ids.push_back(t.hero->heroId);
  }
  // Towers and bases draw on the hero counter as well, so their ids join those of the chain heroes
  // in row 0.
  for (const HeroTO& h : progress.towers) checks[0].ids.push_back(h.heroId);
  for (const HeroTO& h : progress.bases) checks[0].ids.push_back(h.heroId);
  for (const auto& [id, item] : progress.items) checks[2].ids.push_back(id);
  for (const auto& tile : progress.activeTiles) checks[3].ids.push_back(tile->id);
  for (const model::ObstacleTO& o : progress.destructableObstacles) checks[4].ids.push_back(o.id);
  for (const auto& [id, effect] : progress.periodicEffects) checks[5].ids.push_back(id);
  for (const model::ProjectileTO& p : progress.projectiles) checks[6].ids.push_back(p.projectileId);
  for (const CounterCheck& c : checks) {
    for (int32_t id : c.ids) {
      // With a hero counter of 12, hero 12 passes because 13 is next, and hero 13 fails. With a
      // projectile counter of 12, projectile 11 passes and projectile 12 fails.
      if (id > c.counter || (c.takesValue && id == c.counter)) {
        return std::string(c.what) + " id counter " + std::to_string(c.counter) + " is behind " +
               Named(c.what, id);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

Problem FindProgressProblem(const BattleInitTO& init, const BattleOngoingTO& progress) {
  if (Problem p = CheckPlayers(init, progress)) return p;
  std::unordered_set<int32_t> trelkIds;
  HeroChecker heroes;
  for (const TrelkTO& t : progress.trelks) {
    // Tested before the contents of the chain, so a repeated chain is reported as such and not as
    // a repeated hero id.
    if (!trelkIds.insert(t.trelkId).second) return Named("trelk", t.trelkId) + " is listed twice";
    if (Problem p = CheckChain(t, progress, heroes)) return p;
  }
  for (const HeroTO& h : progress.towers) {
    if (Problem p = heroes.Check(h, "tower")) return p;
  }
  for (const HeroTO& h : progress.bases) {
    if (Problem p = heroes.Check(h, "base")) return p;
  }
  if (Problem p = CheckMapObjects(progress)) return p;
  return CheckCounters(progress);
}

Problem FindBattleStateProblem(const model::BattleTO& battle) {
  // Both parts are dereferenced in the final call, so their presence is settled first.
  if (!battle.initSettings) return "the battle has no init settings";
  if (!battle.progress) return "the battle has no progress";
  return FindProgressProblem(*battle.initSettings, *battle.progress);
}

}  // namespace trelk::simulation
