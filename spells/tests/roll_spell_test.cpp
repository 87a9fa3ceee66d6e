// The roll-and-bounce: what the roll does to the chain and undoes, its model
// swaps, its blink, what it writes and what its screens show.
#include "spells/roll_spell.h"

#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "gameconfig/hero_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "spells/tests/roll_test_support.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::RollAndBounceSpellStats;
using gameconfig::spells::RollAndBounceSpellTemplate;
using model::spells::RollAndBounceSpellTO;
using simulation::PlayHeroBlinkingAnimationEvent;
using simulation::SwapHeroViewModelEvent;

// The field numbers a message's bytes hold, in the order written.
template <class M>
std::vector<uint32_t> FieldNumbers(const M& m) {
  // Walks the written bytes by hand instead of through MessageReader, so a number the reader would
  // drop still shows. The position i is shared with the varint reader, which moves it past what it
  // reads.
  const auto bytes = protobuf::MessageWriter::ToBytes(m);
  std::vector<uint32_t> numbers;
  size_t i = 0;
  // Takes seven bits a byte, lowest group first, until a byte without its high bit. The tag of
  // field 101 with wire type 0 is 101 x 8 = 808, written as two bytes: 40 + 6 x 128. Input that
  // ends inside a number ends the loop and gives the bits read so far.
  auto varint = [&] {
    uint64_t v = 0;
    for (int shift = 0; i < bytes.size(); shift += 7) {
      const uint8_t b = bytes[i++];
      v |= uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80u)) break;
    }
    return v;
  };
  while (i < bytes.size()) {
    const uint64_t tag = varint();
    numbers.push_back(static_cast<uint32_t>(tag >> 3));
    if ((tag & 7) == 0) {
      varint();
    } else if ((tag & 7) == 2) {
      // The length is read, and i moved past it, before the length is added: C++17 evaluates the
      // right side of an assignment first.
      i += varint();
    } else {
      ADD_FAILURE() << "wire type " << (tag & 7);
      break;
    }
  }
  return numbers;
}

TEST(RollAndBounce, TheMessagesWriteTheirFieldsUnderTheirNumbers) {
  RollAndBounceSpellTemplate t;
  EXPECT_TRUE(FieldNumbers(t).empty()) << "defaults are not written";
  t.bounceIntervalTicks = 1;
  t.defencePercentage = 2;
  t.beginAnimationTicks = 3;
  t.endAnimationMS = 4;
  t.heroReplaceAsset = "";
  t.maxBounces = 6;
  t.blickingBeforeEndDurationMS = 7;
  t.noCollisionTicksAfter = 8;
  t.endSoundEffect = "boom";
  EXPECT_EQ(FieldNumbers(t), (std::vector<uint32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109}));

  RollAndBounceSpellStats s;
  s.speedBoost = 1;
  s.damageOnCollision = -2;
  EXPECT_EQ(FieldNumbers(s), (std::vector<uint32_t>{101, 102}));

  RollAndBounceSpellTO r;
  EXPECT_TRUE(FieldNumbers(r).empty());
  r.speedBoostEndTick = 1;
  r.areSpellEffectsApplied = true;
  r.rollingHeroOriginalAsset = "World/Heroes/Bunny";
  r.currentNumberOfBounces = 2;
  r.nextTickToBecomeAvailable = 3;
  r.isBlinking = true;
  EXPECT_EQ(FieldNumbers(r), (std::vector<uint32_t>{101, 104, 106, 107, 108, 109}));
  RollAndBounceSpellTO back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(r));
  EXPECT_EQ(back, r) << protobuf::FirstDifference(back, r).value_or("");

  // 102 = 5, 101 = 1, 103 = 6: the unused numbers are dropped on read.
  const std::vector<uint8_t> withUnused{0xB0, 0x06, 0x05, 0xA8, 0x06, 0x01, 0xB8, 0x06, 0x06};
  // The known field stands between two unused ones, so the reader must step over a value it drops
  // and go on to the next tag.
  RollAndBounceSpellTO read;
  protobuf::MessageReader::MergeFrom(read, withUnused);
  EXPECT_EQ(read.speedBoostEndTick, 1);
  EXPECT_EQ(FieldNumbers(read), (std::vector<uint32_t>{101}));
}

TEST(RollAndBounce, TheRollChangesTheChainAndItsEndRestoresIt) {
  Roller r(Roll(20, 3));
  r.Hero().stats->heroSpeed = 1500;
  r.Hero().combinedStats->defencePercentage = 7;  // from elsewhere: overwritten
  r.Cast();
  r.b.TickSpells();  // the cast tick, 10

  model::TrelkTO& chain = r.Chain();
  EXPECT_FALSE(chain.dynamicAutoCollision);
  EXPECT_EQ(r.Hero().combinedStats->defencePercentage, 60);
  ASSERT_NE(r.SpeedEffect(), nullptr);
  EXPECT_EQ(r.SpeedEffect()->amount, 495) << "1500 x 33 / 100";
  // Tick 10 + 20 ticks of duration + 1: a first cast gives the record one tick more than its
  // duration, and the frame ends it at 31. The attack and action locks below share that end.
  EXPECT_EQ(r.SpeedEffect()->endTick, 31);
  EXPECT_EQ(r.spell->speedBoostEndTick, 31);
  EXPECT_EQ(chain.nextAttackAvailableTick, 31);
  EXPECT_EQ(r.Hero().actionAvailabeTick, 31);
  EXPECT_TRUE(r.spell->areSpellEffectsApplied);
  ASSERT_EQ(r.b.EventsOf<simulation::VFXPlayEvent>().size(), 1u);
  const auto* vfx = r.b.EventsOf<simulation::VFXPlayEvent>()[0];
  EXPECT_EQ(vfx->effectName, "dust");
  EXPECT_EQ(vfx->durationMs, 21 * 16);
  EXPECT_EQ(vfx->followHeroId, r.Hero().heroId);
  EXPECT_TRUE(vfx->rotateWithTarget);

  // Drops the events of the cast tick. The rolling model comes at tick 12, so both swaps are still
  // ahead and are counted below.
  r.b.events.Clear();
  r.RunOut();  // the frame ends it at 31
  EXPECT_TRUE(chain.dynamicAutoCollision);
  // The end writes 0 and does not bring back the 7 set before the cast.
  EXPECT_EQ(r.Hero().combinedStats->defencePercentage, 0);
  // The ended boost stays in the list with its end tick at 0; if the end erased it, SpeedEffect()
  // could return null here.
  EXPECT_EQ(r.SpeedEffect()->endTick, 0) << "the boost ends with the roll";
  EXPECT_EQ(chain.nextAttackAvailableTick, 0);
  EXPECT_EQ(r.Hero().actionAvailabeTick, 0);
  // The end at 31 plus the 10 ticks of noCollisionTicksAfter; the swap event below gives the same
  // span as 10 x 16 = 160 ms.
  EXPECT_EQ(r.Hero().noCollisionUntilTick, 41);
  const auto swaps = r.b.EventsOf<SwapHeroViewModelEvent>();
  ASSERT_EQ(swaps.size(), 2u) << "the rolling model, then the hero's own";
  const SwapHeroViewModelEvent& end = *swaps[1];
  EXPECT_EQ(end.newHeroModelName, "World/Heroes/Bunny");
  EXPECT_FLOAT_EQ(end.scaleFactor, 1.5f);
  EXPECT_EQ(end.noCollisionMs, 160);
  const auto* next = dynamic_cast<const simulation::HeroEndSpellEvent*>(end.nextEvent.get());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->spellTemplateId, "roll");
  EXPECT_EQ(next->mappedPlayerId, 1);
}

TEST(RollAndBounce, TheBlinkIsSentOnceShortlyBeforeTheEndWhileRolling) {
  struct Case {
    const char* name;
    int32_t duration;
    int32_t maxBounces;
    int32_t blinkAtRemaining;  // 0: never
  };
  // A roll of 40 starts with 41 ticks remaining: 32 x 16 = 512 ms is too long, and 31 is the first
  // count within 500 ms. A roll of 20 starts at 21, already within it, so the blink waits for the
  // second tick, at 20. With no bounces allowed the roll is over at 40 remaining, before the blink
  // falls due.
  for (const Case& c : {
           Case{"31 x 16 = 496 is within 500 ms", 40, 3, 31},
           Case{"not on the cast tick: the roll starts there", 20, 3, 20},
           Case{"a roll ended early never blinks", 40, 0, 0},
       }) {
    Roller r(Roll(c.duration, c.maxBounces));
    r.Cast();
    std::vector<int32_t> sentAt;
    for (int i = 0; i < 60 && !r.b.progress.activeSpells.empty(); ++i) {
      const size_t before = r.b.EventsOf<PlayHeroBlinkingAnimationEvent>().size();
      // Read before the tick, because TickSpells counts it down, and while the record is still
      // listed, as the loop condition ensures.
      const int32_t remaining = r.spell->remainingTicks;
      r.b.TickSpells();
      if (r.b.EventsOf<PlayHeroBlinkingAnimationEvent>().size() > before) {
        sentAt.push_back(remaining);
      }
    }
    const std::vector<int32_t> expected =
        c.blinkAtRemaining ? std::vector<int32_t>{c.blinkAtRemaining} : std::vector<int32_t>{};
    EXPECT_EQ(sentAt, expected) << c.name;
    for (const auto* e : r.b.EventsOf<PlayHeroBlinkingAnimationEvent>()) {
      EXPECT_EQ(e->heroId, r.Hero().heroId) << c.name;
      EXPECT_EQ(e->trelkId, r.trelkId) << c.name;
      EXPECT_EQ(e->durationMs, 500) << c.name;
    }
  }
}

TEST(RollAndBounce, NoBouncesAllowedEndsTheRollOnTheTickAfterTheCast) {
  Roller r(Roll(20, 0));
  r.Cast();
  r.b.TickSpells();  // 10: starts
  EXPECT_FALSE(r.Chain().dynamicAutoCollision);
  r.b.TickSpells();  // 11: ends early
  EXPECT_TRUE(r.Chain().dynamicAutoCollision);
  EXPECT_FALSE(r.spell->areSpellEffectsApplied);
  EXPECT_EQ(r.Hero().noCollisionUntilTick, 21);
  // The rolling model would come at tick 12, but the roll is over at 11, so the swap back to the
  // hero's own model is the one swap sent.
  ASSERT_EQ(r.b.EventsOf<SwapHeroViewModelEvent>().size(), 1u);
  EXPECT_EQ(r.b.EventsOf<SwapHeroViewModelEvent>()[0]->newHeroModelName, "World/Heroes/Bunny");

  // Zeroed so that a second undo at the end of the record would show as a new value.
  r.Hero().noCollisionUntilTick = 0;
  r.RunOut();
  EXPECT_EQ(r.b.EventsOf<SwapHeroViewModelEvent>().size(), 1u) << "the frame's end undoes nothing";
  EXPECT_EQ(r.Hero().noCollisionUntilTick, 0);
  EXPECT_EQ(r.b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
}

TEST(RollAndBounce, TheRollingModelAndTheKeptModelFollowTheSkin) {
  struct Case {
    const char* name;
    std::optional<std::string> skin;
    int32_t beginAnimationTicks;
    std::vector<std::string> models;  // in the order swapped
  };
  // A skin is appended to the rolling model's name (Ball and Gold make BallGold) but picks the
  // kept model by its path under Bunny_Skins. A begin of 0 falls on the cast tick and a begin of
  // 21 on tick 31, where the roll ends, so both leave just the swap to the hero's own model.
  for (const Case& c : {
           Case{"no skin", std::nullopt, 2, {"World/Heroes/Ball", "World/Heroes/Bunny"}},
           Case{"empty skin", "", 2, {"World/Heroes/Ball", "World/Heroes/Bunny"}},
           Case{"skin", "Gold", 2, {"World/Heroes/BallGold", "World/Heroes/Bunny_Skins/Gold"}},
           Case{"begins on the cast tick: never rolls in view", "Gold", 0,
                {"World/Heroes/Bunny_Skins/Gold"}},
           Case{"begins after the duration", std::nullopt, 21, {"World/Heroes/Bunny"}},
       }) {
    RollAndBounceSpellTemplate t = Roll(20, 3);
    t.beginAnimationTicks = c.beginAnimationTicks;
    Roller r(t);
    r.Hero().skinId = c.skin;
    r.Cast();
    std::vector<int32_t> ticks;
    std::vector<std::string> models;
    for (int i = 0; i < 40 && !r.b.progress.activeSpells.empty(); ++i) {
      const size_t before = r.b.EventsOf<SwapHeroViewModelEvent>().size();
      // TickSpells moves tickNum on, so the tick a swap belongs to is taken first.
      const int32_t tick = r.b.progress.tickNum;
      r.b.TickSpells();
      for (size_t k = before; k < r.b.EventsOf<SwapHeroViewModelEvent>().size(); ++k) {
        ticks.push_back(tick);
        models.push_back(r.b.EventsOf<SwapHeroViewModelEvent>()[k]->newHeroModelName);
      }
    }
    EXPECT_EQ(models, c.models) << c.name;
    if (models.size() == 2) {
      EXPECT_EQ(ticks, (std::vector<int32_t>{12, 31})) << c.name;
    }
  }
}

TEST(RollAndBounce, WithoutStatsForItsLevelTheRollDoesNothing) {
  SpellBattle b;
  b.AddSpell("roll", Roll(20, 3));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::E);
  b.Cast("roll", b.HeroOf(chain));
  // 25 steps outlast the 22 that a duration of 20 needs, so the record runs its full life and
  // leaves the list.
  for (int i = 0; i < 25; ++i) b.TickSpells();
  EXPECT_TRUE(b.progress.activeSpells.empty());
  EXPECT_TRUE(b.progress.trelks[0].dynamicAutoCollision);
  EXPECT_EQ(b.progress.trelks[0].appliedEffects.Find(model::effects::EffectType::SpeedEffect),
            nullptr);
  EXPECT_TRUE(b.EventsOf<SwapHeroViewModelEvent>().empty());
}

TEST(RollAndBounce, TheScreensShowDamageAndSpeed) {
  SpellBattle b;
  b.AddSpell("roll", Roll(20, 3));
  // Damage is equal at both levels and speed is not, so the damage line has no upgrade value and
  // the speed line shows 40 - 33 = 7.
  b.AddStats("roll", 1, RollStats(33, 40));
  b.AddStats("roll", 2, RollStats(40, 40));
  KeyLocalisation loc;
  loc.texts["roll_SpellDesc"] = "Deals {0}";
  const auto* spell = b.Config().GetSpellTemplate(std::optional<std::string>("roll"));
  EXPECT_EQ(spell->GetDescription(b.Config(), loc, 1), "Deals 40");
  EXPECT_EQ(spell->GetDescription(b.Config(), loc, 3), "");
  const auto lines = spell->GetStats(b.Config(), loc, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, "[Cooldown_SpellStat]");
  EXPECT_EQ(lines[1].name, "[Duration_SpellStat]");
  EXPECT_EQ(lines[2].name, "[Damage_SpellStat]");
  EXPECT_EQ(lines[2].valueString, "40");
  EXPECT_FALSE(lines[2].upgradeValue);
  EXPECT_EQ(lines[3].name, "[Speed_HeroStat]");
  EXPECT_EQ(lines[3].valueString, "33%");
  EXPECT_EQ(lines[3].upgradeValue, "+7");
  EXPECT_EQ(spell->GetStats(b.Config(), loc, 3).size(), 2u);
}

}  // namespace
}  // namespace trelk::spells::testing
