/*
 * Only the login writes its request and reads its reply itself, by overriding the identity service
 * base. The other commands hand their request, reply and request type to the GameCommand template
 * and add little more than a constructor that fills `request`. The sync takes a wait time instead
 * of request fields. The tutorial pair puts NoMessage in place of a reply type and names a
 * callback without arguments.
 */
#pragma once

// The session's commands: logging in to the identity service, syncing the
// player, attaching a social account, renaming and completing tutorial
// stages.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/backend/backend_command.h"
#include "proto/login_messages.h"

// The request stays public and is serialized in PrepareRpcRequest, so a change made to it before
// that call still goes out.
class LoginCommand final : public IdentityServiceCommand {
 public:
  using LoggedIn = std::function<void(const std::optional<std::string>& ticket,
                                      const std::optional<std::string>& guestUUID)>;

  explicit LoginCommand(trelk::game::proto::ReqLogin req) : request(std::move(req)) {}

  int32_t RpcType() const override { return static_cast<int32_t>(trelk::game::proto::GameRequestType::Login); }
  void PrepareRpcRequest() override;

  trelk::game::proto::ReqLogin request;
  // Read when the reply arrives, so it may be set any time before that. Left empty, the reply is
  // parsed and dropped.
  LoggedIn OnLoggedIn;

 protected:
  void ReceivedResponseBodyPayload(const std::optional<protobuf::Bytes>& body) override;
};

class SyncCommand final
    : public GameCommand<trelk::game::proto::ReqSync, trelk::game::proto::RespSync,
                         trelk::game::proto::GameRequestType::Sync> {
 public:
  // The wait time is fixed here and reported through WaitTime; the request keeps its default
  // fields.
  explicit SyncCommand(int64_t waitTime) : waitTime_(waitTime) {}
  int64_t WaitTime() const override { return waitTime_; }

 private:
  int64_t waitTime_;
};

class AttachFacebookCommand final
    : public GameCommand<trelk::game::proto::ReqAttachFacebookLogin, trelk::game::proto::RespAttachFacebookLogin,
                         trelk::game::proto::GameRequestType::AttachFacebookLogin> {
 public:
  // The token is the logged-in social account's, which the caller reads.
  AttachFacebookCommand(std::optional<std::string> facebookId, std::optional<std::string> facebookToken) {
    // An absent id or token is passed on as absent; nothing is checked here.
    request.facebookId = std::move(facebookId);
    request.facebookToken = std::move(facebookToken);
  }
};

// Carries the account id alone, with no token beside it as the Facebook command has.
class AttachGooglePlayCommand final
    : public GameCommand<trelk::game::proto::ReqAttachGooglePlayLogin, trelk::game::proto::RespAttachGooglePlayLogin,
                         trelk::game::proto::GameRequestType::AttachGooglePlayLogin> {
 public:
  explicit AttachGooglePlayCommand(std::optional<std::string> googlePlayId) {
    request.googlePlayId = std::move(googlePlayId);
  }
};

class AttachGameCenterCommand final
    : public GameCommand<trelk::game::proto::ReqAttachGameCenterLogin, trelk::game::proto::RespAttachGameCenterLogin,
                         trelk::game::proto::GameRequestType::AttachGameCenterLogin> {
 public:
  explicit AttachGameCenterCommand(std::optional<std::string> gameCenterId) {
    request.gameCenterId = std::move(gameCenterId);
  }
};

// Sends the current name along with the new one. Both arguments have the same type, so swapping
// them compiles and asks for the reverse change: current "Ann", new "Bob" must be passed in that
// order.
class ChangePlayerNameCommand final
    : public GameCommand<trelk::game::proto::ReqChangePlayerName, trelk::game::proto::RespChangePlayerName,
                         trelk::game::proto::GameRequestType::ChangePlayerName> {
 public:
  ChangePlayerNameCommand(std::optional<std::string> currentName, std::optional<std::string> newName) {
    request.currentPlayerName = std::move(currentName);
    request.newPlayerName = std::move(newName);
  }
};

// The reply bodies of the tutorial commands are ignored.
class CompleteTutotrialStageCommand final
    : public GameCommand<trelk::game::proto::ReqCompleteTutorialStage, NoMessage,
                         trelk::game::proto::GameRequestType::CompleteTutorialStage, std::function<void()>> {
 public:
  explicit CompleteTutotrialStageCommand(trelk::game::model::TutorialStage stage) { request.tutorialStage = stage; }
};

// A passive stage travels under its own request type and in its own field, apart from the stages
// of the command above.
class CompletePassiveTutotrialStageCommand final
    : public GameCommand<trelk::game::proto::ReqCompletePassiveTutorialStage, NoMessage,
                         trelk::game::proto::GameRequestType::CompletePassiveTutorialStage, std::function<void()>> {
 public:
  explicit CompletePassiveTutotrialStageCommand(trelk::game::model::PassiveTutorialStage stage) {
    request.passiveTutorialStage = stage;
  }
};
