/*
 * Fills three kinds of map entry with game config and player state: a PvP slot entry, a PvE level
 * item and a world map node item. Each takes the shared context first, then an id; its fill step
 * looks the id up, copies the found template into the entry, works out the lock state and sets the
 * widgets from it. Clicks come later and read those stored copies, so the fill has to come first.
 * Lock and completion answers come from the player rules, and a missing profile or config leaves
 * the PvP entry and the level item locked. Battles and rooms normally start through callbacks the
 * owner hands in, while the loot tutorial is started here directly.
 */
#include "screens/home/map_items.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/rooms/lobby_state.h"
#include "screens/home/map_panel.h"
#include "screens/home/map_stand_ins.h"
#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

namespace {

// An empty reference is skipped by this helper and the two after it, so callers can set optional
// widgets without checking for them.
void SetShown(const WeakRef<platform::engine::GameObject>& object, bool shown) {
  if (platform::engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const WeakRef<platform::ui::Label>& label, std::string text) {
  if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetClickable(const WeakRef<platform::ui::Button>& button, bool clickable) {
  if (platform::ui::Button* b = button.Get()) b->SetInteractable(clickable);
}

}  // namespace

// ---------------------------------------------------------------- PvP entry

void MultiplayerMapMenu::InitDependencies(GlobalContext& context) {
  // Kept as a plain pointer, so the context has to outlive the menu. Init needs it: without it no
  // slot or node is found and the entry ends up locked.
  globalContext = &context;
  if (BattleModeInfo* info = battleModeInfo.Get()) info->InitDependencies(context);
  if (LeagueDisplay* display = lockedLeagueDisplay.Get()) display->InitDependencies(context);
}

// Falls back to the key itself when there are no translations, so the label shows the key instead
// of staying blank.
std::string MultiplayerMapMenu::Text(const std::string& key) const {
  return globalContext && globalContext->localisationRepository ? globalContext->localisationRepository->GetTranslation(key)
                                                                : key;
}

// Resolves slot, node, level and map in that order, each from the one before. A gap anywhere
// leaves the later ones empty: a slot the player doesn't own gives no node, hence no level and no
// map. Can be called again for another slot, since listeners are cleared before new ones are
// added.
void MultiplayerMapMenu::Init(const std::string& slotId, BattleAction battleAction, CreateRoomAction createRoomAction) {
  battleSlotId = slotId;
  battleClickedAction = std::move(battleAction);
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  const auto* player = profile ? profile->player.get() : nullptr;
  const auto* slot = player && player->profile ? player->profile->battleSlots.Find(slotId) : nullptr;
  const auto* node = slot && config ? config->GetWorldMapNodeById(slot->worldMapNodeId) : nullptr;
  // Copied, so that click handlers and the lock check keep working on this node without holding a
  // pointer into the config.
  worldMapNode = node ? std::optional(*node) : std::nullopt;
  if (platform::ui::Button* b = startBattleButton.Get(); b && globalContext && globalContext->localisationRepository) {
    UIHelper::SetControlLabel(&b->Object(), kBattleKey, *globalContext->localisationRepository);
  }
  if (platform::ui::Button* info = infoButton.Get(); info && infoObject) {
    infoObject.Get()->SetActive(false);
    if (auto* text = infoObject.Get()->GetComponentInChildren<platform::ui::Label>(true)) text->SetText(Text(kInfoKey));
    info->onClick.RemoveAllListeners();
    // The listener holds its own weak reference to the info object, not to the menu. Each click
    // flips it: hidden at first, shown after one click, hidden after two.
    WeakRef<platform::engine::GameObject> shown = infoObject;
    info->onClick.AddListener([shown] {
      if (platform::engine::GameObject* o = shown.Get()) o->SetActive(!o->ActiveSelf());
    });
  }

  // A node can only have come from the config, so a non-null node also means config is non-null
  // here.
  const auto* level = node ? config->GetMapLevelById(node->mapLevelTemplateId) : nullptr;
  const auto* map = level ? config->MapById(level->mapId) : nullptr;
  mapLevelTemplate = level ? std::optional(*level) : std::nullopt;
  mapTemplate = map ? std::optional(*map) : std::nullopt;
  mapLevelTemplateId = node ? node->mapLevelTemplateId : std::nullopt;

  // Weak, because a button may call its listener after the menu is gone; each handler checks it
  // before touching the menu.
  WeakRef<MultiplayerMapMenu> self(this);
  if (platform::ui::Button* b = startBattleButton.Get()) {
    // Without this a second Init would leave the earlier handler in place, and one click would
    // start two battles.
    b->onClick.RemoveAllListeners();
    const auto* tutorial = config && config->root ? config->root->tutorialConfig.get() : nullptr;
    const std::string essenceLevel = tutorial ? tutorial->essenceTutorialMapLevelId.value_or("") : "";
    const bool hasToken = player && player->profile &&
                          std::ranges::find(player->profile->mapTokens, essenceLevel) != player->profile->mapTokens.end();
    // On a loot map, a player who doesn't yet hold the token of the configured tutorial level gets
    // that tutorial instead of the normal battle. Once the token is in the profile, the next Init
    // binds the normal action. With no tutorial level configured, the normal action is bound
    // straight away.
    if (level && level->IsCollectLootMap() && !essenceLevel.empty() && !hasToken) {
      b->onClick.AddListener([self, essenceLevel] {
        if (MultiplayerMapMenu* menu = self.Get()) menu->StartTutorialBattle(essenceLevel);
      });
    } else if (battleClickedAction) {
      b->onClick.AddListener([self] {
        if (MultiplayerMapMenu* menu = self.Get()) menu->OnBattleClicked();
      });
    }
  }
  if (platform::ui::Button* room = createRoomButton.Get()) {
    room->onClick.RemoveAllListeners();
    if (createRoomAction) {
      room->onClick.AddListener([self, createRoomAction] {
        MultiplayerMapMenu* menu = self.Get();
        // Checked at click time: without a node there is no id to open a room for, so the click is
        // dropped.
        if (menu == nullptr || !menu->worldMapNode) return;
        createRoomAction(menu->worldMapNode->id, menu->mapLevelTemplateId);
      });
    }
  }

  ShowTeams();
  // Has to follow the node and level assignments above, which it reads, and come before the lines
  // below, which use the unlocked flag it sets.
  ShowLockState(config && slot ? config->battleSlots.Find(slotId) : nullptr);
  if (platform::ui::Button* room = createRoomButton.Get()) {
    if (globalContext && globalContext->localisationRepository) {
      UIHelper::SetControlLabel(&room->Object(), kCreateRoomKey, *globalContext->localisationRepository);
    }
    // A room needs space for a teammate: a map with at most one player per team keeps the button
    // off even when unlocked, one with two per team turns it on.
    room->SetInteractable(unlocked && map != nullptr && map->GetMaxPlayerNumPerTeam() > 1);
  }
  if (BattleModeInfo* info = battleModeInfo.Get()) info->Init(node, !unlocked);
  for (const auto& changer : lockedGraphicChangers) {
    if (LockedGraphicChanger* c = changer.Get()) c->SetLocked(!unlocked);
  }
}

// Turns on the first count indicators and turns off the rest. With three indicators and a count of
// 2, the third goes dark; a count above the number of indicators just lights them all.
void MultiplayerMapMenu::DisplayTeamInfo(const std::vector<WeakRef<platform::ui::Image>>& indicators, int32_t count) {
  for (size_t i = 0; i < indicators.size(); ++i) {
    if (platform::ui::Image* image = indicators[i].Get()) image->Object().SetActive(static_cast<int32_t>(i) < count);
  }
}

// Reads the stored map, so it runs after Init has set it. Without a map there are no sizes, and
// both rows and the versus icon are off.
void MultiplayerMapMenu::ShowTeams() {
  std::vector<int32_t> sizes;
  if (mapTemplate) {
    for (const auto& [team, players] : mapTemplate->GetPlayerTeams()) sizes.push_back(static_cast<int32_t>(players.size()));
  }
  // Puts the smaller team in the first row whatever order the map lists them in: teams of 3 and 1
  // show as 1 against 3.
  std::ranges::sort(sizes);
  int32_t team1 = 0;
  int32_t team2 = 0;
  if (sizes.size() == 1) {
    team1 = sizes[0];
  } else if (sizes.size() == 2) {
    team1 = sizes[0];
    team2 = sizes[1];
  } else if (sizes.size() > 2) {
    // With more than two teams the second row counts teams, not players, and the first row stays
    // empty. Four teams of one light four indicators, without the versus icon.
    team2 = static_cast<int32_t>(sizes.size());
  }
  SetShown(teamVsIcon, sizes.size() == 2);
  DisplayTeamInfo(team1MemberIndicators, team1);
  DisplayTeamInfo(team2MemberIndicators, team2);
}

// Sets the unlocked flag and shows the reason when locked. The template only supplies the required
// league or hero count for the message; when it is null, the league stays empty and the count is
// 0.
void MultiplayerMapMenu::ShowLockState(const trelk::gameconfig::BattleSlotTemplate* slotTemplate) {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  auto* player = profile ? profile->player.get() : nullptr;
  // Starting from Error means incomplete player data or config counts as locked, with no reason
  // shown.
  WorldMapNodeAvailable nodeState = WorldMapNodeAvailable::Error;
  BattleSlotAvailable slotState = BattleSlotAvailable::Error;
  bool levelUnlocked = false;
  if (config && player && player->profile && player->heroes && player->coreInfo && worldMapNode) {
    map_screens::PlayerRules rules(*globalContext);
    nodeState = rules.Players().GetWorldMapNodeAvailabilityState(worldMapNode->id, globalContext->serverTime,
                                                                 *player->profile, *player->coreInfo,
                                                                 config->worldNodes, config->leagues, true);
    slotState = rules.Profiles().IsBattleSlotUnlocked(*player->heroes, battleSlotId, config->battleSlots,
                                                      *player->profile, config->leagues);
    levelUnlocked = rules.Profiles().IsMapLevelUnlocked(*player->profile,
                                                        mapLevelTemplate ? &*mapLevelTemplate : nullptr);
  }
  // All three checks must pass. A slot and node that are both available still leave the entry
  // locked while its map level is.
  unlocked = nodeState == WorldMapNodeAvailable::Available && slotState == BattleSlotAvailable::Available &&
             levelUnlocked;
  const ClientLocalisationRepository* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
  if (unlocked) {
    // The node can be dereferenced here because the node state only becomes Available inside the
    // block that checked for it.
    const std::string name = texts ? texts->GetTranslation(worldMapNode->nameTxtId) : "";
    SetText(descriptionText, texts ? FormatIndexed(texts->GetBattleModeDesc(worldMapNode->battleMode), {name}) : "");
    SetClickable(startBattleButton, true);
    SetShown(lockedbyLeagueImage, false);
    SetShown(lockedByHeroImage, false);
    SetText(lockedExplanationText, "");
    return;
  }
  SetText(descriptionText, "");
  SetClickable(startBattleButton, false);
  std::optional<std::string> league;
  // The slot's league goes before the node's: if both are league-locked, the slot's requirement is
  // the one displayed, as its state is tested first.
  if (slotState == BattleSlotAvailable::LockedByLeague) {
    league = slotTemplate ? slotTemplate->requiredLeague : std::nullopt;
  } else if (nodeState == WorldMapNodeAvailable::LockedByLeague) {
    league = worldMapNode ? worldMapNode->requiredLeague : std::nullopt;
  }
  // A league lock also hides a hero lock. If the node needs a league and the slot needs more
  // heroes, the player sees only the league message until that is met.
  if (slotState == BattleSlotAvailable::LockedByLeague || nodeState == WorldMapNodeAvailable::LockedByLeague) {
    SetShown(lockedbyLeagueImage, true);
    SetShown(lockedByHeroImage, false);
    if (LeagueDisplay* display = lockedLeagueDisplay.Get()) display->ShowLeague(league);
    const std::string leagueName = texts && league ? texts->GetLeagueName(*league) : "";
    SetText(lockedExplanationText, FormatIndexed(Text(kLockedByLeagueKey), {leagueName}));
    return;
  }
  SetShown(lockedbyLeagueImage, false);
  if (slotState == BattleSlotAvailable::LockedByHeroes) {
    SetShown(lockedByHeroImage, true);
    const int32_t heroes = slotTemplate ? slotTemplate->requiredNumUnlockedHeroes : 0;
    SetText(lockedExplanationText, FormatIndexed(Text(kLockedByHeroesKey), {std::to_string(heroes)}));
  } else {
    // Reached when only the map level is locked or a state is something else, such as Error: the
    // button stays off, but no reason is given.
    SetShown(lockedByHeroImage, false);
    SetText(lockedExplanationText, "");
  }
}

// Stops a start only when a known player's current deck isn't filled. Without a loaded player it
// returns true, so callers that need the player must check for one themselves, as
// StartTutorialBattle does.
bool MultiplayerMapMenu::CheckIfCanStartBattle() {
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || !profile->player) return true;
  const GameConfig* config = globalContext->GetGameConfig();
  const int32_t maxHeroes = config && config->root && config->root->battleConfig
                                ? config->root->battleConfig->maxNumberHeroesPerDeck
                                : 0;
  if (!profile->player->IsCurrentPlayerDeckNotFilled(maxHeroes)) return true;
  // The popup's handler captures the context rather than the menu, so its way to the deck page
  // still works if this entry is destroyed while the popup is open.
  GlobalContext* context = globalContext;
  MapPanel::ShowOkPopup(*context, "", Text(kDeckEmptyKey), [context] {
    RootUI* root = context->GetRootUI();
    if (AbstractMainDialog* home = root ? root->GetMainDialog() : nullptr) home->ToPanel(PanelType::Deck);
  });
  return false;
}

void MultiplayerMapMenu::OnBattleClicked() {
  if (!CheckIfCanStartBattle() || !battleClickedAction) return;
  // Node id and level are read now, not when the button was bound, so the action gets what the
  // latest Init stored.
  battleClickedAction(battleSlotId, worldMapNode ? worldMapNode->id : std::nullopt, mapLevelTemplateId);
}

// Goes around the owner's battle action and starts a single-player battle with this player as the
// sole participant. The chosen level and node are first written to the battle connection, if there
// is one.
void MultiplayerMapMenu::StartTutorialBattle(const std::string& mapLevelId) {
  if (globalContext == nullptr || !CheckIfCanStartBattle()) return;
  UserProfile* profile = globalContext->GetLocalPlayerOrNull();
  if (profile == nullptr || !profile->player) return;
  if (auto* connection = rooms::BattleConnectionOf(*profile)) {
    connection->selectedMapLevelTemplateId = mapLevelId;
    connection->selectedWorldMapNodeId = worldMapNode ? worldMapNode->id : std::nullopt;
  }
  auto participant = profile->player->AsParticipantInBattle(trelk::gameconfig::BattleModeType::PvELevel);
  // Stays at 100 percent if there is no config or the lookup throws; the exception is logged and
  // the battle still starts.
  int32_t damage = 100;
  if (const GameConfig* config = globalContext->GetGameConfig()) {
    try {
      damage = config->GetTutorialDamageReceived();
    } catch (const std::exception& e) {
      common::MWLogger::Warn("tutorial battle without battle settings: full damage (", e.what(), ")");
    }
  }
  participant.damageReceivedPercentage = damage;
  MapPanel::CloseHomeScreen(*globalContext);
  BattleStartRequests(*globalContext, globalContext->GetLobbyScreens())
      .StartSinglePlayerBattle(mapLevelId, std::nullopt, {std::move(participant)});
}

// ---------------------------------------------------------------- level item

void MapLevelScrollItem::InitDependencies(GlobalContext& context) { SelectableScrollItem::InitDependencies(context); }

// Depends on mapLevelTemplate, so InitMapLevel sets that first. An unknown level or an absent
// profile counts as locked.
bool MapLevelScrollItem::IsUnlocked() const {
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || !profile->player || !profile->player->profile || !mapLevelTemplate) return false;
  map_screens::PlayerRules rules(*globalContext);
  return rules.Profiles().IsMapLevelUnlocked(*profile->player->profile, &*mapLevelTemplate);
}

void MapLevelScrollItem::InitMapLevel(const std::string& mapLevelId, Callback callback) {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* level = config ? config->GetMapLevelById(mapLevelId) : nullptr;
  mapLevelTemplate = level ? std::optional(*level) : std::nullopt;
  const bool isUnlocked = IsUnlocked();
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  levelCompleted = false;
  if (profile && profile->player && profile->player->profile) {
    map_screens::PlayerRules rules(*globalContext);
    // Asked by id, unlike the lock check, which needs the template. The tick further down requires
    // both answers.
    levelCompleted = rules.Profiles().IsMapLevelCompleted(*profile->player->profile, mapLevelId);
  }
  bool bossIcon = false;
  // Only the first boss in the list supplies the icon, and a boss without one leaves the usual
  // mode icon in place.
  if (level && level->IsBossMap() && !level->bossTrelk.empty()) {
    const std::string icon = level->bossTrelk.front().bossProfileIcon.value_or("");
    if (!icon.empty()) {
      if (uiHelper) {
        uiHelper->SetBossIcon(icon, battleModeIcon.Get());
      } else {
        map_screens::ShowSheetSprite(nullptr, map_screens::kCommonSheet, icon, battleModeIcon.Get());
      }
      bossIcon = true;
    }
  }
  // The icon goes away only for a completed level with no boss icon. A completed, unlocked boss
  // level shows both the boss icon and the tick.
  if (platform::ui::Image* icon = battleModeIcon.Get()) icon->Object().SetActive(!levelCompleted || bossIcon);
  SetShown(completedTick, levelCompleted && isUnlocked);
  SetSelected(false);
  if (isUnlocked) {
    Init(mapLevelId, std::move(callback));
  } else {
    InitLocked(mapLevelId, std::move(callback));
  }
}

void MapLevelScrollItem::ShowMapName(const std::string& mapLevelId) {
  const ClientLocalisationRepository* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
  SetText(mapNameText, texts ? texts->GetMapLevelName(mapLevelId) : "");
}

// The base fills the item, then the name is looked up from the same id. The overloads below do
// likewise, so locked items are named too.
void MapLevelScrollItem::Init(const std::string& id, Callback callback) {
  SelectableScrollItem::Init(id, std::move(callback));
  ShowMapName(id);
}

void MapLevelScrollItem::Init(const std::string& sheet, const std::string& sprite, const std::string& id,
                              Callback callback) {
  SelectableScrollItem::Init(sheet, sprite, id, std::move(callback));
  ShowMapName(id);
}

void MapLevelScrollItem::InitLocked(const std::string& id, Callback callback) {
  SelectableScrollItem::InitLocked(id, std::move(callback));
  ShowMapName(id);
}

void MapLevelScrollItem::InitLocked(const std::string& sheet, const std::string& sprite, const std::string& id,
                                    Callback callback) {
  SelectableScrollItem::InitLocked(sheet, sprite, id, std::move(callback));
  ShowMapName(id);
}

// ---------------------------------------------------------------- node item

void WorldMapNodeScrollItem::InitDependencies(GlobalContext& context) {
  // Has to come before Init; without the context no node is found, and clicks on the item then do
  // nothing.
  globalContext = &context;
  if (LeagueDisplay* display = leagueDisplay.Get()) display->InitDependencies(context);
}

void WorldMapNodeScrollItem::Init(const std::string& nodeId, Callback onClicked) {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* node = config ? config->worldNodes.Find(nodeId) : nullptr;
  worldMapNode = node ? std::optional(*node) : std::nullopt;
  const UIHelper* helper = globalContext ? globalContext->uiHelper.get() : nullptr;
  if (node) map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, node->spriteName.value_or(""), mapImage.Get());
  if (LeagueDisplay* display = leagueDisplay.Get(); display && node && node->requiredLeague &&
                                                     !node->requiredLeague->empty()) {
    display->ShowLeague(node->requiredLeague);
  }
  // Removes only this item's own listener, and from the button it was added to, which may not be
  // the current one. Other listeners on that button stay, and a repeated Init doesn't make one
  // click count twice.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = button;
  if (platform::ui::Button* b = button.Get()) {
    WeakRef<WorldMapNodeScrollItem> self(this);
    listener_ = b->onClick.AddListener([self] {
      if (WorldMapNodeScrollItem* item = self.Get()) item->OnClicked();
    });
  }
  if (globalContext && globalContext->localisationRepository) {
    SetText(lockedText, globalContext->localisationRepository->GetTranslation(kLockedKey));
  }
  InitializeGraphics();
  onMapClicked = std::move(onClicked);
  Refresh();
}

// Keeps a copy of the progress as of this call, so it goes stale until the next Refresh. Progress
// is stored by battle mode, not by node: two nodes with the same mode get the same values. Cleared
// first, so no earlier node's progress remains when none is found.
void WorldMapNodeScrollItem::TakeProgress() {
  battleModeProgress.reset();
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (!worldMapNode || profile == nullptr || !profile->player || !profile->player->profile) return;
  if (const auto* progress = profile->player->profile->battleModeProgress.Find(worldMapNode->battleMode)) {
    battleModeProgress = *progress;
  }
}

void WorldMapNodeScrollItem::Refresh() {
  // The button stays clickable on a locked node too; OnClicked is what ignores the click.
  SetClickable(button, true);
  TakeProgress();
  InitializeGraphics();
}

void WorldMapNodeScrollItem::InitializeGraphics() {
  // Runs before the node check, so the lock visuals are updated even when the id matched no node.
  SetLocked(!IsUnlocked());
  if (!worldMapNode) {
    battleModeProgress.reset();
    return;
  }
  const UIHelper* helper = globalContext ? globalContext->uiHelper.get() : nullptr;
  if (platform::ui::Image* icon = battleModeIcon.Get()) {
    const bool hasIcon = worldMapNode->battleModeSpriteName && !worldMapNode->battleModeSpriteName->empty();
    icon->Object().SetActive(hasIcon);
    if (hasIcon) map_screens::ShowSheetSprite(helper, map_screens::kCommonSheet, *worldMapNode->battleModeSpriteName, icon);
  }
  TakeProgress();
  // A node with no colour of its own tints its graphics white.
  const platform::ui::Color colour = ColorX::FromHex(worldMapNode->color.value_or("FFFFFF"));
  for (const auto& graphic : mapColouredGraphics) {
    if (platform::ui::Graphic* g = graphic.Get()) g->SetColor(colour);
  }
}

void WorldMapNodeScrollItem::SetLocked(bool locked) {
  // OnClicked tests this flag instead of asking the rules again, so a change in the player's
  // progress takes effect on clicks only after a Refresh.
  unlocked_ = !locked;
  for (const auto& o : lockedOnlyObjects) SetShown(o, locked);
  for (const auto& o : unlockedOnlyObjects) SetShown(o, !locked);
  if (platform::ui::Image* image = mapImage.Get()) {
    image->SetMaterial(locked ? lockedMaterial : std::string());
    // The mode icon copies the map image's material, so both switch together; without a map image
    // the icon's material is left alone.
    if (platform::ui::Image* icon = battleModeIcon.Get()) icon->SetMaterial(image->Material());
  }
}

void WorldMapNodeScrollItem::OnClicked() {
  if (unlocked_ && onMapClicked && worldMapNode) onMapClicked(worldMapNode->id.value_or(""));
}

std::string WorldMapNodeScrollItem::worldMapNodeId() const {
  return worldMapNode ? worldMapNode->id.value_or("") : std::string();
}

bool WorldMapNodeScrollItem::useAlternateBGSprite() const {
  const platform::ui::Image* background = backgroundImage.Get();
  // The null test on the alternate matters: without it, a background with no sprite would equal an
  // unset alternate and count as using it.
  return background != nullptr && alternateBgSprite != nullptr && background->GetSprite() == alternateBgSprite;
}

void WorldMapNodeScrollItem::SetUseAlternateBGSprite(bool alternate) {
  platform::ui::Image* background = backgroundImage.Get();
  if (background == nullptr) return;
  // Taken once, before the first swap. Recording it on every call would store the alternate after
  // a switch to it, and passing false could no longer bring the original back.
  if (!originalBackgroundSprite_) originalBackgroundSprite_ = background->GetSprite();
  background->SetSprite(alternate ? alternateBgSprite : *originalBackgroundSprite_);
}

void WorldMapNodeScrollItem::OnDestroy() {
  // The button can outlive the item, so its listener is taken off here rather than left behind.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
}
