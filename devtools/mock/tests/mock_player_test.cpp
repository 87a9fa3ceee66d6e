// The mock's players: the new local player, the players of look-ups, and
// the player file that keeps the local one between runs.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "devtools/mock/mock_player.h"
#include "devtools/mock/mock_player_file.h"
#include "devtools/mock/testing/mock_fixture.h"
#include "gameconfig/new_player.h"
#include "gameconfig/root_config.h"
#include "player/audits.h"
#include "player/game_logic.h"

namespace {

using namespace trelk::game::model;
using trelk::gameconfig::BattleModeType;
using trelk::mock::fixture::MockConfig;
using trelk::mock::fixture::MockHarness;

constexpr int64_t kMinute = 60'000;

// Builds a player from the fixture's configuration and checks what comes from the name passed in,
// what from the configuration and what the mock sets itself.
TEST(MockPlayerBuild, ANewPlayerStartsWithTheFixedStocksAndHeroes) {
  MockHarness h;
  h.NewPlayer("alice");
  const PlayerTO& p = h.Player();
  EXPECT_EQ(h.context.client.profile.playerId, "alice");
  EXPECT_EQ(p.profile->playerName, "alice");
  EXPECT_EQ(p.profile->totalTrophyScore, MockPlayer::MockPlayerTrophies);
  EXPECT_EQ(p.profile->currentLeague, "bronze");
  EXPECT_EQ(p.profile->GetCurrentDeck()->heroes, (std::vector<std::string>{"brawler", "ranger"}));
  // A deck only names heroes, so each one in it must also be owned, at level 1 and with its own
  // spell selected.
  for (const char* hero : {"brawler", "ranger"}) {
    const PlayerHeroTO* owned = p.heroes->GetUnlockedHeroByTemplateId(hero);
    ASSERT_NE(owned, nullptr) << hero;
    EXPECT_EQ(owned->level, 1);
    EXPECT_EQ(owned->currentSpellTemplateId, std::string(hero) + "-spell");
  }
  // The configured 300 coins are replaced, in their place; the XP stays.
  std::vector<std::pair<std::string, int32_t>> wallet;
  // The wallet is copied into a vector in iteration order, so the comparison covers the order of
  // the currencies as well as their amounts. Coins must stay first although their amount is
  // replaced.
  for (const auto& [id, c] : p.coreInfo->currencies) wallet.emplace_back(id, c.amount);
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Coins", 19000}, {"PlayerXP", 5}, {"Premium", 20000}, {"Aurexs", 18000}, {"SpellPiece", 200}, {"Keys", 2000}};
  EXPECT_EQ(wallet, expected);
  EXPECT_EQ(p.profile->mapTokens.size(), 13u);
  EXPECT_EQ(p.profile->mapTokens.front(), "training_camp");
  EXPECT_TRUE(p.additionalInfo->settings->musicOn);
  EXPECT_EQ(p.additionalInfo->lastCompletedTutorialStage, TutorialStage::None);
  EXPECT_EQ(p.playerAlliance->coreInfo->leader, "mock");
  EXPECT_EQ(p.coreInfo->allianceId, "mockAlliance");
  // Slots with time-limited nodes get no entry.
  ASSERT_EQ(p.profile->battleSlots.size(), 1u);
  EXPECT_EQ(p.profile->battleSlots.Find("slot1")->worldMapNodeId, "arena-node");
}

// The table holds untouched, partly done and completed quests side by side, which gives a client
// each state to show right after the start.
TEST(MockPlayerBuild, QuestsStandInEveryState) {
  MockHarness h;
  h.NewPlayer();
  struct Row {
    const char* quest;
    int32_t amount;
    bool completed;
  };
  const Row rows[] = {{"daily-1", 0, false},   {"daily-2", 10, false},  {"daily-3", 300, false},
                      {"daily-4", 400, false}, {"daily-5", 500, false}, {"daily-6", 600, true},
                      {"daily-7", 700, true},  {"once-open", 3, false}, {"once-hidden", 0, false}};
  const auto& quests = h.Player().questsProgress->questsProgress;
  // With the sizes equal and each distinct id of the table found below, the player can have no
  // quest beyond these.
  EXPECT_EQ(quests.size(), std::size(rows));
  for (const Row& r : rows) {
    const QuestsProgressTO* q = quests.Find(r.quest);
    ASSERT_NE(q, nullptr) << r.quest;
    EXPECT_EQ(q->amount, r.amount) << r.quest;
    EXPECT_EQ(q->completed, r.completed) << r.quest;
  }
}

TEST(MockPlayerBuild, TimesAreUtcAndNothingHasExpiredAtCreation) {
  MockHarness h;
  // Read before the player is built. The simulated clock does not move in between, so the
  // differences below are exact.
  const int64_t now = h.context.deviceClock.UtcNowMs();
  h.NewPlayer();
  const PlayerTO& p = h.Player();
  struct Row {
    BattleModeType mode;
    int64_t periodMins;
    // Signed: a negative value means that the period had already ended when the player was built.
    int64_t endsAfterNowMs;
  };
  // A mode's period ends 30 s after the player is built; the essence mine's
  // ended 61 minutes before.
  const Row rows[] = {{BattleModeType::Lives, 60, 30'000},
                      {BattleModeType::EssenceMine, 120, -61 * kMinute},
                      {BattleModeType::PvELevel, 30, 30'000}};
  for (const Row& r : rows) {
    const BattleModeProgressTO* progress = p.profile->battleModeProgress.Find(r.mode);
    ASSERT_NE(progress, nullptr);
    // The start is stored, not the end, so the length of the period is added back. For Lives the
    // start lies 60 min less 30 s before now, for the essence mine 120 + 61 = 181 minutes before.
    EXPECT_EQ(progress->initialStartTime + r.periodMins * kMinute - now, r.endsAfterNowMs);
  }
  // The quests reset a full 24 hours after creation, not at the next midnight.
  EXPECT_EQ(p.coreInfo->nextQuestsResetTime, now + 24 * 60 * kMinute);
  ASSERT_EQ(p.additionalCollectibles->bundles.size(), 2u);
  for (const auto& [id, bundle] : p.additionalCollectibles->bundles) {
    EXPECT_EQ(bundle.state, BundleState::Available);
    // The expression is 2 h 3 min 4 s in milliseconds, 7,384,000.
    EXPECT_EQ(bundle.availableUntilTime, now + ((2 * 60 + 3) * 60 + 4) * 1000);
    // The end was counted from the device clock but is judged here by the server clock, so the
    // check needs the two to agree.
    EXPECT_TRUE(bundle.IsAvailable(h.context.serverTime));
  }
}

// Each configuration starts as a fresh copy of the good one and gets a single defect, so a throw
// can be put down to that defect. The kind of exception is left open.
TEST(MockPlayerBuild, ConfigurationsThatCannotMakeAPlayerAreRefused) {
  MockHarness h;
  auto twice = MockConfig();
  // The chosen hero is added to the initial ones, so naming it here as well would give the player
  // the same hero twice.
  twice.root->newPlayerConfig->initHeroes = {"brawler"};  // also the first choosable hero
  auto noChoice = MockConfig();
  noChoice.root->newPlayerConfig->choosableHeroes.clear();
  auto noLeague = MockConfig();
  noLeague.leagues.Clear();
  for (const auto* config : {&twice, &noChoice, &noLeague}) {
    EXPECT_ANY_THROW(MockPlayer::NewLocalPlayer(*config, "mock", 0, h.random));
  }
}

TEST(MockPlayerBuild, ALookedUpPlayerHasTheStartingHeroesAndAnyLeagueMismatch) {
  MockHarness h;
  // A local configuration is edited, which leaves the harness's own as it was.
  auto config = MockConfig();
  trelk::gameconfig::HeroTemplate fatcat;
  fatcat.id = "fatcat";
  // Two spells are configured, but the player must start with one of them unlocked.
  fatcat.spellsTemplateId = {"claw", "pounce"};
  config.heroes.Add("fatcat", fatcat);
  config.root->newPlayerConfig->initHeroes = {"fatcat", "ranger"};
  const PlayerTO other = MockPlayer::CreatePlayerTO(config, "someone", 0, h.random);
  EXPECT_EQ(other.playerId, "someone");
  // The trophies of a looked-up player are random, so only the range from 0 to 49 can be asserted.
  EXPECT_GE(other.profile->totalTrophyScore, 0);
  EXPECT_LE(other.profile->totalTrophyScore, 49);
  EXPECT_EQ(other.profile->currentLeague, "bronze");
  const PlayerHeroTO* cat = other.heroes->GetUnlockedHeroByTemplateId("fatcat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->unlockedSpells.size(), 1u);
  // The template added above names no skins, so these three are supplied by the mock; the ranger
  // gets none.
  EXPECT_EQ(cat->unlockedSkinIds, (std::vector<std::string>{"fatcat-brown", "fatcat-cyan", "fatcat-purple"}));
  EXPECT_TRUE(other.heroes->GetUnlockedHeroByTemplateId("ranger")->unlockedSkinIds.empty());
  // Quests belong to the local player only; code that reads a looked-up player must cope without
  // them.
  EXPECT_FALSE(other.questsProgress);
}

// A save puts the new file in place of the old one as its last step. A failure just before that
// step must leave the old file complete.
TEST(MockPlayerFileTest, ACrashMidWriteLeavesTheLastSavedPlayer) {
  MockHarness h;
  h.NewPlayer("before");
  MockPlayerFile file(h.files);
  file.Save(h.Player());
  PlayerTO changed = h.Player();
  changed.playerId = "after";
  // The hook runs when the replacement is due, and throwing from it ends the save at that point.
  h.files.SetBeforeReplaceHookForTesting([](const std::string&, const std::string&) {
    throw std::runtime_error("power cut");
  });
  EXPECT_THROW(file.Save(changed), std::runtime_error);
  // The hook is cleared so that it cannot fire in later file work.
  h.files.SetBeforeReplaceHookForTesting({});
  const MockPlayerLoad load = file.Load(1);
  ASSERT_EQ(load.status, MockPlayerLoad::Status::Loaded);
  // The harness's player is still "before", because only a copy was given the new id.
  EXPECT_EQ(*load.player, h.Player());
}

// Missing parts are no reason to refuse a file: whatever can be read must come back equal to what
// was saved, and the file must stay in its place.
TEST(MockPlayerFileTest, APlayerWhoseBytesReadIsResumedWhateverPartsItLacks) {
  MockHarness h;
  h.NewPlayer();
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas in the table captures
    // anything.
    void (*change)(PlayerTO&);
  };
  const Case cases[] = {
      {"left their alliance",
       [](PlayerTO& p) {
         p.playerAlliance.reset();
         p.coreInfo->allianceId.reset();
       }},
      {"no quests", [](PlayerTO& p) { p.questsProgress.reset(); }},
      {"nothing but the id",
       [](PlayerTO& p) {
         // The id is copied out first, because the next line replaces the whole player and would
         // lose it.
         const auto id = p.playerId;
         p = PlayerTO();
         p.playerId = id;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own copy of the full player, so the removals do not add up.
    PlayerTO saved = h.Player();
    c.change(saved);
    MockPlayerFile file(h.files);
    file.Save(saved);
    const MockPlayerLoad load = file.Load(1);
    ASSERT_EQ(load.status, MockPlayerLoad::Status::Loaded) << load.problem;
    EXPECT_EQ(*load.player, saved);
    EXPECT_TRUE(file.Exists());
  }
}

TEST(MockPlayerFileTest, KeptCopiesOfRefusedFilesNeverReplaceOneAnother) {
  MockHarness h;
  MockPlayerFile file(h.files);
  // The contents differ in their last byte, so each kept copy can be traced to the file it came
  // from.
  const std::vector<protobuf::Bytes> refused = {{0xff, 0x01}, {0xff, 0x02}, {0xff, 0x03}};
  std::vector<std::string> kept;
  for (const protobuf::Bytes& bytes : refused) {
    // Written anew in each round, because loading a refused file moves it away from this path.
    h.files.WriteBytes(file.Path(), std::span<const uint8_t>(bytes.data(), bytes.size()));
    // The simulated clock stands at the same time at every start.
    kept.push_back(file.Load(1000).keptAsidePath);
  }
  for (size_t i = 0; i < refused.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_NE(kept[i], kept[j]);
    // Read only after all the loads, so an earlier copy overwritten by a later one would show the
    // wrong bytes here.
    EXPECT_EQ(h.files.ReadBytes(kept[i]), refused[i]) << kept[i];
  }
}

// A refused file is reported with a problem, moved aside byte for byte and gone from its old path.
// An empty file counts as refused and not as missing.
TEST(MockPlayerFileTest, AFileThatIsNoPlayerIsReportedKeptAsideAndReplaced) {
  MockHarness h;
  h.NewPlayer();
  // The cut case shortens these bytes by three, so it begins like a valid player and goes wrong
  // only at the end.
  const protobuf::Bytes whole = protobuf::MessageWriter::ToBytes(h.Player());
  struct Case {
    const char* name;
    protobuf::Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"not a message", {0xff, 0xff, 0xff, 0xff}},
      {"cut inside a part", protobuf::Bytes(whole.begin(), whole.end() - 3)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MockPlayerFile file(h.files);
    h.files.WriteBytes(file.Path(), std::span<const uint8_t>(c.bytes.data(), c.bytes.size()));
    const MockPlayerLoad load = file.Load(1234);
    EXPECT_EQ(load.status, MockPlayerLoad::Status::Refused);
    EXPECT_FALSE(load.problem.empty());
    EXPECT_FALSE(load.player);
    EXPECT_FALSE(file.Exists());
    ASSERT_TRUE(h.files.FileExists(load.keptAsidePath));
    EXPECT_EQ(h.files.ReadBytes(load.keptAsidePath), c.bytes);
    // With the refused file out of the way, the next load sees no file and does not report the
    // same problem again.
    EXPECT_EQ(file.Load(1235).status, MockPlayerLoad::Status::Missing);
  }
}

// Sends commands that change different parts of the player, then compares the file with the player
// in memory. Any field that is changed but not written, or not read back, breaks the equality.
TEST(MockPlayerFileTest, ThePlayerAfterASeriesOfCommandsReloadsEqual) {
  MockHarness h;
  h.NewPlayer();
  // The rules work on the same client context as the mock, so what they charge and grant lands in
  // the player that is saved.
  GameLogicHandler rules(h.context.client);
  const auto* chest = h.config.GatchaById("chest");
  const int32_t premiumBefore = h.Player().coreInfo->currencies.Find("Premium")->amount;

  auto gacha = std::make_shared<PlayGatchaCommand>(std::string("chest"), std::nullopt, std::nullopt);
  std::vector<Currency> granted;
  gacha->OnResponded = [&](const trelk::game::proto::RespPlayGatcha& reply) {
    // The charge and the rewards are applied inside the callback, because the mock only draws. The
    // granted list is kept for the sum below.
    granted = rules.HandleGachaCurrencies(*chest, h.context.client.profile, reply.currencies);
  };
  h.Run(gacha);
  // The draw itself may pay out Premium, so the rewards are added back to the cost of 100: 20,000
  // becomes 19,900 plus whatever Premium came out.
  int32_t premiumRewards = 0;
  for (const Currency& c : granted) premiumRewards += c.currencyTemplateId == "Premium" ? c.amount : 0;
  EXPECT_EQ(h.Player().coreInfo->currencies.Find("Premium")->amount, premiumBefore - 100 + premiumRewards);

  h.Run(std::make_shared<PollCommand>());
  h.Run(std::make_shared<ResetBattleModeCommand>(std::string("slot1"), Currencies{}, Currencies{}));
  h.Run(std::make_shared<GetAllianceCommand>(std::string("mockAlliance"), true, 5));
  h.Run(std::make_shared<UpdateAllianceCommand>(std::string("Renamed"), std::string("new text"), std::string("EU"),
                                                AllianceType::Private, std::string("badge"), 120));
  h.Run(std::make_shared<CreatePrivateRoomCommand>(trelk::game::proto::PrivateRoomType::Friendly, std::nullopt,
                                                   std::nullopt));
  // Queueing an audit saves the player as well, so the file is up to date when it is loaded next.
  h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::string("3")));

  const MockPlayerLoad load = MockPlayerFile(h.files).Load(1);
  ASSERT_EQ(load.status, MockPlayerLoad::Status::Loaded);
  EXPECT_EQ(*load.player, h.Player());
  EXPECT_EQ(load.player->playerAlliance->coreInfo->name, "Renamed");
  EXPECT_EQ(load.player->playerAlliance->membersInfo->members.size(), 27u);
}

}  // namespace
