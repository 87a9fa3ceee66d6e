/*
 * Builds a filled player record and a filled notification as test data. FullPlayer scales
 * currencies, heroes, spells, mode progresses and quests by the given PlayerSize, while
 * FullNotification has fixed contents. Both use the small helpers at the top, which derive ids and
 * numbers from an index, so repeated calls give equal records while neighbouring entries differ.
 * Each map entry is added under the id or number that its record carries itself, which keeps key
 * and record in agreement.
 */
#include "player/testing/player_fixture.h"

#include <string>

namespace trelk::game::model::fixture {

namespace {

// The number is turned into text first, so + joins strings: "hero" and 2 give "hero2". Adding the
// bare number would move the pointer instead.
std::string Id(const char* prefix, int32_t i) { return prefix + std::to_string(i); }

// With no spells the map stays empty, but currentSpellTemplateId is still set to the id that the
// first spell would have.
PlayerHeroTO Hero(int32_t i, int32_t spells) {
  PlayerHeroTO h;
  h.heroTemplateId = Id("hero", i);
  // Levels run from 1 to 15 and then start again: index 14 gives 15 and index 15 gives 1.
  h.level = 1 + i % 15;
  h.currentSkinId = Id("skin", i);
  h.unlockedSkinIds = {Id("skin", i), Id("skinB", i)};
  for (int32_t s = 0; s < spells; ++s) {
    PlayerHeroSpellTO spell;
    spell.spellLevel = 1 + s;
    // Each hero has a block of ten ids, so hero 2 gets spell20, spell21 and so on. From the
    // eleventh spell the ids reach into the next hero's block, yet they stay distinct within one
    // hero's map.
    spell.spellTemplateId = Id("spell", i * 10 + s);
    h.unlockedSpells.Add(*spell.spellTemplateId, spell);
  }
  h.currentSpellTemplateId = Id("spell", i * 10);
  return h;
}

BattleParticipantTO Participant(int32_t i, const PlayerHeroTO& hero) {
  BattleParticipantTO p;
  p.playerId = Id("player", i);
  // Teams alternate by index: 1 gives team 2 and 2 gives team 1.
  p.teamId = 1 + i % 2;
  p.trophiesForWin = 30;
  // Draw and loss take trophies away, so the record also carries negative numbers.
  p.trophiesForDraw = -2;
  p.trophiesForLose = -25;
  p.trophyCount = 1200 + i;
  p.heroes = {hero};
  // emplace creates the nested record and returns a reference to it, so the lines below write
  // straight into the participant. The rest of the code fills its nested records in the same way.
  PlayerInfoTO& info = p.playerInfo.emplace();
  // The id and the trophy count are copied from the participant so that both places agree.
  info.playerId = p.playerId;
  info.name = Id("name", i);
  info.portrait = "portrait";
  info.trophyCount = p.trophyCount;
  info.level = 20;
  info.nameSeqId = "7";
  info.lastPollTime = 1700000000000;
  // Odd indexes are bots, so a pair of neighbouring participants has one bot and one that is not.
  p.isBot = i % 2 == 1;
  p.damageReceivedPercentage = 50;
  return p;
}

}  // namespace

// A size of 0 leaves its collection empty, but the nested records around it exist all the same.
PlayerTO FullPlayer(const PlayerSize& size) {
  PlayerTO p;
  p.playerId = "player-1";

  PlayerCoreTO& core = p.coreInfo.emplace();
  core.blacklisted = true;
  core.allianceId = "alliance-1";
  core.allianceRole = AllianceRole::Lord;
  core.pendingJoinAllianceNotificationId = "pending";
  for (int32_t i = 0; i < size.currencies; ++i) {
    // Index 0 is a plain currency; the others have the form of a bound key, such as
    // "HeroPiecehero2".
    std::string id = i == 0 ? "Coins" : Id("HeroPiecehero", i);
    // Amounts follow 100 * i + 7 except for index 1, which is negative: 7, -5, 207, 307.
    core.currencies.Add(id, Currency(id, i == 1 ? -5 : 100 * i + 7));
  }
  core.nextQuestsResetTime = 1700000000000;

  PlayerHeroesTO& heroes = p.heroes.emplace();
  for (int32_t i = 0; i < size.heroes; ++i) {
    // Hero derives its template id from the same index, so the key matches the record.
    heroes.unlockedHeroes.Add(Id("hero", i), Hero(i, size.spellsPerHero));
  }

  PlayerProfileTO& profile = p.profile.emplace();
  profile.playerName = "Player One";
  profile.playerProfileIconId = "icon-3";
  profile.level = 42;
  for (int32_t d = 1; d <= 3; ++d) {
    HeroDeck deck;
    deck.deckIndex = d;
    // Each deck starts one hero further on and wraps at the end: with 4 heroes, deck 3 holds
    // hero3, hero0 and hero1. The bound on size.heroes keeps a small deck from listing a hero
    // twice and, with no heroes, keeps the modulo from dividing by zero.
    for (int32_t k = 0; k < 3 && k < size.heroes; ++k) deck.heroes.push_back(Id("hero", (d + k) % size.heroes));
    profile.decks.Add(d, deck);
  }
  // Decks are numbered from 1, so this is the first one.
  profile.currentDeckIndex = 1;
  profile.totalTrophyScore = 2450;
  profile.currentLeague = "gold";
  for (int32_t i = 0; i < 4; ++i) {
    BattleSlotTO slot;
    slot.battleSlotId = Id("slot", i);
    slot.worldMapNodeId = Id("node", i);
    profile.battleSlots.Add(*slot.battleSlotId, slot);
  }
  for (ResultType r : {ResultType::Win, ResultType::Lose, ResultType::WinMVP}) {
    WinStats w;
    w.resultType = r;
    // Adding the number of the result makes each amount different, so mixed-up entries would be
    // noticed.
    w.amount = 10 + static_cast<int32_t>(r);
    profile.winStats.Add(r, w);
  }
  profile.mapTokens = {"level-1", "level-2", "level-3"};
  for (int32_t i = 0; i < size.modeProgresses; ++i) {
    BattleModeProgressTO m;
    // Modes are taken by number, starting at 1. The cast does not check that a number names a
    // mode, so a large modeProgresses runs past the named ones.
    m.battleMode = static_cast<BattleModeType>(i + 1);
    m.initialStartTime = 1700000000000 + i;
    m.timesPlayed = i + 1;
    profile.battleModeProgress.Add(m.battleMode, m);
  }

  PlayerBattleConnectionTO& connection = p.battleConnection.emplace();
  connection.lastBattleId = "battle-9";
  connection.lastBattleTicket = "ticket";
  if (size.heroes > 0) {
    // The heroes are made anew rather than taken from the map, so both participants exist even
    // when size.heroes is 1, and each hero has one spell whatever spellsPerHero says.
    connection.lastBattleParticipants = {Participant(1, Hero(0, 1)), Participant(2, Hero(1, 1))};
  }
  connection.battleHost = "battle.example";
  connection.battlePort = 9933;
  connection.battleSeed = -123456;
  proto::ConfigInfo& info = connection.lastBattleConfigInfo.emplace();
  info.version = "57";
  info.urlToDownload = "https://cdn.example/configs";
  connection.selectedMapLevelTemplateId = "level-3";
  connection.selectedBattleSlotId = "slot-1";
  connection.selectedWorldMapNodeId = "node-1";

  PlayerAdditionalCollectiblesTO& collectibles = p.additionalCollectibles.emplace();
  collectibles.unlockedAllianceBadgeIconIds = {"badge-1", "badge-2"};
  collectibles.unlockedIconIds = {"icon-1", "icon-3"};
  collectibles.openedOneTimeGatchas = {"starter"};
  FreeGachaTO free;
  free.gatchaId = "ad-chest";
  free.endTimeMS = 1700000100000;
  collectibles.freeGachas = {free};
  BundleInfoTO bundle;
  bundle.iapId = "bundle-1";
  bundle.state = BundleState::Available;
  bundle.availableUntilTime = 1700000200000;
  bundle.gachaId = "bundle-chest";
  collectibles.bundles.Add(*bundle.iapId, bundle);

  PlayerAdditionalInfoTO& additional = p.additionalInfo.emplace();
  additional.nameSeqId = "7";
  additional.playedPvEGames = 31;
  BoostedCurrentyTO boost;
  boost.currencyType = CurrencyType::Premium;
  boost.boostedPercentage = 50;
  boost.endTimeMS = 1700000300000;
  additional.currencyBoosts = {boost};
  additional.lastCompletedTutorialStage = TutorialStage::End;
  additional.completedPassiveTutorialStages = {PassiveTutorialStage::FirstTimeHeroLevelUp,
                                               PassiveTutorialStage::ShowAlliance};
  SpecialIconInfo icon;
  icon.icon = LeaderboardChampion::HallOfFameSecond;
  icon.expiryTime = 1700000400000;
  icon.timesWon = 2;
  additional.iconInfo = icon;
  // The current icon and the entry in pastIcons are filled from the same record, so both show the
  // same count and expiry.
  additional.pastIcons.Add(icon.icon, icon);
  PlayerSettingsTO& settings = additional.settings.emplace();
  settings.controlLayout = ControlLayout::RightHand;
  settings.soundEffectsOn = true;
  settings.musicOn = true;
  settings.language = trelk::i18n::Language::German;

  AllianceTO& alliance = p.playerAlliance.emplace();
  // The same id stands in the player's core record, in the alliance's core record and in its
  // member list; change them together.
  alliance.id = "alliance-1";
  AllianceCoreTO& allianceCore = alliance.coreInfo.emplace();
  allianceCore.id = "alliance-1";
  allianceCore.name = "Knights";
  allianceCore.seqId = "3";
  allianceCore.description = "";
  allianceCore.leader = "player-1";
  allianceCore.location = "EU";
  allianceCore.allianceType = AllianceType::Private;
  allianceCore.badgeId = "badge-1";
  allianceCore.requiredTrophies = 800;
  allianceCore.totalTrophies = 40000;
  AllianceMembersTO& members = alliance.membersInfo.emplace();
  members.id = "alliance-1";
  for (int32_t i = 0; i < 3; ++i) {
    AlliancePlayerInfo m;
    m.memberId = Id("player", i);
    m.trophyCount = 1000 + i;
    // The roles are the numbers 0, 1 and 2, so the three members all differ in role.
    m.allianceRole = static_cast<AllianceRole>(i);
    m.expiration = -1;
    members.members.push_back(m);
  }

  PlayerQuestsProgressTO& quests = p.questsProgress.emplace();
  for (int32_t i = 0; i < size.quests; ++i) {
    QuestsProgressTO q;
    q.questId = Id("quest", i);
    q.amount = i;
    q.amountRequired = 5;
    // Completion follows the index and not the amount: quest 3 is completed at 3 of 5, while quest
    // 5 is open at 5 of 5.
    q.completed = i % 3 == 0;
    quests.questsProgress.Add(*q.questId, q);
  }

  PlayerLinkedAccountsTO& linked = p.linkedAccounts.emplace();
  linked.playerId = "player-1";
  linked.linkedFacebookId = "fb";
  linked.linkedGooglePlayId = "gp";
  linked.linkedGameCenterId = "gc";
  return p;
}

// The type says Message, yet payloads of other kinds are filled too, so a single record covers
// many nested types at once.
NotificationTO FullNotification() {
  NotificationTO n;
  n.notificationType = NotificationType::Message;
  n.notificationId = "n-1";
  n.expirationDate = 1700000000000;
  // The first emplace creates the payload and the second the message inside it.
  ChatMessageTO& line = n.messageNotificationTO.emplace().message.emplace();
  line.senderId = "s";
  line.roomId = "r";
  line.timeOfSending = 12;
  line.isRead = true;
  line.text = "hi";
  BattleRewardsNotificationTO& rewards = n.battleRewardsNotificationTO.emplace();
  rewards.battleId = "b";
  rewards.rewardedCurrencies = {Currency("Coins", 10), Currency("Keys", -1)};
  rewards.trophyChange = -3;
  rewards.resultType = ResultType::LoseMVP;
  rewards.mapLevelTemplateId = "m";
  rewards.battleModeType = gameconfig::BattleModeType::Coop;
  BattleWaitingNotificationTO& lobby = n.battleWaitingNotificationTO.emplace();
  lobby.participants = {Participant(3, Hero(4, 2))};
  lobby.battleHost = "h";
  lobby.battlePort = 1;
  lobby.ready = true;
  lobby.configInfo.emplace().version = "3";
  lobby.battleId = "b";
  lobby.battleSeed = -1;
  lobby.kickedPlayerId = "k";
  lobby.joinedBattleLobby = true;
  n.battleReadyNoticationTO.emplace().participants = {Participant(5, Hero(6, 1))};
  n.battleCancelledNotificationTO.emplace().battleId = "b";
  BattleStartNotificationTO& start = n.battleStartNotificationTO.emplace();
  start.startTime = 1700000000500;
  start.costs = {Currency("Tickets", 1)};
  n.gatchaRewardNotificationTO.emplace().gatchaId = "g";
  QuestsProgressTO q;
  q.questId = "q";
  q.amount = 2;
  q.amountRequired = 3;
  q.completed = true;
  n.updatedQuestsNotificationTO.emplace().questsProgress.emplace().questsProgress.Add("q", q);
  n.kickedFromAllianceNotificationTO.emplace().kickedPlayerId = "k";
  BundleInfoTO bundle;
  bundle.iapId = "i";
  bundle.state = BundleState::Purchased;
  bundle.availableUntilTime = 9;
  bundle.gachaId = "g";
  // This is a list and not a map keyed by iapId as in FullPlayer, so it can hold the same bundle
  // twice.
  n.unlockedBundleNotificationTO.emplace().unlockedBundles = {bundle, bundle};
  LeaderboardRewardsNotificationTO& season = n.leaderboardRewardsNotificationTO.emplace();
  season.currencies = {Currency("Premium", 5)};
  SpecialIconInfo& icon = season.iconInfo.emplace();
  icon.icon = LeaderboardChampion::LastLeagueSeasonThird;
  icon.expiryTime = 4;
  icon.timesWon = 1;
  season.gachaId = "g";
  season.position = 3;
  LeagueChangeNotificationTO& league = n.leagueChangeNotificationTO.emplace();
  league.newLeagueId = "gold";
  league.firstTime = true;
  league.gachaId = "g";
  // The temporary participant serves only to produce a player info; its hero and trophy values are
  // dropped with it.
  n.friendRequestNotificationTO.emplace().requestFromPlayerInfo = Participant(7, Hero(0, 0)).playerInfo;
  return n;
}

}  // namespace trelk::game::model::fixture
