/*
 * Fills, shows and closes the two confirmation frames. The RootUI methods at the end show a frame
 * from its template; InitDependencies must hand it its services before one of the Init methods
 * sets texts and actions, because those need the translations and the balance. Closing without a
 * confirmation runs the cancel action, while a confirmed popup closes without it. Button handlers
 * hold the popup by weak reference, so a press after it is gone does nothing.
 */
#include "ui/dialogs/confirmation_popups.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "player/player_services.h"
#include "shell/global_context.h"
#include "simulation/battle_services.h"
#include "ui/dialogs/root_ui.h"

using platform::ui::Button;
using platform::ui::Label;
using trelk::gameconfig::CurrencyType;

// Scans once from left to right, so braces inside an inserted argument are not expanded again.
// Doubled braces are tested first: "{{0}}" gives "{0}", not the argument. With two arguments,
// "{1}/{2}" becomes the second argument followed by "/{2}", since index 2 has none.
std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // Nine digits at most: no index that long names an argument.
      while (j < pattern.size() && j - i <= 9 && pattern[j] >= '0' && pattern[j] <= '9') {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        ++j;
      }
      // At least one digit must have been read, so "{}" and "{x}" fall through and their brace is
      // copied as plain text.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += *(args.begin() + index);
        i = j + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

namespace {

std::string TranslateWith(const LocalisationRepository* repository, std::string_view key) {
  if (repository == nullptr) return LocalisationRepository::kInvalidText;
  return repository->GetTranslation(std::optional<std::string>(std::string(key)));
}

// The first label on the button or below it, when it is shown.
Label* LabelOf(Button* b) { return b != nullptr ? b->Object().GetComponentInChildren<Label>() : nullptr; }

// The group is held weakly because the popup may be gone when the wait ends; both parameters are
// taken by value so they live through it.
platform::engine::Task<> OpenToPresses(platform::engine::WeakRef<platform::ui::CanvasGroup> group, double seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  if (platform::ui::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(true);
}

}  // namespace

// Turns the popup's raycasts off at once, adding a canvas group if it has none, and lets
// OpenToPresses turn them on again later.
void TakePressesOnceOpened(UIPopup& popup, double seconds) {
  auto* group = popup.Object().GetComponent<platform::ui::CanvasGroup>();
  if (group == nullptr) group = &popup.Object().AddComponent<platform::ui::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  const platform::engine::TaskHandle wait =
      popup.StartTask(OpenToPresses(platform::engine::WeakRef<platform::ui::CanvasGroup>(group), seconds));
  // A popup that cannot run the wait takes presses at once, never none.
  if (!wait.IsRunning()) group->SetBlocksRaycasts(true);
}

void ConfirmationPopup::InitDependencies(GlobalContext& globalContext) {
  localisationRepository = globalContext.localisationRepository.get();
  TakePressesOnceOpened(*this);
}

std::string ConfirmationPopup::Translate(std::string_view key) const {
  return TranslateWith(localisationRepository, key);
}

void ConfirmationPopup::Init(const std::string& newTitle, const std::string& message, std::function<void()> okAction,
                             std::function<void()> cancelAction) {
  Init(newTitle, message, std::move(okAction), std::move(cancelAction), Translate("Confirmation_Yes"),
       Translate("Confirmation_Cancel"));
}

// The cancel action goes to OnCancelPressed, where Close finds it, and the OK action into the OK
// button's handler. Labels and buttons the template leaves unset are skipped.
void ConfirmationPopup::Init(const std::string& newTitle, const std::string& message, std::function<void()> okAction,
                             std::function<void()> cancelAction, const std::string& okText,
                             const std::string& cancelText) {
  title = newTitle;
  if (Label* t = titleText.Get()) t->SetText(title);
  OnCancelPressed = std::move(cancelAction);
  if (Label* m = messageText.Get()) m->SetText(message);
  if (Label* l = LabelOf(okButton.Get())) l->SetText(okText);
  if (Label* l = LabelOf(cancelButton.Get())) l->SetText(cancelText);

  const platform::engine::WeakRef<ConfirmationPopup> self(this);
  // Initialised again, the popup keeps one set of handlers.
  if (Button* cancel = cancelButton.Get()) {
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([self] {
      if (ConfirmationPopup* p = self.Get()) p->Close();
    });
  }
  if (Button* ok = okButton.Get()) {
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener([self, action = std::move(okAction)] {
      ConfirmationPopup* p = self.Get();
      if (p == nullptr) return;
      // Set before Close, which would otherwise take this for a cancellation and run the cancel
      // action as well.
      p->okPressed = true;
      p->Close();
      if (action) action();
    });
  }
}

// The same action is passed for OK and for cancel. Pressing OK sets okPressed, so Close skips its
// copy and the OK handler's copy runs; any other way of closing finds okPressed false and runs the
// one in OnCancelPressed.
void ConfirmationPopup::InitOKMessage(const std::string& newTitle, const std::string& message,
                                      std::function<void()> action, std::optional<std::string> buttonText) {
  const std::string text = buttonText ? *buttonText : Translate("Confirmation_OK");
  if (Button* cancel = cancelButton.Get()) cancel->Object().SetActive(false);
  Init(newTitle, message, action, action, text, "");
}

void ConfirmationPopup::InitCancellableMessage(const std::string& newTitle, const std::string& message,
                                               std::function<void()> okAction, std::function<void()> exitAction,
                                               std::optional<std::string> buttonText) {
  const std::string text = buttonText ? *buttonText : Translate("Confirmation_OK");
  if (Button* cancel = cancelButton.Get()) cancel->Object().SetActive(false);
  Init(newTitle, message, std::move(okAction), std::move(exitAction), text, "");
}

void ConfirmationPopup::InitMessageWithoutButtons(const std::string& newTitle, const std::string& message) {
  if (Button* ok = okButton.Get()) ok->Object().SetActive(false);
  if (Button* cancel = cancelButton.Get()) cancel->Object().SetActive(false);
  Init(newTitle, message, {}, {}, "", "");
}

void ConfirmationPopup::Close() {
  if (Button* ok = okButton.Get()) ok->onClick.RemoveAllListeners();
  if (Button* cancel = cancelButton.Get()) cancel->onClick.RemoveAllListeners();
  if (!okPressed && OnCancelPressed) {
    // Moved out and emptied before the call, so a cancel action that closes the popup again finds
    // nothing left to run.
    std::function<void()> cancel = std::move(OnCancelPressed);
    OnCancelPressed = nullptr;
    cancel();
  }
  UIPopup::Close();
}

// Must run before Init: it records the OK label's template colour while it is still unpainted, and
// Init restores that colour for a price the player can pay. The player may be null here, which
// Balance accepts.
void ConfirmationPurchasePopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  playerCoreService = &context.playerCoreService;
  localPlayer = context.GetLocalPlayerOrNull();
  if (Button* ok = okButton.Get()) okTextDisplay = ok->Object().GetComponentInChildren<Label>(true);
  if (Label* l = okTextDisplay.Get()) okTextColor = l->GetColor();
  TakePressesOnceOpened(*this);
}

std::string ConfirmationPurchasePopup::Translate(std::string_view key) const {
  return TranslateWith(localisationRepository, key);
}

// A missing service, player or core record counts as a balance of 0, so a price above 0 is then
// too high, while a free purchase can still be confirmed.
int32_t ConfirmationPurchasePopup::Balance(CurrencyType type) const {
  if (playerCoreService == nullptr || localPlayer == nullptr || localPlayer->player.get() == nullptr ||
      localPlayer->player->coreInfo.get() == nullptr) {
    return 0;
  }
  return playerCoreService->GetTotalAvailableCurrencyAmount(*localPlayer->player->coreInfo, type, std::nullopt);
}

// The icon shows only for a price above 0 whose currency has a template in the config; otherwise
// it is hidden.
void ConfirmationPurchasePopup::ShowCurrencyIcon(CurrencyType type, int32_t price) {
  platform::ui::Image* icon = currencyIcon.Get();
  if (icon == nullptr) return;
  const trelk::gameconfig::CurrencyTemplate* currency = nullptr;
  if (price > 0 && globalContext != nullptr) {
    if (const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig()) {
      currency = config->currencies.Find(trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(type, std::nullopt));
    }
  }
  icon->Object().SetActive(currency != nullptr);
  if (currency == nullptr) return;
  // The sheet's own size of the sprite is the renderer's business; the
  // image keeps the proportions it has.
  const platform::ui::Vector2 size = icon->GetSprite() ? icon->GetSprite()->size : icon->Rect().SizeDelta();
  icon->SetSprite(platform::ui::MakeSprite(currency->icon.value_or(""), size, currency->spritesheetName.value_or("")));
}

// Price and balance pick one of three outcomes. With balance 30 and price 50 the OK label turns
// red, and OK is either disabled or, with redirectToShop, leads to the shop. With price 30 the
// balance suffices and OK runs okAction. Price 0 does so at any balance, labelled with the
// translation of "Free".
void ConfirmationPurchasePopup::Init(const std::string& title, const std::string& message, CurrencyType currencyType,
                                     std::function<void()> okAction, std::function<void()> newCancelAction,
                                     int32_t price, bool redirectToShop, std::function<void()> shopAction,
                                     const std::string& extraNoEnoughCurrencyMsg) {
  const std::string okText = price > 0 ? std::to_string(price) : Translate("Free");
  const int32_t balance = Balance(currencyType);
  if (Label* t = titleText.Get()) t->SetText(title);

  Button* ok = okButton.Get();
  const platform::engine::WeakRef<ConfirmationPurchasePopup> self(this);
  if (ok != nullptr) {
    ok->onClick.RemoveAllListeners();
    // This handler is common to all outcomes and disables the button against a second press; the
    // outcome's own handlers are added below.
    ok->onClick.AddListener([self] {
      ConfirmationPurchasePopup* p = self.Get();
      if (p == nullptr) return;
      if (Button* b = p->okButton.Get()) b->SetInteractable(false);
      // Confirmed: closing the frame afterwards cancels nothing.
      p->cancelAction = nullptr;
      // The base Close is called directly, so this class's Close does not treat the confirmation
      // as a cancellation.
      p->UIPopup::Close();
    });
  }

  Label* okLabel = okTextDisplay.Get();
  Label* messageLabel = messageText.Get();
  if (price > 0 && balance < price) {
    if (okLabel != nullptr) {
      okLabel->SetText(okText);
      okLabel->SetColor(kShortColor);
    }
    const std::string currencyName =
        Translate(std::string(trelk::gameconfig::CurrencyTypeName(currencyType)) + "_CurrencyName");
    if (!redirectToShop) {
      std::string text;
      if (currencyType == CurrencyType::Keys) {
        text = Translate("BattleForMoreKeys");
      } else {
        text = FormatIndexed(Translate("NotEnoughCurrency_PurchaseConfirmationPopup"), {currencyName});
        if (!extraNoEnoughCurrencyMsg.empty()) text += " " + extraNoEnoughCurrencyMsg;
      }
      if (messageLabel != nullptr) messageLabel->SetText(text);
      if (ok != nullptr) ok->SetInteractable(false);
    } else {
      if (messageLabel != nullptr) {
        // For a price of 50, {0} is "50" and {1} the currency's name; the text without the shop
        // takes the name as {0}.
        messageLabel->SetText(
            FormatIndexed(Translate("NotEnoughCurrencyGoShop_PurchaseConfirmationPopup"), {okText, currencyName}));
      }
      if (ok != nullptr) {
        ok->SetInteractable(true);
        if (shopAction) ok->onClick.AddListener(std::move(shopAction));
        ok->onClick.AddListener([self] {
          ConfirmationPurchasePopup* p = self.Get();
          RootUI* root = p != nullptr && p->globalContext != nullptr ? p->globalContext->GetRootUI() : nullptr;
          if (AbstractMainDialog* main = root != nullptr ? root->GetMainDialog() : nullptr) {
            main->ToPanel(AbstractMainDialog::PanelType::Shop);
          }
        });
      }
    }
  } else {
    if (messageLabel != nullptr) messageLabel->SetText(message);
    if (okLabel != nullptr) {
      okLabel->SetText(okText);
      okLabel->SetColor(okTextColor);
    }
    if (ok != nullptr) {
      ok->SetInteractable(true);
      if (okAction) ok->onClick.AddListener(std::move(okAction));
    }
  }
  ShowCurrencyIcon(currencyType, price);
  // An empty cancel action leaves one that is already set in place.
  if (newCancelAction) cancelAction = std::move(newCancelAction);
}

// The OK handler bypasses this method, so an action found here means the player backed out. It is
// emptied first, so closing again from inside it does not repeat it.
void ConfirmationPurchasePopup::Close() {
  if (cancelAction) {
    std::function<void()> cancel = std::move(cancelAction);
    cancelAction = nullptr;
    cancel();
  }
  UIPopup::Close();
}

// With a parent id the popup is shown as that popup's child; with an empty one, the dialog under
// PopUpDialog::kDialogId is closed before the popup is shown.
UIPopup* RootUI::ShowConfirmationFrame(const std::string& parentPopupId, const std::string& popupPath) {
  if (!parentPopupId.empty()) {
    return ShowPopupAsChildImmediate<UIPopup>(parentPopupId, popupPath, PopUpDialog::kConfirmationFrame);
  }
  CloseDialog(PopUpDialog::kDialogId);
  return ShowPopupImmediate<UIPopup>(popupPath, PopUpDialog::kConfirmationFrame, false);
}

// Null when the shown popup is not a ConfirmationPopup, so test the result before calling Init.
ConfirmationPopup* RootUI::ShowConfirmationPopup(const std::string& parentPopupId) {
  return dynamic_cast<ConfirmationPopup*>(ShowConfirmationFrame(parentPopupId, ConfirmationPopup::kTemplatePath));
}

ConfirmationPurchasePopup* RootUI::ShowPurchaseConfirmationPopup(const std::string& parentPopupId) {
  return dynamic_cast<ConfirmationPurchasePopup*>(
      ShowConfirmationFrame(parentPopupId, ConfirmationPurchasePopup::kTemplatePath));
}
