#pragma once

// The lobby's screens and battle sessions for tests: every call is kept, the
// popups stay open until pressed and the dialogs come from factories
// (recording dialogs by default).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/rooms/lobby_screens.h"

namespace rooms {

// Records every call as a line of text; the lobby state itself is kept.
class RecordingWaitingDialog final : public IWaitingForPlayersDialog {
 public:
  void Init(const WaitingDialogInit& init) override {
    inits.push_back(init);
    calls.push_back("Init");
  }
  void UpdateWaiting(const BattleWaitingNotificationTO* state) override;
  void UpdateWaiting(LobbyValues values) override;
  void EnableUpdate() override {
    ++enableUpdates;
    calls.push_back("EnableUpdate");
  }

  std::vector<WaitingDialogInit> inits;
  // Each state handed over, as a notification (absent: lobby gone).
  std::vector<std::optional<BattleWaitingNotificationTO>> states;
  std::vector<LobbyValues> values;
  int32_t enableUpdates = 0;
  std::vector<std::string> calls;
};

class RecordingRoomDialog final : public IMatchmakingRoomDialog {
 public:
  void Init(trelk::game::proto::PrivateRoomType type, const OptText& slot, const OptText& node,
            const OptText& level) override;
  void InitRoom(const OptText& id, const OptText& leader) override;
  bool IsInRoom() const override { return roomId && !roomId->empty(); }

  trelk::game::proto::PrivateRoomType roomType = trelk::game::proto::PrivateRoomType::Friendly;
  OptText battleSlotId, worldMapNodeId, mapLevelId, roomId, leaderId;
  std::vector<std::string> calls;
};

// Root UI of tests: popups are kept open until pressed; dialogs come from the
// factories (recording dialogs by default) and are owned here.
class RecordingLobbyScreens final : public ILobbyScreens {
 public:
  struct Popup {
    std::string title;
    std::string message;
    std::function<void()> onClose;
    bool open = true;
  };

  void ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) override;
  bool SwitchMainDialog(MainDialogPage page) override;
  IWaitingForPlayersDialog* GetWaitingDialog() override { return waiting_.get(); }
  IMatchmakingRoomDialog* GetRoomDialog() override { return room_.get(); }
  IWaitingForPlayersDialog& OpenWaitingDialog() override;
  IMatchmakingRoomDialog& OpenRoomDialog() override;
  void CloseDialog(const std::string& dialogId) override;
  void CloseAllDialogs() override;
  void ShowHome(const OptText& mapLevelId, bool pveMap) override;
  void SetPageChangesAllowed(bool allowed) override;

  // Presses OK on the oldest open popup; false when none is open.
  bool PressOk();
  std::vector<const Popup*> OpenPopups() const;
  RecordingWaitingDialog* RecordedWaiting() { return dynamic_cast<RecordingWaitingDialog*>(waiting_.get()); }
  RecordingRoomDialog* RecordedRoom() { return dynamic_cast<RecordingRoomDialog*>(room_.get()); }

  std::function<std::shared_ptr<IWaitingForPlayersDialog>()> makeWaitingDialog;
  std::function<std::shared_ptr<IMatchmakingRoomDialog>()> makeRoomDialog;
  bool mainDialogOpen = true;
  std::vector<MainDialogPage> pages;
  std::vector<Popup> popups;
  // "open <id>", "close <id>", "close all", "home <level>", "pages on|off".
  std::vector<std::string> calls;
  int32_t waitingDialogsOpened = 0;
  int32_t roomDialogsOpened = 0;

 private:
  std::shared_ptr<IWaitingForPlayersDialog> waiting_;
  std::shared_ptr<IMatchmakingRoomDialog> room_;
  template <class D>
  void Retire(std::shared_ptr<D>& dialog);

  std::vector<std::shared_ptr<void>> closed_;
};

class RecordingBattleSessions final : public IBattleSessions {
 public:
  struct Created {
    OptText battleId;
    uint32_t seed = 0;
    std::optional<ConfigInfo> configInfo;
    Participants participants;
    bool friendlyBattle = false;
    bool singlePlayer = false;
    // Tests report the creation's steps through it.
    Progress progress;
  };
  void CreateBattleSession(const OptText& battleId, uint32_t seed, const ConfigInfo* configInfo,
                           const Participants& participants, bool friendlyBattle, Progress progress) override;
  void CreateSinglePlayerBattleSession(const OptText& battleId, uint32_t seed, const Participants& participants,
                                       Progress progress) override;
  void StartPreparedBattleSession(int64_t startTimeMs) override { startedAt.push_back(startTimeMs); }
  void StopBattleSessionCreation() override { ++creationStops; }
  void EndCurrentBattleSession(bool clearBattleCache) override { ended.push_back(clearBattleCache); }
  void ClearBattleCache() override { ++cacheClears; }

  std::vector<Created> created;
  std::vector<int64_t> startedAt;
  std::vector<bool> ended;
  int32_t cacheClears = 0;
  int32_t creationStops = 0;
};

}  // namespace rooms
