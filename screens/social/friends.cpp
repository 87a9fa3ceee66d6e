/*
 * Shows the friends page: a connect and invite panel, and a list of friends fetched page by page.
 * FriendsPanel::InitPanel wires the buttons, hands the lister its context and starts the first
 * request; each reply goes through OnPage into friendsInfo_, and ShowFriends turns that into rows.
 * Update then asks for further pages or, after a set interval, starts over. A generation number
 * ties replies to the listing that asked for them. Callbacks hold weak references, because
 * replies, logins and popups can outlast the page.
 */
#include "screens/social/friends.h"

#include <algorithm>
#include <set>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/backend/login_commands.h"
#include "net/flows/flows_ui.h"
#include "net/login/secure_storage.h"
#include "net/social/social_logic.h"
#include "net/social/social_screens.h"
#include "player/audits.h"
#include "screens/cards/player_element.h"
#include "screens/home/home_pages.h"
#include "screens/profile/profile_popup.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/panel_button.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
namespace proto = trelk::game::proto;
using trelk::game::model::PlayerInfoTO;

namespace {

std::optional<SocialLogicHandler> SocialOf(GlobalContext* context) {
  if (context == nullptr) return std::nullopt;
  if (FlowServices* flows = context->GetFlowServices()) return SocialLogicHandler(flows->client, flows->rpc);
  // Before the session's flows exist (or without them), the bound backend.
  if (GameRpcService* rpc = context->GetGameRpcService()) return SocialLogicHandler(*context, *rpc);
  return std::nullopt;
}

// Points into the current configuration, so callers look it up at each use and do not keep it.
// Null when the configuration, its root or its friends part is missing.
const trelk::gameconfig::FriendsConfig* FriendsConfigOf(GlobalContext* context) {
  const trelk::gameconfig::GameConfig* config = context != nullptr ? context->GetGameConfig() : nullptr;
  if (config == nullptr || !config->root || !config->root->friendsConfig) return nullptr;
  return &*config->root->friendsConfig;
}

// Without a repository the key itself is shown.
std::string TranslateIn(const ClientLocalisationRepository* l, std::string_view key) {
  return l != nullptr ? l->GetTranslation(key) : std::string(key);
}

void SetActive(engine::GameObject* o, bool active) {
  if (o != nullptr) o->SetActive(active);
}

trelk::game::model::PlayerTO* PlayerOf(GlobalContext& context) {
  UserProfile* profile = context.GetLocalPlayerOrNull();
  return profile != nullptr ? profile->player.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- row

void FriendsMemberElement::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  if (playerDisplay != nullptr) playerDisplay->InitDependencies(globalContext);
}

// Rows are reused for other friends, so everything shown is written again here. InitDependencies
// has to come first: without the context the friend counts as offline and a click opens nothing.
void FriendsMemberElement::Init(int32_t position, const PlayerInfoTO& info, const std::string& parentPopupId) {
  playerInfo_ = info;
  parentPopupId_ = parentPopupId;
  // The card escapes the name itself.
  if (playerDisplay != nullptr) {
    playerDisplay->ShowPlayer(info.playerId.value_or(""), info.name.value_or(""), info.level,
                              info.portrait.value_or(""), info.trophyCount, std::nullopt, nullptr);
  }
  if (resultPositionText != nullptr) resultPositionText->SetText(std::to_string(position));
  const trelk::gameconfig::FriendsConfig* config = FriendsConfigOf(globalContext_);
  // Judged once, against server time, when the row is filled; the mark changes at the next Init,
  // not by itself.
  online_ = config != nullptr && globalContext_ != nullptr &&
            config->IsOnline(info.lastPollTime, globalContext_->serverTime.GetCurrentTimeLongMs());
  SetActive(onlineImage, online_);
  SetActive(offlineImage, !online_);
  if (button == nullptr) return;
  // A reused row comes through here at each showing; without this, one click would open the
  // profile several times.
  button->onClick.RemoveAllListeners();
  engine::WeakRef<FriendsMemberElement> self(this);
  button->onClick.AddListener([self] {
    if (FriendsMemberElement* row = self.Get()) row->OpenProfile();
  });
}

void FriendsMemberElement::OpenProfile() {
  RootUI* root = globalContext_ != nullptr ? globalContext_->GetRootUI() : nullptr;
  if (root == nullptr || !playerInfo_.playerId) return;
  // Copied so that the popup's callback does not depend on this row, which may by then show
  // another friend or be gone.
  const std::string playerId = *playerInfo_.playerId;
  auto opened = [playerId](PlayerProfilePopup* popup) {
    if (popup != nullptr) popup->Init(playerId);
  };
  // With a parent id the profile opens as a child of that popup, otherwise on its own.
  if (!parentPopupId_.empty()) {
    root->ShowPopupAsChild<PlayerProfilePopup>(parentPopupId_, PlayerProfilePopup::kTemplatePath, false, opened,
                                               "UI/PopupDialogs/PopupDialog");
  } else {
    root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath, opened);
  }
}

// ---------------------------------------------------------------- list

std::string FriendsLister::Translate(std::string_view key) const {
  return TranslateIn(globalContext_ != nullptr ? globalContext_->localisationRepository.get() : nullptr, key);
}

void FriendsLister::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  if (titleText != nullptr) titleText->SetText(Translate("Friends_MembersTitle"));
  if (noFriendsMessage != nullptr) noFriendsMessage->Object().SetActive(false);
  ShowLoading();
}

// Asks for the page that starts after the friends already held: with 40 held, the start index is
// 40. The rows change when the reply reaches OnPage, or at once when no request can be made.
void FriendsLister::GetAndShowFriends() {
  if (globalContext_ == nullptr || globalContext_->GetLocalPlayerOrNull() == nullptr) return;
  auto social = SocialOf(globalContext_);
  // Cleared before the request, so Update does not ask for the same page again on each frame while
  // the reply is on its way.
  nextPageDue_ = false;
  if (!social) {
    ShowFriends();
    return;
  }
  lastGetFriendsTime_ = globalContext_->serverTime.GetCurrentTimeLongMs();
  engine::WeakRef<FriendsLister> self(this);
  // Captured by value: the reply carries the generation that was current when it was asked for.
  const uint64_t generation = generation_;
  const bool sent = social->GetFriends(static_cast<int32_t>(friendsInfo_.size()),
                                      [self, generation](const SocialLogicHandler::Infos& page) {
                                        if (FriendsLister* lister = self.Get()) lister->OnPage(generation, page);
                                      });
  // Without a friends configuration no reply will come: show what is held.
  if (!sent) ShowFriends();
}

void FriendsLister::OnPage(uint64_t generation, const std::vector<PlayerInfoTO>& page) {
  // Refresh has raised the number since this was asked; adding the page would mix an old listing
  // into the new one.
  if (generation != generation_ || globalContext_ == nullptr) return;
  // A friend already held is not added twice: a backend that answers every
  // start index with the same page would otherwise never end the listing.
  std::set<std::string> held;
  // Friends without an id all share the empty key, so at most one of them is held.
  for (const PlayerInfoTO& f : friendsInfo_) held.insert(f.playerId.value_or(""));
  size_t added = 0;
  for (const PlayerInfoTO& f : page) {
    if (friendsInfo_.size() >= kMaxFriends) break;
    // insert also records the new id, so a friend repeated within one page is dropped too.
    if (!held.insert(f.playerId.value_or("")).second) continue;
    friendsInfo_.push_back(f);
    ++added;
  }
  auto social = SocialOf(globalContext_);
  const std::optional<int32_t> pageSize = social ? social->FriendsPageSize() : std::nullopt;
  // Another page is due after a full page that brought someone new, while there is room. With a
  // page size of 20, a reply of 20 with 3 new friends asks again; a reply of 12, or 20 already
  // held, ends the listing. An unknown page size also ends it.
  nextPageDue_ = pageSize && !page.empty() && static_cast<int32_t>(page.size()) == *pageSize && added > 0 &&
                 friendsInfo_.size() < kMaxFriends;
  // The whole page is cached, including friends skipped above, so their records are brought up to
  // date.
  if (UserProfile* profile = globalContext_->GetLocalPlayerOrNull()) profile->CachePlayerInfos(page);
  ShowLoading();
  ShowFriends();
}

void FriendsLister::ShowLoading() {
  SetActive(loadingIconParent, true);
  // The rows are made transparent, not removed, so ShowFriends can reuse them.
  if (memberParentCanvasGroup != nullptr) memberParentCanvasGroup->SetAlpha(0);
}

void FriendsLister::Refresh() {
  ShowLoading();
  // Raised before the new request, so replies still on their way belong to the old number.
  // Clearing the list also brings the start index back to 0.
  ++generation_;
  friendsInfo_.clear();
  GetAndShowFriends();
}

std::vector<FriendsMemberElement*> FriendsLister::Rows() const {
  std::vector<FriendsMemberElement*> rows;
  if (memberParent == nullptr) return rows;
  engine::GameObject& parent = memberParent->Object();
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    engine::GameObject* child = parent.Child(i);
    // ShowFriends keeps spare rows as inactive children; they are not part of the visible list.
    if (child == nullptr || child->IsDestroyed() || !child->ActiveSelf()) continue;
    if (FriendsMemberElement* row = child->GetComponent<FriendsMemberElement>()) rows.push_back(row);
  }
  return rows;
}

// Matches the rows under memberParent to the sorted friends, making rows when there are too few
// and hiding the surplus. It reads the context unchecked, so callers must have made sure it is
// set.
void FriendsLister::ShowFriends() {
  const std::vector<FriendRow> sorted =
      FriendRows(friendsInfo_, FriendsConfigOf(globalContext_), globalContext_->serverTime.GetCurrentTimeLongMs());
  if (memberParent != nullptr) {
    engine::GameObject& parent = memberParent->Object();
    std::vector<FriendsMemberElement*> all;
    // Hidden rows are collected too, as they are the first to be reused.
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      engine::GameObject* child = parent.Child(i);
      if (child == nullptr || child->IsDestroyed()) continue;
      if (FriendsMemberElement* row = child->GetComponent<FriendsMemberElement>()) all.push_back(row);
    }
    TemplateRef made = globalContext_->templatePool ? globalContext_->templatePool->LoadTemplate(memberTemplate)
                                                    : nullptr;
    while (all.size() < sorted.size() && made != nullptr) {
      engine::GameObject& o = made->Instantiate(&parent);
      FriendsMemberElement* row = o.GetComponent<FriendsMemberElement>();
      if (row == nullptr) {
        o.Destroy();
        // Without this the loop would never end, since a template without the component adds
        // nothing to the count.
        break;
      }
      row->InitDependencies(*globalContext_);
      all.push_back(row);
    }
    // With five rows and three friends, the first three rows get positions 1 to 3 and the last two
    // are hidden.
    for (size_t i = 0; i < all.size(); ++i) {
      const bool used = i < sorted.size();
      all[i]->Object().SetActive(used);
      if (used) all[i]->Init(static_cast<int32_t>(i + 1), sorted[i].info);
    }
  }
  SetActive(loadingIconParent, false);
  if (memberParentCanvasGroup != nullptr) memberParentCanvasGroup->SetAlpha(1);
  if (noFriendsMessage != nullptr) {
    // Set both ways, so the message goes away again once there are friends.
    noFriendsMessage->Object().SetActive(sorted.empty());
    if (sorted.empty()) noFriendsMessage->SetText(Translate("Friends_NoFriendsMessage"));
  }
}

void FriendsLister::Update() {
  if (globalContext_ == nullptr) return;
  // A due page goes ahead of the timed refresh and does not depend on the panel shown, so a
  // listing under way is finished first.
  if (nextPageDue_) {
    GetAndShowFriends();
    return;
  }
  const auto* home = dynamic_cast<const IHomeScreen*>(mainDialog);
  // The timed refresh runs only while the friends panel is the selected one.
  if (home == nullptr || home->GetCurrentlySelectedPanel() != PanelType::Friends) return;
  const trelk::gameconfig::FriendsConfig* config = FriendsConfigOf(globalContext_);
  if (config == nullptr) return;
  const int64_t now = globalContext_->serverTime.GetCurrentTimeLongMs();
  // The interval is in seconds and the clock in milliseconds: 30 means more than 30000 ms since
  // the last request. It is widened to 64 bits before the multiplication so that a large setting
  // cannot overflow. Requests for further pages also restart the count.
  if (now - lastGetFriendsTime_ > int64_t{config->secondsBetweenGetFriendsCheck} * 1000) Refresh();
}

// ---------------------------------------------------------------- page

namespace {

// Runs on the global context: the page may be gone when the login or the
// backend's answer arrives, and then only the player's records change.
engine::Task<> LinkFacebookAccount(engine::WeakRef<FriendsPanel> page, GlobalContext& context) {
  const engine::WeakRef<GlobalContext> owner(&context);
  FacebookComponent* facebook = context.facebookComponent;
  if (facebook != nullptr && !facebook->IsLoggedIn()) {
    // Shared with the login callback, so the flag outlives whichever of the two ends first.
    auto finished = std::make_shared<bool>(false);
    facebook->FBLogin([finished] { *finished = true; });
    while (!*finished) co_await engine::WaitSeconds(FriendsPanel::kLoginCheckSeconds);
  }
  // Each way out below ends in this call, which sets the buttons from the login state as it is
  // then; ConnectToFacebook had shown "connected" in advance.
  const auto buttons = [page] {
    if (FriendsPanel* p = page.Get()) p->InitButtons();
  };
  // Read after the wait, since a login can take long enough for the player's records to change.
  trelk::game::model::PlayerTO* player = PlayerOf(context);
  const std::string linked =
      player != nullptr && player->linkedAccounts ? player->linkedAccounts->linkedFacebookId.value_or("") : "";
  // Asked again because the callback says that the login ended, not that it succeeded.
  const bool loggedIn = facebook != nullptr && facebook->IsLoggedIn();
  const std::string userId = loggedIn ? facebook->UserId() : std::string();
  const ClientLocalisationRepository* l = context.localisationRepository.get();
  GameRpcService* rpc = context.GetGameRpcService();
  // The attach command is sent just when the player has no linked account yet.
  if (loggedIn && linked.empty() && rpc != nullptr) {
    // The account's id goes with its token, which the backend checks it
    // against.
    auto command = std::make_shared<AttachFacebookCommand>(userId, facebook->AccessToken());
    // The task ends before the reply comes, so the callback captures copies and a weak reference
    // to the context, and none of the task's locals by reference.
    command->OnResponded = [owner, buttons, userId](const proto::RespAttachFacebookLogin& reply) {
      GlobalContext* ctx = owner.Get();
      if (ctx == nullptr) return;
      if (reply.attachStatus == proto::AttachFacebookStatus::Attached) {
        if (SecureStorage* storage = ctx->secureStorage.get(); storage != nullptr && !userId.empty()) {
          // Written just when the id differs, which spares the storage a needless write.
          if (storage->GetFacebookId() != userId) storage->SetFacebookId(userId);
        }
        // The local record is updated at once, so a later connect finds the account linked and
        // does not attach it again.
        if (trelk::game::model::PlayerTO* p = PlayerOf(*ctx)) p->linkedAccounts.GetOrCreate().linkedFacebookId = userId;
        buttons();
        return;
      }
      // The logout comes before buttons(), which reads the login state; in the other order the
      // page would still show the account as connected.
      if (ctx->facebookComponent != nullptr) ctx->facebookComponent->FBLogout();
      const char* message = reply.attachStatus == proto::AttachFacebookStatus::FacebookAccountAlreadyUsed
                                ? "Facebook_FacebookAccountAlreadyLinked"
                            : reply.attachStatus == proto::AttachFacebookStatus::GameAccountAlreadyUsed
                                ? "Facebook_GameAccountAlreadyLinked"
                                : "Facebook_FailedToLink";
      if (RootUI* root = ctx->GetRootUI()) {
        if (ConfirmationPopup* popup = root->ShowConfirmationPopup()) {
          const ClientLocalisationRepository* loc = ctx->localisationRepository.get();
          popup->InitOKMessage(TranslateIn(loc, "Facebook_CouldNotLinkTitle"), TranslateIn(loc, message), {});
        }
      }
      buttons();
    };
    command->OnFailed = [buttons](const net::rpc::RpcResponse&) { buttons(); };
    rpc->ExecuteCmd(std::move(command), false);
    co_return;
  }
  // Nothing to attach: either the login did not succeed or this account is the linked one. The
  // buttons are set again after a second.
  if (!loggedIn || userId == linked) {
    co_await engine::WaitSeconds(1.0);
    buttons();
    co_return;
  }
  // What remains is a login whose id differs from the linked one. It is ended, and the player is
  // told why.
  facebook->FBLogout();
  if (RootUI* root = context.GetRootUI()) {
    if (ConfirmationPopup* popup = root->ShowConfirmationPopup()) {
      popup->InitOKMessage(TranslateIn(l, "Facebook_InvalidAccountTitle"), TranslateIn(l, "Facebook_InvalidAccountMessage"),
                           {});
    }
  }
  buttons();
}

}  // namespace

void FriendsPanel::InitPanel() {
  if (globalContext == nullptr) return;
  uiHelper_ = globalContext->uiHelper.get();
  localPlayer_ = globalContext->GetLocalPlayerOrNull();
  localisation_ = globalContext->localisationRepository.get();
  // InitPanel may run again on the same buttons, so the old listeners go before the new ones are
  // added below.
  for (ui::Button* b : {connectButton, addFriendsButton}) {
    if (b != nullptr) b->onClick.RemoveAllListeners();
  }
  // The page may still be hidden here: its buttons' labels are written
  // whether shown or not.
  for (const auto& [button, key] : {std::pair{addFriendsButton, "Facebook_AddFriends"},
                                    std::pair{connectButton, "Facebook_Connect"}}) {
    ui::Label* label = button != nullptr ? button->Object().GetComponentInChildren<ui::Label>(true) : nullptr;
    if (label != nullptr) label->SetText(TranslateIn(localisation_, key));
  }
  if (connectMessage != nullptr) connectMessage->SetText(TranslateIn(localisation_, "Facebook_ConnectMessage"));
  if (connectedMessage != nullptr) connectedMessage->SetText(TranslateIn(localisation_, "Facebook_ConnectedMessage"));
  InitButtons();
  engine::WeakRef<FriendsPanel> self(this);
  if (connectButton != nullptr) {
    connectButton->Object().SetActive(true);
    connectButton->onClick.AddListener([self] {
      if (FriendsPanel* p = self.Get()) p->ConnectToFacebook();
    });
  }
  if (addFriendsButton != nullptr) {
    addFriendsButton->Object().SetActive(true);
    addFriendsButton->onClick.AddListener([self] {
      if (FriendsPanel* p = self.Get()) p->AddFacebookFriends();
    });
  }
  if (friendsLister != nullptr) {
    // Set before the first request, as Update reads it to tell whether the friends panel is
    // selected.
    friendsLister->mainDialog = mainDialog;
    friendsLister->InitDependencies(*globalContext);
    friendsLister->GetAndShowFriends();
  }
}

void FriendsPanel::ShowConnected(bool connected) {
  SetActive(connectedParent, connected);
  SetActive(notConnectedParent, !connected);
}

bool FriendsPanel::connectedShown() const { return connectedParent != nullptr && connectedParent->ActiveSelf(); }

// Derives the whole connect area from the login state, so it can be called at any time to correct
// what is shown. Connecting and inviting exclude each other: exactly one of the two buttons can be
// pressed.
void FriendsPanel::InitButtons() {
  FacebookComponent* facebook = globalContext != nullptr ? globalContext->facebookComponent : nullptr;
  const bool loggedIn = facebook != nullptr && facebook->IsLoggedIn();
  if (connectButton != nullptr) {
    connectButton->SetInteractable(!loggedIn);
    if (!loggedIn && localisation_ != nullptr) {
      // Puts back the label that ConnectToFacebook replaced, for a login that failed or was ended.
      UIHelper::SetControlLabel(&connectButton->Object(), "Facebook_Connect", *localisation_);
    }
  }
  if (addFriendsButton != nullptr) addFriendsButton->SetInteractable(loggedIn);
  ShowConnected(loggedIn);
}

// Shows the page as connected before the login has begun; LinkFacebookAccount corrects this
// through InitButtons when it is done.
void FriendsPanel::ConnectToFacebook() {
  if (globalContext == nullptr) return;
  if (connectButton != nullptr) {
    // Disabled before the task starts, so a second click does not start another login beside it.
    connectButton->SetInteractable(false);
    if (localisation_ != nullptr) UIHelper::SetControlLabel(&connectButton->Object(), "Facebook_Connected", *localisation_);
  }
  ShowConnected(true);
  globalContext->StartTask(LinkFacebookAccount(engine::WeakRef<FriendsPanel>(this), *globalContext));
}

void FriendsPanel::AddFacebookFriends() {
  FacebookComponent* facebook = globalContext != nullptr ? globalContext->facebookComponent : nullptr;
  // The login may have ended since the buttons were last set; they are corrected and no request is
  // made.
  if (facebook == nullptr || !facebook->IsLoggedIn()) {
    InitButtons();
    return;
  }
  platform::services::SocialAppRequest request;
  request.message = TranslateIn(localisation_, "Facebook_AddFriendsMessage");
  // The answer may come after the page is gone; the audits still go.
  const engine::WeakRef<GlobalContext> owner(globalContext);
  // Held apart from the context, since the lister can be gone while the audits still have to be
  // queued.
  const engine::WeakRef<FriendsLister> lister(friendsLister);
  facebook->FBAppRequest(std::move(request), [owner, lister](const std::vector<std::string>& recipients) {
    GlobalContext* context = owner.Get();
    if (context == nullptr) return;
    // The ids are the friends' accounts: only their count is logged.
    common::MWLogger::Log("friends invited:", recipients.size());
    // Each audit rides on the refresh's own request.
    for (const std::string& id : recipients) {
      // Queued before the refresh, so that the request made by Refresh can carry it.
      context->QueueAuditChange(std::make_shared<AddFacebookFriendAuditChange>(id));
      // Each refresh raises the generation, so with three recipients three requests can go out,
      // but just the last one's replies are added to the list.
      if (FriendsLister* l = lister.Get()) l->Refresh();
    }
  });
}
