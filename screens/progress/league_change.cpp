/*
 * Shows a league promotion and a leaderboard reward, and opens the gift draw attached to each
 * through a GachaPurchaser. In both classes InitDependencies has to come first, since the fill
 * step reads the localisation and helper pointers it sets. The dialog collects promotions and
 * settles them together on one button click, while the popup holds a single reward and opens it
 * from a close action, or from OnDestroy if that action is still registered. The purchaser is
 * either the pointer given to Init or, after InitFromNotification, the home screen's, looked up
 * only at the moment of use.
 */
#include "screens/progress/league_change.h"

#include <utility>

#include "gameconfig/constants.h"
#include "net/flows/purchase_flows.h"
#include "screens/home/home_pages.h"
#include "screens/home/league_display.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"

using trelk::game::model::LeaderboardChampion;
using trelk::game::model::NotificationTO;

namespace {

// Paired with the popup's address this forms the key of its close action. Init and OnDestroy must
// use the same value, or the removal would miss the action that was added.
constexpr std::string_view kGachaOnClose = "OpenGacha";

bool NonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }

}  // namespace

// A missing root, a missing main dialog and a main dialog that is no home screen each give null.
// The pointer is borrowed from the current home screen, so look it up for each use instead of
// keeping it.
GachaPurchaser* HomeScreenGachaPurchaser(GlobalContext& context) {
  RootUI* root = context.GetRootUI();
  auto* home = root != nullptr ? dynamic_cast<IHomeScreen*>(root->GetMainDialog()) : nullptr;
  return home != nullptr ? home->gachaPurchaser() : nullptr;
}

// ------------------------------------------------------------ league change

void LeagueChangeDialog::InitDependencies(GlobalContext& globalContext) {
  // The pointers taken here are borrowed from the context, which has to outlive their use.
  globalContext_ = &globalContext;
  localisation_ = globalContext.localisationRepository.get();
  uiHelper_ = globalContext.uiHelper.get();
  if (LeagueDisplay* display = leagueDisplay.Get()) display->InitDependencies(globalContext);
  auto text = [this](std::string_view key) {
    // Without a repository the key itself serves as the text.
    return localisation_ != nullptr ? localisation_->GetTranslation(key) : std::string(key);
  };
  if (platform::ui::Label* title = titleText.Get()) title->SetText(text(UILabelConstants::Title1_LeagueChange));
  if (platform::ui::Label* label = buttonText.Get()) label->SetText(text(UILabelConstants::OK_Default));
}

// Both the opening time and the click check read this clock; they have to share one for their
// difference to mean anything.
double LeagueChangeDialog::Now() const { return GetEngine().GetTime().GameTime(); }

// Can run again while the dialog shows: the league, the opening time and the purchaser are then
// those of the latest call, while the promotions add up.
void LeagueChangeDialog::Init(const NotificationTO& notification, GachaPurchaser* purchaser,
                              std::function<void()> onClosed) {
  gachaPurchaser_ = purchaser;
  purchaserOfHomeScreen_ = false;
  // The notification is stored by value because its ids are needed at the click, long after the
  // caller's reference may be gone.
  promotions_.push_back({notification, std::move(onClosed)});
  const auto& payload = notification.leagueChangeNotificationTO;
  if (LeagueDisplay* display = leagueDisplay.Get()) {
    display->ShowLeague(payload ? payload->newLeagueId : std::nullopt);
  }
  timeDialogOpened = Now();
  if (platform::ui::Label* text = text1.Get()) {
    text->SetText(localisation_ != nullptr ? localisation_->GetTranslation(UILabelConstants::Text1_LeagueChange)
                                           : std::string(UILabelConstants::Text1_LeagueChange));
  }
  if (platform::ui::Button* b = button.Get()) {
    // A second Init would otherwise leave two listeners, and one click would run the handler
    // twice.
    b->onClick.RemoveAllListeners();
    const platform::engine::WeakRef<LeagueChangeDialog> self(this);
    b->onClick.AddListener([self] {
      if (LeagueChangeDialog* dialog = self.Get()) dialog->OnButtonClicked();
    });
  }
}

void LeagueChangeDialog::InitFromNotification(const NotificationTO& notification, std::function<void()> onClosed) {
  Init(notification, nullptr, std::move(onClosed));
  // Has to follow Init, which resets the flag.
  purchaserOfHomeScreen_ = true;
}

// The flag decides, not a null pointer: null given straight to Init means no draw at all, with no
// fallback to the home screen.
GachaPurchaser* LeagueChangeDialog::Purchaser() const {
  // The home screen may have been rebuilt while the dialog showed.
  if (purchaserOfHomeScreen_) return globalContext_ != nullptr ? HomeScreenGachaPurchaser(*globalContext_) : nullptr;
  return gachaPurchaser_;
}

void LeagueChangeDialog::OnButtonClicked() {
  // The comparison is strict: opened at 20.0 with a minimum of 1.5, a click at 21.5 is ignored and
  // one at 21.6 counts.
  if (!(Now() > timeDialogOpened + minDisplayTime)) return;
  // Taken first: each callback runs once, whatever it closes.
  std::vector<Promotion> promotions = std::move(promotions_);
  // A moved-from vector has no guaranteed content; clearing it makes sure that no promotion stays
  // behind.
  promotions_.clear();
  const platform::engine::WeakRef<LeagueChangeDialog> self(this);
  for (Promotion& p : promotions) {
    const auto& payload = p.notification.leagueChangeNotificationTO;
    // A callback may destroy the dialog, so the reference is tested anew in each round. The draw
    // comes before its own callback because it needs the dialog alive; the callbacks need only the
    // local vector.
    if (LeagueChangeDialog* dialog = self.Get()) {
      dialog->OpenGacha(payload ? payload->gachaId : std::nullopt, p.notification.notificationId);
    }
    if (p.onClosed) p.onClosed();
  }
  if (LeagueChangeDialog* dialog = self.Get()) dialog->Close();
}

void LeagueChangeDialog::OpenGacha(const std::optional<std::string>& gachaTemplateId,
                                   const std::optional<std::string>& notificationId) {
  if (!NonEmpty(gachaTemplateId) || !NonEmpty(notificationId)) return;
  // The last argument carries the leaderboard position in the popup's call; a promotion passes 0.
  if (GachaPurchaser* purchaser = Purchaser()) purchaser->OpenRewardGacha(*gachaTemplateId, notificationId, 0);
}

// ------------------------------------------------------ leaderboard reward

void LeaderboardRewardPopup::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  localisation_ = globalContext.localisationRepository.get();
  uiHelper_ = globalContext.uiHelper.get();
}

std::string LeaderboardRewardPopup::Text(std::string_view key) const {
  return localisation_ != nullptr ? localisation_->GetTranslation(key) : std::string(key);
}

void LeaderboardRewardPopup::Init(const NotificationTO& notification, GachaPurchaser* purchaser) {
  gachaPurchaser_ = purchaser;
  purchaserOfHomeScreen_ = false;
  const auto& payload = notification.leaderboardRewardsNotificationTO;
  if (!payload) return;
  // Both texts are emptied first because the medal branch writes no position: a reused popup would
  // show the old one beside the medal.
  if (platform::ui::Label* position = positionText.Get()) position->SetText("");
  if (platform::ui::Label* label = specialIconLabel.Get()) label->SetText("");
  const trelk::game::model::SpecialIconInfo* iconInfo = payload->iconInfo.get();
  // An info whose icon is None still shows this area, yet takes the position branch below.
  if (platform::engine::GameObject* area = specialIconArea.Get()) area->SetActive(iconInfo != nullptr);

  bool hall = false;
  std::string label;
  if (iconInfo != nullptr && iconInfo->icon != LeaderboardChampion::None) {
    const auto& sprites = trelk::gameconfig::GameConfigConstants::LeaderboardChampionSprites;
    const auto found = sprites.find(iconInfo->icon);
    platform::ui::Image* medal = medalImage.Get();
    if (medal != nullptr && found != sprites.end()) {
      if (uiHelper_ != nullptr) uiHelper_->SetSpriteImage("League", found->second, medal);
      // An image that ended up without a sprite is switched off instead of being drawn empty.
      medal->SetEnabled(medal->GetSprite() != nullptr);
    } else if (medal != nullptr) {
      medal->SetEnabled(false);
    }
    // Chooses both the wording of the label and whether the hall-of-fame object shows; other icons
    // count as medals.
    hall = iconInfo->icon == LeaderboardChampion::HallOfFameFirst ||
           iconInfo->icon == LeaderboardChampion::HallOfFameSecond ||
           iconInfo->icon == LeaderboardChampion::HallOfFameThird;
    // An icon the table lacks gets the missing-key text for its title.
    const std::string title = Text(found != sprites.end() ? std::string_view(found->second) : std::string_view());
    label = FormatIndexed(Text(hall ? UILabelConstants::HallTrophyLabel_LeaderboardReward
                                    : UILabelConstants::MedalLabel_LeaderboardReward),
                          {title});
  } else {
    if (platform::ui::Label* position = positionText.Get()) {
      position->SetText(FormatIndexed(Text(UILabelConstants::LeaderboardPosition_LeaderboardReward),
                                      {std::to_string(payload->position)}));
    }
    label = Text(UILabelConstants::Text4_LeaderboardReward);
  }
  if (platform::ui::Label* l = specialIconLabel.Get()) l->SetText(label);
  if (platform::engine::GameObject* hallObject = hallOfFameObject.Get()) hallObject->SetActive(hall);

  if (platform::ui::Label* t = titleText.Get()) t->SetText(Text(UILabelConstants::Title1_LeaderboardReward));
  if (platform::ui::Label* t = titleText2.Get()) t->SetText(Text(UILabelConstants::Title2_LeaderboardReward));
  if (platform::ui::Label* t = textLabel.Get()) t->SetText(Text(UILabelConstants::Text3_LeaderboardReward));

  // Removed even when the new reward has no gacha id, so that a reused popup cannot open a draw
  // for the earlier one.
  RemoveCloseAction({this, kGachaOnClose});
  gachaId_ = payload->gachaId;
  position_ = payload->position;
  notificationId_ = notification.notificationId;
  if (NonEmpty(gachaId_)) {
    const platform::engine::WeakRef<LeaderboardRewardPopup> self(this);
    AddCloseAction(
        [self] {
          // The ids are read from the members as the popup closes, not captured here.
          if (LeaderboardRewardPopup* popup = self.Get()) popup->OpenGacha(popup->gachaId_, popup->position_, popup->notificationId_);
        },
        {this, kGachaOnClose});
  }
}

void LeaderboardRewardPopup::InitFromNotification(const NotificationTO& notification) {
  Init(notification, nullptr);
  purchaserOfHomeScreen_ = true;
}

void LeaderboardRewardPopup::OpenGacha(const std::optional<std::string>& gachaId, int32_t position,
                                       const std::optional<std::string>& notificationId) {
  // Only the gacha id is required here; the notification id is passed on even when absent, unlike
  // in the dialog.
  if (!NonEmpty(gachaId)) return;
  GachaPurchaser* purchaser = gachaPurchaser_;
  if (purchaserOfHomeScreen_) purchaser = globalContext_ != nullptr ? HomeScreenGachaPurchaser(*globalContext_) : nullptr;
  if (purchaser != nullptr) purchaser->OpenRewardGacha(*gachaId, notificationId, position);
}

void LeaderboardRewardPopup::OnDestroy() {
  // Still there only when the popup never closed.
  if (RemoveCloseAction({this, kGachaOnClose})) OpenGacha(gachaId_, position_, notificationId_);
}
