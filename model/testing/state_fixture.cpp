/*
 * Builds battle states out of fixed values and values derived from the arguments, so equal
 * arguments give equal states. The builders nest: stats and behaviour go into heroes, heroes into
 * trelks, and those with a result into the progress, which FullBattle joins with the init
 * settings. Ids are chosen to refer to each other across these levels, so changing a numbering in
 * one builder affects the others. MidBattleProgress builds a large progress the same way and then
 * strips parts of it.
 */
#include "model/testing/state_fixture.h"

namespace trelk::model::fixtures {

// Seed 5 gives eight bytes: A0 06 05, AA 06 02 and the two characters of "k5".
protobuf::Bytes KindBlock(int32_t seed) {
  // A plausible kind block: field 100 = seed, field 101 = "k<seed>".
  // Sized once and filled in place: g++ 12 at -O2 reports a false
  // -Warray-bounds for a range insert that grows a vector built from a list.
  const std::string s = "k" + std::to_string(seed);
  // Six bytes of tags, value and length come before the text. Both tags take two bytes because the
  // field numbers are above 15.
  protobuf::Bytes b(6 + s.size());
  b[0] = 0xA0;
  b[1] = 0x06;
  // The mask keeps the value a one-byte varint, since the top bit would announce another byte.
  // Seed 300 is therefore stored as 44, while the text still says k300.
  b[2] = static_cast<uint8_t>(seed & 0x7F);
  b[3] = 0xAA;
  b[4] = 0x06;
  // One byte is enough for the length: "k" and the longest int32_t come to 12 characters, well
  // below 128.
  b[5] = static_cast<uint8_t>(s.size());
  std::copy(s.begin(), s.end(), b.begin() + 6);
  return b;
}

// n shifts some of the numbers so that blocks built with different n can be told apart; the
// cooldown, shield tick, defence and flags are the same for every n.
HeroStatsTO FullStats(int32_t n) {
  HeroStatsTO s;
  s.health = 1000 + n;
  s.heroSpeed = 200 + n;
  s.attackPower = 50 + n;
  s.defencePercentage = 10;
  s.attackRange = 3000 + n;
  s.attackCooldownTicks = 12;
  s.shieldEndTick = 77;
  s.isStopped = true;
  s.isInvisible = true;
  s.isImmune = true;
  return s;
}

BehaviourStateTO FullBehaviourState(int32_t n) {
  BehaviourStateTO b;
  b.startingPosition = LongPosition(n, -n);
  b.targetPosition = LongPosition(2 * n, 3);
  // Index 1 is the second and last point of the path set below; shortening the path means lowering
  // it.
  b.pathProgressIndex = 1;
  b.path = {LongPosition(1, 2), LongPosition(-3000, 4000)};
  b.behaviour = Unknown<BehaviourTO>(900, n);
  // The behaviour has to exist before a base field can be set through the pointer, so this follows
  // the assignment.
  b.behaviour->firstTime = false;
  b.attackCooldownTicks = 5;
  b.strikeTargetPosition = LongPosition(7, 8);
  b.isCollidedHero = true;
  b.nextSimulationTick = 40;
  b.simulationTicksBehaveInterval = 4;
  b.behaviourStage = 2;
  return b;
}

HeroTO FullHero(int32_t heroId, int32_t player) {
  HeroTO h;
  h.heroId = heroId;
  // Template names repeat, as they would in a battle: heroes 101 and 108 both get hero-3.
  h.templateId = "hero-" + std::to_string(heroId % 7);
  h.numAvailableBullets = 3;
  h.hp = 900 + heroId;
  h.position = LongPosition(1000 * heroId, -500 * heroId);
  h.actionAvailabeTick = 31;
  h.mappedPlayerId = player;
  h.deathTick = 4;
  h.distanceToTrelkHead = 250;
  h.direction = Direction::NNW;
  h.behaviourState = FullBehaviourState(heroId);
  h.spellTemplateId = "spell-" + std::to_string(heroId % 3);
  h.stats = FullStats(heroId);
  // The negated id keeps the two stat blocks apart. Hero 101 has health 1101 in stats and 899
  // here, so a mix-up of the two fields shows.
  h.combinedStats = FullStats(-heroId);
  h.heroLevel = 6;
  h.isMirror = true;
  h.moveMode = HeroMoveMode::Instant;
  h.isSummon = true;
  h.belongsTOTrelkId = heroId;
  h.spellLevel = 2;
  h.skinId = "";
  h.lastAttackedFromMappedPlayerId = kNoAttackerMappedPlayerId;
  h.poisonedEffectId = 3;
  h.isBossHero = true;
  h.nextSpellAvailableTick = 99;
  h.noAutoAttackUntilTick = 1800;
  h.noCollisionUntilTick = 12;
  h.reducedSpeedDueToCollision = true;
  return h;
}

TrelkTO FullTrelk(int32_t trelkId, int32_t player, int32_t turningPointCount) {
  TrelkTO t;
  t.trelkId = trelkId;
  t.mappedPlayerId = player;
  t.facing = Direction::SW;
  t.actionSeqId = 1;
  t.speed = 250;
  // The hero id is the trelk id plus 100. FullProgress relies on this when its spell, projectiles
  // and periodic effects name heroes 101 and 102.
  t.hero = FullHero(100 + trelkId, player);
  for (int32_t i = 0; i < turningPointCount; ++i) {
    TurningPoint tp;
    tp.position = LongPosition(i * 1000, -i * 1000);
    // The remainders keep both casts within 0 to 15 and 0 to 3 for any number of points: point 17
    // gets direction 1 and turn type 1.
    tp.direction = static_cast<Direction>(i % 16);
    tp.turnType = static_cast<TurningPointType>(i % 4);
    t.turningPoints.push_back(std::move(tp));
  }
  t.trelkPosition = LongPosition(trelkId * 1000, trelkId * -2000);
  // The box is centred on the trelk's x only: for trelk 2 it spans 1600 to 2400 in x, but y stays
  // at -400 to 400 whatever the position.
  t.bound = BoundingBoxTO(trelkId * 1000 - 400, -400, 800, 800);
  t.respawnTick = 3;
  t.coolDownTick = 2;
  t.nextSpellAvailableTick = 3;
  t.nextAttackAvailableTick = 4;
  t.lootCollected = 5 * trelkId;
  t.isNpcTrelk = true;
  t.speedBoostReadonlyCache = -20;
  t.dynamicAutoCollision = false;
  t.isMirror = true;
  effects::StatsEffects speed;
  // Both entries must exist before they are filled by index. They differ in the sign of the
  // amount, and the second leaves flagToggle at its default.
  speed.effect.resize(2);
  speed.effect[0].endTick = 60;
  speed.effect[0].amount = 40;
  speed.effect[0].flagToggle = true;
  speed.effect[0].uniqueId = "boost";
  speed.effect[1].endTick = 70;
  speed.effect[1].amount = -30;
  speed.effect[1].uniqueId = "";
  // Moved into the map once complete; speed must not be read after this.
  t.appliedEffects.Add(effects::EffectType::SpeedEffect, std::move(speed));
  t.pathPoints = {LongPosition(5, 6), LongPosition(-7, -8)};
  // Points at the second of the two path points above, the last valid index.
  t.currentPathPointIdx = 1;
  t.isStopped = false;
  t.lastAttackedFromMappedPlayerId = -1;
  t.teleportExpiryTick = 2;
  t.teleportTileId = "tele-1";
  t.killedTick = 11;
  t.frozenToTick = 13;
  t.isDizzy = true;
  t.isBossTrelk = true;
  t.lastBattleEngagingTick = 14;
  t.nextAutoHealingTick = -1;
  t.lastChangePathPointsTick = 15;
  NpcAttributes npc;
  npc.trelkStoppedUntilTick = 1;
  npc.delayedActionTick = 2;
  npc.behaviourStage = "AttackEnemy";
  npc.nextStageChangeTick = 3;
  npc.nextPotentialSpellMisfireTick = 4;
  npc.nextCheckPowerUpTick = 5;
  // As with the speed effects, the attributes are filled first and then moved in, so later changes
  // belong on t.npcAttributes.
  t.npcAttributes = std::move(npc);
  t.lastSeenAtTick = 16;
  t.canChangeDirectionAfter = 17;
  t.powerUpStatus = PowerUpInfo(10, 20);
  t.battleCoins = 3;
  t.IncrementMVPStat(MVPStat::Loot, 5);
  t.IncrementMVPStat(MVPStat::Death, 1);
  return t;
}

// The player id, level, name of the spawn point and its x all follow from mapped; the deck is the
// same for every player.
BattlePlayerInitTO FullPlayer(int32_t mapped, int32_t team) {
  BattlePlayerInitTO p;
  p.id = "player-" + std::to_string(mapped);
  p.mappedPlayerId = mapped;
  p.teamId = team;
  for (int32_t i = 0; i < 3; ++i) {
    BattlePlayerInitHeroTO h;
    h.heroTemplateId = "hero-" + std::to_string(i);
    h.level = 4 + i;
    h.heroInitStats = FullStats(i);
    // Only the first of the three heroes leads the deck.
    h.isDeckLeader = i == 0;
    h.spellLevel = 1;
    h.skinId = "skin-" + std::to_string(i);
    h.spellTemplateId = "spell-" + std::to_string(i);
    h.stars = 2;
    p.initDeckHeros.push_back(std::move(h));
  }
  p.trophiesWin = 30;
  p.trophiesLose = -20;
  p.trophiesDraw = 5;
  p.currentTrophies = 1200;
  p.playerLevel = 7 + mapped;
  // Even ids are bots, so the two players of FullInit are one human and one bot.
  p.isBot = mapped % 2 == 0;
  p.playerProfileIconId = "icon";
  p.playerName = "";
  p.minionLevel = 1;
  p.damageReceivedPercentage = 100;
  gameconfig::EditorPoint spawn;
  spawn.position = LongPosition(-1000 * mapped, 2000);
  spawn.name = "spawn-" + std::to_string(mapped);
  p.initialSpawn = std::move(spawn);
  return p;
}

BattleResultTO FullResult() {
  BattleResultTO r;
  r.winnerIds = {1, 3};
  r.winnerTeamId = -1;
  r.isVerified = true;
  // Two default entries are created first so that the writes by index below are in range.
  r.results = {BattlePlayerResultTO{}, BattlePlayerResultTO{}};
  r.results[0].mappedPlayerId = 1;
  r.results[0].rewardType = BattleRewardType::Win;
  r.results[1].mappedPlayerId = 2;
  r.results[1].rewardType = BattleRewardType::Draw;
  BattlePlayerRankTO rank;
  rank.mappedPlayerId = 1;
  rank.rank = 1;
  rank.points = 250;
  rank.isMVP = true;
  r.rankings.push_back(rank);
  r.winnerInGameCoins = 9;
  BattleTeamScoreTO score;
  score.teamId = 2;
  score.score = 5;
  r.teamsScore.Add(2, score);
  // The same local serves both entries, so its teamId has to change together with the key. Team 2
  // goes in before team 1 to leave the map out of key order.
  score.teamId = 1;
  score.score = 0;
  r.teamsScore.Add(1, score);
  return r;
}

// The shape sets the length of the scaled lists; spells, players, teams, scheduled actions, spawn
// points, obstacles and periodic effects have a fixed count. A shape count of 0 leaves its list
// empty.
BattleOngoingTO FullProgress(const ProgressShape& shape) {
  BattleOngoingTO p;
  p.tickNum = 40;
  p.modificationSeqId = 2;
  for (int32_t i = 0; i < shape.chains; ++i) {
    // Chain and player numbers both start at 1, so trelk 1 belongs to player 1 and is led by hero
    // 101.
    p.trelks.push_back(FullTrelk(i + 1, i + 1, shape.turningPointsPerChain));
  }
  // Ids must not collide: chain heroes start at 101, towers at 200 and bases at 250, which leaves
  // room for 99 chains, 50 towers and, below nextHeroId, 50 bases. Owners alternate between
  // players 1 and 2.
  for (int32_t i = 0; i < shape.towers; ++i) p.towers.push_back(FullHero(200 + i, 1 + i % 2));
  p.result = FullResult();
  p.nextHeroId = 300;
  p.randomSeed = -123456789;
  p.nextTrelkId = shape.chains;
  for (int32_t i = 0; i < shape.projectiles; ++i) {
    ProjectileTO pr;
    pr.projectileId = i;
    pr.templateId = "arrow";
    pr.mappedPlayerId = 1 + i % 2;
    pr.position = LongPosition(i * 10, i * -10);
    pr.direction = LongPosition(1000, 0);
    pr.ticks = 20;
    pr.damage = 30;
    pr.projectileType = ProjectileType::SPLASH;
    pr.continueToHeroIds = {7, 9};
    pr.currentFollowingHeroId = 101;
    pr.affectsDestructableObstacles = true;
    pr.spellLevel = 2;
    pr.periodicEffectId = 4;
    pr.nextCollisionActiveTick = 44;
    pr.damageRadius = 1500;
    p.projectiles.push_back(std::move(pr));
  }
  // Projectile ids start at 0, so this is one past the last. Trelk, item and tile ids start at 1,
  // and there the count equals the last id.
  p.nextProjectileId = shape.projectiles;
  p.activeSpells.push_back(Unknown<spells::SpellTO>(500, 1));
  p.activeSpells[0]->remainingTicks = 6;
  p.activeSpells[0]->templateId = "spell-0";
  p.activeSpells[0]->mappedOwnerPlayerId = 1;
  p.activeSpells[0]->spellCasterHeroTemplateId = "hero-1";
  // This is the hero FullTrelk gives to trelk 1, so both caster ids point at the same chain as
  // long as the shape has at least one.
  p.activeSpells[0]->spellCasterHeroId = 101;
  p.activeSpells[0]->spellCasterTrelkId = 1;
  p.activeSpells[0]->spellTriggeredAtTick = 35;
  p.activeSpells[0]->spellLevel = 3;
  // The second spell is of another kind and keeps its base-class defaults, so the list holds one
  // filled and one bare entry.
  p.activeSpells.push_back(Unknown<spells::SpellTO>(501, 2));
  // Each id is both the map key and the id inside the entry, for the player, its progress and its
  // team.
  for (int32_t id : {2, 1}) {
    BattlePlayerOngoingTO pp;
    pp.mappedPlayerId = id;
    pp.numberOfTimesDied = id;
    pp.teamId = id;
    pp.isSimulated = id == 2;
    p.playerProgress.Add(id, pp);
    BattleTeamProgressTO tp;
    tp.teamId = id;
    tp.battleTeamScore = 10 * id;
    p.teamProgress.Add(id, tp);
    p.teams.Add(id, PlayerTeamTO(id, id, id == 2));
  }
  // Counts down so that the keys go in descending. With two items, key 2 of kind 602 is added
  // before key 1 of kind 601.
  for (int32_t i = shape.items; i >= 1; --i) {
    auto item = Unknown<items::ItemTO>(600 + i % 3, i);
    item->id = i;
    item->templateId = "coin";
    item->position = LongPosition(i * 100, 0);
    item->isInvisible = true;
    item->ngItemId = "ItemNG:" + std::to_string(i);
    item->spawnPointName = "sp";
    p.items.Add(i, std::move(item));
  }
  p.nextItemId = shape.items;
  for (int32_t i = 0; i < shape.bases; ++i) p.bases.push_back(FullHero(250 + i, 1 + i % 2));
  for (int32_t i = 0; i < shape.tiles; ++i) {
    auto tile = Unknown<tiles::TileTO>(700, i);
    tile->id = i + 1;
    tile->templateId = "poison";
    tile->bound = BoundingBoxTO(1000, 2000, 3000, 4000);
    tile->nextActiveTick = 50;
    tile->isValid = true;
    tile->mappedPlayerId = 0;
    tile->isDestroyable = true;
    tile->isDestroyed = true;
    p.activeTiles.push_back(std::move(tile));
  }
  p.nextTileId = shape.tiles;
  auto ev = Unknown<events::BattleEvent>(800, 3);
  ev->tickNum = 41;
  ev->eventKey = events::EventKey(2, 7);
  ev->rejected = true;
  p.scheduledEvents.push_back(std::move(ev));
  // The key repeats the holder's startingTickNum. The holder is declared inside the loop, so each
  // pass starts with an empty action list after the previous one was moved away.
  for (int32_t tick : {60, 45}) {
    action::ScheduledActionsTO holder;
    holder.startingTickNum = tick;
    holder.actions.push_back(Unknown<action::ScheduledActionTO>(950, tick));
    holder.actions.push_back(Unknown<action::ScheduledActionTO>(951, tick + 1));
    p.scheduledActions.Add(tick, std::move(holder));
  }
  p.nextItemSpawnTick = 90;
  for (const char* name : {"north", "east"}) {
    ItemSpawnPointStateTO sp;
    sp.spawnPointName = name;
    // True for north and false for east, so both states of the flag occur.
    sp.isUsed = name[0] == 'n';
    p.itemSpawnPoints.Add(name, sp);
    NPCSpawnStats st;
    st.npcLevelId = std::string("npc-") + name;
    st.spawnCounter = 2;
    // The key is taken from st in the same call, so st is not moved: a move could empty the string
    // the key refers to.
    p.npcSpawnStats.Add(*st.npcLevelId, st);
  }
  p.nextNpcSpawnTick = 120;
  p.aliveNpcTrelks = 1;
  p.numOfKilledBosses = 1;
  p.numOfKilledNPCTrelks = 4;
  tutorial::TutorialStateMachine sm;
  sm.tutorialStage = tutorial::TutorialStage::AttackWave;
  p.tutorialSM = sm;
  ObstacleTO ob;
  ob.id = 1;
  ob.templateId = "rock";
  ob.isDestroyed = true;
  ob.position = LongPosition(-3000, 3000);
  ob.isDestroyable = true;
  ob.sideShadow = true;
  ob.bottomShadow = true;
  p.destructableObstacles.push_back(ob);
  p.nextObstacleId = 1;
  p.battleEndByPlayerTick = 1800;
  p.nextEffectId = 2;
  for (int32_t id : {2, 1}) {
    // Effect ids match their keys, and the hero ids below are the leaders of chains 1 and 2, which
    // the default shape provides.
    auto eff = Unknown<effects::PeriodicEffect>(980, id);
    eff->effectId = id;
    eff->remainingTicks = 30;
    eff->tickIntervals = 5;
    eff->heroIds = {101, 102};
    eff->vfxAsset = "";
    p.periodicEffects.Add(id, std::move(eff));
  }
  for (int32_t i = 0; i < shape.draws; ++i) p.randomCalls.emplace_back(i, true, 0, 100 + i);
  // A fixed number that does not follow shape.draws.
  p.pseudoRandomCalls = 17;
  return p;
}

BattleInitTO FullInit() {
  BattleInitTO init;
  init.battleId = "battle-1";
  init.startTime = 1700000000123;
  init.durationInTicks = 1800;
  init.spawningBoxTickPoints = {100, 200, -5};
  init.mapLevelTemplateId = "level-1";
  // Players 1 and 2 play for teams 1 and 2, the same ids as in teamIds below and in the team maps
  // of FullProgress.
  init.players = {FullPlayer(1, 1), FullPlayer(2, 2)};
  game::proto::ConfigInfo info;
  info.version = "42";
  info.urlToDownload = "https://cdn.example/battle";
  init.battleConfigInfo = info;
  init.teamIds = {1, 2};
  init.worldMapNodeId = "node-3";
  init.isFriendlyBattle = true;
  return init;
}

// Only the progress scales with the shape; the init settings are the same two-player setup each
// time.
BattleTO FullBattle(const ProgressShape& shape) {
  BattleTO b;
  b.initSettings = FullInit();
  b.progress = FullProgress(shape);
  return b;
}

// The 18 towers and 6 bases make 24 standing heroes, four for each of the 6 chains.
BattleOngoingTO MidBattleProgress() {
  ProgressShape shape;
  shape.chains = 6;
  shape.turningPointsPerChain = 5;
  shape.towers = 18;
  shape.bases = 6;
  shape.projectiles = 100;
  shape.items = 50;
  shape.tiles = 50;
  shape.draws = 2000;
  BattleOngoingTO p = FullProgress(shape);
  // FullHero gives every hero a behaviour state, so it is removed again here; the heroes inside
  // the trelks keep theirs.
  for (HeroTO& h : p.towers) h.behaviourState.reset();
  for (HeroTO& h : p.bases) h.behaviourState.reset();
  for (size_t i = 0; i < p.projectiles.size(); ++i) {
    // Indices 0, 10, 20 up to 90 keep their follow-up heroes, which is 10 of the 100 projectiles.
    if (i % 10 != 0) p.projectiles[i].continueToHeroIds.clear();
  }
  return p;
}
}  // namespace trelk::model::fixtures
