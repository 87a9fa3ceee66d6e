#pragma once

// Builders of configuration records for tests: fully populated instances of
// the configuration's own messages (every field away from its default), and
// small but complete configurations.

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/requirements_rewards.h"
#include "gameconfig/root_config.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/tile_templates.h"

namespace trelk::gameconfig::fixtures {

using game::model::Currency;

// Bytes standing for the sub-message of a kind this client does not know. The
// builders use type numbers that no family's table holds, so the values stay
// unknown in every test binary, whatever it registers.
protobuf::Bytes UnknownKindBytes(int32_t seed = 1);

template <class Base>
protobuf::UnknownPoly<Base> UnknownKind(int32_t typeNumber = 777, int32_t seed = 1) {
  return protobuf::UnknownPoly<Base>(typeNumber, UnknownKindBytes(seed));
}

game::model::PlayerSettingsTO FullPlayerSettings();

game::model::RankReward FullRankReward(int32_t rank = 1);

// Battle settings.

TrelkCollisionConfig FullTrelkCollision();

BeginnerDamageTakenInfo FullBeginnerDamage(int32_t battles = 3, int32_t pct = 50);

BattleConfig FullBattleConfig();

MaxPowerUpConfig FullMaxPowerUp();

// Bot settings.

WinStreakBotLevelInfo FullWinStreak(int32_t streak = 2);

LeaderSelectionLevelScores LevelScores(int32_t level, int32_t score);

LeaderSelectionRankMultipliers RankMultiplier(int32_t rank, int32_t pct);

LeagueMaxBotStats FullLeagueMaxBotStats(std::string leagueId = "bronze");

BotsConfig FullBotsConfig();

EloSystemConfig FullElo();

CoopConfig FullCoop();

BattleModeRotationConfig FullRotation();

// New player and tutorials.

NewPlayCurrencyConfig StartCurrency(std::string id, int32_t amount);

InitPlayerConfig FullInitPlayer();

TutorialConfig FullTutorial();

tutorial::GameTutorialConfig FullGameTutorial();

// World map.

WorldMapNode FullWorldNode(std::string id = "node-1");

BattleSlotTemplate FullBattleSlot(std::string id = "slot-1");

// Meta-game templates.

CurrencyTemplate FullCurrencyTemplate(std::string id = "Coins");

CurrencyBoostTemplate FullBoost(std::string id = "boost-1");

ShopCurrencyItem FullShopItem(std::string id = "pack-1");

GatchaItem FullGatchaItem();

GatchaItemPool FullGatchaPool();

GatchaTemplate FullGatcha(std::string id = "gacha-1");

GatchaWeight FullGatchaWeight();

InAppPurchaseConfig FullInAppPurchase();

MVPScores FullMVPScores();

leagues::LeaderboardRewards Tier(int32_t minPosition, std::string gachaId);

LeagueTemplate League(std::string id, int32_t requiredTrophies);

LeagueTemplate FullLeague(std::string id = "bronze", int32_t requiredTrophies = 100);

IAPProduct FullProduct(std::string id = "com.trelk.gems1");

BundleProduct FullBundle(std::string id = "com.trelk.bundle1");

iap::IAPReceipt FullReceipt();

QuestsConfig FullQuestsConfig();

// Global settings.

ClientVersion FullClientVersion();

ChatConfig FullChat();

FriendsConfig FullFriends();

AllianceConfig FullAlliance();

NotificationConfig FullNotification();

RequestWaitTime WaitTime(std::string requestType, int64_t secs);

LeaderboardStorageConfig FullLeaderboardStorage();

RootConfig FullRootConfig();

// Polymorphic template bases: values of kinds this client does not register,
// with every base field set.

spells::UnknownSpellTemplate FullUnknownSpellTemplate(std::string id = "spell-1",
                                                             int32_t typeNumber = 777);

spells::UnknownSpellStats FullUnknownSpellStats(std::string id = "spell-1-1",
                                                       int32_t typeNumber = 777);

items::UnknownItemTemplate FullUnknownItemTemplate(std::string id = "item-1",
                                                          int32_t typeNumber = 777);

tiles::UnknownTileTemplate FullUnknownTileTemplate(std::string id = "tile-1",
                                                          int32_t typeNumber = 777);

quests::UnknownQuestTemplate FullUnknownQuestTemplate(std::string id = "quest-1",
                                                             int32_t typeNumber = 777);

PredefinedBehaviourTemplate FullPredefinedBehaviour(std::string id = "npc-basic",
                                                           int32_t typeNumber = 777);

// Whole configurations.

// Registers the editor-point kinds, which the fixture maps use (registering
// twice is harmless).
void RegisterFixtureKinds();

HeroTemplate Hero(std::string id, std::string spellId, bool isPlayerHero = true);

HeroLevelTemplate HeroLevel(const std::string& heroId, int32_t level, int32_t attack,
                                   int32_t health);

RankLevelUpMatrix LevelUpCost(int32_t rank, int32_t level, int32_t cost);

PlayerLevelTemplate PlayerLevel(int32_t level, int32_t requiredXp);

IconTemplate Icon(std::string name);

ProjectileTemplate Projectile(std::string id);

ObstacleTemplate Obstacle(std::string id);

InBattlePowerUpTemplate PowerUp(int32_t id);

SkinTemplate Skin(std::string id);

HeroLevelMatrix StatsOverwrite(const std::string& heroId, int32_t level);

EditorPoint SpawnPoint(int32_t playerId, int32_t teamId, int64_t x, int64_t y);

// A 20 x 12 tile map for two players on two teams.
MapTemplate SmallMap(std::string id = "map-1");

MapLevelTemplate SmallMapLevel(std::string levelId = "level-1", std::string mapId = "map-1");

// A small but complete configuration: two heroes and an NPC with their
// levels, spells of kinds this build does not register, two leagues, the
// currencies, one world node on one map level of one map with spawn points,
// and the global settings.
GameConfig SmallGameConfig();

// Every one of the 32 collections holds `perCollection` fully populated
// entries, and the root every section.
GameConfig FullGameConfig(int32_t perCollection = 2);

}  // namespace trelk::gameconfig::fixtures
