// The rules fixture's configuration, maps and levels.
#include <utility>

#include "foundation/protobuf/operations.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/win_conditions.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation::testing {

namespace fx = gameconfig::fixtures;
using gameconfig::EditorPoint;
using gameconfig::EditorPointList;
using gameconfig::EditorPointType;
using model::Direction;

namespace {

// Points of one type share a single list under the type's name. A further call for the same type
// appends to the list already in the map instead of adding the key a second time.
void AddPoints(gameconfig::MapTemplate& map, EditorPointType type, std::vector<EditorPoint> points) {
  const std::string key(gameconfig::EditorPointTypeName(type));
  if (EditorPointList* list = map.elements.Find(key)) {
    for (auto& p : points) list->editorPoints.push_back(std::move(p));
    return;
  }
  map.elements.Add(key, fx::PointList(type, std::move(points)));
}

gameconfig::TowerEditorPointData TowerOf(std::string templateId, int32_t playerId, int32_t teamId,
                                         Direction facing) {
  gameconfig::TowerEditorPointData d;
  d.templateId = std::move(templateId);
  d.playerId = playerId;
  d.teamId = teamId;
  d.facing = facing;
  return d;
}

}  // namespace

// ---------------------------------------------------------------- configuration and maps

gameconfig::MapTemplate OpenMap(std::string id, int32_t perTeam) {
  // Has to run before the points below are made. FixtureConfig calls it once itself and three
  // times more through its maps, so repeated registration must stay harmless.
  fx::RegisterFixtureKinds();
  gameconfig::MapTemplate m;
  m.id = std::move(id);
  m.width = 20000;
  m.height = 12000;
  m.playableArea = LongPosition(20000, 12000);
  m.maxLevelsOfDepth = 4;
  m.maxObjectsBeforeSplitting = 4;
  m.battleDurationInTicks = 6000;
  m.respawnTimeTicks = 120;
  m.npcRespawnTimeTicks = 300;
  m.maxHeroSpawnIntervalTicks = 600;
  m.lastMinuteMaxHeroSpawnIntervalTicks = 300;
  m.numberLastTicksBoost = 1200;
  m.playerCount = 2 * perTeam;
  // This and the next id must match keys of definedBehaviours in FixtureConfig.
  m.npcBehaviourForMissingPlayer = "bot";
  m.npcBehaviourForBeginnerPlayer = "beginner-bot";
  m.playerNpcTicksBehaveInterval = 3;
  std::vector<EditorPoint> spawns;
  for (int32_t team = 1; team <= 2; ++team) {
    for (int32_t i = 0; i < perTeam; ++i) {
      // Ids run on across the teams: with perTeam 2, team 1 gets 1 and 2, team 2 gets 3 and 4. The
      // last id equals playerCount.
      const int32_t playerId = (team - 1) * perTeam + i + 1;
      const int64_t x = team == 1 ? -8000 : 8000;
      // Spawns of a team stand 2000 apart from y = -4000 upwards. The fifth is at y = 4000; a
      // sixth would be at 6000, half the map's height from the origin.
      spawns.push_back(fx::MakePoint(EditorPointType::PlayerSpawn,
                                     "spawn" + std::to_string(playerId),
                                     LongPosition(x, 2000 * i - 4000),
                                     fx::PlayerSpawnData(playerId, team,
                                                         team == 1 ? Direction::E : Direction::W)));
    }
  }
  AddPoints(m, EditorPointType::PlayerSpawn, std::move(spawns));
  return m;
}

gameconfig::MapTemplate WalledMap(std::string id) {
  // Takes the default of one spawn per team, so players 1 and 2 are also teams 1 and 2. The bases
  // and towers below rely on that for their owners.
  gameconfig::MapTemplate m = OpenMap(std::move(id));
  std::vector<EditorPoint> wall;
  // Ten blocks, 1000 wide, from y = -5500 to 3500. Taken as centres they cover -6000 to 4000,
  // which leaves 4000 to 6000 open as the way round. The y in the name keeps the ids distinct.
  for (int64_t y = -5500; y <= 3500; y += 1000) {
    wall.push_back(fx::MakePoint(EditorPointType::Obstacle, "wall" + std::to_string(y),
                                 LongPosition(0, y), fx::ObstacleData(LongPosition(1000, 1000))));
  }
  AddPoints(m, EditorPointType::Obstacle, std::move(wall));
  AddPoints(m, EditorPointType::Base,
            {fx::MakePoint(EditorPointType::Base, "base1", LongPosition(-9000, 0),
                           TowerOf("base", 1, 1, Direction::E)),
             fx::MakePoint(EditorPointType::Base, "base2", LongPosition(9000, 0),
                           TowerOf("base", 2, 2, Direction::W))});
  AddPoints(m, EditorPointType::Tower,
            {fx::MakePoint(EditorPointType::Tower, "tower1", LongPosition(-5000, 0),
                           TowerOf("tower", 1, 1, Direction::E)),
             fx::MakePoint(EditorPointType::Tower, "tower2", LongPosition(5000, 0),
                           TowerOf("tower", 2, 2, Direction::W))});
  gameconfig::DestructibleObstacleEditorPointData crate;
  // Template ids here must be keys of the obstacles in FixtureConfig; isDestroyable is set there
  // on the crate's template, not on the point.
  crate.templateId = "crate";
  gameconfig::DestructibleObstacleEditorPointData rock;
  rock.templateId = "rock";
  rock.sideShadow = true;
  AddPoints(m, EditorPointType::DestroyableObstacle,
            {fx::MakePoint(EditorPointType::DestroyableObstacle, "crate1", LongPosition(-2000, 3000),
                           crate),
             fx::MakePoint(EditorPointType::DestroyableObstacle, "rock1", LongPosition(2000, -3000),
                           rock)});
  return m;
}

gameconfig::MapTemplate TeleportMap(std::string id) {
  gameconfig::MapTemplate m = OpenMap(std::move(id));
  gameconfig::TeleportEditorPointData d;
  // The exit lies across x = 0 from the portal. No point is placed at the exit, so the map has no
  // teleporter leading back.
  d.exitPosition = LongPosition(3000, 2000);
  AddPoints(m, EditorPointType::Teleport,
            {fx::MakePoint(EditorPointType::Teleport, "portal", LongPosition(-3000, 0), d)});
  return m;
}

// Neither answer reads the context or the chain, so a test gets the same one in whatever state the
// battle is.
bool RespawnRule::IsBattleEnded(BattleProcessContext&) { return false; }
bool RespawnRule::ShouldRespawnTrelk(BattleProcessContext&, model::TrelkTO&) { return true; }

// The level id is "respawn" whatever the map, and FixtureConfig does not register it: pass the
// level itself to a RulesFixture rather than looking it up by id.
gameconfig::MapLevelTemplate RespawnLevel(std::string mapId) {
  gameconfig::MapLevelTemplate l;
  l.levelId = "respawn";
  l.mapId = std::move(mapId);
  l.winCondition = RespawnRule();
  return l;
}

gameconfig::MapLevelTemplate LevelOf(std::string levelId, std::string mapId) {
  gameconfig::MapLevelTemplate l;
  l.levelId = std::move(levelId);
  l.mapId = std::move(mapId);
  l.winCondition = fx::WinConditionOfType(gameconfig::wins::kKillPlayerTeamType);
  return l;
}

// Builds a new configuration on each call, so a test may change its own copy without touching
// another's. The parts refer to one another by string id, so renaming a hero, spell, map or
// behaviour means changing its users too.
std::shared_ptr<gameconfig::GameConfig> FixtureConfig() {
  fx::RegisterFixtureKinds();
  auto c = std::make_shared<gameconfig::GameConfig>();
  auto& root = c->root.emplace();
  auto& battle = root.battleConfig.emplace();
  // At 16 ms a tick, the 6000 ticks of OpenMap come to 96 seconds and its respawn time of 120
  // ticks to 1.92 seconds.
  battle.battleTickIntervalMs = 16;
  battle.minimumAttackCooldownTicks = 10;
  battle.newNpcNoCollisionTicks = 30;
  auto& collision = battle.trelkCollision.emplace();
  collision.enable = true;
  collision.trelkCollisionDamagePercentage = 10;
  collision.durationInTick = 60;
  collision.collisionReducedSpeed = 20;
  collision.bounceFactor = 3;
  auto& max = root.maxPowerUpConfig.emplace();
  max.maxAttackIncreasePercentage = 40;
  max.maxHealthIncreasePercentage = 40;

  const char* players[] = {"bunny", "archer", "healer", "knight"};
  for (const char* id : players) {
    // The hero names its spell by id, so the template added below must carry the same "-spell" id.
    c->heroes.Add(id, fx::Hero(id, std::string(id) + "-spell"));
    auto spell = fx::FullUnknownSpellTemplate(std::string(id) + "-spell");
    spell.cooldownTicks = 300;
    spell.boostedCooldownTicks = 150;
    c->spells.Add(*spell.id, spell);
  }
  c->npcs.Add("goblin", fx::Hero("goblin", "goblin-spell", false));
  auto goblinSpell = fx::FullUnknownSpellTemplate("goblin-spell");
  goblinSpell.cooldownTicks = 300;
  c->spells.Add(*goblinSpell.id, goblinSpell);
  for (const char* id : {"tower", "base"}) {
    gameconfig::HeroTemplate t = fx::Hero(id, std::string(id) + "-spell", false);
    // The auto attack uses the same id that was passed to the hero above, so one spell template
    // serves both.
    t.autoAttackSpellId = std::string(id) + "-spell";
    c->npcs.Add(id, t);
    c->spells.Add(*t.autoAttackSpellId, fx::FullUnknownSpellTemplate(*t.autoAttackSpellId));
  }
  for (const char* id : {"bunny", "archer", "healer", "knight", "goblin", "tower", "base"}) {
    // Compared as std::string because == on two const char* compares addresses, not text. The flag
    // sends goblin, tower and base to npcLevels and the player heroes to heroLevels: 9 and 12
    // entries.
    const bool npc = std::string(id) == "goblin" || std::string(id) == "tower" ||
                     std::string(id) == "base";
    for (int32_t level = 1; level <= 3; ++level) {
      // Both values grow with the level: level 3 gets 300 and 3000.
      gameconfig::HeroLevelTemplate l = fx::HeroLevel(id, level, 100 * level, 1000 * level);
      (npc ? c->npcLevels : c->heroLevels).Add(*l.heroLevelId, l);
    }
  }
  for (const char* id : {"bot", "beginner-bot", "npc"}) {
    c->definedBehaviours.Add(id, fx::FullPredefinedBehaviour(id));
  }
  c->projectiles.Add("arrow", fx::Projectile("arrow"));
  gameconfig::ObstacleTemplate crate = fx::Obstacle("crate");
  crate.isDestroyable = true;
  c->obstacles.Add("crate", crate);
  c->obstacles.Add("rock", fx::Obstacle("rock"));
  gameconfig::InBattlePowerUpTemplate strong = fx::PowerUp(1);
  strong.cost = 10;
  strong.powerUpInfo = model::PowerUpInfo(20, 20);
  c->powerUps.Add(1, strong);
  gameconfig::InBattlePowerUpTemplate tough = fx::PowerUp(2);
  tough.cost = 5;
  // The 50 is above the maximum health increase of 40 set earlier, while the 20 of power-up 1 is
  // below it, so tests have a power-up on either side of the limit.
  tough.powerUpInfo = model::PowerUpInfo(0, 50);
  c->powerUps.Add(2, tough);
  for (int32_t level = 1; level <= 3; ++level) {
    // Thresholds are 0, 100 and 200 for levels 1 to 3. Minion and tower levels follow the player's
    // level and so stay within the three NPC levels made above.
    gameconfig::PlayerLevelTemplate p = fx::PlayerLevel(level, 100 * (level - 1));
    p.minionLevel = level;
    p.towerLevel = level;
    c->playerLevels.Add(level, p);
  }
  for (const auto& map : {OpenMap(), WalledMap(), TeleportMap()}) c->maps.Add(*map.id, map);
  for (const char* id : {"open", "walled", "teleport"}) {
    // Gives "open-1", "walled-1" and "teleport-1", the ids the command scripts select their level
    // by.
    c->mapLevels.Add(std::string(id) + "-1", LevelOf(std::string(id) + "-1", id));
  }
  return c;
}

BattleParticipantTO Participant(std::string playerId, int32_t teamId,
                                std::vector<std::string> heroes, int32_t level) {
  BattleParticipantTO p;
  // Copied, not moved, because the name and the portrait below are made from the same id.
  p.playerId = playerId;
  p.teamId = teamId;
  p.playerInfo.level = level;
  p.playerInfo.name = playerId;
  p.playerInfo.portrait = "icon-" + playerId;
  for (auto& id : heroes) {
    game::model::PlayerHeroTO h;
    h.heroTemplateId = std::move(id);
    // `level` applies to the player alone; heroes stay at level 1 and keep the order of the list.
    h.level = 1;
    p.heroes.push_back(std::move(h));
  }
  return p;
}

}  // namespace trelk::simulation::testing

// Pairs with PB_EXTERN_POLY at the end of the header. It belongs in one source file and outside
// the namespace, as the name is fully qualified.
PB_DEFINE_POLY(trelk::simulation::testing::RespawnRule);
