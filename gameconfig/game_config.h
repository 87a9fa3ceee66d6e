#pragma once

// The whole game configuration as one message: the global settings and the 32
// keyed collections of templates. Its serialised form is the configuration
// file: the root first, then the collections in ascending field number, each
// in insertion order. Reading is strict: a duplicate key, or an element whose
// string key is absent, fails the whole read.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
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

// A value built on first use from the message that holds it. It is no part of
// the message: a copy starts empty and an assignment empties it.
template <class T>
class LazyCache {
 public:
  LazyCache() = default;
  LazyCache(const LazyCache&) {}
  LazyCache(LazyCache&&) noexcept {}
  LazyCache& operator=(const LazyCache&) {
    value_.reset();
    return *this;
  }
  LazyCache& operator=(LazyCache&&) noexcept {
    value_.reset();
    return *this;
  }

  bool has_value() const { return value_.has_value(); }
  T* get() { return value_ ? &*value_ : nullptr; }
  const T* get() const { return value_ ? &*value_ : nullptr; }
  T& emplace(T value) { return value_.emplace(std::move(value)); }
  void reset() { value_.reset(); }

 private:
  std::optional<T> value_;
};

class GameConfig : public protobuf::Message<GameConfig> {
 public:
  template <class V>
  using ById = protobuf::KeyedMap<std::string, V>;
  template <class B>
  using PolyById = protobuf::KeyedMap<std::string, protobuf::Poly<B>>;

  // The sorted world-map nodes; built by the lookups on first use. The caches
  // hold copies: they stay valid, and as they were, when the configuration is
  // merged into afterwards.
  LazyCache<std::vector<WorldMapNode>> nodes;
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
  LazyCache<protobuf::KeyedMap<std::string, HeroTemplate>> skinLookupCache;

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
