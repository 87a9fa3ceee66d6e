// The tutorial's and the HUD's events, analytics and the remote log. The HUD
// is looked up on every play; an event whose HUD, or part of it, is missing
// does nothing.
#include "modes/mode_events.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;
namespace modes = trelk::modes;

namespace {

using Context = ViewEventContext;

// The HUD while the battle session shows one.
IBattleViewHud* BattleHud(Context& c) {
  // The session's HUD is only tested for presence here; the pointer returned comes from
  // view_events::Hud, so callers still test it before use.
  if (!c.battleSession || !c.battleSession->GetBattleHud()) return nullptr;
  return view_events::Hud(c);
}

// Hands back the whole HUD, not the overlay: a non-null result means the overlay exists and its
// calls may be made on the HUD. AttackButtons and PlayerArea follow the same pattern for their own
// parts.
IBattleViewHud* TutorialOverlay(Context& c) {
  IBattleViewHud* hud = BattleHud(c);
  return hud && hud->HasTutorialBattleHud() ? hud : nullptr;
}

IBattleViewHud* AttackButtons(Context& c) {
  IBattleViewHud* hud = BattleHud(c);
  return hud && hud->HasAttackButtons() ? hud : nullptr;
}

IBattleViewHud* PlayerArea(Context& c) {
  IBattleViewHud* hud = BattleHud(c);
  return hud && hud->HasPlayerUIArea() ? hud : nullptr;
}

// ---------------------------------------------------------------- markers

void OnTutorialTarget(const modes::AddOrRemoveTutorialTargetViewToEntity& e, Context& c) {
  // The services and the battle view service must both be set before this event is played; unlike
  // the HUD, neither is tested.
  BattleViewService& views = *c.services->battleViewService;
  switch (e.entityType) {
    case modes::TutorialEntityType::Hero:
      if (e.toRemove) {
        // The hero calls need the model as well, because a hero's view is stored under its trelk
        // and the model tells which trelk that is. Items and obstacles are found in the view by id
        // alone.
        views.RemoveTutorialTargetFromHero(*c.battleModel, *c.battleView, e.entityId);
      } else {
        views.AddTutorialTargetToHero(*c.battleModel, *c.battleView, e.entityId);
      }
      break;
    // Item and obstacle markers go with their views.
    case modes::TutorialEntityType::Item:
      views.AddTutorialTargetToItem(*c.battleView, e.entityId);
      break;
    case modes::TutorialEntityType::Obstacle:
      views.AddTutorialTargetToObstacle(*c.battleView, e.entityId);
      break;
  }
}

// ---------------------------------------------------------------- the clock and the overlay

void OnPauseTutorial(const modes::PauseTutorial&, Context& c) {
  // A context without a clock leaves the event without effect. No handler in this file starts the
  // clock again.
  if (BattleTimeMultiplier* clock = c.services->battleTimeMultiplier) clock->Pause();
}

void OnShowTutorialMsg(const modes::ShowTutorialMsg& e, Context& c) {
  if (IBattleViewHud* overlay = TutorialOverlay(c)) {
    // The callback is only handed on to the overlay, never run here. Without an overlay it is
    // dropped uncalled, so a sender waiting for it hears nothing from this handler.
    overlay->ShowMessage(e.messageId, e.heroImage, e.shouldCloseMsgDialog, e.callback);
  }
}

void OnHideTutorialMsg(const modes::HideTutorialMsg&, Context& c) {
  if (IBattleViewHud* overlay = TutorialOverlay(c)) overlay->HideMessageDialog();
}

void OnShowTutorialExtraUI(const modes::ShowTutorialExtraUI& e, Context& c) {
  // As with the messages, e.callback goes unused when the overlay is missing.
  if (IBattleViewHud* overlay = TutorialOverlay(c))
    overlay->ShowAdditionalUI(e.info, e.shouldClose, e.callback);
}

void OnHideTutorialExtraUI(const modes::HideTutorialExtraUI&, Context& c) {
  if (IBattleViewHud* overlay = TutorialOverlay(c)) overlay->HideUIHints();
}

// ---------------------------------------------------------------- the attack buttons and the
// player area

void OnAttackButtonArrow(const modes::ShowOrHideAttackButtonTutorialArrow& e, Context& c) {
  IBattleViewHud* buttons = AttackButtons(c);
  if (!buttons) return;
  if (e.show) {
    buttons->ShowTutorialArrowOnAttackbutton();
  } else {
    buttons->HideTutorialArrowOnAttackButton();
  }
}

void OnSpellButtonArrow(const modes::ShowOrHideSpellButtonTutorialArrow& e, Context& c) {
  IBattleViewHud* buttons = AttackButtons(c);
  if (!buttons) return;
  if (e.show) {
    // Show and hide both name a button, so spell arrows are addressed one by one, while the attack
    // button's arrow takes no index.
    buttons->ShowTutorialArrowOnSpellButton(e.buttonIndex);
  } else {
    buttons->HideTutorialArrowOnSpellButton(e.buttonIndex);
  }
}

void OnPlayerAreaIndicator(const modes::ShowOrHidePlayerUITutorialIndicator& e, Context& c) {
  IBattleViewHud* area = PlayerArea(c);
  if (!area) return;
  if (e.show) {
    area->ShowTutorialIndicator();
  } else {
    area->HideTutorialIndicator();
  }
}

void OnUpdateSpellInventory(const sim::UpdateSpellInventoryButtonEvent& e, Context& c) {
  // Compared with the local player, not the spectated one: with local id 1, an event for player 3
  // leaves the buttons alone. The refresh receives nothing from the event, which serves as a
  // signal only.
  if (e.mappedPlayerId != c.battleModel->localMappedPlayerId) return;
  if (IBattleViewHud* buttons = AttackButtons(c)) buttons->RefreshAttackButtons();
}

void OnToggleAutoAim(const modes::ToggleAttackAutoAimEvent& e, Context& c) {
  if (IBattleViewHud* buttons = AttackButtons(c)) buttons->ToggleAttackButtonAutoAim(e.enable);
}

void OnDashReady(const sim::TrelkDashReadyEvent& e, Context& c) {
  if (IBattleViewHud* buttons = AttackButtons(c)) buttons->UpdateDashReadyState(e.ready);
}

// ---------------------------------------------------------------- analytics and the remote log

void OnTutorialStage(const modes::LogBattleTutorialStageInAnanlytics& e, Context& c) {
  // The logger is an optional callable and may be left empty. Neither this handler nor OnLoggly
  // asks for the HUD, so both also work in a battle that shows none.
  if (c.services->logTutorialProgress) c.services->logTutorialProgress(e.stepName, e.step);
}

void OnLoggly(const sim::LogEventOnLoggly& e, Context& c) {
  if (c.services->logEventOnLoggly) c.services->logEventOnLoggly(e.logType, e.text);
}

}  // namespace

// The handlers have internal linkage, so this function is their one way out of the file. Each line
// ties an event type to its handler at compile time, and the handler's first parameter must match
// that type. A new handler here has no effect until it gets a line of its own.
void AddTutorialViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<modes::AddOrRemoveTutorialTargetViewToEntity, OnTutorialTarget>(h);
  AddViewEventHandler<modes::PauseTutorial, OnPauseTutorial>(h);
  AddViewEventHandler<modes::ShowTutorialMsg, OnShowTutorialMsg>(h);
  AddViewEventHandler<modes::HideTutorialMsg, OnHideTutorialMsg>(h);
  AddViewEventHandler<modes::ShowTutorialExtraUI, OnShowTutorialExtraUI>(h);
  AddViewEventHandler<modes::HideTutorialExtraUI, OnHideTutorialExtraUI>(h);
  AddViewEventHandler<modes::ShowOrHideAttackButtonTutorialArrow, OnAttackButtonArrow>(h);
  AddViewEventHandler<modes::ShowOrHideSpellButtonTutorialArrow, OnSpellButtonArrow>(h);
  AddViewEventHandler<modes::ShowOrHidePlayerUITutorialIndicator, OnPlayerAreaIndicator>(h);
  AddViewEventHandler<sim::UpdateSpellInventoryButtonEvent, OnUpdateSpellInventory>(h);
  AddViewEventHandler<modes::ToggleAttackAutoAimEvent, OnToggleAutoAim>(h);
  AddViewEventHandler<sim::TrelkDashReadyEvent, OnDashReady>(h);
  AddViewEventHandler<modes::LogBattleTutorialStageInAnanlytics, OnTutorialStage>(h);
  AddViewEventHandler<sim::LogEventOnLoggly, OnLoggly>(h);
}
