// The frame every kind runs in: a cast's life, the pool's reuse, the cooldown
// of the cast commands and the texts of the spell screens.
#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "simulation/battle_events.h"
#include "spells/projectile_spells.h"
#include "spells/swing_and_shot_spells.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::GatlingShotSpellStats;
using gameconfig::spells::GatlingShotSpellTemplate;
using model::spells::GatlingShotSpellTO;

// A gatling of one shot per update, so that each update leaves a projectile.
void AddGatling(SpellBattle& b, int32_t durationTicks) {
  GatlingShotSpellTemplate g;
  g.durationTicks = durationTicks;
  g.projectileId = "bolt";
  g.magicSinAngles = {0, 259};
  g.magicCosAngles = {1000, 966};
  // Together with the duration this fixes the projectile count: one for each update.
  g.attackIntervalTicks = 1;
  b.AddSpell("gun", g);
  GatlingShotSpellStats s;
  s.damage = 7;
  b.AddStats("gun", 1, s);
  // The id must match projectileId above.
  b.AddProjectile("bolt");
}

TEST(SpellLifetime, UpdatesOnEveryActiveTickEndsAfterThemAndGoesToThePool) {
  SpellBattle b;
  AddGatling(b, 2);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  b.progress.tickNum = 100;
  const LongPosition aim(0, 5000);
  model::spells::SpellTO* spell = b.Cast("gun", b.HeroOf(chain), &aim);
  ASSERT_NE(spell, nullptr);
  // The duration of 2 plus 1, so the cast tick itself has an update as well as the two ticks after
  // it.
  EXPECT_EQ(spell->remainingTicks, 3);
  EXPECT_EQ(spell->spellTriggeredAtTick, 100);
  EXPECT_EQ(spell->spellCasterTrelkId, chain.trelkId);

  std::vector<size_t> projectilesAfter;
  for (int32_t t = 100; t <= 103; ++t) {
    b.TickSpells();
    projectilesAfter.push_back(b.progress.projectiles.size());
  }
  // Updates at 100, 101 and 102; the fourth step ends it.
  EXPECT_EQ(projectilesAfter, (std::vector<size_t>{1, 2, 3, 3}));
  ASSERT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>().size(), 1u);
  EXPECT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>()[0]->casterTrelkId, chain.trelkId);
  ASSERT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
  EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>()[0]->mappedPlayerId, 1);
  EXPECT_TRUE(b.progress.activeSpells.empty());
  // The ended record is kept under its template id for the next cast of that spell.
  EXPECT_EQ(b.factory.spellRepository->PooledCount("gun"), 1u);
}

// Two battles alike but for the pool: one reuses the ended record, the other
// casts a new one. Their states must not differ.
TEST(SpellLifetime, AReusedRecordIsTheRecordANewCastMakes) {
  auto run = [](bool keepPool) {
    SpellBattle b;
    AddGatling(b, 2);
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
    // Kept as an id so that the chain can be looked up again in the battle after the ticks.
    const int32_t trelkId = chain.trelkId;
    b.progress.tickNum = 100;
    const LongPosition aim(3000, 4000);
    b.Cast("gun", b.HeroOf(chain), &aim);
    // Three updates and the step that ends the record and pools it; the check below makes sure
    // that both runs got that far.
    for (int i = 0; i < 4; ++i) b.TickSpells();
    EXPECT_EQ(b.factory.spellRepository->PooledCount("gun"), 1u);
    if (!keepPool) {
      // A client whose pool is empty (one that rolled back) casts anew.
      simulation::SpellRepository fresh;
      *b.factory.spellRepository = fresh;
    }
    b.progress.tickNum = 200;
    // The first cast had an aim and this one has none, so a position left over in the reused
    // record would make the two states differ.
    b.Cast("gun", *b.progress.GetTrelk(trelkId)->hero, nullptr);  // unaimed this time
    b.TickSpells();
    // Zero in both runs for different reasons: the cast took the record out, or the pool had been
    // emptied.
    EXPECT_EQ(b.factory.spellRepository->PooledCount("gun"), 0u);
    return b.progress;
  };
  const model::BattleOngoingTO reused = run(true);
  const model::BattleOngoingTO created = run(false);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(reused), protobuf::MessageWriter::ToBytes(created))
      << protobuf::FirstDifference(reused, created).value_or("");
  ASSERT_EQ(reused.activeSpells.size(), 1u);
  EXPECT_FALSE(reused.activeSpells[0].As<GatlingShotSpellTO>()->aimPosition);
}

TEST(SpellLifetime, AnEqualRecordIsNotListedTwice) {
  SpellBattle b;
  AddGatling(b, 5);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  const LongPosition aim(0, 5000);
  model::spells::SpellTO* first = b.Cast("gun", b.HeroOf(chain), &aim);
  model::spells::SpellTO* second = b.Cast("gun", b.HeroOf(chain), &aim);
  // A cast equal to one already listed gives back the same record.
  EXPECT_EQ(first, second);
  EXPECT_EQ(b.progress.activeSpells.size(), 1u);
  // The second cast sets the count to the bare duration, where a first one gives the duration plus
  // 1, here 6.
  EXPECT_EQ(first->remainingTicks, 5);
}

TEST(SpellLifetime, AKindThisClientDoesNotKnowCountsDownAndShowsItsCastAndEnd) {
  SpellBattle b;
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  const auto* spell = b.Config().GetSpellTemplate("bunny-spell");  // of an unknown kind, 5 ticks
  ASSERT_TRUE(dynamic_cast<const gameconfig::UnknownSpellTemplate*>(spell));
  b.Cast("bunny-spell", b.HeroOf(chain));
  ASSERT_EQ(b.progress.activeSpells.size(), 1u);
  // The record reports the same type as its template, though this client has no behaviour for it.
  EXPECT_EQ(b.progress.activeSpells[0]->GetInheritanceType(), spell->GetInheritanceType());
  // 5 ticks give a count of 6, and the seventh step ends it.
  for (int i = 0; i < 7; ++i) b.TickSpells();
  EXPECT_TRUE(b.progress.activeSpells.empty());
  EXPECT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>().size(), 1u);
  EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
  EXPECT_TRUE(b.progress.projectiles.empty());
}

// The cast command at the edge of the map's last stretch.
TEST(SpellCooldown, TheBoostStartsWhenFewerTicksThanTheBoostRemain) {
  struct Case {
    int32_t tick;
    int32_t nextAvailable;
  };
  // At 5400 exactly 600 ticks remain, which is not fewer than 600: 5400 + 300 = 5700. At 5401
  // there are 599 left, so the boosted cooldown applies: 5401 + 150 = 5551.
  for (const Case c : {Case{5400, 5700}, Case{5401, 5551}}) {
    SpellBattle b;
    b.map.battleDurationInTicks = 6000;
    b.map.numberLastTicksBoost = 600;
    AddGatling(b, 2);
    b.Config().spells.Find("gun")->get()->cooldownTicks = 300;
    b.Config().spells.Find("gun")->get()->boostedCooldownTicks = 150;
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
    // Makes the gun the hero's own spell, the one the event below names.
    b.HeroOf(chain).spellTemplateId = "gun";
    b.progress.tickNum = c.tick;
    model::events::ApplySpellEvent cast;
    cast.tickNum = c.tick;
    cast.eventKey = model::events::EventKey(1, 1);
    cast.spellTemplateId = "gun";
    cast.heroId = b.HeroOf(chain).heroId;
    // Applies the command directly and runs no spell tick, so the new record is still listed for
    // the check below.
    cast.ApplyEvent(b.Context());
    EXPECT_EQ(b.progress.GetTrelk(chain.trelkId)->hero->nextSpellAvailableTick, c.nextAvailable)
        << "cast at " << c.tick;
    EXPECT_EQ(b.progress.activeSpells.size(), 1u) << "cast at " << c.tick;
  }
}

TEST(SpellCasts, AKilledChainTakesOnlyTheSpellsThatDieWithIt) {
  SpellBattle b;
  AddGatling(b, 50);
  b.AddSpell("fan", gameconfig::spells::MultiProjectilesSpellTemplate());
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  b.Cast("gun", b.HeroOf(chain));
  b.Cast("fan", b.HeroOf(chain));
  const int32_t trelkId = chain.trelkId;
  // The kill runs on a chain without its leader. No spell tick comes between the casts and the
  // kill, so neither record has run out by itself: the fan is removed and the gatling stays.
  chain.hero = nullptr;
  b.Trelks().TryKillingTrelk(b.Context(), *b.progress.GetTrelk(trelkId));
  ASSERT_EQ(b.progress.activeSpells.size(), 1u);
  EXPECT_TRUE(b.progress.activeSpells[0].As<GatlingShotSpellTO>());
}

// ---------------------------------------------------------------- texts
TEST(SpellTexts, StatLinesAtSixteenMilliseconds) {
  SpellBattle b;
  KeyLocalisation loc;
  GatlingShotSpellTemplate g;
  g.cooldownTicks = 300;
  g.durationTicks = 100;
  b.AddSpell("gun", g);
  const gameconfig::GameConfig& config = b.Config();
  const auto& spell = *config.GetSpellTemplate("gun");

  const SpellViewStat cooldown = GetCooldownStat(spell, config, loc);
  EXPECT_EQ(cooldown.name, "[Cooldown_SpellStat]");
  EXPECT_EQ(cooldown.valueString, "4.8");
  EXPECT_FLOAT_EQ(cooldown.value, 4.8f);
  EXPECT_FALSE(cooldown.upgradeValue);

  GatlingShotSpellStats level;
  // The level's duration takes the place of the template's 100 ticks. 299 x 16 = 4784 ms is shown
  // as 4.8 and 349 x 16 = 5584 ms would be 5.6, which gives the upgrade of +0.8.
  level.durationTicks = 299;
  b.AddStats("gun", 1, level);
  level.durationTicks = 349;
  b.AddStats("gun", 2, level);
  const SpellViewStat duration = GetDurationStat(spell, config, loc, 1);
  EXPECT_EQ(duration.name, "[Duration_SpellStat]");
  EXPECT_EQ(duration.valueString, "4.8[Seconds_SpellStat]");
  EXPECT_EQ(duration.upgradeValue, "+0.8");
  EXPECT_FALSE(GetDurationStat(spell, config, loc, 2).upgradeValue);  // no level 3

  struct IntCase {
    int32_t current, next;
    std::optional<std::string> text;
  };
  // Equal values give no text, and a rise carries its plus sign.
  for (const IntCase& c : {IntCase{10, 10, std::nullopt}, IntCase{10, 12, "+2"},
                           IntCase{12, 10, "-2"}, IntCase{0, 1000000, "+1000000"}}) {
    EXPECT_EQ(GetDifference(c.current, c.next), c.text) << c.current << " to " << c.next;
  }
  struct FloatCase {
    float current, next;
    std::optional<std::string> text;
  };
  // Values are rounded to one decimal before they are compared: 4.84 and 4.86 become 4.8 and 4.9,
  // a difference of 0.1, though they are 0.02 apart. 4.84 and 4.81 both become 4.8, so there is no
  // text.
  for (const FloatCase& c : {FloatCase{4.84f, 4.86f, "+0.1"}, FloatCase{4.84f, 4.81f, std::nullopt},
                             FloatCase{5.6f, 4.8f, "-0.8"}}) {
    EXPECT_EQ(GetDifference(c.current, c.next), c.text) << c.current << " to " << c.next;
  }
}

}  // namespace
}  // namespace trelk::spells::testing
