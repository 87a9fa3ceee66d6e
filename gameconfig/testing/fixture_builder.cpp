/*
 * Builds sample configuration values with fixed contents. Small builders each fill one message,
 * and larger ones nest their results up to a whole RootConfig or GameConfig, so a value changed
 * low down shows up in each configuration that nests it. SmallGameConfig makes a compact setup
 * whose heroes, spells, map and levels refer to each other by id, while FullGameConfig fills its
 * collections with a chosen number of numbered entries. Builders return new objects by value and
 * keep no state here. What reaches beyond them is the registration of client types, which
 * SpawnPoint and FullGameConfig trigger before they build anything.
 */
#include "gameconfig/testing/fixture_builder.h"

#include "wiring/client_types.h"

namespace trelk::gameconfig::fixtures {

// The mask keeps the seed's byte within 0 to 127, where the top bit is clear and a protobuf varint
// ends after one byte. Seeds 128 apart therefore give equal results: 5 and 133 both store 5.
protobuf::Bytes UnknownKindBytes(int32_t seed) {
  return protobuf::Bytes{0x08, static_cast<uint8_t>(seed & 0x7F), 0x12, 0x01, 0x78};
}

game::model::PlayerSettingsTO FullPlayerSettings() {
  game::model::PlayerSettingsTO s;
  s.controlLayout = game::model::ControlLayout::RightHand;
  s.soundEffectsOn = true;
  s.musicOn = true;
  s.language = i18n::Language::Spanish;
  return s;
}

// The rank is the one thing that varies between calls. SmallMapLevel stores the result for rank 1
// under key 1, so the key and the rank inside the value agree.
game::model::RankReward FullRankReward(int32_t rank) {
  game::model::RankReward r;
  r.rank = rank;
  r.rewards = {Currency("Coins", 100), Currency("PlayerXP", 10)};
  r.heroPieces = 3;
  r.trophyPercentage = 50;
  return r;
}

// Used by both FullBattleConfig and SmallGameConfig, so a new number here changes the small and
// the full configuration alike.
TrelkCollisionConfig FullTrelkCollision() {
  TrelkCollisionConfig c;
  c.trelkCollisionDamagePercentage = 10;
  c.durationInTick = 20;
  c.collisionReducedSpeed = 30;
  c.bounceFactor = 2;
  c.enable = true;
  return c;
}

BeginnerDamageTakenInfo FullBeginnerDamage(int32_t battles, int32_t pct) {
  BeginnerDamageTakenInfo b;
  b.maxBattlesCompleted = battles;
  b.damagePercentageTaken = pct;
  return b;
}

// The plain numbers set here all differ from one another, so two fields swapped while writing or
// reading show up in a comparison. Keep a new field's value distinct for the same effect. The
// negative batch size also shows whether the sign survives.
BattleConfig FullBattleConfig() {
  BattleConfig b;
  b.newNpcNoCollisionTicks = 1;
  b.battleTickIntervalMs = 17;
  b.battleTicksPerBatch = -3;
  b.lagHistogramScaler = 4;
  b.heroRunThreshold = 5;
  b.minimumAttackCooldownTicks = 6;
  b.trelkCollision = FullTrelkCollision();
  b.trelkRespawnInvincibleDurationTicks = 7;
  b.defaultTrelkSpellId = "dash";
  b.ticksBetweenJoystickChangeDirection = 8;
  b.ticksVisibleAfterAttack = 9;
  b.maxNumberHeroesPerDeck = 3;
  b.initTrelkRespawnShieldItemTemplateId = "shield";
  b.outBattleAfterTicks = 10;
  b.outBattleHealingPercentage = 11;
  b.outBattleHealingInterval = 12;
  b.battleWarmUpTimeSeconds = 13;
  b.revivePremiumCost = 14;
  // Needs more than 32 bits, so a narrowing to int32_t would lose it. The one is made 64 bits wide
  // before the shift, because shifting a 32-bit int by 40 is undefined.
  b.collisionWarningBoundBoxBuffer = int64_t{1} << 40;
  b.maxCoinsThatCanBeCollected = 15;
  // The entry for 5 battles stands before the one for 2, so code that reads this list meets
  // thresholds that are not ascending.
  b.beginnerDamageTakenInfos = {FullBeginnerDamage(5, 40), FullBeginnerDamage(2, 30)};
  b.rejoinTimeoutSeconds = 16;
  return b;
}

MaxPowerUpConfig FullMaxPowerUp() {
  MaxPowerUpConfig m;
  m.maxAttackIncreasePercentage = 50;
  m.maxHealthIncreasePercentage = 60;
  return m;
}

// The eight limits run from 1 to 8, with each increase next to its decrease, so mixing up a pair
// or two neighbouring pairs changes the result. The streak tells several entries of one list
// apart.
WinStreakBotLevelInfo FullWinStreak(int32_t streak) {
  WinStreakBotLevelInfo w;
  w.winStreak = streak;
  w.maxBotLevelIncrease = 1;
  w.maxBotLevelDecrease = 2;
  w.maxBotRankIncrease = 3;
  w.maxBotRankDecrease = 4;
  w.maxBotPlayerLevelIncrease = 5;
  w.maxBotPlayerLevelDecrease = 6;
  w.maxBotSpellLevelIncrease = 7;
  w.maxBotSpellLevelDecrease = 8;
  return w;
}

LeaderSelectionLevelScores LevelScores(int32_t level, int32_t score) {
  LeaderSelectionLevelScores s;
  s.level = level;
  s.score = score;
  return s;
}

LeaderSelectionRankMultipliers RankMultiplier(int32_t rank, int32_t pct) {
  LeaderSelectionRankMultipliers m;
  m.rank = rank;
  m.multiplierPercentage = pct;
  return m;
}

LeagueMaxBotStats FullLeagueMaxBotStats(std::string leagueId) {
  LeagueMaxBotStats s;
  s.leagueId = std::move(leagueId);
  s.maxLevel = 1;
  s.maxSpellLevel = 2;
  s.maxRank = 3;
  s.maxPlayerLevel = 4;
  return s;
}

// Both FullRootConfig and SmallGameConfig take this as it is. As in FullBattleConfig, the plain
// numbers differ from one another, so a value that lands in the wrong field can be noticed.
BotsConfig FullBotsConfig() {
  BotsConfig b;
  b.secondsWaitTimeBeforeUsingBots = 1;
  b.secondsToWaitBeforeAddingSecondBot = 2;
  b.secondsToWaitBeforeAddingThirdBot = 3;
  b.maxBotTrophyIncrease = 6;
  b.maxBotTrophyDecrease = 7;
  b.maxRandomNumberSuffix = 8;
  b.percentageChanceOfAddingAdjectivePrefixToName = 9;
  b.percentageChanceOfAddingRandomNumberSuffixToName = 10;
  b.percentageChanceOfChangingCapitalisationOfName = 11;
  b.winStreakBotLevelInfo = {FullWinStreak(1), FullWinStreak(2)};
  b.expirationTime = 15;
  // A single entry of the same type as the list above. Its streak of 9 keeps it apart from the
  // list's 1 and 2.
  b.coopBotsLevelInfo = FullWinStreak(9);
  b.minTicksForAiming = 17;
  b.maxTicksForAiming = 18;
  b.ticksBetweenAttacksDeemedVisible = 19;
  // Each key repeats the level held in its value, and the two must be changed together. Level 3 is
  // added before level 1, so insertion order and key order differ.
  b.leaderSelectionLevelScores.Add(3, LevelScores(3, 30));
  b.leaderSelectionLevelScores.Add(1, LevelScores(1, 10));
  b.leaderSelectionRankMultipliers.Add(2, RankMultiplier(2, 120));
  b.leagueMaxBotStats.Add("bronze", FullLeagueMaxBotStats("bronze"));
  b.invalidBotHeroes = {"npc", "", "npc"};
  b.ticksBetweenCheckingPowerUps = 24;
  b.minBuyPowerUpDelayTicks = 25;
  b.maxBuyPowerUpDelayTicks = 26;
  return b;
}

EloSystemConfig FullElo() {
  EloSystemConfig e;
  e.PvPKScore = 0;
  e.scoreWeight = 500;
  return e;
}

CoopConfig FullCoop() {
  CoopConfig c;
  c.maxRoomNameSize = 20;
  return c;
}

BattleModeRotationConfig FullRotation() {
  BattleModeRotationConfig r;
  r.rotationTimeMins = 60;
  return r;
}

NewPlayCurrencyConfig StartCurrency(std::string id, int32_t amount) {
  NewPlayCurrencyConfig c;
  c.currencyTemplateId = std::move(id);
  c.amount = amount;
  return c;
}

InitPlayerConfig FullInitPlayer() {
  InitPlayerConfig p;
  p.initHeroes = {"archer"};
  p.initAllianceIcons = {"badge1"};
  p.choosableHeroes = {"knight", "mage"};
  p.initCurrencies = {StartCurrency("Coins", 500), StartCurrency("Premium", 20)};
  p.initPlayerProfileId = "";
  p.initIcons = {"icon1"};
  p.initTrophy = 8;
  p.initPlayerSettings = FullPlayerSettings();
  p.initPlayerNameLength = 10;
  p.initPlayerName = "Guest";
  p.removeExpiryLevel = 12;
  p.expiryTimeDays = 13;
  return p;
}

TutorialConfig FullTutorial() {
  TutorialConfig t;
  t.tutorialMapLevelId = "tut-level";
  t.tutorialGatchaId = "tut-gacha";
  t.enoughCurrencyToOpenFirstGacha = 10;
  t.unlockAllianceByMapLevel = "level-3";
  t.worldMapNodeId = "node-tut";
  t.towerTutorialMapLevelId = "tower-tut";
  t.essenceTutorialMapLevelId = "essence-tut";
  return t;
}

tutorial::GameTutorialConfig FullGameTutorial() {
  tutorial::GameTutorialConfig g;
  g.startTutorialAfterTicks = 1;
  g.defaultDialogIcon = "icon";
  g.stationaryNPCTemplateId = "dummy";
  g.initStage = tutorial::TutorialStage::MoveToMarker;
  g.stionaryNPCBahaviourId = "stand";
  g.locationMarkerId = "marker";
  g.obstacleRow1YPos = 15000;
  g.obstacleRow2YPos = 16000;
  g.heroItemId = "hero-item";
  g.collectHeroDialogIcon = "collect";
  g.minionNPCTemplateId1 = "minion1";
  g.minionNPCTemplateId2 = "minion2";
  g.npcBehaviourId = "npc";
  g.bossNPCTemplateId = "boss";
  g.bossNPCDialogIcon = "boss-icon";
  return g;
}

// Everything but the id is the same for each node. SmallGameConfig starts from this node and then
// replaces the battle mode and clears the days, so a change to those two fields reaches
// FullGameConfig but not the small one.
WorldMapNode FullWorldNode(std::string id) {
  WorldMapNode n;
  n.id = std::move(id);
  n.mapLevelTemplateId = "level-1";
  n.sortingOrder = 3;
  n.nameTxtId = "node_name";
  n.easyMapLevels = {"easy-1", "easy-2"};
  n.hardMapLevels = {"hard-1"};
  n.hellMapLevels = {"hell-1"};
  n.spriteName = "node_sprite";
  n.color = "FF8800";
  n.startTime = "";
  n.endTime = "";
  n.prepareTimeMS = 60000;
  // 2 to the power of 33 does not fit in 32 bits, so a field or reader narrowed to int32_t would
  // lose the value. The 64-bit one keeps the shift itself defined.
  n.resetPeriodMins = int64_t{1} << 33;
  n.battleModeSpriteName = "mode_sprite";
  n.battleMode = BattleModeType::KillZombies;
  n.rewardsForExpiry = {Currency("Coins", 50)};
  // The days run 6, 7, 1 and so are not in ascending order. Code that expects a sorted list would
  // behave differently here.
  n.availableDaysOfWeek = {6, 7, 1};
  n.requiredLeague = "bronze";
  n.graphicTemplate = "score-panel";
  n.cost = {Currency("Keys", 1)};
  return n;
}

BattleSlotTemplate FullBattleSlot(std::string id) {
  BattleSlotTemplate s;
  s.battleSlotId = std::move(id);
  s.rotationWorldMapNodes = {"node-1", ""};
  s.timeLimitedWorldMapNodes = {"event-1"};
  s.requiredNumUnlockedHeroes = 2;
  s.requiredLeague = "silver";
  s.sortOrder = 4;
  return s;
}

// The type is SkinPiece whatever id is passed. A caller that needs the id and the type to match
// has to set the type afterwards, as SmallGameConfig does for its three currencies.
CurrencyTemplate FullCurrencyTemplate(std::string id) {
  CurrencyTemplate c;
  c.id = std::move(id);
  c.currencyType = CurrencyType::SkinPiece;
  c.name = "coins_name";
  c.spritesheetName = "CommonUI";
  c.icon = "coin";
  c.bindToTemplateId = "";
  return c;
}

CurrencyBoostTemplate FullBoost(std::string id) {
  CurrencyBoostTemplate b;
  b.id = std::move(id);
  b.boostedCurrency = CurrencyType::Premium;
  b.boostPercentage = 50;
  b.boostDurationMins = 60;
  b.costPremium = 5;
  b.displayInShop = true;
  b.displayOrder = 2;
  return b;
}

ShopCurrencyItem FullShopItem(std::string id) {
  ShopCurrencyItem s;
  s.id = std::move(id);
  s.premiumCost = 100;
  s.currency = Currency("Coins", 1000);
  s.name = "pack_name";
  s.spriteName = "pack_sprite";
  return s;
}

GatchaItem FullGatchaItem() {
  GatchaItem i;
  i.weight = 10;
  i.amount = 5;
  i.weightAfterOwn = 2;
  i.itemCurrencyTemplateId = "HeroPieceknight";
  i.itemGatchaId = "mini";
  i.itemIcon = "icon";
  return i;
}

// Holds two items with equal contents, so they can be told apart by position but not by value.
GatchaItemPool FullGatchaPool() {
  GatchaItemPool p;
  p.poolName = "heroes";
  p.itemPool = {FullGatchaItem(), FullGatchaItem()};
  p.numOfItems = 3;
  p.maxNumOfNewHeroes = 1;
  return p;
}

GatchaTemplate FullGatcha(std::string id) {
  GatchaTemplate g;
  g.gatchaId = std::move(id);
  g.pools = {FullGatchaPool()};
  g.costPremium = 50;
  g.availableInShop = true;
  g.costKeys = 10;
  g.ignoreLeague = true;
  g.oneTimeGacha = true;
  g.shopOrder = 4;
  g.resetTimeMin = 240;
  g.isCommercialReward = true;
  g.rewardView = "chest";
  g.spriteName = "chest_sprite";
  g.containedHeroXP = "hero xp";
  g.containedSkinPieces = "skins";
  g.containedAurex = "aurex";
  g.textureName = "tex";
  return g;
}

GatchaWeight FullGatchaWeight() {
  GatchaWeight w;
  w.gatchaId = "gacha-1";
  w.weight = 3;
  return w;
}

InAppPurchaseConfig FullInAppPurchase() {
  InAppPurchaseConfig c;
  c.maxTimeBetweenReceiptCreationAndValidationRequestMS = 0;
  return c;
}

MVPScores FullMVPScores() {
  MVPScores m;
  m.killNpcTrelkScore = 1;
  m.killPlayerTrelkScore = 2;
  m.scorePerHeroBeforeDie = 3;
  m.scorePerEssence = 4;
  m.scoreForMostEssenceOnTeamAtEnd = 5;
  m.scorePerRemainingLifeAtEnd = 6;
  m.killTowerScore = 7;
  m.killBaseScore = 8;
  return m;
}

leagues::LeaderboardRewards Tier(int32_t minPosition, std::string gachaId) {
  leagues::LeaderboardRewards r;
  r.minPosition = minPosition;
  r.gachaId = std::move(gachaId);
  return r;
}

LeagueTemplate League(std::string id, int32_t requiredTrophies) {
  LeagueTemplate l;
  l.id = std::move(id);
  l.requiredTrophies = requiredTrophies;
  return l;
}

// Builds on League and adds the remaining fields. The trophies needed to stay are half of those
// needed to enter, by integer division: 400 gives 200, 0 gives 0, and an odd 25 gives 12.
LeagueTemplate FullLeague(std::string id, int32_t requiredTrophies) {
  LeagueTemplate l = League(std::move(id), requiredTrophies);
  l.minTrophiesToRemainInLeague = requiredTrophies / 2;
  l.gachaForInitialAchievement = "league-gacha";
  // The tier for position 10 comes before the one for position 3, so the list is not ascending by
  // minPosition.
  l.leaderboardRewards = {Tier(10, "g10"), Tier(3, "g3")};
  l.icon = "league_icon";
  return l;
}

IAPProduct FullProduct(std::string id) {
  IAPProduct p;
  p.iapId = std::move(id);
  p.isConsumable = true;
  p.usdPrice = 199;
  p.name = "gems";
  p.spriteName = "gems_sprite";
  p.currency = Currency("Premium", 100);
  return p;
}

BundleProduct FullBundle(std::string id) {
  BundleProduct b;
  b.iapId = std::move(id);
  b.name = "bundle";
  b.usdPrice = 999;
  b.gachaId = "bundle-gacha";
  b.currencies = {Currency("Coins", 5000), Currency("Premium", 50)};
  b.expireInHours = 48;
  // The list holds Poly wrappers, so the requirement is wrapped before it is added. No type number
  // is passed, which leaves UnknownKind to its default.
  b.requirements.push_back(
      protobuf::Poly<requirements::Requirement>(UnknownKind<requirements::Requirement>()));
  b.valueFigure = 3;
  return b;
}

iap::IAPReceipt FullReceipt() {
  iap::IAPReceipt r;
  r.Store = "GooglePlay";
  r.TransactionID = "tx-1";
  r.Payload = "{}";
  return r;
}

QuestsConfig FullQuestsConfig() {
  QuestsConfig q;
  q.totalNumberOfQuestsPerPeriod = 5;
  q.requiredQuests = {"q1", "q2"};
  q.hoursBetweenQuestsReset = 24;
  return q;
}

ClientVersion FullClientVersion() {
  ClientVersion v;
  v.majorVersion = 1;
  v.minorVersion = 1;
  v.buildVersion = 12;
  v.revisionVersion = 2;
  return v;
}

ChatConfig FullChat() {
  ChatConfig c;
  c.maxNumberOfGlobalChatMessagesToShow = 40;
  c.maxNumberOfBattleChatMessagesToShow = 20;
  c.maxChatMessageSize = 200;
  return c;
}

FriendsConfig FullFriends() {
  FriendsConfig f;
  f.maxFriendsToGetAtOnce = 50;
  f.minsSinceLastPollConsideredOnline = 5;
  f.secondsBetweenGetFriendsCheck = 30;
  return f;
}

AllianceConfig FullAlliance() {
  AllianceConfig a;
  a.maxMembersPerAlliance = 30;
  a.allianceSearchPageSize = 20;
  a.maxAllianceMessages = 100;
  a.premiumCostOfCreatingAlliance = 50;
  a.maxAllianceDescriptionLength = 140;
  a.maxAllianceTrophyLimit = 5000;
  a.expirationTimeDaysForStandardAllianceMessage = 7;
  a.expirationTimeHoursForBattleRequestMessage = 2;
  return a;
}

NotificationConfig FullNotification() {
  NotificationConfig n;
  n.playerNotificationLifetimeSeconds = 86400;
  return n;
}

RequestWaitTime WaitTime(std::string requestType, int64_t secs) {
  RequestWaitTime w;
  w.requestType = std::move(requestType);
  w.waitTimeSecs = secs;
  return w;
}

LeaderboardStorageConfig FullLeaderboardStorage() {
  LeaderboardStorageConfig l;
  l.numberOfHallOfFameSeasonsToStore = 3;
  l.playersPerLeagueLeaderboard = 100;
  l.minPlayersRequiredForLeaderboardRewards = 10;
  return l;
}

// Joins the builders above into one root. A message added to RootConfig gets a builder of its own
// and a line here, otherwise FullGameConfig does not carry it.
RootConfig FullRootConfig() {
  RootConfig r;
  r.version = "42.test";
  r.battleConfig = FullBattleConfig();
  r.newPlayerConfig = FullInitPlayer();
  r.maxLeaderBoardPositions = 100;
  r.ticketDurationMS = 1000;
  r.eloSystemConfig = FullElo();
  r.allianceConfig = FullAlliance();
  r.maxNumberOfDecks = 3;
  r.inAppPurchaseConfig = FullInAppPurchase();
  r.chatConfig = FullChat();
  r.maxNumOfNotifications = 50;
  r.battleLengthBufferForBattleModeResetMS = 0;
  r.maxChatMessageLength = 120;
  r.notificationConfig = FullNotification();
  r.coopConfig = FullCoop();
  r.closedFeatures = {GameFeature::Chat, GameFeature::Alliance};
  r.tutorialConfig = FullTutorial();
  r.botsConfig = FullBotsConfig();
  // 168 hours make exactly one week.
  r.hoursBetweenLeaderboardResets = 168;
  r.maxTrophiesAtLeaderboardReset = 1500;
  r.maxReplays = 20;
  r.questsConfig = FullQuestsConfig();
  r.minSecondsBetweenFinishingSinglePlayerBattles = 10;
  r.minVersion = FullClientVersion();
  r.battleModeIdsWithReplays = {"Tower", "DeathMatch"};
  r.maxNameSize = 16;
  r.battleModeRotationConfig = FullRotation();
  r.leaderboardStorageConfig = FullLeaderboardStorage();
  // The map key and the request type inside the value are the same text and must stay equal.
  // "Sync" goes in before "GetAlliance", so insertion order is not alphabetical, and the second
  // entry covers a wait of zero.
  r.requestWaitTimes.Add("Sync", WaitTime("Sync", 10));
  r.requestWaitTimes.Add("GetAlliance", WaitTime("GetAlliance", 0));
  r.battleModesWithPlayerSpecificEnds = {"Lives"};
  r.mvpScores = FullMVPScores();
  r.battleReplayExpirationDays = 30;
  r.battleDataExpirationDays = 60;
  r.friendsConfig = FullFriends();
  r.mainPanelGatcha = "gacha-1";
  r.availableBackgrounds = {"bg1", "bg2"};
  r.maxPowerUpConfig = FullMaxPowerUp();
  return r;
}

// Sets each field listed in SpellTemplate's PB_BASE_FIELDS to something other than its default. A
// base field added later needs a value here too, or its loss in a write and read back would go
// unnoticed. The type number chooses which unknown kind carries these fields.
spells::UnknownSpellTemplate FullUnknownSpellTemplate(std::string id,
                                                             int32_t typeNumber) {
  spells::UnknownSpellTemplate t = UnknownKind<SpellTemplate>(typeNumber);
  t.id = std::move(id);
  t.spritesheet = "icon";
  // GetDuration adds one, so this template lasts 6 ticks when no level stats are given.
  t.durationTicks = 5;
  t.castDelayTicks = 2;
  t.affectAreaWidth = 2000;
  t.affectAreaHeight = 1000;
  // SINGLE makes DoesSpellNeedTargetAim true, and the two non-zero affect area sizes above make
  // DoesSpellHaveCastRadius true.
  t.targetType = spells::SpellTargetType::SINGLE;
  t.spellVFX = "vfx";
  t.spellVFXDurationMS = 300;
  t.castAreaWidth = 4000;
  t.castAreaHeight = 3000;
  t.castAreaViewOffsetY = 1;
  t.castAreaViewOffsetX = -1;
  t.castAreaViewAsset = "area";
  t.cooldownTicks = 300;
  t.boostedCooldownTicks = 150;
  t.canAim = true;
  t.rank = 2;
  t.manualAimExtraRange = 500;
  t.aimAudioClipName = "aim";
  t.audioClipNames = {"a1", "a2"};
  t.castingType = spells::SpellCastType::Heal;
  t.castSpellShakeDurationMS = 100;
  t.inSpellShakeDurationMS = 200;
  t.showProjectileAfterTicks = 3;
  return t;
}

// Covers all three base fields of SpellStats. The duration of 9 is above 0 and so wins over the
// template's 5: GetDuration returns 10 with these stats and 6 without them.
spells::UnknownSpellStats FullUnknownSpellStats(std::string id,
                                                       int32_t typeNumber) {
  spells::UnknownSpellStats s = UnknownKind<SpellStats>(typeNumber);
  s.id = std::move(id);
  s.level = 1;
  s.durationTicks = 9;
  return s;
}

items::UnknownItemTemplate FullUnknownItemTemplate(std::string id,
                                                          int32_t typeNumber) {
  items::UnknownItemTemplate t = UnknownKind<ItemTemplate>(typeNumber);
  t.id = std::move(id);
  t.activationTick = 10;
  t.collisionRadius = 400;
  t.itemViewAsset = "item_view";
  t.disappearAfterTicks = 600;
  t.eatItemVFX = "eat";
  t.audioClipName = "pick";
  return t;
}

tiles::UnknownTileTemplate FullUnknownTileTemplate(std::string id,
                                                          int32_t typeNumber) {
  tiles::UnknownTileTemplate t = UnknownKind<TileTemplate>(typeNumber);
  t.id = std::move(id);
  t.activationTick = 5;
  t.tickIntervalInTicks = 30;
  t.tileViewAsset = "tile_view";
  t.activateVFX = "activate";
  t.respawnTicks = 100;
  t.isDestroyable = true;
  return t;
}

quests::UnknownQuestTemplate FullUnknownQuestTemplate(std::string id,
                                                             int32_t typeNumber) {
  quests::UnknownQuestTemplate q = UnknownKind<QuestTemplate>(typeNumber);
  q.id = std::move(id);
  q.questType = quests::QuestType::EarnCurrency;
  q.amountRequired = 5;
  q.rewards = {Currency("Coins", 10), Currency("Keys", 1)};
  q.isOneTimeQuest = true;
  q.requiredCompletedQuestsToDisplay = {"quest-0"};
  q.textId = "quest_text";
  q.iconName = "quest_icon";
  return q;
}

// The id belongs to the outer record. The behaviour inside is whatever UnknownKind returns for the
// type number, with no further field set here.
PredefinedBehaviourTemplate FullPredefinedBehaviour(std::string id,
                                                           int32_t typeNumber) {
  PredefinedBehaviourTemplate p;
  p.behaviourId = std::move(id);
  p.behaviourTemplate = UnknownKind<BehaviourTemplate>(typeNumber);
  return p;
}

// Runs once for each spawn point and again for each full configuration, so the registration behind
// it has to tolerate repeated calls.
void RegisterFixtureKinds() { wiring::RegisterClientTypes(); }

// The single spell id becomes a list of one. The id and spell must match the keys the caller uses
// in its hero and spell collections, since nothing here checks them.
HeroTemplate Hero(std::string id, std::string spellId, bool isPlayerHero) {
  HeroTemplate h;
  h.id = std::move(id);
  h.isPlayerHero = isPlayerHero;
  h.spellsTemplateId = {std::move(spellId)};
  h.attackCooldownTicks = 30;
  h.attackRange = 3000;
  h.heroSpeed = 60;
  h.boundingRadius = 400;
  h.rank = 1;
  return h;
}

// The level id comes from the same helper that StatsOverwrite uses, so both give the same id for
// the same hero and level. SmallGameConfig uses that id as the map key instead of spelling it out.
HeroLevelTemplate HeroLevel(const std::string& heroId, int32_t level, int32_t attack,
                                   int32_t health) {
  HeroLevelTemplate l;
  l.heroLevelId = HeroLevelIdHelper::GetLevelId(heroId, level);
  l.attackPower = attack;
  l.health = health;
  return l;
}

// Rank and level form the id, while pieces and experience grow with the level alone. Rank 1 and
// level 2 give "1-2", 20 pieces and 10 experience, whatever the cost.
RankLevelUpMatrix LevelUpCost(int32_t rank, int32_t level, int32_t cost) {
  RankLevelUpMatrix m;
  m.rankLevel = std::to_string(rank) + "-" + std::to_string(level);
  m.cost = cost;
  m.piecesRequired = level * 10;
  m.xpReward = level * 5;
  return m;
}

PlayerLevelTemplate PlayerLevel(int32_t level, int32_t requiredXp) {
  PlayerLevelTemplate p;
  p.playerLevel = level;
  p.requiredXp = requiredXp;
  return p;
}

IconTemplate Icon(std::string name) {
  IconTemplate i;
  // Copied first and moved afterwards. In the opposite order this line would read a string that
  // has already been moved from.
  i.name = name;
  i.spriteName = std::move(name);
  return i;
}

ProjectileTemplate Projectile(std::string id) {
  ProjectileTemplate p;
  p.id = std::move(id);
  p.speed = 200;
  return p;
}

ObstacleTemplate Obstacle(std::string id) {
  ObstacleTemplate o;
  o.id = std::move(id);
  return o;
}

InBattlePowerUpTemplate PowerUp(int32_t id) {
  InBattlePowerUpTemplate p;
  p.id = id;
  return p;
}

SkinTemplate Skin(std::string id) {
  SkinTemplate s;
  s.id = std::move(id);
  s.piecesRequired = 20;
  s.rarity = game::model::CurrencyRarity::Epic;
  return s;
}

HeroLevelMatrix StatsOverwrite(const std::string& heroId, int32_t level) {
  HeroLevelMatrix m;
  m.heroLevelId = HeroLevelIdHelper::GetLevelId(heroId, level);
  m.attackPower = 1;
  m.health = 2;
  return m;
}

// Registers the client types first, so callers can build a point without any setup of their own.
// The player id also names the point: player 2 gets "spawn2".
EditorPoint SpawnPoint(int32_t playerId, int32_t teamId, int64_t x, int64_t y) {
  RegisterFixtureKinds();
  EditorPoint p;
  p.position = common::LongPosition(x, y);
  p.pointType = EditorPointType::PlayerSpawn;
  p.name = "spawn" + std::to_string(playerId);
  PlayerSpawnEditorPointData d;
  d.playerId = playerId;
  d.teamId = teamId;
  p.data = d;
  return p;
}

// A map for two players, each in a team of their own. The spawns mirror each other: both sit at
// half the height of 12000, and each is 2000 away from its side, at 2000 and at 20000 - 2000 =
// 18000.
MapTemplate SmallMap(std::string id) {
  MapTemplate m;
  m.id = std::move(id);
  m.width = 20000;
  m.height = 12000;
  m.battleDurationInTicks = 6000;
  m.playerCount = 2;
  m.respawnTimeTicks = 120;
  EditorPointList spawns;
  // The list carries the enum's name as text, and the same string is its key in the elements map
  // below. It has to be set before that Add, which dereferences the optional.
  spawns.pointType = std::string(EditorPointTypeName(EditorPointType::PlayerSpawn));
  spawns.editorPoints = {SpawnPoint(1, 1, 2000, 6000), SpawnPoint(2, 2, 18000, 6000)};
  m.elements.Add(*spawns.pointType, spawns);
  return m;
}

// The map id must be a key in the configuration's maps. SmallGameConfig passes "map-1" right after
// adding that map.
MapLevelTemplate SmallMapLevel(std::string levelId, std::string mapId) {
  MapLevelTemplate l;
  l.levelId = std::move(levelId);
  l.mapId = std::move(mapId);
  l.rewardsForPvPWin = {Currency("Coins", 20)};
  l.rewardsForRank.Add(1, FullRankReward(1));
  return l;
}

// Ids are plain strings joined by hand, so renaming a hero, spell, map or level means changing
// each place that names it.
GameConfig SmallGameConfig() {
  GameConfig c;
  // This reference, like battle and newPlayer below, points into the optional's own storage.
  // Assigning or resetting c.root while they are in use would leave them dangling.
  RootConfig& root = c.root.emplace();
  root.version = "1";
  BattleConfig& battle = root.battleConfig.emplace();
  battle.battleTickIntervalMs = 16;
  battle.battleTicksPerBatch = 3;
  battle.trelkCollision = FullTrelkCollision();
  battle.defaultTrelkSpellId = "dash";
  battle.maxNumberHeroesPerDeck = 3;
  InitPlayerConfig& newPlayer = root.newPlayerConfig.emplace();
  newPlayer.choosableHeroes = {"knight", "mage"};
  newPlayer.initCurrencies = {StartCurrency("Coins", 500)};
  // The settings are present but hold their defaults, unlike the filled ones from
  // FullPlayerSettings.
  newPlayer.initPlayerSettings = game::model::PlayerSettingsTO{};
  root.botsConfig = FullBotsConfig();
  root.mvpScores = FullMVPScores();
  root.maxPowerUpConfig = FullMaxPowerUp();

  c.heroes.Add("knight", Hero("knight", "slash"));
  c.heroes.Add("mage", Hero("mage", "fireball"));
  c.npcs.Add("goblin", Hero("goblin", "slash", false));
  for (const char* hero : {"knight", "mage", "goblin"}) {
    for (int32_t level = 1; level <= 2; ++level) {
      // The name is turned into a std::string because comparing two char pointers would compare
      // addresses, not text. The goblin's levels go to the npc map and the others to the hero map.
      // Binding a reference to the choice requires both maps to have the same type.
      auto& levels = std::string(hero) == "goblin" ? c.npcLevels : c.heroLevels;
      // Stats scale with the level: level 1 has 100 attack and 1000 health, level 2 has 200 and
      // 2000.
      HeroLevelTemplate l = HeroLevel(hero, level, 100 * level, 1000 * level);
      levels.Add(*l.heroLevelId, l);
    }
  }
  // Covers the spells of the heroes and the goblin, plus "dash", which the battle configuration
  // names as its default. A hero with a new spell needs an entry here.
  for (const char* spell : {"slash", "fireball", "dash"}) {
    c.spells.Add(spell, FullUnknownSpellTemplate(spell));
  }
  // Of the three spells, "slash" alone gets level stats, so the configuration offers both cases: a
  // spell with stats and spells without.
  c.spellLevels.Add("slash-1", FullUnknownSpellStats("slash-1"));
  // The key is typed by hand and must equal the text LevelUpCost builds from the same rank and
  // level, here 1 and 2.
  c.heroRankLevelUpMatrix.Add("1-2", LevelUpCost(1, 2, 100));
  c.spellLevelUpMatrix.Add("1-2", LevelUpCost(1, 2, 50));
  c.playerLevels.Add(1, PlayerLevel(1, 0));
  c.playerLevels.Add(2, PlayerLevel(2, 100));

  c.leagues.Add("bronze", FullLeague("bronze", 0));
  c.leagues.Add("silver", FullLeague("silver", 400));
  for (const char* id : {"Coins", "Premium", "PlayerXP"}) {
    CurrencyTemplate t = FullCurrencyTemplate(id);
    // Starts from a zeroed type, so the value is defined before the parser sees it. The parsed
    // type then replaces the SkinPiece that FullCurrencyTemplate gives each id.
    CurrencyType type{};
    TryParseCurrencyType(id, type);
    t.currencyType = type;
    t.bindToTemplateId.reset();
    c.currencies.Add(id, t);
  }

  c.maps.Add("map-1", SmallMap("map-1"));
  c.mapLevels.Add("level-1", SmallMapLevel("level-1", "map-1"));
  // The changes to this copy come before Add, so the stored node carries them. Its map level must
  // be the one added just above.
  WorldMapNode node = FullWorldNode("node-1");
  node.mapLevelTemplateId = "level-1";
  node.availableDaysOfWeek.clear();
  node.battleMode = BattleModeType::DeathMatch;
  c.worldNodes.Add("node-1", node);
  BattleSlotTemplate slot = FullBattleSlot("slot-1");
  // Replaces the sample list with the one node this configuration holds, so the rotation leads to
  // an existing entry.
  slot.rotationWorldMapNodes = {"node-1"};
  c.battleSlots.Add("slot-1", slot);
  return c;
}

// Gives each collection in the loop the same number of entries, numbered from 0 in their string
// ids. A count of zero or less skips the loop and returns a configuration with just the root
// filled.
GameConfig FullGameConfig(int32_t perCollection) {
  RegisterFixtureKinds();
  GameConfig c;
  c.root = FullRootConfig();
  for (int32_t i = 0; i < perCollection; ++i) {
    std::string n = std::to_string(i);
    c.maps.Add("map-" + n, FullMap("map-" + n));
    c.heroes.Add("hero-" + n, FullHero("hero-" + n));
    c.npcs.Add("npc-" + n, FullHero("npc-" + n));
    c.definedBehaviours.Add("behaviour-" + n, FullPredefinedBehaviour("behaviour-" + n));
    c.worldNodes.Add("node-" + n, FullWorldNode("node-" + n));
    // Each spell gets its own type number, 700 for the first and 701 for the second, so one
    // collection mixes several unknown kinds. The auto attack spells further down pass no number
    // and share the default.
    c.spells.Add("spell-" + n, FullUnknownSpellTemplate("spell-" + n, 700 + i));
    c.projectiles.Add("projectile-" + n, FullProjectile("projectile-" + n));
    c.heroLevels.Add("hero-" + n + "-1", FullHeroLevel("hero-" + n, 1));
    c.npcLevels.Add("npc-" + n + "-1", FullHeroLevel("npc-" + n, 1));
    // Integer keys start at 1, not 0, and match the level passed to the builder. The power-ups at
    // the end follow the same rule.
    c.playerLevels.Add(i + 1, FullPlayerLevel(i + 1));
    c.availableGatchas.Add("gacha-" + n, FullGatcha("gacha-" + n));
    c.skins.Add("skin-" + n, FullSkin("skin-" + n));
    c.items.Add("item-" + n, FullUnknownItemTemplate("item-" + n));
    c.tiles.Add("tile-" + n, FullUnknownTileTemplate("tile-" + n));
    c.spellLevels.Add("spell-" + n + "-1", FullUnknownSpellStats("spell-" + n + "-1"));
    c.currencies.Add("currency-" + n, FullCurrencyTemplate("currency-" + n));
    c.products.Add("product-" + n, FullProduct("product-" + n));
    c.playerIcons.Add("icon-" + n, FullIcon("icon-" + n));
    c.mapLevels.Add("level-" + n, FullMapLevel("level-" + n));
    // Hero costs use rank 1 and spell costs rank 2, each with levels from 2 upward. The key is
    // read from the built record, so it cannot drift from the id inside, but the builder must have
    // set it.
    RankLevelUpMatrix heroCost = FullRankLevelUp(1, i + 2);
    c.heroRankLevelUpMatrix.Add(*heroCost.rankLevel, heroCost);
    RankLevelUpMatrix spellCost = FullRankLevelUp(2, i + 2);
    c.spellLevelUpMatrix.Add(*spellCost.rankLevel, spellCost);
    c.allianceIcons.Add("badge-" + n, FullIcon("badge-" + n));
    c.autoAttackSpells.Add("auto-" + n, FullUnknownSpellTemplate("auto-" + n));
    c.obstacles.Add("obstacle-" + n, FullObstacle("obstacle-" + n));
    c.heroStatsOverwriteMatrix.Add("hero-" + n + "-1", FullHeroLevelMatrix("hero-" + n, 1));
    c.currencyBoost.Add("boost-" + n, FullBoost("boost-" + n));
    c.quests.Add("quest-" + n, FullUnknownQuestTemplate("quest-" + n));
    c.shopCurrencyItems.Add("pack-" + n, FullShopItem("pack-" + n));
    c.battleSlots.Add("slot-" + n, FullBattleSlot("slot-" + n));
    c.bundles.Add("bundle-" + n, FullBundle("bundle-" + n));
    // Entry thresholds rise by 100 per league: 0, 100, 200. FullLeague halves them for staying in,
    // which gives 0, 50, 100.
    c.leagues.Add("league-" + n, FullLeague("league-" + n, 100 * i));
    c.powerUps.Add(i + 1, FullPowerUp(i + 1));
  }
  return c;
}
}  // namespace trelk::gameconfig::fixtures
