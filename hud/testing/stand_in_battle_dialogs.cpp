/*
 * Logs each dialog request as text in `calls` and keeps the little state a test asks about
 * afterwards. A revive offer is held as two callbacks until it is answered, at once or through the
 * Press methods. The match over drives the battle's UI service, which may come back here with the
 * result.
 */
#include "hud/testing/stand_in_battle_dialogs.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"

void StandInBattleDialogs::StartMatchOver(BattleContext& context) {
  calls.emplace_back("StartMatchOver");
  if (auto* hud = dynamic_cast<BattleHud*>(context.boundHud)) hud->showingMatchOverDialog = true;
  // The battle's end leads to its result.
  if (auto* service = dynamic_cast<BattleUIService*>(context.battleUIService)) service->ShowResultDialog();
}

void StandInBattleDialogs::StartTimeUpCountDown(BattleContext&) { calls.emplace_back("StartTimeUpCountDown"); }

// The close callback is dropped, so here the dialog ends through CloseRespawnDialog alone.
void StandInBattleDialogs::ShowRespawnDialog(BattleContext&, int64_t tick, std::function<void()>) {
  calls.emplace_back("ShowRespawnDialog " + std::to_string(tick));
  respawnOpen = true;
  respawnTick = tick;
}

void StandInBattleDialogs::CloseRespawnDialog() {
  calls.emplace_back("CloseRespawnDialog");
  respawnOpen = false;
}

void StandInBattleDialogs::ShowRevivePopup(BattleContext&, bool reviveForFree, int32_t price,
                                           std::function<void()> revive, std::function<void()> cancel) {
  calls.emplace_back(reviveForFree ? "ShowRevivePopup free" : "ShowRevivePopup " + std::to_string(price));
  revivePrice = price;
  revive_ = std::move(revive);
  cancel_ = std::move(cancel);
  if (!answerRevives) return;
  // A free offer that has a cancel is cancelled too. The callback runs before ShowRevivePopup
  // returns.
  if (cancel_) {
    PressCancel();
  } else {
    PressRevive();
  }
}

bool StandInBattleDialogs::PressRevive() {
  if (!revive_) return false;
  // Both callbacks are cleared before the call, so one answer uses up the offer, and a new offer
  // made inside the callback is not wiped out.
  auto revive = std::move(revive_);
  revive_ = nullptr;
  cancel_ = nullptr;
  revive();
  return true;
}

bool StandInBattleDialogs::PressCancel() {
  if (!cancel_) return false;
  auto cancel = std::move(cancel_);
  revive_ = nullptr;
  cancel_ = nullptr;
  cancel();
  return true;
}

void StandInBattleDialogs::ShowResultDialog(BattleContext& context, bool replayMode,
                                            const trelk::model::BattleResultTO& shown,
                                            const trelk::simulation::LagHistogram&) {
  calls.emplace_back(replayMode ? "ShowResultDialog replay" : "ShowResultDialog");
  resultFor_ = &context;
  result = shown;
  // Without a presentation the result is just recorded.
  if (results_) results_->ShowResultDialog(context);
}

bool StandInBattleDialogs::IsResultDialogOpen(const BattleContext& context) const {
  return resultFor_.Get() == &context;
}

void StandInBattleDialogs::ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) {
  calls.emplace_back(mode ? "ShowReplayPopup " + std::to_string(static_cast<int32_t>(*mode)) : "ShowReplayPopup");
}
