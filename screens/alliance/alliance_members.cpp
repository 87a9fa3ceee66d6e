/*
 * Turns a list of alliance members into rows in two steps, joined by the player cache in
 * localPlayer. GetMissingPlayerInfosAndShowMembers asks for the cards that cache lacks; the reply
 * reaches OnPlayerInfos, which fills the cache, sorts the members and passes them to
 * ShowAllianceMembers, where each row reads its card back from the cache. InitDependencies has to
 * run first, since the fetch returns early without its pointers. The loading icon and the list's
 * alpha change together: ShowEmpty sets the waiting look, ShowAllianceMembers ends it.
 */
#include "screens/alliance/alliance_members.h"

#include <algorithm>
#include <utility>

#include "foundation/common/enum_names.h"
#include "foundation/common/logger.h"
#include "net/flows/flows_ui.h"
#include "net/social/social_logic.h"
#include "player/player_services.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/profile/profile_popup.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/scroll_items.h"

namespace ui = platform::ui;
using trelk::game::model::AlliancePlayerInfo;
using trelk::game::model::PlayerInfoTO;

void AllianceMemberElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  rootUI = context.GetRootUI();
  if (playerDisplay != nullptr) playerDisplay->InitDependencies(context);
}

// Combines two sources: role and trophies come from the alliance's member entry, while name, level
// and portrait come from the player card. Absent optional fields become empty strings.
void AllianceMemberElement::Init(const AlliancePlayerInfo& member, int32_t position, const PlayerInfoTO& card,
                                 const std::string& parentPopup) {
  playerInfo = card;
  parentPopupId = parentPopup;
  if (playerDisplay != nullptr) {
    playerDisplay->ShowPlayer(card.playerId.value_or(""), card.name.value_or(""), card.level,
                              card.portrait.value_or(""), member.trophyCount, std::nullopt, nullptr);
  }
  if (playerRole != nullptr && localisationRepository != nullptr) {
    playerRole->SetText(localisationRepository->GetEnum(common::NameOf(member.allianceRole)));
  }
  if (resultPositionText != nullptr) resultPositionText->SetText(std::to_string(position));
  if (button != nullptr) {
    // Init can run again on the same row with another member. Without clearing, each run would add
    // a listener and one click would open several profiles.
    button->onClick.RemoveAllListeners();
    platform::engine::WeakRef<AllianceMemberElement> self(this);
    button->onClick.AddListener([self] {
      if (AllianceMemberElement* row = self.Get()) row->OnClicked();
    });
  }
}

void AllianceMemberElement::OnClicked() {
  if (rootUI == nullptr) return;
  const std::string playerId = playerInfo.playerId.value_or("");
  // The popup opens after the frame's delay: it must not reach back into this row.
  std::function<void(PlayerProfilePopup*)> opened = [playerId](PlayerProfilePopup* popup) {
    if (popup == nullptr) return;
    popup->Init(playerId);
    popup->setAllianceControlsActive(true);
    if (popup->allianceDisplay != nullptr) popup->allianceDisplay->setButtonInteractable(false);
  };
  // ShowAllianceMembers passes an empty parent id, so the rows of the list take this branch.
  if (parentPopupId.empty()) {
    rootUI->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath, std::move(opened));
  } else {
    rootUI->ShowPopupAsChild<PlayerProfilePopup>(parentPopupId, PlayerProfilePopup::kTemplatePath, false,
                                                 std::move(opened), PopUpDialog::kDefaultFrame);
  }
}

// "Member42" gives "42", a plain "42" stays as it is, and an absent id gives an empty string,
// which the fetch skips.
std::string AllianceMemberLister::PlayerIdOf(const std::optional<std::string>& memberId) {
  const std::string id = memberId.value_or("");
  return id.starts_with(kMemberPrefix) ? id.substr(kMemberPrefix.size()) : id;
}

// Role outranks trophies: someone of a higher role with 10 trophies stands before someone of a
// lower role with 900. The role test compares the enum's values, so the order of the list depends
// on the order of those values. Members equal in both keep their incoming order, as the sort is
// stable. Both comparisons must stay strict, because std::stable_sort requires that equal elements
// compare false.
void AllianceMemberLister::SortMembers(Members& members) {
  std::stable_sort(members.begin(), members.end(), [](const AlliancePlayerInfo& a, const AlliancePlayerInfo& b) {
    if (a.allianceRole != b.allianceRole) return a.allianceRole > b.allianceRole;
    return a.trophyCount > b.trophyCount;
  });
}

void AllianceMemberLister::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  localisationRepository = context.localisationRepository.get();
  localPlayer = context.GetLocalPlayerOrNull();
  rootUI = context.GetRootUI();
  if (ui::Label* title = titleText.Get(); title != nullptr && localisationRepository != nullptr) {
    title->SetText(localisationRepository->GetTranslation("MemberCount_AllianceMembers"));
  }
  // A repeated call keeps the icon that already exists instead of adding a second one.
  if (loadingIconParent != nullptr && uiHelper != nullptr && loadingIcon_ == nullptr) {
    loadingIcon_ = uiHelper->ShowLoadingIcon(loadingIconParent->Object());
  }
}

// Alpha 0 only makes the rows invisible: those of the last list stay in allianceMemberItems until
// ShowAllianceMembers runs again.
void AllianceMemberLister::ShowEmpty() {
  if (loadingIcon_ != nullptr) loadingIcon_->SetActive(true);
  if (memberParentCanvasGroup != nullptr) memberParentCanvasGroup->SetAlpha(0);
}

void AllianceMemberLister::GetMissingPlayerInfosAndShowMembers(const Members& members) {
  if (globalContext == nullptr || localPlayer == nullptr || localPlayer->player == nullptr ||
      globalContext->GetGameConfig() == nullptr) {
    return;
  }
  GameRpcService* rpc = globalContext->GetGameRpcService();
  FlowServices* flows = globalContext->GetFlowServices();
  // One of the two is enough; when both exist, the client and rpc of the flow services are used.
  if (flows == nullptr && rpc == nullptr) {
    common::MWLogger::Warn("alliance members without a backend session: nothing sent");
    return;
  }
  std::vector<std::string> missing;
  for (const AlliancePlayerInfo& member : members) {
    const std::string id = PlayerIdOf(member.memberId);
    if (id.empty()) continue;
    if (localPlayer->GetPlayerInfoById(id) == nullptr) missing.push_back(id);
  }
  // Asked even when nothing is missing: the reply is what shows the list.
  SocialLogicHandler social = flows != nullptr ? SocialLogicHandler(flows->client, flows->rpc)
                                               : SocialLogicHandler(*globalContext, *rpc);
  platform::engine::WeakRef<AllianceMemberLister> self(this);
  // The list is captured by value because the reply comes later, when the caller's vector may be
  // gone; AlliancePanel, for one, passes a temporary. The weak reference drops the reply if the
  // lister no longer exists.
  social.GetPlayerInfos(std::move(missing), [self, members](const std::vector<PlayerInfoTO>& infos,
                                                            const std::vector<std::string>& invalid) {
    if (AllianceMemberLister* lister = self.Get()) lister->OnPlayerInfos(members, infos, invalid);
  });
}

void AllianceMemberLister::OnPlayerInfos(Members members, const std::vector<PlayerInfoTO>& infos,
                                         const std::vector<std::string>& invalid) {
  if (localPlayer == nullptr) return;
  // Caching has to come before showing, as ShowAllianceMembers finds the new cards only through
  // the cache.
  localPlayer->CachePlayerInfos(infos, invalid);
  SortMembers(members);
  ShowAllianceMembers(std::move(members));
}

void AllianceMemberLister::ShowAllianceMembers(Members members) {
  ui::RectTransform* parent = memberParent;
  const MemberTemplate& make = memberTemplate;
  GlobalContext* context = globalContext;
  // Brings the row list in line with the member count; the factory is there for rows that have to
  // be made, and gives each its dependencies before Init uses them.
  ScrollItemManager<AllianceMemberElement>::GetScrollItems(
      allianceMemberItems, static_cast<int32_t>(members.size()),
      [parent, &make, context]() -> AllianceMemberElement* {
        if (parent == nullptr || !make || context == nullptr) return nullptr;
        AllianceMemberElement& row = make(parent->Object());
        row.InitDependencies(*context);
        return &row;
      });
  size_t i = 0;
  // Row i and member i belong together, so a member without a card is erased from both lists, and
  // i advances only past a row that was kept. With A, B, C and no card for B, A gets position 1,
  // B's row goes, C slides to index 1 and gets position 2.
  while (i < allianceMemberItems.size() && i < members.size()) {
    const PlayerInfoTO* card = localPlayer->GetPlayerInfoById(PlayerIdOf(members[i].memberId));
    if (card != nullptr) {
      allianceMemberItems[i]->Init(members[i], static_cast<int32_t>(i + 1), *card, "");
      ++i;
      continue;
    }
    // Left out: the rows after it move up, so the positions stay consecutive.
    allianceMemberItems[i]->Object().SetActive(false);
    allianceMemberItems[i]->Object().Destroy();
    // The pointer leaves the list along with the row, so no later pass touches a destroyed object.
    allianceMemberItems.erase(allianceMemberItems.begin() + static_cast<std::ptrdiff_t>(i));
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Reached for an empty list too, so an alliance without members to show does not stay in the
  // loading look.
  if (loadingIcon_ != nullptr) loadingIcon_->SetActive(false);
  if (memberParentCanvasGroup != nullptr) memberParentCanvasGroup->SetAlpha(1);
}
