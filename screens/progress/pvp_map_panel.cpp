/*
 * Runs the multiplayer map page, which offers the player's battle slots, a menu for the selected
 * one and a special event. RefreshMapNodeList sorts the slots and ties a selector to each;
 * SelectBattleSlot passes the chosen id to the menu with callbacks for playing and for creating a
 * room. The sorted slot list is shared: the search for a playable slot and the lookup by map level
 * both walk it in order, so the order decides which slot wins. Results shown after a battle run as
 * tasks that wait between steps and look their displays up again each time.
 */
#include "screens/progress/pvp_map_panel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/rooms/lobby_screens.h"
#include "player/player_services.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/home_pages.h"
#include "screens/home/league_display.h"
#include "screens/home/map_items.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/menu_bar.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/scroll_items.h"

using platform::engine::WeakRef;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;

namespace {

// While a dialog with this id is open, OpenMenuForMapLevel changes no selection.
constexpr const char* kUITutorialDialogId = "UITutorialDialog";

}  // namespace

void PvPMapPanel::InitPanel() {
  GlobalContext& context = *globalContext;
  // Filled here in the profile's own order so that GetFirstUnlockedBattleSlot below has slots to
  // search; RefreshMapNodeList fills it again and sorts it.
  orderedBattleSlots.clear();
  if (UserProfile* player = context.GetLocalPlayerOrNull(); player && player->player && player->player->profile) {
    for (const auto& [id, slot] : player->player->profile->battleSlots) orderedBattleSlots.push_back(slot);
  }
  if (MultiplayerMapMenu* menu = multiplayerMapMenu.Get()) menu->InitDependencies(context);
  if (SpecialEventDisplayer* event = specialEventMapMenu.Get()) event->InitDependencies(context);
  MapPanel::InitPanel();
  lastPlayedBattleSlotId = GetFirstUnlockedBattleSlot();
  // Its own checks passed (deck, cost, league), the event's node is played
  // as any slot's is.
  if (SpecialEventDisplayer* event = specialEventMapMenu.Get()) {
    WeakRef<PvPMapPanel> self(this);
    event->Init([self](const std::string& slotId) {
      PvPMapPanel* page = self.Get();
      SpecialEventDisplayer* shown = page != nullptr ? page->specialEventMapMenu.Get() : nullptr;
      // The page, event display and event node are looked up when the press comes, as any of them
      // may have gone since.
      if (shown == nullptr || !shown->currentEventNode) return;
      // A copy, so the ids handed on stay valid even if the battle call changes the event's
      // current node.
      const trelk::gameconfig::WorldMapNode node = *shown->currentEventNode;
      page->OnBattleClicked(slotId, node.id, node.mapLevelTemplateId);
    });
  }
  for (const auto& opener : dialogOpeners) {
    if (DialogOpener* o = opener.Get()) o->InitDependencies(context);
  }
  if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->InitDependencies(context);
  if (platform::ui::Button* room = createRoomButton.Get(); room && context.localisationRepository) {
    UIHelper::SetControlLabel(&room->Object(), kCreateRoomKey, *context.localisationRepository);
  }
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) {
    gacha->InitDependencies(context);
    IHomeScreen* home = HomeScreenOf(mainDialog);
    // Without a home screen the display is set up with a null purchaser.
    gacha->Init(home ? home->gachaPurchaser() : nullptr, CurrencyType::Keys);
  }
  WeakRef<AbstractMainDialog> home(mainDialog);
  auto toPanel = [home](PanelType type) {
    if (AbstractMainDialog* dialog = home.Get()) dialog->ToPanel(type);
  };
  // Each named as the menu bar names the page it opens.
  for (PanelButton* button : {squadButton.Get(), modeSelectButton.Get()}) {
    if (button == nullptr) continue;
    button->Init(toPanel);
    if (context.localisationRepository) {
      // The translation key is the page type's name plus a suffix, so a type named Deck would give
      // "Deck_enum".
      const std::string key = std::string(PanelTypeName(button->Type())) + "_enum";
      UIHelper::SetControlLabel(&button->Object(), key, *context.localisationRepository);
    }
  }
}

// Returns null when the parent, pool, template or selector component is missing, and destroys an
// instance that lacks the component.
BattleSlotSelector* PvPMapPanel::CreateBattleSlotSelector() {
  platform::engine::GameObject* parent = battleSlotSelectorParent.Get();
  if (parent == nullptr || !globalContext->templatePool) return nullptr;
  TemplateRef made = globalContext->templatePool->LoadTemplate(battleSlotSelectorTemplate);
  if (made == nullptr) return nullptr;
  platform::engine::GameObject& item = made->Instantiate(parent);
  BattleSlotSelector* selector = item.GetComponentInChildren<BattleSlotSelector>(true);
  if (selector == nullptr) {
    item.Destroy();
    return nullptr;
  }
  selector->InitDependencies(*globalContext);
  return selector;
}

// Rebuilds the slot list from the profile, reuses the living selectors and selects a slot again.
// Without a player the list ends up empty.
void PvPMapPanel::RefreshMapNodeList() {
  const GameConfig* config = Config();
  orderedBattleSlots.clear();
  UserProfile* player = globalContext->GetLocalPlayerOrNull();
  if (player && player->player && player->player->profile) {
    for (const auto& [id, slot] : player->player->profile->battleSlots) orderedBattleSlots.push_back(slot);
  }
  // Sorts by the template's order, then by id. Slots with orders 2, 1 and no template come out as
  // no template (0), 1, 2. Ids compare as text, so with equal orders "slot10" comes before
  // "slot2".
  auto key = [config](const trelk::game::model::BattleSlotTO& slot) {
    const auto* t = config ? config->battleSlots.Find(slot.battleSlotId.value_or("")) : nullptr;
    return std::make_tuple(t ? t->sortOrder : 0, t ? t->battleSlotId.value_or("") : slot.battleSlotId.value_or(""));
  };
  std::ranges::stable_sort(orderedBattleSlots, [&key](const auto& a, const auto& b) { return key(a) < key(b); });

  // The items made before, in list order, less any gone with their objects.
  std::vector<BattleSlotSelector*> items;
  for (const auto& ref : battleSlotSelectorItems) {
    if (BattleSlotSelector* item = ref.Get()) items.push_back(item);
  }
  // Cleared because a reused selector may get another slot, and an old id would still lead to it.
  battleSlotSelectors.clear();
  ScrollItemManager<BattleSlotSelector>::GetScrollItems(items, static_cast<int32_t>(orderedBattleSlots.size()),
                                                        [this] { return CreateBattleSlotSelector(); });
  // Stored as weak references again, new items included, so the next refresh can drop those
  // destroyed meanwhile.
  battleSlotSelectorItems.assign(items.begin(), items.end());
  // An earlier selection is kept. If no slot is playable this stays empty and the next refresh
  // tries again.
  if (selectedBattleSlot.empty()) selectedBattleSlot = GetFirstUnlockedBattleSlot();
  WeakRef<PvPMapPanel> self(this);
  for (size_t i = 0; i < items.size() && i < orderedBattleSlots.size(); ++i) {
    const std::string id = orderedBattleSlots[i].battleSlotId.value_or("");
    items[i]->Init(id, [self](const std::string& slotId) {
      if (PvPMapPanel* page = self.Get()) page->SelectBattleSlot(slotId);
    });
    battleSlotSelectors[id] = items[i];
  }
  // Runs even when the selection is unchanged, so the menu is initialised again after the slots
  // were reloaded.
  SelectBattleSlot(selectedBattleSlot);
}

void PvPMapPanel::SelectBattleSlot(const std::string& slotId) {
  if (MultiplayerMapMenu* menu = multiplayerMapMenu.Get()) {
    WeakRef<PvPMapPanel> self(this);
    menu->Init(
        slotId,
        [self](const OptText& slot, const OptText& node, const OptText& level) {
          if (PvPMapPanel* page = self.Get()) page->OnBattleClicked(slot, node, level);
        },
        [self](const OptText& node, const OptText& level) {
          if (PvPMapPanel* page = self.Get()) page->OnCreateRoomClicked(node, level);
        });
  }
  // RefreshMapNodeList passes selectedBattleSlot itself, in which case this assignment leaves it
  // as it was.
  selectedBattleSlot = slotId;
}

// Returns the first slot in list order that the rules let the player play now. An empty string
// means that data is missing or no slot qualifies.
std::string PvPMapPanel::GetFirstUnlockedBattleSlot() {
  const GameConfig* config = Config();
  auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (config == nullptr || player == nullptr || !player->heroes || !player->profile || !player->coreInfo) return "";
  map_screens::PlayerRules rules(*globalContext);
  for (const auto& slot : orderedBattleSlots) {
    if (rules.Players().CanPlayBattleSlot(globalContext->serverTime, slot, *player->heroes, *player->profile,
                                          *player->coreInfo, config->battleSlots, config->worldNodes, config->leagues,
                                          config->mapLevels)) {
      return slot.battleSlotId.value_or("");
    }
  }
  return "";
}

bool PvPMapPanel::DoesWorldMapNodeContainMapLevel(const std::string& worldMapNodeId,
                                                  const std::string& mapLevelId) const {
  const GameConfig* config = Config();
  const auto* node = config ? config->GetWorldMapNodeById(worldMapNodeId) : nullptr;
  // Compares only the node's single level. A node without one holds an empty optional, which
  // equals no string, so the result is false.
  return node != nullptr && node->mapLevelTemplateId == mapLevelId;
}

// Slots whose current node holds the level are preferred over slots that only have it in rotation.
// If the first slot has it in rotation and the second plays it now, the second wins.
bool PvPMapPanel::OpenMenuForMapLevel(const std::string& mapLevelId) {
  if (mapLevelId.empty()) return false;
  if (rootUI != nullptr && rootUI->GetDialog(kUITutorialDialogId) != nullptr) return false;
  const GameConfig* config = Config();
  std::string winner;
  for (const auto& slot : orderedBattleSlots) {
    if (DoesWorldMapNodeContainMapLevel(slot.worldMapNodeId.value_or(""), mapLevelId)) {
      winner = slot.battleSlotId.value_or("");
      break;
    }
  }
  // The winner check in the loop condition ends the outer loop too, since the break below leaves
  // only the inner one.
  for (size_t i = 0; winner.empty() && config != nullptr && i < orderedBattleSlots.size(); ++i) {
    const auto* slotTemplate = config->battleSlots.Find(orderedBattleSlots[i].battleSlotId.value_or(""));
    if (slotTemplate == nullptr) continue;
    for (const std::string& node : slotTemplate->rotationWorldMapNodes) {
      if (DoesWorldMapNodeContainMapLevel(node, mapLevelId)) {
        winner = orderedBattleSlots[i].battleSlotId.value_or("");
        break;
      }
    }
  }
  if (winner.empty()) return false;
  lastPlayedBattleSlotId = winner;
  SelectBattleSlot(winner);
  return true;
}

// Walks the id map, so it reaches the selectors tied to a slot and not leftover items kept for
// reuse.
void PvPMapPanel::SetSelectorsEnabled(bool enabled) {
  for (const auto& [id, ref] : battleSlotSelectors) {
    if (BattleSlotSelector* selector = ref.Get()) selector->SetEnabled(enabled);
  }
}

// The room is requested first, because the dialog search below tells by its result whether a room
// opened.
void PvPMapPanel::OnCreateRoomClicked(const OptText& worldMapNodeId, const OptText& mapLevelId) {
  if (rooms::RoomCreationService* service = Rooms()) {
    service->CreatePrivateRoom(worldMapNodeId, std::nullopt, mapLevelId, trelk::game::proto::PrivateRoomType::Ranked);
  }
  SetSelectorsEnabled(false);
  UIDialog* room = rootUI ? rootUI->FindDialog(rooms::kRoomDialogId) : nullptr;
  // Without the room (an unfilled deck) they stay off until the page is
  // shown again.
  if (room == nullptr) return;
  WeakRef<PvPMapPanel> self(this);
  // The dialog's earlier close handler is kept and called first; replacing it outright would
  // silence whoever set it.
  auto closed = room->Closed;
  room->Closed = [self, closed](const std::string& id) {
    if (closed) closed(id);
    if (PvPMapPanel* page = self.Get()) page->SetSelectorsEnabled(true);
  };
}

void PvPMapPanel::OnEnabledStateChanged(bool enabled) {
  SetSelectorsEnabled(enabled);
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) gacha->SetEnabled(enabled);
}

void PvPMapPanel::ShowBattleRewardCurrency(std::vector<CurrencyChange> changes, std::string mapLevelId,
                                           int32_t previousTrophies, int32_t newTrophies) {
  // The arguments are moved into the task, which outlives this call and so cannot borrow from the
  // caller.
  StartTask(ShowBattleRewardCurrency_Routine(std::move(changes), std::move(mapLevelId), previousTrophies, newTrophies));
}

platform::engine::Task<> PvPMapPanel::ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes,
                                                                       std::string /*mapLevelId*/,
                                                                       int32_t previousTrophies, int32_t newTrophies) {
  co_await platform::engine::NextFrame();
  // The old count is put up first, so that the animation starts from it. Going from 100 to 130
  // shows 100, waits for the delay, then animates from 100.
  if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->SetTrophyValue(previousTrophies);
  if (BattleGachaProgressDisplay* gacha = battleGachaProgressDisplay.Get()) {
    for (const CurrencyChange& change : changes) {
      // Changes in other currencies are passed over, as the display follows only one.
      if (change.currencyType == gacha->currencyType) gacha->AnimateFrom(change.previousValue);
    }
  }
  if (newTrophies == previousTrophies) {
    // As on the home page: the player's own count, whatever the battle said.
    if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->ShowPlayerTrophies();
    co_return;
  }
  co_await platform::engine::WaitSeconds(kTrophyDelaySeconds);
  // Fetched again after the wait, since the opener may have been destroyed while the task was
  // suspended.
  if (LeagueDialogOpener* league = leagueDialogOpener.Get()) league->AnimateFrom(previousTrophies);
}

void PvPMapPanel::ShowLeagueChange(const std::string& leagueId) {
  // Stops a league change still waiting from an earlier call, so that two do not run side by side.
  leagueChangeRoutine.Stop();
  leagueChangeRoutine = StartTask(ShowNewLeagueWhenOnTop(WeakRef<MapPanel>(this), leagueDialogOpener, leagueId));
  // The event display is refreshed at once and does not wait for the routine started above.
  if (SpecialEventDisplayer* event = specialEventMapMenu.Get()) event->RefreshDisplay();
}
