/*
 * Builds the collision worlds of a battle from its map and state, and answers set-up questions
 * about players, level ids, the playable area and editor points. For the dynamic worlds a Create
 * function makes an empty world and hands it to the matching Fill function, so a world that
 * Emptied has cleared can be refilled by the same code. The static world is built in one go from
 * the map alone. The remaining helpers work from their arguments: they look up, compare or clamp,
 * and report a missing map, player or template through a fallback value. SplitLevelId is the
 * exception and throws on a malformed level.
 */
#include "simulation/init_helpers.h"

#include <algorithm>
#include <charconv>

#include "foundation/common/int_math.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/win_conditions.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

using gameconfig::EditorPoint;
using gameconfig::EditorPointType;
using gameconfig::MapTemplate;

// ---------------------------------------------------------------- collision worlds

std::unique_ptr<CollisionRepository> BattleInitializerHelper::CreateEmptyCollisionRepository(
    const MapTemplate& map, int32_t capacity) {
  return std::make_unique<CollisionRepository>(BattleAreaOf(map), map.maxObjectsBeforeSplitting,
                                               map.maxLevelsOfDepth, capacity);
}

std::unique_ptr<NGCollisionRepository>
BattleInitializerHelper::CreateEmptyDynamicCollisionRepository(const MapTemplate& map,
                                                               int32_t capacity) {
  // Capacity comes before the depth here, the reverse of the static world above, and there is no
  // split threshold. Emptied compares just these three inputs, so a further input from the map
  // needs a check there too.
  return std::make_unique<NGCollisionRepository>(BattleAreaOf(map), capacity, map.maxLevelsOfDepth);
}

// One teleporter on the map becomes two collidables, since each of them covers a single direction.
std::unique_ptr<CollisionRepository> BattleInitializerHelper::CreateStaticCollisionRepository(
    const MapTemplate& map, int32_t capacity) const {
  auto repo = CreateEmptyCollisionRepository(map, capacity);
  for (const EditorPoint& p : map.GetObstacles()) {
    repo->AddCollidableObject(std::make_unique<ObstacleCollidable>(p, 0));
  }
  for (const EditorPoint& p : map.GetTeleports()) {
    const auto* data = p.data.As<gameconfig::TeleportEditorPointData>();
    // A teleport point that carries another kind of data is left out, while one that merely lacks
    // a position is kept at the default position.
    if (!data) continue;
    const LongPosition from = p.position ? *p.position : LongPosition();
    const LongPosition to = data->exitPosition ? *data->exitPosition : LongPosition();
    // Points into the map template rather than to a copy, and stays null when the teleporter has
    // no bounds of its own.
    const LongPosition* bounds = data->bounds ? data->bounds.get() : nullptr;
    repo->AddCollidableObject(
        std::make_unique<TeleporterCollidable>(from, to, p.name, bounds, directionService_));
    // The way back swaps only the two positions; name, bounds and direction service are the same
    // as for the way there.
    repo->AddCollidableObject(
        std::make_unique<TeleporterCollidable>(to, from, p.name, bounds, directionService_));
  }
  return repo;
}

namespace {

// Serves towers and bases alike, as both are lists of hero records. A hero whose template is not
// in the config still enters the world, with radius 0, so the world holds one entry for each
// record.
void AddTowers(NGCollisionRepository& repo, const gameconfig::GameConfig& config,
               const std::vector<model::HeroTO>& towers) {
  for (const model::HeroTO& t : towers) {
    const gameconfig::HeroTemplate* ht = config.HeroById(t.templateId);
    repo.Add<TowerNGCollidable>(t.heroId, t.position ? *t.position : LongPosition(),
                                ht ? ht->boundingRadius : 0);
  }
}

}  // namespace

std::unique_ptr<NGCollisionRepository> BattleInitializerHelper::CreateHeroesCollisionRepository(
    const MapTemplate& map, const BattleConfigHandler& config,
    const model::BattleOngoingTO& progress, int32_t capacity) {
  auto repo = CreateEmptyDynamicCollisionRepository(map, capacity);
  FillHeroesCollisionRepository(*repo, config, progress);
  return repo;
}

// Only adds and does not clear, so a reused world has to pass through Emptied first or its towers
// and bases would be added a second time.
void BattleInitializerHelper::FillHeroesCollisionRepository(
    NGCollisionRepository& repo, const BattleConfigHandler& config,
    const model::BattleOngoingTO& progress) {
  AddTowers(repo, *config.config, progress.towers);
  AddTowers(repo, *config.config, progress.bases);
}

std::unique_ptr<NGCollisionRepository>
BattleInitializerHelper::CreateNonMovableCollisionRepository(const MapTemplate& map,
                                                             const BattleConfigHandler& config,
                                                             const model::BattleOngoingTO& progress,
                                                             int32_t capacity) {
  auto repo = CreateEmptyDynamicCollisionRepository(map, capacity);
  FillNonMovableCollisionRepository(*repo, config, progress);
  return repo;
}

void BattleInitializerHelper::FillNonMovableCollisionRepository(
    NGCollisionRepository& repo, const BattleConfigHandler& config,
    const model::BattleOngoingTO& progress) {
  for (const auto& [id, item] : progress.items) {
    if (!item) continue;
    const gameconfig::ItemTemplate* t = config.config->GetItemTemplate(item->templateId);
    // Unlike towers, an item with an unknown template is left out, and so is one whose radius is
    // below 1: a template opts out of collisions by having radius 0.
    if (!t || t->collisionRadius < 1) continue;
    repo.Add<ItemNGCollidable>(item->id, item->templateId,
                               item->position ? *item->position : LongPosition(),
                               t->collisionRadius);
  }
  AddTowers(repo, *config.config, progress.towers);
  AddTowers(repo, *config.config, progress.bases);
  repo.MarkBuiltFromState();
}

// The config handler stays unnamed because no template is looked up here: the sizes are the
// constants kRadius and kHalfSize.
std::unique_ptr<NGCollisionRepository>
BattleInitializerHelper::CreateAttackBlockingCollisionRepository(
    const MapTemplate& map, const BattleConfigHandler&, const model::BattleOngoingTO& progress,
    int32_t capacity) {
  auto repo = CreateEmptyDynamicCollisionRepository(map, capacity);
  FillAttackBlockingCollisionRepository(*repo, progress);
  return repo;
}

void BattleInitializerHelper::FillAttackBlockingCollisionRepository(
    NGCollisionRepository& repo, const model::BattleOngoingTO& progress) {
  for (const model::ObstacleTO& o : progress.destructableObstacles) {
    // Destroyed obstacles can still be in the list with their flag set, so without this test they
    // would go on blocking attacks.
    if (o.isDestroyed) continue;
    repo.Add<DestructibleObstacleNGCollidable>(o.id, o.position ? *o.position : LongPosition(),
                                               DestructibleObstacleNGCollidable::kRadius);
  }
  for (const auto& tile : progress.activeTiles) {
    if (!tile || tile->isDestroyed || !tile->isDestroyable) continue;
    // Only the centre of the tile's box is used; the size is the fixed kHalfSize, however large
    // the box is.
    const LongPosition centre = tile->bound ? tile->bound->GetIntPositionCenter() : LongPosition();
    repo.Add<DestructibleTileNGCollidable>(tile->id, centre,
                                           DestructibleTileNGCollidable::kHalfSize);
  }
  repo.MarkBuiltFromState();
}

// Decides whether an old world can stand in for a new one. A world made for a different map passes
// too if area, depth and capacity agree, because nothing else of the map goes into an empty world.
// On false the caller has to create a world instead.
bool BattleInitializerHelper::Emptied(NGCollisionRepository& repo, const MapTemplate& map,
                                      int32_t capacity) {
  const common::Rectangle area = BattleAreaOf(map);
  const common::Rectangle& held = repo.quadtree.bounds;
  // All comparisons come before Clear, so that a world that does not fit keeps its contents.
  if (held.x != area.x || held.y != area.y || held.myWidth != area.myWidth ||
      held.myHeight != area.myHeight || repo.quadtree.MAX_LEVELS != map.maxLevelsOfDepth ||
      repo.defaultCapacity != capacity) {
    return false;
  }
  repo.Clear();
  return true;
}

// Returns the first match as a pointer into the caller's vector, so it is valid only until that
// vector grows or goes away. An absent id equals only an absent id.
model::BattlePlayerInitTO* BattleInitializerHelper::GetInitPlayer(
    const std::optional<std::string>& playerId, std::vector<model::BattlePlayerInitTO>& players) {
  for (auto& p : players) {
    if (p.id == playerId) return &p;
  }
  return nullptr;
}

model::BattlePlayerInitTO* BattleInitializerHelper::GetInitPlayer(
    int32_t mappedPlayerId, std::vector<model::BattlePlayerInitTO>& players) {
  for (auto& p : players) {
    if (p.mappedPlayerId == mappedPlayerId) return &p;
  }
  return nullptr;
}

// ---------------------------------------------------------------- players of a battle

bool BattleInitSettingsHelper::IsLocalPlayerOrAlly(const model::BattleInitTO& init,
                                                   const model::BattleOngoingTO& progress,
                                                   int32_t localMappedPlayerId,
                                                   int32_t mappedPlayerId) {
  // Comes first so that an id outside the set-up is never an ally, not even when it equals the
  // local id.
  if (!init.GetPlayer(mappedPlayerId)) return false;
  // The local player counts without a look at the team table.
  if (localMappedPlayerId == mappedPlayerId) return true;
  return BattleModelHelper::ArePlayersOnSameTeam(progress.teams, localMappedPlayerId,
                                                 mappedPlayerId);
}

// The colour depends on who is looking: the same player gets the first colour for himself and his
// team mates and the second for everyone else.
std::string BattleInitSettingsHelper::GetPlayerColor(const model::BattleInitTO& init,
                                                     const model::BattleOngoingTO& progress,
                                                     int32_t localMappedPlayerId,
                                                     int32_t mappedPlayerId) {
  if (!init.GetPlayer(mappedPlayerId)) return "#00000000";
  return IsLocalPlayerOrAlly(init, progress, localMappedPlayerId, mappedPlayerId) ? "29ABE2FF"
                                                                                  : "C1272DFF";
}

// Without a level template or a win condition nobody respawns. The win condition gets the mutable
// context in IsBattleEnded before the NPC test, so swapping the two tests would change for which
// trelks it is called.
bool BattleInitSettingsHelper::ShouldTrelkRespawn(BattleProcessContext& context,
                                                  model::TrelkTO& trelk) {
  const gameconfig::MapLevelTemplate* level = context.tickConstants->mapLevelTemplate;
  gameconfig::WinCondition* rule = level ? level->winCondition.get() : nullptr;
  if (!rule || rule->IsBattleEnded(context)) return false;
  if (trelk.isNpcTrelk) return false;
  return rule->ShouldRespawnTrelk(context, trelk);
}

// Collects the player's points in map order and then draws one index. The same draw therefore
// gives the same point only while the order of the points in the map is unchanged. The result
// points into the map template.
const EditorPoint* BattleInitSettingsHelper::GetRandomPlayerSpawnPoint(
    BattleProcessContext& context, const MapTemplate& map, int32_t mappedPlayerId) {
  std::vector<const EditorPoint*> candidates;
  for (const EditorPoint& p : map.GetPlayerSpawnPoints()) {
    const auto* d = p.data.As<gameconfig::PlayerSpawnEditorPointData>();
    if (d && d->playerId == mappedPlayerId) candidates.push_back(&p);
  }
  // Returns before the draw, which would otherwise be asked for an index into an empty list.
  if (candidates.empty()) return nullptr;
  // The upper bound is the count itself and the result is used as an index unchecked, so the draw
  // has to stay below that bound.
  const int32_t i = context.repositoryFactory->randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(
      context.GetProgress(), 0, static_cast<int32_t>(candidates.size()), 0);
  return candidates[static_cast<size_t>(i)];
}

// The leader is the first hero of the deck. A player with an empty deck has none, which gives
// false.
bool BattleInitSettingsHelper::IsHeroDeckLeader(const model::BattleInitTO& init,
                                                const std::optional<std::string>& heroTemplateId,
                                                int32_t mappedPlayerId) {
  for (const auto& p : init.players) {
    if (p.mappedPlayerId == mappedPlayerId && !p.initDeckHeros.empty()) {
      return p.initDeckHeros.front().heroTemplateId == heroTemplateId;
    }
  }
  return false;
}

// Finds the index at which a hero is to be inserted so that the list follows deck order. With deck
// A, B, C and heroes A, C, hero B has slot 1; A moves the fallback to 1, then C with slot 2 is
// beyond B and its index 1 is returned. With heroes A, B, hero C meets no later slot and gets 2,
// the end.
int32_t BattleInitSettingsHelper::GetHeroPosition(
    const std::optional<std::string>& heroTemplateId, const std::vector<model::HeroTO>& heroes,
    const std::vector<model::BattlePlayerInitHeroTO>& deck) {
  // Gives -1 for a hero outside the deck, and the last slot when a template occurs more than once.
  auto deckIndex = [&deck](const std::optional<std::string>& id) {
    int32_t last = -1;
    for (size_t i = 0; i < deck.size(); ++i) {
      if (deck[i].heroTemplateId == id) last = static_cast<int32_t>(i);
    }
    return last;
  };
  // A hero outside the deck is treated as if it held slot 0, so it goes in before the first hero
  // of a later slot.
  const int32_t own = std::max(deckIndex(heroTemplateId), 0);
  int32_t afterLastInDeck = 0;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const int32_t d = deckIndex(heroes[i].templateId);
    if (d > own) return static_cast<int32_t>(i);
    // Heroes outside the deck neither stop the search nor move the fallback: for heroes A, X with
    // X unknown to the deck, B is put at 1, before X.
    if (d >= 0) afterLastInDeck = static_cast<int32_t>(i) + 1;
  }
  return afterLastInDeck;
}

// ---------------------------------------------------------------- level ids

std::pair<std::string, int32_t> LevelIdHelper::SplitLevelId(const std::string& levelId) {
  // The first dash decides, so a template id must not contain one: "knight-12" gives "knight" and
  // 12, but "knight-fire-3" throws because "fire-3" is no number.
  const size_t dash = levelId.find('-');
  if (dash == std::string::npos) return {levelId, 0};
  const std::string rest = levelId.substr(dash + 1);
  int32_t level = 0;
  const char* begin = rest.data();
  const char* end = rest.data() + rest.size();
  // std::from_chars takes a leading minus but not a plus, so a plus is stepped over by hand;
  // "knight-+5" gives 5. The begin != end test keeps an empty level part from being read.
  auto [ptr, ec] = std::from_chars(begin + (begin != end && *begin == '+' ? 1 : 0), end, level);
  // The ptr test refuses trailing characters such as "12a", and ec also covers overflow:
  // 2147483648 is one too many for int32_t and throws.
  if (rest.empty() || ec != std::errc() || ptr != end) {
    throw std::invalid_argument("level id is not a template id and a level: " + levelId);
  }
  return {levelId.substr(0, dash), level};
}

// Without a dash, find gives npos and substr keeps the whole string. The level part is not parsed,
// so "knight-x" yields "knight" where SplitLevelId would throw.
std::string LevelIdHelper::GetTemplateId(const std::string& levelId) {
  return levelId.substr(0, levelId.find('-'));
}

// SplitLevelId reverses this only for a template id without a dash.
std::string LevelIdHelper::GetLevelId(const std::string& templateId, int32_t level) {
  return templateId + "-" + std::to_string(level);
}

// ---------------------------------------------------------------- playable area

namespace {

// The playable area is a full width and height centred on the origin; an area of 20000 by 12000
// gives (10000, 6000), the largest coordinates still inside.
LongPosition HalfArea(const MapTemplate& map) {
  const LongPosition a = map.playableArea ? *map.playableArea : LongPosition();
  return LongPosition(a.x / 2, a.y / 2);
}

}  // namespace

// The edges belong to the area: with a half width of 10000, both -10000 and 10000 are inside and
// 10001 is not. Without a map no position is inside.
bool MapService::IsPositionInPlayableArea(const MapTemplate* map, const LongPosition& p) {
  if (!map) return false;
  const LongPosition h = HalfArea(*map);
  return -h.x <= p.x && p.x <= h.x && -h.y <= p.y && p.y <= h.y;
}

LongPosition MapService::GetClosestPositionInPlayableArea(const MapTemplate* map,
                                                          const LongPosition& p) {
  if (!map) return p;
  const LongPosition h = HalfArea(*map);
  // Each axis is clamped by itself, so x 12500 becomes 10000 while a y in range stays. std::clamp
  // is undefined when the lower limit exceeds the upper, hence the min and max, which order the
  // limits even for a negative half.
  return LongPosition(std::clamp(p.x, std::min(-h.x, h.x), std::max(-h.x, h.x)),
                      std::clamp(p.y, std::min(-h.y, h.y), std::max(-h.y, h.y)));
}

// ---------------------------------------------------------------- editor points

std::optional<LongPosition> EditorPointService::GetBounds(const EditorPoint& point) {
  // Tested before the type, so an obstacle, teleport or tile without data also gets the default
  // size. An absent result thus means that data is there, but has no bounds or is of a kind that
  // does not match the point type.
  if (!point.data) return LongPosition(1000, 1000);
  auto bounds = [](const protobuf::Owned<LongPosition>& b) -> std::optional<LongPosition> {
    return b ? std::optional<LongPosition>(*b) : std::nullopt;
  };
  switch (point.pointType) {
    case EditorPointType::Obstacle:
      if (const auto* d = point.data.As<gameconfig::ObstacleEditorPointData>()) return bounds(d->bounds);
      return std::nullopt;
    case EditorPointType::Teleport:
      if (const auto* d = point.data.As<gameconfig::TeleportEditorPointData>()) return bounds(d->bounds);
      return std::nullopt;
    case EditorPointType::Tile:
      if (const auto* d = point.data.As<gameconfig::TileEditorPointData>()) return bounds(d->bounds);
      return std::nullopt;
    default:
      return LongPosition(1000, 1000);
  }
}

// ---------------------------------------------------------------- headless participants

BattleParticipantTO CreationService::CreateBattleParticipantTO(
    const std::string& playerId, int32_t teamId, const std::vector<std::string>& heroTemplateIds,
    const std::vector<std::string>& spellTemplateIds, const std::vector<int32_t>& heroLevels,
    const std::vector<int32_t>& spellLevels, const gameconfig::GameConfig& config) {
  BattleParticipantTO p;
  p.playerId = playerId;
  p.teamId = teamId;
  p.playerInfo.level = 1;
  p.playerInfo.playerId = playerId;
  p.playerInfo.name = playerId;
  p.playerInfo.portrait = "";
  for (size_t i = 0; i < heroTemplateIds.size(); ++i) {
    // Skipping keeps i in step with the companion lists: for templates A, unknown, B and levels 3,
    // 5, 7, hero B still gets level 7.
    if (!config.HeroById(heroTemplateIds[i])) continue;
    // Shorter companion lists leave the hero out rather than read past them.
    if (i >= spellTemplateIds.size() || i >= heroLevels.size() || i >= spellLevels.size()) break;
    if (auto hero = CreatePlayerHeroTO(config, heroTemplateIds[i], spellTemplateIds[i],
                                       heroLevels[i], spellLevels[i])) {
      p.heroes.push_back(std::move(*hero));
    }
  }
  return p;
}

// Checks the hero template itself, since it can also be called directly. The spell id is taken as
// given, without a look at the config.
std::optional<game::model::PlayerHeroTO> CreationService::CreatePlayerHeroTO(
    const gameconfig::GameConfig& config, const std::string& heroTemplateId,
    const std::string& spellTemplateId, int32_t level, int32_t spellLevel) {
  if (!config.HeroById(heroTemplateId)) return std::nullopt;
  game::model::PlayerHeroTO hero;
  hero.heroTemplateId = heroTemplateId;
  hero.level = level;
  hero.currentSpellTemplateId = spellTemplateId;
  game::model::PlayerHeroSpellTO spell;
  spell.spellLevel = spellLevel;
  spell.spellTemplateId = spellTemplateId;
  // The current spell is also entered as the hero's one unlocked spell under the same id, so a
  // lookup of the current spell finds its level.
  hero.unlockedSpells.Set(spellTemplateId, std::move(spell));
  return hero;
}

}  // namespace trelk::simulation
