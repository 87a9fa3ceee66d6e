/*
 * Drives the home screen's time-limited battle slot, from choosing a world-map node to handing a
 * click to the owner. InitDependencies comes before Init, since without a context the refresh ends
 * in the no-event look. RefreshEventSlot picks the node and keeps it in currentEventNode;
 * RefreshDisplay turns that node's availability into a playable, in-preparation, league-locked or
 * no-event look. The first two can start a countdown in timerTask, whose end leads back to
 * RefreshEventSlot, so the widget moves on by itself. The looks share the locked graphic and the
 * explanation label, so the last one drawn decides both.
 */
#include "screens/home/event_slot.h"

#include <utility>

#include "foundation/common/enum_names.h"
#include "gameconfig/game_config.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/map_panel.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/time_format.h"
#include "ui/media/time_service.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/panel_button.h"

using platform::engine::WeakRef;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;

namespace {

// The template may leave a reference unset, or its object may be gone; the call then does nothing,
// so callers need no check of their own.
void SetShown(const WeakRef<platform::engine::GameObject>& object, bool shown) {
  if (platform::engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const WeakRef<platform::ui::Label>& label, std::string text) {
  if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

void SpecialEventDisplayer::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  // Kept once made: a running countdown refers to it.
  if (!timeService_) timeService_ = context.timeService ? context.timeService : std::make_shared<TimeService>(context.serverTime);
  if (BattleModeInfo* info = battleModeInfo.Get()) info->InitDependencies(context);
}

// Falls back to the key itself while no repository is there, so a label shows the key instead of
// staying blank.
std::string SpecialEventDisplayer::Text(const std::string& key) const {
  return globalContext && globalContext->localisationRepository ? globalContext->localisationRepository->GetTranslation(key)
                                                                : key;
}

void SpecialEventDisplayer::SetLocked(bool locked) {
  if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->SetLocked(locked);
}

// The callback is stored before the first draw; RefreshDisplay's click listener reads it from the
// widget at click time, not from a copy.
void SpecialEventDisplayer::Init(BattleClick battleClick) {
  onBattleClicked = std::move(battleClick);
  RefreshEventSlot();
}

void SpecialEventDisplayer::RefreshEventSlot() {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* slot = config ? config->GetSpecialEventSlot() : nullptr;
  if (slot == nullptr) {
    ShowNoEvent();
    return;
  }
  // The click passes on this slot id, not the node's id. A slot without one yields an empty
  // string.
  eventSlotId = slot->battleSlotId.value_or("");
  std::optional<std::string> nodeId;
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (player != nullptr && player->profile && player->coreInfo) {
    // Without a profile and core info the rules cannot be asked; nodeId then stays empty and
    // RefreshDisplay ends in the no-event look.
    map_screens::PlayerRules rules(*globalContext);
    nodeId = rules.Players().GetTimeLimitedWorldMapNode(*slot, globalContext->serverTime, *player->profile,
                                                        *player->coreInfo, config->worldNodes, config->leagues);
  }
  const auto* node = nodeId ? config->GetWorldMapNodeById(nodeId) : nullptr;
  // Holds a copy of the node, so later redraws and click checks do not depend on the pointer into
  // the configuration. An id that the configuration lacks ends as no node.
  currentEventNode = node ? std::optional(*node) : std::nullopt;
  RefreshDisplay();
}

void SpecialEventDisplayer::RefreshDisplay() {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  // The countdown belongs to a node, so it is stopped before the no-event look is drawn; otherwise
  // its next tick could write into the labels again.
  if (!currentEventNode || config == nullptr) {
    StopAllTasks();
    ShowNoEvent();
    return;
  }
  const trelk::gameconfig::WorldMapNode& node = *currentEventNode;
  platform::ui::Button* battle = battleButton.Get();
  // Every redraw starts with no click listener. Without this, a second redraw would make one click
  // start two battles, and a locked look would keep the listener of an earlier playable one.
  if (battle != nullptr) battle->onClick.RemoveAllListeners();
  // Error stands when the player's data is missing. It matches none of the looks handled below, so
  // it falls through to the no-event branch.
  WorldMapNodeAvailable state = WorldMapNodeAvailable::Error;
  if (player != nullptr && player->profile && player->coreInfo) {
    map_screens::PlayerRules rules(*globalContext);
    state = rules.Players().GetWorldMapNodeAvailabilityState(node.id, globalContext->serverTime, *player->profile,
                                                             *player->coreInfo, config->worldNodes, config->leagues,
                                                             true);
  }
  if (BattleModeInfo* info = battleModeInfo.Get()) {
    info->Init(&node, config->GetMapLevelById(node.mapLevelTemplateId), state != WorldMapNodeAvailable::Available);
  }
  platform::ui::Button* info = infoButton.Get();
  if (info != nullptr && infoObject.Get() != nullptr && infoLabel.Get() != nullptr) {
    // The description starts closed on each redraw, and the button's old listeners go first: two
    // toggles on one click would cancel each other out.
    SetShown(infoObject, false);
    info->onClick.RemoveAllListeners();
    if (globalContext->localisationRepository) {
      SetText(infoLabel, globalContext->localisationRepository->GetBattleModeDesc(node.battleMode));
    }
    WeakRef<platform::engine::GameObject> object = infoObject;
    info->onClick.AddListener([object] {
      if (platform::engine::GameObject* o = object.Get()) o->SetActive(!o->ActiveSelf());
    });
  }
  if (battle != nullptr) battle->SetInteractable(state == WorldMapNodeAvailable::Available);
  if (state == WorldMapNodeAvailable::LockedByLeague) {
    SetShown(cost, false);
    ShowLockedByLeague(node.requiredLeague);
    return;
  }
  // The league lock has returned above, so what is left here beside the two dated states is drawn
  // as no event.
  if (state != WorldMapNodeAvailable::Available && state != WorldMapNodeAvailable::InPreparation) {
    SetShown(cost, false);
    ShowNoEvent();
    return;
  }
  if (state == WorldMapNodeAvailable::InPreparation) {
    // The countdown fills the explanation: the bare format would show its
    // "{0}".
    SetText(lockedExplanationLabel, "");
    ShowTime(node.GetStartTime(globalContext->serverTime), false);
    if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->overrideSprite = noEventSprite;
    SetLocked(true);
  } else {
    ShowTime(node.GetEndTime(globalContext->serverTime), true);
    SetLocked(false);
  }
  SetShown(cost, true);
  if (battle == nullptr) return;
  // Added for both dated states, though in preparation the button is not interactable. The deck,
  // cost and league are checked at the click, because they may have changed since this redraw.
  WeakRef<SpecialEventDisplayer> self(this);
  battle->onClick.AddListener([self] {
    SpecialEventDisplayer* event = self.Get();
    if (event == nullptr || !event->VerifyAbleToBeginBattle()) return;
    if (event->onBattleClicked) event->onBattleClicked(event->eventSlotId);
  });
}

void SpecialEventDisplayer::ShowNoEvent() {
  SetShown(activationTimeArea, false);
  SetText(lockedExplanationLabel, Text(kComingSoonKey));
  if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->overrideSprite = noEventSprite;
  SetLocked(true);
}

// Replaces the running countdown, so at most one writes to the labels. The playable flag chooses
// between the closing and the opening format, and an opening countdown also fills the explanation
// label.
void SpecialEventDisplayer::ShowTime(common::DateTime end, bool playable) {
  timerTask.Stop();
  timerTask = {};
  SetShown(activationTimeArea, true);
  if (globalContext == nullptr || !timeService_) return;
  // An end already passed (a node without dates closes at today's midnight)
  // would re-read the slot, find the same node and count to the same end
  // again, without end: nothing counts down then.
  if (end <= globalContext->serverTime.GetCurrentTime()) {
    SetText(activationTimeText, "");
    return;
  }
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  const std::string format = Text(playable ? kCloseFormatKey : kOpenFormatKey);
  // The explanation follows the countdown until another look writes it.
  auto update = [this, texts, format, playable, explained = std::string()](TimeSpan left) mutable {
    const std::string span = texts ? TimeFormatHelper::FormatTimeSpanText(left, *texts, true, false) : "";
    const std::string text = FormatIndexed(format, {span});
    SetText(activationTimeText, text);
    platform::ui::Label* why = lockedExplanationLabel.Get();
    if (!playable && why != nullptr && why->Text() == explained) {
      why->SetText(text);
      explained = text;
    }
  };
  timerTask = StartTask(timeService_->ShowRemainingTime(end, std::move(update), [this] {
    // The handle is dropped first because the refresh can reach ShowTime, which stops whatever
    // timerTask holds; that would be the very task now running this callback.
    timerTask = {};
    RefreshEventSlot();
  }));
}

void SpecialEventDisplayer::ShowLockedByLeague(const std::optional<std::string>& leagueId) {
  SetShown(activationTimeArea, false);
  LockedGraphicChanger* changer = lockedGraphicChanger.Get();
  // Cleared before the look goes on, so that an earlier look's override
  // sprite does not cover the league's shield.
  if (changer != nullptr) changer->overrideSprite = nullptr;
  SetLocked(true);
  const ClientLocalisationRepository* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
  const std::string name = texts && leagueId ? texts->GetLeagueName(*leagueId) : "";
  SetText(lockedExplanationLabel, FormatIndexed(Text(kLockedByLeagueKey), {name}));
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* league = config ? config->GetLeagueById(leagueId) : nullptr;
  // Without a league or an icon there is no shield to draw, so the no-event look replaces the
  // graphic and the explanation written just above.
  if (league == nullptr || league->icon.value_or("").empty()) {
    ShowNoEvent();
    return;
  }
  // The shield goes into the first of the changer's override images, after SetLocked has applied
  // the locked look.
  if (changer == nullptr || changer->overrideSpriteImages.empty()) return;
  platform::ui::Image* image = changer->overrideSpriteImages.front().Get();
  const UIHelper* helper = globalContext->uiHelper.get();
  map_screens::ShowSheetSprite(helper, map_screens::kLeagueSheet, *league->icon, image);
}

// Runs at the click and stops at the first refusal, so the player sees one popup even when several
// checks would fail. A check whose data is missing is skipped; without a context the answer is
// false and no popup opens.
bool SpecialEventDisplayer::VerifyAbleToBeginBattle() {
  if (globalContext == nullptr) return false;
  const GameConfig* config = globalContext->GetGameConfig();
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  const int32_t maxHeroes =
      config && config->root && config->root->battleConfig ? config->root->battleConfig->maxNumberHeroesPerDeck : 0;
  if (player != nullptr && player->IsCurrentPlayerDeckNotFilled(maxHeroes)) {
    // The popup's callback captures the context instead of this widget, so opening the deck page
    // does not depend on the widget still being there when OK is pressed.
    GlobalContext* context = globalContext;
    MapPanel::ShowOkPopup(*context, "", Text(kDeckEmptyKey), [context] {
      RootUI* root = context->GetRootUI();
      if (AbstractMainDialog* home = root ? root->GetMainDialog() : nullptr) home->ToPanel(PanelType::Deck);
    });
    return false;
  }
  if (player != nullptr && player->coreInfo && currentEventNode &&
      !globalContext->playerCoreService.CanPayAmount(*player->coreInfo, currentEventNode->cost)) {
    // Named Tickets whatever the event costs, as the event's entry fee is.
    const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
    const std::string tickets = texts ? texts->GetCurrencyName(common::NameOf(CurrencyType::Tickets)) : "";
    MapPanel::ShowOkPopup(*globalContext, "", FormatIndexed(Text(kNotEnoughKey), {tickets}), {});
    return false;
  }
  if (player != nullptr && player->profile && player->coreInfo && currentEventNode && config != nullptr) {
    map_screens::PlayerRules rules(*globalContext);
    // Asked afresh, not taken from the last redraw, since the player's league may have changed
    // while the button stayed interactable.
    const WorldMapNodeAvailable state = rules.Players().GetWorldMapNodeAvailabilityState(
        currentEventNode->id, globalContext->serverTime, *player->profile, *player->coreInfo, config->worldNodes,
        config->leagues, true);
    if (state == WorldMapNodeAvailable::LockedByLeague) {
      const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
      const std::string name = texts ? texts->GetLeagueName(player->profile->currentLeague.value_or("")) : "";
      MapPanel::ShowOkPopup(*globalContext, "", FormatIndexed(Text(kLockedByLeagueKey), {name}), {});
      return false;
    }
  }
  return true;
}
