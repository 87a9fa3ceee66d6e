/*
 * Shows a tutorial's messages and hints over a running battle and turns one tap into resuming it.
 * Each message blocks input for a short wait; when a tap is let through, the battle's clock is
 * unpaused, whatever asked to be closed is closed, and the pending callback is handed to the
 * simulation between two ticks. InitDependencies comes first and ties the overlay to its battle;
 * once that battle has no session left, the overlay closes itself. A smaller text dialog shares
 * the same lookup of translations.
 */
#include "hud/tutorial_battle_hud.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/single_player_manager.h"
#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/hud_services.h"
#include "shell/global_context.h"

namespace {

// The battle's own localisation wins. The global context above the object is only the fallback,
// and with neither the result is null, which Translate accepts.
const LocalisationRepository* LocalisationOf(BattleContext& context, const platform::engine::GameObject& object) {
  if (context.globalContext && context.globalContext->localisation) return context.globalContext->localisation;
  GlobalContext* global = GlobalContextAbove(object);
  return global ? global->localisationRepository.get() : nullptr;
}

std::string Translate(const LocalisationRepository* localisation, const std::string& id) {
  // Without a repository the id itself is shown, so a label is never left without text.
  return localisation ? localisation->GetTranslation(id) : id;
}

}  // namespace

// ---------------------------------------------------------------- the overlay

void TutorialBattleHud::Awake() {
  if (unpauseButton == nullptr) return;
  unpauseButton->onClick.AddListener([this] { UnPauseTutorial(); });
  // Hidden until a message or a hint asks to be closed by a tap.
  SetButtonShown(false);
}

void TutorialBattleHud::OnDestroy() {
  // Each reference is cleared only while it still points to this overlay, so one that has been
  // bound in its place is left alone.
  if (BattleContext* context = Context(); context != nullptr && context->tutorialBattleHud == this) {
    context->BindTutorialBattleHud(nullptr);
  }
  if (BattleHud* hud = Hud(); hud != nullptr && hud->tutorialBattleHud == this) hud->tutorialBattleHud = nullptr;
}

void TutorialBattleHud::InitDependencies(BattleContext& context) {
  battleContext_ = &context;
  // Arms the check in Update. An overlay that was never bound does not close itself for lack of a
  // session.
  bound_ = true;
  localisationRepository = LocalisationOf(context, Object());
  // Null when the battle has no HUD bound yet; Init looks again.
  battleHud_ = dynamic_cast<BattleHud*>(context.boundHud);
  const std::pair<platform::ui::Label*, const char*> texts[] = {
      {tapToContinueLabel, kTapToContinueKey}, {doubleTapLabel, kDoubleTapKey}, {moveJoystickLabel, kMoveJoystickKey}};
  for (const auto& [label, key] : texts) {
    if (label != nullptr) label->SetText(Translate(localisationRepository, key));
  }
  HideUIHints();
  if (messageBubble != nullptr) messageBubble->InitDependencies(GlobalContextAbove(Object()));
}

void TutorialBattleHud::Init() {
  BattleContext* context = Context();
  if (!battleHud_ && context != nullptr) battleHud_ = dynamic_cast<BattleHud*>(context->boundHud);
  BattleHud* hud = Hud();
  if (hud == nullptr) return;
  if (AttackButtonsUI* buttons = hud->GetAttackButtons()) buttons->EnableTutorialComponents();
}

void TutorialBattleHud::Update() {
  BattleContext* context = Context();
  if (bound_ && (context == nullptr || context->battleSession == nullptr)) {
    // Reset before closing, so that later frames do not call Close again.
    bound_ = false;
    Close();
  }
}

void TutorialBattleHud::SetButtonShown(bool shown) {
  if (unpauseButton != nullptr) unpauseButton->Object().SetActive(shown);
}

void TutorialBattleHud::ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName,
                                    bool shouldCloseMsgDialog, trelk::modes::TutorialCallback callback) {
  // Taps are dropped from here until a wait ends, also when an earlier message had already let
  // them in.
  allowInput = false;
  if (messageBubble != nullptr) {
    messageBubble->ShowMessage(Translate(localisationRepository, tutorialMsgId), heroImageName);
  }
  if (shouldCloseMsgDialog) SetButtonShown(true);
  // An empty callback keeps the one that is still pending. Unlike it, the close flag below is
  // replaced by each message.
  if (callback) callbackWhenClosed = std::move(callback);
  shouldCloseMsgAfterTap = shouldCloseMsgDialog;
  // Each message starts its own wait; the first to end lets taps in.
  (void)StartTask(AllowInputAfterDelay());
}

platform::engine::Task<> TutorialBattleHud::AllowInputAfterDelay() {
  co_await platform::engine::WaitSeconds(kInputBlockSeconds);
  // Set by whichever wait ends first, even if a newer message has started its own. With messages
  // at 0 s and 0.35 s and a wait of 0.6 s, taps get in at 0.6 s, not at 0.95 s.
  allowInput = true;
}

void TutorialBattleHud::ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo info, bool shouldCloseAdditionalUI,
                                         trelk::modes::TutorialCallback callback) {
  // Does not touch allowInput, so a hint shown without a message can be tapped away at once.
  if (shouldCloseAdditionalUI) SetButtonShown(true);
  if (callback) callbackWhenClosed = std::move(callback);
  shouldCloseAdditionalInfoAfterTap = shouldCloseAdditionalUI;
  // Shows the hint asked for and leaves the other as it is; HideUIHints takes both away.
  switch (info) {
    case trelk::modes::TutorialAdditionalInfo::UIMoveJoystick:
      if (moveJoystickInfo != nullptr) moveJoystickInfo->SetActive(true);
      break;
    case trelk::modes::TutorialAdditionalInfo::UIDoubleTap:
      if (handDoubleTapInfo != nullptr) handDoubleTapInfo->SetActive(true);
      break;
  }
}

void TutorialBattleHud::HideMessageDialog() {
  if (messageBubble != nullptr) messageBubble->HideMessageDialog({});
}

void TutorialBattleHud::HideUIHints() {
  if (handDoubleTapInfo != nullptr) handDoubleTapInfo->SetActive(false);
  if (moveJoystickInfo != nullptr) moveJoystickInfo->SetActive(false);
}

void TutorialBattleHud::UnPauseTutorial() {
  // A tap that comes too early changes nothing: the pause, the button and the callback all stay
  // for the next one.
  if (!allowInput) return;
  if (BattleContext* context = Context()) context->battleTimeMultiplier.Unpause();
  if (shouldCloseMsgAfterTap) HideMessageDialog();
  if (shouldCloseAdditionalInfoAfterTap) HideUIHints();
  // The member is emptied before the callback runs, so a further tap finds nothing left to call.
  if (callbackWhenClosed) RunCallback(std::exchange(callbackWhenClosed, nullptr));
  SetButtonShown(false);
}

void TutorialBattleHud::RunCallback(trelk::modes::TutorialCallback callback) {
  // When set, this takes the callback instead of the simulation, and no battle session is needed.
  if (runBetweenTicks) {
    runBetweenTicks(std::move(callback));
    return;
  }
  BattleContext* context = Context();
  if (context == nullptr || context->battleModel == nullptr) return;
  // Only a single-player session that has its simulator can take the callback; with any other
  // session this returns without running it.
  auto* manager = dynamic_cast<BattleSinglePlayerManager*>(context->battleSession);
  if (manager == nullptr || !manager->battleSimulator) return;
  BattleSimulator& simulator = *manager->battleSimulator;
  // Uses the simulator's own tick runner when there is one and its logic otherwise.
  // ApplyBetweenTicks keeps the callback from changing the battle in the middle of a tick.
  trelk::simulation::TickRunner& runner = simulator.tickRunner ? *simulator.tickRunner : simulator.Logic();
  context->battleModel->ApplyBetweenTicks(runner, std::move(callback));
}

void TutorialBattleHud::CompleteTarget(const std::string& tutorialMsgId) {
  auto found = targets.find(tutorialMsgId);
  // An id without a target, or with an empty one, is ignored.
  if (found == targets.end() || found->second == nullptr) return;
  if (auto* toggle = found->second->GetComponent<platform::ui::Toggle>()) toggle->SetIsOn(true);
}

// ---------------------------------------------------------------- the text dialog

void TutorialMessageDialog::InitDependencies(BattleContext& context) {
  localisationRepository = LocalisationOf(context, Object());
}

void TutorialMessageDialog::SetText(const std::string& tutorialMsgId) {
  // Needs InitDependencies first to show a translation; before that the lookup may have no
  // repository and the id would appear.
  if (textLabel != nullptr) textLabel->SetText(Translate(localisationRepository, tutorialMsgId));
}
