// The hero, spell, skin and player-level rules, and the checks built on them.
#include "player/game_logic.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/protobuf/operations.h"
#include "foundation/testing/hex.h"
#include "gameconfig/game_config.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "player.pb.h"
#include "player/audits.h"
#include "player/hero_helpers.h"
#include "player/meta_kinds.h"
#include "gameconfig/testing/fixture_builder.h"
#include "player/testing/rules_fixture.h"
#include "rule_audits.h"

namespace {

using testing_hex::Hex;
using trelk::game::model::Currency;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerTO;
namespace fixture = trelk::game::model::fixture;
namespace ap = trelk::game::audit::proto;

using Wallet = std::vector<Currency>;

// The shared ground of the rule tests: a configuration, an offline context around it and the rules
// over that context. GoogleTest builds a new fixture for each test, but the cases inside one test
// share it, so loops put the player back with SetPlayer and clear the queue themselves where they
// count audits.
class Rules : public ::testing::Test {
 protected:
  // Members are built in declaration order: the context keeps the address of config, and the rules
  // work on the context, so config must come first. Because it is an address, the rules see a
  // later edit of config made by a test.
  Rules() : config(fixture::RulesConfig()), context(&config), rules(context) {
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.notifier.AddTopupListener([this](const Currency& c) { topups.push_back(c); });
  }

  PlayerTO& Player() { return *context.profile.player; }
  PlayerCoreTO& Core() { return *Player().coreInfo; }
  PlayerHeroTO* Hero(const std::string& id) { return Player().heroes->unlockedHeroes.Find(id); }
  // Writes the balance straight into the map, past the service, so no top-up is announced. The
  // order of the first calls matters, because wallets are compared as lists in map order.
  void Hold(const std::string& id, int32_t amount) { Core().currencies.Set(id, Currency(id, amount)); }
  Wallet Balances() { return GameLogicHandler::CurrencyList(Core()); }
  // The hero is made from its template, so the id must be configured. The given skins replace the
  // unlocked list.
  void Own(const std::string& heroId, int32_t level, std::vector<std::string> skins = {}) {
    PlayerHeroTO hero = config.heroes.Find(heroId)->CreateNewPlayerHero(level);
    hero.unlockedSkinIds = std::move(skins);
    Player().heroes->unlockedHeroes.Set(heroId, hero);
  }
  // Expects exactly one queued audit and hands it out as the wanted type; another type throws
  // std::bad_cast, which fails the test.
  template <class Change>
  const Change& Only() {
    EXPECT_EQ(context.queuedAudits.size(), 1u);
    return dynamic_cast<const Change&>(*context.queuedAudits.back());
  }

  // Everything a rule may change: the player, the queue, the analytics.
  struct Snapshot {
    // The serialized form compares the whole state at once, map order included, so even a zero
    // balance created by a lookup shows up.
    protobuf::Bytes player;
    size_t audits;
    size_t analytics;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Snap() {
    return {protobuf::MessageWriter::ToBytes(Player()), context.queuedAudits.size(),
            context.analytics.calls.size()};
  }

  trelk::gameconfig::GameConfig config;
  OfflineClientContext context;
  GameLogicHandler rules;
  Wallet topups;
};

// Unlocking runs through the same LevelUpHero as a level-up: a hero not owned counts as level 0
// and pays row 1-1, which is 50 coins and 6 pieces, and earns 10 XP.
TEST_F(Rules, UnlockingAHeroAddsItAtLevelOneAndReportsTheWholeWalletInMapOrder) {
  struct Case {
    Wallet held;
    Wallet after;
  };
  const Case cases[] = {
      // 2 bound and 5 unbound pieces pay 6: the bound ones first.
      {{{"Coins", 500}, {"HeroPiecemage", 2}, {"HeroPiece", 5}},
       {{"Coins", 450}, {"HeroPiecemage", 0}, {"HeroPiece", 1}, {"PlayerXP", 10}}},
      // The bound balance the check looks up is new: it follows the held ones.
      {{{"HeroPiece", 6}, {"Coins", 50}},
       {{"HeroPiece", 0}, {"Coins", 0}, {"HeroPiecemage", 0}, {"PlayerXP", 10}}},
  };
  // The analytics calls are not cleared between cases, which is why the check after the loop looks
  // at the last entry.
  for (const Case& c : cases) {
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    topups.clear();
    for (const Currency& h : c.held) Hold(*h.currencyTemplateId, h.amount);

    ASSERT_EQ(rules.LevelUpHero(context.profile, "mage"), UpgradeHeroResult::Success);
    const PlayerHeroTO& mage = *Hero("mage");
    EXPECT_EQ(mage.level, 1);
    ASSERT_EQ(mage.unlockedSpells.Count(), 1);
    EXPECT_EQ(mage.unlockedSpells.Find("fireball")->spellLevel, 1);
    EXPECT_EQ(mage.currentSpellTemplateId, "fireball");
    EXPECT_FALSE(mage.currentSkinId.has_value());
    EXPECT_EQ(Balances(), c.after);
    // The XP reward is a top-up, announced with the amount given.
    ASSERT_EQ(topups.size(), 1u);
    EXPECT_EQ(topups[0], Currency("PlayerXP", 10));

    const ap::LevelUpHeroAudit& audit = Only<LevelUpHeroAuditChange>().audit;
    EXPECT_EQ(audit.heroTemplateId, "mage");
    EXPECT_EQ(audit.levelBefore, 0);
    EXPECT_EQ(audit.levelAfter, 1);
    // The list before is taken ahead of the lookups: in the second case it lacks HeroPiecemage,
    // though the list after has it with 0.
    EXPECT_EQ(audit.currenciesBefore, c.held);
    EXPECT_EQ(audit.currenciesAfter, c.after);
  }
  EXPECT_EQ(context.analytics.calls.back(), "LogHeroLevelUp mage 1 50");
}

// A knight going to level 2 pays 100 coins and 20 pieces; the first three cases sit exactly on the
// price and then one short in either currency.
TEST_F(Rules, LevelUpHeroChecksInOrderAndAFailureChangesNothing) {
  struct Case {
    const char* hero;
    int32_t ownedLevel;  // 0: not owned
    int32_t coins, pieces;
    UpgradeHeroResult result;
  };
  // A knight at 3 has row 1-4 but no level 4 template; at 5 it lacks both. Paladin has a level 2
  // template, but rank 3 has no rows. These give the same result, however large the balances.
  const Case cases[] = {
      {"knight", 1, 100, 20, UpgradeHeroResult::Success},
      {"knight", 1, 99, 20, UpgradeHeroResult::NoEnoughResource},
      {"knight", 1, 100, 19, UpgradeHeroResult::NoEnoughResource},
      // The last level with a template: the next row exists, nothing is charged.
      {"knight", 3, 1000, 1000, UpgradeHeroResult::HeroLevelNotAvailable},
      // No row at all beyond the table.
      {"knight", 5, 1000, 1000, UpgradeHeroResult::HeroLevelNotAvailable},
      // A level template without a row.
      {"paladin", 1, 1000, 1000, UpgradeHeroResult::HeroLevelNotAvailable},
      // A negative price would pay the player.
      {"monk", 0, 1000, 1000, UpgradeHeroResult::NoEnoughResource},
      {"nobody", 0, 1000, 1000, UpgradeHeroResult::HeroLevelNotAvailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.ownedLevel));
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    // Monk and nobody stay locked, so their call is an attempt to unlock; nobody has no template
    // that Own could build from.
    if (c.ownedLevel > 0) Own(c.hero, c.ownedLevel);
    Hold("Coins", c.coins);
    Hold("HeroPiece" + std::string(c.hero), c.pieces);
    const Snapshot before = Snap();
    EXPECT_EQ(rules.LevelUpHero(context.profile, c.hero), c.result);
    if (c.result == UpgradeHeroResult::Success) {
      EXPECT_EQ(Hero(c.hero)->level, c.ownedLevel + 1);
      EXPECT_EQ(context.queuedAudits.size(), 1u);
    } else {
      EXPECT_EQ(Snap(), before);
    }
  }

  // Row requirements gate the level-up.
  context.profile.SetPlayer(fixture::RulesPlayer());
  context.queuedAudits.clear();
  trelk::gameconfig::requirements::PlayerLevelGateRequirement gate;
  gate.level = 5;
  // Row 1-2 is the one a knight at level 1 would pay. The gate wants player level 5 while the rule
  // player has 1, so ample coins and pieces do not help.
  config.heroRankLevelUpMatrix.Find("1-2")->requirements.push_back(gate);
  Hold("Coins", 1000);
  Hold("HeroPieceknight", 1000);
  const Snapshot before = Snap();
  EXPECT_EQ(rules.LevelUpHero(context.profile, "knight"), UpgradeHeroResult::RequirementFailure);
  EXPECT_EQ(Snap(), before);
  // The pieces check looks at the requirements too: 1000 pieces are held and the answer is still
  // no.
  EXPECT_FALSE(rules.EnoughPiecesToIncreaseHeroLevel(context.profile, "knight"));
  Player().profile->level = 5;
  EXPECT_EQ(rules.LevelUpHero(context.profile, "knight"), UpgradeHeroResult::Success);
}

// A spell level needs an owned hero, the spell unlocked on it, stats for the next level and a
// price row for the spell's rank and that level. Slash costs 50 to reach 2 and 70 to reach 3.
TEST_F(Rules, LevelUpHeroSpell) {
  struct Case {
    const char* hero;
    const char* spell;
    int32_t spellLevel;
    int32_t coins;
    UpgradeHeroSpellResult result;
  };
  const Case cases[] = {
      {"knight", "slash", 1, 50, UpgradeHeroSpellResult::Success},
      {"knight", "slash", 2, 70, UpgradeHeroSpellResult::Success},
      {"knight", "slash", 1, 49, UpgradeHeroSpellResult::NoEnoughResource},
      {"mage", "fireball", 1, 1000, UpgradeHeroSpellResult::HeroSpellNotOwned},
      {"knight", "stab", 1, 1000, UpgradeHeroSpellResult::SpellNotUnlocked},
      // Past the last stats.
      {"knight", "slash", 3, 1000, UpgradeHeroSpellResult::SpellLevelNotAvailable},
      // Stats of the next level without a row: no price, so no level-up.
      {"knight", "fireball", 1, 1000, UpgradeHeroSpellResult::SpellLevelNotAvailable},
      // An unlocked spell the configuration does not have.
      {"knight", "ghost", 1, 1000, UpgradeHeroSpellResult::SpellLevelNotAvailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spell) + " " + std::to_string(c.spellLevel));
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    // Stab is left out so that it stays locked on the knight. The other spells are put on the
    // knight whatever hero the case asks for.
    if (std::string(c.spell) != "stab") {
      trelk::game::model::PlayerHeroSpellTO spell;
      spell.spellTemplateId = c.spell;
      spell.spellLevel = c.spellLevel;
      Hero("knight")->unlockedSpells.Set(c.spell, spell);
    }
    Hold("Coins", c.coins);
    const Snapshot before = Snap();
    EXPECT_EQ(rules.LevelUpHeroSpell(context.profile, c.hero, c.spell), c.result);
    if (c.result == UpgradeHeroSpellResult::Success) {
      EXPECT_EQ(Hero("knight")->unlockedSpells.Find(c.spell)->spellLevel, c.spellLevel + 1);
      // The price is held exactly, so the coins end at 0. The XP formula gives the rows' rewards:
      // 5 for reaching level 2, and 5 + 2 * 1 = 7 for level 3.
      EXPECT_EQ(Balances(), (Wallet{{"Coins", 0}, {"PlayerXP", 5 + 2 * (c.spellLevel - 1)}}));
    } else {
      EXPECT_EQ(Snap(), before);
    }
  }
  // Refused cases log nothing, so the last entry belongs to the second case, slash going from 2 to
  // 3.
  EXPECT_EQ(context.analytics.calls.back(), "LogHeroSpellLevelUp slash 3 knight 1 70");
}

// A climb pays the XP set for the level being reached: 250 XP pays 100 for level 2 and 100 for
// level 3, and the 50 left cannot pay for level 4.
TEST_F(Rules, LevelUpPlayerClimbsAsFarAsTheXpPays) {
  struct Case {
    int32_t level, xp;
    LevelUpPlayerResult result;
    int32_t levelAfter, xpAfter;
  };
  // From level 1 with 1000 XP, three climbs cost 300 and stop at level 4, so 700 stay unspent.
  const Case cases[] = {
      {1, 250, LevelUpPlayerResult::Success, 3, 50},
      {1, 100, LevelUpPlayerResult::Success, 2, 0},
      {1, 99, LevelUpPlayerResult::Failed, 1, 99},
      // The top level is the last one with a template.
      {1, 1000, LevelUpPlayerResult::Success, 4, 700},
      {4, 1000, LevelUpPlayerResult::Failed, 4, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    Player().profile->level = c.level;
    Hold("PlayerXP", c.xp);
    const Snapshot before = Snap();
    EXPECT_EQ(rules.LevelUpPlayer(Core(), &*Player().profile), c.result);
    EXPECT_EQ(Player().profile->level, c.levelAfter);
    EXPECT_EQ(Core().currencies.Find("PlayerXP")->amount, c.xpAfter);
    if (c.result == LevelUpPlayerResult::Failed) {
      EXPECT_EQ(Snap(), before);
    } else {
      // One audit covers the whole climb, with the first and the last level, however many levels
      // were passed.
      const ap::LevelUpPlayerAudit& audit = Only<LevelUpPlayerAuditChange>().audit;
      EXPECT_EQ(audit.levelBefore, c.level);
      EXPECT_EQ(audit.levelAfter, c.levelAfter);
      EXPECT_EQ(context.analytics.calls.back(), "LogPlayerLevelUp " + std::to_string(c.levelAfter));
    }
  }
  // Without XP at all nothing is created either.
  context.profile.SetPlayer(fixture::RulesPlayer());
  // This player holds no PlayerXP balance, and the unchanged bytes show that asking for it adds no
  // zero entry.
  const Snapshot before = Snap();
  EXPECT_EQ(rules.LevelUpPlayer(Core(), &*Player().profile), LevelUpPlayerResult::Failed);
  EXPECT_EQ(rules.LevelUpPlayer(Core(), nullptr), LevelUpPlayerResult::Failed);
  EXPECT_EQ(Snap(), before);
}

// Wearing the default skin is stored as an absent current skin, so a request for DefaultSkin and a
// request for none both match a hero without a skin.
TEST_F(Rules, ChangeSkin) {
  struct Case {
    std::optional<std::string> current;
    std::vector<std::string> unlocked;
    std::optional<std::string> requested;
    ChangeSkinResult result;
    std::optional<std::string> currentAfter;
  };
  const std::optional<std::string> none;
  const Case cases[] = {
      {none, {}, "DefaultSkin", ChangeSkinResult::NotChanged, none},
      {none, {}, none, ChangeSkinResult::NotChanged, none},
      {"knightGold", {"knightGold"}, "DefaultSkin", ChangeSkinResult::Changed, none},
      {none, {"knightGold"}, "knightGold", ChangeSkinResult::Changed, "knightGold"},
      {"knightGold", {"knightGold"}, "knightGold", ChangeSkinResult::NotChanged, "knightGold"},
      // Not unlocked, or not a skin of this hero.
      {none, {"knightGold"}, "knightDark", ChangeSkinResult::Error, none},
      {none, {"mageBlue"}, "mageBlue", ChangeSkinResult::Error, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested.value_or("null"));
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    PlayerHeroTO& knight = *Hero("knight");
    knight.currentSkinId = c.current;
    knight.unlockedSkinIds = c.unlocked;
    const Snapshot before = Snap();
    EXPECT_EQ(rules.ChangeSkinTo(*Player().heroes, knight, c.requested), c.result);
    EXPECT_EQ(knight.currentSkinId, c.currentAfter);
    if (c.result == ChangeSkinResult::Changed) {
      const ap::SetHeroSkinAudit& audit = Only<SetHeroSkinAuditChange>().audit;
      EXPECT_EQ(audit.heroTemplateId, "knight");
      EXPECT_EQ(audit.heroSkinTemplateId, c.currentAfter);
      EXPECT_EQ(context.analytics.calls.back(), "LogChangeSkin knight " + c.currentAfter.value_or("null"));
    } else {
      EXPECT_EQ(Snap(), before);
    }
  }
  // A hero that is not among the owned ones.
  PlayerHeroTO stranger = config.heroes.Find("mage")->CreateNewPlayerHero(1);
  // The wish already holds, so the answer is NotChanged although the hero is not owned. With a
  // skin set below, the same request would be a real change, and the missing ownership makes it an
  // Error.
  EXPECT_EQ(rules.ChangeSkinTo(*Player().heroes, stranger, "DefaultSkin"), ChangeSkinResult::NotChanged);
  stranger.currentSkinId = "x";
  EXPECT_EQ(rules.ChangeSkinTo(*Player().heroes, stranger, "DefaultSkin"), ChangeSkinResult::Error);
}

// The gold skin costs 20 pieces: 15 bound and 10 unbound are enough, 15 and 4 fall one short.
// Having the skin already is reported as HeroNotUnlocked, the same as not owning the hero.
TEST_F(Rules, UnlockHeroSkin) {
  struct Case {
    const char* hero;
    const char* skin;
    int32_t bound, unbound;
    std::vector<std::string> unlocked;
    UnlockHeroSkinResult result;
    SkinUnlockable unlockable;
  };
  // The query judges the skin's pieces and requirements alone: it says Unlockable for a hero not
  // owned and for a skin already unlocked, where the rule refuses. A skin without a template
  // counts as locked by requirements.
  const Case cases[] = {
      {"knight", "knightGold", 15, 10, {}, UnlockHeroSkinResult::Success, SkinUnlockable::Unlockable},
      {"knight", "knightGold", 15, 4, {}, UnlockHeroSkinResult::FailedPieces,
       SkinUnlockable::NoEnoughPiece},
      {"knight", "knightGold", 30, 0, {"knightGold"}, UnlockHeroSkinResult::HeroNotUnlocked,
       SkinUnlockable::Unlockable},
      {"mage", "knightGold", 30, 0, {}, UnlockHeroSkinResult::HeroNotUnlocked,
       SkinUnlockable::Unlockable},
      {"knight", "knightDark", 30, 0, {}, UnlockHeroSkinResult::FailedRequirement,
       SkinUnlockable::LockedByRequiredments},
      {"knight", "knightNone", 30, 0, {}, UnlockHeroSkinResult::MissingSkinTemplate,
       SkinUnlockable::LockedByRequiredments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " " + c.skin);
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    Hero("knight")->unlockedSkinIds = c.unlocked;
    Hold("SkinPiece" + std::string(c.skin), c.bound);
    Hold("SkinPiece", c.unbound);
    const Snapshot before = Snap();
    EXPECT_EQ(rules.IsSkinUnlockable(Player(), c.hero, c.skin), c.unlockable);
    EXPECT_EQ(Snap(), before);  // a query
    EXPECT_EQ(rules.UnlockHeroSkin(context.profile, c.hero, c.skin), c.result);
    if (c.result != UnlockHeroSkinResult::Success) {
      EXPECT_EQ(Snap(), before);
      continue;
    }
    EXPECT_EQ(Hero("knight")->unlockedSkinIds, std::vector<std::string>{"knightGold"});
    // Unlocking does not put the skin on; that takes ChangeSkinTo.
    EXPECT_FALSE(Hero("knight")->currentSkinId.has_value());
    // Bound pieces first, then the skin's reward.
    EXPECT_EQ(Balances(), (Wallet{{"SkinPieceknightGold", 0}, {"SkinPiece", 5}, {"Coins", 5}}));
    const ap::UnlockHeroSkinAudit& audit = Only<UnlockHeroSkinAuditChange>().audit;
    // Of these 25 pieces the 15 bound are used up and 5 unbound pay the rest, which leaves the 5
    // checked above.
    EXPECT_EQ(audit.currenciesBefore, (Wallet{{"SkinPieceknightGold", 15}, {"SkinPiece", 10}}));
    EXPECT_EQ(audit.currenciesAfter, Balances());
    EXPECT_EQ(context.analytics.calls.back(), "LogUnlockSkin knight knightGold");
  }
}

// The listener answers a skin-piece top-up with a delayed unlock pass run by the engine. Time here
// moves through step alone, in ticks of 100 ms, so the test can stand just before the second and
// exactly on it.
TEST_F(Rules, SkinPieceTopUpsUnlockASecondLaterAndOnce) {
  platform::engine::ManualClock clock;
  platform::engine::EngineLog log;
  platform::engine::Engine engine(clock, clock, log);
  // It hears top-ups through the notifier and schedules on the engine, so it is declared after
  // both and destroyed before them.
  GainHeroSkinCurrencyListener listener(context, context.notifier, engine);
  PlayerCoreService& service = context.GetPlayerCoreService();
  const auto step = [&](int ms) {
    for (int i = 0; i < ms / 100; ++i) engine.Step(std::chrono::milliseconds(100));
  };
  const auto unlocks = [&] {
    return std::count_if(context.queuedAudits.begin(), context.queuedAudits.end(), [](const auto& a) {
      return a->AuditType() == static_cast<int32_t>(GameAuditChangeType::UnlockHeroSkin);
    });
  };

  // A burst at one moment: one task; its second pass finds nothing and ends it.
  for (int i = 0; i < 3; ++i) service.TopupCurrency(Core(), Currency("SkinPieceknightGold", 10));
  service.TopupCurrency(Core(), Currency("Coins", 1));  // no skin pieces: no pass
  // Three top-ups at the same clock reading share a task, and the coins add none.
  EXPECT_EQ(engine.Scheduler().RunningCount(), 1u);
  step(900);
  EXPECT_EQ(unlocks(), 0);
  step(100);
  EXPECT_EQ(unlocks(), 1);
  // The first pass spends 20 of the 30 pieces and unlocks; the second finds the skin unlocked and
  // ends the task, so the third top-up costs no pass.
  EXPECT_EQ(listener.PassesRun(), 2);
  EXPECT_EQ(Hero("knight")->unlockedSkinIds, std::vector<std::string>{"knightGold"});
  {
    // The same bytes as a pass for each top-up would queue.
    OfflineClientContext each(&config);
    // This context has no listener, so its passes are called by hand, after all the top-ups as in
    // the delayed case. Passes after the first change nothing, which is why two and three come out
    // alike.
    each.profile.SetPlayer(fixture::RulesPlayer());
    for (int i = 0; i < 3; ++i) {
      each.GetPlayerCoreService().TopupCurrency(*each.profile.player->coreInfo,
                                                Currency("SkinPieceknightGold", 10));
    }
    each.GetPlayerCoreService().TopupCurrency(*each.profile.player->coreInfo, Currency("Coins", 1));
    GameLogicHandler eachRules(each);
    for (int i = 0; i < 3; ++i) eachRules.AutoUnlockHeroSkins(each.profile);
    ASSERT_EQ(each.queuedAudits.size(), 1u);
    EXPECT_EQ(*each.queuedAudits[0]->GetRequestBody(), *context.queuedAudits.back()->GetRequestBody());
    EXPECT_EQ(*each.profile.player, Player());
  }

  // Top-ups at three moments: each has its own pass a second after it.
  Hero("knight")->unlockedSkinIds.clear();
  // Drops the 10 pieces the burst left over, so the count starts at 0 and the price is first
  // reached by the third top-up, at 3 * 7 = 21.
  Hold("SkinPieceknightGold", 0);
  // The top-ups fall at 0, 0.3 and 0.6 s and the loop ends at 0.9 s, just before the first pass is
  // due.
  for (int i = 0; i < 3; ++i) {
    service.TopupCurrency(Core(), Currency("SkinPieceknightGold", 7));
    step(300);
  }
  EXPECT_EQ(engine.Scheduler().RunningCount(), 3u);
  step(100);  // 1.0 s after the first: 21 pieces, unlocked
  EXPECT_EQ(unlocks(), 2);
  EXPECT_EQ(listener.PassesRun(), 3);
  // Reaches 1.6 s, which covers the due times 1.3 and 1.6 s. Both passes run with 1 piece left and
  // nothing to unlock, so the passes grow by two and the unlocks stay.
  step(600);
  EXPECT_EQ(listener.PassesRun(), 5);
  EXPECT_EQ(unlocks(), 2);
  EXPECT_EQ(engine.Scheduler().RunningCount(), 0u);
}

TEST_F(Rules, AutomaticUnlocks) {
  // Pieces for mage and rogue, coins for one unlock: the walk goes on after
  // the failed one.
  Hold("Coins", 50);
  // Mage and rogue need 6 pieces and 50 coins each. Mage gets the coins, so rogue is refused
  // although its pieces are there.
  Hold("HeroPiecemage", 6);
  Hold("HeroPiecerogue", 6);
  rules.UnlockHeroesThatAreLocked(context.profile);
  EXPECT_NE(Hero("mage"), nullptr);
  EXPECT_EQ(Hero("rogue"), nullptr);
  EXPECT_EQ(context.queuedAudits.size(), 1u);

  // Skins: every held skin-piece balance of an owned hero's skin.
  Hold("SkinPieceknightGold", 20);
  Hold("SkinPieceknightDark", 20);
  // The return value counts the unlocks. Both skins have pieces enough, but knightDark wants
  // player level 10.
  EXPECT_EQ(rules.AutoUnlockHeroSkins(context.profile), 1);
  Player().profile->level = 10;
  EXPECT_EQ(rules.AutoUnlockHeroSkins(context.profile), 1);
  // 15 dark pieces are left, more than the price of 5, but an unlocked skin is not bought again.
  EXPECT_EQ(rules.AutoUnlockHeroSkins(context.profile), 0);
  EXPECT_EQ(Hero("knight")->unlockedSkinIds, (std::vector<std::string>{"knightGold", "knightDark"}));
}

TEST_F(Rules, EnoughPiecesToUpgradeAnything) {
  struct Case {
    const char* hero;
    int32_t coins, pieces;
    bool answer;
  };
  // Mage needs 6 pieces for row 1-1. A knight at level 1 needs 20 pieces for its next level or 50
  // coins for slash level 2; the last case is one short of both.
  const Case cases[] = {
      // A locked hero with its pieces: yes, even without the coins.
      {"mage", 0, 6, true},
      {"mage", 1000, 5, false},
      // An owned hero: its pieces, or the coins of a spell level.
      {"knight", 0, 20, true},
      {"knight", 50, 0, true},
      {"knight", 49, 19, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.coins));
    context.profile.SetPlayer(fixture::RulesPlayer());
    Hold("Coins", c.coins);
    Hold("HeroPiece" + std::string(c.hero), c.pieces);
    const Snapshot before = Snap();
    EXPECT_EQ(PlayerHeroHelper::EnoughPiecesToUpgradeAnything(c.hero, rules, context.profile),
              c.answer);
    EXPECT_EQ(Snap(), before);
  }
}

// What each rule queued, against the stock library's encoding of the
// expected message.
TEST_F(Rules, AuditBytesOfEachRule) {
  // An amount of 0 stays unset, matching our writer, which leaves it out: a spent balance is sent
  // as its id alone.
  const auto currency = [](peer_player::Currency* c, const char* id, int32_t amount) {
    c->set_currencytemplateid(id);
    if (amount != 0) c->set_amount(amount);
  };
  struct Row {
    const char* rule;
    std::function<void()> run;
    GameAuditChangeType type;
    std::function<std::string()> expected;
  };
  const Row rows[] = {
      {"LevelUpHero",
       [&] {
         // Pays 100 of the 120 coins and all 20 pieces, so the list after has both a partly spent
         // and an emptied balance.
         Hold("Coins", 120);
         Hold("HeroPieceknight", 20);
         rules.LevelUpHero(context.profile, "knight");
       },
       GameAuditChangeType::LevelUpHero,
       [] { return peer_player::ExpectedRuleAudit("LevelUpHero"); }},
      {"LevelUpHeroSpell",
       [&] {
         Hold("Coins", 50);
         rules.LevelUpHeroSpell(context.profile, "knight", "slash");
       },
       GameAuditChangeType::LevelUpHeroSpell,
       [] { return peer_player::ExpectedRuleAudit("LevelUpHeroSpell"); }},
      {"LevelUpPlayer",
       [&] {
         Hold("PlayerXP", 250);
         rules.LevelUpPlayer(Core(), &*Player().profile);
       },
       GameAuditChangeType::LevelUpPlayer,
       [] { return peer_player::ExpectedRuleAudit("LevelUpPlayer"); }},
      {"ChangeSkinTo",
       [&] {
         Hero("knight")->unlockedSkinIds = {"knightGold"};
         rules.ChangeSkinTo(*Player().heroes, *Hero("knight"), "knightGold");
       },
       GameAuditChangeType::SetHeroSkin,
       [] { return peer_player::ExpectedRuleAudit("ChangeSkinTo"); }},
      {"UnlockHeroSkin",
       [&] {
         Hold("SkinPiece", 25);
         rules.UnlockHeroSkin(context.profile, "knight", "knightGold");
       },
       GameAuditChangeType::UnlockHeroSkin,
       [] { return peer_player::ExpectedRuleAudit("UnlockHeroSkin"); }},
      {"BuyShopCurrency",
       [&] {
         Hold("Premium", 30);
         trelk::gameconfig::ShopCurrencyItem pack;
         pack.id = "pack-1";
         pack.premiumCost = 30;
         pack.currency = Currency("Coins", 1000);
         EXPECT_TRUE(rules.BuyShopCurrency(context.profile, pack));
       },
       GameAuditChangeType::PurchaseShopCurrencyItem,
       [&] {
         peer_player::PurchaseShopCurrencyItemAudit m;
         m.set_shopitemid("pack-1");
         currency(m.add_currenciesbefore(), "Premium", 30);
         currency(m.add_currenciesafter(), "Premium", 0);
         // Premium comes first because it was held; Coins is new with the purchase and goes to the
         // end.
         currency(m.add_currenciesafter(), "Coins", 1000);
         return m.SerializeAsString();
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    context.profile.SetPlayer(fixture::RulesPlayer());
    context.queuedAudits.clear();
    r.run();
    ASSERT_EQ(context.queuedAudits.size(), 1u);
    EXPECT_EQ(context.queuedAudits[0]->AuditType(), static_cast<int32_t>(r.type));
    const protobuf::Bytes body = *context.queuedAudits[0]->GetRequestBody();
    EXPECT_EQ(std::string(body.begin(), body.end()), r.expected());
  }
}

// A row spoils the configuration, the player or the arguments and names the result the rule must
// give. Negative prices get several rows because paying one would add to the balance.
TEST_F(Rules, BadInputGetsTheFailureResultAndChangesNothing) {
  struct Row {
    const char* what;
    std::function<void()> setUp;
    std::function<bool()> failsAsSaid;
  };
  const auto nothing = [] {};
  const Row rows[] = {
      {"LevelUpHero of no template", nothing,
       [&] { return rules.LevelUpHero(context.profile, "") == UpgradeHeroResult::HeroLevelNotAvailable; }},
      {"LevelUpHero at a negative price", nothing,
       [&] { return rules.LevelUpHero(context.profile, "monk") == UpgradeHeroResult::NoEnoughResource; }},
      {"LevelUpHero past the last row", [&] { Hero("knight")->level = 5; },
       [&] { return rules.LevelUpHero(context.profile, "knight") == UpgradeHeroResult::HeroLevelNotAvailable; }},
      {"LevelUpHeroSpell of no template",
       [&] {
         trelk::game::model::PlayerHeroSpellTO ghost;
         ghost.spellTemplateId = "ghost";
         Hero("knight")->unlockedSpells.Add("ghost", ghost);
       },
       [&] {
         return rules.LevelUpHeroSpell(context.profile, "knight", "ghost") ==
                UpgradeHeroSpellResult::SpellLevelNotAvailable;
       }},
      {"LevelUpHeroSpell past the last row",
       [&] { Hero("knight")->unlockedSpells.Find("slash")->spellLevel = 9; },
       [&] {
         return rules.LevelUpHeroSpell(context.profile, "knight", "slash") ==
                UpgradeHeroSpellResult::SpellLevelNotAvailable;
       }},
      {"LevelUpPlayer past the last level", [&] { Player().profile->level = 4; },
       [&] { return rules.LevelUpPlayer(Core(), &*Player().profile) == LevelUpPlayerResult::Failed; }},
      {"LevelUpPlayer at a negative requirement",
       [&] { config.playerLevels.Find(2)->requiredXp = -100; },
       [&] { return rules.LevelUpPlayer(Core(), &*Player().profile) == LevelUpPlayerResult::Failed; }},
      {"UnlockHeroSkin of no template", nothing,
       [&] {
         return rules.UnlockHeroSkin(context.profile, "knight", "nothing") ==
                UnlockHeroSkinResult::MissingSkinTemplate;
       }},
      {"UnlockHeroSkin of a negative count",
       [&] { config.skins.Find("knightGold")->piecesRequired = -3; },
       [&] {
         // A count of -3 is below the balance held, so comparing the two alone would let it pass;
         // the rule must still answer FailedPieces.
         return rules.UnlockHeroSkin(context.profile, "knight", "knightGold") ==
                UnlockHeroSkinResult::FailedPieces;
       }},
      {"BuyShopCurrency at a negative price", nothing,
       [&] {
         trelk::gameconfig::ShopCurrencyItem pack;
         pack.premiumCost = -1;
         pack.currency = Currency("Coins", 5);
         return !rules.BuyShopCurrency(context.profile, pack);
       }},
      {"ConsumeCurrency of a negative amount", nothing,
       [&] {
         // Taking -5 would give 5, so it is refused as if the balance were short.
         return context.GetPlayerCoreService()
                    .ConsumeCurrency(Core(), trelk::gameconfig::CurrencyType::Coins, -5, std::nullopt)
                    .status == ConsumeCurrencyStatus::NoEnoughCurrency;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Undoes what an earlier row did to the templates, such as the -100 XP. The object is assigned
    // in place, so the context's pointer to it still holds.
    config = fixture::RulesConfig();
    context.profile.SetPlayer(fixture::RulesPlayer());
    // These balances are far above the prices in the rows, so a refusal cannot come from a lack of
    // funds.
    Hold("Coins", 1'000'000);
    Hold("Premium", 1'000'000);
    Hold("HeroPieceknight", 1'000'000);
    Hold("PlayerXP", 1'000'000);
    Hold("SkinPiece", 1'000'000);
    r.setUp();
    const Snapshot before = Snap();
    EXPECT_TRUE(r.failsAsSaid());
    EXPECT_EQ(Snap(), before);
  }
}

// Several small rules run one after another on the same player, so later parts start from what
// earlier ones left: the pack at the end costs 4 Premium and is refused because the gacha left 3.
TEST_F(Rules, GachaAndShopBookkeeping) {
  trelk::gameconfig::GatchaTemplate gacha;
  gacha.gatchaId = "g";
  gacha.costKeys = 10;
  gacha.costPremium = 2;
  Hold("Keys", 3);
  Hold("Premium", 5);
  // The key cost cannot be paid and changes nothing; the rewards still land.
  const Wallet granted = rules.HandleGachaCurrencies(
      gacha, context.profile, {{"Coins", 7}, {"Tickets", 0}, {"SkinPieceknightGold", 2}});
  // A reward of 0 is dropped: Tickets appear neither here nor in the wallet.
  EXPECT_EQ(granted, (Wallet{{"Coins", 7}, {"SkinPieceknightGold", 2}}));
  // Keys and Premium are charged apart: the 10 keys are refused and 3 stay, while 2 of the 5
  // Premium are taken.
  EXPECT_EQ(Balances(), (Wallet{{"Keys", 3}, {"Premium", 3}, {"Coins", 7}, {"SkinPieceknightGold", 2}}));
  EXPECT_TRUE(context.queuedAudits.empty());

  // Free gachas: the last record for the gacha decides, strictly earlier.
  common::SimulatedTime clock;
  clock.time = 1000;
  gacha.isCommercialReward = true;
  EXPECT_TRUE(rules.IsFreeAddGachaAvailable(gacha, context.profile, clock));
  trelk::game::model::FreeGachaTO record;
  record.gatchaId = "g";
  record.endTimeMS = 999;
  rules.AddFreeAddGachaAvailable(record, context.profile);
  EXPECT_TRUE(rules.IsFreeAddGachaAvailable(gacha, context.profile, clock));
  Player().additionalCollectibles->freeGachas.push_back(record);
  record.endTimeMS = 1000;
  rules.AddFreeAddGachaAvailable(record, context.profile);
  // Adding for an id already present updates in place, so there are still two records. The end
  // time 1000 equals the clock and is not earlier, so the gacha is not free.
  EXPECT_EQ(Player().additionalCollectibles->freeGachas.size(), 2u);
  EXPECT_EQ(Player().additionalCollectibles->freeGachas[0].endTimeMS, 1000);
  EXPECT_FALSE(rules.IsFreeAddGachaAvailable(gacha, context.profile, clock));
  gacha.isCommercialReward = false;
  EXPECT_FALSE(rules.IsFreeAddGachaAvailable(gacha, context.profile, clock));

  // Icons: each catalogue once; an id in both is listed twice.
  config.playerIcons.Add("p", trelk::gameconfig::fixtures::Icon("p"));
  config.playerIcons.Add("both", trelk::gameconfig::fixtures::Icon("both"));
  config.allianceIcons.Add("both", trelk::gameconfig::fixtures::Icon("both"));
  EXPECT_EQ(rules.OnIconsRewardedInGacha({"p", "both", "none", "p"}, context.profile),
            (std::vector<std::string>{"p", "both", "both"}));
  // The call before already unlocked this icon, so it is not reported again.
  EXPECT_EQ(rules.OnIconsRewardedInGacha({"p"}, context.profile), std::vector<std::string>{});
  // The icon found in two catalogues was reported twice but is stored once.
  EXPECT_EQ(Player().additionalCollectibles->unlockedIconIds, (std::vector<std::string>{"p", "both"}));

  // Expiry rewards summed per currency in order of first appearance.
  trelk::gameconfig::WorldMapNode node;
  node.rewardsForExpiry = {{"Coins", 5}, {"Keys", 1}, {"Coins", 7}};
  trelk::game::model::BattleModeProgressTO progress;
  // Coins add up to 5 + 7 = 12 and keep the place of their first entry, ahead of Keys.
  EXPECT_EQ(GameLogicHandler::GetCurrencyRewards(&progress, node), (Wallet{{"Coins", 12}, {"Keys", 1}}));
  EXPECT_TRUE(GameLogicHandler::GetCurrencyRewards(nullptr, node).empty());

  // A boost reply updates every record of the kind, or adds one.
  trelk::gameconfig::CurrencyBoostTemplate boost;
  boost.boostedCurrency = trelk::gameconfig::CurrencyType::Coins;
  trelk::game::model::BoostedCurrentyTO boosted;
  boosted.currencyType = trelk::gameconfig::CurrencyType::Coins;
  boosted.boostedPercentage = 50;
  boosted.endTimeMS = 77;
  rules.ApplyCurrencyBoost(context.profile, boost, nullptr);
  EXPECT_TRUE(Player().additionalInfo->currencyBoosts.empty());
  rules.ApplyCurrencyBoost(context.profile, boost, &boosted);
  boosted.endTimeMS = 88;
  rules.ApplyCurrencyBoost(context.profile, boost, &boosted);
  ASSERT_EQ(Player().additionalInfo->currencyBoosts.size(), 1u);
  EXPECT_EQ(Player().additionalInfo->currencyBoosts[0].endTimeMS, 88);

  // A reset reply: the reset progress wins for its mode; no slots keep them.
  trelk::game::model::PlayerProfileTO& profile = *Player().profile;
  trelk::game::model::BattleSlotTO slot;
  slot.battleSlotId = "s";
  profile.battleSlots.Add("s", slot);
  trelk::game::model::BattleModeProgressTO fresh, reset;
  // Both records keep the default battle mode and so compete for one key; the play counts tell
  // them apart.
  fresh.timesPlayed = 1;
  reset.timesPlayed = 2;
  GameLogicHandler::ApplyBattleModeReset(profile, &reset, &fresh, {});
  EXPECT_EQ(profile.battleModeProgress.Find(fresh.battleMode)->timesPlayed, 2);
  EXPECT_EQ(profile.battleSlots.Count(), 1);
  protobuf::KeyedMap<std::string, trelk::game::model::BattleSlotTO> slots;
  // Without a reset progress the fresh one is stored, over the 2 from before. The slots are still
  // empty, so the player's own are kept.
  GameLogicHandler::ApplyBattleModeReset(profile, nullptr, &fresh, slots);
  EXPECT_EQ(profile.battleModeProgress.Find(fresh.battleMode)->timesPlayed, 1);
  slot.battleSlotId = "t";
  slots.Add("t", slot);
  // A reply with slots replaces the whole map instead of merging: s goes when t comes.
  GameLogicHandler::ApplyBattleModeReset(profile, nullptr, nullptr, slots);
  EXPECT_TRUE(profile.battleSlots.Contains("t"));
  EXPECT_FALSE(profile.battleSlots.Contains("s"));

  // An unaffordable pack: false, nothing queued or created.
  trelk::gameconfig::ShopCurrencyItem pack;
  pack.premiumCost = 4;
  const Snapshot before = Snap();
  EXPECT_FALSE(rules.BuyShopCurrency(context.profile, pack));
  EXPECT_EQ(Snap(), before);
}

// These rules change the local player and return the wallet lists from before and after, or
// nothing when they refuse.
TEST_F(Rules, LocalHalvesOfTheReportedRules) {
  // A boost or revive costing nothing: identical lists; one the player
  // cannot pay: none, nothing changed.
  Hold("Premium", 10);
  trelk::gameconfig::CurrencyBoostTemplate boost;
  // The cost here is 0, which still counts as paid: there is a result, with nothing moved.
  auto paid = rules.PayForCurrencyBoost(context.profile, boost);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->before, paid->after);
  boost.costPremium = 11;
  const Snapshot before = Snap();
  EXPECT_FALSE(rules.PayForCurrencyBoost(context.profile, boost).has_value());
  EXPECT_EQ(Snap(), before);
  config.root.emplace().battleConfig.emplace().revivePremiumCost = 4;
  paid = rules.PayForRevive(context.profile);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->before, (Wallet{{"Premium", 10}}));
  EXPECT_EQ(paid->after, (Wallet{{"Premium", 6}}));

  // A reset: the expiry rewards of the slot showing the node.
  trelk::gameconfig::WorldMapNode node;
  node.id = "n";
  node.rewardsForExpiry = {{"Coins", 5}, {"Coins", 5}};
  trelk::game::model::PlayerProfileTO& profile = *Player().profile;
  profile.battleModeProgress.Add(node.battleMode, trelk::game::model::BattleModeProgressTO());
  // Progress for the mode exists, but no slot shows the node yet.
  EXPECT_FALSE(rules.AssignBattleModeExpiryRewards(context.profile, node).has_value());
  trelk::game::model::BattleSlotTO slot;
  slot.battleSlotId = "s";
  slot.worldMapNodeId = "n";
  profile.battleSlots.Add("s", slot);
  // The slot now shows the node but has no template in the configuration, which is still a
  // refusal.
  EXPECT_FALSE(rules.AssignBattleModeExpiryRewards(context.profile, node).has_value());
  config.battleSlots.Add("s", trelk::gameconfig::BattleSlotTemplate());
  const auto reset = rules.AssignBattleModeExpiryRewards(context.profile, node);
  ASSERT_TRUE(reset.has_value());
  EXPECT_EQ(reset->battleSlotId, "s");
  // Two entries of 5 become 10 Coins, behind the 6 Premium the revive left.
  EXPECT_EQ(reset->currencies.after, (Wallet{{"Premium", 6}, {"Coins", 10}}));

  // A passive stage once.
  common::SimulatedTime clock;
  clock.time = 1'700'000'000'000;
  using trelk::game::model::PassiveTutorialStage;
  EXPECT_TRUE(rules.CompletePassiveTutorialStageLocally(context.profile,
                                                        PassiveTutorialStage::ShowAlliance, clock));
  EXPECT_FALSE(rules.CompletePassiveTutorialStageLocally(context.profile,
                                                         PassiveTutorialStage::ShowAlliance, clock));
  // The whole list holds one call: the repeated stage logged nothing, and neither did the boost,
  // the revive and the reset above.
  EXPECT_EQ(context.analytics.calls,
            std::vector<std::string>{"LogPassiveTutorialProgress ShowAlliance 9 1700000000000"});
}

}  // namespace
