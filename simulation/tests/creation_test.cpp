/*
 * Checks battle creation over the fixture configuration: spawn ticks, seats, the order of random
 * draws, bots, the recorded set-up and the refusals. A test makes a CreationFixture, usually puts
 * a map into its configuration through Level and then calls Create. Two recorders note the ranged
 * draws and the prepared bots and pass the calls on to the real classes, so a test can check how a
 * battle came about as well as the battle itself.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::Participant;

// Records every ranged draw, in order, and draws as the battle's generator.
class RecordingGenerator final : public RandomNumberGenerator {
 public:
  // The seed 0 is only a start value; tests that draw without creating a battle call Seed first.
  RecordingGenerator() : RandomNumberGenerator(0) {}
  int32_t GetInRange(int32_t min, int32_t max) override {
    // Noted as passed in, before the draw; max is exclusive. Draws made through GetRandom directly
    // do not appear in the list.
    ranges.emplace_back(min, max);
    return RandomNumberGenerator::GetInRange(min, max);
  }
  std::vector<std::pair<int32_t, int32_t>> ranges;
};

class RecordingNpcService final : public NPCService {
 public:
  using NPCService::NPCService;
  // Notes the player and the flag, then lets the real service prepare the chain, so the battle
  // comes out as it would without the recorder.
  void PrepareBotTrelk(model::TrelkTO& trelk, const gameconfig::MapTemplate& map,
                       bool isBeginnerBot) override {
    bots.emplace_back(trelk.mappedPlayerId, isBeginnerBot);
    NPCService::PrepareBotTrelk(trelk, map, isBeginnerBot);
  }
  std::vector<std::pair<int32_t, bool>> bots;
};

// Creation over the fixture configuration with a recording generator and a
// recording NPC service in place of the factory's.
struct CreationFixture {
  // Members are initialised in the order of their declaration, not of this list: factory comes
  // before npc and creation, which refer to its services, and creation comes last because it also
  // refers to rng and npc. Keep that order when adding a member. The configuration is set only in
  // the body, after both have been given the handler.
  CreationFixture()
      : factory(localisation, 8),
        npc(*factory.battleConfigHandler),
        creation(*factory.battleConfigHandler,
                 *static_cast<BattleHeroService*>(factory.heroService.get()), npc,
                 *factory.heroStatsService,
                 *static_cast<BattleTrelkService*>(factory.trelkService.get()),
                 *factory.actionPoolRepository, rng) {
    factory.battleConfigHandler->SetConfig(testing::FixtureConfig());
  }
  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }
  // Puts the map (and a level of it) into the configuration.
  const gameconfig::MapLevelTemplate& Level(gameconfig::MapTemplate map) {
    // The id is copied first, because the map is moved into the configuration on the next line. A
    // map \"three\" gets the level \"three-1\".
    const std::string id = *map.id;
    Config().maps.Set(id, std::move(map));
    return Config().mapLevels.Set(id + "-1", testing::LevelOf(id + "-1", id));
  }
  // The participants are taken by non-const reference because creation writes to them: it fills in
  // the spell each hero was given. A list that has been through one creation is therefore not the
  // same input for a second.
  model::BattleTO Create(const gameconfig::MapLevelTemplate& level,
                         std::vector<BattleParticipantTO>& participants, uint32_t seed = 7) {
    return creation.CreateNewBattle("battle-1", "node-1", seed, participants, level, nullptr, false);
  }

  NoLocalisation localisation;
  BattleRepositoryFactory factory;
  RecordingGenerator rng;
  RecordingNpcService npc;
  BattleCreationService creation;
};

TEST(GenerateSpawnTicks, OneTickInsideEveryFullIntervalAndNoneForThePartialRest) {
  CreationFixture f;
  f.rng.Seed(3);
  // The last 100 of the 1000 ticks have their own rate of 50. Before them, 900 ticks hold three
  // intervals of 300. After them comes 902 to 951; the next interval would end at 1001, past 1000,
  // so it is left out and four ticks remain.
  const std::vector<int32_t> ticks = f.creation.GenerateRandomSpawnTicks(1000, 100, 300, 50);
  ASSERT_EQ(ticks.size(), 4u);
  const std::vector<std::pair<int32_t, int32_t>> ranges{{1, 300}, {301, 600}, {601, 900}, {902, 951}};
  EXPECT_EQ(f.rng.ranges, ranges) << "the last tick of an interval is never drawn";
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i], ranges[i].first);
    EXPECT_LT(ticks[i], ranges[i].second);
  }
}

TEST(GenerateSpawnTicks, EdgeRatesAndTheRefusalOfRatesThatWouldNeverEnd) {
  struct Case {
    int32_t rate;
    int32_t start;
    int32_t end;
    size_t count;
  };
  // An interval counts only if it ends by the end tick. With rate 300 and end 899, those ending at
  // 300 and 600 count and the one ending at 900 does not, which makes 2; a rate of 901 does not
  // fit into 900 even once.
  for (const Case c : {Case{1, 0, 5, 5}, Case{901, 0, 900, 0}, Case{300, 0, 899, 2}}) {
    CreationFixture f;
    f.rng.Seed(3);
    RandomNumberGenerator reference(0);
    reference.Seed(3);
    const std::vector<int32_t> ticks = f.creation.GenerateSpawnTicks(c.rate, c.start, c.end);
    EXPECT_EQ(ticks.size(), c.count) << c.rate;
    if (c.rate == 1) {
      // Five intervals of one tick give five zeros, not the ticks 0 to 4.
      EXPECT_EQ(ticks, std::vector<int32_t>(5, 0));
      // A rate of 1 draws nothing: the generator is where it started.
      EXPECT_EQ(f.rng.GetRandom(), reference.GetRandom());
    }
  }
  CreationFixture f;
  for (int32_t rate : {0, -5}) {
    EXPECT_THROW(f.creation.GenerateSpawnTicks(rate, 0, 1000), BattleCreationException) << rate;
  }
  gameconfig::MapTemplate map = testing::OpenMap("zero-rate");
  // The refusal must also reach the caller of a whole creation when the rate comes from the map.
  map.maxHeroSpawnIntervalTicks = 0;
  const auto& level = f.Level(std::move(map));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight"}),
                                           Participant("b", 2, {"bunny"})};
  EXPECT_THROW(f.Create(level, players), BattleCreationException);
}

// Three against three with two participants on team 1 and one on team 2:
// the free seats go to simulated players, each taking the last free id of
// its team, numbered on from the participants.
TEST(CreateNewBattle, SimulatedPlayersFillTheFreeSeatsWithAutoIds) {
  CreationFixture f;
  const auto& level = f.Level(testing::OpenMap("three", 3));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight", "archer"}),
                                           Participant("b", 1, {"knight", "healer"}),
                                           Participant("c", 2, {"bunny", "archer"})};
  const model::BattleTO battle = f.Create(level, players);
  struct Seat {
    const char* id;
    int32_t mapped;
    int32_t team;
    bool isBot;
  };
  // Team 1 holds the mapped ids 1 to 3 and team 2 holds 4 to 6, handed out from the top: a takes
  // 3, b takes 2 and c takes 6, which leaves 1 for team 1 and then 5 and 4 for team 2. The number
  // at the end of an auto id is the seat's index in this list, so the first one after three
  // participants is 3.
  const Seat seats[] = {{"a", 3, 1, false},       {"b", 2, 1, false},       {"c", 6, 2, false},
                        {"auto-1-3", 1, 1, true}, {"auto-2-4", 5, 2, true}, {"auto-2-5", 4, 2, true}};
  const auto& inits = battle.initSettings->players;
  ASSERT_EQ(inits.size(), 6u);
  for (size_t i = 0; i < inits.size(); ++i) {
    EXPECT_EQ(inits[i].id, seats[i].id) << i;
    EXPECT_EQ(inits[i].mappedPlayerId, seats[i].mapped) << i;
    EXPECT_EQ(inits[i].teamId, seats[i].team) << i;
    EXPECT_EQ(inits[i].isBot, seats[i].isBot) << i;
  }
  // Two heroes each on average; the simulated deck has a drawn leader, then
  // the healer.
  EXPECT_EQ(inits[3].initDeckHeros.size(), 2u);
  EXPECT_EQ(inits[3].initDeckHeros[1].heroTemplateId, "healer");
  EXPECT_EQ(inits[3].playerLevel, 1);
  EXPECT_EQ(battle.initSettings->teamIds, (std::vector<int32_t>{1, 2}));
  // Chains in player order, each led by its deck leader right after its id.
  ASSERT_EQ(battle.progress->trelks.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const model::TrelkTO& t = battle.progress->trelks[i];
    EXPECT_EQ(t.trelkId, static_cast<int32_t>(i) + 1);
    // Hero ids run level with chain ids only because the rest of a deck, such as a's archer, takes
    // no id at creation.
    EXPECT_EQ(t.hero->heroId, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(t.hero->templateId, inits[i].initDeckHeros[0].heroTemplateId);
    EXPECT_EQ(t.hero->belongsTOTrelkId, t.trelkId);
  }
  // The three simulated players were prepared as bots; the three participants were not.
  EXPECT_EQ(f.npc.bots.size(), 3u);
}

TEST(CreateNewBattle, ACoopMapLeavesFreeSeatsEmpty) {
  CreationFixture f;
  gameconfig::MapTemplate map = testing::OpenMap("coop", 2);
  // With this type neither the second seat of team 1 nor the empty team 2 gets a simulated player,
  // so the one participant stays alone.
  map.matchMakingType = gameconfig::MatchMakingType::MaxNumOfPlayers;
  const auto& level = f.Level(std::move(map));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight"})};
  EXPECT_EQ(f.Create(level, players).initSettings->players.size(), 1u);
}

// The creation's draws, in the documented order: each participant's spawn
// point, each simulated player's deck leader then spawn point, then one per
// full spawning-box interval.
TEST(CreateNewBattle, DrawsInTheFixedOrder) {
  CreationFixture f;
  gameconfig::MapTemplate map = testing::OpenMap("random", 2);
  map.teamsHaveRandomStartingSpawnPoints = true;
  const auto& level = f.Level(std::move(map));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight"}),
                                           Participant("b", 2, {"bunny"})};
  const model::BattleTO battle = f.Create(level, players, 12345);
  // The draw for a team's last point can only give 0, yet it is made and belongs to the order. The
  // battle lasts 6000 ticks: 4800 / 600 = 8 intervals, then three of 300, as a fourth would end at
  // 6001. Adding, dropping or moving a draw changes the battle that a given seed produces.
  const std::vector<std::pair<int32_t, int32_t>> expected{
      {0, 2}, {0, 2},                      // participants' spawn points, two free each
      {0, 2}, {0, 1},                      // team 1's simulated player: leader, last point
      {0, 2}, {0, 1},                      // team 2's
      {1, 600}, {601, 1200}, {1201, 1800}, {1801, 2400},  // 600-tick intervals up to 4800
      {2401, 3000}, {3001, 3600}, {3601, 4200}, {4201, 4800},
      {4802, 5101}, {5102, 5401}, {5402, 5701},  // 300-tick intervals of the last 1200
  };
  EXPECT_EQ(f.rng.ranges, expected);
  EXPECT_EQ(battle.progress->randomSeed, 12345);
  EXPECT_EQ(battle.initSettings->spawningBoxTickPoints.size(), 11u);
  // Every player stands on a different point of its team.
  const auto& inits = battle.initSettings->players;
  ASSERT_EQ(inits.size(), 4u);
  // Participants come first in the list and simulated players after them, so 0 and 2 are team 1
  // and 1 and 3 are team 2.
  EXPECT_NE(inits[0].initialSpawn->name, inits[2].initialSpawn->name);
  EXPECT_NE(inits[1].initialSpawn->name, inits[3].initialSpawn->name);

  // The same inputs give the same battle.
  std::vector<BattleParticipantTO> again{Participant("a", 1, {"knight"}),
                                         Participant("b", 2, {"bunny"})};
  // Runs on the same generator, so the battles can agree only if creation starts it again from the
  // seed it is given. The participants are made anew because the first creation wrote to them, and
  // the ranges were compared earlier because this call adds its own to the list.
  const model::BattleTO replay = f.Create(level, again, 12345);
  EXPECT_EQ(protobuf::FirstDifference(battle, replay), std::nullopt);
}

TEST(CreateNewBattle, ABotAfterABeginnerHumanGetsTheBeginnerBehaviour) {
  struct Case {
    bool botFirst;
    bool beginner;
  };
  // Both cases have the same two participants, the human at 50 percent damage received and the bot
  // at 100. Only their order differs, so the flag depends on the human coming before the bot.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    CreationFixture f;
    const auto& level = f.Level(testing::OpenMap("pair", 2));
    BattleParticipantTO human = Participant("h", 1, {"knight"});
    human.damageReceivedPercentage = 50;
    BattleParticipantTO bot = Participant("b", 2, {"bunny"});
    bot.isBot = true;
    bot.damageReceivedPercentage = 100;
    std::vector<BattleParticipantTO> players =
        c.botFirst ? std::vector{bot, human} : std::vector{human, bot};
    f.Create(level, players);
    ASSERT_FALSE(f.npc.bots.empty());
    // The list also holds the simulated players of the free seats; the front entry is the
    // participant's bot, which is seated before them.
    EXPECT_EQ(f.npc.bots.front().second, c.beginner) << "bot first: " << c.botFirst;
  }
}

TEST(CreateNewBattle, TheSetUpRecordsBasesTowersObstaclesTeamsAndProgress) {
  CreationFixture f;
  const auto& level = f.Level(testing::WalledMap("walled-2"));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight"}, 2),
                                           Participant("b", 2, {"bunny"}, 3)};
  const model::BattleTO battle = f.Create(level, players);
  const model::BattleInitTO& init = *battle.initSettings;
  const model::BattleOngoingTO& p = *battle.progress;
  EXPECT_EQ(init.battleId, "battle-1");
  EXPECT_EQ(init.worldMapNodeId, "node-1");
  EXPECT_EQ(init.mapLevelTemplateId, "walled-2-1");
  EXPECT_EQ(init.durationInTicks, 6000);
  EXPECT_FALSE(init.battleConfigInfo);
  EXPECT_EQ(init.players[0].minionLevel, 2);
  // Bases then towers take the hero ids after the chains' heroes; each at
  // the tower level of its team's average player level.
  ASSERT_EQ(p.bases.size(), 2u);
  ASSERT_EQ(p.towers.size(), 2u);
  // The two chain heroes have ids 1 and 2, so the bases get 3 and 4 and the towers 5 and 6.
  EXPECT_EQ(p.bases[0].heroId, 3);
  EXPECT_EQ(p.towers[1].heroId, 6);
  // With one participant in each team the average is that player's level: 2 for team 1 and 3 for
  // team 2.
  EXPECT_EQ(p.bases[0].heroLevel, 2);
  EXPECT_EQ(p.towers[1].heroLevel, 3);
  EXPECT_EQ(p.towers[1].mappedPlayerId, 2);
  EXPECT_EQ(p.towers[1].direction, model::Direction::W);
  ASSERT_EQ(p.destructableObstacles.size(), 2u);
  EXPECT_EQ(p.destructableObstacles[0].id, 1);
  EXPECT_TRUE(p.destructableObstacles[0].isDestroyable);
  EXPECT_FALSE(p.destructableObstacles[1].isDestroyable);
  EXPECT_TRUE(p.destructableObstacles[1].sideShadow);
  EXPECT_EQ(p.teams.Find(2)->teamId, 2);
  EXPECT_EQ(p.playerProgress.Count(), 2);
  // The participant's hero now names the spell it was given.
  EXPECT_EQ(players[0].heroes[0].currentSpellTemplateId, "knight-spell");
  EXPECT_EQ(p.trelks[0].hero->spellTemplateId, "knight-spell");
  // A new hero does not start with its spell ready: the first cast has to wait 300 ticks.
  EXPECT_EQ(p.trelks[0].hero->nextSpellAvailableTick, 300);
}

TEST(CreateNewBattle, ATowerOfAnUnknownHeroLeavesTheBattleWithoutTowers) {
  CreationFixture f;
  gameconfig::MapTemplate map = testing::WalledMap("no-towers");
  map.elements.Find("Tower")->editorPoints[1].data.As<gameconfig::TowerEditorPointData>()->templateId =
      "nobody";
  const auto& level = f.Level(std::move(map));
  std::vector<BattleParticipantTO> players{Participant("a", 1, {"knight"}),
                                           Participant("b", 2, {"bunny"})};
  const model::BattleTO battle = f.Create(level, players);
  // Only the second tower names an unknown hero, yet the first is missing too: the towers are made
  // together or not at all. Creation goes on without raising, and the bases stay.
  EXPECT_TRUE(battle.progress->towers.empty());
  EXPECT_EQ(battle.progress->bases.size(), 2u);
}

// Each case breaks one thing in the map or the participants and compares the whole text of the
// exception, including names and positions from the map, so a change of wording or of the fixture
// map's points shows up here.
TEST(CreateNewBattle, InvalidInputRaisesWithItsText) {
  struct Case {
    const char* name;
    std::function<void(gameconfig::MapTemplate&)> breakMap;
    std::vector<BattleParticipantTO> players;
    const char* message;
  };
  const Case cases[] = {
      {"invalid tower",
       [](gameconfig::MapTemplate& m) {
         m.elements.Find("Tower")->editorPoints[0].data.As<gameconfig::TowerEditorPointData>()->playerId =
             -1;
       },
       {Participant("a", 1, {"knight"}), Participant("b", 2, {"bunny"})},
       "Invalid Tower tower1 at pos: (-5000, 0)"},
      {"no hero in the deck", [](gameconfig::MapTemplate&) {},
       {Participant("a", 1, {}), Participant("b", 2, {"bunny"})}, "player 1 has no hero in deck"},
      {"no spawn point of the mapped id",
       [](gameconfig::MapTemplate& m) {
         m.elements.Find("PlayerSpawn")->editorPoints[0].data
             .As<gameconfig::PlayerSpawnEditorPointData>()
             ->playerId = -1;
       },
       {Participant("a", 1, {"knight"}), Participant("b", 2, {"bunny"})},
       "No spawn point for playerId -1. SpawnPoints: [spawn1 (-8000, -4000), spawn2 (8000, "
       "-4000)]"},
  };
  for (const Case& c : cases) {
    CreationFixture f;
    gameconfig::MapTemplate map = testing::WalledMap("broken");
    // Has to run before Level, which moves the map into the configuration.
    c.breakMap(map);
    const auto& level = f.Level(std::move(map));
    // A copy, because the cases are const and creation takes a list it can write to.
    std::vector<BattleParticipantTO> players = c.players;
    try {
      f.Create(level, players);
      // Reached only when creation returned normally. An exception of another type is not caught
      // below and fails the test as a whole.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const BattleCreationException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace trelk::simulation
