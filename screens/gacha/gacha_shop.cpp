/*
 * Builds the shop's gacha tiles from the configuration, passes their taps to the gacha purchaser
 * and keeps video offers locked until they are free again. A tap switches the tile's button off,
 * then travels from the tile through the shop to the purchaser; the purchaser's reply brings back
 * a free-gacha record that is offered to the tiles. Whether a tile opens is decided from the local
 * player's profile and the server time, while the record supplies the id and the end of the
 * countdown. A tile needs InitDependencies before Init, because Init already reads the context for
 * texts and records.
 */
#include "screens/gacha/gacha_shop.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/flows/meta_flows.h"
#include "net/flows/purchase_flows.h"
#include "player/game_logic.h"
#include "proto/shop_messages.h"
#include "screens/home/home_pages.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/scroll_helpers.h"

namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::FreeGachaTO;
using trelk::gameconfig::GatchaTemplate;

// A non-null result promises three things callers rely on without testing again: the context, the
// profile and the profile's player all exist.
UserProfile* PlayerOf(GlobalContext* context) {
  UserProfile* profile = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  return profile != nullptr && profile->player.get() != nullptr ? profile : nullptr;
}

// The pointer leads into the player's own data, so it must not be kept across anything that may
// replace the records. Null means that the player or the collectibles are not there; an empty list
// is a different, valid answer.
const std::vector<FreeGachaTO>* FreeGachasOf(GlobalContext* context) {
  UserProfile* profile = PlayerOf(context);
  const auto* collectibles = profile != nullptr ? profile->player->additionalCollectibles.get() : nullptr;
  return collectibles != nullptr ? &collectibles->freeGachas : nullptr;
}

// An unknown player counts as not having finished, which keeps tiles disabled rather than open.
bool FinishedTutorial(GlobalContext* context) {
  UserProfile* profile = PlayerOf(context);
  return profile != nullptr && profile->HasFinishedTutorial();
}

// Falls back to the key itself, so a label without a localisation repository shows the key instead
// of staying blank.
std::string Translate(GlobalContext* context, const char* key) {
  const auto* texts = context != nullptr ? context->localisationRepository.get() : nullptr;
  return texts != nullptr ? texts->GetTranslation(key) : std::string(key);
}

}  // namespace

// ---------------------------------------------------------------- GachaElement

void GachaElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (GachaDisplay* display = gachaDisplay.Get()) display->InitDependencies(context);
  if (CurrencyDisplay* price = currencyDisplay.Get()) price->InitDependencies(context);
}

// Takes its own copy of the gacha, so the tile does not depend on the configuration object it was
// built from. The order matters: the tile starts unlocked, and the player's records are applied at
// the end, where they may lock it again.
void GachaElement::Init(const GatchaTemplate& newGacha, OnClicked onClicked) {
  gacha = newGacha;
  onClicked_ = std::move(onClicked);
  if (GachaDisplay* display = gachaDisplay.Get()) display->ShowGacha(gacha);
  if (ui::Label* caption = nextVideoLabel.Get()) caption->SetText(Translate(globalContext, "NextVideo_GachaPanel"));
  SetLocked(false);
  const bool video = gacha.isCommercialReward;
  if (engine::GameObject* area = videoGachaLabelArea.Get()) area->SetActive(video);
  if (engine::GameObject* area = costArea.Get()) area->SetActive(!video);
  if (ui::Label* text = remainingTimeText.Get()) text->SetText("");
  if (ui::Button* b = button.Get()) {
    // Init can run again on a tile that already has a listener; without the removal one tap would
    // call both the old callback and the new one.
    b->onClick.RemoveAllListeners();
    engine::WeakRef<GachaElement> self(this);
    b->onClick.AddListener([self] {
      GachaElement* tile = self.Get();
      if (tile == nullptr || !tile->onClicked_) return;
      // Switched off before the callback runs, so that a second tap cannot start another opening
      // while the first is under way.
      tile->SetButtonOn(false);
      // A priced gacha's button comes back when the purchase flow is done
      // with it; a video gacha's with the next free-gacha record.
      std::function<void()> done;
      if (!tile->gacha.isCommercialReward) {
        done = [self] {
          if (GachaElement* t = self.Get()) t->SetButtonOn(true);
        };
      }
      // The callback may lead to a rebuild of the shop and so to the end of this tile. Local
      // copies keep the function and the gacha alive for the whole call, and the tile is not
      // touched after it.
      const OnClicked callback = tile->onClicked_;
      const GatchaTemplate clicked = tile->gacha;
      callback(clicked, std::move(done));
    });
  }
  if (video) {
    if (ui::Label* label = videoGachaLabel.Get()) label->SetText(Translate(globalContext, "WatchVideo_GachaPanel"));
  } else if (CurrencyDisplay* price = currencyDisplay.Get()) {
    price->ShowCurrency(gacha.requiredCurrencyType(), gacha.price());
  }
  if (const std::vector<FreeGachaTO>* records = FreeGachasOf(globalContext)) {
    // Copied: an update may change the player's records.
    const std::vector<FreeGachaTO> copy = *records;
    for (const FreeGachaTO& record : copy) {
      if (record.gatchaId == gacha.gatchaId) UpdateFreeGachaDisplay(record);
    }
  }
}

// A priced gacha has no waiting time and is available at any moment. A video gacha without a
// loaded player counts as available too, unlike in GachaShop::CanBeOpened, which answers false
// there.
bool GachaElement::IsAvailable() {
  if (!gacha.isCommercialReward) return true;
  UserProfile* profile = PlayerOf(globalContext);
  if (profile == nullptr) return true;
  return globalContext->GetGameLogicHandler().IsFreeAddGachaAvailable(gacha, *profile, globalContext->serverTime);
}

// The record only selects the tile and gives the countdown its end; the choice between open and
// locked comes from IsAvailable. The button has two separate switches, enabled and interactable,
// and both are set here in either case, so this also undoes DisableInteraction.
void GachaElement::UpdateFreeGachaDisplay(const FreeGachaTO& freeGacha) {
  if (freeGacha.gatchaId != gacha.gatchaId) return;
  if (IsAvailable()) {
    remainingTimeRoutine.Stop();
    remainingTimeRoutine = {};
    SetLocked(false);
    SetButtonOn(true);
    if (ui::Button* b = button.Get()) b->SetInteractable(true);
    if (ui::Image* icon = videoIcon.Get()) icon->Object().SetActive(true);
    return;
  }
  SetLocked(true);
  SetButtonOn(false);
  if (ui::Button* b = button.Get()) b->SetInteractable(false);
  if (ui::Image* icon = videoIcon.Get()) icon->Object().SetActive(false);
  // A countdown that is still running is left alone, so repeated records for a locked gacha do not
  // stack up several routines writing to the same label.
  if (!remainingTimeRoutine.IsRunning()) remainingTimeRoutine = StartTask(UpdateTimeLeft(freeGacha));
}

// Leaves the enabled switch as it is. The callback handed out on a tap restores just that switch,
// so it cannot make a tile disabled here tappable again.
void GachaElement::DisableInteraction() {
  if (ui::Button* b = button.Get()) b->SetInteractable(false);
  SetLocked(true);
}

void GachaElement::SetLocked(bool locked) {
  if (LockedGraphicChanger* changer = lockedGraphicChanger.Get()) changer->SetLocked(locked);
}

void GachaElement::SetButtonOn(bool on) {
  if (ui::Button* b = button.Get()) b->SetEnabled(on);
}

// The record is taken by value because the coroutine lives on after its caller's reference may be
// gone.
engine::Task<> GachaElement::UpdateTimeLeft(FreeGachaTO record) {
  while (globalContext != nullptr) {
    const int64_t remaining = MillisUntil(record.endTimeMS, globalContext->serverTime.GetCurrentTimeLongMs());
    if (remaining <= 0) {
      // The handle is dropped before the update, since UpdateFreeGachaDisplay would otherwise stop
      // the routine it is being called from, or take it for a countdown still running.
      remainingTimeRoutine = {};
      UpdateFreeGachaDisplay(record);
      co_return;
    }
    if (ui::Label* text = remainingTimeText.Get()) {
      const auto* texts = globalContext->localisationRepository.get();
      if (texts != nullptr) {
        text->SetText(TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(remaining), *texts, true, false));
      }
    }
    // With 125,000 ms left the next look comes 10 s later, at about 115,000 ms; from 120,000 ms
    // down it comes every 0.1 s, so the displayed time stays close and the tile opens soon after
    // the end.
    co_await engine::WaitSeconds(remaining > kSlowCountdownMs ? 10.0 : 0.1);
  }
}

// ---------------------------------------------------------------- GachaShop

void GachaShop::InitDependencies(GlobalContext& context) {
  // The tiles are built here, before Init has supplied a purchaser. That works because a tile's
  // callback goes through the shop, which reads gachaPurchaser at the moment of the tap.
  globalContext = &context;
  RefreshGachas();
}

// Adds one listener per call with a purchaser. The listener holds a weak reference, so a reply
// that arrives after the shop is gone does nothing.
void GachaShop::Init(GachaPurchaser* purchaser) {
  gachaPurchaser = purchaser;
  if (purchaser == nullptr) return;
  engine::WeakRef<GachaShop> self(this);
  purchaser->AddResponseListener([self](const trelk::game::proto::RespPlayGatcha& resp) {
    if (GachaShop* shop = self.Get()) shop->UpdateGachaElements(resp.freeGacha.get());
  });
}

bool GachaShop::ShouldAddGatcha(const GatchaTemplate& gacha, const std::string&) { return gacha.availableInShop; }

// Rebuilds the section from nothing. The old tiles go before the configuration and the pool are
// checked, so a refresh without either leaves an empty section rather than outdated offers.
void GachaShop::RefreshGachas() {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  std::string tutorialGachaId;
  if (config != nullptr && config->root) {
    if (const auto* tutorial = config->root->tutorialConfig.get()) {
      tutorialGachaId = tutorial->tutorialGatchaId.value_or("");
    }
  }
  gachaElements.clear();
  tutorialGatcha = nullptr;
  ui::RectTransform* parent = gachaElementParent.Get();
  if (parent == nullptr) return;
  // Walks from the last child to the first, so the indexes still to come stay valid if a destroyed
  // child leaves the list. Deactivating it first hides the old tile even if its destruction takes
  // effect later.
  for (size_t i = parent->Object().ChildCount(); i-- > 0;) {
    engine::GameObject* child = parent->Object().Child(i);
    child->SetActive(false);
    child->Destroy();
  }
  if (config == nullptr || globalContext->templatePool == nullptr) return;
  TemplateRef tile = globalContext->templatePool->LoadTemplate(gachaElementTemplate);
  if (tile == nullptr) return;
  // Pointers into the configuration, used within this call only. With shopOrder 2, 1, 1 for a, b,
  // c the tiles come out as b, c, a.
  std::vector<const GatchaTemplate*> gachas;
  for (const auto& [id, gacha] : config->availableGatchas) gachas.push_back(&gacha);
  // Stable, so that equal orders keep the configuration's order.
  std::stable_sort(gachas.begin(), gachas.end(),
                   [](const GatchaTemplate* a, const GatchaTemplate* b) { return a->shopOrder < b->shopOrder; });
  engine::WeakRef<GachaShop> self(this);
  for (const GatchaTemplate* gacha : gachas) {
    if (!ShouldAddGatcha(*gacha, tutorialGachaId)) continue;
    auto* element = tile->Instantiate(&parent->Object()).GetComponent<GachaElement>();
    if (element == nullptr) continue;
    element->InitDependencies(*globalContext);
    element->Init(*gacha, [self](const GatchaTemplate& clicked, std::function<void()> done) {
      if (GachaShop* shop = self.Get()) shop->OnGachaElementClicked(clicked, std::move(done));
    });
    // Stays null when no tutorial gacha is configured or when its tile was not built, so callers
    // of GetTutorialGatcha must expect null.
    if (!tutorialGachaId.empty() && gacha->gatchaId == tutorialGachaId) tutorialGatcha = &element->Object();
    gachaElements.emplace_back(element);
  }
}

void GachaShop::OnGachaElementClicked(const GatchaTemplate& clickedGacha, std::function<void()> onClickedCallback) {
  if (gachaPurchaser != nullptr) gachaPurchaser->OnGachaElementClicked(clickedGacha, std::move(onClickedCallback));
  AutoScroller* scroller = autoScroller.Get();
  if (scroller == nullptr) return;
  // The list is read after the purchaser has been called, so it holds the tiles that exist now,
  // and the tapped gacha is found again by its id.
  for (GachaElement* element : Elements()) {
    if (element->gachaTemplate().gatchaId != clickedGacha.gatchaId) continue;
    if (const auto* rect = ui::RectTransform::Of(&element->Object())) scroller->SnapToElement(*rect, false);
    return;
  }
}

void GachaShop::UpdateGachaElements(const FreeGachaTO* freeGacha) {
  if (freeGacha == nullptr) return;
  const bool finished = FinishedTutorial(globalContext);
  for (GachaElement* element : Elements()) {
    if (finished) {
      element->UpdateFreeGachaDisplay(*freeGacha);
    } else {
      element->DisableInteraction();
    }
  }
}

// Also guards the context: PlayerOf returns null without one, so the lines below may dereference
// it.
bool GachaShop::CanBeOpened(const GatchaTemplate& gacha) const {
  UserProfile* profile = PlayerOf(globalContext);
  if (profile == nullptr) return false;
  GameLogicHandler rules = globalContext->GetGameLogicHandler();
  return MetaFlows::CanBeOpened(gacha, globalContext->playerCoreService, rules, *profile, globalContext->serverTime);
}

// Marks what can be opened now as seen. With a openable and b not, HasNotifications is true before
// this call and false after it, and turns true again once b can be opened. An id is not taken out
// here when its gacha closes.
void GachaShop::UpdateNotifications() {
  for (GachaElement* element : Elements()) {
    const std::string id = element->gachaTemplate().gatchaId.value_or("");
    if (!availableGachas.contains(id) && CanBeOpened(element->gachaTemplate())) availableGachas.insert(id);
  }
}

bool GachaShop::HasNotifications() const {
  for (GachaElement* element : Elements()) {
    const std::string id = element->gachaTemplate().gatchaId.value_or("");
    if (!availableGachas.contains(id) && CanBeOpened(element->gachaTemplate())) return true;
  }
  return false;
}

// First in tile order, which follows shopOrder. A gacha that costs premium currency as well as
// keys does not count; null means that no tile qualifies.
GachaElement* GachaShop::GetFirstKeyGachaElement() const {
  for (GachaElement* element : Elements()) {
    const GatchaTemplate& gacha = element->gachaTemplate();
    if (gacha.costPremium == 0 && gacha.costKeys >= 1) return element;
  }
  return nullptr;
}

// Drops tiles that have been destroyed since the last refresh, so the pointers are non-null. They
// are meant for immediate use, as a refresh destroys the tiles behind them.
std::vector<GachaElement*> GachaShop::Elements() const {
  std::vector<GachaElement*> out;
  for (const auto& element : gachaElements) {
    if (GachaElement* e = element.Get()) out.push_back(e);
  }
  return out;
}

// ---------------------------------------------------------------- GatchaMainPanelAd

void GatchaMainPanelAd::InitDialogOpener() {
  GachaElement* element = gachaElement.Get();
  if (element == nullptr || globalContext == nullptr) return;
  IHomeScreen* home = rootUI != nullptr ? HomeScreenOf(rootUI->GetMainDialog()) : nullptr;
  GachaPurchaser* purchaser = home != nullptr ? home->gachaPurchaser() : nullptr;
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const std::optional<std::string> id = config != nullptr && config->root ? config->root->mainPanelGatcha : std::nullopt;
  const GatchaTemplate* gacha = id ? config->GatchaById(*id) : nullptr;
  // Decided before anything else is set up: without a gacha the tile is hidden and gets neither a
  // callback nor a listener. A missing purchaser does not hide it.
  element->Object().SetActive(gacha != nullptr);
  if (gacha == nullptr) return;
  element->InitDependencies(*globalContext);
  // The purchaser is captured as a plain pointer and so has to outlive this button's listener,
  // while the panel itself is held weakly below.
  element->Init(*gacha, [purchaser](const GatchaTemplate& clicked, std::function<void()> done) {
    if (purchaser != nullptr) purchaser->OnGachaElementClicked(clicked, std::move(done));
  });
  if (purchaser == nullptr) return;
  engine::WeakRef<GatchaMainPanelAd> self(this);
  purchaser->AddResponseListener([self](const trelk::game::proto::RespPlayGatcha& resp) {
    if (GatchaMainPanelAd* ad = self.Get()) ad->UpdateGachaElements(resp.freeGacha.get());
  });
}

void GatchaMainPanelAd::UpdateGachaElements(const FreeGachaTO* freeGacha) {
  GachaElement* element = gachaElement.Get();
  if (freeGacha == nullptr || element == nullptr) return;
  if (FinishedTutorial(globalContext)) {
    element->UpdateFreeGachaDisplay(*freeGacha);
  } else {
    element->DisableInteraction();
  }
}
