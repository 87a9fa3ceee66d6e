/*
 * Runs a countdown task that writes to the HUD's message line and, for a match over, waits and
 * then swaps this dialog for the battle end dialog. InitDependencies has to come first, since it
 * sets the weak references the task reads. Both starters stop the running count before they start
 * theirs, so only one writes to the line.
 */
#include "hud/dialogs/match_over_dialog.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/hud_services.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"

void MatchOverTransitionDialog::InitDependencies(BattleContext& context) {
  battleContext = &context;
  battleHud = dynamic_cast<BattleHud*>(context.boundHud);
  // The same HUD as battleHud, held weakly; the count, the band and the messages reach it through
  // Hud(), which turns null when the HUD goes.
  hud_ = battleHud;
  context_ = &context;
  battleView = BattleViewOf(context);
  battleUIService = dynamic_cast<BattleUIService*>(context.battleUIService);
  battleTimeMultiplier = &context.battleTimeMultiplier;
  rootUI = RootUIAbove(Object());
  GlobalContext* global = rootUI ? rootUI->GetGlobalContext() : nullptr;
  localisationRepository = global ? global->localisationRepository.get() : nullptr;
  // Under the HUD, so the band backs the HUD's line rather than hiding it.
  if (battleHud != nullptr && battleHud->Object().Parent() == Object().Parent() &&
      Object().SiblingIndex() > battleHud->Object().SiblingIndex()) {
    Object().SetSiblingIndex(battleHud->Object().SiblingIndex());
  }
}

std::string MatchOverTransitionDialog::Translate(const char* key) const {
  // Without a repository the key itself is shown.
  return localisationRepository ? localisationRepository->GetTranslation(key) : std::string(key);
}

void MatchOverTransitionDialog::StopCountdown() {
  countdown_.Stop();
  countdown_ = {};
}

void MatchOverTransitionDialog::StartMatchOver() {
  StopCountdown();
  // Not reset in this class, so from here on a tap on the band no longer stops the count.
  matchOver_ = true;
  if (BattleHud* hud = Hud()) hud->showingMatchOverDialog = true;
  // Starting from 0 runs the loop once: no numbers, just the end message, then the result.
  countdown_ = StartTask(Countdown(0, Translate("MatchOver_TimeUpDialog"), true));
}

void MatchOverTransitionDialog::StartTimeUpCountDown() {
  StopCountdown();
  // Shows 3, 2, 1 and the end message, then ends without closing the dialog.
  countdown_ = StartTask(Countdown(3, Translate("TimeUp_TimeUpDialog"), false));
}

void MatchOverTransitionDialog::StopTimeUpCountDown() {
  // If the count has already ended by itself, the line is left as it is and only the dialog
  // closes.
  if (countdown_.IsRunning()) {
    StopCountdown();
    if (MessageDisplayer* line = Hud() ? Hud()->messageDisplayer() : nullptr) line->HideMessage();
  }
  Close();
}

void MatchOverTransitionDialog::OnMessageBandClicked() {
  if (!matchOver_ && IsCountingDown()) StopTimeUpCountDown();
}

void MatchOverTransitionDialog::SwitchToBattleResult() {
  // Both are taken before Close, which may destroy this dialog and its members with it.
  RootUI* root = rootUI;
  BattleContext* context = context_.Get();
  Close();
  if (root == nullptr || context == nullptr) return;
  if (auto* end = root->ShowBattleDialog<BattleEndDialog>(BattleEndDialog::kTemplatePath, *context)) {
    end->Init(*context);
  }
}

platform::engine::Task<> MatchOverTransitionDialog::Countdown(int32_t seconds, std::string endMessage,
                                                              bool showResultAfter) {
  BattleContext* context = context_.Get();
  const trelk::simulation::BattleModel* model = context ? context->battleModel : nullptr;
  // With exactly two teams the end message is left out: the line shows 3, 2, 1 and nothing new at
  // 0.
  const bool twoTeams = model && model->battle.initSettings && model->battle.initSettings->teamIds.size() == 2;
  for (int32_t c = seconds; c >= 0; --c) {
    // The HUD may go while counting (the battle left): look it up each time.
    MessageDisplayer* line = Hud() ? Hud()->messageDisplayer() : nullptr;
    // Each count and the end message get their full time on the line: a
    // line that kept the first count's end would drop the message the
    // moment it shows (and cut the counts short when they are slower).
    const bool shows = c > 0 || !twoTeams;
    if (line != nullptr && shows) {
      line->HideMessage();
      line->ShowMessage(c > 0 ? std::to_string(c) : endMessage, 3, "");
    }
    const int32_t w = context_ ? context_.Get()->battleTimeMultiplier.GetTimeMultiplier() : 1;
    // With a multiplier of 2 each number is given two seconds, so 3-2-1 takes six. Below 1 the
    // numbers pass without a wait, and the 0 step has none at all.
    if (w >= 1 && c >= 1) co_await platform::engine::WaitSeconds(w);
  }
  if (!showResultAfter) co_return;
  // This pause is not scaled by the multiplier.
  co_await platform::engine::WaitSeconds(timeUpDisplayTime);
  SwitchToBattleResult();
}

void MatchOverTransitionDialog::LateUpdate() {
  if (messageBand == nullptr) return;
  MessageDisplayer* line = Hud() ? Hud()->messageDisplayer() : nullptr;
  const bool showing = line != nullptr && line->showingMessage();
  if (messageBand->ActiveSelf() != showing) messageBand->SetActive(showing);
}
