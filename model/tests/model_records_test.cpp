// Rules of the chain, hero, shape, effect and recording records.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/common/compression.h"
#include "foundation/protobuf/message.h"
#include "foundation/testing/hex.h"
#include "gameconfig/battle_settings.h"
#include "model/recording.h"
#include "model/testing/state_fixture.h"

namespace trelk::model {
namespace {

using testing_hex::ToHex;

// Pins which bounds are inclusive: moving is allowed from tick 10 itself and firing from tick 30
// itself, while changing direction needs a tick above 20, so 20 is refused and 21 accepted.
TEST(ModelTrelk, TickPredicatesAtTheirBoundaries) {
  TrelkTO t;
  t.isStopped = false;
  t.frozenToTick = 10;
  t.canChangeDirectionAfter = 20;
  t.nextAttackAvailableTick = 30;
  struct Case {
    int32_t tick;
    bool movable, changeDirection, fire;
  } cases[] = {
      {9, false, false, false},
      {10, true, false, false},
      {20, true, false, false},
      {21, true, true, false},
      {30, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.IsTrelkMovable(c.tick), c.movable) << c.tick;
    EXPECT_EQ(t.CanChangeDirection(c.tick), c.changeDirection) << c.tick;
    EXPECT_EQ(t.IsAllowedToFireBullet(c.tick), c.fire) << c.tick;
  }
  t.isDizzy = true;
  EXPECT_FALSE(t.IsAllowedToFireBullet(1000));
  t.isStopped = true;
  EXPECT_FALSE(t.IsTrelkMovable(1000));

  EXPECT_TRUE(t.IsDead());
  EXPECT_FALSE(t.IsInvisible());
  EXPECT_EQ(t.GetHeroById("hero-1"), nullptr);
  t.hero.emplace().templateId = "hero-1";
  EXPECT_EQ(t.GetHeroById("hero-1"), t.hero.get());
  EXPECT_EQ(t.GetHeroById("hero-2"), nullptr);
}

TEST(ModelTrelk, MvpCountersAndPowerUps) {
  TrelkTO t;
  // The first increment adds the Loot entry with 5 and the second finds it, giving 5 + 3 = 8;
  // Death was never counted and reads as 0.
  t.IncrementMVPStat(MVPStat::Loot, 5);
  EXPECT_EQ(t.statsMVP.size(), 1u);
  t.IncrementMVPStat(MVPStat::Loot, 3);
  EXPECT_EQ(t.GetStat(MVPStat::Loot), 8);
  EXPECT_EQ(t.GetDeaths(), 0);

  gameconfig::MaxPowerUpConfig max;
  max.maxAttackIncreasePercentage = 50;
  max.maxHealthIncreasePercentage = 25;
  PowerUpInfo a(30, 10), b(30, 10);
  // Each bonus is summed and capped on its own: attack 30 + 30 = 60 is cut to 50, health 10 + 10 =
  // 20 stays below its cap of 25.
  PowerUpInfo sum = PowerUpInfo::SumWithMax(a, b, max);
  EXPECT_EQ(sum, PowerUpInfo(50, 20));
  EXPECT_EQ(PowerUpInfo::SumWithMax(PowerUpInfo(10, 20), PowerUpInfo(20, 10), max),
            PowerUpInfo(30, 25));
  EXPECT_EQ(a, PowerUpInfo(30, 10));  // inputs unchanged
}

TEST(ModelTrelk, CloneKeepsTheOldHero) {
  TrelkTO t = fixtures::FullTrelk(1, 1, 2);
  TrelkTO snapshot = t.Clone();
  // Writing to the hero before dropping it tells two kinds of sharing apart: a shared hero would
  // show hp 0 in the snapshot, a shared owner no hero at all.
  t.hero->hp = 0;
  t.hero.reset();
  ASSERT_TRUE(snapshot.hero);
  EXPECT_EQ(snapshot.hero->hp, 1001);
}

TEST(ModelHero, ReloadsOneBulletPerReloadTime) {
  HeroTO h;
  h.stats.emplace().attackCooldownTicks = 10;
  h.numAvailableBullets = 3;
  h.actionAvailabeTick = 20;
  // With the full 3 bullets the timer is set to 50 + 10 = 60, so time spent full is not saved up
  // for later reloads.
  h.IncreaseBullet(50);
  EXPECT_EQ(h.actionAvailabeTick, 60);  // held one reload ahead while full
  EXPECT_EQ(h.numAvailableBullets, 3);

  h.numAvailableBullets = 2;
  h.IncreaseBullet(59);
  EXPECT_EQ(h.numAvailableBullets, 2);
  h.IncreaseBullet(60);
  EXPECT_EQ(h.numAvailableBullets, 3);
  EXPECT_EQ(h.actionAvailabeTick, 70);

  h.numAvailableBullets = 0;
  h.actionAvailabeTick = 0;
  // The combined stats are added to the base cooldown, 10 - 4 = 6, so the reload at tick 100 sets
  // the timer to 106, counted from the current tick and not from the old value 0.
  h.combinedStats.emplace().attackCooldownTicks = -4;
  h.IncreaseBullet(100);
  EXPECT_EQ(h.numAvailableBullets, 1);  // never two in one call
  EXPECT_EQ(h.actionAvailabeTick, 106);
  // Above 3 bullets the timer is left alone, unlike at exactly 3, where it is pushed ahead.
  h.numAvailableBullets = 4;
  h.IncreaseBullet(200);
  EXPECT_EQ(h.actionAvailabeTick, 106);
}

TEST(ModelHero, StatePredicates) {
  HeroTO h;
  // With hp 0 the hero still counts as alive until deathTick: tick 9 passes, tick 10 does not.
  h.hp = 0;
  h.deathTick = 10;
  EXPECT_TRUE(h.IsAlive(9));
  EXPECT_FALSE(h.IsAlive(10));
  EXPECT_FALSE(h.HasShield(0));
  EXPECT_FALSE(h.IsInvisible());
  EXPECT_FALSE(h.IsImmune());
  h.combinedStats.emplace().shieldEndTick = 5;
  EXPECT_TRUE(h.HasShield(4));
  EXPECT_FALSE(h.HasShield(5));
  EXPECT_TRUE(h.IsLeader());
}

TEST(ModelShapes, BoxesAndTheirEdges) {
  BoundingBoxTO a(0, 0, 1000, 1000), b(1000, 0, 1000, 1000), c(999, 0, 1000, 1000);
  EXPECT_FALSE(a.Intersects(b));
  EXPECT_TRUE(a.Intersects(c));

  BoundingBoxTO sq(LongPosition(5000, 5000), 500);
  EXPECT_EQ(sq, BoundingBoxTO(4500, 4500, 1000, 1000));
  EXPECT_EQ(sq.maxX.get(), 5500);
  EXPECT_EQ(sq.maxY.get(), 5500);
  // Halving truncates towards zero: 3 / 2 = 1 puts x at -1, and -3 / 2 = -1 puts it at 1, where
  // rounding down would give 2.
  EXPECT_EQ(BoundingBoxTO(LongPosition(0, 0), int64_t{3}, int64_t{3}), BoundingBoxTO(-1, -1, 3, 3));
  EXPECT_EQ(BoundingBoxTO(LongPosition(0, 0), int64_t{-3}, int64_t{3}).x, 1);
  EXPECT_EQ(BoundingBoxTO(0, 0, 100, 100, 10), BoundingBoxTO(10, 10, 80, 80));
  // Two opposite corners in either order, widened by 1: the span -5 to 5 becomes -6 to 6, so 12
  // wide.
  EXPECT_EQ(BoundingBoxTO(LongPosition(5, -5), LongPosition(-5, 5), 1), BoundingBoxTO(-6, -6, 12, 12));

  struct Strip {
    Direction d;
    BoundingBoxTO want;
  } strips[] = {
      {Direction::N, BoundingBoxTO(9500, 10000, 1000, 4000)},
      {Direction::S, BoundingBoxTO(9500, 6000, 1000, 4000)},
      {Direction::W, BoundingBoxTO(6000, 9500, 4000, 1000)},
      {Direction::E, BoundingBoxTO(10000, 9500, 4000, 1000)},
      {Direction::NE, BoundingBoxTO(0, 0, 0, 0)},
  };
  // The strip runs 4000 from the point along the direction and is centred across it, so N takes x
  // from 10000 - 500 = 9500 and S takes y from 10000 - 4000 = 6000. A diagonal yields an empty
  // box.
  for (const Strip& s : strips) {
    BoundingBoxTO got(LongPosition(10000, 10000), s.d, 4000, 1000);
    EXPECT_EQ(got, s.want) << static_cast<int>(s.d);
    EXPECT_EQ(got.maxX.get(), s.want.x + s.want.width);
  }

  BoundingBoxTO grown;
  grown.Reset();
  grown.Grow(BoundingBoxTO(100, 200, 300, 400));
  EXPECT_EQ(grown, BoundingBoxTO(100, 200, 300, 400));
  grown.Reset();
  BoundingBoxTO set;
  set.SetBB(LongPosition(1000, 1000), 250);
  grown.Grow(set);
  EXPECT_EQ(grown, BoundingBoxTO(750, 750, 500, 500));

  BoundingBoxTO read;  // as from bytes: edges 0
  protobuf::MessageReader::MergeFrom(read, protobuf::MessageWriter::ToBytes(BoundingBoxTO(5, 5, 5, 5)));
  // The low edge comes from the smaller corner, -10, and the high edge from max(0, -8) = 0, so the
  // width is 10 and not the 20 that the written 5 + 5 would give.
  read.Grow(BoundingBoxTO(-10, -10, 2, 2));
  EXPECT_EQ(read, BoundingBoxTO(-10, -10, 10, 10));  // grown against maxX = maxY = 0

  // Copies, assignments and moves start the edges at 0, as bytes do;
  // equality ignores them.
  const BoundingBoxTO original(LongPosition(1000, 1000), 250);
  BoundingBoxTO copy = original;
  BoundingBoxTO assigned;
  assigned = original;
  BoundingBoxTO source = original;
  BoundingBoxTO moved = std::move(source);
  const auto cloned = original.CloneMessage();
  for (const BoundingBoxTO* box : {&copy, &assigned, &moved, cloned.get()}) {
    EXPECT_EQ(*box, original);
    EXPECT_EQ(box->maxX.get(), 0);
    EXPECT_EQ(box->maxY.get(), 0);
  }
  EXPECT_EQ(original.maxX.get(), 1250);
  TrelkTO t;
  t.bound.emplace().SetBB(LongPosition(1000, 1000), 250);
  TrelkTO snapshot = t;
  EXPECT_EQ(snapshot.bound->maxX.get(), 0);

  EXPECT_EQ(BoundingBoxTO(1000, 2000, 3001, 4001).GetIntPositionCenter(), LongPosition(2500, 4000));
  EXPECT_EQ(BoundingBoxTO(1000, 2000, 3, 5).GetIntPositionCenter(), LongPosition(1001, 2002));
  EXPECT_EQ(BoundingBoxTO(1, 2, 3, 4).ToString(), "x:1, y:2 - width:3, height:4");

  // Tiles are 1000 units wide and a partly covered one counts, so 2500 gives columns 0, 1 and 2.
  auto rel = BoundingBoxTO(0, 0, 2500, 1000).GetRelativeTilePositionsInBound();
  ASSERT_EQ(rel.size(), 3u);
  EXPECT_EQ(rel[2].x, 2.0f);
  EXPECT_EQ(rel[2].y, 0.0f);
  // The count follows the size, not the tiles touched: 1500 to 2500 reaches two tiles, but a width
  // of 1000 yields one, starting at 1500 / 1000 = 1.
  auto tiles = BoundingBoxTO(1500, 0, 1000, 1000).GetTilesInBound();
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].x, 1.0f);
  EXPECT_TRUE(BoundingBoxTO(0, 0, 1000, 0).GetTilesInBound().empty());
}

TEST(ModelShapes, Circles) {
  // The centres are 1000 apart, and 600 + 400 = 1000 only touches; a radius of 401 makes 1001 and
  // overlaps.
  BoundingCircleTO a(LongPosition(0, 0), 600), b(LongPosition(1000, 0), 400);
  EXPECT_FALSE(a.IntersectsPow(b));  // exactly touching
  b.radius = 401;
  EXPECT_TRUE(a.IntersectsPow(b));
  EXPECT_EQ(a.ToCircle().radius, 600);
  EXPECT_EQ(a.ToString(), "center:" + LongPosition(0, 0).ToString() + ", radius:600");
}

TEST(ModelEffects, SpeedBoostFolding) {
  effects::StatsEffects fx;
  EXPECT_EQ(fx.GetAndUpdateSpeedBoost(0), 0);
  auto add = [&fx](int32_t end, int32_t amount, const char* id) {
    effects::StatsEffect e;
    e.endTick = end;
    e.amount = amount;
    e.uniqueId = id;
    fx.effect.push_back(e);
  };
  add(10, 40, "a");
  add(20, 60, "b");
  add(20, -30, "c");
  add(30, -50, "d");
  add(5, 100, "e");
  // Boosts and slows do not pile up: the strongest of each side counts, 60 out of 40 and 60, -50
  // out of -30 and -50, and the two are summed to 10.
  EXPECT_EQ(fx.GetAndUpdateSpeedBoost(5), 60 - 50);  // e has ended and is dropped
  ASSERT_EQ(fx.effect.size(), 4u);
  // The list is state: the ones kept keep their order.
  EXPECT_EQ(fx.effect[0].uniqueId, "a");
  EXPECT_EQ(fx.effect[1].uniqueId, "b");
  EXPECT_EQ(fx.effect[2].uniqueId, "c");
  EXPECT_EQ(fx.effect[3].uniqueId, "d");
  EXPECT_EQ(fx.GetAndUpdateSpeedBoost(25), -50);
  EXPECT_EQ(fx.effect.size(), 1u);
  EXPECT_TRUE(fx.IsEffectExisted("d"));
  EXPECT_FALSE(fx.IsEffectExisted(""));
  EXPECT_FALSE(fx.IsEffectExisted(std::nullopt));
}

TEST(ModelResults, RewardTypeOfAPlayer) {
  BattleResultTO r = fixtures::FullResult();
  EXPECT_EQ(r.GetPlayerRewardType(1), BattleRewardType::Win);
  EXPECT_EQ(r.GetPlayerRewardType(9), BattleRewardType::Lose);
  r.results.push_back(r.results[0]);
  r.results.back().rewardType = BattleRewardType::Draw;
  EXPECT_EQ(r.GetPlayerRewardType(1), BattleRewardType::Win);  // the first entry counts

  BattleResultTO into;
  into.winnerTeamId = 3;
  // Merging copies scalars even at their default, so the 3 is lost; an ordinary protobuf merge
  // would leave it.
  into.MergeFrom(BattleResultTO{});
  EXPECT_EQ(into.winnerTeamId, 0);
}

TEST(ModelPlayers, DeckQueries) {
  BattlePlayerInitTO p = fixtures::FullPlayer(1, 1);
  auto avail = p.GetAvailableHeroesToSpawnFromDeck({"hero-1"});
  ASSERT_EQ(avail.size(), 2u);
  EXPECT_EQ(*avail[1]->heroTemplateId, "hero-2");
  UsedHeroesByPlayer used;
  // The used heroes are looked up by this player's id, 1; without an entry the whole deck is
  // available.
  EXPECT_EQ(p.GetAvailableHeroesToSpawn(used).size(), 3u);
  used[1] = {"hero-0"};
  EXPECT_EQ(p.GetAvailableHeroesToSpawn(used).size(), 2u);

  BattlePlayerInitTO two;
  two.initDeckHeros.resize(2);
  p.MergeFrom(two);
  EXPECT_EQ(p.initDeckHeros.size(), 5u);
}

TEST(ModelRecording, CompressedFormRoundTripsAndIsCapped) {
  BattleRecordingTO rec;
  rec.battleTO = fixtures::FullBattle();
  rec.events.emplace_back(0, fixtures::Unknown<events::BattleEvent>(800, 1));
  rec.playerId = "player-1";
  protobuf::Bytes gz = rec.ToCompressedBytes();
  ASSERT_GE(gz.size(), 2u);
  EXPECT_EQ(gz[0], 0x1F);  // gzip magic
  EXPECT_EQ(gz[1], 0x8B);
  BattleRecordingTO back = BattleRecordingTO::FromCompressedBytes(gz);
  EXPECT_EQ(back, rec);

  size_t rawSize = protobuf::MessageWriter::ToBytes(rec).size();
  // The second argument caps the unpacked size, so one byte below the raw size must already throw.
  EXPECT_THROW(BattleRecordingTO::FromCompressedBytes(gz, rawSize - 1), common::CompressionError);
  protobuf::Bytes notGzip{1, 2, 3};
  EXPECT_THROW(BattleRecordingTO::FromCompressedBytes(notGzip), common::CompressionError);
  // Valid gzip around bytes that are no recording.
  protobuf::Bytes junk{0x0A, 0xFF};
  EXPECT_THROW(BattleRecordingTO::FromCompressedBytes(common::Compression::Compress(junk)),
               protobuf::InvalidMessageError);

  BattleRecordingTO other;
  other.events.emplace_back(5, nullptr);
  rec.MergeFrom(other);
  EXPECT_EQ(rec.events.size(), 2u);
  EXPECT_FALSE(rec.playerId.has_value());  // overwritten, also by an unset value
}

}  // namespace
}  // namespace trelk::model

namespace trelk::model {
namespace {

// The order of the two ids matters, so (1, 2) and (2, 1) are separate keys, and equal keys built
// apart must hash alike to be found.
TEST(ModelEvents, KeysCompareAndHashByValue) {
  std::unordered_set<events::EventKey> missed{events::EventKey(1, 2), events::EventKey(2, 1)};
  EXPECT_EQ(missed.count(events::EventKey(1, 2)), 1u);
  EXPECT_EQ(missed.count(events::EventKey(1, 1)), 0u);
}

}  // namespace
}  // namespace trelk::model
