/*
 * Lists a player's battle replays by mode and starts the playback of a chosen one. The opener
 * shows the popup, whose Init wires the spinner, the scroll list and the browser, then asks the
 * browser for the first mode; the browser's onShown callback brings control back to fill the rows.
 * InitDependencies has to run before Init, since it creates the browser that Init reads the modes
 * from. Rows are made lazily through callbacks, and each splits its players into two columns. A
 * watch press goes through the loading dialog and the replay service to the game container, while
 * a failure ends in an error dialog that lets the player try again.
 */
#include "screens/progress/replay_popup.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "foundation/common/enum_names.h"
#include "gameconfig/game_config.h"
#include "net/rooms/replay_service.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/home/map_stand_ins.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/time_format.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/spinners.h"

namespace {

using trelk::game::model::BattleReplayInfo;
using trelk::model::BattlePlayerInitTO;
namespace ui = platform::ui;

// A new object of the template under `parent`, keeping its local layout.
template <class T>
T* MakeUnder(GlobalContext* context, const std::string& path, ui::RectTransform* parent) {
  // Gives null when the context, the pool, the parent or the template itself is missing, so
  // callers have to check the result.
  if (context == nullptr || !context->templatePool || parent == nullptr) return nullptr;
  TemplateRef made = context->templatePool->LoadTemplate(path);
  if (!made) return nullptr;
  return made->Instantiate(&parent->Object()).GetComponent<T>();
}

// Unix milliseconds of 1 January 2010, UTC.
constexpr int64_t kFirstMsOf2010 = 1262304000000;

// The loading dialog as the replay start closes it.
class LoadingDialogHandle final : public IReplayLoadingDialog {
 public:
  explicit LoadingDialogHandle(ReplayLoadingDialog* dialog) : dialog_(dialog) {}
  // A dialog that still exists but is inactive counts as closed.
  bool IsOpen() const override { return dialog_.Get() != nullptr && dialog_.Get()->Object().ActiveSelf(); }
  void Close() override {
    if (ReplayLoadingDialog* d = dialog_.Get()) d->Close();
  }

 private:
  // Weak, because the replay start shares this handle and the dialog may be destroyed first; Close
  // then does nothing.
  platform::engine::WeakRef<ReplayLoadingDialog> dialog_;
};

}  // namespace

// ---------------------------------------------------------------- player entry

void ReplayPlayerData::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (playerDisplay != nullptr) playerDisplay->InitDependencies(context);
  for (PlayerHeroDisplay* icon : heroIcons) {
    if (icon != nullptr) icon->InitDependencies(context);
  }
}

// Runs again on the same element when its row is given another replay, so every icon is set each
// time. With three icons and a deck of two heroes, the third icon is emptied; heroes beyond the
// last icon are not shown.
void ReplayPlayerData::Init(const BattlePlayerInitTO& player) {
  if (playerDisplay != nullptr) {
    playerDisplay->ShowPlayer("", player.playerName.value_or(""), 0, player.playerProfileIconId.value_or(""), 0,
                              std::nullopt, nullptr);
  }
  for (size_t i = 0; i < heroIcons.size(); ++i) {
    if (heroIcons[i] == nullptr) continue;
    if (i < player.initDeckHeros.size()) {
      heroIcons[i]->ShowHero(player.initDeckHeros[i], false);
    } else {
      heroIcons[i]->ShowEmpty();
    }
  }
}

// ---------------------------------------------------------------- loading dialog

void ReplayLoadingDialog::InitDependencies(GlobalContext& context) {
  UIHelper* helper = context.uiHelper.get();
  // The helper, the text and the icon parent are each optional: without the helper the dialog
  // still shows its translated text, just no background or loading icon.
  if (helper != nullptr) helper->AddHexagonBackground(Object());
  if (loadingText != nullptr && context.localisationRepository) {
    loadingText->SetText(context.localisationRepository->GetTranslation(UILabelConstants::Loading_ReplayLoadingDialog));
  }
  if (helper != nullptr && loadingIconParent != nullptr) helper->ShowLoadingIcon(loadingIconParent->Object());
}

// ---------------------------------------------------------------- row

void ReplayScrollItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  if (battleModeInfoDisplay != nullptr) battleModeInfoDisplay->InitDependencies(context);
  if (watchButton != nullptr && localisationRepository != nullptr) {
    UIHelper::SetControlLabel(&watchButton->Object(), std::string(UILabelConstants::WatchReplay_ReplayScrollItem),
                              *localisationRepository);
  }
}

// Binds the row to one replay. The list calls this again when a visible row gets a different
// entry, so everything set here has to replace what the previous replay left.
void ReplayScrollItem::Init(const BattleReplayInfo& info) {
  // A copy, so a later watch press requests this replay whatever has happened to the browser's
  // list since.
  replayInfo = info;
  if (watchButton != nullptr) {
    // Without this, a row bound twice would send two requests for one press.
    watchButton->onClick.RemoveAllListeners();
    watchButton->onClick.AddListener([this] { OnWatchReplayClicked(); });
  }
  const trelk::gameconfig::GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  // The lookups form a chain from level id to level to map, and any missing link leaves the later
  // pointers null. The mode display is then called with those nulls.
  const trelk::gameconfig::MapLevelTemplate* level =
      config && info.mapLevelTemplateId ? config->GetMapLevelById(*info.mapLevelTemplateId) : nullptr;
  const trelk::gameconfig::MapTemplate* map = config && level ? config->MapById(level->mapId) : nullptr;
  const trelk::gameconfig::WorldMapNode* node =
      config && info.worldMapNodeId ? config->GetWorldMapNodeById(*info.worldMapNodeId) : nullptr;
  if (battleModeInfoDisplay != nullptr) battleModeInfoDisplay->Init(node, level, false);

  // A replay whose map can't be found takes the versus path, which itself falls back to the halved
  // layout when the teams don't number two.
  if (map != nullptr && map->IsCoopMap()) {
    ShowCoopLayout();
  } else {
    ShowVersusLayout();
  }

  if (battleTimeText != nullptr) {
    // Older end times are not real ones (0 when the backend kept none).
    if (info.battleEndTime >= kFirstMsOf2010 && globalContext != nullptr && localisationRepository != nullptr) {
      // The age is measured against the server's clock, the third condition for showing it being a
      // localisation to word it with.
      battleTimeText->SetText(
          TimeFormatHelper::TimeAgo(info.battleEndTime, globalContext->serverTime.NowMs(), *localisationRepository));
    } else {
      // Clears the age a reused row may still show from its previous replay.
      battleTimeText->SetText("");
    }
  }
  if (backgroundSpriteOverrider != nullptr) {
    // Stripes the list: rows at sibling positions 0, 2, 4 use the override sprite, those at 1, 3,
    // 5 don't. The position is read at the time of Init.
    backgroundSpriteOverrider->SetUseOverrideSprite(Object().SiblingIndex() % 2 == 0);
  }
}

// Splits the players by their order in the replay, ignoring team ids. It also serves versus
// replays that don't have exactly two teams.
void ReplayScrollItem::ShowCoopLayout() {
  if (vsObj != nullptr) vsObj->SetActive(false);
  const auto& players = replayInfo.players;
  // Rounds up, so an odd player goes left: five players give half = 3, with players 0 to 2 on the
  // left and 3 to 4 on the right. No players give 0 and two empty columns.
  const size_t half = (players.size() + 1) / 2;
  leftPlayers.assign(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(half));
  rightPlayers.assign(players.begin() + static_cast<std::ptrdiff_t>(half), players.end());
  FillColumn(ReplayPlayerColumn::Left);
  FillColumn(ReplayPlayerColumn::Right);
}

void ReplayScrollItem::ShowVersusLayout() {
  const auto& players = replayInfo.players;
  if (players.empty()) return;
  // A vector of pairs rather than a map, to keep teams in order of first appearance. Players with
  // team ids 7, 3, 7 give team 7 with two players, then team 3 with one, so team 7 goes left
  // although its id is higher.
  std::vector<std::pair<int32_t, std::vector<BattlePlayerInitTO>>> teams;
  for (const BattlePlayerInitTO& p : players) {
    auto it = std::find_if(teams.begin(), teams.end(), [&p](const auto& t) { return t.first == p.teamId; });
    if (it == teams.end()) {
      teams.emplace_back(p.teamId, std::vector<BattlePlayerInitTO>{p});
    } else {
      it->second.push_back(p);
    }
  }
  // A single team, or three and more, can't be shown as one side against another; the halved
  // layout takes over and hides the versus mark.
  if (teams.size() != 2) {
    ShowCoopLayout();
    return;
  }
  if (vsObj != nullptr) vsObj->SetActive(true);
  leftPlayers = teams[0].second;
  rightPlayers = teams[1].second;
  FillColumn(ReplayPlayerColumn::Left);
  FillColumn(ReplayPlayerColumn::Right);
}

// Shows one side's players, reusing the elements kept for that column. The player list has to be
// assigned before this is called.
void ReplayScrollItem::FillColumn(ReplayPlayerColumn side) {
  const bool left = side == ReplayPlayerColumn::Left;
  const auto& players = left ? leftPlayers : rightPlayers;
  auto& elements = left ? leftPlayerDataElements : rightPlayerDataElements;
  // Players beyond MaxPlayersPerTeam are left out of the column.
  const int32_t shown = std::min(static_cast<int32_t>(players.size()), MaxPlayersPerTeam);
  ScrollItemManager<ReplayPlayerData>::GetScrollItems(elements, shown,
                                                      [this, side] { return CreatePlayerDataElement(side); });
  // Checks three bounds, as the element list may be longer or shorter than the number shown. An
  // element that could not be created is null and is skipped.
  for (size_t i = 0; i < elements.size() && i < players.size() && static_cast<int32_t>(i) < shown; ++i) {
    if (elements[i] != nullptr) elements[i]->Init(players[i]);
  }
}

ReplayPlayerData* ReplayScrollItem::CreatePlayerDataElement(ReplayPlayerColumn side) {
  const bool left = side == ReplayPlayerColumn::Left;
  // The side alone picks the template and the parent; the outcome of the battle plays no part
  // here.
  ReplayPlayerData* made = MakeUnder<ReplayPlayerData>(
      globalContext, left ? leftPlayerDataTemplate : rightPlayerDataTemplate, left ? winnerDataParent : loserDataParent);
  if (made != nullptr && globalContext != nullptr) made->InitDependencies(*globalContext);
  return made;
}

// Starts the request for this row's replay. Control comes back through OnReplayReceived or
// ShowCommandError.
void ReplayScrollItem::OnWatchReplayClicked() {
  if (globalContext == nullptr || !globalContext->replayService) return;
  // Blocks a second request while this one runs. The button is enabled again when the player
  // confirms the error dialog; after a successful start the row is on its way out.
  if (watchButton != nullptr) watchButton->SetInteractable(false);
  if (RootUI* root = globalContext->GetRootUI()) {
    loadingDialog = root->ShowDialog<ReplayLoadingDialog>(
        ReplayLoadingDialog::kTemplatePath, [this](ReplayLoadingDialog* d) {
          if (d != nullptr) d->InitDependencies(*globalContext);
        });
  }
  // The answer may arrive after the row is gone. The callbacks therefore hold a weak reference and
  // test it before they touch this.
  std::weak_ptr<bool> alive = alive_;
  globalContext->replayService->GetReplay(
      replayInfo,
      [this, alive](trelk::model::BattleRecordingTO recording) {
        if (!alive.expired()) OnReplayReceived(std::move(recording));
      },
      [this, alive] {
        if (!alive.expired()) ShowCommandError();
      });
}

// Relies on globalContext being set, which OnWatchReplayClicked checked before it sent the
// request.
void ReplayScrollItem::OnReplayReceived(trelk::model::BattleRecordingTO recording) {
  GlobalContext* context = globalContext;
  GameContainer* container = context->GetGameContainer();
  if (container == nullptr) {
    // Having no container to play in is treated like a failed request, so the player gets the same
    // error and can retry.
    ShowCommandError();
    return;
  }
  // Passes the closing of the loading dialog on to the replay start; on this path the row doesn't
  // close it itself. If the dialog is already gone, the handle simply reports it as not open.
  auto handle = std::make_shared<LoadingDialogHandle>(loadingDialog.Get());
  container->StartBattleReplay(std::move(recording), context->buildConfig.replayWithReverting, false, 0, handle);
  // The replay takes the whole screen: the browser and the home screen go,
  // this row with them at the end of the frame.
  if (RootUI* root = context->GetRootUI()) {
    root->CloseDialog(PopUpDialog::kDialogId);
    root->CloseDialog(AbstractMainDialog::kDialogId);
  }
}

// Ends a failed watch attempt: closes the loading dialog, reports the error and enables the watch
// button once the player has confirmed.
void ReplayScrollItem::ShowCommandError() {
  const ClientLocalisationRepository* texts = localisationRepository;
  auto translate = [texts](std::string_view key) {
    // Without a localisation the key itself is shown, so the error dialog still has text.
    return texts != nullptr ? texts->GetTranslation(key) : std::string(key);
  };
  // Nothing loads any more, and the loading dialog lies over every popup:
  // left open, it would take the press meant for the error's button.
  CloseLoadingDialog();
  // The player may confirm after the row has been destroyed, so the dialog's callback needs the
  // same test as the replay request.
  std::weak_ptr<bool> alive = alive_;
  NativePopupHelper::ShowNativeDialog(translate("Error"), translate(UILabelConstants::Error_ReplayPopup),
                                      translate(UILabelConstants::OK_Default), [this, alive] {
                                        if (alive.expired()) return;
                                        CloseLoadingDialog();
                                        if (watchButton != nullptr) watchButton->SetInteractable(true);
                                      });
}

// Can be called repeatedly: the reference is dropped after the first close, and a dialog destroyed
// elsewhere reads as null.
void ReplayScrollItem::CloseLoadingDialog() {
  if (ReplayLoadingDialog* d = loadingDialog.Get()) d->Close();
  loadingDialog = nullptr;
}

// ---------------------------------------------------------------- popup

void ReplayPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  // Without an RPC service the browser stays null. The popup still opens then, with no modes and
  // the text for an empty list.
  if (GameRpcService* rpc = context.GetGameRpcService()) browser = ReplayBrowser::Create(*rpc, context);
  ShowLoading(true);
}

std::string ReplayPopup::GetTitle() const {
  return localisationRepository != nullptr ? localisationRepository->GetTranslation(UILabelConstants::Title_ReplayPopup)
                                           : std::string(UILabelConstants::Title_ReplayPopup);
}

// Switches the loading state. The icon is created on first use and afterwards just shown or
// hidden, so repeated calls don't stack icons.
void ReplayPopup::ShowLoading(bool on) {
  if (on) {
    UIHelper* helper = globalContext != nullptr ? globalContext->uiHelper.get() : nullptr;
    if (loadingIcon == nullptr && helper != nullptr && loadingIconParent != nullptr) {
      loadingIcon = helper->ShowLoadingIcon(loadingIconParent->Object());
    }
    if (loadingIcon != nullptr) loadingIcon->SetActive(true);
  } else if (loadingIcon != nullptr) {
    loadingIcon->SetActive(false);
  }
  loading_ = on;
  // The spinner is locked while loading, so the player can't switch modes during a download.
  if (mapSelector != nullptr) mapSelector->SetInteractable(!on);
}

// Wires up the popup and starts the first download. That call comes last because its answer needs
// the row manager, the chosen mode and the onShown callback in place.
void ReplayPopup::Init(BattleModeType battleModeToShow) {
  battleModeTypeToShow = battleModeToShow;
  if (titleText != nullptr) titleText->SetText(GetTitle());
  if (noReplaysText != nullptr) {
    if (localisationRepository != nullptr) {
      noReplaysText->SetText(localisationRepository->GetTranslation(UILabelConstants::NoReplays_ReplayPopup));
    }
    noReplaysText->Object().SetActive(false);
  }
  if (scrollRect != nullptr) {
    scrollRect->onValueChanged.RemoveAllListeners();
    scrollListener_ = scrollRect->onValueChanged.AddListener([this](ui::Vector2) { OnScroll(); });
  }
  if (scrollItemParent != nullptr) {
    auto* parent = scrollItemParent->Object().Parent();
    // The list content's parent serves as the mask handed to the row manager; it is null when the
    // content has no parent or the parent has no RectTransform.
    ui::RectTransform* mask = parent != nullptr ? parent->GetComponent<ui::RectTransform>() : nullptr;
    scrollItemManager = std::make_unique<LazyScrollItemManager<ReplayScrollItem>>(
        *scrollItemParent, mask, *this, [this] { return CreateReplayScrollItem(); }, kPreloadedRows,
        [this](ReplayScrollItem& row, int32_t index) { OnScrollItemAdded(row, index); });
  }
  battleModes = browser ? browser->OfferedModes() : std::vector<BattleModeType>{};
  if (mapSelector != nullptr) {
    std::vector<std::string> names;
    // One name per mode in the same order, because the spinner's index is later used directly as
    // an index into battleModes.
    for (BattleModeType mode : battleModes) {
      names.push_back(localisationRepository != nullptr ? localisationRepository->GetBattleModeName(mode)
                                                        : std::string(common::NameOf(mode)));
    }
    // The listener is removed before the values are set and added again afterwards, so filling the
    // spinner can't run OnBattleModeChanged and start a download of its own.
    mapSelector->onValueChanged.RemoveAllListeners();
    mapSelector->SetStringValues(names);
    const auto at = std::find(battleModes.begin(), battleModes.end(), battleModeTypeToShow);
    // With three modes and the wanted one second, the spinner is set to 1; a mode not in the list
    // gives 0.
    mapSelector->SetValue(at == battleModes.end() ? 0 : static_cast<int32_t>(at - battleModes.begin()), false);
    // A mode the content offers no replays of opens on the first one that
    // it does, which the spinner shows.
    if (at == battleModes.end() && !battleModes.empty()) battleModeTypeToShow = battleModes.front();
    mapSelector->onValueChanged.AddListener([this](int32_t index) { OnBattleModeChanged(index); });
  }
  if (browser) browser->onShown = [this] { ListSelectedBattleModeReplays(); };
  DownloadReplayEntries();
}

void ReplayPopup::DownloadReplayEntries() {
  ShowLoading(true);
  if (noReplaysText != nullptr) noReplaysText->Object().SetActive(false);
  // Takes the previous mode's rows off the screen while the new list loads.
  if (scrollItemManager) scrollItemManager->HideAll();
  if (browser) {
    browser->Select(battleModeTypeToShow);
  } else {
    // With no browser no answer will come, so the list is shown at once: it is empty, and this
    // call also ends the loading state.
    ListSelectedBattleModeReplays();
  }
}

// Null means the browser holds no list for the mode, whereas an empty list means it has one
// without entries. OnBattleModeChanged depends on this difference. The pointer leads into the
// browser's own storage, so use it at once and don't keep it.
const std::vector<BattleReplayInfo>* ReplayPopup::shownList() const {
  if (!browser) return nullptr;
  auto it = browser->lists.find(battleModeTypeToShow);
  return it == browser->lists.end() ? nullptr : &it->second;
}

void ReplayPopup::ListSelectedBattleModeReplays() {
  const std::vector<BattleReplayInfo>* list = shownList();
  if (scrollItemManager) {
    // The new limit is set before rows are added, as the list just chosen may be longer or shorter
    // than the last.
    scrollItemManager->SetMaxNumber(list != nullptr ? static_cast<int32_t>(list->size()) : 0);
    if (list != nullptr) {
      const auto& rows = scrollItemManager->items();
      for (size_t i = 0; i < rows.size() && i < list->size(); ++i) {
        // Row i shows entry i, so rows still active from another mode are bound again in place.
        // With four active rows and ten entries, the first four are refreshed here and further
        // rows get their data through OnScrollItemAdded.
        if (rows[i] != nullptr && rows[i]->Object().ActiveSelf()) rows[i]->Init((*list)[i]);
      }
      scrollItemManager->AddItemsIfNeeded();
    }
  }
  // The text appears both for a missing list and for an empty one.
  if (noReplaysText != nullptr) noReplaysText->Object().SetActive(list == nullptr || list->empty());
  ShowLoading(false);
}

void ReplayPopup::OnBattleModeChanged(int32_t index) {
  if (scrollRect != nullptr) {
    // Stops a scroll still in motion first, which could otherwise carry the list away from the
    // position set next.
    scrollRect->StopMovement();
    scrollRect->SetVerticalNormalizedPosition(1);
  }
  if (index < 0 || static_cast<size_t>(index) >= battleModes.size()) return;
  battleModeTypeToShow = battleModes[static_cast<size_t>(index)];
  // A list the browser already holds is shown without a new download, even when it is empty. The
  // browser is known to exist here, since shownList returned a list from it.
  if (shownList() != nullptr) {
    // This path skips Select, so the browser's selection is brought in line by hand.
    browser->selected = battleModeTypeToShow;
    ListSelectedBattleModeReplays();
  } else {
    DownloadReplayEntries();
  }
}

void ReplayPopup::OnScroll() {
  if (scrollItemManager) scrollItemManager->AddItemsIfNeeded();
}

ReplayScrollItem* ReplayPopup::CreateReplayScrollItem() {
  ReplayScrollItem* row = MakeUnder<ReplayScrollItem>(globalContext, scrollItemTemplate, scrollItemParent);
  if (row != nullptr && globalContext != nullptr) row->InitDependencies(*globalContext);
  return row;
}

// Fills a row the manager has just added with the entry at its index. An index outside the current
// list leaves the row unbound.
void ReplayPopup::OnScrollItemAdded(ReplayScrollItem& row, int32_t index) {
  const std::vector<BattleReplayInfo>* list = shownList();
  if (list != nullptr && index >= 0 && static_cast<size_t>(index) < list->size()) {
    row.Init((*list)[static_cast<size_t>(index)]);
  }
}

void ReplayPopup::OnDestroy() {
  // The callback captures this popup, so it is cleared before the popup goes; the row manager's
  // callbacks capture it too and go with the manager.
  if (browser) browser->onShown = nullptr;
  scrollItemManager.reset();
}

// ---------------------------------------------------------------- opener

void ReplayDialogOpener::InitDialogOpener() {
  if (button == nullptr) return;
  if (localisation != nullptr) {
    UIHelper::SetControlLabel(&button->Object(), std::string(UILabelConstants::ReplayButton_MapPanel), *localisation);
  }
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnReplayClicked(); });
}

void ReplayDialogOpener::OnReplayClicked() {
  if (rootUI == nullptr) return;
  rootUI->ShowPopup<ReplayPopup>(ReplayPopup::kTemplatePath, [](ReplayPopup* popup) {
    // Asks for this mode first; if the browser doesn't offer it, Init moves on to the first mode
    // that it does.
    if (popup != nullptr) popup->Init(trelk::gameconfig::BattleModeType::EssenceMine);
  });
}

// ---------------------------------------------------------------- filter tab

void ReplayFilterButton::Init(const ClientLocalisationRepository& localisation, const std::string& textId,
                              std::function<void()> onFilter) {
  OnFilter = std::move(onFilter);
  if (text != nullptr) text->SetText(localisation.GetTranslation(textId));
  if (button != nullptr) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
      // The callback runs before Select, so one that unselects every tab still leaves the pressed
      // tab highlighted.
      if (OnFilter) OnFilter();
      Select();
    });
  }
}

void ReplayFilterButton::Select() {
  if (bg != nullptr) bg->SetColor(BgSelectColor);
  if (text != nullptr) text->SetColor(TextSelectColor);
}

void ReplayFilterButton::UnSelect() {
  if (bg != nullptr) bg->SetColor(BgUnSelectColor);
  if (text != nullptr) text->SetColor(TextUnSelectColor);
}
