/*
 * Plays the shell around a battle: it builds a context and a manager per battle, runs the
 * manager's start as an engine task, and ends or replaces the current session on request. New
 * battles and successful rejoins both go through MakeSession, which leaves the previous session
 * first, so the host follows one current session at a time. A test steers this through callbacks
 * set beforehand and reads the outcome from the counters and lastStartError.
 */
#include "battleclient/testing/session_host.h"

#include <exception>
#include <utility>

namespace battleclient::testing {

namespace {

// The coroutine takes data by value, so its frame holds a share of it across suspensions; the raw
// pointers must stay valid until the task ends. A std::exception thrown by the start becomes text
// in *error instead of leaving the task.
platform::engine::Task<> RunStart(BattleManager* manager, std::shared_ptr<BattleData> data, BattleContext* context,
                                  BattleStartListener* listener, std::string* error) {
  try {
    co_await manager->StartBattleManager(std::move(data), context, listener);
  } catch (const std::exception& e) {
    *error = e.what();
  }
}

}  // namespace

SessionHost::SessionHost(platform::engine::Engine& engine, BattleGlobalContext& global,
                         std::shared_ptr<trelk::gameconfig::GameConfig> config)
    : engine_(engine), global_(global), config_(std::move(config)) {
  root_ = &engine_.CreateObject("GameNet");
  global_.container = this;
}

SessionHost::~SessionHost() {
  // Another host may have taken the global slot since, so the slot is emptied only if it still
  // points here.
  if (global_.container == this) global_.container = nullptr;
  root_->Destroy();
}

BattleManager& SessionHost::MakeSession(std::shared_ptr<BattleData> data) {
  if (BattleManager* old = current_.Get()) old->LeaveBattle(false);
  auto& contextObject = engine_.CreateObject("BattleContext");
  BattleContext& context = contextObject.AddComponent<BattleContext>();
  context.SetupBindings(&global_);
  context.battleRepositoryFactory->battleConfigHandler->SetConfig(config_);
  data->battleConfigHandler = context.battleRepositoryFactory->battleConfigHandler.get();
  auto& sessionObject = engine_.CreateObject("BattleSession", root_);
  BattleManager& manager = sessionObject.AddComponent<BattleManager>();
  manager.InitDependencies(global_);
  if (onSimulator) {
    BattleManager* m = &manager;
    manager.onSimulatorCreated = [this, m](BattleSimulator& s) { onSimulator(s, *m); };
  }
  // Set before onSession runs, so code called from that callback already gets the new manager from
  // Current().
  current_ = &manager;
  ++sessions;
  if (onSession) onSession(manager);
  // The start task keeps a raw pointer to its listener. Holding each listener by unique_ptr until
  // the host goes keeps that address valid, even when the vector grows or a later session starts.
  listeners_.push_back(std::make_unique<BattleStartListener>(nullptr, global_.localisation));
  lastStartError.clear();
  manager.StartTask(RunStart(&manager, std::move(data), &context, listeners_.back().get(), &lastStartError));
  return manager;
}

BattleManager& SessionHost::StartNewBattle(const trelk::model::BattleTO& battle) {
  return MakeSession(std::make_shared<BattleData>(battle, std::nullopt, std::vector<trelk::proto::BattleEventPtr>{},
                                                  nullptr, nullptr));
}

void SessionHost::EndCurrentBattleSession(bool backToLobby) {
  ends.push_back(backToLobby);
  if (BattleManager* m = current_.Get()) m->LeaveBattle(backToLobby);
}

void SessionHost::RejoinBattleSession(const std::optional<std::string>& battleTicket, RejoinDone done,
                                      bool lostConnection, std::shared_ptr<IRejoinDialog> dialog) {
  if (lostConnection && dialog) dialog->ShowLostConnection();
  trelk::game::proto::RespGetBattle reply;
  // Without a fetchBattle callback this status stands: no session is made, and done still hears
  // the failure.
  reply.status = trelk::game::proto::GetBattleRespStatus::FailedToGetBattle;
  if (fetchBattle) reply = fetchBattle(battleTicket);
  if (reply.status == trelk::game::proto::GetBattleRespStatus::BattleStarted) {
    std::optional<trelk::model::BattleOngoingTO> progress;
    if (reply.progress) progress = *reply.progress;
    MakeSession(std::make_shared<BattleData>(*reply.initialBattle, std::move(progress),
                                             std::move(reply.receivedEvents), nullptr, dialog));
  }
  if (done) done(reply.status);
}

platform::engine::Task<> SessionHost::TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) {
  watchedRejoinDialogs.push_back(dialog);
  while (dialog && dialog->IsOpen()) co_await platform::engine::NextFrame();
  ++rejoinWatchesEnded;
}

}  // namespace battleclient::testing
