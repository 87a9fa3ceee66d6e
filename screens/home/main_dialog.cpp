/*
 * Runs the home screen: it builds the bars and pages, keeps one page selected, and routes rewards,
 * offers and gacha purchases to the part that shows them. InitDependencies binds the services and
 * runs Init once, which loads the pages and selects Main. Buttons come in through ToPanel and
 * swipes through OnPageSwiped; both respect the lock in canChangePanel and meet in ChangeToPanel,
 * which keeps selectedPanel, the scroll row and the menu bar in step. The flag followingSwipe_
 * keeps the row's events and the dialog's own scrolling from answering each other. Start launches
 * the loop that refreshes the notification badges.
 */
#include "screens/home/main_dialog.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/flows/purchase_flows.h"
#include "screens/home/menu_bar.h"
#include "screens/home/top_bar.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_clips.h"
#include "ui/media/music_player.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/page_scroll.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::BundleInfoTO;
using trelk::game::model::BundleState;
using trelk::game::model::PassiveTutorialStage;
using trelk::gameconfig::CurrencyType;

MainDialog::MainDialog() = default;
MainDialog::~MainDialog() = default;

void MainDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  templatePool = context.templatePool.get();
  rootUI = context.GetRootUI();
  uiHelper = context.uiHelper.get();
  localPlayer = context.GetLocalPlayerOrNull();
  playerBasicService = &context.playerCoreService;
  gameConfigHandler = context.gameConfigHandler.get();
  // Made now so that the pages find it bound.
  gachaPurchaser();
  // A later call renews the pointers above but does not build the pages a second time.
  if (!initialized_) Init();
}

void MainDialog::Init() {
  initialized_ = true;
  if (uiHelper != nullptr) uiHelper->AddHexagonBackground(Object());

  engine::WeakRef<MainDialog> self(this);
  // One callback serves the top bar and the profile area. Both report presses made while they are
  // locked, and the dialog answers with the lock's message. It holds the dialog weakly, because
  // the panels keep the callback.
  auto attempted = [self] {
    if (MainDialog* d = self.Get()) d->OnPageChangeAttempted();
  };
  if (TopBarPanel* bar = topBar.Get()) {
    bar->InitDialogPanel(*globalContext, *this);
    bar->AddNonInteractableClickListener(attempted);
  }
  if (ProfileAreaPanel* area = playerProfileArea.Get()) {
    area->InitDialogPanel(*globalContext, *this);
    area->AddNonInteractableClickListener(attempted);
  }

  if (templatePool != nullptr) {
    if (TemplateRef nav = templatePool->LoadTemplate(kNavigationAreaPath)) {
      ui::RectTransform* parent = navAreaParent.Get();
      engine::GameObject& o = nav->Instantiate(parent != nullptr ? &parent->Object() : &Object());
      // The navigation area is expected on the template's root object, while the menu bar may sit
      // anywhere below it. A missing template is logged and the screen goes on without either;
      // later uses check both references.
      if (NavigationArea* area = o.GetComponent<NavigationArea>()) {
        navArea = area;
        area->InitDialogPanel(*globalContext, *this);
      }
      if (MenuBarPanel* bar = o.GetComponentInChildren<MenuBarPanel>()) {
        menuBar = bar;
        bar->InitDialogPanel(*globalContext, *this);
      }
    } else {
      GetEngine().Log().Error(std::string("the home screen has no navigation area: ") + kNavigationAreaPath);
    }
  }

  if (PageScrollHandler* row = pageScroll.Get()) {
    row->onPageChangeTriggered.AddListener([self](int32_t index, int32_t /*count*/) {
      if (MainDialog* d = self.Get()) d->OnPageSwiped(index);
    });
  }
  // The order of these calls is the order of the pages in the scroll row. When every template
  // loads and joins the row, Shop is 0, Deck 1 and Main 2; if Deck were missing, Main would move
  // to 1, which is why indexes are looked up in pageRow_ and not fixed.
  AddPanel(PanelType::Shop, kShopPanelPath);
  AddPanel(PanelType::Deck, kDeckPanelPath);
  AddPanel(PanelType::Main, kMainPanelPath);
  // The single-player map, where the result of a single-player battle
  // returns to, and the PvP map with the modes' slots, under the type the
  // hub leaves free for it.
  AddPanel(PanelType::Map, kPveMapPanelPath);
  AddPanel(PanelType::Tournament, kPvpMapPanelPath);
  AddPanel(PanelType::Friends, kFriendsPanelPath);
  AddPanel(PanelType::Clan, kClanPanelPath);
  AddPanel(PanelType::ModeSelector, kModeSelectorPanelPath);

  ToPanel(PanelType::Main);
  // ChangeToPanel disables just the page it leaves, so the pages that were built but not selected
  // are still enabled and are switched off here.
  for (auto& [type, ref] : panels) {
    if (type == selectedPanel) continue;
    if (UIDialogCanvasPanel* page = ref.Get()) page->SetEnabled(false);
  }

  if (!audioClip.empty() && rootUI != nullptr && globalContext->audioClipPool != nullptr) {
    // The music clips live with the battle music.
    if (MusicPlayer* music = rootUI->musicPlayer()) {
      music->PlayAudio(globalContext->audioClipPool->GetAudioClip(audioClip, true), true);
    }
  }

  // Asked for last, as the button belongs to the Main page, which exists once the pages have been
  // added. RefreshBadges uses it later.
  if (IMainPage* main = GetMainPage()) squadButton = main->GetSquadButton();
}

void MainDialog::AddPanel(PanelType type, const std::string& path) {
  TemplateRef t = templatePool != nullptr ? templatePool->LoadTemplate(path) : nullptr;
  if (t == nullptr) {
    GetEngine().Log().Error("the home screen has no page at " + path);
    return;
  }
  ui::RectTransform* parent = panelParent.Get();
  engine::GameObject& o = t->Instantiate(parent != nullptr ? &parent->Object() : &Object());
  UIDialogCanvasPanel* page = o.GetComponent<UIDialogCanvasPanel>();
  if (page == nullptr) {
    GetEngine().Log().Error("the page at " + path + " is no panel");
    // The instance is already in the scene at this point, so an object that cannot serve as a page
    // is removed again instead of staying visible without an owner.
    o.Destroy();
    return;
  }
  // Registered before InitDialogPanel runs, so that a page asking the home screen for itself
  // during its set-up is found.
  panels[type] = page;
  if (PageScrollHandler* row = pageScroll.Get()) {
    if (auto* rect = o.GetComponent<ui::RectTransform>()) {
      row->AddPanel(*rect);
      // pageRow_ grows together with the row's own panels, which keeps its positions equal to the
      // indexes the row reports. A page without a rect transform is still reachable by type but
      // has no index.
      pageRow_.push_back(type);
    }
  }
  page->InitDialogPanel(*globalContext, *this);
  page->InitCanvas();
}

// Gives -1 for a page that is not in the row; callers then leave the scrolling out.
int32_t MainDialog::RowIndexOf(PanelType type) const {
  for (size_t i = 0; i < pageRow_.size(); ++i) {
    if (pageRow_[i] == type) return static_cast<int32_t>(i);
  }
  return -1;
}

void MainDialog::OnPageSwiped(int32_t index) {
  // Events raised while the dialog itself moves the row are ignored, as are indexes outside the
  // row. Otherwise the index becomes a type: with all pages loaded, 1 means Deck.
  if (followingSwipe_ || index < 0 || static_cast<size_t>(index) >= pageRow_.size()) return;
  const PanelType type = pageRow_[static_cast<size_t>(index)];
  if (type == selectedPanel) return;
  if (!canChangePanel) {
    ShowLockMessage(kRefusedSwitchMessageSeconds);
    // The row takes this page as its own once this event is over.
    StartTask(SnapBackToSelectedPage());
    return;
  }
  // The row is already at this page or on its way, so the flag makes ChangeToPanel switch the page
  // without scrolling the row once more.
  followingSwipe_ = true;
  ChangeToPanel(type);
  followingSwipe_ = false;
}

engine::Task<> MainDialog::SnapBackToSelectedPage() {
  // Waiting a frame lets the row finish the refused change first; scrolling back inside its event
  // would be overwritten. The selected page is read after the wait, so a switch made meanwhile is
  // respected.
  co_await engine::NextFrame();
  PageScrollHandler* row = pageScroll.Get();
  const int32_t index = RowIndexOf(selectedPanel);
  if (row == nullptr || index < 0) co_return;
  // The scroll can raise the row's page event again, and the flag makes OnPageSwiped ignore it.
  followingSwipe_ = true;
  row->ScrollToPanel(index, false);
  followingSwipe_ = false;
}

void MainDialog::Start() { StartTask(DisplayNotifications()); }

// ---------------------------------------------------------------- pages

UIDialogCanvasPanel* MainDialog::GetPanel(PanelType type) const {
  auto it = panels.find(type);
  return it == panels.end() ? nullptr : it->second.Get();
}

// The result is null both when the Main page is missing and when the page does not implement
// IMainPage, so callers test a single pointer.
IMainPage* MainDialog::GetMainPage() const { return dynamic_cast<IMainPage*>(GetPanel(PanelType::Main)); }

// The entry for buttons and other screens, which respects the lock. Code that has to change the
// page while changes are refused calls ChangeToPanel directly.
void MainDialog::ToPanel(PanelType panel) {
  if (!canChangePanel) {
    ShowLockMessage(kRefusedSwitchMessageSeconds);
    return;
  }
  ChangeToPanel(panel);
}

void MainDialog::ChangeToPanel(PanelType type) {
  if (type == selectedPanel) return;
  // The new page is looked up before anything is switched off, so a failed request cannot leave
  // the screen without a page.
  UIDialogCanvasPanel* page = GetPanel(type);
  // None and Gacha have no page here (nor has a page whose template was
  // missing): the page shown stays, and so do the bars.
  if (page == nullptr) {
    GetEngine().Log().Warning("the home screen holds no page of type " + std::string(PanelTypeName(type)));
    return;
  }
  if (UIDialogCanvasPanel* old = GetPanel(selectedPanel)) old->SetEnabled(false);
  // Updated before the row moves, so a page event that names this page is recognised as no change.
  selectedPanel = type;
  page->SetEnabled(true);
  PageScrollHandler* row = pageScroll.Get();
  const int32_t index = RowIndexOf(type);
  if (row != nullptr && index >= 0 && !followingSwipe_) {
    // A page chosen by a button comes into view at once; one chosen while the
    // row still glides after a swipe glides there instead.
    followingSwipe_ = true;
    // The second argument asks for a jump. It is true while the row rests, and false while it
    // still glides, so that the running movement is carried on.
    row->ScrollToPanel(index, !row->isChangingPage());
    followingSwipe_ = false;
  }
  if (MenuBarPanel* bar = menuBar.Get()) bar->SelectCurrentButton(type, false);
  NavigationArea* nav = navArea.Get();
  // Main is the page outside the navigation area's panel state: the area leaves it here, while
  // every other page enters it below. Main's badge is left to the regular refresh.
  if (type == PanelType::Main) {
    if (nav != nullptr) nav->ExitPanel();
    return;
  }
  if (nav != nullptr) nav->EnterPanel();
  // Updated before the badge is read, so the button shows the page's state after opening and does
  // not wait for the next round of the badge loop.
  page->UpdateNotifications();
  if (nav != nullptr) {
    if (PanelButton* button = nav->GetButton(type)) button->ShowNotifications(page->HasNotifications());
  }
}

engine::Task<> MainDialog::DisplayNotifications() {
  for (;;) {
    // Refreshing before the wait fills the badges as soon as the loop starts, not one interval
    // later.
    RefreshBadges();
    co_await engine::WaitSeconds(kBadgeRefreshSeconds);
  }
}

void MainDialog::RefreshBadges() {
  {
    NavigationArea* nav = navArea.Get();
    for (auto& [type, ref] : panels) {
      UIDialogCanvasPanel* page = ref.Get();
      PanelButton* button = nav != nullptr ? nav->GetButton(type) : nullptr;
      if (page != nullptr && button != nullptr) button->ShowNotifications(page->HasNotifications());
    }
    // The squad button sits on the Main page but leads to the deck, so it repeats the deck page's
    // notifications. Without a deck page its badge is cleared.
    if (PanelButton* squad = squadButton.Get()) {
      UIDialogCanvasPanel* deck = GetPanel(PanelType::Deck);
      squad->ShowNotifications(deck != nullptr && deck->HasNotifications());
    }
  }
}

// The message is kept for as long as the lock lasts and shown at each refused attempt. The bars
// are locked along with the navigation, but they still report presses, which end in
// OnPageChangeAttempted. EnableChangingPanel has to release the same three parts.
void MainDialog::DisableChangingPanel(std::string message) {
  canChangePanel = false;
  scrollingDisabledMessage = std::move(message);
  if (NavigationArea* nav = navArea.Get()) nav->Disable();
  if (TopBarPanel* bar = topBar.Get()) bar->setInteractable(false);
  if (ProfileAreaPanel* area = playerProfileArea.Get()) area->setInteractable(false);
}

void MainDialog::EnableChangingPanel() {
  canChangePanel = true;
  if (NavigationArea* nav = navArea.Get()) nav->Enable();
  if (TopBarPanel* bar = topBar.Get()) bar->setInteractable(true);
  if (ProfileAreaPanel* area = playerProfileArea.Get()) area->setInteractable(true);
}

void MainDialog::OnPageChangeAttempted() {
  // A press that arrives after the lock has been lifted shows nothing, so an outdated message does
  // not appear.
  if (!canChangePanel) ShowLockMessage(kLockedClickMessageSeconds);
}

void MainDialog::ShowLockMessage(double seconds) {
  MessageDisplayer* messages = rootUI != nullptr ? rootUI->messageDisplayer() : nullptr;
  if (messages != nullptr) messages->ShowMessage(scrollingDisabledMessage, seconds, "");
}

void MainDialog::OnBattleSelected(const std::string& battleSlotId) {
  if (IMainPage* main = GetMainPage()) main->OnBattleModeSelected(battleSlotId);
}

void MainDialog::ShowLeagueChange(const std::string& newLeagueId) {
  if (IMainPage* main = GetMainPage()) main->ShowLeagueChange(newLeagueId);
}

engine::GameObject* MainDialog::GetMenuBarButton(PanelType type) const {
  NavigationArea* nav = navArea.Get();
  PanelButton* button = nav != nullptr ? nav->GetButton(type) : nullptr;
  return button != nullptr ? &button->Object() : nullptr;
}

engine::GameObject* MainDialog::GetSquadButton() const {
  PanelButton* squad = squadButton.Get();
  return squad != nullptr ? &squad->Object() : nullptr;
}

// ---------------------------------------------------------------- after opening

bool MainDialog::CheckTutorialAndBundleShown() {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return false;
  if (!localPlayer->HasFinishedTutorial()) return true;
  if (CheckForPassiveTutorial()) return true;
  return ShowBundleOfferIfThereIsAny();
}

GameUIDialog* MainDialog::OpenOptionalDialog(const std::string& path) {
  // Loading the template first tests whether the dialog exists at all, so a missing one ends in a
  // warning and a null result instead of a request to the root UI.
  TemplateRef t = templatePool != nullptr ? templatePool->LoadTemplate(path) : nullptr;
  if (t == nullptr || rootUI == nullptr) {
    GetEngine().Log().Warning("the home screen cannot open " + path + ": there is no such dialog yet");
    return nullptr;
  }
  return rootUI->ShowDialogByDefault<GameUIDialog>(path);
}

// Looks for a hint the player has not finished yet, the keys hint before the deck hint. True means
// that one was due, and the caller then skips the bundle offers.
bool MainDialog::CheckForPassiveTutorial() {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return false;
  const trelk::game::model::PlayerTO& player = *localPlayer->player;
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const trelk::gameconfig::TutorialConfig* tutorial =
      config != nullptr && config->root.get() != nullptr ? config->root->tutorialConfig.get() : nullptr;

  // Due once the keys reach the configured amount, equality included: with 10 required, 9 keys do
  // nothing and 10 open the hint. Without the tutorial configuration or the player's core info
  // this stage is passed over and the deck hint is still tried.
  if (tutorial != nullptr && !localPlayer->HasFinnishedPassiveTutorial(PassiveTutorialStage::FirstTime10KeysCollected) &&
      localPlayer->player->coreInfo.get() != nullptr &&
      playerBasicService->GetTotalAvailableCurrencyAmount(*localPlayer->player->coreInfo, CurrencyType::Keys,
                                                          std::nullopt) >= tutorial->enoughCurrencyToOpenFirstGacha) {
    if (auto* dialog = dynamic_cast<IPassiveTutorialDialog*>(OpenOptionalDialog(kTutorialDialogPath))) {
      dialog->PassiveKeysGatchaPurchase();
    }
    return true;
  }

  if (!localPlayer->HasFinnishedPassiveTutorial(PassiveTutorialStage::FirstTimeAddHeroToDeck)) {
    const trelk::game::model::HeroDeck* deck =
        player.profile.get() != nullptr ? player.profile->GetDeck(0) : nullptr;
    const size_t inDeck = deck != nullptr ? deck->heroes.size() : 0;
    const size_t unlocked = player.heroes.get() != nullptr ? player.heroes->unlockedHeroes.size() : 0;
    // Due while some unlocked hero is not in the first deck: 3 in the deck and 4 unlocked opens
    // the hint, 4 and 4 does not. Missing data counts as 0, so a player without a hero list gets
    // no hint.
    if (inDeck < unlocked) {
      if (auto* dialog = dynamic_cast<IPassiveTutorialDialog*>(OpenOptionalDialog(kTutorialDialogPath))) {
        dialog->PassiveAddHeroToDeck();
      }
      return true;
    }
  }
  return false;
}

// Handles one bundle per call, the first that is either a new offer or a purchase whose gacha is
// still to be drawn. The caller gets true for it and opens nothing further.
bool MainDialog::ShowBundleOfferIfThereIsAny() {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return false;
  auto* collectibles = localPlayer->player->additionalCollectibles.get();
  if (collectibles == nullptr) return false;
  for (auto& [id, bundle] : collectibles->bundles) {
    // The map's key takes the place of a missing purchase id. The two may differ, so the shown
    // list and the configuration are searched by iapId, while the player's own bundle is found
    // again by the key.
    const std::string iapId = bundle.iapId.value_or(id);
    std::vector<std::string>& shown = localPlayer->shownBundleIds;
    if (std::find(shown.begin(), shown.end(), iapId) == shown.end() && bundle.IsAvailable(globalContext->serverTime)) {
      // Noted in the player's list before the dialog opens, so the same offer is not made again on
      // a later check as long as that list is kept.
      shown.push_back(iapId);
      if (auto* dialog = dynamic_cast<IBundleOfferDialog*>(OpenOptionalDialog(kBundleDialogPath))) dialog->Init(bundle);
      return true;
    }
    if (bundle.state == BundleState::Purchased) {
      const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
      if (config != nullptr && config->bundles.Find(iapId) != nullptr && rootUI != nullptr) {
        const ClientLocalisationRepository* text = globalContext->localisationRepository.get();
        const std::string title = text != nullptr ? text->GetTranslation("BuyProduct_MissedGachaTitle") : "";
        const std::string message = text != nullptr ? text->GetTranslation("BuyProduct_MissedGachaMessage") : "";
        engine::WeakRef<MainDialog> self(this);
        UserProfile* player = localPlayer;
        // The popup's callback runs after this loop has ended, so it takes copies of the key and
        // the pointers and no reference into the bundle map.
        const std::string key = id;
        if (ConfirmationPopup* popup = rootUI->ShowConfirmationPopup()) {
          popup->InitOKMessage(title, message, [self, player, key] {
            MainDialog* dialog = self.Get();
            GachaPurchaser* gachas = dialog != nullptr ? dialog->gachaPurchaser() : nullptr;
            // The state may have been replaced since the popup opened: the
            // bundle is looked up again, and stays purchased when its gacha
            // could not be asked for.
            auto* parts = player->player.get() != nullptr ? player->player->additionalCollectibles.get() : nullptr;
            BundleInfoTO* held = parts != nullptr ? parts->bundles.Find(key) : nullptr;
            if (held == nullptr || held->state != BundleState::Purchased || gachas == nullptr) return;
            // The purchaser marks the offer Complete when the draw goes.
            gachas->BuyGacha(held->gachaId.value_or(""), held->iapId.value_or(key));
          });
        }
      }
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- currencies

void MainDialog::ShowCurrencyBattleReward(std::vector<CurrencyChange> changes, const std::string& mapLevelId,
                                          int32_t previousTrophies, int32_t newTrophies) {
  // The top bar gets the changes first, because they are moved into the Main page's routine below.
  if (TopBarPanel* bar = topBar.Get()) bar->ShowCurrencyChange(changes);
  // Calls ChangeToPanel and not ToPanel, so the reward is shown even while page changes are
  // refused. Main is selected before its routine starts, so the animation runs on the visible
  // page.
  ChangeToPanel(PanelType::Main);
  if (IMainPage* main = GetMainPage()) {
    StartTask(main->ShowBattleRewardCurrency_Routine(std::move(changes), mapLevelId, previousTrophies, newTrophies));
  }
}

void MainDialog::AnimateCurrencyPieces(ui::RectTransform* source, CurrencyChange change,
                                       std::function<void()> onComplete) {
  StartTask(AnimateCurrencyPieces_Routine(source, change, std::move(onComplete)));
}

const trelk::game::model::PlayerSettingsTO* MainDialog::PlayerSettings() const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  const auto* info = localPlayer->player->additionalInfo.get();
  return info != nullptr ? info->settings.get() : nullptr;
}

// Chooses where the pieces fly: XP to the profile area, the battle gacha's currency to its widget
// while Main is selected, and the rest to the top bar. The source is held weakly because it may
// disappear while the routine waits.
engine::Task<> MainDialog::AnimateCurrencyPieces_Routine(engine::WeakRef<ui::RectTransform> source,
                                                         CurrencyChange change, std::function<void()> onComplete) {
  IMainPage* main = GetMainPage();
  if (change.currencyType == CurrencyType::PlayerXP) {
    if (ProfileAreaPanel* area = playerProfileArea.Get()) {
      engine::Task<> xp = area->ShowXPChangeAndWait(source.Get(), change);
      co_await xp;
    }
  } else if (main != nullptr && change.currencyType == main->GachaCurrency() && selectedPanel == PanelType::Main) {
    // On another page the widget is out of view, and the same currency takes the top bar's route.
    // This branch launches the particles without waiting for them, so onComplete follows at once;
    // the XP and top bar branches wait for their animation to end.
    ParticleCurrencyAnimator* particles = rootUI != nullptr ? rootUI->particleAnimator() : nullptr;
    ui::RectTransform* target = main->GetGachaCurrencyTarget();
    if (particles != nullptr && target != nullptr && source.Get() != nullptr) {
      particles->AddCurrency(*source.Get(), *target, change);
      if (globalContext->audioService != nullptr) particles->PlayCurrencySound(*globalContext->audioService, PlayerSettings());
    }
  } else if (TopBarPanel* bar = topBar.Get()) {
    // Named: temporaries with destructors stay out of co_await expressions.
    engine::Task<> pieces = bar->AnimateCurrencyPieces(source, change);
    co_await pieces;
  }
  // Reached from every branch, also when the part that would animate is missing, so a caller
  // waiting for the callback is not left hanging.
  if (onComplete) onComplete();
}

engine::Task<> MainDialog::ShowCurrencyChangeAndWait(std::vector<CurrencyChange> changes) {
  // The bar is awaited, so the caller continues once the counting is over; without a bar the task
  // ends immediately.
  if (TopBarPanel* bar = topBar.Get()) {
    engine::Task<> change = bar->ShowCurrencyChangeAndWait(std::move(changes));
    co_await change;
  }
}

void MainDialog::ClickSettingsButton(std::function<void()> onClose) {
  if (TopBarPanel* bar = topBar.Get()) bar->OnSettingsButtonClicked(std::move(onClose));
}

// ---------------------------------------------------------------- purchasers

Purchaser* MainDialog::purchaser() {
  return globalContext != nullptr ? globalContext->GetPurchaser() : nullptr;
}

GachaPurchaser* MainDialog::gachaPurchaser() {
  // Made on first need and then kept, so the pages and the popups share one purchaser and its
  // queue. While the flow services do not exist yet the result is null, and each later call tries
  // again.
  if (m_GachaPurchaser == nullptr && globalContext != nullptr && globalContext->GetFlowServices() != nullptr) {
    m_GachaPurchaser = std::make_unique<GachaPurchaser>(*globalContext->GetFlowServices());
    // A queued bundle draw waits until the player has closed the last reveal.
    RootUI* root = rootUI;
    m_GachaPurchaser->SetRevealShown(
        [root] { return root != nullptr && root->FindDialog(IGachaRevealDialog::kDialogId) != nullptr; });
  }
  return m_GachaPurchaser.get();
}

void MainDialog::Update() {
  // A draw held back by an open reveal is offered again here on every update and goes out once the
  // purchaser allows it. The member is read directly, so updating does not create the purchaser.
  if (m_GachaPurchaser != nullptr) m_GachaPurchaser->SendQueuedDraw();
}
