#pragma once

// Two entries of the alliance feed with behaviour of their own: an open
// private room a member created (join it when the player may) and a replay
// a member shared (watch it). The feed places them from their templates,
// calls InitDependencies, then RefreshInfo whenever the entry is seen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "proto/alliance_feed_messages.h"
#include "proto/replay_messages.h"
#include "screens/social/alliance_notification_element.h"

class GameContainer;
class IReplayLoadingDialog;
class GameRpcService;
class PlayerProfileService;
class PlayerService;
class ReplayScrollItem;
class ReplayService;
class RootUI;
class TextComponentInterface;
struct EnvBuildConfig;
enum class WorldMapNodeAvailable : int32_t;
namespace rooms {
class RoomCreationService;
}

class PrivateRoomNotificationElement : public AllianceNotificationElement {
 public:
  void InitDependencies(GlobalContext& globalContext) override;
  void RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry) override;
  // Disabled when full, own or refused; locked while its map level is.
  void RefreshJoinButton();
  void OnClicked();

  // Set in the template.
  platform::ui::Image* playerIcon = nullptr;
  platform::ui::Image* rankedIndicator = nullptr;
  platform::ui::Button* btnJoinRoom = nullptr;
  TextComponentInterface* roomCreatorText = nullptr;
  platform::ui::Label* battleModeText = nullptr;
  platform::ui::Image* lockSymbol = nullptr;

  std::optional<trelk::game::model::PrivateBattleRequestAllianceNotificationTO> roomNote;
  // Null without a backend session.
  std::unique_ptr<rooms::RoomCreationService> roomCreationService;
  PlayerProfileService* playerProfileService = nullptr;
  PlayerService* playerService = nullptr;
  RootUI* rootUI = nullptr;
  // Set once a join was refused; the entry stays disabled from then on.
  bool unableToJoin = false;

  PrivateRoomNotificationElement();
  ~PrivateRoomNotificationElement() override;

 private:
  std::string ModeText() const;
  std::string RefusalText(WorldMapNodeAvailable state) const;

  GlobalContext* globalContext_ = nullptr;
  // The rules hold no state: a context without them gets these.
  std::unique_ptr<PlayerProfileService> ownProfiles_;
  std::unique_ptr<PlayerService> ownPlayers_;
};

// A shared replay: the replay browser's own row, which downloads the
// recording and hands it to the client's replay start.
class ReplayNotificationElement : public AllianceNotificationElement {
 public:
  void InitDependencies(GlobalContext& globalContext) override;
  // The same replay keeps its row; another replaces it.
  void RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry) override;

  GlobalContext* globalContext = nullptr;
  GameRpcService* gameRpcService = nullptr;
  std::optional<trelk::game::model::AllianceReplayNotificationTO> replayNote;
  // The row's template; the row fills the element.
  std::string replayItemTemplate = "UI/Replay/ReplayScrollItem";
  std::string displayedReplayId;
  ReplayScrollItem* scrollItem = nullptr;

 private:
  void FitRow(ReplayScrollItem& row);
};
