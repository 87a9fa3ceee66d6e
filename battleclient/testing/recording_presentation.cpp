/*
 * Stands in for the battle's screens: it draws nothing and keeps what it was asked to show as
 * counters, short strings and a log. RecordingBattleWorld does the active part. Its Update
 * completes waiting dialogs, runs the HUD's timer, then drains the model's events and decides at a
 * battle end whether to end the session, offer a revive or carry on. Dialogs and popups stay
 * recorded until a pump, a close or a press acts on them.
 */
#include "battleclient/testing/recording_presentation.h"

#include <utility>

#include "battleclient/session/battle_recording.h"
#include "model/trelk.h"
#include "simulation/view_events.h"

namespace sim = trelk::simulation;

// Killer 3, victim 7 at tick 120 is kept as "3>7@120".
void RecordingBattleHud::ShowKilledTrelk(int32_t killer, int32_t victim, int64_t tick) {
  kills.push_back(std::to_string(killer) + ">" + std::to_string(victim) + "@" + std::to_string(tick));
}

// Rearms the timer: after a second Init the action can fire again at the new target tick.
void RecordingBattleHud::Init(int64_t targetTick_, bool replayMode_, std::function<void()> action) {
  ++initCount;
  targetTick = targetTick_;
  replayMode = replayMode_;
  timerAction = std::move(action);
  timerFired = false;
}

// Fires once per Init, at the first poll on or past the target, so a tick that jumps over it still
// counts. The flag is set before the action runs, so a poll from inside the action does not fire
// it again.
void RecordingBattleHud::Poll(int64_t currentTick) {
  if (initCount == 0 || timerFired || currentTick < targetTick) return;
  timerFired = true;
  if (timerAction) timerAction();
}

void RecordingUIService::ShowMatchOver() {
  ++matchOvers;
  if (context_ && context_->battleModel) {
    context_->battleModel->battleStage = sim::BattleStage::WaitingForResult;
  }
}

// Trelk 5 with 10 ticks per batch at tick 200 is kept as "5+10@200"; a null trelk is written as
// -1.
void RecordingTurnIndication::AddTurnIndicator(IBattleView*, trelk::model::TrelkTO* trelk,
                                               int32_t ticksPerBatch, int32_t currentTick) {
  turns.push_back(std::to_string(trelk ? trelk->trelkId : -1) + "+" + std::to_string(ticksPerBatch) + "@" +
                  std::to_string(currentTick));
}

platform::engine::Task<> RecordingBattleWorld::StartBattle(sim::BattleModel&) {
  context_.BindBattleView(this);
  built = true;
  co_return;
}

void RecordingBattleWorld::Update() {
  // Runs before the model is read, since a dialog's callback may change the context, and runs even
  // when there is no model yet.
  presentation_.PumpWaitingDialogs();
  sim::BattleModel* model = context_.battleModel;
  if (!model) return;
  if (auto* hud = dynamic_cast<RecordingBattleHud*>(context_.boundHud)) hud->Poll(model->GetCurrentTickNum());
  // With updating off, the events stay queued in the model while dialogs and the HUD timer still
  // run.
  if (!updating) return;
  while (auto event = model->actionEvents.Dequeue()) {
    if (dynamic_cast<const sim::ResyncViewEvent*>(event.get())) ++resyncs;
    if (const auto* end = dynamic_cast<const sim::BattleEndEvent*>(event.get())) OnBattleEnd(end->tickAtEnd);
    // Ending the battle may clear the model from the context, and the loop condition would then
    // read a model that is gone.
    if (!context_.battleModel) return;  // the session went
  }
}

void RecordingBattleWorld::OnBattleEnd(int32_t tick) {
  ++endEvents;
  sim::BattleModel& model = *context_.battleModel;
  // A replay runs on past an end if its recording holds a revive after that tick.
  if (kind_ == BattleWorldKind::Replay) {
    auto* recording = session_.GetBattleRecording();
    if (recording && RecordingHelper::AreThereReviveEventsAfterTick(recording->events, tick)) return;
  }
  const bool singlePlayer = model.mapTemplate && model.mapTemplate->isSinglePlayerMap;
  if (singlePlayer && kind_ != BattleWorldKind::Replay) {
    // A chain without its hero is offered a revive; with no chain at all
    // there is nothing to revive and the battle ends.
    trelk::model::TrelkTO* trelk = model.battle.progress->GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId);
    if (trelk && !trelk->hero) {
      // The pause doubles as a marker that the offer was made: another end event while paused adds
      // no second offer. Either way the session is not ended here.
      if (!context_.battleTimeMultiplier.IsPaused()) {
        ++reviveOffers;
        context_.battleTimeMultiplier.Pause();
      }
      return;
    }
  }
  session_.EndBattle(tick);
}

IBattleWorld& RecordingBattlePresentation::AddBattleWorld(platform::engine::GameObject& sessionObject,
                                                          BattleContext& context, BattleSession& session,
                                                          BattleWorldKind kind) {
  // The session object owns the world as its component; worlds only refers to it.
  auto& world = sessionObject.AddComponent<RecordingBattleWorld>(*this, context, session, kind);
  worlds.emplace_back(&world);
  log.push_back(kind == BattleWorldKind::Tutorial ? "world:tutorial"
                : kind == BattleWorldKind::Replay ? "world:replay"
                                                  : "world");
  return world;
}

IBattleUIService* RecordingBattlePresentation::BattleUIService(BattleContext& context) {
  // Each service has its own heap allocation, so the pointer returned stays valid as the list
  // grows.
  uiServices.push_back(std::make_unique<RecordingUIService>(&context));
  return uiServices.back().get();
}

IBattleHudDialog* RecordingBattlePresentation::ShowBattleHud(BattleContext&) {
  huds.push_back(std::make_unique<RecordingBattleHud>());
  huds.back()->showing = true;
  log.push_back("hud");
  return huds.back().get();
}

ITutorialBattleHud* RecordingBattlePresentation::ShowTutorialBattleHud(BattleContext&) {
  tutorialHuds_.push_back(std::make_unique<TutorialHud>());
  log.push_back("tutorial-hud");
  return tutorialHuds_.back().get();
}

// Keeps bare pointers to the context and the model, which must live as long as the dialog is open,
// because PumpWaitingDialogs reads them.
int32_t RecordingBattlePresentation::ShowWaitingDialog(BattleContext& context, sim::BattleModel& model,
                                                       std::function<void()> done) {
  const int32_t id = nextDialogId_++;
  waiting.push_back({id, &context, &model, std::move(done), true});
  log.push_back("waiting");
  return id;
}

void RecordingBattlePresentation::PumpWaitingDialogs() {
  // Walks by index because a callback may add to waiting; a dialog opened that way is also looked
  // at in this pass.
  for (size_t i = 0; i < waiting.size(); ++i) {
    Waiting& w = waiting[i];
    if (!w.open || !w.context->serverTime) continue;
    if (w.context->serverTime->GetCurrentTimeLongMs() < w.model->battle.initSettings->startTime) continue;
    // The callback is moved out first, so it runs once although the dialog stays open until
    // CloseDialog. After the call w is not touched again, as the list may have grown and moved.
    auto done = std::move(w.done);
    w.done = nullptr;
    if (done) done();  // may close the dialog or open others
  }
}

std::shared_ptr<IRejoinDialog> RecordingBattlePresentation::ShowRejoinDialog() {
  rejoinDialogs.push_back(std::make_shared<RecordingRejoinDialog>());
  log.push_back("rejoin-dialog");
  return rejoinDialogs.back();
}

// Closed entries stay in the list with open false. An unknown id changes nothing, and IsDialogOpen
// reports it as not open.
void RecordingBattlePresentation::CloseDialog(int32_t dialogId) {
  for (Waiting& w : waiting) {
    if (w.id == dialogId) w.open = false;
  }
}

bool RecordingBattlePresentation::IsDialogOpen(int32_t dialogId) const {
  for (const Waiting& w : waiting) {
    if (w.id == dialogId) return w.open;
  }
  return false;
}

void RecordingBattlePresentation::ShowMainDialog(bool) {
  ++mainDialogs;
  log.push_back("main");
}

void RecordingBattlePresentation::ShowNativePopup(const std::string& title, const std::string& message,
                                                  const std::string& button, std::function<void()> done) {
  popups.push_back({title, message, button, std::move(done)});
  log.push_back("popup:" + title);
}

// Presses the oldest popup and returns false if there is none. The popup leaves the queue before
// its action runs, so the action may show or press another.
bool RecordingBattlePresentation::PressPopup() {
  if (popups.empty()) return false;
  Popup p = std::move(popups.front());
  popups.pop_front();
  if (p.done) p.done();
  return true;
}

