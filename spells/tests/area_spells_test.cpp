// What the lightning, the slow-down area and the poison cloud write, and
// what their spell screens show.
#include "spells/area_spells.h"

#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "spells/tests/field_numbers.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AreaSlowDownSpellStats;
using gameconfig::spells::AreaSlowDownSpellTemplate;
using gameconfig::spells::LightningSpellStats;
using gameconfig::spells::LightningSpellTemplate;
using gameconfig::spells::PoisonCloudSpellStats;
using gameconfig::spells::PoisonCloudSpellTemplate;
using model::spells::AreaSlowDownSpellTO;
using model::spells::LightningSpellTO;
using model::spells::PoisonCloudSpellTO;

// Flattens each stat line to "name=value/upgrade", with "none" for a missing upgrade, so that a
// whole screen compares as one list of strings.
std::vector<std::string> Lines(const std::vector<SpellViewStat>& stats) {
  std::vector<std::string> out;
  for (const SpellViewStat& s : stats) {
    out.push_back(s.name + "=" + s.valueString + "/" + s.upgradeValue.value_or("none"));
  }
  return out;
}

// ---------------------------------------------------------------- messages
TEST(AreaSpells, OwnFieldsAreWrittenUnderTheirNumbersOnlyWhenSet) {
  using ::protobuf::MessageWriter;
  // Each own field gets a value other than its default, because a number left at its default is
  // not written and its field number would be missing from the bytes.
  LightningSpellTemplate bolt;
  bolt.attackIntervalTicks = 1;
  bolt.spellAreaViewAsset = "v";
  LightningSpellStats boltStats;
  boltStats.damage = 1;
  boltStats.secondaryDamage = 1;
  LightningSpellTO boltTO;
  boltTO.primaryTargetHeroId = 1;
  boltTO.nextActiveTick = 1;
  // A position at the origin is still written once it has been set. For this field presence
  // counts, not the value.
  boltTO.aimPosition = LongPosition(0, 0);
  AreaSlowDownSpellTemplate mud;
  mud.dotIntervalTicks = 1;
  mud.spellAreaViewAsset = "v";
  AreaSlowDownSpellStats mudStats;
  mudStats.slowdownPercentage = 1;
  AreaSlowDownSpellTO mudTO;
  // A record with nothing set gives no bytes at all, so the single number expected for it below
  // comes from nextActiveTick alone.
  EXPECT_TRUE(MessageWriter::ToBytes(mudTO).empty());
  mudTO.nextActiveTick = 1;
  PoisonCloudSpellTemplate cloud;
  EXPECT_TRUE(MessageWriter::ToBytes(cloud).empty());
  cloud.projectileTemplateId = "p";
  cloud.projectileAngleGap = 1;
  cloud.numberOfProjectiles = 1;
  cloud.effectVfxAsset = "v";
  cloud.poisonDurationTicks = 1;
  cloud.dotIntervalTicks = 1;
  PoisonCloudSpellStats cloudStats;
  cloudStats.dotDamageAmount = 1;
  PoisonCloudSpellTO cloudTO;
  cloudTO.aimPosition = LongPosition(0, 0);

  using N = std::vector<uint32_t>;
  // The lists hold as many numbers as fields were set above, in the order written. A renumbered
  // field or one written by default would change a list.
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(bolt)), (N{101, 102}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(boltStats)), (N{100, 101}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(boltTO)), (N{101, 102, 103}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mud)), (N{101, 102}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mudStats)), (N{100}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mudTO)), (N{100}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloud)), (N{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloudStats)), (N{101}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloudTO)), (N{101}));
}

// ---------------------------------------------------------------- texts
TEST(AreaSpellTexts, StatLinesAndDescriptions) {
  SpellBattle b;
  // A key without a text comes back in square brackets, as the stat names below show, while the
  // three descriptions have real texts with places for values.
  KeyLocalisation loc;
  loc.texts["bolt_SpellDesc"] = "{0} then {1}";
  loc.texts["mud_SpellDesc"] = "{0}% slower";
  loc.texts["cloud_SpellDesc"] = "{0} a tick";
  LightningSpellTemplate bolt;
  // A tick lasts 16 ms, so 300 ticks are 4800 ms and show as 4.8.
  bolt.cooldownTicks = 300;
  // 99 x 16 = 1584 ms, which is shown rounded to one decimal as 1.6 seconds.
  bolt.durationTicks = 99;
  b.AddSpell("bolt", bolt);
  AreaSlowDownSpellTemplate mud;
  mud.durationTicks = 99;
  b.AddSpell("mud", mud);
  PoisonCloudSpellTemplate cloud;
  cloud.cooldownTicks = 300;
  // The cloud's duration line comes from this field, as its durationTicks stays unset: 150 x 16 =
  // 2400 ms, shown as 2.4. The attack count is 150 / 30 = 5.
  cloud.poisonDurationTicks = 150;
  cloud.dotIntervalTicks = 30;
  b.AddSpell("cloud", cloud);
  LightningSpellStats l1, l2;
  l1.damage = 30;
  l1.secondaryDamage = 10;
  l2.damage = 40;
  // The secondary damage is the same at both levels, so its line must show no upgrade, while the
  // main damage goes from 30 to 40 and shows +10.
  l2.secondaryDamage = 10;
  b.AddStats("bolt", 1, l1);
  b.AddStats("bolt", 2, l2);
  AreaSlowDownSpellStats m1, m2;
  m1.slowdownPercentage = 30;
  m2.slowdownPercentage = 35;
  b.AddStats("mud", 1, m1);
  b.AddStats("mud", 2, m2);
  PoisonCloudSpellStats c1;
  c1.dotDamageAmount = 6;
  b.AddStats("cloud", 1, c1);
  const gameconfig::GameConfig& config = b.Config();
  // These references point at the templates held by the config, so a later change to the config's
  // cloud is seen through cloudT.
  const auto& boltT = *config.GetSpellTemplate("bolt");
  const auto& mudT = *config.GetSpellTemplate("mud");
  const auto& cloudT = *config.GetSpellTemplate("cloud");

  EXPECT_EQ(boltT.GetDescription(config, loc, 1), "30 then 10");
  // Level 2 is asked for, so the value comes from the second stats entry, 35, and not from the
  // first.
  EXPECT_EQ(mudT.GetDescription(config, loc, 2), "35% slower");
  EXPECT_EQ(cloudT.GetDescription(config, loc, 1), "6 a tick");
  // The cloud has stats for level 1 only. Without stats the description is empty rather than a
  // text with unfilled places.
  EXPECT_EQ(cloudT.GetDescription(config, loc, 2), "");

  EXPECT_EQ(Lines(boltT.GetStats(config, loc, 1)),
            (std::vector<std::string>{
                "[Cooldown_SpellStat]=4.8/none", "[Duration_SpellStat]=1.6[Seconds_SpellStat]/none",
                "[MainDamage_SpellStat]=30/+10", "[SecondaryDamage_SpellStat]=10/none"}));
  // Level 5 has no stats, so both damage lines go and the lines taken from the template stay.
  EXPECT_EQ(Lines(boltT.GetStats(config, loc, 5)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none",
                                      "[Duration_SpellStat]=1.6[Seconds_SpellStat]/none"}));
  // The percent sign belongs to the value alone; the upgrade is the plain difference 35 - 30.
  EXPECT_EQ(Lines(mudT.GetStats(config, loc, 1)),
            (std::vector<std::string>{"[Duration_SpellStat]=1.6[Seconds_SpellStat]/none",
                                      "[AreaSlowDownAmount_SpellStat]=30%/+5"}));
  // No level 2 exists for the cloud, so its damage line has no upgrade to show.
  EXPECT_EQ(Lines(cloudT.GetStats(config, loc, 1)),
            (std::vector<std::string>{
                "[Cooldown_SpellStat]=4.8/none", "[Duration_SpellStat]=2.4[Seconds_SpellStat]/none",
                "[DamageToTime_SpellStat]=6/none", "[NumAttacks_SpellStat]=5/none"}));
  // Without stats of the kind the damage line is left out; no interval counts one attack.
  b.Config().spells.Find("cloud")->As<PoisonCloudSpellTemplate>()->dotIntervalTicks = 0;
  // Level 3 has no stats, and the interval is now 0. The count has to be settled without dividing
  // by it, and 1 is shown.
  EXPECT_EQ(Lines(cloudT.GetStats(config, loc, 3)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none",
                                      "[Duration_SpellStat]=2.4[Seconds_SpellStat]/none",
                                      "[NumAttacks_SpellStat]=1/none"}));
}

}  // namespace
}  // namespace trelk::spells::testing
