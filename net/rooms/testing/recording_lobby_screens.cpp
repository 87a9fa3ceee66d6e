/*
 * Stands in for the dialogs, root screens and battle sessions, keeping the arguments of calls and,
 * for dialogs and screens, a line of text in call order. The screens hold at most one waiting and
 * one room dialog at a time, made on first opening and given up on closing. Callbacks are stored
 * rather than run: a popup's waits for PressOk, and a session's progress waits for the test to
 * call it.
 */
#include "net/rooms/testing/recording_lobby_screens.h"

#include <utility>

namespace rooms {

void RecordingWaitingDialog::UpdateWaiting(const BattleWaitingNotificationTO* state) {
  // The state is copied, so a test can read it after the caller's object has gone.
  states.push_back(state ? std::optional(*state) : std::nullopt);
  calls.push_back(state ? "UpdateWaiting" : "UpdateWaiting none");
}

void RecordingWaitingDialog::UpdateWaiting(LobbyValues v) {
  values.push_back(std::move(v));
  // Reads the stored element because v has already been moved from.
  calls.push_back(values.back().ready ? "UpdateWaiting ready" : "UpdateWaiting waiting");
}

void RecordingRoomDialog::Init(trelk::game::proto::PrivateRoomType type, const OptText& slot, const OptText& node,
                               const OptText& level) {
  roomType = type;
  battleSlotId = slot;
  worldMapNodeId = node;
  mapLevelId = level;
  calls.push_back("Init");
}

void RecordingRoomDialog::InitRoom(const OptText& id, const OptText& leader) {
  roomId = id;
  leaderId = leader;
  // Absent ids are written as empty text: room "r1" without a leader gives "InitRoom r1 " with a
  // trailing space.
  calls.push_back("InitRoom " + id.value_or("") + " " + leader.value_or(""));
}

void RecordingLobbyScreens::ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) {
  popups.push_back({std::move(title), std::move(message), std::move(onClose), true});
}

bool RecordingLobbyScreens::SwitchMainDialog(MainDialogPage page) {
  // A refused switch leaves no entry in pages.
  if (!mainDialogOpen) return false;
  pages.push_back(page);
  return true;
}

// Opening an open dialog returns the same one and adds neither a count nor a line. While the
// factory runs, GetWaitingDialog still returns null.
IWaitingForPlayersDialog& RecordingLobbyScreens::OpenWaitingDialog() {
  if (!waiting_) {
    waiting_ = makeWaitingDialog ? makeWaitingDialog() : std::make_shared<RecordingWaitingDialog>();
    ++waitingDialogsOpened;
    calls.push_back(std::string("open ") + kWaitingDialogId);
  }
  return *waiting_;
}

IMatchmakingRoomDialog& RecordingLobbyScreens::OpenRoomDialog() {
  if (!room_) {
    room_ = makeRoomDialog ? makeRoomDialog() : std::make_shared<RecordingRoomDialog>();
    ++roomDialogsOpened;
    calls.push_back(std::string("open ") + kRoomDialogId);
  }
  return *room_;
}

// An empty slot is left as it is, so closing twice does no harm. The slot is already null when the
// dialog's deleter runs.
template <class D>
void RecordingLobbyScreens::Retire(std::shared_ptr<D>& dialog) {
  // A recording dialog stays readable; any other goes (its owner's deleter
  // decides when).
  if (dynamic_cast<RecordingWaitingDialog*>(dialog.get()) || dynamic_cast<RecordingRoomDialog*>(dialog.get())) {
    closed_.push_back(dialog);
  }
  dialog.reset();
}

void RecordingLobbyScreens::CloseDialog(const std::string& dialogId) {
  // The line is written first, and also when no such dialog is open, so anything the closing
  // itself records comes after it.
  calls.push_back("close " + dialogId);
  if (dialogId == kWaitingDialogId) Retire(waiting_);
  if (dialogId == kRoomDialogId) Retire(room_);
}

// Leaves one line for both dialogs and does not touch the popups.
void RecordingLobbyScreens::CloseAllDialogs() {
  calls.push_back("close all");
  Retire(waiting_);
  Retire(room_);
}

void RecordingLobbyScreens::ShowHome(const OptText& mapLevelId, bool pveMap) {
  // "arena-1" without the map flag gives "home arena-1 main"; with the flag the line ends in
  // "map".
  calls.push_back("home " + mapLevelId.value_or("") + (pveMap ? " map" : " main"));
}

void RecordingLobbyScreens::SetPageChangesAllowed(bool allowed) {
  calls.push_back(allowed ? "pages on" : "pages off");
}

bool RecordingLobbyScreens::PressOk() {
  for (Popup& p : popups) {
    if (!p.open) continue;
    // Marked closed before the action runs, so a nested PressOk goes on to the next popup.
    p.open = false;
    if (p.onClose) {
      // The action may show another popup, which can reallocate the list and destroy the stored
      // function while it runs; hence the copy, and the return straight afterwards instead of
      // continuing the loop.
      auto action = p.onClose;
      action();
    }
    return true;
  }
  return false;
}

// The pointers go into popups, oldest first, and may dangle once another popup is added.
std::vector<const RecordingLobbyScreens::Popup*> RecordingLobbyScreens::OpenPopups() const {
  std::vector<const Popup*> out;
  for (const Popup& p : popups) {
    if (p.open) out.push_back(&p);
  }
  return out;
}

void RecordingBattleSessions::CreateBattleSession(const OptText& battleId, uint32_t seed, const ConfigInfo* configInfo,
                                                  const Participants& participants, bool friendlyBattle,
                                                  Progress progress) {
  created.push_back({battleId, seed, configInfo ? std::optional(*configInfo) : std::nullopt, participants,
                     friendlyBattle, false, std::move(progress)});
}

void RecordingBattleSessions::CreateSinglePlayerBattleSession(const OptText& battleId, uint32_t seed,
                                                              const Participants& participants, Progress progress) {
  // This call has no configuration or friendly argument: the record gets no configuration, and
  // both the friendly and single-player flags are set.
  created.push_back({battleId, seed, std::nullopt, participants, true, true, std::move(progress)});
}

}  // namespace rooms
