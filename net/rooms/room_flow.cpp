/*
 * Runs the private room screen from its setup to its end. Init lays out the seats, InitRoom adds
 * the room id and leader and switches polling on, and from then on poll replies and pushed
 * notifications refresh the seats or end the room. The `ending` field is the guard they share:
 * once it leaves None, later replies and clicks change little or nothing, so leaving, being kicked
 * and handing over do not run on top of each other. Each visible change finishes with Tell, which
 * redraws the view. HandOver closes the room and opens the waiting lobby with the values held in
 * the battle connection.
 */
#include "net/rooms/room_flow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"

namespace rooms {

using platform::engine::WeakRef;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

RoomFlow::RoomFlow(const LobbyServices& services) : s_(services), service_(services) { RegisterHandlers(); }

// Each handler holds a plain pointer to this flow, so RemoveHandlers has to run before the flow
// goes away; OnDestroy sees to that.
void RoomFlow::RegisterHandlers() {
  using Handler = FlowHandler<RoomFlow>;
  s_.notifications->AddReceiveListener(NotificationType::BattleLobby,
                                       Handler{this, &RoomFlow::OnReceivedLobbyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleReady,
                                       Handler{this, &RoomFlow::OnReceivedBattleReadyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleCancelled,
                                       Handler{this, &RoomFlow::OnReceivedBattleCancelledNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleStarted,
                                       Handler{this, &RoomFlow::OnReceivedBattleStartNotification});
}

// May be called repeatedly, as start, hand-over, return and destruction all do: a type whose
// listener is missing or belongs to another screen is left alone.
void RoomFlow::RemoveHandlers() {
  for (NotificationType type : kLobbyNotificationTypes) RemoveOwnHandler(*s_.notifications, this, type);
}

void RoomFlow::OnReceivedLobbyNotification(const NotificationTO& n) {
  // Noted before the state is handled, so a later cancellation can be matched to this battle.
  NoteBattleId(n.battleWaitingNotificationTO.get());
  const WeakRef<RoomFlow> me(this);
  service_.HandleLobbyNotification(
      n.battleWaitingNotificationTO.get(),
      [me] {
        if (RoomFlow* f = me.Get()) f->OnKickedFromRoom();
      },
      [me] {
        if (RoomFlow* f = me.Get()) f->OnBattleReady();
      },
      [me] {
        if (RoomFlow* f = me.Get()) f->OnLobbyJoined();
      });
  AcknowledgeNotification(*s_.rpc, n);
}

// The notification is only acknowledged here; it changes nothing in the room.
void RoomFlow::OnReceivedBattleReadyNotification(const NotificationTO& n) { AcknowledgeNotification(*s_.rpc, n); }

void RoomFlow::OnReceivedBattleCancelledNotification(const NotificationTO& n) {
  // A cancellation of some other battle is ignored, and so is any that arrives before a battle id
  // is known.
  if (n.battleCancelledNotificationTO && battleId && n.battleCancelledNotificationTO->battleId == battleId) Leave();
}

// A started battle counts as ready, so the lobby gets a ready state at once.
void RoomFlow::OnReceivedBattleStartNotification(const NotificationTO&) { HandOver(true); }

void RoomFlow::OnDestroy() {
  RemoveHandlers();
  view_ = nullptr;
}

void RoomFlow::SetView(platform::engine::Component& owner, IRoomView& view) {
  viewOwner_ = &owner;
  view_ = &view;
  Tell();
}

// The view is a plain pointer, so its owner is checked first; a view whose owner is gone or
// destroyed is not called.
void RoomFlow::Tell() {
  platform::engine::Component* owner = viewOwner_.Get();
  if (view_ != nullptr && owner != nullptr && !owner->IsDestroyed()) view_->ShowRoom(*this);
}

const trelk::gameconfig::MapLevelTemplate* RoomFlow::MapLevel() const {
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  return config != nullptr && mapLevelId ? config->GetMapLevelById(mapLevelId) : nullptr;
}

const trelk::gameconfig::WorldMapNode* RoomFlow::WorldMapNode() const {
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  return config != nullptr && worldMapNodeId ? config->GetWorldMapNodeById(worldMapNodeId) : nullptr;
}

const trelk::gameconfig::MapTemplate* RoomFlow::Map() const {
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  const trelk::gameconfig::MapLevelTemplate* level = MapLevel();
  if (config == nullptr || level == nullptr || !level->mapId) return nullptr;
  return config->maps.Find(*level->mapId);
}

// False also when no map is found, which is why Init tests Map() separately before it shows the
// opposing column.
bool RoomFlow::IsCoopMap() const {
  const trelk::gameconfig::MapTemplate* map = Map();
  return map != nullptr && map->IsCoopMap();
}

void RoomFlow::Init(trelk::game::proto::PrivateRoomType type, const OptText& slot, const OptText& node,
                    const OptText& level) {
  // Page changes stay blocked while the room is open; Return and HandOver allow them again.
  s_.screens->SetPageChangesAllowed(false);
  roomType = type;
  battleSlotId = slot;
  worldMapNodeId = node;
  mapLevelId = level;
  isFriendlyBattle = type == trelk::game::proto::PrivateRoomType::Friendly;
  setUp = true;
  DisableButtons();
  startLabelKey = kStartKey;
  // Map() resolves through mapLevelId, so this line and MakeSeats must follow the assignments
  // above.
  showsOpposingColumn = isFriendlyBattle && Map() != nullptr && !IsCoopMap();
  MakeSeats();
  Tell();
}

void RoomFlow::MakeSeats() {
  // The map's teams in ascending id: the first sizes the ally column, the
  // second the opposing one; further teams get none.
  std::vector<std::pair<int32_t, size_t>> teams;
  if (const trelk::gameconfig::MapTemplate* map = Map()) {
    for (const auto& [team, players] : map->GetPlayerTeams()) teams.emplace_back(team, players.size());
  }
  // Pairs sort by team id first. With team 2 of three players and team 1 of two, the ally column
  // gets 2 seats and the opposing one 3.
  std::sort(teams.begin(), teams.end());
  allySeats.assign(teams.empty() ? 0 : teams[0].second, RoomSeat{});
  opposingSeats.assign(teams.size() < 2 ? 0 : teams[1].second, RoomSeat{});
  if (!allySeats.empty()) allySeats.front().leaderSlot = true;
}

void RoomFlow::DisableButtons() {
  startInteractive = false;
  quitInteractive = false;
}

void RoomFlow::InitRoom(const OptText& id, const OptText& leader) {
  leaderPlayerId = leader;
  roomId = id;
  // Only the leader sees the start button, so the leader id has to be set before this line.
  startShown = LocalPlayerIsLeader();
  startInteractive = startShown;
  quitInteractive = true;
  // Lets Update start polling, now that there is a room id to poll with.
  enabledUpdate = true;
  Tell();
}

std::optional<std::string> RoomFlow::LocalPlayerId() const { return rooms::LocalPlayerId(s_.client->GetLocalPlayer()); }

// False until a leader is known; without the first test, an absent leader and an absent local id
// would compare equal.
bool RoomFlow::LocalPlayerIsLeader() const { return leaderPlayerId && leaderPlayerId == LocalPlayerId(); }

RoomCallbacks RoomFlow::Callbacks() {
  // Replies may arrive after the screen has closed, so each handler goes through a weak reference
  // and does nothing once the flow is gone.
  const WeakRef<RoomFlow> me(this);
  RoomCallbacks c;
  c.onKickedFromRoom = [me] {
    if (RoomFlow* f = me.Get()) f->OnKickedFromRoom();
  };
  c.onRoomNoLongerExists = [me] {
    if (RoomFlow* f = me.Get()) f->OnRoomNoLongerExists();
  };
  c.responseAction = [me](const BattleWaitingNotificationTO& state) {
    if (RoomFlow* f = me.Get()) f->UpdateWaitingList(state);
  };
  // A destroyed flow also counts as gone, even if the reference still reaches it.
  c.responseOwnerGone = [me] { return me.Get() == nullptr || me.Get()->IsDestroyed(); };
  c.onBattleReady = [me] {
    if (RoomFlow* f = me.Get()) f->OnBattleReady();
  };
  c.onLobbyJoined = [me] {
    if (RoomFlow* f = me.Get()) f->OnLobbyJoined();
  };
  return c;
}

void RoomFlow::Update() {
  if (!enabledUpdate || !ServerTimeKnown(*s_.serverTime)) return;
  const int64_t now = s_.serverTime->NowMs();
  // With a delay of 2 seconds, a poll goes out once more than 2000 ms have passed; at exactly 2000
  // it waits. The time is noted on sending, so a slow or lost reply does not hold up the next
  // poll.
  if (static_cast<float>(now - lastLobbyUpdate) > s_.rpcConfig->FlushAuditDelaySeconds * 1000.0f) {
    service_.UpdatePrivateRoom(roomId, Callbacks());
    lastLobbyUpdate = now;
  }
}

void RoomFlow::NoteBattleId(const BattleWaitingNotificationTO* state) {
  // A state without a battle id keeps the one already known.
  if (state && state->battleId) battleId = state->battleId;
}

void RoomFlow::UpdateWaitingList(const BattleWaitingNotificationTO& state) {
  NoteBattleId(&state);
  // The battle id above is still noted, but the seats of an ending room stay as they are.
  if (ending != Ending::None) return;
  // The leader first, the others in their order.
  std::vector<const BattleParticipantTO*> ordered;
  for (const auto& p : state.participants) {
    if (p.playerId && p.playerId == leaderPlayerId) ordered.push_back(&p);
  }
  for (const auto& p : state.participants) {
    if (!(p.playerId && p.playerId == leaderPlayerId)) ordered.push_back(&p);
  }
  // Holds each listed player with an id, even one without a free seat, so that the leader can
  // still kick them.
  members.clear();
  for (const BattleParticipantTO* p : ordered) {
    if (p->playerId) members.push_back(*p->playerId);
  }
  const OptText me = LocalPlayerId();
  // Stays 0 when the local player is not listed, so team 0 then fills the ally column.
  int32_t localTeam = 0;
  for (const BattleParticipantTO* p : ordered) {
    if (me && p->playerId == me) {
      localTeam = p->teamId;
      break;
    }
  }
  int32_t localTeamMembers = 0;
  size_t nextAlly = 0;
  size_t nextOpposing = 0;
  for (const BattleParticipantTO* p : ordered) {
    // Participants beyond a column's cards are not shown.
    if (p->teamId == localTeam) {
      // Counted before the seat check: with two ally seats and three team members the count is 3,
      // and the label and quit rules below use that number.
      ++localTeamMembers;
      if (nextAlly < allySeats.size()) allySeats[nextAlly++].player = *p;
    } else if (nextOpposing < opposingSeats.size()) {
      opposingSeats[nextOpposing++].player = *p;
    }
  }
  const trelk::gameconfig::MapTemplate* map = Map();
  // On a coop map for 4 players, 3 members on the local team give the start-with-bots label and 4
  // give the plain one. Other maps always get the plain one.
  startLabelKey = map != nullptr && map->IsCoopMap() && map->playerCount != localTeamMembers ? kStartWithBotsKey
                                                                                               : kStartKey;
  // A leader with members on the team cannot quit.
  quitShown = (localTeamMembers <= 1 && quitInteractive) || !LocalPlayerIsLeader();
  // Seats past the last one filled are emptied, or players who have left would stay on show.
  for (size_t i = nextAlly; i < allySeats.size(); ++i) allySeats[i].player.reset();
  for (size_t i = nextOpposing; i < opposingSeats.size(); ++i) opposingSeats[i].player.reset();
  // Everyone listed is ready.
  for (RoomSeat& seat : allySeats) seat.ready = !seat.IsEmpty();
  for (RoomSeat& seat : opposingSeats) seat.ready = !seat.IsEmpty();
  Tell();
}

void RoomFlow::MarkAllReady() {
  // Marks empty seats too, unlike the per-player rule in UpdateWaitingList.
  for (RoomSeat& seat : allySeats) seat.ready = true;
  for (RoomSeat& seat : opposingSeats) seat.ready = true;
}

void RoomFlow::StartBattle() {
  // `started` stops a second click from sending another start, and also blocks kicks from here on.
  if (!LocalPlayerIsLeader() || started || ending != Ending::None) return;
  started = true;
  DisableButtons();
  MarkAllReady();
  for (RoomSeat& seat : allySeats) seat.started = true;
  // From here the notifications no longer reach this flow. The reply to the start carries the
  // outcome, and polling is left on.
  RemoveHandlers();
  Tell();
  service_.StartBattleFromPrivateRoom(roomId, Callbacks());
}

void RoomFlow::OnKickPlayerClicked(const std::string& kickedId) {
  // A copy: the caller's text may be the card's own id, which the card
  // loses as it is emptied below.
  const std::string playerId = kickedId;
  if (!LocalPlayerIsLeader() || started || ending != Ending::None || playerId == leaderPlayerId) return;
  RoomSeat* seat = nullptr;
  for (auto* column : {&allySeats, &opposingSeats}) {
    for (RoomSeat& s : *column) {
      if (seat == nullptr && s.Shows(playerId)) seat = &s;
    }
  }
  auto it = std::find(members.begin(), members.end(), playerId);
  // An id that is neither seated nor listed sends no command.
  if (seat == nullptr && it == members.end()) return;
  if (it != members.end()) members.erase(it);
  if (seat != nullptr) {
    seat->player.reset();
    seat->ready = false;
  }
  // The seat empties before the backend has answered. The next state replaces the list, so a
  // player it still names appears again.
  Tell();
  s_.rpc->ExecuteCmd(std::make_shared<KickMemberFromPrivateRoomCommand>(roomId, playerId), false);
}

void RoomFlow::Leave() {
  if (ending != Ending::None) return;
  // Set before anything else, so that a reply or notification arriving during the exit finds the
  // room already ending.
  ending = Ending::Left;
  enabledUpdate = false;
  DisableButtons();
  Tell();
  s_.rpc->ExecuteCmd(std::make_shared<LeavePrivateRoomCommand>(leaderPlayerId, roomId), false);
  Return();
}

void RoomFlow::OnRoomNoLongerExists() {
  // Kicked is let through because the kick popup ends here; the ending then stays Kicked and does
  // not become Gone. After leaving or handing over, a late report is ignored.
  if (ending != Ending::None && ending != Ending::Kicked) return;
  if (ending == Ending::None) ending = Ending::Gone;
  StopAllTasks();
  s_.sessions->EndCurrentBattleSession(true);
  enabledUpdate = false;
  DisableButtons();
  Tell();
  Return();
}

void RoomFlow::OnKickedFromRoom() {
  if (ending != Ending::None) return;
  ending = Ending::Kicked;
  StopAllTasks();
  enabledUpdate = false;
  DisableButtons();
  Tell();
  // The room stays open behind the popup until it is confirmed, and OnRoomNoLongerExists then
  // closes it. The flow may be gone by that time, hence the weak reference.
  const WeakRef<RoomFlow> me(this);
  s_.screens->ShowConfirmation("", s_.Text(kKickedKey), [me] {
    if (RoomFlow* f = me.Get()) f->OnRoomNoLongerExists();
  });
}

void RoomFlow::Return() {
  // Comes before the dialog closes, so no notification can reach a flow that is on its way out.
  RemoveHandlers();
  s_.screens->SetPageChangesAllowed(true);
  s_.screens->CloseDialog(kRoomDialogId);
}

void RoomFlow::HandOver(bool ready) {
  // Several states may ask for a hand-over; the first one wins, so a single waiting lobby is
  // opened.
  if (ending != Ending::None) return;
  ending = Ending::HandedOver;
  enabledUpdate = false;
  RemoveHandlers();
  // Copied first: closing the dialogs ends this flow.
  const LobbyServices s = s_;
  // Built from the flow's fields while they still exist, since the dialogs close below.
  const WaitingDialogInit init{trelk::gameconfig::MatchMakingType::ExactNumOfPlayers,
                               battleSlotId,
                               worldMapNodeId,
                               mapLevelId,
                               isFriendlyBattle,
                               true};
  MarkAllReady();
  Tell();
  s.screens->SetPageChangesAllowed(true);
  s.screens->CloseAllDialogs();
  LobbyValues values;
  values.ready = ready;
  // Carries over what HandleLobbyNotification copied into the connection. Without a connection,
  // only the ready flag is set.
  if (const auto* c = BattleConnectionOf(s.client->GetLocalPlayer())) {
    values.battleHost = c->battleHost;
    values.battlePort = c->battlePort;
    values.battleId = c->lastBattleId;
    values.battleSeed = c->battleSeed;
    values.configInfo = c->lastBattleConfigInfo;
    values.participants = c->lastBattleParticipants;
  }
  // Opened after CloseAllDialogs, which would otherwise close it as well. It gets its setup and
  // first state before updates are enabled.
  IWaitingForPlayersDialog& lobby = s.screens->OpenWaitingDialog();
  lobby.Init(init);
  lobby.UpdateWaiting(std::move(values));
  lobby.EnableUpdate();
  // Once per hand-over, however many joined states arrive.
  if (!ready && !s.client->GetLocalPlayer().isOnline) {
    // Runs on the global task host because this flow ends with its dialog. It is not needed when
    // `ready` is true, since the lobby has just been given a ready state.
    s.tasks->StartTask(RoomCreationService::SendBattleWaitingNotificationWithReadyFlag(s));
  }
}

}  // namespace rooms
