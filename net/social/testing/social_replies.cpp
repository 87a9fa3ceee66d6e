/*
 * Sends one request of a chosen kind through the client's own commands, rules or screens, answers
 * it with the given bytes and reports the first rule that broke. FeedSocialReply reads the bytes
 * on its own as the kind's reply type, lets the kind's sender fill the recording session in Env,
 * and wraps the queued commands' callbacks with counters. Handlers run inside Answer, so the
 * wrapping has to come before it. Afterwards the views, the counters and the local player's id are
 * compared with what the separate reading predicts.
 */
#include "net/social/testing/social_replies.h"

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/common/clocks.h"
#include "net/backend/login_commands.h"
#include "net/social/social_screens.h"
#include "net/social/testing/recording_social_ui.h"
#include "net/social/testing/social_fixture.h"
#include "player/game_logic.h"

namespace social_testing {

namespace {

namespace tp = trelk::game::proto;
namespace gm = trelk::game::model;
using Bytes = std::span<const uint8_t>;

// A page of friends of exactly the page size asks for the next one; the same
// bytes answer it again, this many times at most.
constexpr int32_t kMaxAnswers = 4;
constexpr int64_t kServerNowMs = 1700000000000;

// The world of one fed reply, built fresh for each so that no state carries over to the next.
// Members point at earlier ones (client at config, logic at client and rpc), so their order
// matters, and an Env must stay where it was built. The screens come last and are therefore
// released first, while the logic and the UI they were made with still exist.
struct Env {
  trelk::gameconfig::GameConfig config = SocialConfig();
  OfflineClientContext client{&config};
  RecordingRpcService rpc;
  SocialLogicHandler logic{client, rpc};
  RecordingSocialUi ui;
  common::SimulatedTime serverTime;
  int32_t delivered = 0;
  int32_t failed = 0;
  std::optional<std::string> broken;
  // Set by the kinds whose reply replaces the local player.
  std::function<std::optional<std::string>()> expectedPlayerId = [] {
    return std::optional<std::string>("me");
  };
  // Held until the replies are in, as a shown screen would be.
  std::vector<std::shared_ptr<void>> screens;

  Env() {
    // The starting player is set up so that the senders have something to work with: 600 Premium
    // covers the configured alliance price of 500, and owning a1 puts the player in the same
    // alliance as the member p2 that Administer shows.
    serverTime.time = kServerNowMs;
    gm::PlayerTO me;
    me.playerId = "me";
    auto& core = me.coreInfo.GetOrCreate();
    core.currencies.Add("Premium", gm::Currency("Premium", 600));
    core.currencies.Add("Coins", gm::Currency("Coins", 40));
    core.allianceId = "a1";
    core.allianceRole = gm::AllianceRole::Owner;
    auto& alliance = me.playerAlliance.GetOrCreate();
    alliance.id = "a1";
    alliance.coreInfo.GetOrCreate().id = "a1";
    me.profile.GetOrCreate().playerName = "Me";
    client.profile.SetPlayer(std::move(me));
  }

  void Broken(std::string why) {
    // Keeps the first reason and drops later ones, since one broken rule often sets off others.
    if (!broken) broken = std::move(why);
  }
  // Takes any arguments, so one counter fits callbacks of different signatures. It captures this,
  // so the callback must not outlive the Env.
  auto Count() {
    return [this](const auto&...) { ++delivered; };
  }
};

// For a caller who only waits for the reply.
auto Ignore() {
  return [](const auto&...) {};
}

// Read, re-written and read again: the same bytes and an equal message.
template <class M>
bool Readable(Bytes bytes, Env& env) {
  // M must be the reply type the kind's command reads, because the result is later held against
  // what that command did. A body that cannot be parsed is an ordinary outcome and returns false;
  // the env is marked broken just for a message that was read and then does not survive being
  // written.
  M m;
  try {
    protobuf::MessageReader::MergeFrom(m, bytes);
  } catch (const protobuf::InvalidMessageError&) {
    return false;
  }
  const protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  // The size is computed apart from the writing, so a field counted but not written, or written
  // but not counted, shows up here.
  if (static_cast<int64_t>(first.size()) != m.CalculateSize()) {
    env.Broken("size differs from the bytes written");
  }
  M again;
  try {
    protobuf::MessageReader::MergeFrom(again, first);
  } catch (const protobuf::InvalidMessageError& e) {
    // Known, and the message runtime's to settle: the read budget is a
    // multiple of the input's size, so a reply padded with parts that merge
    // away (empty repeats of a nested message) reads, while its shorter
    // re-written form, holding the same records, is over budget.
    const bool shrankOverBudget =
        first.size() < bytes.size() &&
        std::string_view(e.what()).find("would allocate more than its input allows") !=
            std::string_view::npos;
    if (!shrankOverBudget) env.Broken(std::string("the re-written reply is refused: ") + e.what());
    // Still true: the question is whether the original body reads, and it did.
    return true;
  }
  // The first written form is compared with the second, not with the input, because the input may
  // hold the same message in another encoding.
  if (protobuf::MessageWriter::ToBytes(again) != first) {
    env.Broken("written bytes read back differently");
  }
  // Comparing a copy of the second reading with the first message checks copying, equality and the
  // round trip at once.
  const M copy = again;
  if (!(copy == m)) env.Broken("a copy of the read-back reply differs");
  return true;
}

// Ranked rows: best first, the first ranked 1, a shared rank only on equal
// trophies, and never beyond the row's place.
template <class Row, class Trophies>
void CheckRanks(Env& env, const std::vector<RankedRow<Row>>& rows, Trophies trophies,
                bool numbered) {
  // Places count from 1. With numbered set, the rank must equal the place. Otherwise ties may
  // share one: trophies 90, 90, 80 may be ranked 1, 1, 3, while 1, 1, 2 is refused, because the
  // third row is neither at its place nor tied with the row above.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t place = static_cast<int32_t>(i + 1);
    const int32_t rank = rows[i].rank;
    if (numbered ? rank != place : (rank < 1 || rank > place)) env.Broken("a rank out of place");
    // The first row has no row above to compare with; its rank is already pinned to 1 by the check
    // before.
    if (i == 0) continue;
    if (trophies(rows[i].row) > trophies(rows[i - 1].row)) env.Broken("rows out of trophy order");
    // A rank other than the place is accepted just when it repeats the rank above on equal
    // trophies, so a run of ties keeps the rank of its first row.
    if (!numbered && rank != place &&
        (rank != rows[i - 1].rank || trophies(rows[i].row) != trophies(rows[i - 1].row))) {
      env.Broken("a rank shared without a tie");
    }
  }
}

int32_t PlayerTrophies(const gm::PlayerInfoTO& p) {
  return p.trophyCount;
}
int32_t AllianceTrophies(const gm::AllianceSearchInfo& a) {
  return a.totalTrophies;
}

template <class Command>
void Execute(Env& env, std::shared_ptr<Command> command) {
  env.rpc.ExecuteCmd(std::move(command), false);
}

// The sync reply as the login sequence takes it: the received state becomes
// the local one, its card is cached and heroes with enough pieces unlock.
void Sync(Env& env) {
  // A sync may rightly replace the local player, so the expected id is kept in a shared value that
  // starts as "me" and is overwritten when the reply is delivered. A failed reply leaves it alone,
  // and the final check then demands the old id.
  auto command = std::make_shared<SyncCommand>(-1);
  auto received = std::make_shared<std::optional<std::string>>("me");
  env.expectedPlayerId = [received] { return *received; };
  command->OnResponded = [&env, received](const tp::RespSync& reply) {
    UserProfile& local = env.client.GetLocalPlayer();
    local.player = reply.player;
    // A reply without a player clears the id as well, so the record and the id beside it stay in
    // step. Caching and unlocking need a player and are skipped in that case.
    local.playerId = reply.player ? reply.player->playerId : std::nullopt;
    *received = local.playerId;
    if (!local.player) return;
    local.CacheLocalPlayerInfo();
    GameLogicHandler(env.client).UnlockHeroesThatAreLocked(local);
  };
  Execute(env, std::move(command));
}

void Login(Env& env) {
  auto command = std::make_shared<LoginCommand>(tp::ReqLogin{});
  // Login hands its reply on through OnLoggedIn, so the delivery is counted here, and
  // CountDeliveriesOf passes this command over to avoid reporting it as unknown.
  command->OnLoggedIn = env.Count();
  Execute(env, std::move(command));
}

void ChangeName(Env& env) {
  auto command = std::make_shared<ChangePlayerNameCommand>("Me", "New");
  command->OnResponded = [&env](const tp::RespChangePlayerName& reply) {
    UserProfile& local = env.client.GetLocalPlayer();
    // The name changes just on a NoError status, and both the player and the profile are tested
    // before the write.
    if (reply.status == tp::ChangePlayerNameRespStatus::NoError && local.player &&
        local.player->profile) {
      local.player->profile->playerName = "New";
    }
  };
  Execute(env, std::move(command));
}

template <class Command, class... Args>
void Plain(Env& env, Args... args) {
  // No callback is set here; the one CountDeliveries installs later is the command's whole
  // handler.
  Execute(env, std::make_shared<Command>(std::move(args)...));
}

void FriendsPages(Env& env) {
  auto list = FriendsList::Create(env.logic, env.ui, env.serverTime);
  if (!list->Fetch()) env.Broken("the friends list sent nothing");
  env.screens.push_back(list);
}

void PlayerInfoCache(Env& env) {
  env.logic.UpdatePlayerInfoCache({"p2", "p3"});
}

void PlayerInfos(Env& env) {
  env.logic.GetPlayerInfos({"p2", "me"}, Ignore());
}

// The caller picks the tab by member pointer, so the four board kinds share one way of creating
// and holding the tabs.
void Leaderboards(Env& env, void (LeaderboardTabs::*show)()) {
  auto tabs = LeaderboardTabs::Create(env.logic, env.ui);
  ((*tabs).*show)();
  env.screens.push_back(tabs);
}

void OpenAlliance(Env& env) {
  auto screen = AllianceScreen::Create(env.logic, env.ui);
  screen->Open("a2");
  env.screens.push_back(screen);
}

void JoinAlliance(Env& env) {
  auto screen = AllianceScreen::Create(env.logic, env.ui);
  screen->Join("a2");
  env.screens.push_back(screen);
}

void LeaveAlliance(Env& env) {
  auto screen = AllianceScreen::Create(env.logic, env.ui);
  screen->Leave("a1");
  env.screens.push_back(screen);
}

void CreateAlliance(Env& env) {
  SocialLogicHandler::AllianceFields fields;
  fields.name = "Ours";
  if (!env.logic.CreateAlliance(fields, env.client.GetLocalPlayer(), Ignore())) {
    env.Broken("creating an alliance sent nothing");
  }
}

void UpdateAlliance(Env& env) {
  SocialLogicHandler::AllianceFields fields;
  fields.description = "Renamed";
  env.logic.UpdateAlliance(fields, env.client.GetLocalPlayer(), Ignore());
}

// A member of the local player's alliance, administered from their profile.
void Administer(Env& env, gm::AllianceRole role, bool (MemberAdministration::*act)()) {
  // The shown player shares alliance a1 with the local owner, and the role decides what an action
  // means: promoting a Member is the promote kind, while promoting a Lord is the ownership
  // transfer.
  gm::PlayerTO shown;
  shown.playerId = "p2";
  shown.coreInfo.GetOrCreate().allianceId = "a1";
  shown.coreInfo->allianceRole = role;
  auto admin = MemberAdministration::Create(env.logic, env.ui, std::move(shown));
  if (!((*admin).*act)()) env.Broken("the member action sent nothing");
  // Handing the ownership on waits for the player's yes.
  if (env.rpc.commands.empty()) env.ui.Confirm();
  env.screens.push_back(admin);
}

void GlobalChat(Env& env) {
  env.logic.SendGlobalChat("hi", Ignore());
}
void RoomChat(Env& env) {
  env.logic.SendChat("room-7", "hi", Ignore());
}
void AllianceChat(Env& env) {
  env.logic.SendAllianceMessage("hi", Ignore());
}

// One row of the table. The type given to readable has to match the reply of the command that send
// queues; with a mismatch the two readings disagree and good bodies are reported as broken.
struct Kind {
  const char* name;
  bool (*readable)(Bytes, Env&);
  std::function<void(Env&)> send;
};

// A kind's position is its number, and the first byte of an input selects it. Adding a row
// anywhere changes the modulus, and adding one in the middle also shifts the rows after it, so
// stored inputs may then reach another kind.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"login", &Readable<tp::RespLogin>, &Login},
      {"sync", &Readable<tp::RespSync>, &Sync},
      {"attach-facebook", &Readable<tp::RespAttachFacebookLogin>,
       [](Env& e) {
         Plain<AttachFacebookCommand>(e, std::optional<std::string>("fb"),
                                      std::optional<std::string>("t"));
       }},
      {"attach-google-play", &Readable<tp::RespAttachGooglePlayLogin>,
       [](Env& e) { Plain<AttachGooglePlayCommand>(e, std::optional<std::string>("gp")); }},
      {"attach-game-center", &Readable<tp::RespAttachGameCenterLogin>,
       [](Env& e) { Plain<AttachGameCenterCommand>(e, std::optional<std::string>("gc")); }},
      {"change-name", &Readable<tp::RespChangePlayerName>, &ChangeName},
      {"friends", &Readable<tp::RespGetFriendsInfo>, &FriendsPages},
      {"player-info-cache", &Readable<tp::RespGetPlayerInfos>, &PlayerInfoCache},
      {"player-infos", &Readable<tp::RespGetPlayerInfos>, &PlayerInfos},
      {"player-details", &Readable<tp::RespGetPlayerDetails>,
       [](Env& e) { Plain<GetPlayerDetailsCommand>(e, std::string("p2")); }},
      {"league-board", &Readable<tp::RespGetLeagueLeaderboard>,
       [](Env& e) { Leaderboards(e, &LeaderboardTabs::ShowLeague); }},
      {"global-board", &Readable<tp::RespGetGlobalBestTrophyLeaderBoard>,
       [](Env& e) { Leaderboards(e, &LeaderboardTabs::ShowGlobalPlayers); }},
      {"alliance-board", &Readable<tp::RespGetAlliancesLeaderBoard>,
       [](Env& e) { Leaderboards(e, &LeaderboardTabs::ShowAlliances); }},
      {"hall-of-fame", &Readable<tp::RespGetHallOfFame>,
       [](Env& e) { Leaderboards(e, &LeaderboardTabs::ShowHallOfFame); }},
      {"get-alliance", &Readable<tp::RespGetAlliance>, &OpenAlliance},
      {"search-alliances", &Readable<tp::RespSearchAlliances>,
       [](Env& e) {
         Plain<SearchAlliancesCommand>(e, std::optional<std::string>("a"), 1, 50, 5000,
                                       std::optional<std::string>());
       }},
      {"create-alliance", &Readable<tp::RespCreateAlliance>, &CreateAlliance},
      {"update-alliance", &Readable<tp::RespUpdateAlliance>, &UpdateAlliance},
      {"join-alliance", &Readable<tp::RespJoinAlliance>, &JoinAlliance},
      {"leave-alliance", &Readable<tp::RespLeaveAlliance>, &LeaveAlliance},
      {"promote-member", &Readable<tp::RespPromoteAllianceMember>,
       [](Env& e) { Administer(e, gm::AllianceRole::Member, &MemberAdministration::Promote); }},
      {"transfer-owner", &Readable<tp::RespTransferAllianceOwnership>,
       [](Env& e) { Administer(e, gm::AllianceRole::Lord, &MemberAdministration::Promote); }},
      {"demote-member", &Readable<tp::RespDemoteAllianceMember>,
       [](Env& e) { Administer(e, gm::AllianceRole::Lord, &MemberAdministration::Demote); }},
      {"remove-member", &Readable<tp::RespRemoveAllianceMember>,
       [](Env& e) { Administer(e, gm::AllianceRole::Member, &MemberAdministration::Remove); }},
      {"request-join-private", &Readable<tp::RespRequestJoinPrivateAlliance>,
       [](Env& e) {
         Plain<RequestJoinPrivateAllianceCommand>(e, std::optional<std::string>("a3"));
       }},
      {"cancel-join-private", &Readable<tp::RespCancelRequestJoinPrivateAlliance>,
       [](Env& e) { Plain<CancelJoinPrivateAllianceRequest>(e); }},
      {"accept-join-request", &Readable<tp::RespAcceptRequestJoinPrivateAlliance>,
       [](Env& e) {
         Plain<AcceptJoinAllianceRequestCommand>(e, std::optional<std::string>("n1"));
       }},
      {"global-chat", &Readable<tp::RespSendGlobalChatMessage>, &GlobalChat},
      {"room-chat", &Readable<tp::RespSendBattleChatMessage>, &RoomChat},
      {"alliance-chat", &Readable<tp::RespSendAllianceMessage>, &AllianceChat},
  };
  return kinds;
}

// Every command the session was given counts its failures, beside the
// caller's own handler.
void CountFailures(Env& env, size_t from) {
  // Starts at from so that each command is wrapped once. Wrapping one again would count a single
  // answer twice and break the balance of answers against deliveries and failures.
  for (size_t i = from; i < env.rpc.commands.size(); ++i) {
    auto& command = *env.rpc.commands[i];
    // The previous handler is moved into the new one before the assignment replaces it, so a rule
    // or screen still learns of its failure after the count.
    command.OnFailed = [&env,
                        own = std::move(command.OnFailed)](const net::rpc::RpcResponse& response) {
      ++env.failed;
      if (own) own(response);
    };
  }
}

// A reply reaches the caller through the command's own callback, whoever
// set it (a rule, a screen, a pager): it counts there, before the caller's.
template <class Command>
bool CountDeliveries(Env& env, BackEndServiceCommand& sent) {
  // The callback's type depends on the concrete command, hence the cast; false tells the caller to
  // try the next type in its list.
  auto* command = dynamic_cast<Command*>(&sent);
  if (command == nullptr) return false;
  command->OnResponded = [&env, own = std::move(command->OnResponded)](const auto&... reply) {
    ++env.delivered;
    if (own) own(reply...);
  };
  return true;
}

template <class... Commands>
void CountDeliveriesOf(Env& env, size_t from) {
  for (size_t i = from; i < env.rpc.commands.size(); ++i) {
    BackEndServiceCommand& sent = *env.rpc.commands[i];
    // The login command hands its reply on by a callback of its own.
    if (dynamic_cast<LoginCommand*>(&sent) != nullptr) continue;
    // The fold stops at the first type that matches. A command of an unlisted type is reported at
    // once; otherwise its answers would be missing from the count and look like lost replies.
    if (!(CountDeliveries<Commands>(env, sent) || ...)) env.Broken("a command no kind counts");
  }
}

// A kind that sends a new command type needs that type in this list, apart from login.
void CountAllDeliveries(Env& env, size_t from) {
  CountDeliveriesOf<
      SyncCommand, AttachFacebookCommand, AttachGooglePlayCommand, AttachGameCenterCommand,
      ChangePlayerNameCommand, GetFriendsCommand, GetPlayerInfosCommand, GetPlayerDetailsCommand,
      GetLeagueLeaderboardCommand, GetGlobalBestTrophyLeaderBoardCommand,
      GetAlliancesLeaderboardCommand, GetHallOfFameCommand, GetAllianceCommand,
      SearchAlliancesCommand, CreateAllianceCommand, UpdateAllianceCommand, JoinAllianceCommand,
      LeaveAllianceCommand, PromoteAllianceMemberCommand, TransferAllianceOwnerCommand,
      DemoteAllianceMemberCommand, RemoveAllianceMemberCommand, RequestJoinPrivateAllianceCommand,
      CancelJoinPrivateAllianceRequest, AcceptJoinAllianceRequestCommand,
      SendGlobalChatMessageCommand, SendBattleChatMessageCommand, SendAllianceMessageCommand>(env,
                                                                                              from);
}

// Looks at what the screens were last told to show. A board that was not shown has no value and is
// skipped. Player and alliance boards may share ranks on ties, while hall of fame seasons are
// numbered straight through.
void CheckViews(Env& env) {
  if (!env.ui.faults.empty()) {
    env.Broken("a screen call the screen could not follow: " + env.ui.faults.front());
  }
  if (env.ui.playerBoard) {
    CheckRanks<gm::PlayerInfoTO>(env, env.ui.playerBoard->rows, &PlayerTrophies, false);
  }
  if (env.ui.allianceBoard) {
    CheckRanks<gm::AllianceSearchInfo>(env, env.ui.allianceBoard->rows, &AllianceTrophies, false);
  }
  if (env.ui.hallOfFame) {
    for (const auto& season : *env.ui.hallOfFame)
      CheckRanks<gm::PlayerInfoTO>(env, season.rows, &PlayerTrophies, true);
  }
  // Friends carry no rank to check, just the order: equal trophies may stand side by side, and a
  // list of one or none passes.
  for (size_t i = 1; i < env.ui.friends.size(); ++i) {
    if (env.ui.friends[i].info.trophyCount > env.ui.friends[i - 1].info.trophyCount) {
      env.Broken("friends out of trophy order");
    }
  }
}

}  // namespace

size_t SocialReplyKinds() {
  return Kinds().size();
}

const char* SocialReplyKindName(size_t kind) {
  return Kinds()[kind % Kinds().size()].name;
}

SocialReplyOutcome FeedSocialReply(size_t kind, std::optional<Bytes> body) {
  const Kind& k = Kinds()[kind % Kinds().size()];
  Env env;
  SocialReplyOutcome outcome;
  try {
    // A missing body counts as readable, so the command is expected to deliver it and not to fail.
    // An empty body is a different case and goes through the reader.
    outcome.readable = !body || k.readable(*body, env);
    k.send(env);
    if (env.rpc.commands.empty()) env.Broken("nothing was sent");
    // Absence is carried over as absence; an empty byte vector here would turn a reply without a
    // body into an empty one.
    std::optional<protobuf::Bytes> bytes;
    if (body) bytes.emplace(body->begin(), body->end());
    size_t counted = 0;
    // Handlers may queue further commands while a reply is delivered, so the queue is looked at
    // again each round. For friends, the first round wraps command 0; a full page adds command 1,
    // and the second round starts wrapping there. The limit ends a chain that the same bytes would
    // otherwise keep going.
    while (env.rpc.Waiting() != nullptr && outcome.answers < kMaxAnswers) {
      CountFailures(env, counted);
      CountAllDeliveries(env, counted);
      // Taken before the answer, so that commands queued by the handlers fall into the next
      // round's range.
      counted = env.rpc.commands.size();
      env.rpc.Answer(bytes);
      ++outcome.answers;
    }
    CheckViews(env);
  } catch (const std::exception& e) {
    env.Broken(std::string("an exception escaped: ") + e.what());
  } catch (...) {
    env.Broken("an exception escaped");
  }
  // Each answer is delivered or fails, never both, never neither; a body
  // that reads is never failed.
  if (outcome.answers > 0) {
    // For example, two answers may give two deliveries, or one delivery and one failure; a sum of
    // one or three means an answer was lost or handled twice.
    if (env.delivered + env.failed != outcome.answers) {
      env.Broken("an answer delivered and failed, or neither");
    }
    // The sum alone cannot tell which way the answers went. A readable body must give no failures;
    // an unreadable one must fail each answer and deliver none, so one answer has to end as failed
    // 1, delivered 0.
    if (outcome.readable ? env.failed != 0 : env.failed != outcome.answers || env.delivered != 0) {
      env.Broken("the command read the body otherwise than the reply's reader");
    }
  }
  const UserProfile& local = env.client.profile;
  // Asked after the replies are in, because a sync settles its expected id on delivery. The id is
  // held twice, beside the player and inside the record, and both copies must agree with it.
  const std::optional<std::string> expected = env.expectedPlayerId();
  if (local.playerId != expected || (local.player && local.player->playerId != expected)) {
    env.Broken("the local player's id changed");
  }
  outcome.delivered = env.delivered;
  outcome.failed = env.failed;
  outcome.broken = std::move(env.broken);
  return outcome;
}

// Empty input returns the default outcome, with no answers and nothing broken. There are 30 kinds,
// so a lone byte 36 selects kind 6, the friends list, and answers it without a body.
SocialReplyOutcome FeedSocialReplyInput(std::span<const uint8_t> input) {
  if (input.empty()) return {};
  if (input.size() == 1) return FeedSocialReply(input[0], std::nullopt);
  return FeedSocialReply(input[0], input.subspan(1));
}

}  // namespace social_testing
