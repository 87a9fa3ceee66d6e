/*
 * Fills the leaderboard popup and turns taps on its rows into profile popups. A tab that becomes
 * selected asks its popup for data once; the popup passes the request to LeaderboardTabs, whose
 * answers come back through Screen to the tab of the matching kind, which fills its rows. The
 * popup must create the screen and LeaderboardTabs before it initialises its tabs, because the
 * selected tab sends its request during initialisation. List rows are kept and refilled by later
 * replies, so a row's Init must also undo what the former entry left behind. Each frame the tab
 * also trims its viewport to whole rows and then places the scroll thumb from the result.
 */
#include "screens/social/leaderboards.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/flows/flows_ui.h"
#include "net/social/alliance_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "player/player_services.h"
#include "player/profile_rules.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/profile/profile_popup.h"
#include "screens/social/social_screen_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/time_format.h"
#include "ui/widgets/scroll_items.h"
#include "ui/widgets/toggle_button.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::AllianceSearchInfo;
using trelk::game::model::PlayerInfoTO;

// One row cursor runs through all tiers and never goes back, so the tiers must be in ascending
// order. With minPosition 1 and 3 and five rows, the first tier fills row 0, the second rows 1 and
// 2, and rows 3 and 4 stay "". If two tiers share a minPosition, the stable sort keeps their
// configured order and the first takes the rows.
std::vector<std::string> LeagueRewardRows(const trelk::gameconfig::LeagueTemplate& league, size_t rows) {
  // Sorting happens on a copy, so the league template keeps its own order.
  std::vector<trelk::gameconfig::LeaderboardRewards> tiers = league.leaderboardRewards;
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const auto& a, const auto& b) { return a.minPosition < b.minPosition; });
  std::vector<std::string> out(rows);
  size_t row = 0;
  for (const auto& tier : tiers) {
    // The subtraction is done in 64 bits, so even the lowest 32-bit minPosition can't overflow. A
    // minPosition of zero or below covers no row.
    for (; row < rows && static_cast<int64_t>(row) <= int64_t{tier.minPosition} - 1; ++row) {
      // A tier without a gacha still uses up its rows: they stay "" and don't fall to the next
      // tier.
      out[row] = tier.gachaId.value_or("");
    }
  }
  return out;
}

namespace {

// Null covers a missing local player, profile or config as well as a player without a league.
// Callers treat these cases alike: no title, no icon and no rewards.
const trelk::gameconfig::LeagueTemplate* CurrentLeague(GlobalContext& context) {
  UserProfile* me = context.GetLocalPlayerOrNull();
  const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
  if (me == nullptr || !me->player || !me->player->profile || config == nullptr) return nullptr;
  const auto& league = me->player->profile->currentLeague;
  return league ? config->GetLeagueById(*league) : nullptr;
}

// Callers read this before they replace the sprite, so the new sprite takes the size of the one it
// replaces. An image that has none yet gets 64 by 64.
ui::Vector2 SizeOf(const ui::Image& image) {
  return image.GetSprite() ? image.GetSprite()->size : ui::Vector2{64, 64};
}

}  // namespace

// ---------------------------------------------------------------- player row

void LeaderBoardElement::InitDependencies(GlobalContext& context) {
  // This has to run before Init: without a context the row skips its medal, reward, ribbon and
  // highlight, and a click opens nothing.
  globalContext = &context;
  if (playerDisplay != nullptr) playerDisplay->InitDependencies(context);
}

// Only ranks 1 to 3 have a template. The empty string for other ranks makes ShowMedal clear the
// old medal and add none.
std::string LeaderBoardElement::GetMedalTemplateName(int32_t position, bool local) {
  switch (position) {
    case 1: return local ? "UI/Leaderboard/LeaderboardGoldMedal" : "UI/Leaderboard/LeagueTrophyGold";
    case 2: return local ? "UI/Leaderboard/LeaderboardSilverMedal" : "UI/Leaderboard/LeagueTrophySilver";
    case 3: return local ? "UI/Leaderboard/LeaderboardBronzeMedal" : "UI/Leaderboard/LeagueTrophyBronze";
    default: return {};
  }
}

std::string LeaderBoardElement::playerId() const { return playerDisplay != nullptr ? playerDisplay->playerId : ""; }

void LeaderBoardElement::ShowMedal(const std::string& path) {
  if (medalParent == nullptr) return;
  // A reused row drops the medal of its former rank.
  for (size_t i = medalParent->ChildCount(); i-- > 0;) medalParent->Child(i)->Destroy();
  // This check comes after the clearing, so an empty path is the way to remove a medal.
  if (path.empty() || globalContext == nullptr || !globalContext->templatePool) return;
  if (TemplateRef medal = globalContext->templatePool->LoadTemplate(path)) medal->Instantiate(medalParent);
}

// Fills the row for one entry and may run again on the same row for another. It leaves the reward
// hidden, so a caller that wants one shown must call ShowReward afterwards.
void LeaderBoardElement::Init(const PlayerInfoTO& info, int32_t position, bool local, const std::string& parentPopupId) {
  parentPopupID = parentPopupId;
  // The card is filled first because playerId() reads the id from it, and both the highlight below
  // and OnClicked depend on that id.
  if (playerDisplay != nullptr) playerDisplay->Init(info);
  if (button != nullptr) {
    // Without this, a refilled row would collect one listener per Init and a single click would
    // open the profile several times.
    button->onClick.RemoveAllListeners();
    // The listener holds a weak reference, so a click that comes after the row is gone does
    // nothing.
    engine::WeakRef<LeaderBoardElement> self(this);
    button->onClick.AddListener([self] {
      if (LeaderBoardElement* row = self.Get()) row->OnClicked();
    });
  }
  // Zero and below are "not ranked": no number, no medal.
  if (position <= 3) {
    if (positionText != nullptr) positionText->SetText("");
    if (positionBackgroundImage != nullptr) positionBackgroundImage->SetEnabled(false);
    // Rank 2 on a running board gives the silver medal, in the hall of fame the silver trophy;
    // rank 0 or below gives an empty path and so just clears.
    ShowMedal(position >= 1 ? GetMedalTemplateName(position, local) : "");
  } else {
    ShowMedal("");
    if (positionBackgroundImage != nullptr) positionBackgroundImage->SetEnabled(true);
    if (positionText != nullptr) positionText->SetText(std::to_string(position));
  }
  // Drops the reward of the entry this row showed before.
  HideReward();
  // The reward object is hidden here, and the helper labels only what is
  // shown: its label is written directly.
  if (rewardObject != nullptr && globalContext != nullptr && globalContext->localisationRepository) {
    if (ui::Label* label = rewardObject->GetComponentInChildren<ui::Label>(true)) {
      label->SetText(globalContext->localisationRepository->GetTranslation("Reward_LeaderboardPopup"));
    }
  }
  const UIHelper* helper = globalContext != nullptr ? globalContext->uiHelper.get() : nullptr;
  UserProfile* me = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (background != nullptr) {
    // The local player is recognised by id, not by rank, so the highlight works in the list and in
    // the own row alike.
    if (helper != nullptr && me != nullptr && me->playerId && *me->playerId == playerId()) {
      helper->HighlightListItem(background);
    } else {
      // A reused row may have belonged to the local player before, so the override is cleared for
      // everyone else.
      background->SetOverrideSprite({});
    }
  }
  if (helper != nullptr && ribbonImage != nullptr) helper->SetRibbonImage(position, ribbonImage);
}

// An empty id, an id the config doesn't know and a missing config all end in a hidden reward, so
// no picture of an earlier reward stays visible.
void LeaderBoardElement::ShowReward(const std::string& gachaId) {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const auto* gacha = config != nullptr && !gachaId.empty() ? config->GatchaById(gachaId) : nullptr;
  if (gacha == nullptr) {
    HideReward();
    return;
  }
  if (rewardImage != nullptr) {
    // SizeOf runs before SetSprite takes effect, so the size carries over from one reward picture
    // to the next.
    rewardImage->SetSprite(ui::MakeSprite(gacha->spriteName.value_or(""), SizeOf(*rewardImage), "League"));
  }
  if (rewardObject != nullptr) rewardObject->SetActive(true);
}

void LeaderBoardElement::HideReward() {
  if (rewardObject != nullptr) rewardObject->SetActive(false);
}

void LeaderBoardElement::OnClicked() {
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  // The popup callback captures this copy of the id and not the row, so it doesn't matter if the
  // row is refilled or destroyed before the callback runs.
  const std::string id = playerId();
  if (root == nullptr || id.empty()) return;
  root->ShowPopupAsChild<PlayerProfilePopup>(parentPopupID, PlayerProfilePopup::kTemplatePath, false,
                                             [id](PlayerProfilePopup* popup) {
                                               if (popup != nullptr) popup->Init(id);
                                             });
}

// ---------------------------------------------------------------- alliance row

std::string LeaderboardAllianceElement::GetMedalTemplateName(int32_t position) {
  return LeaderBoardElement::GetMedalTemplateName(position, false);
}

// Works like the player row's Init, but takes the context with each call, so these rows need no
// separate InitDependencies.
void LeaderboardAllianceElement::Init(GlobalContext& context, const AllianceSearchInfo& info, int32_t position,
                                      const std::string& parentPopupId) {
  if (allianceSearchResultItem != nullptr) {
    allianceSearchResultItem->SetAllianceInfo(context, info, position, false, parentPopupId, {}, {});
  }
  // A medal replaces the number: on ranks 1 to 3 the number's object and background are off, on
  // other ranks they are on. Both are set each time because the row may have held another rank
  // before.
  const bool medal = position >= 1 && position <= 3;
  if (positionBackgroundImage != nullptr) positionBackgroundImage->SetEnabled(!medal);
  if (positionObject != nullptr) positionObject->SetActive(!medal);
  if (medalParent == nullptr) return;
  // Old medals go even when the new rank has none; otherwise a row that falls from rank 3 to 4
  // would keep its trophy.
  for (size_t i = medalParent->ChildCount(); i-- > 0;) medalParent->Child(i)->Destroy();
  if (medal && context.templatePool) {
    if (TemplateRef t = context.templatePool->LoadTemplate(GetMedalTemplateName(position))) t->Instantiate(medalParent);
  }
}

// ---------------------------------------------------------------- tab

std::string LeaderboardTabView::T(const std::string& key) const {
  // Without a localisation repository the key itself is returned, so labels show the key and not
  // an empty text.
  const ClientLocalisationRepository* text = globalContext != nullptr ? globalContext->localisationRepository.get()
                                                                      : nullptr;
  return text != nullptr ? text->GetTranslation(key) : key;
}

engine::GameObject* LeaderboardTabView::NewRow(const char* path, engine::GameObject& parent) const {
  // Null is a normal result here, for a missing pool as well as a missing template, and callers
  // have to check for it before they use the row.
  if (globalContext == nullptr || !globalContext->templatePool) return nullptr;
  TemplateRef t = globalContext->templatePool->LoadTemplate(path);
  return t != nullptr ? &t->Instantiate(&parent) : nullptr;
}

bool LeaderboardTabView::Selected() const {
  const ToggleButton* toggle = openTabButton();
  return toggle == nullptr || toggle->IsOn();
}

// Raises the viewport's bottom edge by the height that a cut-off last row would take. With cells
// of 100, spacing 10, no padding and room for 560, five rows need 540, so the edge moves up by 20.
// It runs each frame and therefore follows changes of the popup's size.
void LeaderboardTabView::FitListToWholeRows() {
  auto* grid = elementParent != nullptr ? elementParent->GetComponent<ui::GridLayoutGroup>() : nullptr;
  auto* view = elementParent != nullptr && elementParent->Parent() != nullptr
                   ? elementParent->Parent()->GetComponent<ui::RectTransform>()
                   : nullptr;
  const ui::RectTransform* box = view != nullptr ? view->ParentRect() : nullptr;
  // The sums below read the offsets as distances from the parent's bottom and top edges, which
  // holds only while the view is anchored to both.
  if (grid == nullptr || box == nullptr || view->AnchorMin().y != 0 || view->AnchorMax().y != 1) return;
  // The template's edge is stored once and used as the base from then on. Measuring from the edge
  // already raised would never win back the space given up, even after the parent grows enough for
  // another row.
  if (!listBottom_) listBottom_ = view->OffsetMin().y;
  const float pitch = grid->CellSize().y + grid->Spacing().y;
  const float padding = static_cast<float>(grid->Padding().top + grid->Padding().bottom);
  // The top offset is negative when the view ends below the parent's top edge: a parent of 700, a
  // bottom of 100 and a top offset of -40 leave 560.
  const float room = box->Size().y - *listBottom_ + view->OffsetMax().y;
  if (pitch <= 0 || room <= padding) return;
  // n rows have only n - 1 gaps, so one spacing is added before dividing. A room of 540 with a
  // pitch of 110 then gives 550 / 110 = 5 rows, where 540 / 110 would give 4. At least one row is
  // kept even if it doesn't fit.
  const float rows = std::max(1.0f, std::floor((room - padding + grid->Spacing().y) / pitch));
  const float fitted = padding + rows * pitch - grid->Spacing().y;
  // If not even one row fits, the difference is negative; the clamp keeps the edge from dropping
  // below the template's.
  const float bottom = *listBottom_ + std::max(0.0f, room - fitted);
  // As this runs each frame, the offset is written only when it really changes.
  if (std::fabs(view->OffsetMin().y - bottom) > 0.01f) view->SetOffsetMin({view->OffsetMin().x, bottom});
}

// Relies on FitListToWholeRows having run earlier in the same LateUpdate, since the track copies
// the viewport's offsets.
void LeaderboardTabView::UpdateScrollThumb() {
  if (scrollTrack == nullptr || scrollThumb == nullptr || elementParent == nullptr) return;
  auto* list = elementParent->GetComponent<ui::RectTransform>();
  engine::GameObject* viewObject = elementParent->Parent();
  auto* view = viewObject != nullptr ? viewObject->GetComponent<ui::RectTransform>() : nullptr;
  auto* scroll = viewObject != nullptr ? viewObject->GetComponent<ui::ScrollRect>() : nullptr;
  if (list == nullptr || view == nullptr || scroll == nullptr) return;
  const float viewHeight = view->GetRect().height;
  const float contentHeight = list->GetRect().height;
  // The half unit of tolerance keeps rounding from showing a track for a list that fits exactly.
  // Past the return below, contentHeight is greater than zero, so the division for the thumb is
  // defined.
  const bool longer = elementParent->ActiveInHierarchy() && viewHeight > 0 && contentHeight > viewHeight + 0.5f;
  if (scrollTrack->Object().ActiveSelf() != longer) scrollTrack->Object().SetActive(longer);
  if (!longer) return;
  // The track spans the list as it is fitted.
  scrollTrack->SetOffsetMin({scrollTrack->OffsetMin().x, view->OffsetMin().y});
  scrollTrack->SetOffsetMax({scrollTrack->OffsetMax().x, view->OffsetMax().y});
  const float track = viewHeight;
  // The thumb takes the share of the track that the view takes of the content: a view of 400 over
  // content of 1600 gives 100. Very long lists stop at 24, so the thumb stays visible.
  const float thumb = std::max(24.0f, track * viewHeight / contentHeight);
  // 1 at the top, 0 at the bottom; beyond while pulled past an end.
  const float along = 1.0f - std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
  scrollThumb->SetSizeDelta({scrollThumb->SizeDelta().x, thumb});
  // Only the track's length minus the thumb's is free for travel. With a track of 400 and a thumb
  // of 100, the middle of the list puts the thumb at -150 and the end at -300.
  scrollThumb->SetAnchoredPosition({scrollThumb->AnchoredPosition().x, -along * (track - thumb)});
}

void LeaderboardTabView::InitDependencies(GlobalContext& context, LeaderBoardPopup& owner) {
  // Set first, because T() and the request at the end of this method already use the context and
  // the popup.
  globalContext = &context;
  popup = &owner;
  if (loadingIconParent != nullptr && context.uiHelper) {
    if (engine::GameObject* icon = context.uiHelper->ShowLoadingIcon(*loadingIconParent)) loadingIcon_ = icon;
  }
  if (endTimeText != nullptr) endTimeText->SetText("");
  if (ownRowCaption != nullptr) {
    ownRowCaption->SetText(T(kind == LeaderboardKind::Alliances ? "YourAlliance_LeaderboardPopup" : "YourRank_LeaderboardPopup"));
  }
  if (noResultsText != nullptr) {
    noResultsText->SetText(T(kind == LeaderboardKind::HallOfFame ? "NoHallOfFameMsg_LeaderboardPopup" : "NoResults"));
  }
  // The loading state is set before the request goes out, so it can't cover an answer that is
  // shown in the meantime.
  ShowLoading();

  struct Labels {
    const char* toggle;
    const char* title;
  };
  static constexpr Labels kLabels[] = {
      {"LocalRegion_LeaderboardPopup", "LeagueLeaderboardTitle_LeaderboardPopup"},
      {"TopPlayers_LeaderboardPopup", "PlayerLeaderboardTitle_LeaderboardPopup"},
      {"TopAlliances_LeaderboardPopup", "AllianceLeaderboardTitle_LeaderboardPopup"},
      {"HallOfFameTitle_LeaderboardPopup", "HallOfFameTitle_LeaderboardPopup"},
  };
  // The table is indexed by the kind's number, so its lines must stay in the order of
  // LeaderboardKind: Alliances is 2 and picks the third line. A new kind needs a line here too.
  const Labels& labels = kLabels[static_cast<size_t>(kind)];
  if (ToggleButton* toggle = openTabButton()) toggle->SetAllLabels(T(labels.toggle));
  if (titleText != nullptr) {
    // A player without a current league gets an empty title on the league tab.
    const bool leagueless = kind == LeaderboardKind::League && CurrentLeague(context) == nullptr;
    titleText->SetText(leagueless ? std::string() : T(labels.title));
  }
  if (kind == LeaderboardKind::League) {
    const auto* league = CurrentLeague(context);
    if (leagueIcon != nullptr) {
      const bool shown = league != nullptr && league->icon && !league->icon->empty();
      leagueIcon->SetEnabled(shown);
      if (shown) leagueIcon->SetSprite(ui::MakeSprite(*league->icon, SizeOf(*leagueIcon), "League"));
    }
    if (notEnoughPlayersObject != nullptr) {
      if (ui::Label* note = notEnoughPlayersObject->GetComponentInChildren<ui::Label>(true)) {
        const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
        const int32_t least = config != nullptr && config->root && config->root->leaderboardStorageConfig
                                  ? config->root->leaderboardStorageConfig->minPlayersRequiredForLeaderboardRewards
                                  : 0;
        note->SetText(TimeFormatHelper::Format(T("NotEnoughPlayers_LeaderboardPopup"), {std::to_string(least)}));
      }
      // The note stays hidden until a reply arrives, as only ShowRewards knows the number of
      // players.
      notEnoughPlayersObject->SetActive(false);
    }
  }
  // The tab framework shows and hides the page from its first frame on;
  // until then the page asks for its data if it is the one selected.
  const bool selected = Selected();
  if (titleText != nullptr) titleText->Object().SetActive(selected);
  if (selected && !dataRequestSent_) {
    // Set before the call, so that UpdateActiveState, which checks the same flag, doesn't send a
    // second request.
    dataRequestSent_ = true;
    if (popup != nullptr) popup->RequestData(kind);
  }
}

void LeaderboardTabView::OnEnable() {
  UITab::OnEnable();
  // Starts the countdown that ShowResponse had to put aside. If tasks still can't start,
  // pendingReset_ is kept for the next time the page is enabled.
  if (pendingReset_ && !resetTimerRoutine.IsRunning() && CanStartTasks()) {
    resetTimerRoutine = StartTask(ShowTimeUntilReset(*pendingReset_));
    pendingReset_.reset();
  }
}

void LeaderboardTabView::OnDisable() {
  // The popup moves the title out of the page and under its own title objects, so the title
  // doesn't disappear with the page and has to be hidden here.
  if (titleText != nullptr) titleText->Object().SetActive(false);
}

void LeaderboardTabView::UpdateActiveState() {
  UITab::UpdateActiveState();
  const bool active = ShouldBeActive();
  if (content != nullptr) content->SetActive(active);
  if (titleText != nullptr) titleText->Object().SetActive(active);
  // A tab that is never shown never gets this far, so it sends no request.
  if (!active) return;
  if (!dataRequestSent_) {
    dataRequestSent_ = true;
    if (popup != nullptr) popup->RequestData(kind);
  }
  if (endTimeObject != nullptr) endTimeObject->SetActive(HasEndTime() && !resetUnknown_);
}

void LeaderboardTabView::ShowLoading() {
  if (noResultsText != nullptr) noResultsText->Object().SetActive(false);
  if (loadingIconParent != nullptr) loadingIconParent->SetActive(true);
  // The own row is made invisible through its alpha and not switched off; ShowResponse brings it
  // back the same way.
  if (localPlayerCanvasGroup != nullptr) localPlayerCanvasGroup->SetAlpha(0);
}

void LeaderboardTabView::ShowResponse(int64_t nextResetTime) {
  if (loadingIconParent != nullptr) loadingIconParent->SetActive(false);
  if (localPlayerCanvasGroup != nullptr) localPlayerCanvasGroup->SetAlpha(1);
  // An unset time would read "ends in 0 s" for a season that goes on.
  resetUnknown_ = nextResetTime == 0;
  // Zero means that the reply names no reset time. The flag also keeps UpdateActiveState from
  // showing the end time again when the tab is reopened.
  if (resetUnknown_) {
    if (endTimeObject != nullptr) endTimeObject->SetActive(false);
    return;
  }
  // A countdown that is already running goes on with its own reset time; a later reply doesn't
  // replace it.
  if (!resetTimerRoutine.IsRunning() && endTimeText != nullptr && HasEndTime()) {
    // A hidden page runs no tasks.
    if (CanStartTasks()) {
      resetTimerRoutine = StartTask(ShowTimeUntilReset(nextResetTime));
    } else {
      pendingReset_ = nextResetTime;
    }
  }
}

// Rewrites the remaining time until the reset has passed, then leaves the text at zero and ends.
// ShowResponse and OnEnable start it only if no countdown is running, so two never write the same
// label.
engine::Task<> LeaderboardTabView::ShowTimeUntilReset(int64_t nextResetTime) {
  common::ClockTime& clock = globalContext->serverTime;
  if (endTimeText != nullptr) endTimeText->SetText("");
  const std::string format = T("ResetTime_LeaderboardPopup");
  const ClientLocalisationRepository& texts = *globalContext->localisationRepository;
  for (;;) {
    // Read after each wait, so the text never lags the clock by a wait.
    const int64_t remaining = TimeLeftMs(nextResetTime, clock.GetCurrentTimeLongMs());
    if (remaining <= 0) {
      if (endTimeText != nullptr) {
        endTimeText->SetText(TimeFormatHelper::Format(
            format, {TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(0), texts, true, false)}));
      }
      // With the handle cleared, a later reply can start a new countdown.
      resetTimerRoutine = {};
      co_return;
    }
    if (endTimeText != nullptr) {
      endTimeText->SetText(TimeFormatHelper::Format(
          format, {TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(remaining), texts, true, false)}));
    }
    // At most 10 s apart and at each change of minute; a wait of nothing
    // is the next frame, so the loop always yields.
    const int32_t wait = std::min(TimeSpan::FromMilliseconds(remaining).Seconds(), 10);
    // With 2 min 5 s left the wait is 5 s, which lands on the full minute. There the seconds part
    // is 0, so the loop waits a single frame, and from 1 min 59 s on it waits 10 s again. In the
    // last second it runs each frame.
    if (wait > 0) {
      co_await engine::WaitSeconds(wait);
    } else {
      co_await engine::NextFrame();
    }
  }
}

// Serves both the league and the global board. The list and the own row are handled apart from
// each other, so a template may lack either one.
void LeaderboardTabView::ShowPlayers(const PlayerLeaderboardView& view) {
  if (noResultsText != nullptr) noResultsText->Object().SetActive(view.rows.empty());
  ShowResponse(view.nextResetTime);
  if (elementParent != nullptr) {
    engine::GameObject& parent = *elementParent;
    // Made and filled out of the layout, which is then rebuilt once.
    const bool shown = parent.ActiveSelf();
    // The former state is restored at the end instead of always switching the list on, so a list
    // that was hidden stays hidden.
    parent.SetActive(false);
    ScrollItemManager<LeaderBoardElement>::GetScrollItems(
        playerScrollItems_, static_cast<int32_t>(view.rows.size()), [this, &parent]() -> LeaderBoardElement* {
          engine::GameObject* o = NewRow(LeaderBoardElement::kTemplatePath, parent);
          auto* row = o != nullptr ? o->GetComponent<LeaderBoardElement>() : nullptr;
          // New rows get their context once, when they are made; Init runs for new and reused rows
          // alike.
          if (row != nullptr) row->InitDependencies(*globalContext);
          return row;
        });
    // Bounded by both sizes, since NewRow can fail and there may then be fewer rows than entries.
    for (size_t i = 0; i < view.rows.size() && i < playerScrollItems_.size(); ++i) {
      playerScrollItems_[i]->Init(view.rows[i].row, view.rows[i].rank, true, LeaderBoardPopup::kPopupId);
    }
    // Has to follow the loop above, because Init hides each row's reward.
    if (kind == LeaderboardKind::League) ShowRewards(view.rows.size());
    parent.SetActive(shown);
  } else if (kind == LeaderboardKind::League) {
    // Even without a list, the note about too few players has to be brought up to date.
    ShowRewards(0);
  }
  // The own row is made with the first reply and refilled by later ones.
  if (localPlayerParent != nullptr && localPlayerElement == nullptr) {
    if (engine::GameObject* o = NewRow(LeaderBoardElement::kTemplatePath, *localPlayerParent)) {
      localPlayerElement = o->GetComponent<LeaderBoardElement>();
      if (localPlayerElement != nullptr) localPlayerElement->InitDependencies(*globalContext);
    }
  }
  if (localPlayerElement != nullptr) {
    // Without an own row in the reply the element is hidden but kept, so a later reply can show it
    // again.
    localPlayerElement->Object().SetActive(view.ownRow.has_value());
    if (view.ownRow) {
      // The card cache keeps no trophies for the local player: the own row
      // is made from the profile.
      PlayerInfoTO own = view.ownRow->row;
      UserProfile* me = globalContext->GetLocalPlayerOrNull();
      if (me != nullptr && me->player && me->player->profile) {
        const PlayerProfileService rules;
        // Only the card's data is replaced by the profile's; the rank still comes from the reply.
        // If the context has no profile service, a default one does the conversion.
        own = (globalContext->playerProfileService ? *globalContext->playerProfileService : rules)
                  .CreatePlayerInfoTO(*me->player->profile, me->playerId);
      }
      localPlayerElement->Init(own, view.ownRow->rank, true, LeaderBoardPopup::kPopupId);
    }
  }
}

void LeaderboardTabView::ShowRewards(size_t players) {
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const auto* storage = config != nullptr && config->root && config->root->leaderboardStorageConfig
                            ? &*config->root->leaderboardStorageConfig
                            : nullptr;
  // Without a storage config there is no minimum to miss, so rewards count as allowed.
  const bool enough = storage == nullptr || storage->ShowsLeaderboardRewards(static_cast<int32_t>(players));
  if (notEnoughPlayersObject != nullptr) notEnoughPlayersObject->SetActive(!enough);
  const auto* league = enough ? CurrentLeague(*globalContext) : nullptr;
  // With too few players or no league the vector holds only empty strings, so the loop below hides
  // the rewards of all rows. It has one entry per player in either case, which keeps rewards[i] in
  // range.
  const std::vector<std::string> rewards =
      league != nullptr ? LeagueRewardRows(*league, players) : std::vector<std::string>(players);
  for (size_t i = 0; i < players && i < playerScrollItems_.size(); ++i) {
    if (rewards[i].empty()) {
      playerScrollItems_[i]->HideReward();
    } else {
      playerScrollItems_[i]->ShowReward(rewards[i]);
    }
  }
}

// The own alliance is shown from the local profile where that is possible, otherwise from the
// reply.
void LeaderboardTabView::ShowAlliances(const AllianceLeaderboardView& view) {
  ShowResponse(view.nextResetTime);
  if (elementParent != nullptr) {
    engine::GameObject& parent = *elementParent;
    ScrollItemManager<LeaderboardAllianceElement>::GetScrollItems(
        listItems_, static_cast<int32_t>(view.rows.size()), [this, &parent]() -> LeaderboardAllianceElement* {
          engine::GameObject* o = NewRow(LeaderboardAllianceElement::kTemplatePath, parent);
          return o != nullptr ? o->GetComponent<LeaderboardAllianceElement>() : nullptr;
        });
  }
  for (size_t i = 0; i < view.rows.size() && i < listItems_.size(); ++i) {
    listItems_[i]->Init(*globalContext, view.rows[i].row, view.rows[i].rank, LeaderBoardPopup::kPopupId);
  }
  if (localPlayerParent != nullptr) {
    // Here the parent itself is switched, unlike on the player boards, where only the row inside
    // it is.
    localPlayerParent->SetActive(view.ownRow.has_value());
    // The row is made only once a reply has an own alliance to put in it.
    if (view.ownRow && localAllianceElement == nullptr) {
      if (engine::GameObject* o = NewRow(LeaderboardAllianceElement::kTemplatePath, *localPlayerParent)) {
        localAllianceElement = o->GetComponent<LeaderboardAllianceElement>();
      }
    }
  }
  if (view.ownRow && localAllianceElement != nullptr) {
    AllianceSearchInfo own = view.ownRow->row;
    UserProfile* me = globalContext->GetLocalPlayerOrNull();
    if (globalContext->allianceService && me != nullptr && me->player && me->player->playerAlliance) {
      // Replaces just the alliance's data; the rank passed on below is still the reply's.
      own = globalContext->allianceService->CreateAllianceInfo(*me->player->playerAlliance);
    }
    localAllianceElement->Init(*globalContext, own, view.ownRow->rank, LeaderBoardPopup::kPopupId);
  }
  if (noResultsText != nullptr) noResultsText->Object().SetActive(view.rows.empty());
}

void LeaderboardTabView::ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons) {
  // ShowResponse isn't used because a finished season has no reset time; the loading state is
  // ended here directly.
  if (loadingIconParent != nullptr) loadingIconParent->SetActive(false);
  if (localPlayerCanvasGroup != nullptr) localPlayerCanvasGroup->SetAlpha(1);
  if (elementParent != nullptr) {
    // Headers and rows share one parent in season order, so the list is emptied and built anew
    // instead of being refilled like the other boards.
    for (size_t i = elementParent->ChildCount(); i-- > 0;) elementParent->Child(i)->Destroy();
    // The pattern is read once for all headers; without a UI system it falls back to month, day
    // and year.
    const std::string pattern = [&] {
      const ui::UiSystem* system = ui::UiSystem::Of(GetEngine());
      return system != nullptr ? system->GetScreen().shortDatePattern : std::string("M/d/yyyy");
    }();
    for (const HallOfFameSeason& season : seasons) {
      ui::RectTransform& header = ui::CreateUiObject(*elementParent, "SeasonHeader");
      header.SetSizeDelta({0, 48});
      ui::Label& label = header.Object().AddComponent<ui::Label>();
      label.SetFontSize(28);
      label.SetColor({1, 0.86f, 0.35f, 1});
      label.SetRaycastTarget(false);
      label.SetText(TimeFormatHelper::Format(headerTextTemplate,
                                             {TimeFormatHelper::ShowDate(season.storedTime, pattern)}));
      for (const RankedPlayer& player : season.rows) {
        engine::GameObject* o = NewRow(LeaderBoardElement::kTemplatePath, *elementParent);
        auto* row = o != nullptr ? o->GetComponent<LeaderBoardElement>() : nullptr;
        // A row that can't be made is left out, and the season goes on with the next player.
        if (row == nullptr) continue;
        row->InitDependencies(*globalContext);
        // Passing false selects the trophies instead of the medals of a running board.
        row->Init(player.row, player.rank, false, LeaderBoardPopup::kPopupId);
      }
    }
  }
  if (noResultsText != nullptr) noResultsText->Object().SetActive(seasons.empty());
}

// Reads the rows back from the parent, as this tab keeps no list of them. Season headers have no
// LeaderBoardElement and so drop out.
std::vector<LeaderBoardElement*> LeaderboardTabView::HallOfFameRows() const {
  std::vector<LeaderBoardElement*> rows;
  if (elementParent == nullptr) return rows;
  for (size_t i = 0; i < elementParent->ChildCount(); ++i) {
    engine::GameObject* child = elementParent->Child(i);
    // Children destroyed by a refill can still be listed under the parent, so they are skipped.
    if (child->IsDestroyed()) continue;
    if (auto* row = child->GetComponent<LeaderBoardElement>()) rows.push_back(row);
  }
  return rows;
}

// ---------------------------------------------------------------- popup

// What the flows show, passed on to the popup while it is open.
class LeaderBoardPopup::Screen final : public SocialScreenUi {
 public:
  explicit Screen(LeaderBoardPopup& popup) : popup_(&popup) {}
  void ShowPlayerLeaderboard(const PlayerLeaderboardView& view) override {
    // Any player board other than the league's goes to the global players tab.
    const auto kind =
        view.tab == ::LeaderboardTab::League ? LeaderboardKind::League : LeaderboardKind::GlobalPlayers;
    if (LeaderboardTabView* tab = TabOf(kind)) tab->ShowPlayers(view);
  }
  void ShowAllianceLeaderboard(const AllianceLeaderboardView& view) override {
    if (LeaderboardTabView* tab = TabOf(LeaderboardKind::Alliances)) tab->ShowAlliances(view);
  }
  void ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons) override {
    if (LeaderboardTabView* tab = TabOf(LeaderboardKind::HallOfFame)) tab->ShowHallOfFame(seasons);
  }

 private:
  // Null when the popup is gone or has no tab of this kind; the callers above then drop the reply.
  LeaderboardTabView* TabOf(LeaderboardKind kind) const {
    LeaderBoardPopup* popup = popup_.Get();
    return popup != nullptr ? popup->Tab(kind) : nullptr;
  }
  // Weak, because the popup owns this object and a reply may arrive after the popup has been
  // destroyed.
  engine::WeakRef<LeaderBoardPopup> popup_;
};

void LeaderBoardPopup::InitDependencies(GlobalContext& context) {
  // Without flow services tabs_ stays empty and RequestData does nothing, but the popup still sets
  // up its labels and tabs.
  if (FlowServices* flows = context.GetFlowServices()) {
    screen_ = std::make_shared<Screen>(*this);
    // LeaderboardTabs is given *screen_, so the screen must exist first, and Close and OnDestroy
    // release the two in the opposite order.
    tabs_ = LeaderboardTabs::Create(SocialLogicHandler(flows->client, flows->rpc), *screen_);
  }
  if (globalToggleButton != nullptr) {
    globalToggleButton->SetAllLabels(context.localisationRepository
                                         ? context.localisationRepository->GetTranslation("GlobalRegion_LeaderboardPopup")
                                         : "GlobalRegion_LeaderboardPopup");
  }
  for (LeaderboardTabView* tab : subLeaderboards) {
    if (tab == nullptr) continue;
    // From here on a selected tab may call RequestData, which is why tabs_ is filled before this
    // loop.
    tab->InitDependencies(context, *this);
    // The frame moves the popup's title objects; the tabs' titles go with them.
    if (ui::RectTransform* titles = GetTitleObjects()) {
      if (tab->titleText != nullptr) tab->titleText->Object().SetParent(&titles->Object());
    }
  }
  if (hallOfFameToggleButton != nullptr) {
    engine::WeakRef<LeaderBoardPopup> self(this);
    hallOfFameToggleButton->onValueChanged.AddListener([self](bool on) {
      if (LeaderBoardPopup* popup = self.Get()) popup->OnHallOfFameToggled(on);
    });
  }
}

// Both the popup's own colour and the colour changer are switched in either direction, so leaving
// the hall of fame brings the normal colours back.
void LeaderBoardPopup::OnHallOfFameToggled(bool hallOfFameSelected) {
  SetAlternateColor(hallOfFameSelected);
  if (colorChanger != nullptr) {
    if (hallOfFameSelected) {
      colorChanger->UseAlternateColor();
    } else {
      colorChanger->ResetColor();
    }
  }
}

// Returns the first tab of the kind. A template may leave a tab out, so null has to be expected.
LeaderboardTabView* LeaderBoardPopup::Tab(LeaderboardKind kind) const {
  for (LeaderboardTabView* tab : subLeaderboards) {
    if (tab != nullptr && tab->kind == kind) return tab;
  }
  return nullptr;
}

void LeaderBoardPopup::RequestData(LeaderboardKind kind) {
  // tabs_ is empty without flow services and after Close; a request is then dropped silently.
  if (!tabs_) return;
  switch (kind) {
    case LeaderboardKind::League: tabs_->ShowLeague(); break;
    case LeaderboardKind::GlobalPlayers: tabs_->ShowGlobalPlayers(); break;
    case LeaderboardKind::Alliances: tabs_->ShowAlliances(); break;
    case LeaderboardKind::HallOfFame: tabs_->ShowHallOfFame(); break;
  }
}

void LeaderBoardPopup::Close() {
  // Released before the base class closes the popup, so nothing more is requested while it goes
  // away.
  tabs_.reset();
  screen_.reset();
  ColorChangingUIPopup::Close();
}

void LeaderBoardPopup::OnDestroy() {
  // Covers a popup that is destroyed without Close. After a Close both pointers are already empty
  // and the resets do nothing.
  tabs_.reset();
  screen_.reset();
}

void LeaderboardDialogOpener::InitDialogOpener() {
  if (button == nullptr) return;
  if (localisation != nullptr) UIHelper::SetControlLabel(&button->Object(), "LeaderboardButton_MapPanel", *localisation);
  // Keeps a repeated initialisation from opening several popups with one click.
  button->onClick.RemoveAllListeners();
  engine::WeakRef<LeaderboardDialogOpener> self(this);
  button->onClick.AddListener([self] {
    LeaderboardDialogOpener* opener = self.Get();
    // rootUI is checked at the click and not during initialisation, so it may be set later than
    // the listener.
    if (opener == nullptr || opener->rootUI == nullptr) return;
    opener->rootUI->ShowPopup<UIPopup>(PopUpDialog::kColourChangingFrame, LeaderBoardPopup::kTemplatePath, {});
  });
}
