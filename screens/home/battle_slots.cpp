/*
 * Runs a battle slot's list item as two states that hand over to each other. The selector enters
 * Locked first; if the player has progress and the rules allow play, Locked leaves through its
 * exit callback and SetState activates Active. Active counts down to the mode's reset, asks for it
 * at zero and counts again once the answer brings a later end. The countdown, the wait before
 * collecting and the late answers meet in timerRoutine, collecting_ and the active flag, so the
 * order in which these are set matters. The selector's InitDependencies must precede Init, as it
 * fills the state map. The adapter shows either such an item or the special event.
 */
#include "screens/home/battle_slots.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/common/clocks.h"
#include "gameconfig/game_config.h"
#include "net/flows/meta_flows.h"
#include "player/game_logic.h"
#include "player/player_services.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/event_slot.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/expiry_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/media/time_format.h"
#include "ui/media/time_service.h"
#include "ui/widgets/color_changers.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

namespace {

// Null as soon as one link is missing, so a non-null slot proves that the player and the profile
// exist.
const trelk::game::model::BattleSlotTO* PlayerSlot(UserProfile* player, const std::string& slotId) {
  if (player == nullptr || !player->player || !player->player->profile) return nullptr;
  return player->player->profile->battleSlots.Find(slotId);
}

void SetText(const WeakRef<platform::ui::Label>& label, std::string text) {
  if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// The info button shows and hides the mode's description.
void BindInfo(GlobalContext& context, const WeakRef<platform::ui::Button>& button,
              const WeakRef<platform::engine::GameObject>& object, const WeakRef<platform::ui::Label>& label,
              const trelk::gameconfig::WorldMapNode* node) {
  platform::ui::Button* b = button.Get();
  platform::engine::GameObject* o = object.Get();
  if (b == nullptr || o == nullptr || label.Get() == nullptr) return;
  // The description starts closed, so a reused item does not keep open the text of the slot it
  // showed before.
  o->SetActive(false);
  // Init can run again on the same item. With two listeners one tap would toggle twice and seem to
  // do nothing.
  b->onClick.RemoveAllListeners();
  if (node != nullptr && context.localisationRepository) {
    SetText(label, context.localisationRepository->GetBattleModeDesc(node->battleMode));
  }
  b->onClick.AddListener([object] {
    if (platform::engine::GameObject* shown = object.Get()) shown->SetActive(!shown->ActiveSelf());
  });
}

}  // namespace

// ---------------------------------------------------------------- states

void BattleSlotSelectorState::InitDependencies(GlobalContext& context, platform::engine::Component& host) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  taskHost = &host;
  // Kept once made: a running countdown refers to it.
  if (!timeService) timeService = context.timeService ? context.timeService : std::make_shared<TimeService>(context.serverTime);
}

void BattleSlotSelectorState::LookUpProgress() {
  // Cleared first, so a player without a record in this mode does not keep the one found for an
  // earlier node.
  battleModeProgress.reset();
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (!worldMapNode || player == nullptr || !player->profile) return;
  if (const auto* progress = player->profile->battleModeProgress.Find(worldMapNode->battleMode)) {
    // This is a copy: a reset in the player's records shows here after another look-up, which
    // OnBattleModeReset makes.
    battleModeProgress = *progress;
  }
}

void BattleSlotSelectorState::Activate(const std::string& slotId, Selected selected, StateExit stateExit) {
  // An active state ignores the new id and callbacks. To show another slot it must be deactivated
  // first, as the selector's Init does.
  if (isActive_) return;
  battleSlotId = slotId;
  onSelected = std::move(selected);
  onStateExit = std::move(stateExit);
  if (platform::ui::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    // The listener captures a bare this. The state is a member of the host selector, so a live
    // host means the state is alive too.
    WeakRef<platform::engine::Component> host(taskHost);
    b->onClick.AddListener([this, host] {
      if (host.Get() != nullptr) OnButtonClicked();
    });
  }
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* slotTemplate = config && !slotId.empty() ? config->battleSlots.Find(slotId) : nullptr;
  // For an unknown slot the state stays inactive and its objects are not switched on.
  if (slotTemplate == nullptr) return;
  battleSlotTemplate = *slotTemplate;
  const auto* slot = PlayerSlot(localPlayer, slotId);
  const auto* node = slot ? config->GetWorldMapNodeById(slot->worldMapNodeId) : nullptr;
  // The node is copied as well; it stays empty when the player lacks the slot or the config lacks
  // the node.
  worldMapNode = node ? std::optional(*node) : std::nullopt;
  LookUpProgress();
  for (const auto& object : objectsToActivate) {
    if (platform::engine::GameObject* o = object.Get()) o->SetActive(true);
  }
  // Set before OnActivate, because Locked may change state in there. Its Deactivate clears the
  // flag, and setting it afterwards would mark a state that was already left as active.
  isActive_ = true;
  OnActivate();
}

// Has no check for being active: the selector's Init also calls it on a state that never ran, to
// hide that state's objects.
void BattleSlotSelectorState::Deactivate() {
  for (const auto& object : objectsToActivate) {
    if (platform::engine::GameObject* o = object.Get()) o->SetActive(false);
  }
  isActive_ = false;
  OnDeactivate();
}

// Leaves first and enters second, so an object listed by both states ends up switched on. From
// Locked the path is Deactivate, onStateExit, SetState, then Activate on the Active state.
void BattleSlotSelectorState::ChangeState(BattleSlotSelectorStateType type) {
  Deactivate();
  if (onStateExit) onStateExit(type);
}

void BattleSlotSelectorState::SelectBattleSlot() {
  if (onSelected) onSelected(battleSlotId);
}

// ---------------------------------------------------------------- locked

bool BattleSlotSelectorLocked::IsUnlocked() const {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  const auto* slot = PlayerSlot(localPlayer, battleSlotId);
  // The slot test comes before the player's fields are read: a slot that was found proves the
  // player non-null, so the dereferences after it hold.
  if (config == nullptr || slot == nullptr || !player->heroes || !player->coreInfo) return false;
  map_screens::PlayerRules rules(*globalContext);
  return rules.Players().CanPlayBattleSlot(globalContext->serverTime, *slot, *player->heroes, *player->profile,
                                           *player->coreInfo, config->battleSlots, config->worldNodes,
                                           config->leagues, config->mapLevels);
}

// Paints the locked look in full and checks last. If the slot turns out playable, ChangeState runs
// this state's OnDeactivate, which takes the locked graphics back, and Active paints over the
// rest. Work placed after that check would land on top of the Active state.
void BattleSlotSelectorLocked::OnActivate() {
  if (BattleModeInfo* info = battleModeInfo.Get()) {
    info->InitDependencies(*globalContext);
    info->Init(worldMapNode ? &*worldMapNode : nullptr, true);
  }
  if (globalContext->localisationRepository) {
    SetText(lockedText, globalContext->localisationRepository->GetTranslation(kLockedKey));
  }
  if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->SetLocked(true);
  // The Active state counts down from the mode's progress record: a slot
  // without one stays locked rather than count from nothing.
  if (battleModeProgress && IsUnlocked()) ChangeState(BattleSlotSelectorStateType::Active);
}

void BattleSlotSelectorLocked::OnDeactivate() {
  if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->SetLocked(false);
}

// ---------------------------------------------------------------- active

common::DateTime BattleSlotSelectorActive::EndTime() const {
  const int64_t start = battleModeProgress ? battleModeProgress->initialStartTime : 0;
  const int64_t period = worldMapNode ? worldMapNode->resetPeriodMins : 0;
  // A start of 1,000,000 ms and a period of 90 minutes give 1,000,000 + 5,400,000 = 6,400,000 ms.
  // The period is widened to 64 bits before multiplying, since 40,000 minutes are already
  // 2,400,000,000 ms, more than 32 signed bits hold. Without a progress record the start is 0, the
  // Unix epoch, so a usual period ends long ago.
  return common::DateUtils::UnixMsToDateTime(start).AddMilliseconds(period * 60'000);
}

void BattleSlotSelectorActive::StartCountdown() {
  if (taskHost == nullptr || globalContext == nullptr || !timeService) return;
  // Blank text brings up the mode's name in place of the time, which is also the final look when
  // the method returns just below.
  ShowRemainingTime("");
  // A mode without a reset period never resets: counting to its start would
  // ask for a reset at every activation.
  if (!worldMapNode || worldMapNode->resetPeriodMins <= 0) return;
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  // Holds bare pointers to this state and to the texts, so the countdown must not outlive them;
  // OnDeactivate stops it.
  auto update = [this, texts](TimeSpan left) {
    ShowRemainingTime(texts ? TimeFormatHelper::FormatTimeSpanText(left, *texts, true, false) : "");
  };
  // The handle is kept because OnDeactivate goes by it to tell whether there is a task to stop.
  timerRoutine = taskHost->StartTask(
      timeService->ShowRemainingTime(EndTime(), std::move(update), [this] { OnTimerReachedZero(); }));
}

void BattleSlotSelectorActive::OnActivate() {
  if (BattleModeInfo* info = battleModeInfo.Get()) {
    info->InitDependencies(*globalContext);
    info->Init(worldMapNode ? &*worldMapNode : nullptr, false);
  }
  // Ends tasks left on the host before StartCountdown adds a new one. Placed after it, this would
  // stop the fresh countdown.
  taskHost->StopAllTasks();
  rewards = worldMapNode ? GameLogicHandler::GetCurrencyRewards(battleModeProgress ? &*battleModeProgress : nullptr,
                                                                *worldMapNode)
                         : std::vector<trelk::game::model::Currency>{};
  if (ExpiryAnimation* expiry = expiryAnimation.Get()) {
    expiry->InitDependencies(*globalContext);
    // Looked up at each collection: the home screen is made afresh after
    // every battle.
    GlobalContext* context = globalContext;
    expiry->currencyPiecesTarget = [context]() -> ICurrencyPiecesTarget* {
      RootUI* root = context->GetRootUI();
      return root != nullptr ? dynamic_cast<ICurrencyPiecesTarget*>(root->GetMainDialog()) : nullptr;
    };
  }
  // Clears a flag left by a collection that a deactivation cut short; with it set, the next reset
  // would skip the pending look.
  collecting_ = false;
  ShowRewardsPending();
  StartCountdown();
}

void BattleSlotSelectorActive::ShowRewardsPending() {
  ExpiryAnimation* expiry = expiryAnimation.Get();
  if (expiry == nullptr) return;
  // A mode that never resets never pays.
  if (rewards.empty() || !worldMapNode || worldMapNode->resetPeriodMins <= 0) {
    // Takes down a display left from an earlier slot or period.
    expiry->Stop();
    return;
  }
  expiry->ShowPending();
}

// Returns one amount per reward in the order of the rewards, with 0 for a currency not held.
// AskForReset compares two such lists by index, so leaving an entry out would shift the rest.
std::vector<int32_t> BattleSlotSelectorActive::RewardBalances() const {
  std::vector<int32_t> amounts;
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  for (const auto& reward : rewards) {
    const auto* held = player != nullptr && player->coreInfo && reward.currencyTemplateId
                           ? player->coreInfo->currencies.Find(*reward.currencyTemplateId)
                           : nullptr;
    amounts.push_back(held != nullptr ? held->amount : 0);
  }
  return amounts;
}

void BattleSlotSelectorActive::ShowRemainingTime(std::string text) {
  if (platform::engine::GameObject* area = remainingTimeArea.Get()) area->SetActive(!text.empty());
  if (platform::ui::Label* kind = battleModeKindText.Get()) {
    const ClientLocalisationRepository* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
    // The time and the mode's name exclude each other: the time area needs text, the name needs
    // its absence. This is read before the text is moved into the label below, after which its
    // content can't be relied on.
    const bool shown = text.empty() && worldMapNode && texts;
    kind->Object().SetActive(shown);
    if (shown) kind->SetText(texts->GetBattleModeName(worldMapNode->battleMode));
  }
  SetText(remainingTimeText, std::move(text));
}

void BattleSlotSelectorActive::OnTimerReachedZero() {
  ShowRemainingTime("");
  // The countdown is over. The handle is set again only if a ready look follows.
  timerRoutine = {};
  FlowServices* flows = globalContext ? globalContext->GetFlowServices() : nullptr;
  if (flows == nullptr || localPlayer == nullptr || !worldMapNode) return;
  ExpiryAnimation* expiry = expiryAnimation.Get();
  if (expiry == nullptr || rewards.empty()) {
    // With no display or nothing to pay there is nothing to show as ready, so the reset is asked
    // for without the wait.
    AskForReset(false);
    return;
  }
  expiry->Stop();
  expiry->ShowRewardsReady(rewards);
  // Kept as the countdown: hiding the slot meanwhile drops it, and the next
  // activation finds the time up and asks at once.
  timerRoutine = taskHost->StartTask(CollectAndReset());
}

platform::engine::Task<> BattleSlotSelectorActive::CollectAndReset() {
  co_await platform::engine::WaitSeconds(kRewardReadySeconds);
  // Emptied before the request, not after: an answer that comes at once starts the next countdown
  // inside AskForReset and stores its handle here. Clearing it later would lose that handle, and
  // OnDeactivate would leave the countdown running.
  timerRoutine = {};
  AskForReset(true);
}

void BattleSlotSelectorActive::AskForReset(bool collect) {
  FlowServices* flows = globalContext ? globalContext->GetFlowServices() : nullptr;
  // Repeated from OnTimerReachedZero, since the wait in between gives these time to change.
  if (flows == nullptr || localPlayer == nullptr || !worldMapNode) return;
  // The rules pay at once, and the reward flies in the same frame: the top
  // bar's count starts from the balance it shows.
  const std::vector<int32_t> before = RewardBalances();
  // Set before the request, because the answer may arrive inside the call and OnBattleModeReset
  // reads this flag to decide whether to show the pending look.
  collecting_ = collect;
  WeakRef<platform::engine::Component> host(taskHost);
  MetaFlows(*flows).AssignRewardsAndResetBattleMode(*localPlayer, &*worldMapNode, [this, host] {
    if (host.Get() != nullptr) OnBattleModeReset();
  });
  ExpiryAnimation* expiry = expiryAnimation.Get();
  if (!collect || expiry == nullptr) return;
  const std::vector<int32_t> after = RewardBalances();
  const GameConfig* config = globalContext->GetGameConfig();
  std::vector<CurrencyChange> paid;
  for (size_t i = 0; i < rewards.size() && i < after.size() && config != nullptr; ++i) {
    const auto* currency = config->currencies.Find(rewards[i].currencyTemplateId.value_or(""));
    // A balance that went from 100 to 150 is passed on as that pair; one that still stands at 20
    // is left out.
    if (currency != nullptr && after[i] != before[i]) paid.emplace_back(currency->currencyType, before[i], after[i]);
  }
  if (paid.empty()) {
    // With nothing to fly, no completion will come to clear the flag, so it is cleared here.
    collecting_ = false;
    return;
  }
  // Each change completes on its own; the next period's look waits for the
  // last, as showing it stops the display's tasks.
  auto left = std::make_shared<size_t>(paid.size());
  expiry->PlayRewardAnimation(paid, 1, [this, host, left] {
    // The count drops before the host is looked at, so each completion is counted. With two
    // changes the first takes it from 2 to 1 and returns, and the second reaches 0 and goes on.
    if (--*left > 0 || host.Get() == nullptr) return;
    collecting_ = false;
    if (isActive()) ShowRewardsPending();
  });
}

void BattleSlotSelectorActive::OnBattleModeReset() {
  // Refreshed even while hidden. The end time and the rewards derive from this record, so it has
  // to come before both.
  LookUpProgress();
  // Hidden meanwhile: the next activation counts down afresh.
  if (!isActive()) return;
  if (worldMapNode) {
    // The new record may change what is due, so the rewards are worked out again and not carried
    // over.
    rewards = GameLogicHandler::GetCurrencyRewards(battleModeProgress ? &*battleModeProgress : nullptr, *worldMapNode);
  }
  // A collection under way shows the next look when it ends.
  if (!collecting_) ShowRewardsPending();
  // A reset that ends no later than now would be asked for again at once,
  // and again within the same answer of a backend that answers at once.
  if (globalContext != nullptr && EndTime() <= globalContext->serverTime.GetCurrentTime()) return;
  // With a context at hand, this is reached only if the new end lies ahead. Otherwise the mode's
  // name stays in place of the time.
  StartCountdown();
}

void BattleSlotSelectorActive::OnDeactivate() {
  if (ExpiryAnimation* expiry = expiryAnimation.Get()) expiry->Stop();
  // A set handle implies a host, as StartCountdown checks for one before it starts a task. Without
  // a task of its own the state leaves the host's others alone.
  if (timerRoutine) {
    taskHost->StopAllTasks();
    timerRoutine = {};
  }
}

// ---------------------------------------------------------------- selector

void BattleSlotSelector::InitDependencies(GlobalContext& context) {
  globalContext_ = &context;
  // The map points at this object's own members, so it holds only while the selector stays where
  // it is. Disabled gets no entry, and lookups of it find nothing.
  states.clear();
  states[lockedState.stateType()] = &lockedState;
  states[activeState.stateType()] = &activeState;
}

BattleSlotSelectorState* BattleSlotSelector::CurrentState() const {
  auto it = states.find(currentStateType);
  return it == states.end() ? nullptr : it->second;
}

void BattleSlotSelector::Init(const std::string& slotId, Click click) {
  onClick = std::move(click);
  const GameConfig* config = globalContext_ ? globalContext_->GetGameConfig() : nullptr;
  if (slotId.empty() || config == nullptr || config->battleSlots.Find(slotId) == nullptr) return;
  // Compared before the stored id is overwritten on the next line.
  const bool otherSlot = slotId != battleSlotId_;
  battleSlotId_ = slotId;
  // Active is deactivated in any case, so even the same slot goes through Locked and its check
  // again. Locked is left alone if it already shows this slot, and SetState below then changes
  // nothing.
  for (auto& [type, state] : states) {
    state->InitDependencies(*globalContext_, *this);
    // A reused item that showed another slot starts over, lest its taps
    // report the slot it showed before.
    if (type != defaultStateType || (otherSlot && state->isActive())) state->Deactivate();
  }
  const auto* slot = PlayerSlot(globalContext_->GetLocalPlayerOrNull(), slotId);
  const auto* node = slot ? config->GetWorldMapNodeById(slot->worldMapNodeId) : nullptr;
  BindInfo(*globalContext_, infoButton, infoObject, infoLabel, node);
  SetState(defaultStateType);
}

void BattleSlotSelector::SetState(BattleSlotSelectorStateType type) {
  // Stored before Activate, which may call SetState(Active) from within when Locked finds the slot
  // playable. Stored afterwards, Locked would overwrite the newer type.
  currentStateType = type;
  auto it = states.find(type);
  if (it == states.end()) return;
  // The states keep these callbacks, so they hold the selector weakly and do nothing once it is
  // gone.
  WeakRef<BattleSlotSelector> self(this);
  it->second->Activate(
      battleSlotId_, [self](const std::string& id) {
        if (BattleSlotSelector* selector = self.Get(); selector && selector->onClick) selector->onClick(id);
      },
      [self](BattleSlotSelectorStateType next) {
        if (BattleSlotSelector* selector = self.Get()) selector->SetState(next);
      });
}

void BattleSlotSelector::SetEnabled(bool enabled) {
  if (enabled) {
    // Resumes the state it was in, not the default: an item switched off while Active comes back
    // as Active without passing through Locked.
    SetState(currentStateType);
    return;
  }
  // Before the first Init the type is Disabled, for which there is no state, so nothing happens.
  if (BattleSlotSelectorState* state = CurrentState()) state->Deactivate();
}

bool BattleSlotSelector::ContainsMapLevel(const std::string& mapLevelId) const {
  const GameConfig* config = globalContext_ ? globalContext_->GetGameConfig() : nullptr;
  const auto* slot = globalContext_ ? PlayerSlot(globalContext_->GetLocalPlayerOrNull(), battleSlotId_) : nullptr;
  // Goes by the player's records at the time of the call, not by the node copied at activation. A
  // missing slot, config or node gives false.
  const auto* node = slot && config ? config->GetWorldMapNodeById(slot->worldMapNodeId) : nullptr;
  return node != nullptr && node->mapLevelTemplateId == mapLevelId;
}

// ---------------------------------------------------------------- adapter

void BattleSlotAdapter::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  // Both parts are bound whichever is shown, since a later Init may switch the entry from one to
  // the other.
  if (BattleSlotSelector* selector = battleSlotSelector.Get()) selector->InitDependencies(context);
  if (SpecialEventDisplayer* event = specialEventDisplayer.Get()) event->InitDependencies(context);
}

void BattleSlotAdapter::Show(bool specialEvent) {
  isSpecialEvent = specialEvent;
  auto show = [this](platform::engine::Component* part, bool on) {
    if (part == nullptr) return;
    part->SetEnabled(on);
    // A part that sits on the adapter's own object is not switched through it, as turning that
    // object off would hide the whole entry along with the other part.
    if (&part->Object() != &Object()) part->Object().SetActive(on);
  };
  show(specialEventDisplayer.Get(), specialEvent);
  show(battleSlotSelector.Get(), !specialEvent);
  Object().SetActive(true);
}

void BattleSlotAdapter::Init(Click click) {
  Show(true);
  if (SpecialEventDisplayer* event = specialEventDisplayer.Get()) event->Init(std::move(click));
}

void BattleSlotAdapter::Init(const std::string& slotId, Click click) {
  Show(false);
  // Runs after Show, so the selector is already switched on when its states activate and start
  // their tasks on it.
  if (BattleSlotSelector* selector = battleSlotSelector.Get()) selector->Init(slotId, std::move(click));
}

std::string BattleSlotAdapter::battleSlotId() const {
  if (isSpecialEvent) {
    const SpecialEventDisplayer* event = specialEventDisplayer.Get();
    // An absent displayer gives an empty id, just as an absent selector does below.
    return event ? event->eventSlotId : "";
  }
  const BattleSlotSelector* selector = battleSlotSelector.Get();
  return selector ? selector->battleSlotId() : "";
}

platform::ui::Button* BattleSlotAdapter::ClickTarget() const {
  if (isSpecialEvent) {
    const SpecialEventDisplayer* event = specialEventDisplayer.Get();
    return event ? event->battleButton.Get() : nullptr;
  }
  const BattleSlotSelector* selector = battleSlotSelector.Get();
  if (selector == nullptr) return nullptr;
  const BattleSlotSelectorState* state = selector->CurrentState();
  // Before the first Init there is no current state, so the Locked button stands in. The result
  // changes with the state, so callers should ask again rather than keep the pointer.
  return state ? state->button.Get() : selector->lockedState.button.Get();
}
