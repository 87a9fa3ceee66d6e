#pragma once

// The settings popup: sound effects and music on or off, the hand the battle
// controls are laid out for, the language (in a child popup), the community
// page, the support mail, the privacy policy, linking the account to the
// social network or to the platform's game service, and the client version.
// The edits are made on the local player's settings record and reported
// (stored, queued as an audit, logged to analytics) whenever the popup goes,
// however it goes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameconfig/constants.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "ui/dialogs/popups.h"
#include "ui/widgets/spinners.h"

class ClientLocalisationRepository;
class ToggleButton;
class UIHelper;
class UserProfile;

// The links the popup opens; settings of the client (the community page is
// the build's own).
struct SettingsLinks {
  static constexpr std::string_view kCommunityUrl = trelk::gameconfig::GameConfigConstants::URL_FACEBOOK;
  static constexpr std::string_view kPrivacyPolicyUrl = "https://trelk.invalid/privacy-policy";
  static constexpr std::string_view kSupportMailAddress = "support@trelk.invalid";
};

// Form escaping for a mail link: letters, digits and "-_.~" stay, a blank
// becomes "%20", every other byte "%XX".
std::string EscapeMailText(std::string_view text);

class SettingsPopup final : public UIPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/Settings/SettingsPopup";
  static constexpr const char* kPopupId = "SettingsPopup";
  // How often a linking task looks whether the login has finished.
  static constexpr double kLoginCheckSeconds = 0.2;

  void InitDependencies(GlobalContext& globalContext) override;
  // Called once by the opener after the popup is shown.
  void Init();
  std::string GetPopupID() const override { return kPopupId; }

  bool soundEffectsOn() const { return settingsTO.soundEffectsOn; }
  bool musicOn() const { return settingsTO.musicOn; }
  trelk::game::model::ControlLayout controlLayout() const { return settingsTO.controlLayout; }

  void OnControlPositionChanged(int32_t value);
  void OnSoundEffectsChanged(bool value);
  void OnMusicChanged(bool value);
  void OnLanguageSelectionButtonClicked();
  void OnCommunityButtonClicked();
  void OnSupportButtonClicked();
  void OnPrivacyButtonClicked();
  void OnFacebookButtonClicked();
  void OnGooglePlayButtonClicked();
  // Stores the record in the player, queues its audit and logs it; once per
  // popup, also when the popup is destroyed without being closed.
  void SaveSettings();

  // The mail link the support button opens.
  std::string SupportMailLink() const;
  void ShowFacebookButton(bool linked);
  void ShowGooglePlayButton(bool linked);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<TextSpinner> controlPositionSelector;
  platform::engine::WeakRef<platform::ui::Label> controlPositionTitle;
  platform::engine::WeakRef<ToggleButton> soundEffectsToggle;
  platform::engine::WeakRef<ToggleButton> musicToggle;
  platform::engine::WeakRef<platform::ui::Label> soundEffectsLabel;
  platform::engine::WeakRef<platform::ui::Label> musicLabel;
  platform::engine::WeakRef<platform::ui::Label> clientVersionLabel;
  platform::engine::WeakRef<platform::ui::Button> languageSelectionButton;
  platform::engine::WeakRef<platform::ui::Button> communityButton;
  platform::engine::WeakRef<platform::ui::Button> supportButton;
  platform::engine::WeakRef<platform::ui::Button> privacyPolicy;
  platform::engine::WeakRef<platform::ui::Button> linkFacebookButton;
  platform::engine::WeakRef<platform::ui::Button> linkAccountButton;
  std::string communityUrl{SettingsLinks::kCommunityUrl};
  std::string privacyPolicyUrl{SettingsLinks::kPrivacyPolicyUrl};
  std::string supportMailAddress{SettingsLinks::kSupportMailAddress};

  // The record being edited. Each change also goes at once into the
  // player's own record, looked up anew each time: a reply from the backend
  // may replace the player's parts while the popup is open.
  trelk::game::model::PlayerSettingsTO settingsTO;

 protected:
  void OnDestroy() override;

 private:
  std::string Translate(std::string_view key) const;
  void ShowLanguage();
  // The local player's settings record; null when it has none.
  trelk::game::model::PlayerSettingsTO* PlayerRecord() const;
  // The change on the edited record and on the player's.
  void Edit(const std::function<void(trelk::game::model::PlayerSettingsTO&)>& change);
  void ShowLinkButton(platform::ui::Button* button, bool linked, std::string_view linkedKey,
                      std::string_view linkKey);

  platform::engine::WeakRef<GlobalContext> globalContext;
  ClientLocalisationRepository* localisationRepository = nullptr;
  UIHelper* uiHelper = nullptr;
  UserProfile* localPlayer = nullptr;
  bool initialized_ = false;
  bool saved_ = false;
};

// The language choice, a child of the settings popup. Choosing another
// language loads it, stores it for the next start and logs in again.
class LanguageSelectionPopup final : public UIPopup {
 public:
  using Language = trelk::i18n::Language;
  static constexpr const char* kTemplatePath = "UI/Settings/LanguageSelectionPopup";
  static constexpr const char* kPopupId = "LanguageSelectionPopup";
  // Each language by its own name.
  static const std::map<Language, std::string> languageLabels;
  // Shown after the language's own name when its translation cannot be
  // read; the current translation has no text for this.
  static constexpr std::string_view kLanguageUnavailableText = "cannot be loaded, the language stays as it is";

  // The first call stores the context and builds the entries.
  void InitDependencies(GlobalContext& globalContext) override;
  void Init();
  void SelectLanguage(Language language);
  std::string GetPopupID() const override { return kPopupId; }

  // Set in the template: the path of one entry's template (a button with a
  // label and an image), where the entries go and the current one's image.
  std::string languageItemTemplate;
  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<platform::engine::GameObject> languageItemParent;
  platform::ui::SpriteRef selectedItemSprite;

 private:
  ClientLocalisationRepository* localisation = nullptr;
  GlobalContext* globalContext = nullptr;
  bool initialized = false;
};

// Linking the account to the platform's game service, as a task that may
// outlive the popup that started it.
class AccountsHelper {
 public:
  static platform::engine::Task<> LinkWithGooglePlay(UserProfile& localPlayer, GlobalContext& globalContext,
                                                     ClientLocalisationRepository& localisationRepository,
                                                     std::string parentPopUpId, std::function<void()> beforeLink,
                                                     std::function<void()> afterLink);
};
