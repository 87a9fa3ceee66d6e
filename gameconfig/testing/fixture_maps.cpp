/*
 * Builds map, level, hero and progression records for tests by assigning fields one after another,
 * and returns each by value so that a test can alter its own copy. Small builders feed larger
 * ones: point data passes through MakePoint and PointList into AllPointKinds, whose lists FullMap
 * stores by kind, while FullHeroWithProgression ties a hero to its levels, overrides and skins
 * through ids. The builders keep no state and check no arguments, and records refer to one another
 * by plain string ids, so related ids have to be kept in step by hand. A level's win condition
 * also depends on which kinds are registered when it is built.
 */
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig::fixtures {

WeightedItem Weighted(std::string id, int32_t weight) {
  WeightedItem w;
  w.weight = weight;
  w.id = std::move(id);
  return w;
}

// The type and the data are stored as given, with no check that they belong together, so the
// caller must pair them. Leaving out `data` passes null, which is how the "bare" point in
// AllPointKinds comes to have none.
EditorPoint MakePoint(EditorPointType type, std::string name, LongPosition at,
                             protobuf::Poly<EditorPointData> data) {
  EditorPoint p;
  p.position = at;
  p.pointType = type;
  p.name = std::move(name);
  p.data = std::move(data);
  return p;
}

PlayerSpawnEditorPointData PlayerSpawnData(int32_t playerId, int32_t teamId,
                                                  Direction direction) {
  PlayerSpawnEditorPointData d;
  d.playerId = playerId;
  d.teamId = teamId;
  d.direction = direction;
  return d;
}

StationaryNPCEditorPointData StationaryNpcData() {
  StationaryNPCEditorPointData d;
  d.templateId = "minion";
  d.playerId = 7;
  d.facing = Direction::SW;
  return d;
}

NpcSpawnEditorPointData NpcSpawnData(bool isBoss, int32_t playerId, int32_t teamId) {
  NpcSpawnEditorPointData d;
  d.playerId = playerId;
  d.teamId = teamId;
  d.direction = Direction::W;
  d.isBoss = isBoss;
  return d;
}

ObstacleEditorPointData ObstacleData(LongPosition bounds) {
  ObstacleEditorPointData d;
  d.bounds = bounds;
  return d;
}

TeleportEditorPointData TeleportData() {
  TeleportEditorPointData d;
  d.exitPosition = LongPosition(-5000, 6000);
  d.bounds = LongPosition(1000, 2000);
  return d;
}

// Serves both the Tower and the Base lists in AllPointKinds, so a change here alters the points of
// both kinds.
TowerEditorPointData TowerData(int32_t playerId, int32_t teamId) {
  TowerEditorPointData d;
  d.playerId = playerId;
  d.templateId = "tower";
  d.facing = Direction::N;
  d.teamId = teamId;
  return d;
}

ItemEditorPointData ItemData() {
  ItemEditorPointData d;
  d.itemTemplateId = "heal";
  return d;
}

TileEditorPointData TileData(std::string tileTemplateId, int32_t activationTick) {
  TileEditorPointData d;
  d.tileTemplateId = std::move(tileTemplateId);
  d.bounds = LongPosition(2000, 1000);
  d.playerId = 2;
  d.sideShadow = true;
  d.bottomShadow = true;
  d.activationTick = activationTick;
  return d;
}

ItemSpawnPointEditorPointData ItemSpawnData() {
  ItemSpawnPointEditorPointData d;
  // The entry of weight 0 sits between two weighted ones on purpose of position: the list has
  // three entries but a total weight of 4, and dropping the middle one would move "shield" from
  // index 2 to index 1.
  d.itemsToSpawn = {Weighted("heal", 3), Weighted("", 0), Weighted("shield", 1)};
  return d;
}

DestructibleObstacleEditorPointData DestructibleData() {
  DestructibleObstacleEditorPointData d;
  d.templateId = "crate";
  d.sideShadow = true;
  d.bottomShadow = true;
  return d;
}

UnknownEditorPointData UnknownPointData() {
  return UnknownEditorPointData(112, protobuf::Bytes{0xA8, 0x06, 0x05});
}

EditorPointList PointList(EditorPointType type, std::vector<EditorPoint> points) {
  EditorPointList l;
  // FullMap dereferences this key to file the list, so it must be set on every list passed on to
  // it.
  l.pointType = EditorPointTypeKey(type);
  l.editorPoints = std::move(points);
  return l;
}

// Each type is written twice, once for the list and once for each of its points, and both must
// stay the same. Each type also has just one list, which gives FullMap a distinct key per list;
// further points of a kind belong in its existing list. The two tile points share position {0, 0},
// so a position does not identify a point.
std::vector<EditorPointList> AllPointKinds() {
  using T = EditorPointType;
  return {
      PointList(T::PlayerSpawn, {MakePoint(T::PlayerSpawn, "p1", {-4000, -4000}, PlayerSpawnData(1, 1)),
                                 MakePoint(T::PlayerSpawn, "p2", {4000, 4000}, PlayerSpawnData(2, 2))}),
      PointList(T::StationaryNPC, {MakePoint(T::StationaryNPC, "npc", {0, 1000}, StationaryNpcData())}),
      PointList(T::NpcSpawn, {MakePoint(T::NpcSpawn, "spawn", {1000, 0}, NpcSpawnData(false)),
                              MakePoint(T::NpcSpawn, "boss", {2000, 0}, NpcSpawnData(true))}),
      PointList(T::Obstacle, {MakePoint(T::Obstacle, "wall", {0, -3000}, ObstacleData())}),
      PointList(T::Teleport, {MakePoint(T::Teleport, "tp", {5000, -5000}, TeleportData())}),
      PointList(T::Tower, {MakePoint(T::Tower, "tower", {-2000, 3000}, TowerData(1, 1))}),
      PointList(T::Base, {MakePoint(T::Base, "base", {-6000, 6000}, TowerData(2, 2))}),
      PointList(T::Item, {MakePoint(T::Item, "item", {300, 300}, ItemData())}),
      PointList(T::Tile, {MakePoint(T::Tile, "poison", {0, 0}, TileData("poison", 500)),
                          MakePoint(T::Tile, "heal", {0, 0}, TileData("healing", 0))}),
      PointList(T::ItemSpawnPoint,
                {MakePoint(T::ItemSpawnPoint, "spawner", {-300, 300}, ItemSpawnData()),
                 MakePoint(T::ItemSpawnPoint, "odd", {-300, -300}, UnknownPointData()),
                 MakePoint(T::ItemSpawnPoint, "bare", {-600, -300})}),
      PointList(T::DestroyableObstacle,
                {MakePoint(T::DestroyableObstacle, "crate", {700, -700}, DestructibleData())}),
  };
}

DeathDrop FullDeathDrop(std::string npcHeroTemplateId) {
  DeathDrop d;
  d.npcHeroTemplateId = std::move(npcHeroTemplateId);
  d.itemDrops = {Weighted("coin", 5), Weighted("heal", 1)};
  return d;
}

// The values probe the 64-bit range: the distance does not fit in 32 bits, and the last point
// holds both int64 extremes. The distance is a free value, not computed from the points, and
// arithmetic on the last point can overflow.
MapPath FullMapPath() {
  MapPath p;
  p.distance = -7000000000LL;
  p.points = {LongPosition(0, 0), LongPosition(-1000, 2500), LongPosition(INT64_MIN, INT64_MAX)};
  return p;
}

MapTemplate FullMap(std::string id) {
  MapTemplate m;
  m.id = std::move(id);
  m.width = 40000;
  m.height = 30000;
  m.battleDurationInTicks = 9000;
  m.battlePrepareSecs = 3;
  m.snapshotCacheCapacity = 120;
  m.snapshotBatchSize = 20;
  m.playerCount = 4;
  // The vector returned by AllPointKinds lives until the loop ends, so its lists can be moved out
  // one by one.
  for (auto& list : AllPointKinds()) {
    // The key is copied before the list is moved into the map, so the stored list keeps its own
    // `pointType`, equal to the key it is filed under.
    std::string key = *list.pointType;
    m.elements.Add(std::move(key), std::move(list));
  }
  m.savePerNumTicks = 11;
  m.maxObjectsBeforeSplitting = 12;
  m.maxLevelsOfDepth = 6;
  m.borderCollisionThinkness = 13;
  m.respawnTimeTicks = 180;
  m.maxHeroSpawnIntervalTicks = 300;
  m.supportOffline = true;
  m.disableOutBattleHealing = true;
  m.lastMinuteMaxHeroSpawnIntervalTicks = 100;
  m.numberLastTicksBoost = 600;
  m.matchMakingType = MatchMakingType::MaxNumOfPlayers;
  m.playableArea = LongPosition(36000, 26000);
  m.dynamicTileTemplateId = "zone";
  m.dynamicTileTickness = 1000;
  m.dynamicTileLayers = 5;
  m.dynamicTileActivationTickGap = 900;
  m.npcRespawnTimeTicks = 240;
  m.npcBehaviourForBeginnerPlayer = "beginner";
  // The key repeats the id given to the drop itself; change both together, or the entry is filed
  // under a different id than the one it carries.
  m.specialNPCDrop.Add("goblin", FullDeathDrop("goblin"));
  m.specialNPCDrop.Add("orc", FullDeathDrop("orc"));
  m.npcBehaviourForMissingPlayer = "missing";
  m.playerNpcTicksBehaveInterval = 7;
  m.itemSpawnIntervalTick = 450;
  m.itemsDropWhenHeroKilled = {Weighted("coin", 2), Weighted("shield", 1)};
  m.teamsAreBalanced = true;
  m.isSinglePlayerMap = true;
  m.sceneTemplate = "Arena";
  m.audio = "battle-theme";
  m.applyNumberOfTeamsTrophyMultiplier = true;
  m.teamsHaveRandomStartingSpawnPoints = true;
  return m;
}

// The fractions used here are exact in binary floating point, so tests can compare them for
// equality without a tolerance.
MapViewTile FullMapViewTile() {
  MapViewTile t;
  t.x = 1.5f;
  t.y = -2.25f;
  t.flipX = -1.0f;
  t.flipY = 0.5f;
  t.spritesheet = "forest";
  t.spriteName = "tree";
  t.sortingLayerID = 3;
  t.sortingOrder = -4;
  t.rotation = 90.0f;
  return t;
}

MapViewData FullMapViewData() {
  MapViewData d;
  MapViewLayer ground;
  ground.name = "ground";
  // Two equal tiles in one layer show whether repeated entries are kept rather than merged.
  ground.tiles = {FullMapViewTile(), FullMapViewTile()};
  ground.z = 10.0f;
  MapViewLayer top;
  top.name = "";
  top.tiles = {FullMapViewTile()};
  top.z = -0.5f;
  d.layers = {ground, top};
  d.spritesheets = {"forest", "rocks"};
  return d;
}

// Only the level id varies. The skin and the template stay those of the goblin, even for the
// "ogre-5" unit in FullNpcTrelkUnit.
NPCSpawnUnit FullNpcSpawnUnit(std::string heroLevelId) {
  NPCSpawnUnit u;
  u.npcHeroLevelTemplateId = std::move(heroLevelId);
  u.skinId = "goblin-skin";
  u.npcTemplateId = "goblin";
  return u;
}

NPCTrelkUnit FullNpcTrelkUnit(int32_t createAtTick) {
  NPCTrelkUnit u;
  u.heroes = {FullNpcSpawnUnit("ogre-5"), FullNpcSpawnUnit("goblin-5")};
  u.createAtTick = createAtTick;
  u.bossProfileIcon = "ogre-icon";
  return u;
}

protobuf::Poly<WinCondition> WinConditionOfType(int32_t typeNumber) {
  protobuf::Bytes block;
  // A number without a case keeps an empty block, which protobuf reads as a message with no fields
  // set, so the call still yields a rule of that number.
  switch (typeNumber) {
    case wins::kKillPlayerTeamType: block = {0x08, 0x03, 0x10, 0x02}; break;
    case wins::kKillNPCTrelksType:
    case wins::kCollectLootType: block = {0xA8, 0x06, 0x0A, 0xB0, 0x06, 0x3C}; break;
    case wins::kDeathmatchTeamType: block = {0x08, 0x14}; break;
    default: break;
  }
  // Read back from its bytes, so that the rule is of the real kind once the
  // kinds are registered, and the fallback before.
  return protobuf::PolyFromBytes<WinCondition>(
      protobuf::PolyToBytes(UnknownWinCondition(typeNumber, std::move(block))));
}

tutorial::GameTutorialConfig LevelTutorial() {
  tutorial::GameTutorialConfig t;
  t.startTutorialAfterTicks = 30;
  t.defaultDialogIcon = "guide";
  return t;
}

// `mapId` is fixed to the default id of FullMap, so a test that builds its map under another id
// must set this field itself.
MapLevelTemplate FullMapLevel(std::string levelId,
                                     int32_t winConditionType) {
  using game::model::Currency;
  MapLevelTemplate l;
  l.levelId = std::move(levelId);
  l.mapId = "map-1";
  l.npcs = {FullNpcSpawnUnit("goblin-1"), FullNpcSpawnUnit("goblin-2")};
  l.npcBehaviourId = "npc-brain";
  l.bossBehaviourId = "boss-brain";
  l.npcSpawnIntervalTicks = 300;
  l.bossTrelk = {FullNpcTrelkUnit(600), FullNpcTrelkUnit(1200)};
  l.winCondition = WinConditionOfType(winConditionType);
  l.tutorialConfig = LevelTutorial();
  l.maxNpcTrelks = 4;
  l.npcTrelkLength = 3;
  // The second token is a single space, so code that trims tokens would visibly change the list.
  l.requiredMapTokens = {"token-a", " "};
  l.requiredTrophies = 150;
  l.rewardsForPvPWin = {Currency("Coins", 100)};
  l.rewardsForPvPDraw = {Currency("Coins", 50)};
  l.rewardsForPvPLose = {Currency("Coins", 10), Currency("PlayerXP", 1)};
  l.oneTimeOnlyRewardsForPvEWin = {Currency("Premium", 5)};
  l.amountHeroPiecesWin = 3;
  l.amountHeroPiecesDraw = 2;
  l.amountHeroPiecesLose = 1;
  l.oneTimeOnlyPvEHeroPiecesWin = 10;
  l.maxCoinsThatCanBeCollectedOnLevel = 500;
  // Ranks are added out of order, so a result that depends on sorted input shows up. The amounts
  // scale with the rank: rank 2 gets 200 Coins, 2 hero pieces and a trophy percentage of 20.
  for (int32_t rank : {2, 1, 3}) {
    game::model::RankReward r;
    r.rank = rank;
    r.rewards = {Currency("Coins", 100 * rank)};
    r.heroPieces = rank;
    r.trophyPercentage = 10 * rank;
    l.rewardsForRank.Add(rank, r);
  }
  l.isMVPEnabled = true;
  l.additionalRewardsForWinMVP = {Currency("Coins", 20)};
  l.additionalHeroPiecesForWinMVP = 2;
  l.additionalRewardsForLoseMVP = {Currency("Coins", 5)};
  l.additionalHeroPiecesForLoseMVP = 1;
  return l;
}

std::vector<MapLevelTemplate> LevelsOfEveryWinCondition() {
  std::vector<MapLevelTemplate> levels;
  // Counts through the numbers from the first constant to the last, both included, so it relies on
  // the rule numbers being consecutive. A rule numbered past the last constant needs a new upper
  // bound here.
  for (int32_t n = wins::kKillPlayerTeamType; n <= wins::kDeathmatchTeamType; ++n) {
    levels.push_back(FullMapLevel("level-" + std::to_string(n), n));
  }
  return levels;
}

HeroTemplate FullHero(std::string id) {
  HeroTemplate h;
  // Copied rather than moved, because `id` is read again below for the model, the icon and the
  // skin ids: "knight" gives "knight-model", "knight-icon", "knight-gold" and "knight-ice".
  h.id = id;
  h.isPlayerHero = true;
  h.heroClass = HeroClass::TANK;
  h.attackType = AttackType::HEAL_ALL;
  h.attackAngle = AttackAngle::BACK;
  h.boundingRadius = 450;
  h.projectileTemplateId = "arrow";
  h.spellsTemplateId = {"fireball", "shield"};
  h.attackShakeDurationMS = 120;
  h.model = id + "-model";
  h.icon = id + "-icon";
  h.scaleFactor = 1.25f;
  h.attackVFX = "slash";
  h.attackVFXFollowTarget = true;
  h.skinIds = {id + "-gold", id + "-ice"};
  h.attackCooldownTicks = 40;
  h.attackRange = 2500;
  h.heroSpeed = 90;
  h.autoAttackSpellId = "auto";
  h.rank = 2;
  h.requiredLeague = "bronze";
  return h;
}

// The level is added to each base so that levels differ: level 3 has attack 103 and health 1003.
HeroLevelTemplate FullHeroLevel(const std::string& heroId, int32_t level) {
  HeroLevelTemplate t;
  t.heroLevelId = HeroLevelIdHelper::GetLevelId(heroId, level);
  t.attackPower = 100 + level;
  t.health = 1000 + level;
  return t;
}

// Takes its id from the same helper as FullHeroLevel, so an override matches the level it
// replaces. The higher bases tell the two apart: level 3 has attack 203 here against 103 there.
HeroLevelMatrix FullHeroLevelMatrix(const std::string& heroId, int32_t level) {
  HeroLevelMatrix m;
  m.heroLevelId = HeroLevelIdHelper::GetLevelId(heroId, level);
  m.attackPower = 200 + level;
  m.health = 2000 + level;
  return m;
}

requirements::UnknownRequirement FixtureRequirement(int32_t seed) {
  // The cast keeps the low 8 bits of the seed, so seeds 1 and 257 give equal requirements; use
  // small seeds where values must differ.
  return requirements::UnknownRequirement(777, protobuf::Bytes{0x08, static_cast<uint8_t>(seed)});
}

// Uses another type number and another first byte than FixtureRequirement, so a reward and a
// requirement of the same seed never hold the same content.
rewards::UnknownReward FixtureReward(int32_t seed) {
  return rewards::UnknownReward(778, protobuf::Bytes{0x10, static_cast<uint8_t>(seed)});
}

// The rank enters only the key, while the amounts follow the level. Rank 2 and level 5 give the
// key "2-5", cost 1250, 50 pieces and 25 XP; a level of 0 would make all three amounts 0.
RankLevelUpMatrix FullRankLevelUp(int32_t rank, int32_t level) {
  RankLevelUpMatrix m;
  m.rankLevel = std::to_string(rank) + "-" + std::to_string(level);
  m.cost = 250 * level;
  m.piecesRequired = 10 * level;
  m.xpReward = 5 * level;
  m.requirements = {FixtureRequirement(1), FixtureRequirement(2)};
  return m;
}

SkinTemplate FullSkin(std::string id) {
  SkinTemplate s;
  s.id = std::move(id);
  s.iconName = "gold-icon";
  s.piecesRequired = 30;
  s.rewards = {FixtureReward(1), FixtureReward(2)};
  s.requirements = {FixtureRequirement(3)};
  s.rarity = game::model::CurrencyRarity::Legendary;
  return s;
}

// Levels and overrides are pushed in pairs, so index i in both vectors belongs to level i + 1.
// With a `maxLevel` below 1 both stay empty, but the hero and its two skins are still built.
HeroWithProgression FullHeroWithProgression(const std::string& id,
                                                   int32_t maxLevel) {
  HeroWithProgression h;
  h.hero = FullHero(id);
  for (int32_t level = 1; level <= maxLevel; ++level) {
    h.levels.push_back(FullHeroLevel(id, level));
    h.matrices.push_back(FullHeroLevelMatrix(id, level));
  }
  // Reads the ids back from the finished hero, so the skins follow whatever FullHero lists, in the
  // same order.
  for (const auto& skinId : h.hero.skinIds) h.skins.push_back(FullSkin(skinId));
  return h;
}

// The offsets keep the three level numbers apart, so swapped fields are noticed: level 2 gives
// minion level 3 and tower level 4, with 200 XP required.
PlayerLevelTemplate FullPlayerLevel(int32_t level) {
  PlayerLevelTemplate p;
  p.playerLevel = level;
  p.requiredXp = 100 * level;
  p.minionLevel = level + 1;
  p.towerLevel = level + 2;
  return p;
}

IconTemplate FullIcon(std::string name) {
  IconTemplate i;
  i.name = std::move(name);
  i.spriteName = "sprite";
  i.rarity = game::model::CurrencyRarity::Epic;
  i.newUntil = -1;
  i.requiredLeague = "silver";
  return i;
}

ProjectileTemplate FullProjectile(std::string id) {
  ProjectileTemplate p;
  p.id = std::move(id);
  p.speed = 120;
  p.collisionWidth = 300;
  p.collisionHeight = 200;
  p.viewName = "arrow-view";
  p.projectileType = ProjectileType::EFFECT;
  p.travelDistance = 6000;
  p.explosionEffect = "boom";
  p.damageRadius = 1500;
  p.projectileScaleFactor = 150;
  p.followStartPosition = true;
  p.backToAttacker = true;
  p.canDestroyObstacle = true;
  p.spellTemplateId = "slow";
  p.continueAfterCollision = true;
  p.continueCollisionCooldownTicks = 5;
  p.explosionShakeDurationMS = 250;
  p.ignoreDirection = true;
  return p;
}

ObstacleTemplate FullObstacle(std::string id) {
  ObstacleTemplate o;
  o.id = std::move(id);
  o.viewName = "crate-view";
  o.respawnTicks = 900;
  o.isDestroyable = true;
  return o;
}

// The numbers are multiples of the id: id 2 gives PowerUpInfo(20, 10), "power-2" and cost 6. Pass
// a nonzero id, since 0 would turn all of them into 0.
InBattlePowerUpTemplate FullPowerUp(int32_t id) {
  InBattlePowerUpTemplate p;
  p.id = id;
  p.powerUpInfo = PowerUpInfo(10 * id, 5 * id);
  p.imageName = "power-" + std::to_string(id);
  p.cost = 3 * id;
  return p;
}

// Each side has its own axis and sign, so exchanging two directions changes the result. East is
// positive x and north is positive y.
ProjectileOriginOffset FullProjectileOriginOffset() {
  ProjectileOriginOffset o;
  o.eastOffset = LongPosition(500, 0);
  o.southOffset = LongPosition(0, -500);
  o.westOffset = LongPosition(-500, 0);
  o.northOffset = LongPosition(0, 500);
  return o;
}
}  // namespace trelk::gameconfig::fixtures
