/*
 * Checks the services one battle is built from: the factory that wires them, the countdown
 * constant, the pools, the id lookups and the handler that remembers template answers. Lookup
 * tests fill from a progress object, change either the lists or the lookup, and then compare
 * addresses, so a pointer to an equal but different record fails. Handler tests take the
 * configuration's own answer as the expected one, and change that same object after SetConfig to
 * show that a remembered answer follows it. Each test builds its own factory, fixture, pool or
 * handler, so no order between tests is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/testing/fixture_builder.h"
#include "simulation/projectiles.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::BattleFixture;

class Translations final : public LocalisationRepository {
 public:
  // Comparing the optional with a literal is false for nullopt, so a missing key takes the
  // kInvalidText branch without being dereferenced.
  std::string GetTranslation(const std::optional<std::string>& key) const override {
    return key == "WinCondition_Survive" ? "Survive!" : kInvalidText;
  }
};

TEST(BattleRepositoryFactory, BuildsTheFramesServicesAndTakesItsInputsFromTheCaller) {
  Translations translations;
  BattleRepositoryFactory f(translations, 64);
  EXPECT_EQ(f.quadTreeDefaultCapacity, 64);
  EXPECT_EQ(f.localisationRepository->GetTranslation("WinCondition_Survive"), "Survive!");
  EXPECT_EQ(f.localisationRepository->GetTranslation(std::nullopt), "Invalid Text");
  EXPECT_EQ(NoLocalisation().GetTranslation("WinCondition_Coop"), "Invalid Text");
  ASSERT_NE(f.battleConfigHandler, nullptr);
  EXPECT_EQ(f.battleConfigHandler->config, nullptr) << "filled by the battle client";
  EXPECT_NE(f.randomNumberGenerator, nullptr);
  EXPECT_NE(f.pathfindingService, nullptr);
  EXPECT_NE(f.targetHelper, nullptr);
  // The services compared here point at objects the factory owns, so the pointers are good only
  // while f lives. Comparing addresses shows that the factory's own helper was wired in, not a
  // second instance.
  EXPECT_EQ(f.firstEnemyHeroPredicate->battleModelHelper, f.battleModelHelper.get());
  // Projectiles and attacks reach the spell pool and the effect rules.
  EXPECT_EQ(f.projectileService->spellCaster, f.spellCaster.get());
  EXPECT_EQ(f.projectileService->effectScheduler, f.effectScheduler.get());
  EXPECT_NE(f.spellCaster, nullptr);
  EXPECT_NE(f.effectScheduler, nullptr);
  EXPECT_NE(f.heroService, nullptr);
  EXPECT_NE(f.trelkService, nullptr);
  EXPECT_NE(f.battleCreationService, nullptr);
  // Two battles share no scratch.
  BattleRepositoryFactory other(translations, 64);
  EXPECT_NE(&f.targetHelper->tempCandidates, &other.targetHelper->tempCandidates);

  f.battleConfigHandler->SetConfig(testing::MakeConfig());
  EXPECT_TRUE(f.battleConfigHandler->trelkCollisionEnable);
  // An empty configuration turns the flag off again, so SetConfig has to work it out on each call.
  // A flag that was only ever switched on would pass the check above and fail here.
  f.battleConfigHandler->SetConfig(std::make_shared<gameconfig::GameConfig>());
  EXPECT_FALSE(f.battleConfigHandler->trelkCollisionEnable);
}

TEST(BattleTickConstants, CountDownStartsThreeSecondsBeforeTheEnd) {
  gameconfig::MapTemplate map;
  model::BattleInitTO init;
  init.durationInTicks = 11250;
  // The lead is 3000 ms divided by the tick interval, rounded toward zero. At 16 ms that is 187
  // ticks, giving 11063. An interval of 0 must not be divided by and leaves the full duration, and
  // 3001 gives a lead of 0. At -1000 the quotient is -3, so subtracting it lands past the end, at
  // 11253.
  const std::pair<int32_t, int32_t> cases[] = {
      {16, 11250 - 187}, {0, 11250}, {3001, 11250}, {-1000, 11253}};
  for (const auto& [interval, expected] : cases) {
    BattleTickConstants c(interval, init, nullptr, map, nullptr, 8, 2);
    EXPECT_EQ(c.battleCountDownTick, expected) << interval;
    EXPECT_EQ(c.durationInTicks, 11250);
    EXPECT_EQ(c.localMappedPlayerId, 2);
  }
}

TEST(LookupPoolRepository, BorrowedMapsComeBackEmptyInReturnOrder) {
  LookupPoolRepository pool;
  HeroLookup first = pool.BorrowHeroLookup();
  EXPECT_TRUE(first.empty());
  first.Add(1);
  HeroLookup second;
  second.Add(2);
  second.Add(3);
  // The two maps are given different sizes, one entry and two, so that the checks below can tell
  // which of them is at the front of the pool.
  pool.ReturnHeroLookup(std::move(first));
  pool.ReturnHeroLookup(std::move(second));
  EXPECT_EQ(pool.heroLookup.front().size(), 1u) << "returned unchanged";
  // Emptying happens on borrowing, not on return: the map at the front still held its entry one
  // line earlier. The borrowed map is dropped here, which leaves only the two-entry map in the
  // pool.
  EXPECT_TRUE(pool.BorrowHeroLookup().empty());
  EXPECT_EQ(pool.heroLookup.size(), 1u);
  EXPECT_EQ(pool.heroLookup.front().size(), 2u);
  EXPECT_TRUE(pool.BorrowTrelkLookup().empty());
  EXPECT_TRUE(pool.BorrowObstacleLookup().empty());
}

TEST(ActionPoolRepository, ActionsForOneTickShareItsEntry) {
  ActionPoolRepository pool;
  model::BattleOngoingTO progress;
  using Action = protobuf::Poly<model::action::ScheduledActionTO>;
  // Tick 40 is filed first, then 30, then 40 again. The third call has to find the existing entry
  // and append to it, giving two entries, with types 150 and 152 in that order under 40.
  pool.AddScheduleAction(progress, Action(model::action::UnknownScheduledActionTO(150, {})), 40);
  pool.AddScheduleAction(progress, Action(model::action::UnknownScheduledActionTO(151, {})), 30);
  pool.AddScheduleAction(progress, Action(model::action::UnknownScheduledActionTO(152, {})), 40);
  ASSERT_EQ(progress.scheduledActions.size(), 2u);
  const auto& at40 = progress.scheduledActions.At(40);
  EXPECT_EQ(at40.startingTickNum, 40);
  ASSERT_EQ(at40.actions.size(), 2u);
  EXPECT_EQ(at40.actions[0]->GetInheritanceType(), 150);
  EXPECT_EQ(at40.actions[1]->GetInheritanceType(), 152);
  // The map keeps insertion order, so 40 stays ahead of 30. Code that walks the entries can't
  // assume ascending ticks.
  EXPECT_EQ(progress.scheduledActions.begin()->first, 40) << "entries in filing order";
}

TEST(BattleProcessContext, LookupsAreRefilledFromTheProgressAndKeepTheFirstEntry) {
  BattleFixture f;
  f.AddChain(1, 1, {0, 0});
  f.AddChain(1, 2, {0, 0});   // a repeated chain id: the first stays
  f.AddTower(10, 3, {0, 0});  // the first chain's hero id: the hero stays
  f.AddTower(60, 3, {0, 0});
  model::ObstacleTO o;
  o.id = 5;
  f.progress.destructableObstacles.push_back(o);
  f.heroLookup.Add(999);  // left over from an earlier tick
  BattleProcessContext& ctx = f.Context();
  EXPECT_EQ(ctx.LookupTrelkById(1), &f.progress.trelks[0]);
  EXPECT_EQ(ctx.LookupHeroById(10), f.progress.trelks[0].hero.get());
  // Tower 10 is still in the list at index 0 although its id resolves to the hero, which puts
  // tower 60 at index 1.
  EXPECT_EQ(ctx.LookupHeroById(60), &f.progress.towers[1]);
  EXPECT_EQ(ctx.LookupHeroById(999), nullptr);
  EXPECT_EQ(ctx.LookupObstacleById(5), &f.progress.destructableObstacles[0]);
  ctx.UpdateHeroLookup(60);
  EXPECT_EQ(ctx.LookupHeroById(60), &f.progress.towers[1]);
  // Updating an id that nothing carries yet is allowed and finds nothing. The id stays known,
  // though: once tower 61 is added, the lookup finds it with no second update, because the record
  // is searched for in the lists at the time of the call.
  ctx.UpdateHeroLookup(61);
  EXPECT_EQ(ctx.LookupHeroById(61), nullptr) << "no hero 61 is listed";
  f.AddTower(61, 3, {0, 0});
  EXPECT_EQ(ctx.LookupHeroById(61), &f.progress.towers[2]);
  EXPECT_EQ(&ctx.GetBattleConfigHandler(), f.factory.battleConfigHandler.get());
}

TEST(BattleProcessContext, LookupsFindTheirRecordsAfterTheListsGrowAndShrink) {
  BattleFixture f;
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {0, 0});
  f.AddTower(1000, 3, {0, 0});
  model::ObstacleTO o;
  o.id = 5;
  f.progress.destructableObstacles.push_back(o);
  BattleProcessContext& ctx = f.Context();
  model::TrelkTO* second = ctx.LookupTrelkById(2);
  ASSERT_NE(second, nullptr);
  // Chains joining mid-tick are not in the lookup until it is filled again,
  // but every listed one stays found, where it is now.
  for (int32_t id = 3; id < 40; ++id) f.AddChain(id, 4, {0, 0});
  // Growing these lists can move their records, so the checks below take each expected address
  // from the list again. Only the chain is compared with a pointer saved earlier.
  for (int32_t id = 1001; id < 1010; ++id) f.AddTower(id, 3, {0, 0});
  for (int32_t id = 6; id < 30; ++id) f.progress.destructableObstacles.emplace_back().id = id;
  EXPECT_EQ(ctx.LookupTrelkById(2), second) << "a chain keeps its address";
  EXPECT_EQ(ctx.LookupTrelkById(3), nullptr);
  EXPECT_EQ(ctx.LookupHeroById(20), f.progress.trelks[1].hero.get());
  EXPECT_EQ(ctx.LookupHeroById(1000), &f.progress.towers[0]);
  EXPECT_EQ(ctx.LookupObstacleById(5), &f.progress.destructableObstacles[0]);
  // A record that left its list is not found; the others are found where they moved.
  f.progress.trelks.erase(f.progress.trelks.begin());
  // The blank tower pushes tower 1000 from index 0 to index 1. A lookup that trusted a remembered
  // position without checking the id there would return the blank one.
  f.progress.towers.insert(f.progress.towers.begin(), model::HeroTO());
  f.progress.destructableObstacles.erase(f.progress.destructableObstacles.begin());
  EXPECT_EQ(ctx.LookupTrelkById(1), nullptr);
  EXPECT_EQ(ctx.LookupHeroById(10), nullptr);
  EXPECT_EQ(ctx.LookupTrelkById(2), second);
  EXPECT_EQ(ctx.LookupHeroById(1000), &f.progress.towers[1]);
  EXPECT_EQ(ctx.LookupObstacleById(5), nullptr);
  // Chain 2 stays listed with a null hero, so a hero lookup that passes through the chains has to
  // allow for chains without one.
  f.progress.trelks[0].hero = nullptr;  // the hero of chain 2 died
  EXPECT_EQ(ctx.LookupHeroById(20), nullptr);
}

// A fill finding the lists it last filled from, and the lookups untouched
// since, has nothing to do; any difference (a rule's change to the lookup, a
// renumbered hero, another state, a repeated id that warns) fills again.
TEST(BattleModelHelper, LookupsAreFilledAgainOnlyWhenTheirListsOrThemselvesChanged) {
  BattleFixture f;
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {0, 0});
  f.AddTower(30, 3, {0, 0});
  f.progress.destructableObstacles.emplace_back().id = 5;
  HeroLookup heroes;
  TrelkLookup chains;
  ObstacleLookup obstacles;
  auto fill = [&](model::BattleOngoingTO& progress) {
    BattleModelHelper::RepopulateHeroLookup(heroes, chains, progress);
    BattleModelHelper::RepopulateObstaclesLookup(obstacles, progress);
  };
  fill(f.progress);
  // The counters are read after the first fill, which has to write. Equal values after the second
  // fill prove that it left the lookups alone, which comparing contents could not show.
  const uint64_t heroChanges = heroes.Changes();
  const uint64_t chainChanges = chains.Changes();
  const uint64_t obstacleChanges = obstacles.Changes();
  fill(f.progress);
  EXPECT_EQ(heroes.Changes(), heroChanges);
  EXPECT_EQ(chains.Changes(), chainChanges);
  EXPECT_EQ(obstacles.Changes(), obstacleChanges);

  heroes.erase(20);
  chains.erase(1);
  obstacles.erase(5);
  fill(f.progress);
  EXPECT_EQ(heroes.Find(20), f.progress.trelks[1].hero.get());
  EXPECT_EQ(chains.Find(1), &f.progress.trelks[0]);
  EXPECT_EQ(obstacles.Find(5), &f.progress.destructableObstacles[0]);

  // Both ids change in place, so the lists keep their addresses and lengths. Only a comparison of
  // the ids themselves can notice that the lookups are out of date.
  f.progress.trelks[0].hero->heroId = 11;
  f.progress.destructableObstacles[0].id = 6;
  fill(f.progress);
  EXPECT_EQ(heroes.Find(10), nullptr);
  EXPECT_EQ(heroes.Find(11), f.progress.trelks[0].hero.get());
  EXPECT_EQ(obstacles.Find(6), &f.progress.destructableObstacles[0]);

  // The copy has the same ids at other addresses. Skipping the fill because the ids match would
  // leave the lookups pointing into f.progress.
  model::BattleOngoingTO copy = f.progress;
  fill(copy);
  EXPECT_EQ(heroes.Find(11), copy.trelks[0].hero.get());
  EXPECT_EQ(chains.Find(2), &copy.trelks[1]);
  EXPECT_EQ(obstacles.Find(6), &copy.destructableObstacles[0]);

  f.AddChain(2, 4, {0, 0});  // repeats chain 2
  fill(f.progress);
  // This fill would run in any case, since the lookups last came from the copy. The counter is
  // therefore read after it, so that only the repeated chain id can explain the rise on the next
  // fill.
  const uint64_t warned = chains.Changes();
  fill(f.progress);
  EXPECT_GT(chains.Changes(), warned);
  EXPECT_EQ(chains.Find(2), &f.progress.trelks[1]);
}

TEST(BattleModelHelper, PlayersWithoutATeamEntryAreOnNobodysTeam) {
  // A player without an entry counts as team -1 when passed first and as -2 when passed second, so
  // two unlisted players never match. The order matters for players really on those teams: (8, 3)
  // compares -1 with -1 and is true, while (3, 8) compares -1 with -2 and is false.
  protobuf::KeyedMap<int32_t, model::PlayerTeamTO> teams;
  teams.Set(1, {1, 7});
  teams.Set(2, {2, 7});
  teams.Set(3, {3, -1});
  teams.Set(4, {4, -2});
  struct Case {
    int32_t a, b;
    bool same;
  } cases[] = {{1, 2, true},  {1, 3, false}, {8, 9, false}, {8, 3, true},
               {3, 8, false}, {4, 8, true},  {8, 4, false}, {1, 1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(BattleModelHelper::ArePlayersOnSameTeam(teams, c.a, c.b), c.same)
        << c.a << "," << c.b;
  }
}

// The remembered answers are the configuration's own: ids that differ only in
// their middle bytes, in length or past 16 bytes are told apart, a miss stays
// a miss, and a template the configuration gains is found.
TEST(BattleConfigHandler, HeroByIdAnswersAsTheConfigurationDoesTickAfterTick) {
  auto config = std::make_shared<gameconfig::GameConfig>();
  // The ids are chosen to collide under a careless key. "knight" and "kn1ght" differ in one middle
  // byte, and "archer-01-gold-skin" is the whole start of "archer-01-gold-skin-x".
  const std::vector<std::string> heroes = {"a",
                                           "ab",
                                           "abc",
                                           "knight",
                                           "knightX",
                                           "kn1ght",
                                           "archer-01",
                                           "archer-02",
                                           "archer-01-gold-skin",
                                           "archer-02-gold-skin",
                                           "archer-01-gold-skin-x"};
  for (const std::string& id : heroes)
    config->heroes.Add(id, gameconfig::fixtures::Hero(id, "slash"));
  config->npcs.Add("zombie", gameconfig::fixtures::Hero("zombie", "bite", false));
  BattleConfigHandler handler;
  handler.SetConfig(config);
  std::vector<std::string> asked = heroes;
  // "archer-01-gold-skim" differs from a real id only in its 19th byte, and "knight " has the
  // length of "knightX".
  for (const char* id : {"zombie", "", "b", "knight ", "archer-03", "archer-01-gold-skim",
                         "archer-01-silver-skin"}) {
    asked.emplace_back(id);
  }
  // The first round meets each id for the first time; the later ones can be answered from memory
  // and must agree, for misses as well.
  for (int round = 0; round < 3; ++round) {
    for (const std::string& id : asked) {
      EXPECT_EQ(handler.HeroById(id), config->HeroById(id)) << id << " round " << round;
    }
  }
  EXPECT_EQ(handler.HeroById("archer-03"), nullptr);
  EXPECT_THROW(handler.HeroById(std::nullopt), std::invalid_argument);
  // The handler has already answered null for this id several times. The template is added without
  // another SetConfig, so a remembered miss may not outlive a change to the configuration.
  config->heroes.Add("archer-03", gameconfig::fixtures::Hero("archer-03", "slash"));
  // Without this check the next comparison would also pass if both sides were null.
  ASSERT_NE(config->HeroById("archer-03"), nullptr);
  EXPECT_EQ(handler.HeroById("archer-03"), config->HeroById("archer-03"));
  // More ids than it remembers are still answered.
  for (int i = 0; i < 200; ++i) {
    const std::string id = "missing-" + std::to_string(i);
    EXPECT_EQ(handler.HeroById(id), nullptr) << id;
  }
  // Asks for the real ids again after 200 others, when their remembered answers may have been
  // displaced; a displaced id must be looked up afresh.
  for (const std::string& id : heroes) EXPECT_EQ(handler.HeroById(id), config->HeroById(id)) << id;
}

TEST(BattleConfigHandler, ProjectileByIdAnswersAsTheConfigurationDoes) {
  auto config = std::make_shared<gameconfig::GameConfig>();
  // The two longest ids have equal length and share their first 15 bytes, so length and opening
  // bytes alone don't separate them.
  for (const char* id : {"arrow", "arrow-fire", "arrow-fire-big-one", "arrow-fire-big-two"}) {
    config->projectiles.Add(id, gameconfig::fixtures::Projectile(id));
  }
  config->heroes.Add("arrow-ice", gameconfig::fixtures::Hero("arrow-ice", "slash"));
  BattleConfigHandler handler;
  handler.SetConfig(config);
  for (int round = 0; round < 2; ++round) {
    for (const char* id :
         {"arrow", "arrow-fire", "arrow-fire-big-one", "arrow-fire-big-two", "arrow-ice", ""}) {
      EXPECT_EQ(handler.ProjectileById(id), config->ProjectileById(id)) << id;
    }
  }
  EXPECT_NE(handler.HeroById("arrow-ice"), nullptr) << "heroes and projectiles are told apart";
  EXPECT_EQ(handler.ProjectileById("arrow-ice"), nullptr);
  // The same id now names both a hero and a projectile, and the null remembered for the projectile
  // has to give way.
  config->projectiles.Add("arrow-ice", gameconfig::fixtures::Projectile("arrow-ice"));
  EXPECT_EQ(handler.ProjectileById("arrow-ice"), config->ProjectileById("arrow-ice"));
  EXPECT_NE(handler.ProjectileById("arrow-ice"), nullptr);
}

}  // namespace
}  // namespace trelk::simulation
