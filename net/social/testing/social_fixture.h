#pragma once

// For the social flows' tests: a backend session that keeps the commands it
// is given and lets the test answer each one (reply bodies as bytes, as the
// wire brings them), and a configuration with the social settings.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "player/audits.h"

namespace social_testing {

class RecordingRpcService final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    audits.push_back(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    for (auto& c : changes) audits.push_back(std::move(c));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override;
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  // The oldest command not yet answered; null when none waits.
  BackEndServiceCommand* Waiting();
  // Answers the oldest waiting command with a body (the reply's bytes).
  bool Answer(const std::optional<protobuf::Bytes>& body);
  template <class M>
  bool AnswerWith(const M& reply) {
    return Answer(protobuf::MessageWriter::ToBytes(reply));
  }
  // Fails the oldest waiting command as the session does after giving up.
  bool Fail(int32_t code = -1);
  // The request body the command at `i` sends.
  std::optional<protobuf::Bytes> BodyOf(size_t i);

  std::vector<std::shared_ptr<BackEndServiceCommand>> commands;
  std::vector<bool> discardIfBusyFlags;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> audits;
  size_t answered = 0;
};

// A configuration holding only the root settings the social flows read:
// friends pages of `friendsPageSize`, 5 online minutes and 60 s between
// checks; alliance price 500 premium; chat cut at 20 units; league boards of
// 50 with rewards from 3 players; "GetAlliance" waits 7 s.
trelk::gameconfig::GameConfig SocialConfig(int32_t friendsPageSize = 3);

}  // namespace social_testing
