/*
 * Builds the single-player map page: a column of node selectors and a menu for the chosen node.
 * RefreshMapNodeList picks and sorts the nodes and hands each selector a click callback;
 * OnMapNodeChosen then fills the menu, which splits the levels of one difficulty into list items
 * and a boss display. A level tap travels back from the item through the menu's stored action to
 * the page's OnMapSelected. The click callbacks hold weak references, so one that fires after its
 * page, menu or selector is gone does nothing. InitDependencies has to run before Init, because
 * without a context there is no config, player or text to read.
 */
#include "screens/progress/pve_map.h"

#include <algorithm>
#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/scroll_items.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using engine::WeakRef;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::WorldMapNode;

namespace {

// Null for a missing context as well as for a missing config, so callers need just one check.
const GameConfig* ConfigOf(GlobalContext* context) { return context ? context->GetGameConfig() : nullptr; }

void SetText(const WeakRef<ui::Label>& label, std::string text) {
  if (ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// Every image under the object, the object's own too.
void EnableImages(const WeakRef<engine::GameObject>& object, bool enabled) {
  engine::GameObject* o = object.Get();
  if (o == nullptr) return;
  for (ui::Image* image : o->GetComponentsInChildren<ui::Image>(true)) image->SetEnabled(enabled);
}

// The node's easy levels the player may still play: the battle tutorial's
// level goes once the tutorial is finished.
std::vector<std::string> PlayableEasyLevels(GlobalContext* context, const WorldMapNode& node) {
  const GameConfig* config = ConfigOf(context);
  const auto* tutorial = config && config->root ? config->root->tutorialConfig.get() : nullptr;
  // Stays empty when the config, its root or the level id is missing, and the filter below then
  // removes nothing.
  const std::string tutorialLevel = tutorial ? tutorial->tutorialMapLevelId.value_or("") : "";
  UserProfile* profile = context ? context->GetLocalPlayerOrNull() : nullptr;
  const bool tutorialDone = profile != nullptr && profile->HasFinishedTutorial();
  std::vector<std::string> levels;
  for (const std::string& id : node.easyMapLevels) {
    // If the tutorial level is "a" and the node lists "a" and "b", a player who finished the
    // tutorial gets only "b"; one who has not, or a missing profile, gets both in config order.
    if (!(tutorialDone && !tutorialLevel.empty() && id == tutorialLevel)) levels.push_back(id);
  }
  return levels;
}

}  // namespace

// ---------------------------------------------------------------- boss item

void BossScrollItem::InitMapLevel(const std::string& mapLevelId, Callback callback) {
  // The base runs first, so the highlight below is decided on the levelCompleted value it leaves
  // behind.
  MapLevelScrollItem::InitMapLevel(mapLevelId, std::move(callback));
  if (ui::Image* picture = image.Get()) {
    if (levelCompleted && uiHelper) {
      uiHelper->HighlightListItem(picture);
    } else {
      // The menu reuses one boss display for its nodes and difficulties, so a highlight left by a
      // beaten boss has to be cleared for the next one.
      picture->SetOverrideSprite({});
    }
  }
  if (globalContext && globalContext->localisationRepository) {
    SetText(descriptionText, globalContext->localisationRepository->GetTranslation(kDescriptionKey));
  }
}

// ---------------------------------------------------------------- node selector

void PVENodeSelector::InitDependencies(GlobalContext& context) {
  // Only the address is kept, so the context must outlive the selector.
  globalContext = &context;
  if (BattleModeInfo* info = battleModeInfo.Get()) info->InitDependencies(context);
}

std::string PVENodeSelector::worldMapNodeId() const {
  return worldMapNode ? worldMapNode->id.value_or("") : std::string();
}

// Searches the list built by Init, so a tutorial level that was filtered out there is not found
// here either.
bool PVENodeSelector::ContainsMapLevel(const std::string& mapLevelId) const {
  return std::ranges::find(mapLevelTemplateIds, mapLevelId) != mapLevelTemplateIds.end();
}

// Can be called again on the same selector for another node. An unknown id leaves no node, an
// empty level list and a locked selector.
void PVENodeSelector::Init(const std::string& nodeId, Callback callback) {
  const GameConfig* config = ConfigOf(globalContext);
  const WorldMapNode* node = config ? config->worldNodes.Find(nodeId) : nullptr;
  // A copy, so worldMapNodeId() answers later without going back to the config.
  worldMapNode = node ? std::optional(*node) : std::nullopt;

  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  auto* player = profile ? profile->player.get() : nullptr;
  mapLevelTemplateIds.clear();
  if (node != nullptr) {
    // The order is easy, hard, hell, and only the easy list goes through the tutorial filter.
    mapLevelTemplateIds = PlayableEasyLevels(globalContext, *node);
    for (const auto* list : {&node->hardMapLevels, &node->hellMapLevels}) {
      mapLevelTemplateIds.insert(mapLevelTemplateIds.end(), list->begin(), list->end());
    }
  }

  // Unlocked takes both an available node at the current server time and at least one unlocked
  // level; if any of the data is missing the selector stays locked.
  bool unlocked = false;
  // A non-null node implies a config and a non-null player implies a context, which is why both
  // are dereferenced below without checks of their own.
  if (node != nullptr && !mapLevelTemplateIds.empty() && player && player->profile && player->coreInfo) {
    map_screens::PlayerRules rules(*globalContext);
    const bool available =
        rules.Players().GetWorldMapNodeAvailabilityState(node->id, globalContext->serverTime, *player->profile,
                                                         *player->coreInfo, config->worldNodes, config->leagues,
                                                         true) == WorldMapNodeAvailable::Available;
    const bool anyLevel = std::ranges::any_of(mapLevelTemplateIds, [&](const std::string& id) {
      return rules.Profiles().IsMapLevelUnlocked(*player->profile, config->GetMapLevelById(id));
    });
    unlocked = available && anyLevel;
  }
  locked_ = !unlocked;

  if (BattleModeInfo* info = battleModeInfo.Get()) info->Init(node, locked_);
  if (ui::Button* b = button.Get()) {
    // Selectors are reused on each refresh. Without this, a selector refreshed three times would
    // run the callback three times per click.
    b->onClick.RemoveAllListeners();
    if (callback) {
      WeakRef<PVENodeSelector> self(this);
      b->onClick.AddListener([self, callback] {
        // The id and lock are read when the click comes, so the callback reports what the selector
        // shows at that moment.
        if (PVENodeSelector* item = self.Get()) callback(item->worldMapNodeId(), item->locked());
      });
    }
  }
}

void PVENodeSelector::SetSelected(bool value) {
  selected_ = value;
  // The two backgrounds get opposite states by switching their images, while the objects
  // themselves stay active.
  EnableImages(selectedBackground, value);
  EnableImages(nonSelectedBackground, !value);
}

// ---------------------------------------------------------------- node menu

void SinglePlayerMapMenu::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (BattleModeInfo* info = battleModeInfo.Get()) info->InitDependencies(context);
  if (MapLevelScrollItem* boss = bossMapLevelDisplay.Get()) boss->InitDependencies(context);
}

// Falls back to the key itself when there are no translations, so labels are not left blank.
std::string SinglePlayerMapMenu::Text(const char* key) const {
  return globalContext && globalContext->localisationRepository ? globalContext->localisationRepository->GetTranslation(key)
                                                                : std::string(key);
}

int32_t SinglePlayerMapMenu::Clamp(int32_t difficulty) const {
  const ToggleButtonGroup* group = difficultyButtonGroup.Get();
  // The highest index comes from the toggles when there is a group, otherwise from the three keys.
  // With three toggles, 5 becomes 2 and -100 becomes 0.
  const int32_t last = group ? group->ToggleCount() - 1 : static_cast<int32_t>(kDifficultyKeys.size()) - 1;
  // An empty group would give -1 as the upper bound, below the lower one, which std::clamp does
  // not allow; hence the max with 0.
  return std::clamp(difficulty, 0, std::max(last, 0));
}

// The completed value is a count while difficulty is an index from 0, so they compare directly:
// with 1 completed, index 1 is open and index 2 is not.
bool SinglePlayerMapMenu::IsDifficultyOpen(int32_t difficulty) const {
  // Easy is always open; each harder one once the one below is completed.
  return difficulty <= 0 || difficulty <= highestCompletedDifficulty;
}

// Keeps a single listener however often Init runs, by first removing the old one from the group it
// was added to; otherwise they would pile up.
void SinglePlayerMapMenu::ListenToDifficulties() {
  ToggleButtonGroup* group = difficultyButtonGroup.Get();
  if (ToggleButtonGroup* old = listenedGroup_.Get()) old->onMemberChanged.RemoveListener(groupListener_);
  listenedGroup_ = group;
  if (group == nullptr) return;
  WeakRef<SinglePlayerMapMenu> self(this);
  groupListener_ = group->onMemberChanged.AddListener([self](int32_t index) {
    if (SinglePlayerMapMenu* menu = self.Get()) menu->OnDifficultyButtonClicked(index);
  });
}

// Runs again for each chosen node. The completed count must be known before the difficulty is
// settled, and the difficulty before the toggles and level list are set, since each step reads the
// one before.
void SinglePlayerMapMenu::Init(const std::string& nodeId, bool locked, LevelAction callback) {
  mapLevelChosenAction = std::move(callback);
  nodeLocked = locked;
  const GameConfig* config = ConfigOf(globalContext);
  const WorldMapNode* node = config ? config->worldNodes.Find(nodeId) : nullptr;
  worldMapNode = node ? std::optional(*node) : std::nullopt;
  const ClientLocalisationRepository* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
  SetText(mapNameText, texts ? texts->GetWorldMapNodeName(nodeId) : nodeId);
  SetText(battleLabel, Text(kBattleKey));

  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  const auto* player = profile ? profile->player.get() : nullptr;
  // Reset first, so that missing player data does not leave the previous node's count in place.
  highestCompletedDifficulty = 0;
  if (node != nullptr && player && player->profile) {
    map_screens::PlayerRules rules(*globalContext);
    highestCompletedDifficulty = rules.Profiles().GetHighestCompletedDifficulty(*node, *player->profile);
  }

  // The first Init starts on easy; later ones keep the last node's difficulty. For example, a kept
  // 2 on a node with 1 completed drops to 1 in the loop below.
  currentDifficulty = currentDifficulty == kNoDifficulty ? 0 : Clamp(currentDifficulty);
  // A difficulty kept from another node that is not open here falls to the
  // hardest one that is.
  while (currentDifficulty > 0 && !IsDifficultyOpen(currentDifficulty)) --currentDifficulty;

  if (ToggleButtonGroup* group = difficultyButtonGroup.Get()) {
    // Locks first: a toggle locked after being switched on would switch off.
    const int32_t count = std::min(static_cast<int32_t>(kDifficultyKeys.size()), group->ToggleCount());
    // The count is the smaller of keys and toggles, so neither is indexed past its end when the
    // template has fewer or more than three toggles.
    for (int32_t i = 0; i < count; ++i) {
      ToggleButton* toggle = group->GetToggleButtonByIndex(i);
      if (toggle == nullptr) continue;
      toggle->SetAllLabels(Text(kDifficultyKeys[static_cast<size_t>(i)]));
      if (auto* lockable = dynamic_cast<LockableToggleButton*>(toggle)) lockable->SetLockedIfChanged(!IsDifficultyOpen(i));
    }
    // currentDifficulty already holds this index, so should a listener from an earlier Init hear
    // of the switch, OnDifficultyButtonClicked sees no change and does nothing.
    group->SetToggleOn(currentDifficulty, false);
  }
  ListenToDifficulties();

  ShowMapLevelsForDifficulty(currentDifficulty);

  for (size_t i = 0; i < completionStars.size(); ++i) {
    ToggleButton* star = completionStars[i].Get();
    if (star == nullptr) continue;
    // With 2 completed, the stars at index 0 and 1 are on and the one at index 2 is off.
    const bool on = static_cast<int32_t>(i) < highestCompletedDifficulty;
    star->Set(on, false);
    // The image on the star's own object is enabled only while the star is off.
    if (ui::Image* own = star->Object().GetComponent<ui::Image>()) own->SetEnabled(!on);
  }

  if (BattleModeInfo* info = battleModeInfo.Get()) info->Init(node, locked);
  // Only the text is set here; ShowMapLevels decides whether the label is visible.
  SetText(comingSoonLabel, Text(kComingSoonKey));
}

void SinglePlayerMapMenu::OnDifficultyButtonClicked(int32_t index) {
  // The toggle's index is the difficulty itself. A press on the current one rebuilds nothing.
  if (index != currentDifficulty) ShowMapLevelsForDifficulty(index);
}

// Works from the node copy made by Init, sorts the level ids into ordinary and boss levels, then
// redraws. Without a node both lists end up empty.
void SinglePlayerMapMenu::ShowMapLevelsForDifficulty(int32_t difficulty) {
  currentDifficulty = Clamp(difficulty);
  mapLevelsToShow.clear();
  bossLevelsToShow.clear();
  if (worldMapNode) {
    switch (currentDifficulty) {
      case 1: mapLevelsToShow = worldMapNode->hardMapLevels; break;
      case 2: mapLevelsToShow = worldMapNode->hellMapLevels; break;
      default: mapLevelsToShow = PlayableEasyLevels(globalContext, *worldMapNode); break;
    }
  }
  const GameConfig* config = ConfigOf(globalContext);
  // From the end, so that the boss display shows the last boss listed.
  for (size_t i = mapLevelsToShow.size(); i-- > 0;) {
    const auto* level = config ? config->GetMapLevelById(mapLevelsToShow[i]) : nullptr;
    // Going backwards, an erase only shifts entries already visited. For a, B1, c, B2 the list
    // becomes a, c and the bosses B2, B1. An id the config does not know stays in the ordinary
    // list.
    if (level != nullptr && level->IsBossMap()) {
      bossLevelsToShow.push_back(mapLevelsToShow[i]);
      mapLevelsToShow.erase(mapLevelsToShow.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  ShowMapLevels();
}

// Returns null when the parent, pool, template or item component is missing; the code that fills
// the list skips null entries.
MapLevelScrollItem* SinglePlayerMapMenu::CreateMapLevelItem() {
  engine::GameObject* parent = mapLevelItemParent.Get();
  if (globalContext == nullptr || parent == nullptr || !globalContext->templatePool) return nullptr;
  TemplateRef t = globalContext->templatePool->LoadTemplate(mapLevelItemTemplate);
  if (t == nullptr) return nullptr;
  engine::GameObject& o = t->Instantiate(parent);
  MapLevelScrollItem* item = o.GetComponentInChildren<MapLevelScrollItem>(true);
  if (item == nullptr) {
    // Destroyed so that an instance without the item component does not stay behind under the
    // parent.
    o.Destroy();
    return nullptr;
  }
  item->InitDependencies(*globalContext);
  return item;
}

void SinglePlayerMapMenu::ShowMapLevels() {
  // Bosses have already been taken out of this list, so the label goes by the ordinary levels
  // alone.
  if (ui::Label* label = comingSoonLabel.Get()) label->Object().SetActive(mapLevelsToShow.empty());
  ScrollItemManager<MapLevelScrollItem>::GetScrollItems(mapLevelScrollItems, static_cast<int32_t>(mapLevelsToShow.size()),
                                                        [this] { return CreateMapLevelItem(); });
  WeakRef<SinglePlayerMapMenu> self(this);
  auto clicked = [self](const std::string& id) {
    if (SinglePlayerMapMenu* menu = self.Get()) menu->OnMapLevelClicked(id);
  };
  const bool locked = nodeLocked;
  // Shared by the list and the boss display, so both follow the node's lock. InitLocked comes
  // second, which makes its empty callback the last one the item is given.
  auto show = [&clicked, locked](MapLevelScrollItem& item, const std::string& id) {
    item.InitMapLevel(id, clicked);
    // Without a callback the locked item takes no press.
    if (locked) item.InitLocked(id, {});
  };
  // The item list may be longer than the level list, as items from a longer list are kept for
  // reuse.
  const size_t shown = std::min(mapLevelsToShow.size(), mapLevelScrollItems.size());
  for (size_t i = 0; i < shown; ++i) {
    if (MapLevelScrollItem* item = mapLevelScrollItems[i]) show(*item, mapLevelsToShow[i]);
  }
  // A difficulty without a boss shows none rather than a stale one.
  if (MapLevelScrollItem* boss = bossMapLevelDisplay.Get()) {
    boss->Object().SetActive(!bossLevelsToShow.empty());
    // The front is the last boss in config order, because the bosses were collected from the end.
    if (!bossLevelsToShow.empty()) show(*boss, bossLevelsToShow.front());
  }
  // Runs after the items are filled, since it reads their new lock state. Only the first unlocked
  // item is selected, and none when all are locked.
  for (size_t i = 0; i < shown; ++i) {
    MapLevelScrollItem* item = mapLevelScrollItems[i];
    if (item != nullptr && item->unlocked()) {
      item->SetSelected(true);
      break;
    }
  }
}

// Ends either in the stored action, which leads to the battle, or in a popup that takes the player
// to the deck page.
void SinglePlayerMapMenu::OnMapLevelClicked(const std::string& mapLevelId) {
  if (nodeLocked) return;
  const OptText nodeId = worldMapNode ? worldMapNode->id : std::nullopt;
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  const GameConfig* config = ConfigOf(globalContext);
  const int32_t maxHeroes = config && config->root && config->root->battleConfig
                                ? config->root->battleConfig->maxNumberHeroesPerDeck
                                : 0;
  // A missing profile or player skips the deck check and goes straight to the action. The battle
  // slot passed on is empty, since a level here is named by its node and level ids.
  if (profile == nullptr || !profile->player || !profile->player->IsCurrentPlayerDeckNotFilled(maxHeroes)) {
    if (mapLevelChosenAction) mapLevelChosenAction(std::nullopt, nodeId, mapLevelId);
    return;
  }
  GlobalContext* context = globalContext;
  // The context is non-null here, because the profile tested above was obtained through it.
  MapPanel::ShowOkPopup(*context, "", Text(kDeckEmptyKey), [context] {
    // The popup closes later, so the dialogs are looked up at that point rather than captured now.
    RootUI* root = context->GetRootUI();
    if (root == nullptr || root->GetDialog(AbstractMainDialog::kDialogId) == nullptr) return;
    if (AbstractMainDialog* home = root->GetMainDialog()) home->ToPanel(PanelType::Deck);
  });
}

// Both lengths matter: with 3 levels and 5 reused items, index 3 gives null even though an item
// exists there.
engine::GameObject* SinglePlayerMapMenu::GetMapLevelButton(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= mapLevelsToShow.size() ||
      static_cast<size_t>(index) >= mapLevelScrollItems.size()) {
    return nullptr;
  }
  MapLevelScrollItem* item = mapLevelScrollItems[static_cast<size_t>(index)];
  return item != nullptr ? &item->Object() : nullptr;
}

// ---------------------------------------------------------------- page

void PVEMapPanel::InitPanel() {
  // The menu gets its context before the base's setup, so it is ready should that setup already
  // choose a node. The page's own context must be set by then.
  if (SinglePlayerMapMenu* menu = singlePlayerMapMenu.Get()) menu->InitDependencies(*globalContext);
  MapPanel::InitPanel();
}

PVENodeSelector* PVEMapPanel::CreatePVENodeSelector() {
  engine::GameObject* parent = pveNodeSelectorParent.Get();
  if (globalContext == nullptr || parent == nullptr || !globalContext->templatePool) return nullptr;
  TemplateRef t = globalContext->templatePool->LoadTemplate(pveNodeSelectorTemplate);
  if (t == nullptr) return nullptr;
  engine::GameObject& o = t->Instantiate(parent);
  PVENodeSelector* selector = o.GetComponentInChildren<PVENodeSelector>(true);
  // As with the level items, an instance without the expected component is removed again and null
  // returned.
  if (selector == nullptr) {
    o.Destroy();
    return nullptr;
  }
  selector->InitDependencies(*globalContext);
  return selector;
}

void PVEMapPanel::RefreshMapNodeList() {
  const GameConfig* config = Config();
  // These point into the config's own nodes and are used only within this call.
  std::vector<const WorldMapNode*> nodes;
  if (config != nullptr) {
    for (const auto& [id, node] : config->worldNodes) {
      const bool hasLevels = !node.easyMapLevels.empty() || !node.hardMapLevels.empty() || !node.hellMapLevels.empty();
      // Nodes that name a single level of their own are left out, as are those without levels. The
      // id is required because it is dereferenced below.
      if (!node.mapLevelTemplateId && hasLevels && node.id) nodes.push_back(&node);
    }
  }
  // Nodes with the same sorting order keep the order the config gives them.
  std::ranges::stable_sort(nodes, {}, [](const WorldMapNode* n) { return n->sortingOrder; });

  // Reused selectors may now show other nodes, so an old id left in the map would mark the wrong
  // selector.
  pveNodeSelectors.clear();
  ScrollItemManager<PVENodeSelector>::GetScrollItems(pveNodeSelectorItems, static_cast<int32_t>(nodes.size()),
                                                     [this] { return CreatePVENodeSelector(); });
  WeakRef<PVEMapPanel> self(this);
  auto chosen = [self](const std::string& id, bool locked) {
    if (PVEMapPanel* page = self.Get()) page->OnMapNodeChosen(id, locked);
  };
  const size_t shown = std::min(nodes.size(), pveNodeSelectorItems.size());
  for (size_t i = 0; i < shown; ++i) {
    PVENodeSelector* selector = pveNodeSelectorItems[i];
    if (selector == nullptr) continue;
    selector->Init(*nodes[i]->id, chosen);
    pveNodeSelectors[*nodes[i]->id] = selector;
  }
  // On the first refresh the first unlocked node in sorted order is chosen. If all are locked the
  // selection stays empty, and the next refresh tries again.
  if (selectedWorldMapNode.empty()) {
    for (size_t i = 0; i < shown; ++i) {
      PVENodeSelector* selector = pveNodeSelectorItems[i];
      if (selector != nullptr && !selector->locked()) {
        OnMapNodeChosen(selector->worldMapNodeId(), false);
        break;
      }
    }
  } else {
    // The rebuilt list keeps the chosen node marked.
    for (auto& [id, ref] : pveNodeSelectors) {
      // Only the marks are renewed; the menu is not filled again here.
      if (PVENodeSelector* selector = ref.Get()) selector->SetSelected(id == selectedWorldMapNode);
    }
  }
}

// Locked nodes can be chosen too; the menu receives the lock and shows their levels without
// starting them.
void PVEMapPanel::OnMapNodeChosen(const std::string& worldMapNodeId, bool locked) {
  if (SinglePlayerMapMenu* menu = singlePlayerMapMenu.Get()) {
    WeakRef<PVEMapPanel> self(this);
    menu->Init(worldMapNodeId, locked, [self](const OptText& slot, const OptText& node, const OptText& level) {
      if (PVEMapPanel* page = self.Get()) page->OnMapSelected(slot, node, level);
    });
  }
  // Remembered even without a menu, since the next refresh marks its selector by this id.
  selectedWorldMapNode = worldMapNodeId;
  for (auto& [id, ref] : pveNodeSelectors) {
    if (PVENodeSelector* selector = ref.Get()) selector->SetSelected(id == worldMapNodeId);
  }
}

bool PVEMapPanel::OpenMenuForMapLevel(const std::string& mapLevelId) {
  if (mapLevelId.empty()) return false;
  RootUI* root = globalContext ? globalContext->GetRootUI() : nullptr;
  if (root != nullptr && root->GetDialog(std::string(trelk::gameconfig::GameConfigConstants::UINameTutorialDialog)) != nullptr) return false;
  for (PVENodeSelector* selector : pveNodeSelectorItems) {
    // Inactive selectors are leftovers from a longer list and may still hold the levels of a node
    // they showed before, so they must not match.
    if (selector == nullptr || !selector->Object().ActiveSelf() || !selector->ContainsMapLevel(mapLevelId)) continue;
    OnMapNodeChosen(selector->worldMapNodeId(), selector->locked());
    return true;
  }
  return false;
}
