// The global settings: the root, the battle settings, the bots' settings, the
// new player's start, the player levels and the in-battle power-ups.
#include <utility>

#include "gameconfig/battle_settings.h"
#include "gameconfig/bot_settings.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/root_config.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

using gameconfig::BattleConfig;
using gameconfig::BotsConfig;

BattleConfig Battle() {
  BattleConfig b;
  b.battleTickIntervalMs = kTickMs;
  b.battleTicksPerBatch = 3;
  b.newNpcNoCollisionTicks = 30;
  b.heroRunThreshold = 2;
  b.minimumAttackCooldownTicks = 10;
  auto& collision = b.trelkCollision.emplace();
  collision.enable = true;
  collision.trelkCollisionDamagePercentage = 10;
  collision.durationInTick = 60;
  collision.collisionReducedSpeed = 20;
  collision.bounceFactor = 3;
  b.trelkRespawnInvincibleDurationTicks = 2 * kTicksPerSecond;
  b.ticksBetweenJoystickChangeDirection = 6;
  // The chains' own spell, the dash of the dash button.
  b.defaultTrelkSpellId = "sprint";
  b.ticksVisibleAfterAttack = kTicksPerSecond;
  b.maxNumberHeroesPerDeck = 3;
  b.initTrelkRespawnShieldItemTemplateId = "shield";
  b.outBattleAfterTicks = 4 * kTicksPerSecond;
  b.outBattleHealingPercentage = 5;
  b.outBattleHealingInterval = kTicksPerSecond;
  b.battleWarmUpTimeSeconds = 3;
  b.revivePremiumCost = 10;
  b.collisionWarningBoundBoxBuffer = 600;
  b.maxCoinsThatCanBeCollected = 30;
  gameconfig::BeginnerDamageTakenInfo first;
  first.maxBattlesCompleted = 3;
  first.damagePercentageTaken = 50;
  gameconfig::BeginnerDamageTakenInfo next;
  next.maxBattlesCompleted = 8;
  next.damagePercentageTaken = 75;
  b.beginnerDamageTakenInfos = {first, next};
  b.rejoinTimeoutSeconds = 30;
  return b;
}

BotsConfig Bots() {
  BotsConfig b;
  b.secondsWaitTimeBeforeUsingBots = 8;
  b.secondsToWaitBeforeAddingSecondBot = 4;
  b.secondsToWaitBeforeAddingThirdBot = 4;
  b.maxBotTrophyIncrease = 40;
  b.maxBotTrophyDecrease = 60;
  b.maxRandomNumberSuffix = 99;
  b.percentageChanceOfAddingAdjectivePrefixToName = 30;
  b.percentageChanceOfAddingRandomNumberSuffixToName = 40;
  b.percentageChanceOfChangingCapitalisationOfName = 20;
  for (int32_t streak = 2; streak <= 4; streak += 2) {
    gameconfig::WinStreakBotLevelInfo w;
    w.winStreak = streak;
    w.maxBotLevelIncrease = streak / 2;
    w.maxBotRankIncrease = 1;
    w.maxBotPlayerLevelIncrease = streak / 2;
    w.maxBotSpellLevelIncrease = 1;
    b.winStreakBotLevelInfo.push_back(w);
  }
  b.expirationTime = 600;
  b.minTicksForAiming = 10;
  b.maxTicksForAiming = 40;
  b.ticksBetweenAttacksDeemedVisible = kTicksPerSecond;
  for (int32_t level = 1; level <= 5; ++level) {
    gameconfig::LeaderSelectionLevelScores s;
    s.level = level;
    s.score = 10 * level;
    b.leaderSelectionLevelScores.Add(level, s);
  }
  for (int32_t rank = 1; rank <= 3; ++rank) {
    gameconfig::LeaderSelectionRankMultipliers m;
    m.rank = rank;
    m.multiplierPercentage = 100 + 25 * (rank - 1);
    b.leaderSelectionRankMultipliers.Add(rank, m);
  }
  b.ticksBetweenCheckingPowerUps = 2 * kTicksPerSecond;
  b.minBuyPowerUpDelayTicks = kTicksPerSecond;
  b.maxBuyPowerUpDelayTicks = 5 * kTicksPerSecond;
  return b;
}

gameconfig::InitPlayerConfig NewPlayer() {
  gameconfig::InitPlayerConfig p;
  // The chosen first hero leads the tutorial battles, whose first wave
  // stands beyond a melee hero's reach while the player cannot steer: each
  // choice shoots.
  p.initHeroes = {"ranger"};
  p.choosableHeroes = {"sniper", "spotter"};
  gameconfig::NewPlayCurrencyConfig coins;
  coins.currencyTemplateId = "Coins";
  coins.amount = 300;
  p.initCurrencies = {coins};
  // A new player hears the game: sound effects and music start on. The
  // battle controls start as most players hold them: the stick under the
  // left thumb, the attack buttons under the right.
  game::model::PlayerSettingsTO sound;
  sound.soundEffectsOn = true;
  sound.musicOn = true;
  sound.controlLayout = game::model::ControlLayout::RightHand;
  p.initPlayerSettings = sound;
  p.initPlayerNameLength = 12;
  p.initPlayerName = "Rookie";
  return p;
}

// The shop's one chest: hero pieces for two of the first heroes, and coins.
gameconfig::GatchaTemplate HeroChest() {
  gameconfig::GatchaTemplate g;
  g.gatchaId = "hero-chest";
  g.costPremium = 100;
  g.availableInShop = true;
  g.shopOrder = 1;
  const auto item = [](const char* currency, int32_t amount) {
    gameconfig::GatchaItem i;
    i.weight = 1;
    i.amount = amount;
    i.itemCurrencyTemplateId = currency;
    return i;
  };
  gameconfig::GatchaItemPool pieces;
  pieces.poolName = "pieces";
  pieces.numOfItems = 2;
  pieces.itemPool = {item("HeroPiecebrawler", 12), item("HeroPieceranger", 12),
                     item("HeroPiecemender", 12)};
  gameconfig::GatchaItemPool coins;
  coins.poolName = "coins";
  coins.numOfItems = 1;
  coins.itemPool = {item("Coins", 200)};
  g.pools = {pieces, coins};
  return g;
}

// The Main page's chest, paid in the Keys that battles bring.
gameconfig::GatchaTemplate BattleChest() {
  gameconfig::GatchaTemplate g = HeroChest();
  g.gatchaId = "battle-chest";
  g.spriteName = "Chest_Rare";
  g.costPremium = 0;
  g.costKeys = 10;
  g.availableInShop = false;
  g.shopOrder = 0;
  return g;
}

void AddPowerUp(gameconfig::GameConfig& c, int32_t id, int32_t attack, int32_t health,
                int32_t cost) {
  gameconfig::InBattlePowerUpTemplate p;
  p.id = id;
  p.powerUpInfo = gameconfig::PowerUpInfo(attack, health);
  p.cost = cost;
  c.powerUps.Add(id, std::move(p));
}

}  // namespace

void AddSettings(gameconfig::GameConfig& c) {
  gameconfig::RootConfig& root = c.root.emplace();
  root.version = "1";
  root.battleConfig = Battle();
  root.botsConfig = Bots();
  root.newPlayerConfig = NewPlayer();
  c.availableGatchas.Add("hero-chest", HeroChest());
  c.availableGatchas.Add("battle-chest", BattleChest());
  // Every currency kind by its own name, with its icon in the common sheet.
  for (const auto& [type, name] : gameconfig::kCurrencyTypeNames) {
    gameconfig::CurrencyTemplate currency;
    currency.id = std::string(name);
    currency.currencyType = type;
    currency.name = std::string(name);
    currency.spritesheetName = "CommonUI";
    currency.icon = "currency_" + std::string(name);
    c.currencies.Add(std::string(name), currency);
  }
  root.maxNumberOfDecks = 3;
  // The replays page lists the recent battles of each mode of the Modes board.
  root.battleModeIdsWithReplays = {"Lives", "EssenceMine", "Survive", "Tower", "KillZombies", "DeathMatch", "Coop"};
  root.maxReplays = 20;
  // The Main page's backgrounds: ground tiles of the built-in art, as the
  // sprite pool reads "sheet/sprite".
  root.availableBackgrounds = {"Background/Ground/grass", "Background/Ground/sand", "Background/Ground/snow"};
  root.maxNameSize = 16;
  // Chat lines longer than this are cut before they are sent.
  root.maxChatMessageLength = 120;
  auto& chat = root.chatConfig.emplace();
  chat.maxNumberOfGlobalChatMessagesToShow = 40;
  chat.maxNumberOfBattleChatMessagesToShow = 40;
  chat.maxChatMessageSize = 120;
  auto& alliance = root.allianceConfig.emplace();
  alliance.maxMembersPerAlliance = 30;
  alliance.allianceSearchPageSize = 20;
  alliance.maxAllianceMessages = 40;
  alliance.premiumCostOfCreatingAlliance = 500;
  alliance.maxAllianceDescriptionLength = 120;
  alliance.maxAllianceTrophyLimit = 5000;
  alliance.expirationTimeDaysForStandardAllianceMessage = 7;
  alliance.expirationTimeHoursForBattleRequestMessage = 2;
  auto& friends = root.friendsConfig.emplace();
  friends.maxFriendsToGetAtOnce = 20;
  friends.minsSinceLastPollConsideredOnline = 5;
  friends.secondsBetweenGetFriendsCheck = 60;
  auto& mvp = root.mvpScores.emplace();
  mvp.killNpcTrelkScore = 1;
  mvp.killPlayerTrelkScore = 3;
  mvp.scorePerHeroBeforeDie = 1;
  mvp.scorePerEssence = 1;
  mvp.scoreForMostEssenceOnTeamAtEnd = 3;
  mvp.scorePerRemainingLifeAtEnd = 2;
  mvp.killTowerScore = 4;
  mvp.killBaseScore = 8;
  auto& max = root.maxPowerUpConfig.emplace();
  max.maxAttackIncreasePercentage = 40;
  max.maxHealthIncreasePercentage = 40;
  auto& tutorial = root.tutorialConfig.emplace();
  tutorial.tutorialMapLevelId = "training";
  tutorial.worldMapNodeId = "training";
  tutorial.towerTutorialMapLevelId = "trainingtowers";
  tutorial.essenceTutorialMapLevelId = "trainingessence";

  for (int32_t level = 1; level <= 5; ++level) {
    gameconfig::PlayerLevelTemplate p;
    p.playerLevel = level;
    p.requiredXp = 150 * (level - 1) * level;
    p.minionLevel = std::min(level, 3);
    p.towerLevel = std::min(level, 3);
    c.playerLevels.Add(level, p);
  }
  // The trophy leagues: every player stands in one, a new one in the first.
  const struct {
    const char* id;
    int32_t required;
    int32_t remain;
  } leagues[] = {{"bronze", 0, 0}, {"silver", 400, 350}, {"gold", 1000, 900}};
  for (const auto& l : leagues) {
    gameconfig::LeagueTemplate league;
    league.id = l.id;
    league.requiredTrophies = l.required;
    league.minTrophiesToRemainInLeague = l.remain;
    // The "League" sheet's shield of the league.
    league.icon = std::string("league_") + l.id;
    c.leagues.Add(l.id, league);
  }
  // The portraits a player may pick; the offline backend's players and
  // friends wear them too.
  for (const char* id : {"Crown_Happy_Orange_Profile", "Crown_Close_Blue_Profile", "Crown_Dead_Grey_Profile",
                         "Hero_Angry_Orange_Profile", "Hero_Close_Crown_Profile", "FatCat_Profile"}) {
    gameconfig::IconTemplate icon;
    icon.name = id;
    icon.spriteName = id;
    c.playerIcons.Add(id, std::move(icon));
  }
  // The alliance badges, each a sprite of the same name; the offline
  // backend's own alliance wears the black crown.
  for (const char* id : {"Star_Red_Profile", "Star_Blue_Profile", "Star_Green_Profile", "Star_Gold_Profile",
                         "Star_Purple_Profile", "Crown_Black_Profile"}) {
    gameconfig::IconTemplate icon;
    icon.name = id;
    icon.spriteName = id;
    c.allianceIcons.Add(id, std::move(icon));
  }
  AddPowerUp(c, 1, 20, 0, 10);
  AddPowerUp(c, 2, 0, 25, 8);
  AddPowerUp(c, 3, 10, 10, 12);
}

}  // namespace trelk::content
