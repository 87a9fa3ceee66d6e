/*
 * Checks FindBattleStateProblem from both sides: a battle fresh from Create() must yield nullopt,
 * and one with a single fault must yield the exact text for that fault. The faults sit in a table
 * whose functions damage the battle and return the message to expect, so the ids in the text come
 * from the battle at hand. Messages are compared whole, so wording and the order in which problems
 * are looked for are both held: where a fault breaks two rules, the row fixes which one is
 * reported.
 */
#include "simulation/state_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/tests/created_battle.h"

namespace trelk::simulation {
namespace {

using model::BattleTO;

std::string Id(int32_t id) {
  return std::to_string(id);
}

TEST_F(CreatedBattle, ACreatedBattleIsAccepted) {
  const BattleTO battle = Create();
  // The rows of the next test index chains 0 and 1 and the first or last tower, base and obstacle
  // without looking. These counts guarantee such records exist; a map lacking one would make those
  // rows read past a list's end.
  ASSERT_EQ(battle.progress->trelks.size(), 2u);
  ASSERT_FALSE(battle.progress->towers.empty());
  ASSERT_FALSE(battle.progress->bases.empty());
  ASSERT_FALSE(battle.progress->destructableObstacles.empty());
  // The baseline for the table: since the untouched battle has no problem, whatever a row reports
  // comes from that row's own change.
  EXPECT_EQ(FindBattleStateProblem(battle), std::nullopt);
}

// Each row breaks one record of a created battle and names the message.
TEST_F(CreatedBattle, ABrokenStateIsRefusedNamingWhatIsMissingAndWhere) {
  struct Row {
    const char* what;
    // A plain function: a std::function per row costs its own instantiations.
    std::string (*breakIt)(BattleTO&);
  };
  // The functions capture nothing, which is what lets them convert to the plain pointer in Row. A
  // new row must leave earlier checks satisfied, or it gets another fault's message.
  const std::vector<Row> rows{
      {"no init settings",
       [](BattleTO& b) {
         b.initSettings = nullptr;
         return std::string("the battle has no init settings");
       }},
      {"no progress",
       [](BattleTO& b) {
         b.progress = nullptr;
         return std::string("the battle has no progress");
       }},
      {"player without progress entry",
       [](BattleTO& b) {
         // The player stays listed in the init settings and only the progress entry goes, so the
         // check has to go from the settings to the progress.
         const int32_t p = b.initSettings->players[1].mappedPlayerId;
         b.progress->playerProgress.Remove(p);
         return "player " + Id(p) + " has no progress entry";
       }},
      {"player listed twice",
       [](BattleTO& b) {
         b.initSettings->players.push_back(b.initSettings->players[0]);
         return "player " + Id(b.initSettings->players[0].mappedPlayerId) + " is listed twice";
       }},
      {"deck hero without template id",
       [](BattleTO& b) {
         model::BattlePlayerInitTO& player = b.initSettings->players[0];
         player.initDeckHeros[1].heroTemplateId.reset();
         // Deck heroes have no id to report here, so the message gives the zero-based index: 1 is
         // the second hero of the deck.
         return "player " + Id(player.mappedPlayerId) + ": deck hero 1 has no template id";
       }},
      {"chain without position",
       [](BattleTO& b) {
         b.progress->trelks[1].trelkPosition = nullptr;
         return "trelk " + Id(b.progress->trelks[1].trelkId) + " has no position";
       }},
      {"turning point without position",
       [](BattleTO& b) {
         model::TrelkTO& t = b.progress->trelks[0];
         t.turningPoints.emplace_back();
         // The point just added is the last, so its index is size - 1: on a chain that had two
         // points it is reported as turning point 2.
         return "trelk " + Id(t.trelkId) + ": turning point " +
                Id(int32_t(t.turningPoints.size()) - 1) + " has no position";
       }},
      {"player chain of a player without progress entry",
       [](BattleTO& b) {
         model::TrelkTO t = b.progress->trelks[0];
         // The copy shares its id and its hero with chain 0. A new id and no hero keep the
         // duplicate checks quiet, so the unknown player 42 is the one fault left; a chain without
         // a hero is itself valid.
         t.trelkId = 99;
         t.mappedPlayerId = 42;
         t.hero = nullptr;
         b.progress->trelks.push_back(std::move(t));
         return std::string("trelk 99: player 42 has no progress entry");
       }},
      {"chain listed twice",
       [](BattleTO& b) {
         // The copy repeats the hero's id as well as the chain's. The chain id is the one expected
         // in the message, so it must be tested before the hero ids.
         b.progress->trelks.push_back(b.progress->trelks[0]);
         return "trelk " + Id(b.progress->trelks[0].trelkId) + " is listed twice";
       }},
      {"chain hero without stats",
       [](BattleTO& b) {
         model::TrelkTO& t = b.progress->trelks[1];
         t.hero->stats = nullptr;
         return "trelk " + Id(t.trelkId) + ": hero " + Id(t.hero->heroId) + " has no stats";
       }},
      {"chain hero without position",
       [](BattleTO& b) {
         model::TrelkTO& t = b.progress->trelks[0];
         t.hero->position = nullptr;
         return "trelk " + Id(t.trelkId) + ": hero " + Id(t.hero->heroId) + " has no position";
       }},
      {"base without template id",
       [](BattleTO& b) {
         b.progress->bases[0].templateId.reset();
         return "base " + Id(b.progress->bases[0].heroId) + " has no template id";
       }},
      {"projectile without template id",
       [](BattleTO& b) {
         model::ProjectileTO& p = b.progress->projectiles.emplace_back();
         // Direction is missing here too, as the row for projectile 5 shows, so this also fixes
         // that the template id is tested before it.
         p.projectileId = 6;
         return std::string("projectile 6 has no template id");
       }},
      {"obstacle without template id",
       [](BattleTO& b) {
         b.progress->destructableObstacles[0].templateId.reset();
         return "obstacle " + Id(b.progress->destructableObstacles[0].id) + " has no template id";
       }},
      {"chain hero of another chain",
       [](BattleTO& b) {
         model::TrelkTO& t = b.progress->trelks[0];
         // The link between chain and hero is kept on both sides: the hero a chain holds must name
         // that same chain.
         t.hero->belongsTOTrelkId = 77;
         return "trelk " + Id(t.trelkId) + ": hero " + Id(t.hero->heroId) + " belongs to trelk 77";
       }},
      {"tower without stats",
       [](BattleTO& b) {
         b.progress->towers.back().stats = nullptr;
         return "tower " + Id(b.progress->towers.back().heroId) + " has no stats";
       }},
      {"base with a chain hero's id",
       [](BattleTO& b) {
         const int32_t id = b.progress->trelks[0].hero->heroId;
         // Chain heroes, towers and bases draw on one set of hero ids, so a clash across lists
         // counts. The base is named as the second holder, which needs chain heroes to be
         // registered before bases.
         b.progress->bases[0].heroId = id;
         return "base " + Id(id) + ": hero id " + Id(id) + " is already taken";
       }},
      {"two towers with one id",
       [](BattleTO& b) {
         b.progress->towers.push_back(b.progress->towers[0]);
         const int32_t id = b.progress->towers[0].heroId;
         // Doubled towers are reported through the shared hero ids, not as "listed twice" like
         // chains and obstacles.
         return "tower " + Id(id) + ": hero id " + Id(id) + " is already taken";
       }},
      {"projectile without direction",
       [](BattleTO& b) {
         model::ProjectileTO& p = b.progress->projectiles.emplace_back();
         p.projectileId = 5;
         p.templateId = "arrow";
         p.position = LongPosition(0, 0);
         return std::string("projectile 5 has no direction");
       }},
      {"item without position",
       [](BattleTO& b) {
         // An item held as UnknownPoly still has the base fields, and the check applies to them as
         // to a known kind.
         protobuf::Poly<model::items::ItemTO> item(
             protobuf::UnknownPoly<model::items::ItemTO>(7777, protobuf::Bytes{}));
         item->id = 8;
         item->templateId = "coin";
         b.progress->items.Set(8, std::move(item));
         return std::string("item 8 has no position");
       }},
      {"obstacle listed twice",
       [](BattleTO& b) {
         b.progress->destructableObstacles.push_back(b.progress->destructableObstacles[0]);
         return "obstacle " + Id(b.progress->destructableObstacles[0].id) + " is listed twice";
       }},
      {"obstacle without position",
       [](BattleTO& b) {
         model::ObstacleTO& o = b.progress->destructableObstacles.back();
         o.position = nullptr;
         return "obstacle " + Id(o.id) + " has no position";
       }},
      {"tile without bounds",
       [](BattleTO& b) {
         // As with the item, an unknown kind of tile does not escape the check of its base fields.
         protobuf::Poly<model::tiles::TileTO> tile(
             protobuf::UnknownPoly<model::tiles::TileTO>(7777, protobuf::Bytes{}));
         tile->id = 3;
         tile->templateId = "lava";
         b.progress->activeTiles.push_back(std::move(tile));
         return std::string("tile 3 has no bounds");
       }},
      {"hero counter behind a tower",
       [](BattleTO& b) {
         // With a last tower of id 12 the counter becomes 11, and the next heroes made would take
         // ids already in use.
         b.progress->nextHeroId = b.progress->towers.back().heroId - 1;
         return "hero id counter " + Id(b.progress->nextHeroId) + " is behind hero " +
                Id(b.progress->towers.back().heroId);
       }},
      {"obstacle counter behind an obstacle",
       [](BattleTO& b) {
         b.progress->nextObstacleId = 0;
         return "obstacle id counter 0 is behind obstacle " +
                Id(b.progress->destructableObstacles[0].id);
       }},
      {"projectile counter at a projectile's id",
       [](BattleTO& b) {
         model::ProjectileTO& p = b.progress->projectiles.emplace_back();
         // A counter holds the next id to give out, so being equal to an id in use is already
         // behind: with both at 4, the next projectile would be a second 4. The other fields are
         // filled so that nothing else is reported first.
         p.projectileId = b.progress->nextProjectileId;
         p.templateId = "arrow";
         p.position = LongPosition(0, 0);
         p.direction = LongPosition(0, 1000);
         return "projectile id counter " + Id(p.projectileId) + " is behind projectile " +
                Id(p.projectileId);
       }},
      {"empty spell",
       [](BattleTO& b) {
         // An empty entry has no id to name, so the message gives its index; 0 holds because a
         // created battle starts without active spells.
         b.progress->activeSpells.emplace_back();
         return std::string("spell at 0 is empty");
       }},
  };
  // Each row gets its own battle, so one row's damage cannot reach the next. The function must run
  // before the check, as it both breaks the battle and builds the text; a problem that goes
  // unnoticed gives nullopt, which differs from any string.
  for (const Row& row : rows) {
    BattleTO battle = Create();
    const std::string expected = row.breakIt(battle);
    EXPECT_EQ(FindBattleStateProblem(battle), expected) << row.what;
  }
}

}  // namespace
}  // namespace trelk::simulation
