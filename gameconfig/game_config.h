#pragma once

// The whole game configuration as one message: the global settings and the 32
// keyed collections of templates. Its serialised form is the configuration
// file: the root first, then the collections in ascending field number, each
// in insertion order. Reading is strict: a duplicate key, or an element whose
// string key is absent, fails the whole read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/common/random_helpers.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/lookup_memo.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/tile_templates.h"
#include "gameconfig/world_map.h"

namespace trelk::gameconfig {

// A value built on first use from the message that holds it. The message
// holds it as a protobuf::Transient, which empties it on copy and move.
template <class T>
class LazyCache {
 public:
  bool has_value() const { return value_.has_value(); }
  T* get() { return value_ ? &*value_ : nullptr; }
  const T* get() const { return value_ ? &*value_ : nullptr; }
  T& emplace(T value) { return value_.emplace(std::move(value)); }
  void reset() { value_.reset(); }

 private:
  std::optional<T> value_;
};

// An id given to a lookup: text, or absent (null) as distinct from empty. It
// refers to the caller's text without copying it, so use it only as a
// parameter.
class IdArg {
 public:
  IdArg(std::nullopt_t) {}  // NOLINT(google-explicit-constructor)
  IdArg(const char* id)     // NOLINT(google-explicit-constructor)
      : present_(id != nullptr), text_(id != nullptr ? std::string_view(id) : std::string_view()) {}
  IdArg(std::string_view id) : present_(true), text_(id) {}    // NOLINT
  IdArg(const std::string& id) : present_(true), text_(id) {}  // NOLINT
  IdArg(const std::optional<std::string>& id)                  // NOLINT
      : present_(id.has_value()), text_(id ? std::string_view(*id) : std::string_view()) {}

  bool has_value() const { return present_; }
  // Empty when absent.
  std::string_view text() const { return text_; }

 private:
  bool present_ = false;
  std::string_view text_;
};

// A point picked from a map: the map's own point, or a copy held here.
class PickedEditorPoint {
 public:
  PickedEditorPoint() = default;
  static PickedEditorPoint Shared(const EditorPoint& point) {
    PickedEditorPoint p;
    p.shared_ = &point;
    return p;
  }
  static PickedEditorPoint Copy(const EditorPoint& point) {
    PickedEditorPoint p;
    p.copy_ = std::make_unique<EditorPoint>(point);
    return p;
  }

  const EditorPoint* get() const { return copy_ ? copy_.get() : shared_; }
  const EditorPoint* operator->() const { return get(); }
  const EditorPoint& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsCopy() const { return copy_ != nullptr; }

 private:
  const EditorPoint* shared_ = nullptr;
  std::unique_ptr<EditorPoint> copy_;
};

// The lookups a battle repeats, remembered by the configuration that answers
// them (see lookup_memo.h). Polymorphic entries are remembered by their
// holder, so a template put in place of another is the one found.
struct ConfigLookupMemos {
  bool remembering = false;
  IdMemo<int32_t> maxHeroLevels;
  IdMemo<const protobuf::Poly<SpellTemplate>*, 2> spells;
  IdMemo<const HeroTemplate*, 2> heroes;
  IdMemo<const ProjectileTemplate*> projectiles;
  IdMemo<const WorldMapNode*> worldNodes;
  IdMemo<const protobuf::Poly<SpellStats>*> spellStats;
};

class GameConfig : public protobuf::Message<GameConfig> {
 public:
  PB_SPECIAL_MEMBERS(GameConfig);
  template <class V>
  using ById = protobuf::KeyedMap<std::string, V>;
  template <class B>
  using PolyById = protobuf::KeyedMap<std::string, protobuf::Poly<B>>;

  // The sorted world-map nodes; built by the lookups on first use. The caches
  // hold copies: they stay valid, and as they were, when the configuration is
  // merged into afterwards.
  mutable protobuf::Transient<LazyCache<std::vector<WorldMapNode>>> nodes;
  protobuf::Owned<RootConfig> root;

  ById<MapTemplate> maps;
  ById<HeroTemplate> heroes;
  ById<HeroTemplate> npcs;
  ById<PredefinedBehaviourTemplate> definedBehaviours;
  ById<WorldMapNode> worldNodes;
  PolyById<SpellTemplate> spells;
  ById<ProjectileTemplate> projectiles;
  ById<HeroLevelTemplate> heroLevels;
  ById<HeroLevelTemplate> npcLevels;
  protobuf::KeyedMap<int32_t, PlayerLevelTemplate> playerLevels;
  ById<GatchaTemplate> availableGatchas;
  ById<SkinTemplate> skins;
  PolyById<ItemTemplate> items;
  PolyById<TileTemplate> tiles;
  PolyById<SpellStats> spellLevels;
  ById<CurrencyTemplate> currencies;
  ById<IAPProduct> products;
  ById<IconTemplate> playerIcons;
  ById<MapLevelTemplate> mapLevels;
  ById<RankLevelUpMatrix> heroRankLevelUpMatrix;
  ById<RankLevelUpMatrix> spellLevelUpMatrix;
  ById<IconTemplate> allianceIcons;
  PolyById<SpellTemplate> autoAttackSpells;
  ById<ObstacleTemplate> obstacles;
  ById<HeroLevelMatrix> heroStatsOverwriteMatrix;
  ById<CurrencyBoostTemplate> currencyBoost;
  PolyById<QuestTemplate> quests;
  ById<ShopCurrencyItem> shopCurrencyItems;
  ById<BattleSlotTemplate> battleSlots;
  ById<BundleProduct> bundles;
  ById<LeagueTemplate> leagues;
  protobuf::KeyedMap<int32_t, InBattlePowerUpTemplate> powerUps;

  // Skin id to the hero template that has the skin; built by the lookups on
  // first use.
  mutable protobuf::Transient<LazyCache<protobuf::KeyedMap<std::string, HeroTemplate>>>
      skinLookupCache;
  // Answers of the lookups below that a battle repeats, once RememberLookups
  // was called.
  mutable protobuf::Transient<ConfigLookupMemos> lookupMemos;

  // From now on the hero, spell, spell stats, projectile and world-map node
  // lookups and GetMaxHeroLevel remember their answers. The caller promises
  // that the collections stay as they are (a battle's own copy); an entry
  // added or put in place of another is still seen, a removal only while no
  // entry takes its place. A copy of the configuration starts without it.
  void RememberLookups() const;

  // Lookups by id: the template stored under the id, or null when there is
  // none. Where an id is required, an absent one is std::invalid_argument.

  // An absent or empty id finds nothing.
  const MapTemplate* MapById(IdArg mapTemplateId) const;
  const MapLevelTemplate* GetMapLevelById(IdArg mapLevelTemplateId) const;
  const WorldMapNode* GetWorldMapNodeById(IdArg worldMapNodeId) const;
  const LeagueTemplate* GetLeagueById(IdArg leagueTemplateId) const;
  const GatchaTemplate* GatchaById(IdArg templateId) const;
  // `spells`, then `autoAttackSpells`; an absent id finds nothing.
  const SpellTemplate* GetSpellTemplate(IdArg templateId) const;
  // `heroes`, then `npcs`; the id is required.
  const HeroTemplate* HeroById(IdArg templateId) const;
  // Whether `heroes` holds the id; the id is required.
  bool IsHero(IdArg templateId) const;
  // The id is required by each of these.
  const SkinTemplate* SkinById(IdArg skinId) const;
  const ProjectileTemplate* ProjectileById(IdArg templateId) const;
  const PredefinedBehaviourTemplate* GetPredefinedBehaviourTemplate(IdArg templateId) const;
  const ItemTemplate* GetItemTemplate(IdArg templateId) const;
  const TileTemplate* GetTileTemplate(IdArg templateId) const;
  const IconTemplate* GetPlayerIconTemplate(IdArg iconId) const;
  const IconTemplate* GetAllianceIconTemplate(IdArg iconId) const;
  const ObstacleTemplate* GetObstacleTemplate(IdArg templateId) const;
  const PlayerLevelTemplate* GetPlayerLevelTemplate(int32_t level) const;
  // An id of 0 or less finds nothing, whatever `powerUps` holds.
  const InBattlePowerUpTemplate* GetPowerUpTemplate(int32_t templateId) const;

  // Lookups by level key: id, "-", level (an absent id counts as empty text);
  // rank, "-", level for the level-up costs. None of them needs an id.

  // `heroLevels`, then `npcLevels`.
  const HeroLevelTemplate* GetHeroLevelTemplate(IdArg heroTemplateId, int32_t level) const;
  bool IsHeroLevelAvailable(IdArg heroTemplateId, int32_t level) const;
  // The first level from 1 up that `heroLevels` lacks: N + 1 for levels 1 to
  // N, 1 without level 1. `npcLevels` do not count.
  int32_t GetMaxHeroLevel(IdArg heroTemplateId) const;
  const HeroLevelMatrix* GetHeroLevelOverwriteMatrix(IdArg heroTemplateId, int32_t level) const;
  const SpellStats* GetSpellStats(IdArg spellTemplateId, int32_t level) const;
  bool IsHeroSpellLevelAvailable(IdArg spellTemplateId, int32_t level) const;
  const RankLevelUpMatrix* GetHeroLevelUpMatrix(int32_t rank, int32_t level) const;
  const RankLevelUpMatrix* GetSpellLevelUpMatrix(int32_t rank, int32_t level) const;

  // League queries. Each scans `leagues` in map order; a tie goes to the
  // league met first.

  // The ids of the leagues needing at most `trophyScore`, in map order.
  std::vector<std::optional<std::string>> GetReachedLeagues(int32_t trophyScore) const;
  // The nearest league above (below) the current one, or null; null too for
  // an id not in `leagues`. The id is required.
  const LeagueTemplate* GetNextLeague(IdArg currentLeagueId) const;
  const LeagueTemplate* GetPreviousLeague(IdArg currentLeagueId) const;
  // The highest league that `numTrophies` reaches, or null.
  const LeagueTemplate* GetLeagueForTrophyNumber(int32_t numTrophies) const;
  // Every league, ascending by required trophies (ties in map order).
  std::vector<const LeagueTemplate*> GetSortedLeagueTemplates() const;

  // Map and battle queries. An absent map is std::invalid_argument.

  // The position of the first player spawn point of `playerId` (the point's
  // own), or (0, 0) when no point has that player. A spawn point met before
  // the match without player spawn data, or a matching point without a
  // position, is common::InvalidOperationError.
  const common::LongPosition& FindSpawnPositionForPlayer(const MapTemplate* mapTemplate,
                                                         int32_t playerId) const;
  // None without NPC spawn points; the map's own point when it has one; with
  // more, a copy of one drawn with `GetInRange(0, count)`.
  PickedEditorPoint FindRandomNpcSpawnPoint(const MapTemplate* mapTemplate,
                                            common::PRNG& randomNumberGenerator) const;
  // The first battle slot in map order with time-limited nodes, or null.
  const BattleSlotTemplate* GetSpecialEventSlot() const;
  // The damage percentage of the beginner entry with the fewest battles (the
  // first on a tie); 100 without entries. Needs `root` and its battle
  // settings (common::InvalidOperationError otherwise).
  int32_t GetTutorialDamageReceived() const;

  // Cached views, built on first use and kept as they are from then on.

  // Every world-map node, sorted by id in the collation of the global locale.
  const std::vector<WorldMapNode>& GetSortedWorldNodes() const;
  // Skin id to the player hero listing it; a skin listed again is logged and
  // stays with the first hero.
  const protobuf::KeyedMap<std::string, HeroTemplate>& GetSkinLookupDictionary() const;

  // The canonical order: root first, then ascending field numbers.
  PB_FIELDS(PB_FIELD(5, root), PB_MAP(1, maps, id), PB_MAP(2, heroes, id), PB_MAP(3, npcs, id),
            PB_MAP(6, definedBehaviours, behaviourId), PB_MAP(7, worldNodes, id),
            PB_MAP(9, spells, id), PB_MAP(10, projectiles, id),
            PB_MAP(13, heroLevels, heroLevelId), PB_MAP(14, npcLevels, heroLevelId),
            PB_MAP(15, playerLevels, playerLevel), PB_MAP(16, availableGatchas, gatchaId),
            PB_MAP(17, skins, id), PB_MAP(20, items, id), PB_MAP(21, tiles, id),
            PB_MAP(22, spellLevels, id), PB_MAP(23, currencies, id),
            PB_MAP(25, products, iapId), PB_MAP(26, playerIcons, name),
            PB_MAP(27, mapLevels, levelId), PB_MAP(29, heroRankLevelUpMatrix, rankLevel),
            PB_MAP(30, spellLevelUpMatrix, rankLevel), PB_MAP(32, allianceIcons, name),
            PB_MAP(33, autoAttackSpells, id), PB_MAP(37, obstacles, id),
            PB_MAP(38, heroStatsOverwriteMatrix, heroLevelId), PB_MAP(39, currencyBoost, id),
            PB_MAP(40, quests, id), PB_MAP(41, shopCurrencyItems, id),
            PB_MAP(42, battleSlots, battleSlotId), PB_MAP(43, bundles, iapId),
            PB_MAP(44, leagues, id), PB_MAP(45, powerUps, id))
};

}  // namespace trelk::gameconfig

PB_EXTERN_OWNED(trelk::gameconfig::GameConfig);
