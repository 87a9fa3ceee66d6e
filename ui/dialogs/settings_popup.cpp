/*
 * Shows and edits the player's settings, changes the language and links the account to two outside
 * logins. Init copies the player's record into settingsTO, fills the widgets from it and connects
 * them. A change then goes through Edit into that copy and the player's record, and SaveSettings
 * reports the result once. The linking tasks run on the global context and may outlast the popup,
 * so they reach it through weak references, as the listeners do. InitDependencies has to come
 * before Init, which uses the repository and the player it stores.
 */
#include "ui/dialogs/settings_popup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/common/enum_names.h"
#include "foundation/common/logger.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_reloader.h"
#include "net/backend/login_commands.h"
#include "net/login/secure_storage.h"
#include "player/audits.h"
#include "player/player_services.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/scroll_items.h"
#include "ui/widgets/toggle_button.h"

using platform::engine::GameObject;
using platform::engine::Task;
using platform::engine::WeakRef;
using platform::ui::Button;
using platform::ui::Label;
using trelk::game::model::ControlLayout;
using trelk::game::model::PlayerSettingsTO;
namespace proto = trelk::game::proto;

namespace {

// Null both for a missing button and for one without a label below it; SetText accepts either.
Label* FirstLabel(Button* b) { return b != nullptr ? b->Object().GetComponentInChildren<Label>() : nullptr; }

// Without a repository the fixed invalid text comes back, so callers can show the result without a
// check of their own.
std::string TranslateWith(const ClientLocalisationRepository* repository, std::string_view key) {
  if (repository == nullptr) return std::string(ClientLocalisationRepository::INVALID);
  return repository->GetTranslation(key);
}

void SetText(Label* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

// Null when there is no profile or when the profile holds no player, so callers need one check
// instead of two.
trelk::game::model::PlayerTO* PlayerOf(UserProfile* profile) {
  return profile != nullptr ? profile->player.get() : nullptr;
}

// A login reported through a callback, awaited on the frame clock. Shared,
// so that a callback arriving after its task ended finds something to set.
using Flag = std::shared_ptr<bool>;

}  // namespace

// ------------------------------------------------------------ mail text

std::string EscapeMailText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // A lower bound only: an escaped byte takes three characters, and the string grows when needed.
  out.reserve(text.size());
  // Works on bytes, not characters: "a&b" becomes "a%26b", and a UTF-8 "é", the bytes C3 A9,
  // becomes "%C3%A9".
  for (const char c : text) {
    // A plain char may be signed. Byte C3 would then be negative, and b >> 4 would index before
    // the start of kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '_' || b == '.' || b == '~';
    if (plain) {
      out += c;
    } else if (b == ' ') {
      // A form's "+" for a blank reads as a plus sign in mail programs.
      out += "%20";
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

// ------------------------------------------------------------ settings popup

void SettingsPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  // Null when the context has no local player. Init then works from a default record and shows
  // both link buttons as disabled.
  localPlayer = context.GetLocalPlayerOrNull();
}

std::string SettingsPopup::Translate(std::string_view key) const {
  return TranslateWith(localisationRepository, key);
}

void SettingsPopup::Init() {
  // A second run would connect every listener again, and one tap would then call its handler
  // twice.
  if (initialized_) return;
  initialized_ = true;

  trelk::game::model::PlayerTO* player = PlayerOf(localPlayer);
  // A copy, not a reference: the popup keeps its own values even if the player's record is
  // replaced. Without a record the defaults of PlayerSettingsTO are shown.
  if (const PlayerSettingsTO* own = PlayerRecord()) settingsTO = *own;

  const std::string on = Translate("On_Settings");
  const std::string off = Translate("Off_Settings");
  std::string version = Translate("Version") + ": ";
  if (GlobalContext* context = globalContext.Get()) version += context->buildConfig.clientVersion.value_or("");
  SetText(clientVersionLabel.Get(), version);
  SetText(titleText.Get(), Translate("Title_Settings"));
  SetText(controlPositionTitle.Get(), Translate("ControlPositionLabel_Settings"));

  const WeakRef<SettingsPopup> self(this);
  if (TextSpinner* spinner = controlPositionSelector.Get()) {
    std::vector<std::string> layouts;
    // The spinner's value is the layout's number, cast here and in OnControlPositionChanged and
    // not looked up by name. The order of the names must therefore stay in step with the enum's
    // numbers, or choosing one name would store another layout.
    for (const auto& entry : trelk::game::model::kControlLayoutNames) {
      layouts.push_back(localisationRepository != nullptr ? localisationRepository->GetEnum(entry.name)
                                                          : std::string(ClientLocalisationRepository::INVALID));
    }
    spinner->onValueChanged.AddListener([self](int32_t v) {
      if (SettingsPopup* p = self.Get()) p->OnControlPositionChanged(v);
    });
    spinner->SetStringValues(std::move(layouts));
    spinner->SetValue(static_cast<int32_t>(settingsTO.controlLayout), false);
  }

  // The values go in before the handlers, so filling changes nothing.
  if (ToggleButton* t = soundEffectsToggle.Get()) {
    t->Set(settingsTO.soundEffectsOn, false);
    t->onValueChanged.AddListener([self](bool v) {
      if (SettingsPopup* p = self.Get()) p->OnSoundEffectsChanged(v);
    });
    t->SetLabels(on, off);
  }
  if (ToggleButton* t = musicToggle.Get()) {
    t->Set(settingsTO.musicOn, false);
    t->onValueChanged.AddListener([self](bool v) {
      if (SettingsPopup* p = self.Get()) p->OnMusicChanged(v);
    });
    t->SetLabels(on, off);
  }

  ShowLanguage();
  if (Button* b = languageSelectionButton.Get()) {
    b->onClick.AddListener([self] {
      if (SettingsPopup* p = self.Get()) p->OnLanguageSelectionButtonClicked();
    });
  }

  SetText(soundEffectsLabel.Get(), Translate("SoundEffects_Settings"));
  SetText(musicLabel.Get(), Translate("Music_Settings"));
  const std::pair<Button*, const char*> links[] = {{communityButton.Get(), "Community_Settings"},
                                                    {supportButton.Get(), "Support_Settings"},
                                                    {privacyPolicy.Get(), "PrivacyPolicy_Settings"}};
  // Each only opens an address: where the device opens none they would do
  // nothing.
  const bool opensLinks = globalContext.Get() == nullptr || globalContext.Get()->Device().CanOpenUrl();
  for (const auto& [button, key] : links) {
    // Visibility is set even without a repository; only the label needs one.
    if (button != nullptr) button->Object().SetActive(opensLinks);
    if (button != nullptr && localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&button->Object(), key, *localisationRepository);
    }
  }
  if (Button* b = communityButton.Get()) {
    b->onClick.AddListener([self] {
      if (SettingsPopup* p = self.Get()) p->OnCommunityButtonClicked();
    });
  }
  if (Button* b = supportButton.Get()) {
    b->onClick.AddListener([self] {
      if (SettingsPopup* p = self.Get()) p->OnSupportButtonClicked();
    });
  }
  if (Button* b = privacyPolicy.Get()) {
    b->onClick.AddListener([self] {
      if (SettingsPopup* p = self.Get()) p->OnPrivacyButtonClicked();
    });
  }

  // A player without a linked-accounts record cannot link from here.
  const trelk::game::model::PlayerLinkedAccountsTO* linked =
      player != nullptr ? player->linkedAccounts.get() : nullptr;
  // Three cases: no linked-accounts record shows the button as linked and disabled, a record with
  // an absent or empty id offers linking, and a record with an id, say "42", shows it as linked.
  ShowFacebookButton(linked == nullptr || !linked->linkedFacebookId.value_or("").empty());
  if (Button* b = linkFacebookButton.Get()) {
    b->onClick.AddListener([self] {
      if (SettingsPopup* p = self.Get()) p->OnFacebookButtonClicked();
    });
  }
  if (Button* b = linkAccountButton.Get()) {
    b->Object().SetActive(true);
    const bool googlePlayLinked = linked == nullptr || !linked->linkedGooglePlayId.value_or("").empty();
    ShowGooglePlayButton(googlePlayLinked);
    // Unlike the Facebook listener, this one is left out when the button starts as linked. Within
    // this popup the button is only made usable again after a tap on it, so a button that starts
    // disabled stays so.
    if (!googlePlayLinked) {
      b->onClick.AddListener([self] {
        if (SettingsPopup* p = self.Get()) p->OnGooglePlayButtonClicked();
      });
    }
  }

  // The usual way to save. OnDestroy calls SaveSettings as well, and the saved_ flag keeps the
  // second call from queuing another audit.
  AddCloseAction(
      [self] {
        if (SettingsPopup* p = self.Get()) p->SaveSettings();
      },
      {this, "SaveSettings"});
}

void SettingsPopup::ShowLanguage() {
  Label* label = FirstLabel(languageSelectionButton.Get());
  if (label == nullptr || localisationRepository == nullptr) return;
  const auto it = LanguageSelectionPopup::languageLabels.find(localisationRepository->GetLanguage());
  // A language without an entry in languageLabels blanks the label instead of leaving the former
  // name on it.
  label->SetText(it != LanguageSelectionPopup::languageLabels.end() ? it->second : std::string());
}

// One flag drives both the text and the tap: a button shown as linked cannot be pressed. The
// linking tasks rely on this and show the linked state while they are still running, which keeps a
// second attempt from starting.
void SettingsPopup::ShowLinkButton(Button* button, bool linked, std::string_view linkedKey,
                                   std::string_view linkKey) {
  if (button == nullptr) return;
  SetText(FirstLabel(button), Translate(linked ? linkedKey : linkKey));
  button->SetInteractable(!linked);
}

void SettingsPopup::ShowFacebookButton(bool linked) {
  ShowLinkButton(linkFacebookButton.Get(), linked, "Facebook_AlreadyLinked", "Facebook_LinkAccount");
}

void SettingsPopup::ShowGooglePlayButton(bool linked) {
  ShowLinkButton(linkAccountButton.Get(), linked, "GooglePlay_AlreadyLinked", "GooglePlay_LinkAccount");
}

// The profile, the player, its additional info and the settings in it can each be missing. This
// only looks and creates nothing, so null means that the edit stays in settingsTO for now.
PlayerSettingsTO* SettingsPopup::PlayerRecord() const {
  trelk::game::model::PlayerTO* player = PlayerOf(localPlayer);
  return player != nullptr && player->additionalInfo.get() != nullptr ? player->additionalInfo->settings.get()
                                                                      : nullptr;
}

// The change runs twice, on the popup's copy and on the player's record, so it must have the same
// effect both times: it may assign a value but not flip one. NoteSettings comes last, when both
// hold the new value.
void SettingsPopup::Edit(const std::function<void(PlayerSettingsTO&)>& change) {
  change(settingsTO);
  if (PlayerSettingsTO* own = PlayerRecord()) change(*own);
  if (localPlayer != nullptr) localPlayer->NoteSettings();
}

void SettingsPopup::OnControlPositionChanged(int32_t value) {
  Edit([value](PlayerSettingsTO& s) { s.controlLayout = static_cast<ControlLayout>(value); });
}

void SettingsPopup::OnSoundEffectsChanged(bool value) {
  Edit([value](PlayerSettingsTO& s) { s.soundEffectsOn = value; });
}

void SettingsPopup::OnMusicChanged(bool value) {
  Edit([value](PlayerSettingsTO& s) { s.musicOn = value; });
}

void SettingsPopup::OnLanguageSelectionButtonClicked() {
  GlobalContext* context = globalContext.Get();
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  if (root == nullptr) return;
  const WeakRef<SettingsPopup> self(this);
  root->ShowPopupAsChild<LanguageSelectionPopup>(
      kPopupId, LanguageSelectionPopup::kTemplatePath, false,
      [self](LanguageSelectionPopup* languages) {
        if (languages == nullptr) return;
        // The child changes the language in the repository and does not tell this popup, so the
        // button's label is read from there again when the child closes.
        languages->AddCloseAction([self] {
          if (SettingsPopup* p = self.Get()) p->ShowLanguage();
        });
      },
      PopUpDialog::kDefaultFrame);
}

void SettingsPopup::OnCommunityButtonClicked() {
  if (GlobalContext* context = globalContext.Get()) context->Device().OpenUrl(communityUrl);
}

void SettingsPopup::OnPrivacyButtonClicked() {
  if (GlobalContext* context = globalContext.Get()) context->Device().OpenUrl(privacyPolicyUrl);
}

std::string SettingsPopup::SupportMailLink() const {
  const trelk::game::model::PlayerTO* player = PlayerOf(localPlayer);
  const std::string playerId = localPlayer != nullptr ? localPlayer->playerId.value_or("") : std::string();
  const std::string playerName = player != nullptr && player->profile.get() != nullptr
                                     ? player->profile->playerName.value_or("")
                                     : std::string();
  // The id and the name are put into the translated text first, and the whole is escaped
  // afterwards. A name such as "A&B" then travels as "A%26B"; left as it is, its "&" would end the
  // body and begin another field of the link.
  const std::string body = FormatIndexed(Translate("SupportEamilBody"), {playerId, playerName});
  return "mailto:" + supportMailAddress + "?subject=" + EscapeMailText(Translate("SupportEamilSubject")) +
         "&body=" + EscapeMailText(body);
}

void SettingsPopup::OnSupportButtonClicked() {
  if (GlobalContext* context = globalContext.Get()) context->Device().OpenUrl(SupportMailLink());
}

namespace {

// Runs on the global context: the popup may be gone when the login or the
// server's answer arrives, and then only the player's records change.
Task<> LinkWithFacebook(WeakRef<SettingsPopup> popup, GlobalContext& context) {
  // Holds its own copy of the weak reference, because the reply handlers below keep this lambda
  // after the coroutine has returned.
  const auto show = [popup](bool linked) {
    if (SettingsPopup* p = popup.Get()) p->ShowFacebookButton(linked);
  };
  // Shown as linked before the outcome is known, which disables the button during the attempt. A
  // failed attempt has to undo this with show(false); a successful one has nothing left to show.
  show(true);
  FacebookComponent* facebook = context.facebookComponent;
  if (facebook != nullptr && !facebook->IsLoggedIn()) {
    // The callback only tells that the login is over, not how it went. The outcome is read
    // afterwards from IsLoggedIn and the token.
    const Flag finished = std::make_shared<bool>(false);
    facebook->FBLogin([finished] { *finished = true; });
    while (!*finished) co_await platform::engine::WaitSeconds(SettingsPopup::kLoginCheckSeconds);
  }
  // The account's id goes with its token, which the backend checks it
  // against.
  const std::string token = facebook != nullptr && facebook->IsLoggedIn() ? facebook->AccessToken() : std::string();
  GameRpcService* rpc = context.GetGameRpcService();
  // An empty token also covers a missing component, so below this point facebook can be used
  // without a null check.
  if (token.empty() || rpc == nullptr) {
    show(false);
    co_return;
  }
  const std::string accountId = facebook->UserId();
  auto command = std::make_shared<AttachFacebookCommand>(accountId, token);
  const WeakRef<GlobalContext> owner(&context);
  // The reply may come after the coroutine has returned, so the handler keeps copies and weak
  // references, and looks up the storage, the player and the root again through the context.
  command->OnResponded = [popup, owner, show, accountId](const proto::RespAttachFacebookLogin& reply) {
    GlobalContext* ctx = owner.Get();
    if (ctx == nullptr) return;
    if (reply.attachStatus == proto::AttachFacebookStatus::Attached) {
      if (SecureStorage* storage = ctx->secureStorage.get(); storage != nullptr && !accountId.empty()) {
        if (storage->GetFacebookId() != accountId) storage->SetFacebookId(accountId);
      }
      if (trelk::game::model::PlayerTO* player = PlayerOf(ctx->GetLocalPlayerOrNull())) {
        player->linkedAccounts.GetOrCreate().linkedFacebookId = accountId;
      }
      return;
    }
    // A status without a text of its own, including one added later, falls to the general failure
    // message.
    const char* message = reply.attachStatus == proto::AttachFacebookStatus::FacebookAccountAlreadyUsed
                              ? "Facebook_FacebookAccountAlreadyLinked"
                          : reply.attachStatus == proto::AttachFacebookStatus::GameAccountAlreadyUsed
                              ? "Facebook_GameAccountAlreadyLinked"
                              : "Facebook_FailedToLink";
    if (RootUI* root = ctx->GetRootUI()) {
      if (ConfirmationPopup* confirmation = root->ShowConfirmationPopup(SettingsPopup::kPopupId)) {
        const ClientLocalisationRepository* l = ctx->localisationRepository.get();
        confirmation->InitOKMessage(TranslateWith(l, "Facebook_CouldNotLinkTitle"), TranslateWith(l, message), {});
      }
    }
    // The login is dropped after a refusal: while it lasts, IsLoggedIn makes the next try skip
    // FBLogin and send the same account again. A call that fails without a reply keeps the login,
    // so the next try can use it.
    if (ctx->facebookComponent != nullptr) ctx->facebookComponent->FBLogout();
    show(false);
  };
  // Without an answer the player may try again.
  command->OnFailed = [show](const net::rpc::RpcResponse&) { show(false); };
  rpc->ExecuteCmd(std::move(command), false);
}

}  // namespace

void SettingsPopup::OnFacebookButtonClicked() {
  if (GlobalContext* context = globalContext.Get()) {
    context->StartTask(LinkWithFacebook(WeakRef<SettingsPopup>(this), *context));
  }
}

void SettingsPopup::OnGooglePlayButtonClicked() {
  GlobalContext* context = globalContext.Get();
  // The task takes all three by reference, so they must exist before it is created.
  if (context == nullptr || localPlayer == nullptr || localisationRepository == nullptr) return;
  const WeakRef<SettingsPopup> self(this);
  // The first callback disables the button for the attempt. The second makes it usable again and
  // runs only when no link comes about.
  context->StartTask(AccountsHelper::LinkWithGooglePlay(
      *localPlayer, *context, *localisationRepository, kPopupId,
      [self] {
        if (SettingsPopup* p = self.Get()) p->ShowGooglePlayButton(true);
      },
      [self] {
        if (SettingsPopup* p = self.Get()) p->ShowGooglePlayButton(false);
      }));
}

void SettingsPopup::SaveSettings() {
  // Before Init settingsTO holds nothing but defaults, and saving them would overwrite the
  // player's real settings. The saved_ flag lets the body run once, whichever of closing and
  // destruction comes first.
  if (saved_ || !initialized_) return;
  saved_ = true;
  GlobalContext* context = globalContext.Get();
  if (context == nullptr) return;
  if (trelk::game::model::PlayerTO* player = PlayerOf(context->GetLocalPlayerOrNull())) {
    // Creates the parts that PlayerRecord found missing, so edits made without a record reach the
    // player here.
    auto& info = player->additionalInfo.GetOrCreate();
    if (PlayerSettingsTO* stored = info.settings.get()) {
      stored->MergeFrom(settingsTO);
    } else {
      info.settings.GetOrCreate() = settingsTO;
    }
  }
  // The audit gets a copy of its own, as the popup may be destroyed before the queued change is
  // used.
  context->QueueAuditChange(
      std::make_shared<SaveSettingsAuditChange>(protobuf::Owned<PlayerSettingsTO>(PlayerSettingsTO(settingsTO))));
  context->analyticsHelper.LogUpdateSettings(settingsTO);
}

void SettingsPopup::OnDestroy() {
  // A popup replaced by another top-level one, or closed with everything
  // else, never runs its close actions; the player's edits still count.
  SaveSettings();
  UIPopup::OnDestroy();
}

// ------------------------------------------------------------ language popup

const std::map<trelk::i18n::Language, std::string> LanguageSelectionPopup::languageLabels = {
    {Language::ENGLISH, "English"},        {Language::ChineseSimplified, "简体中文"},
    {Language::ChineseTraditional, "繁體中文"}, {Language::French, "Français"},
    {Language::German, "Deutsch"},         {Language::Spanish, "Español"},
    {Language::Italian, "Italiano"},       {Language::Portuguese, "Português"},
    {Language::Korean, "한국어"},          {Language::Japanese, "日本語"},
    {Language::Arabic, "العربية"},         {Language::Russian, "русский"},
};

void LanguageSelectionPopup::InitDependencies(GlobalContext& context) {
  // A later call neither rebuilds the entries nor brings back globalContext, which SelectLanguage
  // clears after a successful choice.
  if (initialized) return;
  initialized = true;
  globalContext = &context;
  localisation = context.localisationRepository.get();
  Init();
}

void LanguageSelectionPopup::Init() {
  SetText(titleText.Get(), TranslateWith(localisation, "Title_Language"));
  GameObject* parent = languageItemParent.Get();
  if (parent == nullptr || globalContext == nullptr) return;
  // Entries left in the parent, such as samples from the template, go first. Counting down keeps
  // the indexes still to be visited valid even if a destroyed child leaves the list at once.
  for (size_t i = parent->ChildCount(); i-- > 0;) parent->Child(i)->Destroy();
  TemplatePool* pool = globalContext->templatePool.get();
  TemplateRef item = pool != nullptr ? pool->LoadTemplate(languageItemTemplate) : nullptr;
  if (item == nullptr) return;
  const Language current = localisation != nullptr ? localisation->GetLanguage() : Language::ENGLISH;
  const WeakRef<LanguageSelectionPopup> self(this);
  // The map's order is the stored numbers' order.
  for (const auto& [language, name] : languageLabels) {
    GameObject& entry = item->Instantiate(parent);
    auto* parts = entry.GetComponent<SimpleTextScrollItem>();
    if (parts == nullptr) continue;
    if (Button* b = parts->button.Get()) {
      // Drops what the template or a copy of it may have connected, so that a tap does one thing.
      b->onClick.RemoveAllListeners();
      // The capture names the value again because a structured binding cannot be captured directly
      // before C++20. It is a copy, so the listener does not depend on the loop.
      b->onClick.AddListener([self, language = language] {
        if (LanguageSelectionPopup* p = self.Get()) p->SelectLanguage(language);
      });
    }
    SetText(parts->label.Get(), name);
    // Only the current language gets this sprite; the other entries keep the image of their
    // template.
    if (language == current) {
      if (platform::ui::Image* image = parts->image.Get()) image->SetSprite(selectedItemSprite);
    }
  }
}

void LanguageSelectionPopup::SelectLanguage(Language language) {
  // Tapping the language already in use does nothing and leaves the popup open, which spares a
  // needless login.
  if (localisation == nullptr || globalContext == nullptr || language == localisation->GetLanguage()) return;
  GlobalContext* context = globalContext;
  // The new translation is read before anything changes: a language that
  // cannot be read keeps the one in use, its setting and this popup, rather
  // than logging in again to screens of "Invalid Text".
  if (!localisation->TrySetLanguage(language)) {
    // The player sees the language's own name, while the log gets the enumerator's name. The
    // latter also stands in when the label table has no entry.
    const auto own = languageLabels.find(language);
    const std::string name = own != languageLabels.end() ? own->second : common::NameOf(language);
    common::MWLogger::ErrorCh("Localisation", 0,
                              "The language " + common::NameOf(language) + " cannot be loaded; it stays " +
                                  common::NameOf(localisation->GetLanguage()));
    RootUI* root = context->GetRootUI();
    if (MessageDisplayer* messages = root != nullptr ? root->messageDisplayer() : nullptr) {
      messages->ShowMessage(name + ": " + std::string(kLanguageUnavailableText));
    }
    return;
  }
  // Stored first: an app closed during the login starts next time in the
  // language it already shows.
  if (context->secureStorage != nullptr) context->secureStorage->SetUserLanguage(common::NameOf(language));
  if (GameReloader* reloader = context->GetGameReloader()) reloader->ReLoginGame();
  // Cleared before Close, so that another tap on an entry while the popup is going stops at the
  // first check and does not start a second login. The local copy above served the steps until
  // here.
  globalContext = nullptr;
  Close();
}

// ------------------------------------------------------------ game-service link

Task<> AccountsHelper::LinkWithGooglePlay(UserProfile& localPlayer, GlobalContext& globalContext,
                                          ClientLocalisationRepository& localisationRepository,
                                          std::string parentPopUpId, std::function<void()> beforeLink,
                                          std::function<void()> afterLink) {
  // Guards against an empty afterLink and is copied into both reply handlers. Despite its name,
  // afterLink runs only when no link came about. After a success the caller hears nothing more, so
  // beforeLink has to show the linked state already.
  const auto after = [afterLink] {
    if (afterLink) afterLink();
  };
  if (beforeLink) beforeLink();
  GooglePlayComponent* service = globalContext.googlePlayComponent;
  if (service == nullptr) {
    after();
    co_return;
  }
  const Flag finished = std::make_shared<bool>(false);
  // Set before the finished flag, which is the one the loop watches, so the result is in place
  // when the loop ends.
  const Flag succeeded = std::make_shared<bool>(false);
  service->GooglePlayLogin([finished, succeeded](bool success) {
    *succeeded = success;
    *finished = true;
  });
  while (!*finished) co_await platform::engine::WaitSeconds(SettingsPopup::kLoginCheckSeconds);
  // A failed login and a login without a user id both give an empty id and end at the same check
  // below.
  const std::string accountId = *succeeded ? service->UserId() : std::string();
  GameRpcService* rpc = globalContext.GetGameRpcService();
  if (accountId.empty() || rpc == nullptr) {
    after();
    co_return;
  }
  auto command = std::make_shared<AttachGooglePlayCommand>(accountId);
  const WeakRef<GlobalContext> owner(&globalContext);
  // The handler checks the weak context first, but holds the profile and the repository as bare
  // pointers: both must live as long as the context does.
  UserProfile* player = &localPlayer;
  ClientLocalisationRepository* l = &localisationRepository;
  command->OnResponded = [owner, player, l, after, accountId,
                          parentPopUpId](const proto::RespAttachGooglePlayLogin& reply) {
    GlobalContext* ctx = owner.Get();
    if (ctx == nullptr) return;
    if (reply.attachStatus == proto::AttachGooglePlayStatus::Attached) {
      if (SecureStorage* storage = ctx->secureStorage.get()) {
        // Storage is written only when the id differs from the one it holds.
        if (storage->GetGooglePlayId() != accountId) storage->SetGooglePlayId(accountId);
      }
      // The player is reached through the profile when the reply comes, not captured earlier,
      // because it may have been replaced or removed in the meantime.
      if (player->player.get() != nullptr) player->player->linkedAccounts.GetOrCreate().linkedGooglePlayId = accountId;
      return;
    }
    const char* message = reply.attachStatus == proto::AttachGooglePlayStatus::GameAccountAlreadyUsed
                              ? "GooglePlay_GameAccountAlreadyLinked"
                          : reply.attachStatus == proto::AttachGooglePlayStatus::GooglePlayAccountAlreadyUsed
                              ? "GooglePlay_GooglePlayAccountAlreadyLinked"
                              : "GooglePlay_FailedToLink";
    if (RootUI* root = ctx->GetRootUI()) {
      // The id was taken by value, so the message can still name its parent popup after the caller
      // has returned.
      if (ConfirmationPopup* confirmation = root->ShowConfirmationPopup(parentPopUpId)) {
        confirmation->InitOKMessage(l->GetTranslation("GooglePlay_CouldNotLinkTitle"), l->GetTranslation(message), {});
      }
    }
    // Signed out after a refusal, so the next try does not start with the refused account still
    // signed in.
    if (ctx->googlePlayComponent != nullptr) ctx->googlePlayComponent->SignOut();
    after();
  };
  // Without a reply the account has not been refused, so the sign-in is kept and only the caller's
  // button is restored.
  command->OnFailed = [after](const net::rpc::RpcResponse&) { after(); };
  rpc->ExecuteCmd(std::move(command), false);
}
