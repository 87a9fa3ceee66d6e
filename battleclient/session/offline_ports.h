/*
 * Lets a session run without a server and its calls be read back afterwards. Replies are set on
 * the backend beforehand; requests, dialogs and notifications pile up in public members in the
 * order of the calls. Nothing here clears them, so an object reused for a second session goes on
 * counting from the first, and its prepared replies go on from there too.
 */
#pragma once

// Offline implementations of the session's backend and container ports: they
// record what they were asked to send and answer as little as a session
// needs to go on. The recording screens are in battleclient/testing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_ports.h"

class RecordingBattleBackend final : public IBattleBackend {
 public:
  using VerifyReply = std::optional<trelk::game::proto::RespVerifyBattleResult>;
  using SingleVerifyReply = std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>;

  void SendBattleReady(const trelk::game::proto::ReqBattleReady& request,
                       std::function<void(trelk::game::proto::BattleReadyRespStatus)> reply) override;
  void VerifyBattleResult(const trelk::game::proto::ReqVerifyBattleResult& request,
                          std::function<void(const VerifyReply&)> reply) override;
  void VerifySinglePlayerBattleResult(const trelk::game::proto::ReqVerifySinglePlayerBattleResult& request,
                                      std::function<void(const SingleVerifyReply&)> reply) override;
  void Poll() override { ++polls; }
  void SetSilentMode(bool silent) override { silentModes.push_back(silent); }

  // Given to every SendBattleReady reply; another status has to be set before the call, as the
  // reply runs inside it.
  trelk::game::proto::BattleReadyRespStatus readyStatus = trelk::game::proto::BattleReadyRespStatus::NoError;
  // Answers in order; once used up, the last one again.
  std::vector<VerifyReply> verifyReplies;
  // Works like verifyReplies but with a count of its own; while empty, requests are answered with
  // nullopt.
  std::vector<SingleVerifyReply> singleVerifyReplies;

  std::vector<trelk::game::proto::ReqBattleReady> readies;
  std::vector<trelk::game::proto::ReqVerifyBattleResult> verifies;
  std::vector<trelk::game::proto::ReqVerifySinglePlayerBattleResult> singleVerifies;
  // Polling is only counted: there is nothing to deliver, as replies have already run inside the
  // requests.
  int32_t polls = 0;
  std::vector<bool> silentModes;
};

class RecordingSessionContainer final : public ISessionContainer {
 public:
  struct Rejoin {
    std::optional<std::string> battleTicket;
    // Kept without being called: no rejoin takes place, and whoever reads the entry decides if and
    // when it completes.
    RejoinDone done;
    bool lostConnection = false;
    // Shared, so the dialog lives at least as long as this entry.
    std::shared_ptr<IRejoinDialog> dialog;
  };
  void EndCurrentBattleSession(bool backToLobby) override { ends.push_back(backToLobby); }
  void RejoinBattleSession(const std::optional<std::string>& battleTicket, RejoinDone done,
                           bool lostConnection, std::shared_ptr<IRejoinDialog> dialog) override {
    // The braces fill Rejoin in member order, so its fields must keep this sequence.
    rejoins.push_back({battleTicket, std::move(done), lostConnection, std::move(dialog)});
  }
  // Records the dialog; the watch ends at once.
  platform::engine::Task<> TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) override;
  void ClearBattleCache() override { ++cacheClears; }
  void SendBattleStartNotification(int64_t startTime) override { startNotifications.push_back(startTime); }

  std::vector<bool> ends;
  std::vector<Rejoin> rejoins;
  std::vector<std::shared_ptr<IRejoinDialog>> watchedRejoinDialogs;
  int32_t cacheClears = 0;
  std::vector<int64_t> startNotifications;
};
