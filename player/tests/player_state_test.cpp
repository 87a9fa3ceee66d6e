/*
 * Tests the player records: their encoding as bytes, the queries on them, the battle participant
 * built from them, and the ways a received state is taken in. Several tests start from the
 * fixture's full player and change the few values they look at. Three ways of taking in a state
 * are kept apart: SetPlayer replaces the player, SetNonNullPlayerElements replaces just the parts
 * that are present, and MergeFrom combines records part by part. Encodings are judged by exact hex
 * and by equality after a round trip.
 */
#include "player/player_state.h"

#include <gtest/gtest.h>

#include "foundation/testing/hex.h"
#include "player/player_services.h"
#include "player/testing/player_fixture.h"

namespace {

using protobuf::InvalidMessageError;
using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
using namespace trelk::game::model;
using trelk::gameconfig::BattleModeType;

// Reads into a fresh object, since MergeFrom would add to what is already there.
template <class M>
M RoundTrip(const M& m) {
  M back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(m));
  return back;
}

TEST(PlayerState, FullPlayerRoundTripsAndCopiesDeeply) {
  const PlayerTO p = fixture::FullPlayer();
  const PlayerTO back = RoundTrip(p);
  EXPECT_EQ(back, p) << protobuf::FirstDifference(back, p).value_or("");
  EXPECT_EQ(MessageWriter::ToBytes(back), MessageWriter::ToBytes(p));
  EXPECT_EQ(static_cast<size_t>(p.CalculateSize()), MessageWriter::ToBytes(p).size());

  PlayerTO copy = p;
  // The change goes through the copy's own hero; if the copy shared its parts, the original would
  // show 99.
  copy.heroes->unlockedHeroes.Find("hero0")->level = 99;
  EXPECT_EQ(p.heroes->unlockedHeroes.Find("hero0")->level, 1);
  EXPECT_NE(copy, p);
}

TEST(PlayerState, RecordEncodings) {
  struct Case {
    const char* name;
    protobuf::Bytes bytes;
    const char* hex;
  };
  Currency minusFive;
  minusFive.amount = -5;
  // One tag byte and ten value bytes: a negative int32 is sign-extended to 64 bits, and a varint
  // carries 7 bits a byte.
  EXPECT_EQ(minusFive.CalculateSize(), 11);

  WinStats winZero;  // both fields at their defaults
  PlayerProfileTO profile;
  // With everything at its default the entry is 4A 00, field 9 with length 0. The entry has to be
  // written all the same, as dropping it would lose the Win key.
  profile.winStats.Add(ResultType::Win, winZero);
  BattleModeProgressTO pve;
  pve.timesPlayed = 2;
  PlayerProfileTO modes;
  // 5A 02 28 02 is field 11 holding two bytes, field 5 with the value 2; the PvELevel key leaves
  // no bytes of its own.
  modes.battleModeProgress.Add(BattleModeType::PvELevel, pve);
  PlayerAdditionalInfoTO stages;
  // Written unpacked, so the tag 28 comes before both values, 2 and 9.
  stages.completedPassiveTutorialStages = {PassiveTutorialStage::FirstTimeHeroLevelUp,
                                           PassiveTutorialStage::ShowAlliance};
  PlayerAdditionalInfoTO icons;
  SpecialIconInfo none;
  none.timesWon = 1;
  icons.pastIcons.Add(LeaderboardChampion::None, none);
  FreeGachaTO free;
  free.gatchaId = "g";
  PlayerInfoTO card;
  card.playerId = "p";
  BattleParticipantTO participant;
  participant.playerId = "a";
  participant.teamId = 1;
  PlayerHeroTO bare;
  bare.heroTemplateId = "k";
  AllianceCoreTO open;
  open.description = "";
  AlliancePlayerInfo member;
  member.expiration = -1;

  const Case cases[] = {
      {"Currency amount -5", MessageWriter::ToBytes(minusFive), "10 FB FF FF FF FF FF FF FF FF 01"},
      {"win stats of defaults", MessageWriter::ToBytes(profile), "4A 00"},
      {"PvELevel progress", MessageWriter::ToBytes(modes), "5A 02 28 02"},
      {"passive stages", MessageWriter::ToBytes(stages), "28 02 28 09"},
      {"icon None in pastIcons", MessageWriter::ToBytes(icons), "3A 02 18 01"},
      {"free gacha without end", MessageWriter::ToBytes(free), "0A 01 67"},
      {"card without poll time", MessageWriter::ToBytes(card), "0A 01 70"},
      {"participant id and team", MessageWriter::ToBytes(participant), "0A 01 61 10 01"},
      {"hero with defaults", MessageWriter::ToBytes(bare), "0A 01 6B"},
      {"alliance core, empty description", MessageWriter::ToBytes(open), "22 00"},
      {"member expiration -1", MessageWriter::ToBytes(member),
       "20 FF FF FF FF FF FF FF FF FF 01"},
      {"empty player", MessageWriter::ToBytes(PlayerTO{}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHex(c.bytes), c.hex) << c.name;

  PlayerProfileTO backProfile = RoundTrip(profile);
  // The map keys were not in the bytes, so these lookups show that the reader takes a missing enum
  // key as the value 0.
  ASSERT_NE(backProfile.winStats.Find(ResultType::Win), nullptr);
  EXPECT_EQ(RoundTrip(modes).battleModeProgress.Find(BattleModeType::PvELevel)->timesPlayed, 2);
  EXPECT_EQ(RoundTrip(stages).completedPassiveTutorialStages, stages.completedPassiveTutorialStages);
  EXPECT_NE(RoundTrip(icons).pastIcons.Find(LeaderboardChampion::None), nullptr);

  // Fields 3 to 5 of a participant are no fields: skipped.
  BattleParticipantTO skipped;
  // By tag: field 3 is 5, field 4 is the text x, field 5 is 7, and field 2 is 2. The team id comes
  // last, so it is read correctly only if each skip uses the right length.
  MessageReader::MergeFrom(skipped, Hex("18 05 22 01 78 28 07 10 02"));
  BattleParticipantTO two;
  two.teamId = 2;
  EXPECT_EQ(skipped, two);
}

TEST(PlayerState, DuplicateMapKeysFailTheRead) {
  // In the third input the first entry has no key and so means Win, while the second writes key 0
  // outright; both name the same record.
  const char* inputs[] = {
      "12 03 0A 01 61 12 03 0A 01 61",  // two heroes "a"
      "22 02 08 01 22 02 08 01",        // two decks 1
      "4A 00 4A 02 08 00",              // two win stats Win
      "0A 03 0A 01 71 0A 03 0A 01 71",  // two quests "q"
  };
  // A failed read can leave its target partly filled, so each input gets an object of its own.
  PlayerHeroesTO heroes;
  EXPECT_THROW(MessageReader::MergeFrom(heroes, Hex(inputs[0])), InvalidMessageError);
  ASSERT_EQ(heroes.unlockedHeroes.Count(), 1);  // what was read before stays
  PlayerProfileTO decks;
  EXPECT_THROW(MessageReader::MergeFrom(decks, Hex(inputs[1])), InvalidMessageError);
  PlayerProfileTO wins;
  EXPECT_THROW(MessageReader::MergeFrom(wins, Hex(inputs[2])), InvalidMessageError);
  PlayerQuestsProgressTO quests;
  EXPECT_THROW(MessageReader::MergeFrom(quests, Hex(inputs[3])), InvalidMessageError);
  // An absent string key fails too.
  PlayerHeroesTO keyless;
  // The hero here has field 2 alone. An enum key has 0 to fall back on, a string key has nothing.
  EXPECT_THROW(MessageReader::MergeFrom(keyless, Hex("12 02 10 01")), InvalidMessageError);
}

TEST(PlayerState, Queries) {
  PlayerTO p = fixture::FullPlayer();
  PlayerHeroTO* hero = p.heroes->GetUnlockedHeroByTemplateId("hero1");
  ASSERT_NE(hero, nullptr);
  hero->level = 12;
  EXPECT_EQ(p.heroes->unlockedHeroes.Find("hero1")->level, 12);  // the record itself
  EXPECT_EQ(p.heroes->GetUnlockedHeroByTemplateId("nobody"), nullptr);

  PlayerProfileTO& profile = *p.profile;
  EXPECT_EQ(profile.GetCurrentDeck(), profile.decks.Find(1));
  // The same hero twice in one deck is accepted; index 7 names no deck and simply gives false.
  profile.decks.Find(2)->heroes = {"x", "x"};
  EXPECT_TRUE(profile.IsHeroInDeck("x", 2));
  EXPECT_FALSE(profile.IsHeroInDeck("x", 7));
  EXPECT_EQ(profile.decks.Count(), 3);  // no deck was made
  // No deck has index 9, so the current deck is null and IsHeroInCurrentDeck has to answer false
  // without one.
  profile.currentDeckIndex = 9;
  EXPECT_EQ(profile.GetCurrentDeck(), nullptr);
  EXPECT_FALSE(profile.IsHeroInCurrentDeck("hero1"));

  struct Ready {
    int32_t amount, required;
    bool completed, ready;
  };
  // Ready means the amount has reached what is required, the limit included, so 0 of 0 is ready.
  // The last case shows that a completed quest still counts as ready.
  for (Ready c : {Ready{5, 5, false, true}, Ready{4, 5, false, false}, Ready{0, 0, false, true},
                  Ready{6, 5, true, true}}) {
    QuestsProgressTO q;
    q.amount = c.amount;
    q.amountRequired = c.required;
    q.completed = c.completed;
    EXPECT_EQ(q.IsReadyToComplete(), c.ready) << c.amount << "/" << c.required;
  }

  common::SimulatedTime clock;
  BundleInfoTO bundle;
  bundle.state = BundleState::Available;
  bundle.availableUntilTime = 1000;
  // The end time is exclusive: 1000 is too late, 999 is the last time that counts.
  clock.time = 1000;
  EXPECT_FALSE(bundle.IsAvailable(clock));
  clock.time = 999;
  EXPECT_TRUE(bundle.IsAvailable(clock));
  for (BundleState s : {BundleState::Purchased, BundleState::Complete, BundleState::Unavailable}) {
    bundle.state = s;
    EXPECT_FALSE(bundle.IsAvailable(clock));
  }

  PlayerInfoTO card;
  EXPECT_FALSE(card.IsOnline(5, 10));  // no poll time: never online
  card.lastPollTime = 1000;
  // The second argument is a span in minutes: 10 of them are 600000 ms, so a poll at 1000 counts
  // up to 600999 and no longer at 601000.
  EXPECT_TRUE(card.IsOnline(1000 + 10 * 60000 - 1, 10));
  EXPECT_FALSE(card.IsOnline(1000 + 10 * 60000, 10));
}

TEST(PlayerState, AsParticipantInBattle) {
  PlayerTO p = fixture::FullPlayer();
  // The middle hero is not owned: it is left out, and the other two keep the deck's order.
  p.profile->decks.Find(1)->heroes = {"hero0", "stranger", "hero2"};
  for (BattleModeType mode : {BattleModeType::PvELevel, BattleModeType::DeathMatch}) {
    BattleParticipantTO b = p.AsParticipantInBattle(mode);
    EXPECT_EQ(b.playerId, p.playerId);
    EXPECT_EQ(b.teamId, 1);
    ASSERT_EQ(b.heroes.size(), 2u);
    EXPECT_EQ(b.heroes[0], *p.heroes->unlockedHeroes.Find("hero0"));
    EXPECT_EQ(b.heroes[1], *p.heroes->unlockedHeroes.Find("hero2"));
    ASSERT_TRUE(b.playerInfo);
    // The whole card is compared, so any field besides name, level and portrait must be at its
    // default, the player id included.
    PlayerInfoTO expected;
    expected.name = "Player One";
    expected.level = 42;
    expected.portrait = "icon-3";
    EXPECT_EQ(*b.playerInfo, expected);
    EXPECT_EQ(b.trophyCount, 0);
    EXPECT_FALSE(b.isBot);
  }
  p.profile->currentDeckIndex = 5;
  EXPECT_TRUE(p.AsParticipantInBattle(BattleModeType::Coop).heroes.empty());
}

TEST(PlayerState, IsCurrentPlayerDeckNotFilled) {
  struct Case {
    int32_t owned, deck, max;
    bool notFilled;
  };
  // The deck has to reach the smaller of owned and max. With 2 owned and max 3, a deck of 2 is
  // filled; with 5 owned and max 3, a deck of 2 is not.
  for (Case c : {Case{2, 2, 3, false}, Case{2, 1, 3, true}, Case{5, 3, 3, false},
                 Case{0, 0, 3, false}, Case{5, 2, 3, true}}) {
    PlayerTO p;
    for (int32_t i = 0; i < c.owned; ++i) {
      PlayerHeroTO h;
      h.heroTemplateId = "h" + std::to_string(i);
      p.heroes.GetOrCreate().unlockedHeroes.Add(*h.heroTemplateId, h);
    }
    // Makes the heroes part exist for the case with 0 owned too, so that it tests an empty
    // collection and not a missing part.
    p.heroes.GetOrCreate();
    HeroDeck deck;
    for (int32_t i = 0; i < c.deck; ++i) deck.heroes.push_back("unowned");  // counted as they stand
    // Key 0 is where a new profile's current deck index points.
    p.profile.emplace().decks.Add(0, deck);
    EXPECT_EQ(p.IsCurrentPlayerDeckNotFilled(c.max), c.notFilled)
        << c.owned << " owned, deck of " << c.deck;
  }
  PlayerTO noParts;
  // Missing parts or a missing current deck count as not filled.
  EXPECT_TRUE(noParts.IsCurrentPlayerDeckNotFilled(3));
  PlayerTO noDeck = fixture::FullPlayer();
  noDeck.profile->currentDeckIndex = 77;
  EXPECT_TRUE(noDeck.IsCurrentPlayerDeckNotFilled(3));
}

TEST(PlayerState, ReceivedStatesReplaceAndAreNeverMerged) {
  UserProfile user;
  user.SetPlayer(fixture::FullPlayer());
  EXPECT_EQ(user.playerId, "player-1");
  const PlayerTO before = *user.player;

  // Only the core part: it is replaced, the nine other fields stay.
  PlayerTO header;
  header.playerId = "someone-else";
  header.coreInfo.emplace().allianceId = "other";
  // Taken before the move; the pointer stays good because ownership of the part passes on and
  // nothing is copied.
  const PlayerCoreTO* sent = header.coreInfo.get();
  user.SetNonNullPlayerElements(std::move(header));
  EXPECT_EQ(user.player->coreInfo.get(), sent);  // the received object itself
  EXPECT_EQ(user.player->coreInfo->allianceId, "other");
  EXPECT_TRUE(user.player->coreInfo->currencies.empty());  // nothing of the local part survives
  // The expected state keeps the id from before, so the header's someone-else is not taken over.
  PlayerTO expected = before;
  expected.coreInfo = *user.player->coreInfo;
  EXPECT_EQ(*user.player, expected);

  // A present but empty quest part leaves no quest progress; absent parts cannot remove.
  PlayerTO emptyQuests;
  emptyQuests.questsProgress.emplace();
  user.SetNonNullPlayerElements(std::move(emptyQuests));
  ASSERT_TRUE(user.player->questsProgress);
  EXPECT_TRUE(user.player->questsProgress->questsProgress.empty());
  user.SetNonNullPlayerElements(PlayerTO{});
  EXPECT_TRUE(user.player->heroes && user.player->profile && user.player->playerAlliance);

  // One hero in the header leaves exactly one owned hero.
  PlayerTO oneHero;
  PlayerHeroTO h;
  h.heroTemplateId = "solo";
  oneHero.heroes.emplace().unlockedHeroes.Add("solo", h);
  user.SetNonNullPlayerElements(std::move(oneHero));
  EXPECT_EQ(user.player->heroes->unlockedHeroes.Count(), 1);

  // The sync replaces everything: parts it lacks become absent.
  PlayerTO sync;
  sync.playerId = "player-2";
  sync.profile.emplace().level = 3;
  user.SetPlayer(std::move(sync));
  EXPECT_EQ(user.playerId, "player-2");
  EXPECT_FALSE(user.player->coreInfo);
  EXPECT_FALSE(user.player->heroes);
  EXPECT_EQ(user.player->profile->level, 3);
}

TEST(PlayerState, MergeFollowsThePerPartTable) {
  PlayerTO local = fixture::FullPlayer();
  PlayerTO other;
  local.MergeFrom(other);
  EXPECT_FALSE(local.playerId);  // takes the other's id, also when absent

  PlayerTO empty;
  PlayerTO withCore;
  withCore.coreInfo.emplace().nextQuestsResetTime = 5;
  empty.MergeFrom(withCore);
  ASSERT_TRUE(empty.coreInfo);
  EXPECT_EQ(empty.coreInfo->nextQuestsResetTime, 5);

  PlayerTO a = fixture::FullPlayer();
  PlayerTO b;
  // The profile is present with its level and name unset, so merging takes those over as well,
  // while lists append and decks are replaced by key.
  PlayerProfileTO& bp = b.profile.emplace();
  bp.mapTokens = {"new"};
  HeroDeck d;
  d.deckIndex = 1;
  d.heroes = {"only"};
  bp.decks.Add(1, d);  // same key: replaced, not merged
  HeroDeck d9;
  d9.deckIndex = 9;
  bp.decks.Add(9, d9);
  PlayerBattleConnectionTO& bc = b.battleConnection.emplace();
  bc.lastBattleConfigInfo.emplace().version = "58";  // nested: merged
  a.MergeFrom(b);
  EXPECT_EQ(a.profile->level, 0);  // scalars take the other value
  EXPECT_FALSE(a.profile->playerName);
  EXPECT_EQ(a.profile->mapTokens,
            (std::vector<std::string>{"level-1", "level-2", "level-3", "new"}));
  EXPECT_EQ(a.profile->decks.Find(1)->heroes, std::vector<std::string>{"only"});
  EXPECT_EQ(a.profile->decks.Count(), 4);
  EXPECT_EQ(a.battleConnection->lastBattleConfigInfo->version, "58");
  // Merged into the held record, whose strings take the other's, absent ones too.
  EXPECT_FALSE(a.battleConnection->lastBattleConfigInfo->urlToDownload);
  EXPECT_EQ(a.battleConnection->lastBattleParticipants.size(), 2u);  // nothing appended
  EXPECT_FALSE(a.battleConnection->lastBattleId);

  // Collectibles, additional info and linked accounts.
  PlayerTO c = fixture::FullPlayer();
  PlayerTO other2;
  PlayerAdditionalCollectiblesTO& dc = other2.additionalCollectibles.emplace();
  dc.unlockedIconIds = {"icon-9"};
  dc.freeGachas.emplace_back().gatchaId = "ad-chest";  // lists append, even a repeated id
  // Left at the default state, which shows below that the bundle held under this key was replaced
  // whole.
  BundleInfoTO replaced;
  replaced.iapId = "bundle-1";
  dc.bundles.Add("bundle-1", replaced);
  PlayerAdditionalInfoTO& di = other2.additionalInfo.emplace();
  di.iconInfo.emplace().timesWon = 5;
  di.currencyBoosts.emplace_back();
  // Present but empty, which is enough to clear the accounts held; an absent part would leave them
  // alone.
  other2.linkedAccounts.emplace();
  c.MergeFrom(other2);
  EXPECT_EQ(c.additionalCollectibles->unlockedIconIds,
            (std::vector<std::string>{"icon-1", "icon-3", "icon-9"}));
  EXPECT_EQ(c.additionalCollectibles->freeGachas.size(), 2u);
  EXPECT_EQ(c.additionalCollectibles->bundles.Find("bundle-1")->state, BundleState::Unavailable);
  EXPECT_EQ(c.additionalInfo->iconInfo->timesWon, 5);
  EXPECT_EQ(c.additionalInfo->iconInfo->icon, LeaderboardChampion::None);  // merged, scalars taken
  ASSERT_TRUE(c.additionalInfo->settings);                                  // absent there: kept
  EXPECT_TRUE(c.additionalInfo->settings->musicOn);
  EXPECT_EQ(c.additionalInfo->currencyBoosts.size(), 2u);
  EXPECT_EQ(c.additionalInfo->pastIcons.Count(), 1);
  EXPECT_EQ(c.additionalInfo->playedPvEGames, 0);
  EXPECT_EQ(*c.linkedAccounts, PlayerLinkedAccountsTO{});
  EXPECT_EQ(c.heroes->unlockedHeroes.Count(), 3);  // a part absent there stays
}

TEST(UserProfileState, TutorialStagesAndLastBattle) {
  UserProfile user;
  // No player has been set yet; the query answers false instead of reading through it.
  EXPECT_FALSE(user.HasFinishedTutorial());
  user.SetPlayer(fixture::FullPlayer());
  EXPECT_TRUE(user.HasFinishedTutorial());  // End is 100
  EXPECT_FALSE(user.IsInBattleTutorialStage());
  user.player->additionalInfo->lastCompletedTutorialStage = trelk::model::tutorial::TutorialStage::TriggerSpell;
  EXPECT_TRUE(user.IsInBattleTutorialStage());
  user.ClearLastBattleData();
  EXPECT_FALSE(user.player->battleConnection->lastBattleTicket);
  EXPECT_FALSE(user.player->battleConnection->lastBattleId);
  EXPECT_EQ(user.player->battleConnection->battleHost, "battle.example");
}

}  // namespace
