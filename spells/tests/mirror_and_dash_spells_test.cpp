// The mirror: the copy it makes of the caster, how long the copy fights and
// what it leaves when it ends.
#include "spells/mirror_and_dash_spells.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ai/leaves.h"
#include "foundation/common/logger.h"
#include "gameconfig/behaviour_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::MirrorSpellStats;
using gameconfig::spells::MirrorSpellTemplate;
using model::spells::MirrorSpellTO;

// Keeps every error line with its code.
class ErrorSink final : public common::Loggable {
 public:
  void Init() override {}
  void Destroy() override {}
  void Log(common::LogParts) override {}
  void Debug(common::LogParts) override {}
  void Info(common::LogParts) override {}
  void Warn(common::LogParts) override {}
  // Only this override records anything. Errors sent to a channel go through ErrorCh and are
  // dropped, so they would not show up in the counts. The parts are joined to text at once, which
  // lets a test compare the whole line.
  void Error(int32_t code, common::LogParts parts) override {
    errors.emplace_back(code, common::MWLogger::GetStringOf(parts));
  }
  void LogCh(std::string_view, common::LogParts) override {}
  void DebugCh(std::string_view, common::LogParts) override {}
  void InfoCh(std::string_view, common::LogParts) override {}
  void WarnCh(std::string_view, common::LogParts) override {}
  void ErrorCh(std::string_view, int32_t, common::LogParts) override {}
  std::vector<std::pair<int32_t, std::string>> errors;
};

// A battle with a mirror spell steered by a random walk; player 1's chain
// (the caster) is the second.
struct MirrorBattle {
  // The enemy is added first and the caster second, which Caster() relies on. The behaviour is
  // stored under the same id the spell template names. No stats are added here: each test picks a
  // hero level, and one runs without any.
  MirrorBattle() {
    MirrorSpellTemplate t;
    t.durationTicks = 30;
    t.npcBehaviourTemplateId = "mirror-walk";
    t.spellVFX = "Mirror";
    b.AddSpell("mirror", t);
    gameconfig::PredefinedBehaviourTemplate walk;
    walk.behaviourId = "mirror-walk";
    gameconfig::behaviours::WalkRandomly leaf;
    leaf.intervalToChangeDiraction = 10;
    walk.behaviourTemplate = leaf;
    b.Config().definedBehaviours.Set("mirror-walk", walk);
    b.AddChain(2, LongPosition(5000, 0));
    b.AddChain(1, LongPosition(1000, 2000), Direction::N);
  }
  // Stats for spell level 1, the level the casts in these tests use.
  void AddLevelStats(int32_t heroLevel) {
    MirrorSpellStats s;
    s.heroLevel = heroLevel;
    b.AddStats("mirror", 1, s);
  }
  // Looked up by index on each call, because adding the copy can move the chains in the list and
  // leave an older reference dangling.
  model::TrelkTO& Caster() { return b.progress.trelks[1]; }
  // Null both before a copy has been made and after its chain has left the battle.
  model::TrelkTO* CopyOf(const MirrorSpellTO& spell) {
    return spell.mirrorTrelkId ? b.progress.GetTrelk(spell.mirrorTrelkId) : nullptr;
  }

  SpellBattle b;
};

class Mirror : public ::testing::Test, protected MirrorBattle {};

TEST_F(Mirror, ACopyAtTheSpellsHeroLevelFightsForTheDurationThenDiesWithoutAKiller) {
  AddLevelStats(3);
  // Taken by value: the caster's hero is removed later in the test, and the checks still need its
  // ids and stats.
  const model::HeroTO source = *Caster().hero;
  // With a duration of 30 the spell is active on ticks 50 to 80, which is 31 ticks, and ends on
  // tick 81.
  b.progress.tickNum = 50;
  auto* spell = dynamic_cast<MirrorSpellTO*>(b.Cast("mirror", *Caster().hero));
  ASSERT_NE(spell, nullptr);
  b.TickSpells();

  ASSERT_EQ(b.progress.trelks.size(), 3u);
  const model::TrelkTO* copy = CopyOf(*spell);
  ASSERT_NE(copy, nullptr);
  // The copy goes to the end of the list, so the indexes of the existing chains stay valid.
  EXPECT_EQ(copy->trelkId, b.progress.trelks.back().trelkId);
  EXPECT_TRUE(copy->isMirror);
  EXPECT_TRUE(copy->isNpcTrelk);
  EXPECT_EQ(copy->mappedPlayerId, 1);
  ASSERT_TRUE(copy->hero);
  const model::HeroTO& clone = *copy->hero;
  EXPECT_NE(clone.heroId, source.heroId);
  EXPECT_TRUE(clone.isMirror);
  EXPECT_EQ(clone.belongsTOTrelkId, copy->trelkId);
  // Hero level 3 raises the attack power to 300 while the caster keeps 100; health is carried over
  // unchanged.
  EXPECT_EQ(clone.stats->attackPower, 300);
  EXPECT_EQ(source.stats->attackPower, 100);
  EXPECT_EQ(clone.stats->health, source.stats->health);
  ASSERT_TRUE(clone.behaviourState);
  EXPECT_TRUE(clone.behaviourState->behaviour);
  // The copy needs a turning point of its own to start from: the last one holds the caster's
  // position and direction.
  ASSERT_FALSE(copy->turningPoints.empty());
  EXPECT_EQ(*copy->turningPoints.back().position, LongPosition(1000, 2000));
  EXPECT_EQ(copy->turningPoints.back().direction, Direction::N);
  const auto added = b.EventsOf<simulation::NewHeroAddedEvent>();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->heroId, clone.heroId);
  EXPECT_EQ(added[0]->trelkId, copy->trelkId);
  const auto vfx = b.EventsOf<simulation::VFXPlayEvent>();
  ASSERT_EQ(vfx.size(), 1u);
  EXPECT_EQ(vfx[0]->followHeroId, source.heroId);
  // The tick's lookup follows the chains to where the list put them.
  EXPECT_EQ(b.context->LookupTrelkById(Caster().trelkId), &Caster());

  // Plain ids are kept because the copy and its hero are gone by the time they are checked.
  const int32_t copyId = copy->trelkId;
  const int32_t cloneId = clone.heroId;
  // Registered for the tick as the tick loop does.
  const std::string cloneItem = simulation::HeroNGCollidable::GetNGItemIdByHeroId(cloneId);
  // Without this entry the later check that the hero has left the collision world would pass
  // without proving anything.
  b.heroes->Add<simulation::HeroNGCollidable>(*copy->hero, 400);
  // The caster's chain dies: the copy stays.
  EXPECT_FALSE(spell->ShouldRemoveSpellOnOwnerKilled(b.Context()));
  Caster().hero = nullptr;
  while (b.progress.tickNum < 81) b.TickSpells();
  // Ticks up to 80 have run, so the copy has outlived its caster and is on its last moment before
  // the end.
  EXPECT_NE(b.progress.GetTrelk(copyId), nullptr);
  EXPECT_TRUE(b.EventsOf<simulation::HeroDeathEvent>().empty());
  b.TickSpells();  // tick 81: the end

  // The end has to clear the copy from every place the tick can look it up: the chain list, both
  // id lookups and the collision world.
  EXPECT_EQ(b.progress.GetTrelk(copyId), nullptr);
  EXPECT_EQ(b.progress.trelks.size(), 2u);
  EXPECT_EQ(b.context->LookupTrelkById(copyId), nullptr);
  // Nothing of the rest of the tick can reach the removed hero.
  EXPECT_EQ(b.heroes->Find(cloneItem), nullptr);
  EXPECT_EQ(b.context->LookupHeroById(cloneId), nullptr);
  const auto deaths = b.EventsOf<simulation::HeroDeathEvent>();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]->heroId, cloneId);
  // The death names the copy's own chain and no attacker, so no player is given the kill.
  EXPECT_EQ(deaths[0]->fromTrelkId, copyId);
  EXPECT_EQ(deaths[0]->mappedPlayerId, 1);
  EXPECT_EQ(deaths[0]->lastAttackedFromMappedPlayerId, model::kNoAttackerMappedPlayerId);
  EXPECT_TRUE(deaths[0]->needDieVFX);
}

TEST_F(Mirror, ASummonIsCopiedWithoutAHeroAndAMissingLevelKeepsTheSourcesPower) {
  struct Case {
    const char* name;
    bool summon;
    int32_t heroLevel;
    bool hero;
    int32_t attackPower;
  };
  // The attack power of 0 in the summon case is a filler, as there is no hero to compare. In the
  // other case level 9 has no hero stats, so the copy keeps the caster's 100.
  for (const Case& c :
       {Case{"summon", true, 3, false, 0}, Case{"no such level", false, 9, true, 100}}) {
    // A new battle for each case, since a copy and its events would otherwise carry over; the
    // fixture's own battle stays unused.
    MirrorBattle m;
    m.AddLevelStats(c.heroLevel);
    m.Caster().hero->isSummon = c.summon;
    auto* spell = dynamic_cast<MirrorSpellTO*>(m.b.Cast("mirror", *m.Caster().hero));
    ASSERT_NE(spell, nullptr);
    m.b.TickSpells();
    const model::TrelkTO* copy = m.CopyOf(*spell);
    ASSERT_NE(copy, nullptr) << c.name;
    EXPECT_EQ(static_cast<bool>(copy->hero), c.hero) << c.name;
    if (copy->hero) {
      EXPECT_EQ(copy->hero->stats->attackPower, c.attackPower) << c.name;
    }
    ASSERT_FALSE(copy->turningPoints.empty());
    EXPECT_EQ(*copy->turningPoints.back().position, LongPosition(1000, 2000)) << c.name;
    // Together with the tick above this makes 32, the tick on which a duration of 30 ends.
    for (int32_t i = 0; i < 31; ++i) m.b.TickSpells();
    EXPECT_EQ(m.b.progress.trelks.size(), 2u) << c.name;
    // A copy without a hero leaves the list just the same, but there is no death to announce.
    EXPECT_EQ(m.b.EventsOf<simulation::HeroDeathEvent>().size(), c.hero ? 1u : 0u) << c.name;
  }
}

TEST_F(Mirror, ACopyKilledBeforeTheEndLeavesNothingToDo) {
  AddLevelStats(1);
  auto* spell = dynamic_cast<MirrorSpellTO*>(b.Cast("mirror", *Caster().hero));
  ASSERT_NE(spell, nullptr);
  b.TickSpells();
  ASSERT_EQ(b.progress.trelks.size(), 3u);
  // The copy is the last chain, so this removes it and not the caster or the enemy.
  b.progress.trelks.pop_back();  // killed; dead copies leave the battle
  for (int32_t i = 0; i < 31; ++i) b.TickSpells();
  // The spell still runs out normally and reports its end, but must not announce a second death.
  EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
  EXPECT_TRUE(b.EventsOf<simulation::HeroDeathEvent>().empty());
  EXPECT_EQ(b.progress.trelks.size(), 2u);
}

TEST_F(Mirror, WithoutItsStatsItLogsEveryActiveTickAndMakesNoCopy) {
  auto sink = std::make_shared<ErrorSink>();
  // The logger is global to the process, so the sink has to be taken out again before the first
  // ASSERT. A failing ASSERT returns at once and would leave it in place for the tests that
  // follow.
  common::MWLogger::Init(common::LoggerList{sink});
  b.Cast("mirror", *Caster().hero);
  for (int32_t i = 0; i < 40; ++i) b.TickSpells();
  common::MWLogger::ResetForTesting();
  // One error for each active tick: a duration of 30 gives 31, and the remaining 9 of the 40 ticks
  // add none.
  ASSERT_EQ(sink->errors.size(), 31u);
  for (const auto& [code, text] : sink->errors) {
    EXPECT_EQ(code, 10016);
    EXPECT_EQ(text, "MirrorSpellStats template is missing. id: mirror, spellLevel:1");
  }
  EXPECT_EQ(b.progress.trelks.size(), 2u);
  EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
}

TEST_F(Mirror, StatLinesAndAReusedRecord) {
  AddLevelStats(2);
  MirrorSpellStats next;
  next.heroLevel = 4;
  b.AddStats("mirror", 2, next);
  KeyLocalisation text;
  const auto& t = *b.Config().GetSpellTemplate("mirror");
  // At level 1 the third line shows hero level 2 and, from the level 2 stats, an upgrade of 4 - 2
  // = +2. Level 2 has no next level, so its upgrade is empty. Level 5 has no stats at all and
  // loses the line. The localisation holds no texts, so keys come back in brackets.
  const auto lines = t.GetStats(b.Config(), text, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].name, "[MirrorHeroLevel_SpellStat]");
  EXPECT_EQ(lines[2].valueString, "2");
  EXPECT_EQ(lines[2].upgradeValue, "+2");
  EXPECT_EQ(t.GetStats(b.Config(), text, 2)[2].upgradeValue, std::nullopt);
  EXPECT_EQ(t.GetStats(b.Config(), text, 5).size(), 2u);
  EXPECT_EQ(t.GetDescription(b.Config(), text, 1), "[mirror_SpellDesc]");

  b.Cast("mirror", *Caster().hero);
  // The spell ends on the 32nd tick and its record goes to the pool, from which the next cast
  // takes it.
  for (int32_t i = 0; i < 32; ++i) b.TickSpells();
  ASSERT_EQ(b.factory.spellRepository->PooledCount("mirror"), 1u);
  auto* reused = dynamic_cast<MirrorSpellTO*>(b.Cast("mirror", *Caster().hero));
  ASSERT_NE(reused, nullptr);
  MirrorSpellTO fresh;
  // Copies only the base part, so the comparison comes down to the fields MirrorSpellTO adds. A
  // mirrorTrelkId left from the first cast would make it fail.
  static_cast<model::spells::SpellTO&>(fresh) = *reused;
  EXPECT_EQ(*reused, fresh) << protobuf::ToText(*reused);
}

}  // namespace
}  // namespace trelk::spells::testing
