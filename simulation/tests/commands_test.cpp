/*
 * Applies single player commands directly to a small two-chain battle and checks the changes to
 * the battle state and the view events queued. The table test gives each case a new fixture: its
 * setUp runs first, then the state is copied, the event applied and the result compared with the
 * copy. The event makers stamp the fixture's tick and the sending player, while the chain or hero
 * aimed at is a separate argument, so that a case can aim at another player's.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/protobuf/message.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using model::Direction;
using namespace model::events;
using testing::RulesFixture;

// Player 1 (chain 1, knight hero 1) and player 2 (chain 2, bunny hero 2) at
// tick 400, every cooldown over, 10 battle coins each.
struct CommandFixture : RulesFixture {
  // Chain p stands at x = p * 2000, so chain 1 starts at 2000 and chain 2 at 4000; the last test
  // counts on the 2000.
  CommandFixture() {
    AddPlayer(1, 1, {"knight"});
    AddPlayer(2, 2, {"bunny"});
    for (int32_t p : {1, 2}) {
      model::TrelkTO& t = AddChain(p, LongPosition(p * 2000, 0));
      // Exactly the price of power-up 1, so that a case with one coin fewer must be refused.
      t.battleCoins = 10;
    }
    // Cases set a cooldown to 401 to be one tick too early, and a spell cast now is ready again at
    // 400 + 300 = 700.
    progress.tickNum = 400;
  }
  // The id has to be 1 or 2, as the lookup's result is dereferenced at once. Changes made through
  // the reference are changes to the battle state itself.
  model::TrelkTO& Chain(int32_t id) { return *progress.GetTrelk(id); }
};

// The sender is given to the event through its key alone. The key's second number is 1 for each
// event made here, so two events of one player have equal keys.
template <class E>
E From(int32_t player) {
  E e;
  e.tickNum = 400;
  e.eventKey = EventKey(player, 1);
  return e;
}

// Holds functions rather than ready objects, because the fixture that setUp and accepted work on
// is made only when the case runs.
struct Case {
  const char* name;
  std::function<void(CommandFixture&)> setUp;
  std::function<protobuf::Poly<BattleEvent>()> event;
  // Empty for an ignored command: then nothing at all may change and no view
  // event is queued.
  std::function<void(CommandFixture&)> accepted;
};

ChangeDirectionEvent Turn(int32_t player, Direction d) {
  auto e = From<ChangeDirectionEvent>(player);
  e.direction = d;
  return e;
}
ApplyTrelkSpellEvent TrelkSpell(int32_t player, int32_t trelk, std::string spell) {
  auto e = From<ApplyTrelkSpellEvent>(player);
  e.trelkId = trelk;
  e.spellTemplateId = std::move(spell);
  return e;
}
ApplySpellEvent HeroSpell(int32_t player, int32_t hero, std::string spell) {
  auto e = From<ApplySpellEvent>(player);
  e.heroId = hero;
  e.spellTemplateId = std::move(spell);
  return e;
}
ApplyAttackEvent Attack(int32_t player, int32_t hero) {
  auto e = From<ApplyAttackEvent>(player);
  e.heroId = hero;
  return e;
}
ApplyPowerUpEvent PowerUp(int32_t player, int32_t trelk, int32_t powerUp) {
  auto e = From<ApplyPowerUpEvent>(player);
  e.trelkId = trelk;
  e.powerUpId = powerUp;
  return e;
}

// For cases that need no preparation. The loop calls setUp without a check, and calling an empty
// std::function throws; only accepted may be left empty.
void Nothing(CommandFixture&) {}

TEST(PlayerCommands, EachKindChecksOwnershipAndCooldownBeforeItActs) {
  const Case cases[] = {
      {"turn: own chain", Nothing, [] { return Turn(1, Direction::N); },
       [](CommandFixture& f) { EXPECT_EQ(f.Chain(1).facing, Direction::N); }},
      {"turn: a stopped chain is released and turned", [](CommandFixture& f) { f.Chain(1).isStopped = true; },
       [] { return Turn(1, Direction::S); },
       [](CommandFixture& f) {
         EXPECT_FALSE(f.Chain(1).isStopped);
         EXPECT_EQ(f.Chain(1).facing, Direction::S);
       }},
      {"turn: a dead chain is only released",
       [](CommandFixture& f) {
         f.Chain(1).hero.reset();
         f.Chain(1).isStopped = true;
       },
       [] { return Turn(1, Direction::S); },
       [](CommandFixture& f) {
         EXPECT_FALSE(f.Chain(1).isStopped);
         // Without a hero the turn itself is dropped, so the chain still faces east, as it was
         // made.
         EXPECT_EQ(f.Chain(1).facing, Direction::E);
       }},
      {"turn: a player without a chain", Nothing, [] { return Turn(3, Direction::N); }, nullptr},
      {"toggle: own chain", Nothing, [] { return From<ToggleTrelkMovementEvent>(2); },
       [](CommandFixture& f) { EXPECT_TRUE(f.Chain(2).isStopped); }},
      {"toggle: a player without a chain", Nothing,
       [] { return From<ToggleTrelkMovementEvent>(3); }, nullptr},

      {"chain spell: own chain", Nothing, [] { return TrelkSpell(1, 1, "knight-spell"); },
       [](CommandFixture& f) { EXPECT_EQ(f.Chain(1).nextSpellAvailableTick, 700); }},
      {"chain spell: another player's chain", Nothing,
       [] { return TrelkSpell(2, 1, "knight-spell"); }, nullptr},
      {"chain spell: still cooling down",
       [](CommandFixture& f) { f.Chain(1).nextSpellAvailableTick = 401; },
       [] { return TrelkSpell(1, 1, "knight-spell"); }, nullptr},
      {"chain spell: no such spell", Nothing, [] { return TrelkSpell(1, 1, "nothing"); }, nullptr},
      {"chain spell: chain without hero", [](CommandFixture& f) { f.Chain(1).hero.reset(); },
       [] { return TrelkSpell(1, 1, "knight-spell"); }, nullptr},

      {"hero spell: own hero", Nothing, [] { return HeroSpell(1, 1, "knight-spell"); },
       [](CommandFixture& f) {
         EXPECT_EQ(f.Chain(1).hero->nextSpellAvailableTick, 700);
         EXPECT_EQ(f.events.CountOf<SpellEmotionEvent>(), 1u);
       }},
      {"hero spell: another player's hero", Nothing,
       [] { return HeroSpell(2, 1, "knight-spell"); }, nullptr},
      {"hero spell: a spell the hero does not hold", Nothing,
       [] { return HeroSpell(1, 1, "bunny-spell"); }, nullptr},
      {"hero spell: still cooling down",
       [](CommandFixture& f) { f.Chain(1).hero->nextSpellAvailableTick = 401; },
       [] { return HeroSpell(1, 1, "knight-spell"); }, nullptr},

      {"attack: own hero", Nothing, [] { return Attack(1, 1); },
       [](CommandFixture& f) { EXPECT_EQ(f.events.CountOf<HideSpellCastAreaEvent>(), 1u); }},
      {"attack: another player's hero", Nothing, [] { return Attack(2, 1); }, nullptr},
      {"attack: still cooling down", [](CommandFixture& f) { f.Chain(1).nextAttackAvailableTick = 401; },
       [] { return Attack(1, 1); }, nullptr},
      {"attack: dizzy", [](CommandFixture& f) { f.Chain(1).isDizzy = true; },
       [] { return Attack(1, 1); }, nullptr},
      {"attack: frozen", [](CommandFixture& f) { f.Chain(1).frozenToTick = 450; },
       [] { return Attack(1, 1); }, nullptr},

      {"power-up: exactly the cost", Nothing, [] { return PowerUp(1, 1, 1); },
       [](CommandFixture& f) {
         EXPECT_EQ(f.Chain(1).battleCoins, 0);
         EXPECT_EQ(*f.Chain(1).powerUpStatus, model::PowerUpInfo(20, 20));
         EXPECT_EQ(f.Chain(1).hero->combinedStats->health, 200);
         EXPECT_EQ(f.events.CountOf<PowerUpTrelkEvent>(), 1u);
         EXPECT_EQ(f.events.CountOf<VFXPlayEvent>(), 1u);
       }},
      {"power-up: another player's chain", Nothing, [] { return PowerUp(2, 1, 1); }, nullptr},
      {"power-up: too few coins", [](CommandFixture& f) { f.Chain(1).battleCoins = 9; },
       [] { return PowerUp(1, 1, 1); }, nullptr},
      {"power-up: nothing left to gain",
       [](CommandFixture& f) { f.Chain(1).powerUpStatus = model::PowerUpInfo(40, 40); },
       [] { return PowerUp(1, 1, 1); }, nullptr},
      {"power-up: no such power-up", Nothing, [] { return PowerUp(1, 1, 9); }, nullptr},
      {"power-up: a dead chain keeps the status for its next hero",
       [](CommandFixture& f) { f.Chain(1).hero.reset(); }, [] { return PowerUp(1, 1, 2); },
       [](CommandFixture& f) {
         // The chain pays although it has no hero to strengthen: 10 - 5 = 5 coins remain.
         EXPECT_EQ(*f.Chain(1).powerUpStatus, model::PowerUpInfo(0, 40));
         EXPECT_EQ(f.Chain(1).battleCoins, 5);
       }},
  };
  for (const Case& c : cases) {
    CommandFixture f;
    c.setUp(f);
    // Copied after setUp, so that the case's own preparation is not taken for an effect of the
    // command.
    const model::BattleOngoingTO before = f.progress;
    protobuf::Poly<BattleEvent> e = c.event();
    const protobuf::Poly<BattleEvent> sent = e;
    e->ApplyEvent(f.Context());
    EXPECT_TRUE(e == sent) << c.name << ": applying leaves the event as it was";
    if (c.accepted) {
      // Either trace is enough, since a command may show itself only by a queued view event and
      // leave the state alone.
      EXPECT_TRUE(protobuf::FirstDifference(before, f.progress) || f.events.Count() > 0) << c.name;
      c.accepted(f);
    } else {
      EXPECT_EQ(protobuf::FirstDifference(before, f.progress), std::nullopt) << c.name;
      EXPECT_EQ(f.events.Count(), 0u) << c.name;
    }
  }
}

// The first toggle stops the chain and the second releases it. Comparing the whole progress, not
// just isStopped, also shows that the pair leaves no other mark in the state.
TEST(PlayerCommands, TwoTogglesAtOneTickCancelOut) {
  CommandFixture f;
  const model::BattleOngoingTO before = f.progress;
  From<ToggleTrelkMovementEvent>(1).ApplyEvent(f.Context());
  From<ToggleTrelkMovementEvent>(1).ApplyEvent(f.Context());
  EXPECT_EQ(protobuf::FirstDifference(before, f.progress), std::nullopt);
}

TEST(PlayerCommands, TurningToTheCurrentFacingAddsNoPointButPullsTheHeadBack) {
  CommandFixture f;
  model::TrelkTO& t = f.Chain(1);
  // The head is now 300 past the place where the fixture put the chain; the turn must take it from
  // 2300 back to 2000 without a second turning point.
  t.trelkPosition = LongPosition(2300, 0);
  Turn(1, Direction::E).ApplyEvent(f.Context());
  EXPECT_EQ(t.turningPoints.size(), 1u);
  EXPECT_EQ(t.trelkPosition, LongPosition(2000, 0));
}

}  // namespace
}  // namespace trelk::simulation
