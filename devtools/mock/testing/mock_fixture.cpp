/*
 * Builds a small game config by hand and runs the mock service on a test engine around it. The
 * config's templates refer to each other by string id, so an id changed in one place must change
 * wherever it is named. The harness owns the files, random source and flags that each service is
 * given, so these outlast a service restart. The login context runs the login sequence on the same
 * files and random source, and its callback points the harness at the service it is given.
 */
#include "devtools/mock/testing/mock_fixture.h"

#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_player.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/world_map.h"
#include "player/meta_kinds.h"
#include "wiring/client_types.h"

namespace trelk::mock::fixture {

using namespace trelk::gameconfig;
using game::model::Currency;

namespace {

// The spell id is derived from the hero's: "golem" gets "golem-spell".
void AddHero(GameConfig& c, const std::string& id, bool player, int32_t rank, std::vector<std::string> skins = {}) {
  HeroTemplate hero;
  hero.id = id;
  hero.isPlayerHero = player;
  hero.rank = rank;
  hero.spellsTemplateId = {id + "-spell"};
  hero.skinIds = std::move(skins);
  c.heroes.Add(id, hero);
}

// The chest id is derived too: "silver" names "silver-chest".
void AddLeague(GameConfig& c, const std::string& id, int32_t required, int32_t remain) {
  LeagueTemplate league;
  league.id = id;
  league.requiredTrophies = required;
  league.minTrophiesToRemainInLeague = remain;
  league.gachaForInitialAchievement = id + "-chest";
  c.leagues.Add(id, league);
}

// All nodes share the level "arena-1" and differ only in mode and reset period, so a change to
// that level reaches each of them.
void AddNode(GameConfig& c, const std::string& id, BattleModeType mode, int64_t periodMins) {
  WorldMapNode node;
  node.id = id;
  node.battleMode = mode;
  node.mapLevelTemplateId = "arena-1";
  node.resetPeriodMins = periodMins;
  c.worldNodes.Add(id, node);
}

// `bound` names the hero that a hero piece belongs to; other currencies leave it empty.
void AddCurrency(GameConfig& c, const std::string& id, CurrencyType type, std::optional<std::string> bound = {}) {
  CurrencyTemplate t;
  t.id = id;
  t.currencyType = type;
  t.bindToTemplateId = std::move(bound);
  c.currencies.Add(id, t);
}

// Every item gets the same weight, here and in IconItem, so weight favours none of them.
GatchaItem CurrencyItem(const std::string& id, int32_t amount) {
  GatchaItem item;
  item.itemCurrencyTemplateId = id;
  item.amount = amount;
  item.weight = 10;
  return item;
}

GatchaItem IconItem(const std::string& icon) {
  GatchaItem item;
  item.itemIcon = icon;
  item.weight = 10;
  return item;
}

// Q must derive from QuestTemplate: quests of different classes share one table through the
// polymorphic holder.
template <class Q>
void AddQuest(GameConfig& c, const std::string& id, int32_t amount, bool oneTime,
              std::vector<std::string> shownAfter = {}) {
  Q quest;
  quest.id = id;
  quest.amountRequired = amount;
  quest.isOneTimeQuest = oneTime;
  quest.requiredCompletedQuestsToDisplay = std::move(shownAfter);
  c.quests.Add(id, protobuf::Poly<quests::QuestTemplate>(std::move(quest)));
}

}  // namespace

// Returned by value and built afresh on each call, so a test can change its own copy without
// touching another's.
GameConfig MockConfig() {
  trelk::wiring::RegisterClientTypes();
  GameConfig c;
  RootConfig& root = c.root.emplace();
  root.version = "mock-1";
  InitPlayerConfig& init = root.newPlayerConfig.emplace();
  // The starting hero is not among the choosable ones, and "golem", added below as no player hero,
  // is in neither list.
  init.choosableHeroes = {"brawler", "mender"};
  init.initHeroes = {"ranger"};
  init.initCurrencies = {};
  NewPlayCurrencyConfig coins;
  coins.currencyTemplateId = "Coins";
  coins.amount = 300;
  NewPlayCurrencyConfig xp;
  xp.currencyTemplateId = "PlayerXP";
  xp.amount = 5;
  init.initCurrencies = {coins, xp};
  init.initPlayerSettings.emplace().musicOn = true;
  TutorialConfig& tutorial = root.tutorialConfig.emplace();
  tutorial.tutorialMapLevelId = "arena-1";
  tutorial.worldMapNodeId = "pve-node";
  root.allianceConfig.emplace().maxMembersPerAlliance = 50;

  AddHero(c, "brawler", true, 1, {"brawler-red", "brawler-blue"});
  AddHero(c, "ranger", true, 2);
  AddHero(c, "mender", true, 1);
  AddHero(c, "golem", false, 3);

  AddLeague(c, "bronze", 0, 0);
  // The floor lies below the entry mark: 104 trophies are too few to enter silver but enough to
  // remain in it.
  AddLeague(c, "silver", 108, 100);
  AddLeague(c, "gold", 300, 280);

  MapTemplate map;
  map.id = "arena";
  map.battleDurationInTicks = 11250;
  namespace fx = trelk::gameconfig::fixtures;
  using T = EditorPointType;
  auto spawn = [](const char* name, int32_t player, int32_t team, common::LongPosition at) {
    return fx::MakePoint(T::PlayerSpawn, name, at, fx::PlayerSpawnData(player, team));
  };
  // The two teams mirror each other about y = 5000: spawns at 1000 and 9000, towers at 2000 and
  // 8000.
  EditorPointList spawns = fx::PointList(T::PlayerSpawn, {spawn("p1", 1, 1, {1000, 1000}), spawn("p2", 2, 1, {2000, 1000}),
                                                          spawn("p3", 3, 2, {1000, 9000}), spawn("p4", 4, 2, {2000, 9000})});
  // The key is copied out first because it lives inside the list that the next line moves away.
  const std::string spawnKey = *spawns.pointType;
  map.elements.Add(spawnKey, std::move(spawns));
  EditorPointList towers = fx::PointList(T::Tower, {fx::MakePoint(T::Tower, "t1", {1500, 2000}, fx::TowerData(1, 1)),
                                                    fx::MakePoint(T::Tower, "t2", {1500, 8000}, fx::TowerData(3, 2))});
  const std::string towerKey = *towers.pointType;
  map.elements.Add(towerKey, std::move(towers));
  c.maps.Add("arena", std::move(map));

  MapLevelTemplate level;
  level.levelId = "arena-1";
  level.mapId = "arena";
  // "arena-1" carries rewards for both kinds of win, while "default-1" sets none, which covers a
  // win without configured rewards.
  level.rewardsForPvPWin = {Currency("Coins", 40), Currency("PlayerXP", 10)};
  level.oneTimeOnlyRewardsForPvEWin = {Currency("Premium", 5)};
  MapLevelTemplate plain;
  plain.levelId = "default-1";
  plain.mapId = "arena";
  c.mapLevels.Add("arena-1", std::move(level));
  c.mapLevels.Add("default-1", std::move(plain));

  AddNode(c, "arena-node", BattleModeType::Lives, 60);
  AddNode(c, "mine-node", BattleModeType::EssenceMine, 120);
  AddNode(c, "pve-node", BattleModeType::PvELevel, 30);

  BattleSlotTemplate slot;
  slot.battleSlotId = "slot1";
  slot.rotationWorldMapNodes = {"arena-node", "mine-node"};
  c.battleSlots.Add("slot1", slot);
  BattleSlotTemplate event;
  event.battleSlotId = "event";
  event.rotationWorldMapNodes = {"pve-node"};
  // "pve-node" stands in both lists, so this slot's only rotating node is also a time-limited one.
  event.timeLimitedWorldMapNodes = {"pve-node"};
  c.battleSlots.Add("event", event);

  AddCurrency(c, "Coins", CurrencyType::Coins);
  AddCurrency(c, "Premium", CurrencyType::Premium);
  AddCurrency(c, "PlayerXP", CurrencyType::PlayerXP);
  // The id is "HeroPiece" followed by the hero's id. The ranger, owned from the start, has no
  // piece currency.
  AddCurrency(c, "HeroPiecebrawler", CurrencyType::HeroPiece, "brawler");
  AddCurrency(c, "HeroPiecemender", CurrencyType::HeroPiece, "mender");

  GatchaTemplate chest;
  chest.gatchaId = "chest";
  chest.costPremium = 100;
  GatchaItemPool all;
  all.poolName = "all";
  all.itemPool = {CurrencyItem("Coins", 50), CurrencyItem("HeroPiecemender", 4), IconItem("deer")};
  // Asks for exactly as many items as the pool holds.
  all.numOfItems = 3;
  GatchaItemPool some;
  some.poolName = "some";
  // Two out of five. The amounts all differ, so a test can tell from the amount alone which entry
  // was drawn, even among the three for Coins.
  some.itemPool = {CurrencyItem("Coins", 1), CurrencyItem("Coins", 2), CurrencyItem("Coins", 3),
                   CurrencyItem("HeroPiecebrawler", 6), CurrencyItem("HeroPiecemender", 7)};
  some.numOfItems = 2;
  chest.pools = {all, some};
  c.availableGatchas.Add("chest", chest);
  GatchaTemplate greedy;
  greedy.gatchaId = "greedy";
  GatchaItemPool tooMany;
  tooMany.poolName = "tooMany";
  tooMany.itemPool = {IconItem("deer")};
  // Two items from a pool of one: the case where a pool cannot fill its count with different
  // items.
  tooMany.numOfItems = 2;
  greedy.pools = {tooMany};
  c.availableGatchas.Add("greedy", greedy);

  CurrencyBoostTemplate boost;
  boost.id = "coins-boost";
  boost.boostedCurrency = CurrencyType::Coins;
  boost.boostPercentage = 50;
  boost.boostDurationMins = 60;
  c.currencyBoost.Add("coins-boost", boost);

  for (const char* id : {"icon-a", "icon-b", "icon-c"}) {
    IconTemplate icon;
    icon.name = id;
    c.playerIcons.Add(id, icon);
  }
  for (const char* id : {"starter-pack", "hero-pack"}) {
    BundleProduct bundle;
    bundle.iapId = id;
    c.bundles.Add(id, bundle);
  }

  // "daily-1" needs 100 and "daily-7" needs 700, so the amount tells which quest was picked.
  for (int32_t i = 1; i <= 7; ++i) {
    AddQuest<quests::LoginQuestTemplate>(c, "daily-" + std::to_string(i), 100 * i, false);
  }
  AddQuest<quests::OpenGachasQuestTemplate>(c, "once-open", 3, true);
  // Names "once-open" as the quest to complete before this one is displayed.
  AddQuest<quests::OpenGachasQuestTemplate>(c, "once-hidden", 5, true, {"once-open"});
  return c;
}

// The config, player id and task runner go into the context before RestartService, which hands
// that context to the new service.
MockHarness::MockHarness(uint64_t seed) : random(seed) {
  context.client.SetGameConfig(&config);
  context.client.profile.playerId = "mock";
  context.contextTasks = &engine.engine.FreeTasks();
  RestartService();
}

// Stopped in the destructor's body, while the members that running tasks may use still exist.
MockHarness::~MockHarness() { engine.engine.FreeTasks().StopAllTasks(); }

// Stands for a new session: the old object is destroyed and a new service made, while files, flags
// and the random source carry on where they were. A pointer to the earlier service must not be
// used afterwards.
void MockHarness::RestartService() {
  if (gameNet != nullptr) gameNet->Destroy();
  gameNet = &engine.engine.CreateObject("GameNet");
  service = &gameNet->AddComponent<MockGameRpcService>(MockServices{&files, &random, &flags});
  service->InitDependencies(context);
}

// Draws from the harness's random source, so calling it also shifts the service's later random
// answers.
void MockHarness::NewPlayer(const std::string& name) {
  MockPlayer::MockPlayerProfile(context.client.profile, config, name, context.deviceClock.UtcNowMs(), random);
}

void MockHarness::ForwardAudits() {
  // The queue is taken out before the loop, so an audit queued while forwarding waits for the next
  // call instead of disturbing the iteration. The clear leaves the moved-from queue surely empty.
  auto audits = std::move(context.client.queuedAudits);
  context.client.queuedAudits.clear();
  for (auto& audit : audits) service->QueueAuditChange(std::move(audit));
}

// The callback keeps a reference to the harness, which must therefore outlive this context.
MockLoginContext::MockLoginContext(MockHarness& harness)
    : gameNet(harness.engine.engine, harness.context, MockServices{&harness.files, &harness.random, &harness.flags},
              [&harness](MockGameRpcService& service) { harness.service = &service; }),
      harness_(&harness) {}

// The mock login has its own `gameNet`; reaching this call means it took the wrong path, and the
// throw makes the test fail there.
BackendRpcService& MockLoginContext::StartGameNet() {
  throw std::logic_error("the mock login started the network service");
}

// Services and dependencies are set again on each call, before the sequence starts.
void MockLoginContext::Login(const std::optional<std::string>& username) {
  sequence.SetServices({&gameNet, &harness_->files, &harness_->random});
  sequence.InitDependencies(*this);
  sequence.Login(username);
}

}  // namespace trelk::mock::fixture
