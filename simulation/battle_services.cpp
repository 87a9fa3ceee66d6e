/*
 * Answers template requests from a table of remembered results, fills the id lookups from the
 * battle state, and sets up the constants and the context that the rules run on. A lookup holds
 * ids with list positions, never addresses: the fills write those pairs sorted by id, and At and
 * Search turn them back into records, correcting a position once the lists have shifted. Each fill
 * leaves a mark of the ids it read and the lookup's change count, so a repeat on the same state
 * can be skipped. Building a process context runs both fills unless the caller asks for the
 * lookups as they are.
 */
#include "simulation/battle_services.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

// The collision switch is copied out once, so a later edit of the held configuration does not
// reach it until SetConfig runs again. It ends up false when the configuration, its root, the
// battle settings or the collision settings are missing.
void BattleConfigHandler::SetConfig(std::shared_ptr<gameconfig::GameConfig> gameConfig) {
  config = std::move(gameConfig);
  // Root() reads the member, so it has to come after the move; the parameter is empty by now.
  const gameconfig::RootConfig* root = Root();
  trelkCollisionEnable = root != nullptr && root->battleConfig &&
                         root->battleConfig->trelkCollision &&
                         root->battleConfig->trelkCollision->enable;
}

// `slot` must be the free slot at which Find just gave up for the same words, with nothing
// remembered in between; otherwise a later probe could miss the entry or another one would be
// overwritten.
template <class V>
void BattleConfigHandler::KnownIds<V>::Remember(const IdWords& words, std::string_view id,
                                                const V* value, size_t slot) {
  // Once 64 answers are held, further ones are looked up in the configuration each time. The cap
  // keeps the 128 slots at most half used, so a probe in Find always reaches a free slot and ends,
  // and it keeps indices (0 to 63) clear of the 0xFF that marks a free slot.
  if (known_.size() >= kMax) return;
  // The size before the push is the index the new entry will get, so this line must stay ahead of
  // push_back.
  slots_[slot] = static_cast<uint8_t>(known_.size());
  // The text is copied because `id` is only a view of the caller's string, while the entry lives
  // on until the stamp changes.
  known_.push_back({words, std::string(id), value});
}

template <class V, class Lookup>
const V* BattleConfigHandler::Remembered(KnownIds<V>& known, gameconfig::IdArg templateId,
                                         Lookup lookup) {
  // A null id has no text to key on, so it goes straight to the configuration's own lookup and
  // nothing is remembered for it.
  if (!templateId.has_value()) return lookup(templateId);
  const std::string_view id = templateId.text();
  const IdWords words = WordsOf(id);
  const V* value = nullptr;
  size_t slot = 0;
  // A hit may deliver null, which is a remembered miss. The returned bool, not the pointer, tells
  // whether the id was asked before.
  if (known.Find(words, id, value, slot)) return value;
  // If the lookup throws, nothing has been stored yet and the table is unchanged. It must not add
  // to `known` itself, as `slot` would then be out of date.
  value = lookup(templateId);
  known.Remember(words, id, value, slot);
  return value;
}

// The slow path behind the inline HeroById: reached for a null id, a changed stamp or an id not
// remembered yet. A configuration must be held, since `held` is dereferenced at once.
const gameconfig::HeroTemplate* BattleConfigHandler::HeroByIdAfresh(
    gameconfig::IdArg templateId) const {
  const gameconfig::GameConfig* held = config.get();
  // Check has to run before Remembered, because it drops the old answers, null ones included, when
  // the configuration or either count differs. Going from 10 to 11 npcs is enough to forget every
  // hero answer.
  knownHeroes_.Check({held, held->heroes.size(), held->npcs.size()});
  return Remembered(knownHeroes_, templateId,
                    [held](gameconfig::IdArg id) { return held->HeroById(id); });
}

const gameconfig::ProjectileTemplate* BattleConfigHandler::ProjectileById(
    gameconfig::IdArg templateId) const {
  const gameconfig::GameConfig* held = config.get();
  // One collection is counted here, so the second count of the stamp stays 0.
  knownProjectiles_.Check({held, held->projectiles.size(), 0});
  return Remembered(knownProjectiles_, templateId,
                    [held](gameconfig::IdArg id) { return held->ProjectileById(id); });
}

// A missing first player counts as team -1 and a missing second one as -2, so two missing players
// do not match. With teams {1: 0, 2: 0, 3: 1}, players 1 and 2 give true, and players 1 and 3 give
// false.
bool BattleModelHelper::ArePlayersOnSameTeam(
    const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams, int32_t mappedPlayerId1,
    int32_t mappedPlayerId2) {
  const model::PlayerTeamTO* first = nullptr;
  const model::PlayerTeamTO* second = nullptr;
  if (teams.size() <= 16) {
    // A battle has a few teams: one pass over them beats hashing both ids.
    for (const auto& [id, team] : teams) {
      // Two separate tests rather than an else, so that asking about the same player twice sets
      // both pointers.
      if (id == mappedPlayerId1) first = &team;
      if (id == mappedPlayerId2) second = &team;
    }
  } else {
    first = teams.Find(mappedPlayerId1);
    second = teams.Find(mappedPlayerId2);
  }
  const int32_t t = first != nullptr ? first->teamId : -1;
  return second != nullptr ? second->teamId == t : t == -2;
}

// ---------------------------------------------------------------- lookups

namespace {

// These numbers are stored in LookupPlace::list, so HeroLists::At, HeroLists::Search and
// RepopulateHeroLookup must agree on them. The chain and obstacle lookups have a single list and
// write 0.
constexpr uint32_t kChainHeroes = 0;
constexpr uint32_t kBases = 1;
constexpr uint32_t kTowers = 2;

template <class List>
auto* AtIndex(List& list, uint32_t index) {
  // An entry added without a place carries index UINT32_MAX, which fails this test, so its first
  // find falls through to a search.
  return index < list.size() ? &list[index] : nullptr;
}

template <class List, class IdOf>
auto* SearchList(List& list, uint32_t listNumber, int32_t id, LookupPlace& place, IdOf idOf) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (idOf(list[i]) == id) {
      // The place is written on a hit alone; a failed search leaves the caller's entry as it was.
      place = {listNumber, static_cast<uint32_t>(i)};
      return &list[i];
    }
  }
  // The cast gives both returns the same pointer type for `auto*`. decltype does not evaluate
  // list[0], so an empty list is fine.
  return static_cast<decltype(&list[0])>(nullptr);
}

}  // namespace

model::TrelkTO* ChainLists::At(model::BattleOngoingTO& progress, LookupPlace place, int32_t id) {
  model::TrelkTO* t = AtIndex(progress.trelks, place.index);
  // The id test is what notices that the list has shifted: a valid index may by now hold a
  // different chain, and null sends IdLookup::Find to Search.
  return t != nullptr && t->trelkId == id ? t : nullptr;
}

model::TrelkTO* ChainLists::Search(model::BattleOngoingTO& progress, int32_t id,
                                   LookupPlace& place) {
  return SearchList(progress.trelks, 0, id, place,
                    [](const model::TrelkTO& t) { return t.trelkId; });
}

model::HeroTO* HeroLists::At(model::BattleOngoingTO& progress, LookupPlace place, int32_t id) {
  model::HeroTO* h = nullptr;
  if (place.list == kChainHeroes) {
    model::TrelkTO* t = AtIndex(progress.trelks, place.index);
    h = t != nullptr ? t->hero.get() : nullptr;
  } else if (place.list == kBases) {
    h = AtIndex(progress.bases, place.index);
  } else if (place.list == kTowers) {
    h = AtIndex(progress.towers, place.index);
  }
  // A place of unknown list, a chain without a hero and an index past the end all arrive here as
  // null.
  return h != nullptr && h->heroId == id ? h : nullptr;
}

model::HeroTO* HeroLists::Search(model::BattleOngoingTO& progress, int32_t id, LookupPlace& place) {
  // Written out instead of using SearchList because the hero hangs off the chain and may be
  // absent. The list order must match the fill order in RepopulateHeroLookup, or a repeated id
  // would resolve to a different record after a move.
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    model::TrelkTO& t = progress.trelks[i];
    if (t.hero && t.hero->heroId == id) {
      place = {kChainHeroes, static_cast<uint32_t>(i)};
      return t.hero.get();
    }
  }
  auto heroId = [](const model::HeroTO& h) { return h.heroId; };
  if (model::HeroTO* base = SearchList(progress.bases, kBases, id, place, heroId)) return base;
  return SearchList(progress.towers, kTowers, id, place, heroId);
}

model::ObstacleTO* ObstacleLists::At(model::BattleOngoingTO& progress, LookupPlace place,
                                     int32_t id) {
  model::ObstacleTO* o = AtIndex(progress.destructableObstacles, place.index);
  return o != nullptr && o->id == id ? o : nullptr;
}

model::ObstacleTO* ObstacleLists::Search(model::BattleOngoingTO& progress, int32_t id,
                                         LookupPlace& place) {
  return SearchList(progress.destructableObstacles, 0, id, place,
                    [](const model::ObstacleTO& o) { return o.id; });
}

namespace {

// The lookups are refilled several times a tick: the entries are sorted into
// a scratch list and written in one pass.
using LookupEntries = std::vector<std::pair<int32_t, LookupPlace>>;

// Stable, so the first entry of an id stays first; the lists come nearly sorted.
void SortById(LookupEntries& entries) {
  // Insertion sort, close to linear on nearly sorted input and quadratic on reversed input. The
  // strict comparison keeps equal ids in order: ids 5, 3, 5 at places 0, 1, 2 become 3 at 1, 5 at
  // 0, 5 at 2.
  for (size_t i = 1; i < entries.size(); ++i) {
    const auto e = entries[i];
    size_t j = i;
    for (; j > 0 && entries[j - 1].first > e.first; --j) entries[j] = entries[j - 1];
    entries[j] = e;
  }
}

// The first entry of each id; `warn` hears the id of each later one.
template <class Lists, class Warn>
void Fill(IdLookup<Lists>& lookup, const LookupEntries& sorted, Warn warn) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Skipping repeats also upholds AddSorted's demand for strictly increasing ids, on which the
    // lookup's binary search rests. An id present three times warns twice.
    if (i > 0 && sorted[i - 1].first == sorted[i].first) {
      warn(sorted[i].first);
      continue;
    }
    lookup.AddSorted(sorted[i].first, sorted[i].second);
  }
}

void NoWarning(int32_t) {}

}  // namespace

namespace {

// The ids a hero and chain fill reads, in the order it reads them, with the
// list sizes, so that equal marks mean equal fills.
void MarkHeroLists(const model::BattleOngoingTO& progress, std::vector<int32_t>& mark) {
  // One chain 7 with hero 70, one base 1 and no tower give {1, 7, 1, 70, 1, 1, 0}. HeroListsMatch
  // walks the same layout, so the two must change together.
  mark.clear();
  mark.push_back(static_cast<int32_t>(progress.trelks.size()));
  for (const model::TrelkTO& trelk : progress.trelks) {
    mark.push_back(trelk.trelkId);
    // The flag tells a chain without a hero from one whose hero has id 0.
    mark.push_back(trelk.hero ? 1 : 0);
    mark.push_back(trelk.hero ? trelk.hero->heroId : 0);
  }
  mark.push_back(static_cast<int32_t>(progress.bases.size()));
  for (const model::HeroTO& b : progress.bases) mark.push_back(b.heroId);
  mark.push_back(static_cast<int32_t>(progress.towers.size()));
  for (const model::HeroTO& t : progress.towers) mark.push_back(t.heroId);
}

void MarkObstacleList(const model::BattleOngoingTO& progress, std::vector<int32_t>& mark) {
  mark.clear();
  for (const model::ObstacleTO& o : progress.destructableObstacles) mark.push_back(o.id);
}

// MarkHeroLists(progress) == mark, read in place: most fills find it so.
bool HeroListsMatch(const model::BattleOngoingTO& progress, const std::vector<int32_t>& mark) {
  // Three counts, three values per chain and one per base and tower. Equality with this total is
  // what keeps the raw pointer below inside the mark.
  const size_t size =
      3 + 3 * progress.trelks.size() + progress.bases.size() + progress.towers.size();
  if (mark.size() != size) return false;
  const int32_t* m = mark.data();
  if (*m++ != static_cast<int32_t>(progress.trelks.size())) return false;
  for (const model::TrelkTO& trelk : progress.trelks) {
    const model::HeroTO* hero = trelk.hero.get();
    if (m[0] != trelk.trelkId || m[1] != (hero != nullptr ? 1 : 0) ||
        m[2] != (hero != nullptr ? hero->heroId : 0)) {
      return false;
    }
    m += 3;
  }
  // The total alone cannot tell a base from a tower: {0, 1, 9, 0} and {0, 0, 1, 9} have the same
  // length, and the counts separate them.
  if (*m++ != static_cast<int32_t>(progress.bases.size())) return false;
  for (const model::HeroTO& b : progress.bases) {
    if (*m++ != b.heroId) return false;
  }
  if (*m++ != static_cast<int32_t>(progress.towers.size())) return false;
  for (const model::HeroTO& t : progress.towers) {
    if (*m++ != t.heroId) return false;
  }
  return true;
}

bool ObstacleListMatches(const model::BattleOngoingTO& progress, const std::vector<int32_t>& mark) {
  if (mark.size() != progress.destructableObstacles.size()) return false;
  for (size_t i = 0; i < mark.size(); ++i) {
    if (mark[i] != progress.destructableObstacles[i].id) return false;
  }
  return true;
}

template <class Lookup>
bool UntouchedSinceFill(const Lookup& lookup, uint64_t partnerChanges,
                        const model::BattleOngoingTO& progress) {
  // A new lookup fails here, its mark being UINT64_MAX against a count of 0. So does one borrowed
  // from the pool, since Borrow clears it and that raises the count.
  return lookup.IsBoundTo(progress) && lookup.fillMark.at == lookup.Changes() &&
         lookup.fillMark.partnerAt == partnerChanges;
}

}  // namespace

void BattleModelHelper::RepopulateHeroLookup(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
                                             model::BattleOngoingTO& progress) {
  // UntouchedSinceFill checks the binding of the hero lookup alone, hence the separate test for
  // the chains. Places are indices, so with the same ids in the same order they stay right even if
  // the lists were reallocated.
  if (trelkLookup.IsBoundTo(progress) &&
      UntouchedSinceFill(heroLookup, trelkLookup.Changes(), progress) &&
      HeroListsMatch(progress, heroLookup.fillMark.ids)) {
    return;
  }
  // The scratch vectors keep their capacity between calls on a thread, so they must be emptied
  // before each use.
  thread_local std::vector<int32_t> mark;
  MarkHeroLists(progress, mark);
  thread_local LookupEntries trelks;
  thread_local LookupEntries chainHeroes;
  thread_local LookupEntries heroes;
  trelks.clear();
  chainHeroes.clear();
  heroes.clear();
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    const model::TrelkTO& trelk = progress.trelks[i];
    const auto at = static_cast<uint32_t>(i);
    trelks.emplace_back(trelk.trelkId, LookupPlace{0, at});
    if (trelk.hero) chainHeroes.emplace_back(trelk.hero->heroId, LookupPlace{kChainHeroes, at});
  }
  // Chain heroes go in first, so after the stable sort they win over a base or tower of the same
  // id. They also stay in a list of their own for the warning check below.
  heroes = chainHeroes;
  for (size_t i = 0; i < progress.bases.size(); ++i) {
    heroes.emplace_back(progress.bases[i].heroId, LookupPlace{kBases, static_cast<uint32_t>(i)});
  }
  for (size_t i = 0; i < progress.towers.size(); ++i) {
    heroes.emplace_back(progress.towers[i].heroId, LookupPlace{kTowers, static_cast<uint32_t>(i)});
  }
  SortById(trelks);
  SortById(chainHeroes);
  SortById(heroes);
  // Bind empties the lookups, which AddSorted needs, as it appends without looking at what is
  // already there.
  trelkLookup.Bind(progress);
  heroLookup.Bind(progress);
  bool repeated = false;
  Fill(trelkLookup, trelks, [&repeated](int32_t id) {
    repeated = true;
    common::MWLogger::Warn("trelk has already been added with id ", id);
  });
  // Only a chain hero repeating another chain hero is logged.
  for (size_t i = 1; i < chainHeroes.size(); ++i) {
    if (chainHeroes[i - 1].first == chainHeroes[i].first) {
      repeated = true;
      common::MWLogger::Warn("hero has already been added with id ", chainHeroes[i].first);
    }
  }
  Fill(heroLookup, heroes, NoWarning);
  // A fill that warns is made every time, warnings included.
  heroLookup.fillMark.at = repeated ? UINT64_MAX : heroLookup.Changes();
  // Both counts are read after both fills, because Bind and AddSorted raise them. The pair is kept
  // on the hero lookup, so adding to or erasing from either lookup forces a new fill.
  heroLookup.fillMark.partnerAt = trelkLookup.Changes();
  // Copied, not swapped: a buffer of this lookup left in the thread's scratch
  // would outlive the battle.
  heroLookup.fillMark.ids.assign(mark.begin(), mark.end());
}

void BattleModelHelper::RepopulateObstaclesLookup(ObstacleLookup& obstacleLookup,
                                                  model::BattleOngoingTO& progress) {
  // There is no partner lookup, so 0 stands on both sides of that comparison. Repeated obstacle
  // ids are dropped silently, so skipping the fill loses no warning.
  if (UntouchedSinceFill(obstacleLookup, 0, progress) &&
      ObstacleListMatches(progress, obstacleLookup.fillMark.ids)) {
    return;
  }
  thread_local std::vector<int32_t> mark;
  MarkObstacleList(progress, mark);
  thread_local LookupEntries obstacles;
  obstacles.clear();
  for (size_t i = 0; i < progress.destructableObstacles.size(); ++i) {
    obstacles.emplace_back(progress.destructableObstacles[i].id,
                           LookupPlace{0, static_cast<uint32_t>(i)});
  }
  SortById(obstacles);
  obstacleLookup.Bind(progress);
  Fill(obstacleLookup, obstacles, NoWarning);
  obstacleLookup.fillMark.at = obstacleLookup.Changes();
  obstacleLookup.fillMark.partnerAt = 0;
  obstacleLookup.fillMark.ids.assign(mark.begin(), mark.end());
}

void BattleModelHelper::PropagateHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                               int32_t toHeroId) {
  for (auto& [id, effect] : progress.periodicEffects) {
    // Both ids are handed to each effect present, whether or not it touches the first hero; empty
    // entries are passed over.
    if (effect) effect->PropagateEffectedHero(fromHeroId, toHeroId);
  }
}

void BattleModelHelper::ReplaceHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                             int32_t toHeroId) {
  for (auto& [id, effect] : progress.periodicEffects) {
    if (effect) effect->ReplaceEffectedHero(fromHeroId, toHeroId);
  }
}

void ActionPoolRepository::AddScheduleAction(
    model::BattleOngoingTO& progress, protobuf::Poly<model::action::ScheduledActionTO> action,
    int32_t targetTick) {
  // Actions of one tick keep the order in which they were added. The early return matters, as
  // `action` has been moved from by then.
  if (model::action::ScheduledActionsTO* entry = progress.scheduledActions.Find(targetTick)) {
    entry->actions.push_back(std::move(action));
    return;
  }
  model::action::ScheduledActionsTO entry = CreateScheduledActionsObj();
  // CreateScheduledActionsObj hands out an entry with tick 0, so the tick has to be set before the
  // entry is stored.
  entry.startingTickNum = targetTick;
  entry.actions.push_back(std::move(action));
  progress.scheduledActions.Add(targetTick, std::move(entry));
}

model::action::ScheduledActionsTO ActionPoolRepository::CreateScheduledActionsObj() {
  if (scheduledPool.empty()) return {};
  model::action::ScheduledActionsTO spare = std::move(scheduledPool.front());
  scheduledPool.pop_front();
  // A pooled entry may still carry its former tick and actions; without the reset those would be
  // scheduled again.
  spare.startingTickNum = 0;
  spare.actions.clear();
  return spare;
}

// The result points into the caller's vectors and is valid only until they reallocate or the
// element moves.
model::HeroTO* TrelkService::GetTowerById(int32_t towerId, std::vector<model::HeroTO>& bases,
                                          std::vector<model::HeroTO>& towers) {
  for (model::HeroTO& b : bases) {
    if (b.heroId == towerId) return &b;
  }
  for (model::HeroTO& t : towers) {
    if (t.heroId == towerId) return &t;
  }
  return nullptr;
}

}  // namespace trelk::simulation

namespace trelk::model {

// The settings and the map template are kept by address and must outlive this object. The
// countdown tick reads the member durationInTicks, which is declared, and so initialised, before
// it. With 3600 ticks of 50 ms it is 3600 - 60 = 3540.
BattleTickConstants::BattleTickConstants(
    int32_t tickIntervalMs_, const BattleInitTO& battleInitSettings_,
    const gameconfig::MapLevelTemplate* mapLevelTemplate_,
    const gameconfig::MapTemplate& mapTemplate_,
    simulation::CollisionRepository* staticCollisionRepository_, int32_t quadTreeDefaultCapacity_,
    int32_t localMappedPlayerId_)
    : battleInitSettings(&battleInitSettings_),
      tickIntervalMs(tickIntervalMs_),
      durationInTicks(battleInitSettings_.durationInTicks),
      staticCollisionRepository(staticCollisionRepository_),
      mapTemplate(&mapTemplate_),
      mapLevelTemplate(mapLevelTemplate_),
      localMappedPlayerId(localMappedPlayerId_),
      quadTreeDefaultCapacity(quadTreeDefaultCapacity_),
      battleCountDownTick(
          common::WrapSub(durationInTicks, common::SafeDiv(3000, tickIntervalMs_))) {}

// Everything is held by address, so each argument must outlive the context.
BattleProcessContext::BattleProcessContext(
    simulation::BattleRepositoryFactory& repositoryFactory_,
    simulation::NGCollisionRepository& heroesCollisionRepository_,
    simulation::NGCollisionRepository& nonMovableCollisionRepository_,
    simulation::NGCollisionRepository& attackBlockingCollisionRepository_,
    const simulation::BattleTickConstants& tickConstants_, BattleOngoingTO& progress_,
    simulation::ActionEventQueue& actionEvents_, simulation::HeroLookup& heroLookup_,
    simulation::TrelkLookup& trelkLookup_, simulation::ObstacleLookup& obstacleLookup_,
    Lookups lookups)
    : repositoryFactory(&repositoryFactory_),
      heroesCollisionRepository(&heroesCollisionRepository_),
      nonMovableCollisionRepository(&nonMovableCollisionRepository_),
      attackBlockingCollisionRepository(&attackBlockingCollisionRepository_),
      tickConstants(&tickConstants_),
      progress(&progress_),
      actionEvents(&actionEvents_),
      heroLookup(&heroLookup_),
      trelkLookup(&trelkLookup_),
      obstacleLookup(&obstacleLookup_) {
  // The lookups then keep whatever they held before, possibly entries bound to another state, so
  // finds by id should not be relied on.
  if (lookups == Lookups::AsTheyAre) return;
  simulation::BattleModelHelper::RepopulateHeroLookup(heroLookup_, trelkLookup_, progress_);
  simulation::BattleModelHelper::RepopulateObstaclesLookup(obstacleLookup_, progress_);
}

simulation::BattleConfigHandler& BattleProcessContext::GetBattleConfigHandler() const {
  // The factory must already hold its configuration handler when this is called.
  return *repositoryFactory->battleConfigHandler;
}

simulation::ActionPoolRepository& BattleProcessContext::GetActionPoolRepository() const {
  return *repositoryFactory->actionPoolRepository;
}

}  // namespace trelk::model
