// The mock's social answers: the poll's inbox, alliance feed and chat line,
// the chat sends, the player's own mock alliance and generated other
// players. Nothing is refused.

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_player.h"
#include "devtools/mock/mock_service_detail.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "proto/alliance_admin_messages.h"
#include "proto/alliance_messages.h"
#include "proto/chat_messages.h"

using namespace trelk::game::model;
namespace tp = trelk::game::proto;

namespace {

// The one text that the generated inbox, feed and global chat lines share.
constexpr const char* kExampleContent = "Example content";

// The part common to all feed entries; the caller fills the one detail message that matches
// `type`. `seconds` counts forward from `nowMs`: 100 gives a time 100,000 ms later. The product is
// taken in 64 bits, so a large `seconds` cannot overflow.
AllianceNotificationTO FeedEntry(int64_t nowMs, AllianceNotificationType type, const std::string& id,
                                 int32_t seconds) {
  AllianceNotificationTO n;
  n.notificationType = type;
  n.notificationId = id;
  n.timeSent = nowMs + int64_t{seconds} * 1000;
  return n;
}

// Whether the request's header asks for the global chat; an unreadable
// header asks for nothing.
bool PullsGlobalChat(BackEndServiceCommand& command) {
  const auto& rpcHeader = command.GetRpcRequest().rpcHeader;
  if (!rpcHeader) return false;
  tp::ReqHeaders request;
  try {
    // A header that breaks off halfway may already have set some fields of `request`; the catch
    // returns false without looking at them.
    protobuf::MessageReader::MergeFrom(request, *rpcHeader);
  } catch (const std::exception&) {
    return false;
  }
  return request.pullingFlags && request.pullingFlags->pullGlobalChat;
}

}  // namespace

// Dates the line `nowMs` and marks it unread. Callers that need another time overwrite
// `timeOfSending` afterwards.
ChatMessageTO MockNotificationCreator::CreateMockMessage(int64_t nowMs, const std::string& senderId,
                                                         const std::optional<std::string>& text) {
  ChatMessageTO line;
  line.senderId = senderId;
  line.text = text;
  line.isRead = false;
  line.timeOfSending = nowMs;
  return line;
}

// The leaver is named only inside the detail message; the entry's common part has no sender.
AllianceNotificationTO MockNotificationCreator::CreateLeaveAllianceNotification(int64_t nowMs, const std::string& id,
                                                                                int32_t seconds,
                                                                                const std::string& senderId) {
  AllianceNotificationTO n = FeedEntry(nowMs, AllianceNotificationType::LeaveAlliance, id, seconds);
  n.leaveAllianceMessageNotificationTO.emplace().playerId = senderId;
  return n;
}

AllianceNotificationTO MockNotificationCreator::CreateJoinAllianceNotification(int64_t nowMs, const std::string& id,
                                                                               int32_t seconds,
                                                                               const std::string& senderId) {
  AllianceNotificationTO n = FeedEntry(nowMs, AllianceNotificationType::JoinAlliance, id, seconds);
  n.joinAllianceMessageNotificationTO.emplace().playerId = senderId;
  return n;
}

// `seconds` moves the whole entry, message included, forward from `nowMs`.
AllianceNotificationTO MockNotificationCreator::CreateAllianceMessageNotification(
    int64_t nowMs, const std::string& id, int32_t seconds, const std::string& senderId,
    const std::optional<std::string>& text) {
  AllianceNotificationTO n = FeedEntry(nowMs, AllianceNotificationType::MessageAlliance, id, seconds);
  ChatMessageTO line = CreateMockMessage(nowMs, senderId, text);
  // CreateMockMessage dated the line `nowMs`; it takes the entry's time instead, so the entry and
  // the message inside it agree.
  line.timeOfSending = n.timeSent;
  n.messageAllianceNotificationTO.emplace().message = std::move(line);
  return n;
}

// Apart from the sender and the entry's id and time, everything is fixed: an open room for 4 with
// nobody in the lobby yet, on one set map node and level.
AllianceNotificationTO MockNotificationCreator::CreatePrivateRoomNotification(int64_t nowMs, const std::string& id,
                                                                              int32_t seconds,
                                                                              const std::string& senderId) {
  AllianceNotificationTO n = FeedEntry(nowMs, AllianceNotificationType::PrivateBattleRequest, id, seconds);
  PrivateBattleRequestAllianceNotificationTO& request = n.privateBattleRequestAllianceNotificationTO.emplace();
  request.playerId = senderId;
  request.playerName = "Dummy player";
  request.worldMapNodeId = "zen-temple";
  request.mapLevelId = "easy-zen-temple-boss";
  request.playersInLobby = 0;
  request.maxPlayers = 4;
  request.isOpen = true;
  return n;
}

// Without a replay the detail message is still present, with its `replayInfo` left as constructed,
// so a reader finds the detail that the type promises.
AllianceNotificationTO MockNotificationCreator::CreateAllianceReplayNotification(
    int64_t nowMs, const std::string& id, std::optional<BattleReplayInfo> replay, int32_t seconds) {
  AllianceNotificationTO n = FeedEntry(nowMs, AllianceNotificationType::AllianceReplay, id, seconds);
  AllianceReplayNotificationTO& shared = n.allianceReplayNotificationTO.emplace();
  if (replay) shared.replayInfo = std::move(*replay);
  return n;
}

// Here `seconds` counts back from now, the opposite of the alliance feed: 30 dates the message
// 30,000 ms ago. The expiry is reckoned from now, not from that earlier date.
NotificationTO MockGameRpcService::CreateMessageNotification(const std::string& id, int32_t seconds,
                                                             const std::string& senderId, const std::string& text) {
  const int64_t now = DeviceNowMs();
  ChatMessageTO line = MockNotificationCreator::CreateMockMessage(now, senderId, text);
  line.timeOfSending = now - int64_t{seconds} * 1000;
  NotificationTO n;
  n.notificationType = NotificationType::Message;
  n.notificationId = id;
  n.messageNotificationTO.emplace().message = std::move(line);
  n.expirationDate = ExpiryFromNow();
  return n;
}

// Builds the whole answer in the reply header: up to 20 inbox messages, then the alliance feed,
// then global chat if the request pulls it. Apart from the sent messages, the entries are made
// anew for each poll with the same ids, and their times move along with the clock.
void MockGameRpcService::MockPollResponse(BackEndServiceCommand& command) {
  const int64_t now = DeviceNowMs();
  tp::RespHeaders headers;
  headers.serverTime = now;
  for (int32_t j = 0; j < 20; ++j) {
    const std::string id = std::to_string(j);
    // The id comes from the counter, not from the place in the list, so deleting "3" leaves "4"
    // with its own id, sender and age. Nothing is generated to fill the gap.
    if (deletedNotificationIds.contains(id)) continue;
    // Ages grow by 10 seconds: message "0" is dated now, message "19" 190 seconds ago.
    headers.notifications.push_back(CreateMessageNotification(id, 10 * j, "MW" + id, kExampleContent));
  }
  auto& feed = headers.allianceNotifications;
  for (int32_t i = 0; i < 50; ++i) {
    const std::string id = "id" + std::to_string(i);
    // Odd numbers are chat messages from one sender, even ones are departures of different
    // players: "id1" is a message dated 1 second ahead, "id2" says that OldUser2 left, 2 seconds
    // ahead.
    feed.push_back(i % 2 == 1
                       ? MockNotificationCreator::CreateAllianceMessageNotification(now, id, i, "Morwen", kExampleContent)
                       : MockNotificationCreator::CreateLeaveAllianceNotification(now, id, i,
                                                                                  "OldUser" + std::to_string(i)));
  }
  feed.push_back(MockNotificationCreator::CreateJoinAllianceNotification(now, "id100", 100, "NewUser"));
  // The newest sent messages that still fit: a reply header with more
  // entries than the client reads would be refused whole, inbox and clock
  // included.
  const size_t fixedAfter = 2;
  // The inbox and the feed count against one shared limit. `fixedAfter` stands for the two entries
  // pushed below the sent messages, so it must grow with any further push there. With nothing
  // deleted this is 20 + 51 + 2 = 73.
  const size_t used = headers.notifications.size() + feed.size() + fixedAfter;
  // Compared before subtracting, because size_t is unsigned: a limit below `used` would wrap round
  // to a huge room instead of giving 0.
  const size_t room = ReplyHeaderLimits{}.maxNotifications > used ? ReplyHeaderLimits{}.maxNotifications - used : 0;
  // The list is in order of sending, so the skipped ones are the oldest. With room for 27 and 30
  // sent, the first 3 stay out.
  const size_t skipped = listSendAllianceMsg.size() > room ? listSendAllianceMsg.size() - room : 0;
  // Copied, not moved: the list is kept, and the next poll brings the same messages again.
  feed.insert(feed.end(), listSendAllianceMsg.begin() + static_cast<std::ptrdiff_t>(skipped), listSendAllianceMsg.end());
  feed.push_back(MockNotificationCreator::CreatePrivateRoomNotification(now, "idA200", 100, "User"));
  feed.push_back(MockNotificationCreator::CreateAllianceReplayNotification(
      now, "idA201", CreateMockReplay("replayInfoidA201", 0, trelk::gameconfig::BattleModeType::Lives), 100));

  // The generated line comes first, dated back by a drawn number of seconds, then every kept line
  // of the player's own. The draw is made only when chat is pulled, so whether a poll pulls chat
  // also shifts the later random answers.
  if (PullsGlobalChat(command)) {
    ChatMessageTO line = MockNotificationCreator::CreateMockMessage(now, "MW", kExampleContent);
    line.timeOfSending = now - int64_t{Random(0, 44)} * 1000;
    headers.newGlobalChatMessages.push_back(std::move(line));
    headers.newGlobalChatMessages.insert(headers.newGlobalChatMessages.end(), listSendGlobalChat.begin(),
                                         listSendGlobalChat.end());
  }
  AnswerFull(command, protobuf::Bytes(10, 0), headers);
  // Counted last, so a poll that throws on the way is not counted as answered.
  ++pollsAnswered;
}

// Keeps the line for later polls and confirms it with the time of sending. One clock reading
// serves the line, the reply and the header, so the client can match them.
void MockGameRpcService::MockSendGlobalChatMessage(BackEndServiceCommand& command) {
  const int64_t now = DeviceNowMs();
  const auto request = RequestOf<tp::ReqSendGlobalChatMessage>(command);
  ChatMessageTO line =
      MockNotificationCreator::CreateMockMessage(now, LocalPlayer().playerId.value_or(std::string()), request.message);
  // A copy goes into the list, as `line` itself may still be moved into the reply header below.
  listSendGlobalChat.push_back(line);
  // One line is added per call, so dropping one from the front is enough to keep the newest
  // kKeptGlobalChatLines.
  if (listSendGlobalChat.size() > kKeptGlobalChatLines) listSendGlobalChat.erase(listSendGlobalChat.begin());
  tp::RespSendGlobalChatMessage reply;
  reply.timeOfSending = now;
  if (!PullsGlobalChat(command)) {
    AnswerPayload(command, reply);
    return;
  }
  // The room's new line comes back with the reply, as every reply brings
  // the lines of the chat pulled.
  tp::RespHeaders headers;
  headers.serverTime = now;
  headers.newGlobalChatMessages.push_back(std::move(line));
  AnswerFull(command, protobuf::MessageWriter::ToBytes(reply), headers);
}

// Only confirms the time: the request is not read and the message is not kept, so no later poll
// brings it back.
void MockGameRpcService::MockSendBattleChatMessage(BackEndServiceCommand& command) {
  tp::RespSendBattleChatMessage reply;
  reply.timeOfSending = DeviceNowMs();
  AnswerPayload(command, reply);
}

// The text is taken from the command object rather than from its request bytes. The finished entry
// is stored whole, so its id and time stay the same in every poll that brings it, unlike the
// generated entries.
void MockGameRpcService::MockSendAllianceMessage(BackEndServiceCommand& command) {
  auto& send = CommandAs<SendAllianceMessageCommand>(command);
  // The count before adding gives both the id and the time: the first message is "idLocal0", 200
  // seconds ahead, the third "idLocal2", 202 seconds ahead. Ids stay distinct as long as the list
  // only grows.
  const auto n = static_cast<int32_t>(listSendAllianceMsg.size());
  AllianceNotificationTO entry = MockNotificationCreator::CreateAllianceMessageNotification(
      DeviceNowMs(), "idLocal" + std::to_string(n), n + 200, LocalPlayer().playerId.value_or(std::string()),
      send.GetMessage());
  tp::RespSendAllianceMessage reply;
  // Read from `entry` before it is moved into the list; afterwards its strings could be empty.
  reply.timeOfSending = entry.timeSent;
  reply.notificationId = entry.notificationId;
  listSendAllianceMsg.push_back(std::move(entry));
  AnswerPayload(command, reply);
}

// Builds the alliance from the request's fields just as they came, with the local player as owner.
void MockGameRpcService::MockCreateAlliance(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqCreateAlliance>(command);
  AllianceTO alliance;
  alliance.id = "mockAlliance";
  // The maker is its owner and, so far, its only member.
  AlliancePlayerInfo owner;
  owner.memberId = LocalPlayer().playerId;
  owner.allianceRole = AllianceRole::Owner;
  // A player without a profile part keeps the default trophy count.
  if (const auto* profile = Player().profile.get()) owner.trophyCount = profile->totalTrophyScore;
  alliance.membersInfo.emplace().members.push_back(std::move(owner));
  AllianceCoreTO& core = alliance.coreInfo.emplace();
  // The client takes the player's alliance id from here: without it the
  // maker would not count as in the alliance it owns.
  core.id = alliance.id;
  core.description = request.description;
  core.name = request.name;
  core.badgeId = request.badgeId;
  core.requiredTrophies = request.requiredTrophies;
  core.location = request.location;
  core.allianceType = request.allianceType;
  core.leader = "mock";
  // The player's own core must hold the same id as the alliance in the reply.
  Player().coreInfo.GetOrCreate().allianceId = "mockAlliance";
  tp::RespCreateAlliance reply;
  reply.alliance = std::move(alliance);
  reply.status = tp::CreateAllianceStatus::Success;
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockJoinAlliance(BackEndServiceCommand& command) {
  // Joining always succeeds: the player becomes a member of a mock alliance
  // of the asked id, so the join screens can be run offline too.
  const auto request = RequestOf<tp::ReqJoinAlliance>(command);
  // A request without an id joins the alliance that MockCreateAlliance also names.
  const std::string id = request.id.value_or("mockAlliance");
  PlayerTO& player = Player();
  // Replaces whatever alliance the player held before. The core below repeats the id, so both
  // parts of the player name the same alliance.
  player.playerAlliance = MockPlayer::CreateMockAlliance(id, "mock");
  PlayerCoreTO& core = player.coreInfo.GetOrCreate();
  core.allianceId = id;
  core.allianceRole = AllianceRole::Member;
  tp::RespJoinAlliance reply;
  reply.respStatus = tp::JoinAllianceRespStatus::NoError;
  // A copy: the player keeps the alliance, which MockGetAlliance and MockUpdateAlliance later read
  // and change.
  reply.alliance = *player.playerAlliance;
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockAllianceNoError(BackEndServiceCommand& command) {
  // Leave, remove, promote, demote and transfer: status NoError (0), every
  // field at its default, so all five replies are the same empty bytes.
  AnswerPayloadBytes(command, protobuf::Bytes{});
}

// Answers with the alliance held in the player's state, after rebuilding its member list there.
// Without an alliance it throws instead of answering.
void MockGameRpcService::MockGetAlliance(BackEndServiceCommand& command) {
  auto& get = CommandAs<GetAllianceCommand>(command);
  PlayerTO& player = Player();
  if (!player.playerAlliance) throw std::logic_error("mock service: the local player has no alliance");
  // emplace drops the previous list, so a repeated call does not grow it from 27 to 54. A call
  // that asks for no members leaves the list present but empty.
  AllianceMembersTO& members = player.playerAlliance->membersInfo.emplace();
  if (get.IsGetWithMemebers()) {
    for (int32_t i = 0; i < 27; ++i) {
      AlliancePlayerInfo member;
      member.memberId = "Member" + std::to_string(i);
      // Member0 is the owner, Member1 to Member24 are members, Member25 and Member26 are lords.
      member.allianceRole = i == 0 ? AllianceRole::Owner : (i <= 24 ? AllianceRole::Member : AllianceRole::Lord);
      member.trophyCount = Random(20, 499);
      members.members.push_back(std::move(member));
    }
  }
  tp::RespGetAlliance reply;
  reply.alliance = *player.playerAlliance;
  AnswerPayload(command, reply);
}

// Draws nothing at random: a given config and count always give the same list, and a shorter list
// is the beginning of a longer one.
std::vector<AllianceSearchInfo> MockGameRpcService::CreateAllianceSearchInfos(int32_t count) const {
  const auto& config = Config();
  // A config without a root or alliance part gives 0, which the member count below must not divide
  // by.
  const int32_t maxMembers =
      config.root && config.root->allianceConfig ? config.root->allianceConfig->maxMembersPerAlliance : 0;
  std::vector<AllianceSearchInfo> out;
  for (int32_t i = 0; i < count; ++i) {
    AllianceSearchInfo info;
    info.id = std::to_string(i);
    info.name = "Alliance name " + std::to_string(i + 1);
    info.requiredTrophies = 0;
    info.totalTrophies = 10 * i;
    // floor(total x 4.25) in whole numbers.
    const int64_t scaled = int64_t{info.totalTrophies} * 17 / 4;
    // With a maximum of 50, entry 5 has 50 trophies: 50 x 17 / 4 = 212, and 212 % 50 = 12 members.
    // Entry 0 comes to 0 and is raised to 1, so no alliance is shown empty; without a maximum each
    // has 1.
    info.numberOfMembers = std::max<int32_t>(1, maxMembers > 0 ? static_cast<int32_t>(scaled % maxMembers) : 0);
    out.push_back(std::move(info));
  }
  return out;
}

// The request's search terms are not read: every search finds the same six alliances.
void MockGameRpcService::MockSearchAlliances(BackEndServiceCommand& command) {
  tp::RespSearchAlliances reply;
  reply.alliances = CreateAllianceSearchInfos(6);
  AnswerPayload(command, reply);
}

// The first six entries are the ones a search returns; trophies rise from 0 to 90 down the list.
void MockGameRpcService::MockGetAlliancesLeaderBoard(BackEndServiceCommand& command) {
  tp::RespGetAlliancesLeaderBoard reply;
  reply.alliances = CreateAllianceSearchInfos(10);
  AnswerPayload(command, reply);
}

// Edits the alliance in the player's state, so a later MockGetAlliance shows the change. All six
// fields are assigned without asking whether the request set them, so a request must carry the
// values it wants kept.
void MockGameRpcService::MockUpdateAlliance(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqUpdateAlliance>(command);
  PlayerTO& player = Player();
  if (!player.playerAlliance) throw std::logic_error("mock service: the local player has no alliance");
  AllianceCoreTO& core = player.playerAlliance->coreInfo.GetOrCreate();
  core.description = request.description;
  core.name = request.name;
  core.badgeId = request.badgeId;
  core.requiredTrophies = request.requiredTrophies;
  core.location = request.location;
  core.allianceType = request.allianceType;
  tp::RespUpdateAlliance reply;
  reply.alliance = *player.playerAlliance;
  reply.status = tp::UpdateAllianceStatus::Success;
  AnswerPayload(command, reply);
}

// One info per asked id, in the order asked. Level and trophies are drawn again on each call, so
// the same id can come back with other numbers.
void MockGameRpcService::MockGetPlayerInfos(BackEndServiceCommand& command) {
  auto& get = CommandAs<GetPlayerInfosCommand>(command);
  const std::vector<std::string>& names = GetMockPlayerNames();
  tp::RespGetPlayerInfos reply;
  int32_t i = 0;
  for (const std::string& id : get.GetPlayerIds()) {
    PlayerInfoTO info;
    info.playerId = id;
    info.level = Random(0, 98);
    info.trophyCount = Random(0, 499);
    info.portrait = std::string();
    // The name goes by position in the request, not by id. Past the end of the list it is made
    // from the index: with 3 names the fourth id becomes "mockName3".
    info.name = i < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(i)] : "mockName" + std::to_string(i);
    reply.playerInfos.push_back(std::move(info));
    ++i;
  }
  AnswerPayload(command, reply);
}

// Generates a whole player for each id from the shared random source, so the number and order of
// ids asked also shift the answers drawn after them.
void MockGameRpcService::MockGetPlayerDetails(BackEndServiceCommand& command) {
  auto& get = CommandAs<GetPlayerDetailsCommand>(command);
  tp::RespGetPlayerDetails reply;
  for (const std::string& id : get.GetPlayerIds()) {
    reply.playerDetails.push_back(MockPlayer::CreatePlayerTO(Config(), id, DeviceNowMs(), *services_.random));
  }
  AnswerPayload(command, reply);
}

// A fixed table, with nothing drawn and nothing read from the request. Its last row holds the
// extremes: a 26-letter name and no trophies.
void MockGameRpcService::MockGetFriends(BackEndServiceCommand& command) {
  struct Friend {
    const char* id;
    const char* name;
    int32_t level;
    const char* nameSeqId;
    const char* portrait;
    int32_t trophies;
  };
  static constexpr Friend kFriends[] = {
      {"friend1", "friend1", 3, "1", "FatCat_Profile", 123},
      {"friend2", "friend2", 1, "1", "Hero_Angry_Orange_Profile", 314},
      {"friend3", "friend3", 5, "2", "Hero_Close_Crown_Profile", 420},
      {"friend4", "friend4", 2, "1", "FatCat_Profile", 69},
      {"friend5", "qwertyuiopasdfghjklzxcvbnm", 1, "1", "Crown_Happy_Orange_Profile", 0},
  };
  tp::RespGetFriendsInfo reply;
  for (const Friend& f : kFriends) {
    PlayerInfoTO info;
    info.playerId = f.id;
    info.name = f.name;
    info.level = f.level;
    info.nameSeqId = f.nameSeqId;
    info.portrait = f.portrait;
    info.trophyCount = f.trophies;
    reply.friendsInfo.push_back(std::move(info));
  }
  AnswerPayload(command, reply);
}
