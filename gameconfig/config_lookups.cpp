// The queries of the configuration: lookups by id and by level key, league
// and spawn-point queries, and the two views cached on first use. The battle
// simulation finds its templates here, so every fallback and tie-break is part
// of a battle's outcome.

#include <algorithm>
#include <array>
#include <climits>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/common/errors.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"

namespace trelk::gameconfig {
namespace {

// The parameter name goes into the message, so the caller passes the name its own signature uses.
// Being noreturn, it lets callers carry on below the check without a return of their own.
[[noreturn]] void ThrowNullArgument(std::string_view parameter) {
  throw std::invalid_argument("Value cannot be null. (Parameter '" + std::string(parameter) + "')");
}

// Rejects an absent id only; an empty text passes and is searched for like any other key. The view
// is returned after the by-value IdArg is gone, so the text has to live with the caller and not
// inside IdArg.
std::string_view RequiredId(IdArg id, std::string_view parameter) {
  if (!id.has_value()) ThrowNullArgument(parameter);
  return id.text();
}

// The key of a hero or spell level: the same form as HeroLevelIdHelper's.
std::string LevelKey(IdArg id, int32_t level) {
  // Id "knight" at level 3 gives "knight-3". The text is not checked here, so an empty id at level
  // 3 gives "-3", which is searched for as it stands.
  std::string key(id.text());
  key += '-';
  key += std::to_string(level);
  return key;
}

// The separator keeps pairs apart: rank 2, level 15 gives "2-15" and rank 21, level 5 gives
// "21-5", where plain joining would make both "215".
std::string RankLevelKey(int32_t rank, int32_t level) {
  std::string key = std::to_string(rank);
  key += '-';
  key += std::to_string(level);
  return key;
}

// The lenient counterpart of RequiredId: an absent or empty id means "nothing chosen" and gives
// null without a search. An entry stored under an empty key can therefore not be reached through
// this helper.
template <class V>
const V* FindNonEmpty(const protobuf::KeyedMap<std::string, V>& map, IdArg id) {
  if (!id.has_value() || id.text().empty()) return nullptr;
  return map.Find(id.text());
}

// Folds two cases into one null: no entry in the map, and an entry whose holder is empty.
template <class B>
const B* Held(const protobuf::Poly<B>* value) {
  return value != nullptr ? value->get() : nullptr;
}

// The answer for (id, level): remembered in `memo` once the configuration
// remembers its answers, else found anew each time.
template <class V, size_t N, class Stamps, class Find>
V Recall(const ConfigLookupMemos& memos, IdMemo<V, N>& memo, const Stamps& stamps,
         std::string_view id, int32_t level, const Find& find) {
  // Until RememberLookups is called the memo is neither read nor written, and the stamps are not
  // even taken.
  if (!memos.remembering) return find();
  // The stamps describe the collections the answer is drawn from. They are handed over before the
  // memo is asked, so that it sees the present state first; a lookup that reads a further
  // collection has to stamp that one too.
  memo.Check(stamps());
  // For most callers V is itself a pointer, so a remembered "no such entry" is a non-null pointer
  // to a null value. Testing the inner value here would repeat the search for each unknown id.
  if (const V* known = memo.Find(id, level)) return *known;
  V value = find();
  memo.Remember(id, level, value);
  return value;
}

// Orders by required trophies, as signed values.
bool FewerRequiredTrophies(const LeagueTemplate* a, const LeagueTemplate* b) {
  return a->requiredTrophies < b->requiredTrophies;
}

// Orders node ids in the collation of the global locale, taken on first use;
// an absent id comes before every text.
struct NodeIdOrder {
  // Not owned: the facet lives as long as a locale that refers to it, which SortedNodeOrder
  // provides.
  const std::collate<char>* collate;

  bool operator()(const WorldMapNode& a, const WorldMapNode& b) const {
    // With both ids absent the result is false, so the two count as equal. Returning true there
    // would break the strict weak ordering that std::stable_sort requires.
    if (!a.id || !b.id) return !a.id && b.id;
    const std::string& x = *a.id;
    const std::string& y = *b.id;
    return collate->compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size()) < 0;
  }
};

const NodeIdOrder& SortedNodeOrder() {
  // Copies the global locale as it is at the first call; a later change of the global locale does
  // not alter the order. It is static and comes before the order because the order points at a
  // facet inside it.
  static const std::locale locale;
  static const NodeIdOrder order{&std::use_facet<std::collate<char>>(locale)};
  return order;
}

}  // namespace

// Lookups by id.

const MapTemplate* GameConfig::MapById(IdArg mapTemplateId) const {
  return FindNonEmpty(maps, mapTemplateId);
}

const MapLevelTemplate* GameConfig::GetMapLevelById(IdArg mapLevelTemplateId) const {
  return FindNonEmpty(mapLevels, mapLevelTemplateId);
}

const WorldMapNode* GameConfig::GetWorldMapNodeById(IdArg worldMapNodeId) const {
  // Guarded here because this lookup goes through Recall and not FindNonEmpty. Empty ids thus
  // never reach the memo.
  if (!worldMapNodeId.has_value() || worldMapNodeId.text().empty()) return nullptr;
  const std::string_view id = worldMapNodeId.text();
  return Recall(
      lookupMemos.get(), lookupMemos->worldNodes,
      [&] { return std::array{CollectionStamp::Of(worldNodes)}; }, id, 0,
      [&] { return worldNodes.Find(id); });
}

const LeagueTemplate* GameConfig::GetLeagueById(IdArg leagueTemplateId) const {
  return FindNonEmpty(leagues, leagueTemplateId);
}

const GatchaTemplate* GameConfig::GatchaById(IdArg templateId) const {
  return FindNonEmpty(availableGatchas, templateId);
}

// An absent id gives null here, whereas HeroById throws for one.
const SpellTemplate* GameConfig::GetSpellTemplate(IdArg templateId) const {
  if (!templateId.has_value()) return nullptr;
  const std::string_view id = templateId.text();
  return Held(Recall(
      lookupMemos.get(), lookupMemos->spells,
      [&] {
        // Both collections are stamped because the answer may come from either, and a new entry in
        // the first can hide one in the second.
        return std::array{CollectionStamp::Of(spells), CollectionStamp::Of(autoAttackSpells)};
      },
      id, 0,
      [&] {
        const protobuf::Poly<SpellTemplate>* holder = spells.Find(id);
        // The fallback depends on the entry, not on its content: an empty holder in spells still
        // wins over an entry with the same id in autoAttackSpells, and Held then turns it into
        // null.
        return holder != nullptr ? holder : autoAttackSpells.Find(id);
      }));
}

const HeroTemplate* GameConfig::HeroById(IdArg templateId) const {
  const std::string_view id = RequiredId(templateId, "templateId");
  return Recall(
      lookupMemos.get(), lookupMemos->heroes,
      [&] {
        return std::array{CollectionStamp::Of(heroes), CollectionStamp::Of(npcs)};
      },
      id, 0,
      [&] {
        // Heroes take precedence: an id present in both collections gives the hero, and the NPC is
        // found only when no hero has that id.
        const HeroTemplate* hero = heroes.Find(id);
        return hero != nullptr ? hero : npcs.Find(id);
      });
}

// Asks heroes alone, so an id for which HeroById returns an NPC gives false here.
bool GameConfig::IsHero(IdArg templateId) const {
  return heroes.Contains(RequiredId(templateId, "templateId"));
}

// Follows the strict contract: an absent id throws, an unknown one gives null.
const SkinTemplate* GameConfig::SkinById(IdArg skinId) const {
  return skins.Find(RequiredId(skinId, "skinId"));
}

const ProjectileTemplate* GameConfig::ProjectileById(IdArg templateId) const {
  const std::string_view id = RequiredId(templateId, "templateId");
  return Recall(
      lookupMemos.get(), lookupMemos->projectiles,
      [&] { return std::array{CollectionStamp::Of(projectiles)}; }, id, 0,
      [&] { return projectiles.Find(id); });
}

const PredefinedBehaviourTemplate* GameConfig::GetPredefinedBehaviourTemplate(
    IdArg templateId) const {
  return definedBehaviours.Find(RequiredId(templateId, "templateId"));
}

const ItemTemplate* GameConfig::GetItemTemplate(IdArg templateId) const {
  return Held(items.Find(RequiredId(templateId, "templateId")));
}

const TileTemplate* GameConfig::GetTileTemplate(IdArg templateId) const {
  return Held(tiles.Find(RequiredId(templateId, "templateId")));
}

const IconTemplate* GameConfig::GetPlayerIconTemplate(IdArg iconId) const {
  return playerIcons.Find(RequiredId(iconId, "iconId"));
}

const IconTemplate* GameConfig::GetAllianceIconTemplate(IdArg iconId) const {
  return allianceIcons.Find(RequiredId(iconId, "iconId"));
}

const ObstacleTemplate* GameConfig::GetObstacleTemplate(IdArg templateId) const {
  return obstacles.Find(RequiredId(templateId, "templateId"));
}

const PlayerLevelTemplate* GameConfig::GetPlayerLevelTemplate(int32_t level) const {
  return playerLevels.Find(level);
}

const InBattlePowerUpTemplate* GameConfig::GetPowerUpTemplate(int32_t templateId) const {
  // Zero and negative ids mean no power-up and are answered without a search, even if the map had
  // such a key.
  if (templateId <= 0) return nullptr;
  return powerUps.Find(templateId);
}

// Lookups by level key.

const HeroLevelTemplate* GameConfig::GetHeroLevelTemplate(IdArg heroTemplateId,
                                                          int32_t level) const {
  // One key serves both maps and the fallback works per level. If an id has hero levels 1 to 3 and
  // an NPC level 4, level 4 is answered from npcLevels.
  const std::string key = LevelKey(heroTemplateId, level);
  if (const HeroLevelTemplate* found = heroLevels.Find(key)) return found;
  return npcLevels.Find(key);
}

bool GameConfig::IsHeroLevelAvailable(IdArg heroTemplateId, int32_t level) const {
  return GetHeroLevelTemplate(heroTemplateId, level) != nullptr;
}

// Probes one key after another ("id-1", "id-2" and so on), which makes the answer worth
// remembering. The memo's level is fixed at 0 because the answer belongs to the id as a whole.
// Entries in npcLevels do not count.
int32_t GameConfig::GetMaxHeroLevel(IdArg heroTemplateId) const {
  return Recall(
      lookupMemos.get(), lookupMemos->maxHeroLevels,
      [&] { return std::array{CollectionStamp::Of(heroLevels)}; }, heroTemplateId.text(), 0,
      [&] {
        int32_t level = 1;
        while (heroLevels.Contains(LevelKey(heroTemplateId, level))) ++level;
        return level;
      });
}

const HeroLevelMatrix* GameConfig::GetHeroLevelOverwriteMatrix(IdArg heroTemplateId,
                                                               int32_t level) const {
  return heroStatsOverwriteMatrix.Find(LevelKey(heroTemplateId, level));
}

// The memo is keyed by id and level separately, so the joined key string is built only when a
// search is really needed.
const SpellStats* GameConfig::GetSpellStats(IdArg spellTemplateId, int32_t level) const {
  return Held(Recall(
      lookupMemos.get(), lookupMemos->spellStats,
      [&] { return std::array{CollectionStamp::Of(spellLevels)}; }, spellTemplateId.text(), level,
      [&] { return spellLevels.Find(LevelKey(spellTemplateId, level)); }));
}

bool GameConfig::IsHeroSpellLevelAvailable(IdArg spellTemplateId, int32_t level) const {
  return GetSpellStats(spellTemplateId, level) != nullptr;
}

const RankLevelUpMatrix* GameConfig::GetHeroLevelUpMatrix(int32_t rank, int32_t level) const {
  return heroRankLevelUpMatrix.Find(RankLevelKey(rank, level));
}

const RankLevelUpMatrix* GameConfig::GetSpellLevelUpMatrix(int32_t rank, int32_t level) const {
  return spellLevelUpMatrix.Find(RankLevelKey(rank, level));
}

// League queries.

std::vector<std::optional<std::string>> GameConfig::GetReachedLeagues(int32_t trophyScore) const {
  // The ids come in the map's iteration order, not by trophies; use GetSortedLeagueTemplates where
  // order matters. The threshold is inclusive: with leagues at 0, 100 and 300, a score of 100
  // gives the first two.
  std::vector<std::optional<std::string>> reached;
  for (const auto& [key, league] : leagues) {
    if (league.requiredTrophies <= trophyScore) reached.push_back(league.id);
  }
  return reached;
}

// Finds the lowest threshold strictly above the current one in a single pass. With leagues at 0,
// 100 and 300, the one at 100 leads to 300, and the one at 300 gives null, as does an unknown id.
const LeagueTemplate* GameConfig::GetNextLeague(IdArg currentLeagueId) const {
  const LeagueTemplate* current = leagues.Find(RequiredId(currentLeagueId, "currentLeagueId"));
  if (current == nullptr) return nullptr;
  const LeagueTemplate* next = nullptr;
  for (const auto& [key, league] : leagues) {
    // Also skips the current league itself and others that share its threshold.
    if (league.requiredTrophies <= current->requiredTrophies) continue;
    // The strict comparison keeps the first league met when several share the threshold; using <=
    // would pick the last and change the outcome.
    if (next == nullptr || league.requiredTrophies < next->requiredTrophies) next = &league;
  }
  return next;
}

const LeagueTemplate* GameConfig::GetPreviousLeague(IdArg currentLeagueId) const {
  const LeagueTemplate* current = leagues.Find(RequiredId(currentLeagueId, "currentLeagueId"));
  if (current == nullptr) return nullptr;
  const LeagueTemplate* previous = nullptr;
  for (const auto& [key, league] : leagues) {
    if (league.requiredTrophies >= current->requiredTrophies) continue;
    // Mirrors GetNextLeague with the highest threshold below the current one; again the first
    // league met wins a tie.
    if (previous == nullptr || league.requiredTrophies > previous->requiredTrophies) {
      previous = &league;
    }
  }
  return previous;
}

// Picks the highest threshold that is not above the given number: with leagues at 0, 100 and 300,
// 250 gives the league at 100. A number below all thresholds gives null.
const LeagueTemplate* GameConfig::GetLeagueForTrophyNumber(int32_t numTrophies) const {
  const LeagueTemplate* reached = nullptr;
  for (const auto& [key, league] : leagues) {
    if (league.requiredTrophies > numTrophies) continue;
    if (reached == nullptr || league.requiredTrophies > reached->requiredTrophies) {
      reached = &league;
    }
  }
  return reached;
}

// The pointers refer to entries of leagues and are good only while those entries stay in place.
std::vector<const LeagueTemplate*> GameConfig::GetSortedLeagueTemplates() const {
  std::vector<const LeagueTemplate*> sorted;
  sorted.reserve(leagues.size());
  for (const auto& [key, league] : leagues) sorted.push_back(&league);
  // A stable sort leaves leagues with equal thresholds in the map's iteration order, so ties come
  // out the same way each time.
  std::stable_sort(sorted.begin(), sorted.end(), &FewerRequiredTrophies);
  return sorted;
}

// Map and battle queries.

const common::LongPosition& GameConfig::FindSpawnPositionForPlayer(const MapTemplate* mapTemplate,
                                                                   int32_t playerId) const {
  if (mapTemplate == nullptr) ThrowNullArgument("mapTemplate");
  for (const EditorPoint& point : mapTemplate->GetPlayerSpawnPoints()) {
    const auto* spawn = point.data.As<PlayerSpawnEditorPointData>();
    // Checked before the player id is compared, so a point of another kind stops the search even
    // if a later one would match. Points after the match are not looked at.
    if (spawn == nullptr) {
      throw common::InvalidOperationError("player spawn point " + point.name.value_or("") +
                                          " carries no player spawn data");
    }
    if (spawn->playerId != playerId) continue;
    // A position is demanded of the matching point only; other players' points may lack one.
    if (!point.position) {
      throw common::InvalidOperationError("player spawn point " + point.name.value_or("") +
                                          " has no position");
    }
    return *point.position;
  }
  // Static because a reference is returned. A player without a spawn point gets (0, 0), which
  // looks the same as a real spawn point placed there.
  static const common::LongPosition origin(0, 0);
  return origin;
}

PickedEditorPoint GameConfig::FindRandomNpcSpawnPoint(const MapTemplate* mapTemplate,
                                                      common::PRNG& randomNumberGenerator) const {
  if (mapTemplate == nullptr) ThrowNullArgument("mapTemplate");
  const std::vector<EditorPoint>& points = mapTemplate->GetNpcSpawnPoints();
  if (points.empty()) return {};
  // With no point or just one, nothing is drawn from the generator. An extra draw here would shift
  // its later numbers and so change the rest of the battle.
  if (points.size() == 1) return PickedEditorPoint::Shared(points.front());
  // The size is passed as the upper bound, while valid indexes end at size - 1; at() throws
  // std::out_of_range for an index beyond that.
  const int32_t index = randomNumberGenerator.GetInRange(0, static_cast<int32_t>(points.size()));
  return PickedEditorPoint::Copy(points.at(static_cast<size_t>(index)));
}

// If several slots have time-limited nodes, the first in the map's iteration order is taken.
const BattleSlotTemplate* GameConfig::GetSpecialEventSlot() const {
  for (const auto& [key, slot] : battleSlots) {
    if (!slot.timeLimitedWorldMapNodes.empty()) return &slot;
  }
  return nullptr;
}

int32_t GameConfig::GetTutorialDamageReceived() const {
  if (!root || !root->battleConfig) {
    throw common::InvalidOperationError("the configuration has no battle settings");
  }
  int32_t fewestBattles = INT32_MAX;
  // Stays in force when the list is empty.
  int32_t damage = 100;
  for (const BeginnerDamageTakenInfo& info : root->battleConfig->beginnerDamageTakenInfos) {
    // Takes the entry with the smallest maxBattlesCompleted, wherever it stands in the list:
    // entries (5, 50) and (2, 25) give 25. On a tie the earlier entry stays.
    if (info.maxBattlesCompleted < fewestBattles) {
      fewestBattles = info.maxBattlesCompleted;
      damage = info.damagePercentageTaken;
    }
  }
  return damage;
}

// Switches Recall from searching each time to answering from its memos. The flag sits behind
// lookupMemos, which is why a const method can set it.
void GameConfig::RememberLookups() const {
  lookupMemos->remembering = true;
}

// Cached views. Each is stored only once complete, so a failure while one is
// built leaves no partial view behind and the next call builds it afresh.

const std::vector<WorldMapNode>& GameConfig::GetSortedWorldNodes() const {
  // Once stored, the view is returned without comparing any stamps, unlike the lookups that go
  // through Recall. It holds copies, so later edits to worldNodes do not show in it.
  if (const auto* cached = nodes->get()) return *cached;
  std::vector<WorldMapNode> sorted;
  sorted.reserve(worldNodes.size());
  for (const auto& [key, node] : worldNodes) sorted.push_back(node);
  std::stable_sort(sorted.begin(), sorted.end(), SortedNodeOrder());
  return nodes->emplace(std::move(sorted));
}

const protobuf::KeyedMap<std::string, HeroTemplate>& GameConfig::GetSkinLookupDictionary() const {
  if (const auto* cached = skinLookupCache->get()) return *cached;
  protobuf::KeyedMap<std::string, HeroTemplate> lookup;
  for (const auto& [key, hero] : heroes) {
    for (const std::string& skinId : hero.skinIds) {
      // The first hero met keeps the skin; later claims are logged and skipped, so one doubtful
      // entry does not stop the whole view from being built.
      if (lookup.Contains(skinId)) {
        common::MWLogger::Warn("skin " + skinId + " is used by multiple hero templates");
        continue;
      }
      lookup.Add(skinId, hero);
    }
  }
  return skinLookupCache->emplace(std::move(lookup));
}

}  // namespace trelk::gameconfig
