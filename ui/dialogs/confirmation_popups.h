#pragma once

// The confirmations every screen uses: a message with a title and up to two
// buttons that runs the caller's actions, and the confirmation of a purchase
// that checks the local player's balance and confirms, refuses or sends the
// player to the shop. Texts come from the localisation by key.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "ui/dialogs/popups.h"

class LocalisationRepository;
class PlayerCoreService;
class UserProfile;

// A confirmation opens where the player just tapped (its confirm button may
// lie where the price was): for this long after it is shown it takes no
// press, so the second tap of a double tap goes to the frame behind it.
inline constexpr double kConfirmationOpeningSeconds = 0.3;
void TakePressesOnceOpened(UIPopup& popup, double seconds = kConfirmationOpeningSeconds);

// "{0}", "{1}", ... replaced by the arguments, "{{" and "}}" by single
// braces; a place without an argument stays as written.
std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string_view> args);

class ConfirmationPopup : public UIPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/ConfirmationPopup";

  void InitDependencies(GlobalContext& globalContext) override;
  // Also the frame's close controls: the cancel action runs once, unless OK
  // was pressed.
  void Close() override;
  // With the translations of "Confirmation_Yes" and "Confirmation_Cancel".
  virtual void Init(const std::string& title, const std::string& message, std::function<void()> okAction,
                    std::function<void()> cancelAction);
  virtual void Init(const std::string& title, const std::string& message, std::function<void()> okAction,
                    std::function<void()> cancelAction, const std::string& okText, const std::string& cancelText);
  virtual std::string GetTitle() const { return title; }

  // One button; `action` runs once whichever way the popup closes. Without a
  // text the button shows the translation of "Confirmation_OK".
  void InitOKMessage(const std::string& title, const std::string& message, std::function<void()> action,
                     std::optional<std::string> buttonText = std::nullopt);
  // One button for `okAction`; closing otherwise runs `exitAction`.
  void InitCancellableMessage(const std::string& title, const std::string& message, std::function<void()> okAction,
                              std::function<void()> exitAction, std::optional<std::string> buttonText = std::nullopt);
  void InitMessageWithoutButtons(const std::string& title, const std::string& message);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<platform::ui::Label> messageText;
  platform::engine::WeakRef<platform::ui::Button> okButton;
  platform::engine::WeakRef<platform::ui::Button> cancelButton;

  bool okPressed = false;
  std::function<void()> OnCancelPressed;

 private:
  std::string Translate(std::string_view key) const;

  std::string title;
  const LocalisationRepository* localisationRepository = nullptr;
};

class ConfirmationPurchasePopup : public UIPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/ConfirmationPurchasePopup";
  // The OK label of a price the player cannot pay.
  static constexpr platform::ui::Color kShortColor{1, 0, 0, 1};

  void InitDependencies(GlobalContext& globalContext) override;
  // The frame's close controls: the cancel action, then the close.
  void Close() override;
  virtual void Init(const std::string& title, const std::string& message, trelk::gameconfig::CurrencyType currencyType,
                    std::function<void()> okAction, std::function<void()> cancelAction, int32_t price,
                    bool redirectToShop, std::function<void()> shopAction, const std::string& extraNoEnoughCurrencyMsg);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<platform::ui::Label> messageText;
  platform::engine::WeakRef<platform::ui::Button> okButton;
  platform::engine::WeakRef<platform::ui::Image> currencyIcon;
  // The first label under the OK button.
  platform::engine::WeakRef<platform::ui::Label> okTextDisplay;

  std::function<void()> cancelAction;

 private:
  std::string Translate(std::string_view key) const;
  int32_t Balance(trelk::gameconfig::CurrencyType type) const;
  void ShowCurrencyIcon(trelk::gameconfig::CurrencyType type, int32_t price);

  GlobalContext* globalContext = nullptr;
  const LocalisationRepository* localisationRepository = nullptr;
  PlayerCoreService* playerCoreService = nullptr;
  UserProfile* localPlayer = nullptr;
  platform::ui::Color okTextColor{1, 1, 1, 1};
};
