// The maps with their editor points, the map levels (NPCs, bosses, win
// condition, rewards) and the world-map nodes that list the levels: one
// level for each mode the bots play, the tutorial and a level per boss.
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/world_map.h"
#include "resources/content/content.h"
#include "simulation/win_conditions.h"

namespace trelk::content {

namespace {

using common::LongPosition;
using gameconfig::BattleModeType;
using gameconfig::EditorPoint;
using gameconfig::EditorPointType;
using gameconfig::MapTemplate;
using model::Direction;
namespace rules = simulation::wins;

// The mapped player id and team of the NPC chains, apart from every player team.
constexpr int32_t kNpcPlayer = 8;
constexpr int32_t kNpcTeam = 3;

template <class Data>
void AddPoint(MapTemplate& map, EditorPointType type, std::string name, LongPosition at,
              Data data) {
  const std::string key(gameconfig::EditorPointTypeName(type));
  gameconfig::EditorPointList* list = map.elements.Find(key);
  if (list == nullptr) {
    gameconfig::EditorPointList fresh;
    fresh.pointType = key;
    map.elements.Add(key, fresh);
    list = map.elements.Find(key);
  }
  EditorPoint p;
  p.position = at;
  p.pointType = type;
  p.name = std::move(name);
  p.data = std::move(data);
  list->editorPoints.push_back(std::move(p));
}

void Spawn(MapTemplate& m, int32_t playerId, int32_t teamId, LongPosition at, Direction facing) {
  gameconfig::PlayerSpawnEditorPointData d;
  d.playerId = playerId;
  d.teamId = teamId;
  d.direction = facing;
  AddPoint(m, EditorPointType::PlayerSpawn, "spawn" + std::to_string(playerId), at, d);
}

void NpcSpawn(MapTemplate& m, std::string name, LongPosition at, bool isBoss, int32_t team = kNpcTeam) {
  gameconfig::NpcSpawnEditorPointData d;
  d.playerId = kNpcPlayer;
  d.teamId = team;
  d.direction = Direction::S;
  d.isBoss = isBoss;
  AddPoint(m, EditorPointType::NpcSpawn, std::move(name), at, d);
}

void Wall(MapTemplate& m, std::string name, LongPosition at, LongPosition size) {
  gameconfig::ObstacleEditorPointData d;
  d.bounds = size;
  AddPoint(m, EditorPointType::Obstacle, std::move(name), at, d);
}

void Crate(MapTemplate& m, std::string name, LongPosition at, std::string templateId) {
  gameconfig::DestructibleObstacleEditorPointData d;
  d.templateId = std::move(templateId);
  d.sideShadow = true;
  AddPoint(m, EditorPointType::DestroyableObstacle, std::move(name), at, d);
}

void TowerPoint(MapTemplate& m, EditorPointType type, std::string name, LongPosition at,
                int32_t playerId, int32_t teamId, Direction facing) {
  gameconfig::TowerEditorPointData d;
  d.playerId = playerId;
  d.teamId = teamId;
  d.templateId = type == EditorPointType::Base ? "base" : "tower";
  d.facing = facing;
  AddPoint(m, type, std::move(name), at, d);
}

void TilePoint(MapTemplate& m, std::string name, LongPosition at, std::string tileId,
               LongPosition size) {
  gameconfig::TileEditorPointData d;
  d.tileTemplateId = std::move(tileId);
  d.bounds = size;
  AddPoint(m, EditorPointType::Tile, std::move(name), at, d);
}

gameconfig::WeightedItem Weighted(const char* id, int32_t weight) {
  gameconfig::WeightedItem w;
  w.id = id;
  w.weight = weight;
  return w;
}

void ItemAt(MapTemplate& m, std::string name, LongPosition at, std::string itemId) {
  gameconfig::ItemEditorPointData d;
  d.itemTemplateId = std::move(itemId);
  AddPoint(m, EditorPointType::Item, std::move(name), at, d);
}

void ItemSpawner(MapTemplate& m, std::string name, LongPosition at) {
  gameconfig::ItemSpawnPointEditorPointData d;
  d.itemsToSpawn = {Weighted("heartfruit", 40), Weighted("shield", 20), Weighted("hourglass", 20),
                    Weighted("mysterybox", 10), Weighted("powderkeg", 10)};
  AddPoint(m, EditorPointType::ItemSpawnPoint, std::move(name), at, d);
}

// A 24 x 14 tile field centred on the origin, `perTeam` players a side
// facing each other, three-minute battles led by the bot tree `bot`, its
// background in `look`.
MapTemplate Field(std::string id, std::string bot, const char* look, int32_t perTeam = 2) {
  MapTemplate m;
  m.id = id;
  m.width = 24000;
  m.height = 14000;
  m.playableArea = LongPosition(24000, 14000);
  m.maxLevelsOfDepth = 4;
  m.maxObjectsBeforeSplitting = 6;
  m.borderCollisionThinkness = 500;
  m.battleDurationInTicks = kThreeMinutes;
  m.battlePrepareSecs = 3;
  m.snapshotCacheCapacity = 120;
  m.snapshotBatchSize = 10;
  m.savePerNumTicks = 5;
  m.respawnTimeTicks = 3 * kTicksPerSecond;
  m.npcRespawnTimeTicks = 8 * kTicksPerSecond;
  m.maxHeroSpawnIntervalTicks = 12 * kTicksPerSecond;
  m.lastMinuteMaxHeroSpawnIntervalTicks = 6 * kTicksPerSecond;
  m.numberLastTicksBoost = 30 * kTicksPerSecond;
  m.playerCount = 2 * perTeam;
  m.npcBehaviourForMissingPlayer = std::move(bot);
  m.npcBehaviourForBeginnerPlayer = "simplayer";
  m.playerNpcTicksBehaveInterval = 3;
  m.itemSpawnIntervalTick = 15 * kTicksPerSecond;
  m.itemsDropWhenHeroKilled = {Weighted("battlecoin", 70), Weighted("heartfruit", 30)};
  m.supportOffline = true;
  m.sceneTemplate = look;
  m.audio = "battle_theme";
  for (int32_t team = 1; team <= 2; ++team) {
    for (int32_t i = 0; i < perTeam; ++i) {
      const int32_t playerId = (team - 1) * perTeam + i + 1;
      Spawn(m, playerId, team, LongPosition(team == 1 ? -9000 : 9000, 2500 * i - 1250 * perTeam),
            team == 1 ? Direction::E : Direction::W);
    }
  }
  ItemSpawner(m, "items-north", LongPosition(0, 5000));
  ItemSpawner(m, "items-south", LongPosition(0, -5000));
  return m;
}

// The centre walls and crates that break up a field.
void AddCover(MapTemplate& m) {
  Wall(m, "wall-north", LongPosition(-3000, 3000), LongPosition(1000, 3000));
  Wall(m, "wall-south", LongPosition(3000, -3000), LongPosition(1000, 3000));
  Crate(m, "crate-west", LongPosition(-5000, -2500), "crate");
  Crate(m, "crate-east", LongPosition(5000, 2500), "crate");
  Crate(m, "barrel-mid", LongPosition(0, 0), "barrel");
}

void AddDefences(MapTemplate& m, int32_t team) {
  const bool west = team == 1;
  const int32_t owner = west ? 1 : 3;
  const Direction facing = west ? Direction::E : Direction::W;
  const int64_t side = west ? -1 : 1;
  TowerPoint(m, EditorPointType::Base, "base" + std::to_string(team), LongPosition(side * 10500, 0),
             owner, team, facing);
  TowerPoint(m, EditorPointType::Tower, "tower" + std::to_string(team) + "-north",
             LongPosition(side * 6000, 3500), owner, team, facing);
  TowerPoint(m, EditorPointType::Tower, "tower" + std::to_string(team) + "-south",
             LongPosition(side * 6000, -3500), owner, team, facing);
}

// Walls round the battle area, one border thickness wide, on the ring of
// water or stone the background draws just outside it: no chain walks off
// the field. A wall's box starts half a tile left of and below its point.
void AddBorder(MapTemplate& m) {
  const int64_t t = m.borderCollisionThinkness;
  const int64_t w = m.width, h = m.height;
  const int64_t left = -w / 2, bottom = -h / 2;
  Wall(m, "border-west", LongPosition(left - t + 500, bottom - t + 500), LongPosition(t, h + 2 * t));
  Wall(m, "border-east", LongPosition(left + w + 500, bottom - t + 500), LongPosition(t, h + 2 * t));
  Wall(m, "border-south", LongPosition(left + 500, bottom - t + 500), LongPosition(w, t));
  Wall(m, "border-north", LongPosition(left + 500, bottom + h + 500), LongPosition(w, t));
}

gameconfig::MapLevelTemplate Level(std::string levelId, std::string mapId,
                                   protobuf::Poly<gameconfig::WinCondition> win) {
  gameconfig::MapLevelTemplate l;
  l.levelId = std::move(levelId);
  l.mapId = std::move(mapId);
  l.winCondition = std::move(win);
  l.rewardsForPvPWin = {game::model::Currency("Coins", 30), game::model::Currency("PlayerXP", 20)};
  l.rewardsForPvPDraw = {game::model::Currency("Coins", 15), game::model::Currency("PlayerXP", 10)};
  l.rewardsForPvPLose = {game::model::Currency("Coins", 5), game::model::Currency("PlayerXP", 5)};
  l.amountHeroPiecesWin = 3;
  l.amountHeroPiecesDraw = 2;
  l.amountHeroPiecesLose = 1;
  l.maxCoinsThatCanBeCollectedOnLevel = 20;
  l.isMVPEnabled = true;
  return l;
}

gameconfig::NPCSpawnUnit Unit(const char* levelId) {
  gameconfig::NPCSpawnUnit u;
  u.npcHeroLevelTemplateId = levelId;
  return u;
}

gameconfig::WorldMapNode Node(std::string id, std::string levelId, BattleModeType mode,
                              int32_t order) {
  gameconfig::WorldMapNode n;
  n.id = std::move(id);
  n.mapLevelTemplateId = std::move(levelId);
  n.sortingOrder = order;
  n.nameTxtId = "node_" + *n.id;
  n.spriteName = "node_" + *n.id;
  n.battleMode = mode;
  n.battleModeSpriteName = "mode_" + std::string(gameconfig::BattleModeTypeName(mode));
  return n;
}

void AddPvpLevels(gameconfig::GameConfig& c) {
  // Lives: three lives a player, the team that loses all of them loses.
  MapTemplate meadow = Field("meadow", "botlives", kMeadowLook);
  AddCover(meadow);
  TilePoint(meadow, "spring", LongPosition(0, 0), "spring", LongPosition(1500, 1500));
  ItemAt(meadow, "keg-west", LongPosition(-6000, 0), "powderkeg");
  ItemAt(meadow, "keg-east", LongPosition(6000, 0), "powderkeg");
  c.maps.Add("meadow", meadow);
  rules::KillPlayerTeam lives;
  lives.totalPlayerLives = 3;
  lives.totalTeamMembers = 2;
  c.mapLevels.Add("meadow", Level("meadow", "meadow", lives));

  // Essence hunt: essence rises from the well; a team holding 12 for ten
  // seconds wins.
  MapTemplate quarry = Field("quarry", "botessence", kDesertLook);
  AddCover(quarry);
  TilePoint(quarry, "well", LongPosition(0, 0), "essencewell", LongPosition(2000, 2000));
  c.maps.Add("quarry", quarry);
  rules::CollectLoot essence;
  essence.totalLootToCollect = 12;
  essence.holdToWinTicks = 10 * kTicksPerSecond;
  c.mapLevels.Add("quarry", Level("quarry", "quarry", essence));

  // Survive: every player for himself while the poison closes in layer by
  // layer; the last chain standing wins.
  MapTemplate marsh = Field("marsh", "botsurvive", kSwampLook);
  const std::string spawnKey(gameconfig::EditorPointTypeName(EditorPointType::PlayerSpawn));
  marsh.elements.Remove(spawnKey);
  Spawn(marsh, 1, 1, LongPosition(-10000, 5500), Direction::SE);
  Spawn(marsh, 2, 2, LongPosition(10000, -5500), Direction::NW);
  Spawn(marsh, 3, 3, LongPosition(-10000, -5500), Direction::NE);
  Spawn(marsh, 4, 4, LongPosition(10000, 5500), Direction::SW);
  marsh.dynamicTileTemplateId = "poison";
  // The poison comes soon, so that it drives even a quick fight; its fifth
  // layer, after fifty seconds, covers the whole marsh.
  marsh.dynamicTileActivationTickGap = 10 * kTicksPerSecond;
  marsh.dynamicTileLayers = 5;
  marsh.dynamicTileTickness = 1500;
  TilePoint(marsh, "grass", LongPosition(0, 3000), "tallgrass", LongPosition(2000, 1500));
  c.maps.Add("marsh", marsh);
  c.mapLevels.Add("marsh", Level("marsh", "marsh", rules::SurviveWin()));

  // Towers: two towers guard each base; the first base down loses.
  MapTemplate bastion = Field("bastion", "bottowers", kSnowLook);
  AddDefences(bastion, 1);
  AddDefences(bastion, 2);
  Wall(bastion, "wall-mid", LongPosition(0, 0), LongPosition(1000, 4000));
  c.maps.Add("bastion", bastion);
  c.mapLevels.Add("bastion", Level("bastion", "bastion", rules::KillTower()));

  // Zombies: the west team holds its base against the east team and the
  // zombie chains that keep coming.
  MapTemplate graveyard = Field("graveyard", "botzombies", kSwampLook);
  AddDefences(graveyard, 1);
  // The zombies march with the east team: a battle spawns chains only for a
  // team that has players, whose levels they take.
  NpcSpawn(graveyard, "grave-north", LongPosition(10000, 5000), false, 2);
  NpcSpawn(graveyard, "grave-south", LongPosition(10000, -5000), false, 2);
  TilePoint(graveyard, "rod", LongPosition(2000, 0), "stormrod", LongPosition(1200, 1200));
  c.maps.Add("graveyard", graveyard);
  gameconfig::MapLevelTemplate zombies = Level("graveyard", "graveyard", rules::KillZombies());
  zombies.npcs = {Unit("zombie-1"), Unit("zombie-1")};
  zombies.npcBehaviourId = "npczombie";
  zombies.npcSpawnIntervalTicks = 10 * kTicksPerSecond;
  zombies.maxNpcTrelks = 4;
  zombies.npcTrelkLength = 2;
  c.mapLevels.Add("graveyard", zombies);

  // Deathmatch: the first team to 15 kills wins.
  MapTemplate arena = Field("arena", "botdeathmatch", kDesertLook);
  AddCover(arena);
  gameconfig::TeleportEditorPointData portal;
  portal.exitPosition = LongPosition(6000, -5000);
  portal.bounds = LongPosition(800, 800);
  AddPoint(arena, EditorPointType::Teleport, "portal", LongPosition(-6000, 5000), portal);
  TilePoint(arena, "spring", LongPosition(0, 5500), "spring", LongPosition(1500, 1000));
  c.maps.Add("arena", arena);
  rules::DeathmatchTeam deathmatch;
  deathmatch.totalKills = 15;
  c.mapLevels.Add("arena", Level("arena", "arena", deathmatch));
}

// A single-player tutorial map of `width` x `height` around the origin,
// with the one spawn point of the person at `spawn`.
MapTemplate TutorialMap(std::string id, int64_t width, int64_t height, LongPosition spawn,
                        Direction facing) {
  MapTemplate m = Field(id, "simplayer", kMeadowLook, 1);
  m.width = width;
  m.height = height;
  m.playableArea = LongPosition(width, height);
  m.isSinglePlayerMap = true;
  m.playerCount = 1;
  m.battleDurationInTicks = 2 * kThreeMinutes;
  // Only what the stages place and the map's own points.
  m.elements.Clear();
  m.itemsDropWhenHeroKilled.clear();
  Spawn(m, 1, 1, spawn, facing);
  return m;
}

gameconfig::tutorial::GameTutorialConfig TutorialSettings(model::tutorial::TutorialStage start) {
  gameconfig::tutorial::GameTutorialConfig t;
  t.initStage = start;
  t.startTutorialAfterTicks = kTicksPerSecond;
  t.defaultDialogIcon = "dialog_guide";
  t.stationaryNPCTemplateId = "grub";
  t.stionaryNPCBahaviourId = "npcstationary";
  t.locationMarkerId = "waymark";
  t.heroItemId = "coinLootItem";
  t.collectHeroDialogIcon = "dialog_hero";
  t.minionNPCTemplateId1 = "grub";
  t.minionNPCTemplateId2 = "grub";
  t.npcBehaviourId = "npchunter";
  t.bossNPCTemplateId = "grubking";
  t.bossNPCDialogIcon = "dialog_grubking";
  return t;
}

void AddTutorial(gameconfig::GameConfig& c) {
  using model::tutorial::TutorialStage;
  // The first battle: the stages place every marker, minion and the boss
  // themselves, from the markers' (-4000, -6000) up to the coin at (0, 11000).
  // As wide as a battle field, so the camera sees it at a battle's size.
  MapTemplate training =
      TutorialMap("training", 24000, 26000, LongPosition(0, -9000), Direction::N);
  c.maps.Add("training", training);
  // Two waves of four minions, then the boss of the spell stage.
  rules::KillNPCTrelks kills;
  kills.numOfNPCTrelksToKill = 9;
  gameconfig::MapLevelTemplate first = Level("training", "training", kills);
  first.tutorialConfig = TutorialSettings(TutorialStage::JoystickControl);
  c.mapLevels.Add("training", first);

  // Towers: the person's base in the south behind the first row of fences,
  // the enemy tower between the rows and the enemy base beyond the second.
  MapTemplate towers =
      TutorialMap("trainingtowers", 12000, 30000, LongPosition(0, -10000), Direction::N);
  TowerPoint(towers, EditorPointType::Base, "home", LongPosition(0, -12500), 1, 1, Direction::N);
  TowerPoint(towers, EditorPointType::Tower, "tower", LongPosition(0, 2000), kNpcPlayer, kNpcTeam,
             Direction::S);
  TowerPoint(towers, EditorPointType::Base, "base", LongPosition(0, 11000), kNpcPlayer, kNpcTeam,
             Direction::S);
  gameconfig::tutorial::GameTutorialConfig towerSettings =
      TutorialSettings(TutorialStage::DefendTower);
  towerSettings.obstacleRow1YPos = -4000;
  towerSettings.obstacleRow2YPos = 6000;
  for (const int32_t y : {towerSettings.obstacleRow1YPos, towerSettings.obstacleRow2YPos}) {
    for (int64_t x = -5500; x <= 5500; x += 1000) {
      Crate(towers, "fence" + std::to_string(y) + "_" + std::to_string(x), LongPosition(x, y),
            "fence");
    }
  }
  c.maps.Add("trainingtowers", towers);
  gameconfig::MapLevelTemplate tower = Level("trainingtowers", "trainingtowers", rules::KillTower());
  tower.tutorialConfig = towerSettings;
  c.mapLevels.Add("trainingtowers", tower);

  // Essence: a well north of the person and a grub that hunts him once
  // the stage lets it; three essence held for five seconds win.
  MapTemplate essence =
      TutorialMap("trainingessence", 16000, 16000, LongPosition(0, -5000), Direction::N);
  TilePoint(essence, "well", LongPosition(0, 2000), "essencewell", LongPosition(2000, 2000));
  NpcSpawn(essence, "grub", LongPosition(5000, 5000), false);
  // A training dummy that stands and never hits back.
  gameconfig::StationaryNPCEditorPointData dummy;
  dummy.templateId = "grub";
  dummy.playerId = kNpcPlayer;
  dummy.facing = Direction::W;
  AddPoint(essence, EditorPointType::StationaryNPC, "dummy", LongPosition(-5000, -2000), dummy);
  c.maps.Add("trainingessence", essence);
  rules::CollectLoot loot;
  loot.totalLootToCollect = 3;
  loot.holdToWinTicks = 5 * kTicksPerSecond;
  gameconfig::MapLevelTemplate hunt = Level("trainingessence", "trainingessence", loot);
  hunt.tutorialConfig = TutorialSettings(TutorialStage::CollectEssence);
  hunt.npcs = {Unit("grub-1")};
  hunt.npcBehaviourId = "npchunter";
  hunt.npcSpawnIntervalTicks = 20 * kTicksPerSecond;
  hunt.maxNpcTrelks = 1;
  hunt.npcTrelkLength = 1;
  c.mapLevels.Add("trainingessence", hunt);
}

void AddBossLevels(gameconfig::GameConfig& c) {
  // Up to four players together against the boss and its minions.
  MapTemplate lair = Field("lair", "botdeathmatch", kDesertLook);
  lair.matchMakingType = gameconfig::MatchMakingType::MaxNumOfPlayers;
  gameconfig::EditorPointList* spawns = lair.elements.Find(
      std::string(gameconfig::EditorPointTypeName(EditorPointType::PlayerSpawn)));
  for (EditorPoint& p : spawns->editorPoints) {
    auto* d = p.data.As<gameconfig::PlayerSpawnEditorPointData>();
    d->teamId = 1;
    d->direction = Direction::E;
    p.position->x = -9000;
  }
  NpcSpawn(lair, "boss", LongPosition(7000, 0), true);
  NpcSpawn(lair, "minion-north", LongPosition(5000, 4500), false);
  NpcSpawn(lair, "minion-south", LongPosition(5000, -4500), false);
  c.maps.Add("lair", lair);
  // The lightning boss's lair: storm rods it switches on and off.
  MapTemplate storm = lair;
  storm.id = "stormlair";
  storm.sceneTemplate = kSnowLook;
  TilePoint(storm, "rod-west", LongPosition(-2000, 3000), "stormrod", LongPosition(1500, 1500));
  TilePoint(storm, "rod-mid", LongPosition(2000, 0), "stormrod", LongPosition(1500, 1500));
  TilePoint(storm, "rod-east", LongPosition(-2000, -3000), "stormrod", LongPosition(1500, 1500));
  c.maps.Add("stormlair", storm);

  struct Boss {
    const char* levelId;
    const char* mapId;
    const char* heroLevel;
    const char* brain;
  };
  const Boss bosses[] = {{"lairmossjaw", "lair", "mossjaw-1", "bossmossjaw"},
                         {"lairshadepaw", "lair", "shadepaw-1", "bossshadepaw"},
                         {"lairthornbow", "lair", "thornbow-1", "bossthornbow"},
                         {"lairstormhorn", "stormlair", "stormhorn-1", "bossstormhorn"}};
  for (const Boss& b : bosses) {
    gameconfig::MapLevelTemplate level = Level(b.levelId, b.mapId, rules::KillBosses());
    gameconfig::NPCTrelkUnit boss;
    boss.heroes = {Unit(b.heroLevel)};
    // A boss appears only on a tick the level spawns NPCs: the first.
    boss.createAtTick = 0;
    boss.bossProfileIcon = std::string("boss_") + b.heroLevel;
    level.bossTrelk = {boss};
    level.bossBehaviourId = b.brain;
    level.npcs = {Unit("grub-1")};
    level.npcBehaviourId = "npchunter";
    level.npcSpawnIntervalTicks = 15 * kTicksPerSecond;
    level.maxNpcTrelks = 3;
    level.npcTrelkLength = 1;
    level.oneTimeOnlyRewardsForPvEWin = {game::model::Currency("Premium", 10)};
    level.oneTimeOnlyPvEHeroPiecesWin = 5;
    c.mapLevels.Add(b.levelId, level);
  }
}

// A level played alone: a copy of a training level without its lessons.
void AddPracticeLevel(gameconfig::GameConfig& c, const std::string& id, const char* from,
                      std::vector<std::string> requiredTokens = {}) {
  gameconfig::MapLevelTemplate level = *c.mapLevels.Find(from);
  level.levelId = id;
  level.tutorialConfig.reset();
  level.requiredMapTokens = std::move(requiredTokens);
  c.mapLevels.Add(id, level);
}

// The single-player nodes list levels by difficulty and have no level of
// their own. The wilds go from the practice levels to the mossjaw and have
// no hell levels yet; the peaks wait for the silver league.
void AddSinglePlayerNodes(gameconfig::GameConfig& c, int32_t& order) {
  // The essence practice has a second side, as the hunt is played by two
  // teams: the lesson's map with the well in the middle and a second spawn
  // facing the first across it. The bot that fills that side is the one a
  // beginner meets (it wanders and casts at what comes near): the hunt's
  // bot sprints to the well and carries its essence before a new player,
  // whose controls come after the start dialog, is there. Battle
  // creation's fill-in reads only the map's bot for a missing player.
  MapTemplate essence = *c.maps.Find("trainingessence");
  essence.id = "practiceessence";
  essence.playerCount = 2;
  essence.npcBehaviourForMissingPlayer = "simplayer";
  const auto moveTo = [&essence](EditorPointType type, const char* name, LongPosition at) {
    for (EditorPoint& p :
         essence.elements.Find(std::string(gameconfig::EditorPointTypeName(type)))->editorPoints) {
      if (p.name == name) p.position = at;
    }
  };
  // A tile's box starts half a tile left of and below its point: this one's
  // middle is the map's, as far from either spawn.
  moveTo(EditorPointType::Tile, "well", LongPosition(-500, -500));
  moveTo(EditorPointType::NpcSpawn, "grub", LongPosition(5000, 0));
  moveTo(EditorPointType::StationaryNPC, "dummy", LongPosition(-5000, 0));
  Spawn(essence, 2, 2, LongPosition(0, 5000), Direction::S);
  c.maps.Add("practiceessence", essence);
  AddPracticeLevel(c, "wildsessence", "trainingessence");
  c.mapLevels.Find("wildsessence")->mapId = "practiceessence";
  // The towers practice has a map of its own: the lesson's, with a gap in the
  // middle of each row of fences (no bot breaks a fence, a person may) and
  // the towers bot for a missing player, so that the simulator's bot plays
  // it to its end as a person would.
  MapTemplate towers = *c.maps.Find("trainingtowers");
  towers.id = "practicetowers";
  towers.npcBehaviourForMissingPlayer = "bottowers";
  std::vector<EditorPoint>& fences =
      towers.elements
          .Find(std::string(gameconfig::EditorPointTypeName(EditorPointType::DestroyableObstacle)))
          ->editorPoints;
  std::erase_if(fences,
                [](const EditorPoint& p) { return p.position->x * p.position->x < 1000 * 1000; });
  c.maps.Add("practicetowers", towers);
  AddPracticeLevel(c, "wildstowers", "trainingtowers", {"wildsessence"});
  c.mapLevels.Find("wildstowers")->mapId = "practicetowers";
  gameconfig::MapLevelTemplate boss = *c.mapLevels.Find("lairmossjaw");
  boss.levelId = "wildsmossjaw";
  boss.requiredMapTokens = {"wildstowers"};
  c.mapLevels.Add("wildsmossjaw", boss);
  AddPracticeLevel(c, "peakstowers", "trainingtowers");
  c.mapLevels.Find("peakstowers")->mapId = "practicetowers";

  gameconfig::WorldMapNode wilds = Node("wilds", "", BattleModeType::PvELevel, ++order);
  wilds.mapLevelTemplateId.reset();
  wilds.easyMapLevels = {"wildsessence"};
  wilds.hardMapLevels = {"wildstowers", "wildsmossjaw"};
  c.worldNodes.Add("wilds", wilds);
  gameconfig::WorldMapNode peaks = Node("peaks", "", BattleModeType::PvELevel, ++order);
  peaks.mapLevelTemplateId.reset();
  peaks.requiredLeague = "silver";
  peaks.easyMapLevels = {"peakstowers"};
  c.worldNodes.Add("peaks", peaks);
}

void AddWorldMap(gameconfig::GameConfig& c) {
  int32_t order = 0;
  for (const auto& [id, mode] : std::vector<std::pair<std::string, BattleModeType>>{
           {"training", BattleModeType::PvELevel},
           {"trainingtowers", BattleModeType::PvELevel},
           {"trainingessence", BattleModeType::PvELevel},
           {"meadow", BattleModeType::Lives},
           {"quarry", BattleModeType::EssenceMine},
           {"marsh", BattleModeType::Survive},
           {"bastion", BattleModeType::Tower},
           {"graveyard", BattleModeType::KillZombies},
           {"arena", BattleModeType::DeathMatch}}) {
    c.worldNodes.Add(id, Node(id, id, mode, ++order));
  }
  // One node for the lair: the bosses from the easiest up.
  gameconfig::WorldMapNode lair = Node("lair", "lairmossjaw", BattleModeType::Coop, ++order);
  lair.easyMapLevels = {"lairshadepaw"};
  lair.hardMapLevels = {"lairthornbow"};
  lair.hellMapLevels = {"lairstormhorn"};
  c.worldNodes.Add("lair", lair);
  AddSinglePlayerNodes(c, order);
  // The home screen's battle slots: one per multiplayer mode and the lair.
  int32_t sortOrder = 0;
  for (const char* node : {"meadow", "quarry", "marsh", "bastion", "graveyard", "arena", "lair"}) {
    gameconfig::BattleSlotTemplate slot;
    slot.battleSlotId = std::string("slot-") + node;
    slot.rotationWorldMapNodes = {node};
    slot.sortOrder = ++sortOrder;
    c.battleSlots.Add(*slot.battleSlotId, slot);
  }
}

}  // namespace

const std::vector<ModeLevel>& ModeLevels() {
  // The teams alternate along the spawn order: players 1 and 3 play
  // together against 2 and 4 (survive: each alone).
  static const std::vector<ModeLevel> levels = {
      {"lives",
       "meadow",
       {{"ranger", "meteors"}, {"sniper", "thunder"}, {"brawler", "whirl"}, {"bulwark", "aegis"}}},
      {"essence hunt",
       "quarry",
       {{"mender", "rally"}, {"spotter", "bombard"}, {"ranger", "miasma"}, {"sniper", "ambush"}}},
      {"survive",
       "marsh",
       {{"spotter", "twin"}, {"bulwark", "mire"}, {"mender", "leech"}, {"brawler", "boulder"}}},
      {"towers",
       "bastion",
       {{"mender", "frenzy"}, {"ranger", "volley"}, {"sniper", "daze"}, {"brawler", "cleave"}}},
      {"zombies",
       "graveyard",
       {{"bulwark", "hailstorm"},
        {"spotter", "sprint"},
        {"ranger", "meteors"},
        {"brawler", "boulder"}}},
      {"deathmatch",
       "arena",
       {{"sniper", "thunder"}, {"mender", "leech"}, {"bulwark", "mire"}, {"spotter", "twin"}}},
  };
  return levels;
}

void AddMaps(gameconfig::GameConfig& c) {
  AddPvpLevels(c);
  AddTutorial(c);
  AddBossLevels(c);
  AddWorldMap(c);
  // Last, so that a map copied from another is walled once.
  for (auto& entry : c.maps) AddBorder(entry.second);
}

}  // namespace trelk::content
