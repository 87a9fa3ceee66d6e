/*
 * Runs two pages of the home screen, the Main page and the mode selector, and colours the level
 * difficulty buttons. Both pages take their slots from one sorted list, rebuilt on refresh. A pick
 * in the selector goes through the home screen to the Main page, which resolves the slot id to a
 * map node and keeps a copy of it; starting a battle or creating a room works from that copy.
 * Rewards play on the Main page in a task that starts a frame later. Callbacks that can outlive a
 * page or the home screen hold weak references.
 */
#include "screens/home/main_panel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "foundation/common/enum_names.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/rooms/lobby_screens.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_slots.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "ui/animation/ui_random.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;

namespace map_screens {

// Copies the player's slots and sorts them by the config's sort order, then by id, so the order is
// the same on each call. A slot the config doesn't know counts as order 0: with orders a=2, b=1
// and an unknown c, the result is c, b, a. Without a loaded player profile the list is empty.
std::vector<trelk::game::model::BattleSlotTO> OrderedBattleSlots(GlobalContext& context) {
  std::vector<trelk::game::model::BattleSlotTO> slots;
  UserProfile* profile = context.GetLocalPlayerOrNull();
  if (profile == nullptr || !profile->player || !profile->player->profile) return slots;
  for (const auto& [id, slot] : profile->player->profile->battleSlots) slots.push_back(slot);
  const GameConfig* config = context.GetGameConfig();
  auto key = [config](const trelk::game::model::BattleSlotTO& slot) {
    const auto* t = config ? config->battleSlots.Find(slot.battleSlotId.value_or("")) : nullptr;
    return std::make_tuple(t ? t->sortOrder : 0, slot.battleSlotId.value_or(""));
  };
  std::ranges::stable_sort(slots, [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  return slots;
}

}  // namespace map_screens

namespace {

// Does nothing for a missing control or before the texts are loaded, so callers can pass optional
// controls unchecked.
void Label(platform::engine::GameObject* control, const char* key, GlobalContext& context) {
  if (control != nullptr && context.localisationRepository) {
    UIHelper::SetControlLabel(control, key, *context.localisationRepository);
  }
}

}  // namespace

// ---------------------------------------------------------------- Main page

void MainPanel::ReplaceClick(platform::ui::Button* button, std::function<void()> action) {
  // Clears the old listeners first, so setting the click up again doesn't make one press act
  // twice. The actions passed in capture the bare page pointer; the weak reference checked before
  // each call is what keeps them from running on a destroyed page.
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  WeakRef<MainPanel> self(this);
  button->onClick.AddListener([self, action = std::move(action)] {
    if (self.Get() != nullptr) action();
  });
}

void MainPanel::InitPanel() {
  GlobalContext& context = *globalContext;
  orderedBattleSlots = map_screens::OrderedBattleSlots(context);
  if (BattleModeInfo* info = modeSelectInfo.Get()) info->InitDependencies(context);
  MapPanel::InitPanel();

  // Held weakly because the buttons keep this callback; a press after the home screen is gone does
  // nothing.
  WeakRef<AbstractMainDialog> home(mainDialog);
  auto toPanel = [home](PanelType type) {
    if (AbstractMainDialog* dialog = home.Get()) dialog->ToPanel(type);
  };
  if (PanelButton* squad = squadButton.Get()) {
    squad->Init(toPanel);
    Label(&squad->Object(), kSquadKey, context);
  }
  if (PanelButton* mode = modeSelectButton.Get()) {
    mode->Init(toPanel);
    Label(&mode->Object(), kChangeModeKey, context);
  }
  if (platform::ui::Button* battle = battleStartButton.Get()) {
    Label(&battle->Object(), kBattleKey, context);
    ReplaceClick(battle, [this] { OnBattleStartClicked(); });
  }
  if (platform::ui::Button* room = roomButton.Get()) {
    Label(&room->Object(), kCreateRoomKey, context);
    ReplaceClick(room, [this] { OnCreateRoomClicked(); });
  }
  for (const auto& opener : dialogOpeners) {
    if (DialogOpener* o = opener.Get()) o->InitDependencies(context);
  }
  if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->InitDependencies(context);
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) {
    gacha->InitDependencies(context);
    // The purchaser belongs to the home screen and may be null, either without a home screen or
    // before the start-up made the flows, so the display has to be initialised with null as well.
    IHomeScreen* homeScreen = HomeScreenOf(mainDialog);
    gacha->Init(homeScreen ? homeScreen->gachaPurchaser() : nullptr, CurrencyType::Keys);
  }
  PickBackground();
}

// Draws one name at random from the config's list. The check for an empty list must come before
// the draw, which needs at least one name to index. The name is remembered even when the page has
// no image to show it.
void MainPanel::PickBackground() {
  const GameConfig* config = Config();
  if (config == nullptr || !config->root || config->root->availableBackgrounds.empty()) return;
  const auto& names = config->root->availableBackgrounds;
  backgroundName = names[static_cast<size_t>(UiRandom::Index(static_cast<int32_t>(names.size())))];
  platform::ui::Image* image = renderBackground.Get();
  if (image == nullptr) return;
  platform::ui::SpriteRef sprite = globalContext->spritePool ? globalContext->spritePool->GetSprite(backgroundName) : nullptr;
  if (sprite == nullptr) {
    // "sheet/sprite", as the sprite pool reads a single sprite's path.
    const size_t slash = backgroundName.rfind('/');
    // Splits at the last slash: "a/b/c" gives the sheet "a/b" and the sprite "c", while a name
    // without a slash gives no sheet and is the sprite's name as a whole.
    const std::string sheet = slash == std::string::npos ? "" : backgroundName.substr(0, slash);
    sprite = platform::ui::MakeSprite(backgroundName.substr(slash == std::string::npos ? 0 : slash + 1), {128, 128},
                                      sheet);
  }
  image->SetSprite(std::move(sprite));
}

// Walks the list in its sorted order, so "first" means lowest sort order among the slots the rules
// let the player play at the current server time. It reads the list as last rebuilt, so rebuild
// that before calling. Missing config or player data gives the same empty result as having no
// playable slot.
std::string MainPanel::GetFirstUnlockedBattleSlot() {
  const GameConfig* config = Config();
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (config == nullptr || player == nullptr || !player->heroes || !player->profile || !player->coreInfo) return "";
  map_screens::PlayerRules rules(*globalContext);
  for (const auto& slot : orderedBattleSlots) {
    if (rules.Players().CanPlayBattleSlot(globalContext->serverTime, slot, *player->heroes, *player->profile,
                                          *player->coreInfo, config->battleSlots, config->worldNodes,
                                          config->leagues, config->mapLevels)) {
      return slot.battleSlotId.value_or("");
    }
  }
  return "";
}

// Rebuilds the list before anything else, since the fallback below searches it. The choice is
// taken in this order: the slot already selected on this page, the last one saved in the
// preferences, then the first unlocked one.
void MainPanel::RefreshMapNodeList() {
  orderedBattleSlots = map_screens::OrderedBattleSlots(*globalContext);
  if (selectedBattleSlot) {
    // The chosen slot stays; the node it offers may have rotated.
    OnBattleModeSelected(*selectedBattleSlot);
    return;
  }
  platform::storage::IPreferences& preferences = globalContext->Preferences();
  OnBattleModeSelected(preferences.HasKey(map_screens::kLastPlayedSlotKey)
                           ? preferences.GetString(map_screens::kLastPlayedSlotKey)
                           : GetFirstUnlockedBattleSlot());
}

// Turns a slot id into the node on offer and sets the page up for it. An id that matches none of
// the player's slots is taken as the special event, whose node is looked up instead. When no node
// is found the stored node is cleared, which blocks both starting a battle and creating a room.
void MainPanel::OnBattleModeSelected(const std::string& battleSlotId) {
  selectedBattleSlot = battleSlotId;
  const GameConfig* config = Config();
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  const auto* slot = player && player->profile ? player->profile->battleSlots.Find(battleSlotId) : nullptr;
  const std::optional<std::string> nodeId = slot ? slot->worldMapNodeId : map_screens::SpecialEventNodeId(*globalContext);
  const auto* node = config ? config->GetWorldMapNodeById(nodeId) : nullptr;
  worldMapNode = node ? std::optional(*node) : std::nullopt;
  if (BattleModeInfo* info = modeSelectInfo.Get()) info->Init(node, false);
  // A node can only have come from a config, so testing the node also covers the config pointer
  // here.
  const auto* level = node ? config->GetMapLevelById(node->mapLevelTemplateId) : nullptr;
  const auto* map = level ? config->MapById(level->mapId) : nullptr;
  // A room needs a map with space for team mates: a limit of 1 per team disables the button, 2
  // enables it, and an unknown map disables it too.
  if (platform::ui::Button* room = roomButton.Get()) room->SetInteractable(map != nullptr && map->GetMaxPlayerNumPerTeam() > 1);
  // Nothing to start while the choice offers no node.
  if (platform::ui::Button* battle = battleStartButton.Get()) battle->SetInteractable(pageEnabled_ && node != nullptr);
}

// Checks the cost against the player's balance before starting. Too little opens a popup that
// leads to the mode selector, where another mode can be picked.
void MainPanel::OnBattleStartClicked() {
  if (!worldMapNode || globalContext == nullptr) return;
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  // Missing player data counts as able to pay, so the popup appears only when the balance is known
  // to be too low.
  const bool canPay =
      player == nullptr || !player->coreInfo ||
      globalContext->playerCoreService.CanPayAmount(*player->coreInfo, worldMapNode->cost);
  if (canPay) {
    OnBattleClicked(selectedBattleSlot, worldMapNode->id, worldMapNode->mapLevelTemplateId);
    return;
  }
  const ClientLocalisationRepository* texts = localisationRepository;
  const std::string tickets = texts ? texts->GetCurrencyName(common::NameOf(CurrencyType::Tickets)) : "";
  const std::string message = texts ? FormatIndexed(texts->GetTranslation(kNotEnoughKey), {tickets}) : "";
  WeakRef<AbstractMainDialog> home(mainDialog);
  ShowOkPopup(*globalContext, "", message, [home] {
    if (AbstractMainDialog* dialog = home.Get()) dialog->ToPanel(PanelType::ModeSelector);
  });
}

void MainPanel::OnCreateRoomClicked() {
  if (!worldMapNode) return;
  if (rooms::RoomCreationService* service = Rooms()) {
    service->CreatePrivateRoom(worldMapNode->id, std::nullopt, worldMapNode->mapLevelTemplateId,
                               trelk::game::proto::PrivateRoomType::Ranked);
  }
  UIDialog* room = rootUI ? rootUI->FindDialog(rooms::kRoomDialogId) : nullptr;
  if (room == nullptr) return;
  WeakRef<MainPanel> self(this);
  // The dialog has a single close handler, so the one already set is kept and called first;
  // replacing it outright would drop whatever its owner does on closing. The page is enabled again
  // only after that.
  auto closed = room->Closed;
  room->Closed = [self, closed](const std::string& id) {
    if (closed) closed(id);
    if (MainPanel* page = self.Get()) page->SetEnabled(true);
  };
}

// The flag is stored first because the refresh at the end selects a mode, and that reads the flag
// to decide whether the battle button can be pressed. Disabling skips the refresh and keeps the
// selection as it is.
void MainPanel::OnEnabledStateChanged(bool enabled) {
  pageEnabled_ = enabled;
  if (PanelButton* squad = squadButton.Get()) {
    if (platform::ui::Button* b = squad->button.Get()) b->SetInteractable(enabled);
  }
  if (PanelButton* mode = modeSelectButton.Get()) {
    if (platform::ui::Button* b = mode->button.Get()) b->SetInteractable(enabled);
  }
  if (platform::ui::Button* battle = battleStartButton.Get()) battle->SetInteractable(enabled && worldMapNode);
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) gacha->SetEnabled(enabled);
  if (enabled) RefreshMapNodeList();
}

// Falls back to keys, the currency the display is initialised with, when the page has no such
// display.
trelk::gameconfig::CurrencyType MainPanel::GachaCurrency() const {
  const BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get();
  return gacha ? gacha->currencyType : CurrencyType::Keys;
}

platform::ui::RectTransform* MainPanel::GetGachaCurrencyTarget() const {
  const BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get();
  return gacha ? gacha->GetGachaCurrencyTarget() : nullptr;
}

void MainPanel::ShowBattleRewardCurrency(std::vector<CurrencyChange> changes, std::string mapLevelId,
                                         int32_t previousTrophies, int32_t newTrophies) {
  StartTask(ShowBattleRewardCurrency_Routine(std::move(changes), std::move(mapLevelId), previousTrophies, newTrophies));
}

// Takes its arguments by value because the task outlives the call that started it. The page can be
// destroyed during either wait, so the weak reference is checked after each one before a member is
// touched.
platform::engine::Task<> MainPanel::ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes,
                                                                     std::string /*mapLevelId*/,
                                                                     int32_t previousTrophies, int32_t newTrophies) {
  WeakRef<MainPanel> self(this);
  co_await platform::engine::NextFrame();
  if (self.Get() == nullptr) co_return;
  // Puts the count back to the value before the battle, so that the later animation starts from
  // there and the new total doesn't show early.
  if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->SetTrophyValue(previousTrophies);
  ParticleCurrencyAnimator* particles = rootUI ? rootUI->particleAnimator() : nullptr;
  platform::ui::Button* battle = battleStartButton.Get();
  const platform::ui::RectTransform* source = battle ? battle->Object().GetComponent<platform::ui::RectTransform>() : nullptr;
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) {
    for (const CurrencyChange& change : changes) {
      // Only the currency this display counts is animated here; changes in others are passed over.
      if (change.currencyType != gacha->currencyType) continue;
      gacha->AnimateFrom(change.previousValue);
      const platform::ui::RectTransform* target = gacha->GetGachaCurrencyTarget();
      if (particles && source && target) particles->AddCurrency(*source, *target, change);
    }
  }
  if (previousTrophies == newTrophies) {
    // The battle moved none, yet the player's count may differ from the one
    // the battle started with (the tutorial's come apart from it).
    if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->ShowPlayerTrophies();
    co_return;
  }
  co_await platform::engine::WaitSeconds(kTrophyDelaySeconds);
  if (self.Get() == nullptr) co_return;
  LeagueDialogOpener* league = leagueDialogOpener.Get();
  if (league == nullptr) co_return;
  league->AnimateFrom(previousTrophies);
  const platform::ui::RectTransform* target = league->GetCurrencyTarget();
  // Trophies fly only on a gain. From 120 to 135 the count runs and particles fly; from 135 to 120
  // the count runs without them.
  if (newTrophies > previousTrophies && particles && source && target) {
    particles->AddTrophies(*source, *target, previousTrophies, newTrophies);
  }
}

// Stops a routine still waiting from an earlier call, so two league changes can't both be shown.
// The new one gets weak references, as it may wait longer than the page lives.
void MainPanel::ShowLeagueChange(const std::string& newLeagueId) {
  leagueChangeRoutine.Stop();
  leagueChangeRoutine = StartTask(ShowNewLeagueWhenOnTop(WeakRef<MapPanel>(this), leagueDialogOpener, newLeagueId));
}

// ---------------------------------------------------------------- mode selector

void ModeSelectorPanel::EnsureEntries(size_t count) {
  // Only ever adds entries: with 4 present and a count of 6 it makes two, with a count of 3 it
  // makes none. Without the area or the template it leaves the list as it was.
  GlobalContext& context = *globalContext;
  platform::engine::GameObject* area = modeButtonArea.Get();
  if (area == nullptr || !context.templatePool) return;
  TemplateRef entryTemplate = context.templatePool->LoadTemplate(modeButtonTemplate);
  if (entryTemplate == nullptr) return;
  while (modeButtons.size() < count) {
    platform::engine::GameObject& entry = entryTemplate->Instantiate(area);
    BattleSlotAdapter* adapter = entry.GetComponentInChildren<BattleSlotAdapter>(true);
    if (adapter == nullptr) {
      entry.Destroy();
      // Leaving is necessary here: the list hasn't grown, so the loop would go on instantiating
      // the same unusable template without end.
      return;
    }
    adapter->InitDependencies(context);
    modeButtons.emplace_back(adapter);
  }
}

void ModeSelectorPanel::InitPanel() {
  Label(title.Get(), "ModeSelector_enum", *globalContext);
  orderedBattleSlots = map_screens::OrderedBattleSlots(*globalContext);
  // One more than the slots, for the special event's entry: 3 slots need 4 entries.
  EnsureEntries(orderedBattleSlots.size() + 1);
  MapPanel::InitPanel();
}

void ModeSelectorPanel::RefreshMapNodeList() {
  orderedBattleSlots = map_screens::OrderedBattleSlots(*globalContext);
  // Slots gained while the home screen is open get entries of their own;
  // entries beyond the slots and the special event hide.
  EnsureEntries(orderedBattleSlots.size() + 1);
  WeakRef<ModeSelectorPanel> self(this);
  auto change = [self](const std::string& id) {
    if (ModeSelectorPanel* page = self.Get()) page->ChangeBattleMode(id);
  };
  const size_t slots = orderedBattleSlots.size();
  // With 3 slots and 5 entries, entries 0 to 2 show the slots, entry 3 the special event, and
  // entry 4 is hidden.
  for (size_t i = 0; i < modeButtons.size(); ++i) {
    BattleSlotAdapter* entry = modeButtons[i].Get();
    if (entry == nullptr) continue;
    if (i < slots) {
      entry->Init(orderedBattleSlots[i].battleSlotId.value_or(""), change);
    } else if (i == slots) {
      // The last entry is the special event, its look telling whether one runs.
      entry->Init(change);
    } else {
      entry->Object().SetActive(false);
    }
  }
}

void ModeSelectorPanel::OnEnabledStateChanged(bool enabled) {
  for (const auto& ref : modeButtons) {
    BattleSlotAdapter* entry = ref.Get();
    // The special event's entry is left out, so the page's state doesn't override what that entry
    // decides for itself.
    if (entry == nullptr || entry->isSpecialEvent) continue;
    if (BattleSlotSelector* selector = entry->battleSlotSelector.Get()) selector->SetEnabled(enabled);
  }
}

// Reports the choice before asking for the Main page, so the choice is handed over even if the
// home screen refuses the switch. The id is also saved for a later start, since the Main page
// reads the preference only while it has no selection of its own.
void ModeSelectorPanel::ChangeBattleMode(const std::string& battleSlotId) {
  if (IHomeScreen* home = HomeScreenOf(mainDialog)) home->OnBattleSelected(battleSlotId);
  if (mainDialog != nullptr) mainDialog->ToPanel(PanelType::Main);
  if (globalContext != nullptr) globalContext->Preferences().SetString(map_screens::kLastPlayedSlotKey, battleSlotId);
}

// ---------------------------------------------------------------- difficulty

void LevelDifficutyButton::Init(int32_t buttonIndex, std::function<void(int32_t)> onSelected) {
  // The index is stored even when there is no button or callback. The click captures its own copy
  // of the number, so changing the field later doesn't alter what is reported. Listeners are
  // added, not replaced, so call this once per button.
  index = buttonIndex;
  platform::ui::Button* b = button.Get();
  if (b == nullptr || !onSelected) return;
  b->onClick.AddListener([onSelected = std::move(onSelected), buttonIndex] { onSelected(buttonIndex); });
}

// Colours this button only; whoever handles the selection has to call the counterpart on the one
// chosen before.
void LevelDifficutyButton::Select() {
  if (platform::ui::Image* image = bg.Get()) image->SetColor(ColorX::FromHexWithAlpha(kLevelDifficultSelectColor));
  if (platform::ui::Label* label = text.Get()) label->SetColor(ColorX::FromHexWithAlpha(kTextSelectColor));
}

void LevelDifficutyButton::UnSelect() {
  if (platform::ui::Image* image = bg.Get()) image->SetColor(ColorX::FromHexWithAlpha(kLevelDifficultUnSelectColor));
  if (platform::ui::Label* label = text.Get()) label->SetColor(ColorX::FromHexWithAlpha(kTextUnSelectColor));
}
