#pragma once

// The base of the alliance feed's elements: a chat line, a join or leave
// note, an open private room and a shared replay. Each keeps the id and
// kind of the entry it shows.

#include <string>

#include "platform/engine/scene.h"
#include "proto/alliance_feed_messages.h"

class ClientLocalisationRepository;
class GlobalContext;
class UIHelper;
class UserProfile;
namespace common {
class ServerTime;
}
namespace trelk::gameconfig {
class GameConfigHandler;
}

class AllianceNotificationElement : public platform::engine::Component {
 public:
  virtual void InitDependencies(GlobalContext& globalContext);
  virtual void RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry);

  const std::string& elementId() const { return elementId_; }
  trelk::game::model::AllianceNotificationType notificationType() const { return notificationType_; }

 protected:
  common::ServerTime* serverTime = nullptr;
  UserProfile* localPlayer = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

 private:
  std::string elementId_;
  trelk::game::model::AllianceNotificationType notificationType_ =
      trelk::game::model::AllianceNotificationType::HeartBeat;
};
