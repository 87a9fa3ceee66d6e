/*
 * Fills the confirmation popup from a gacha template and routes its two outcomes to the caller's
 * callbacks. Init reads prices, names and holdings through the context that InitDependencies
 * stores, so InitDependencies has to run first; without it texts fall back to their keys and
 * holdings count as zero. OK runs its action and then ConfirmAndClose, which drops the cancel
 * action before closing. Close by any other path runs that action once, so the pending
 * cancelAction is what tells a refusal from a purchase.
 */
#include "screens/gacha/gacha_purchase_confirmation.h"

#include <string>
#include <utility>

#include "gameconfig/game_config.h"
#include "player/records/player_records.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"

namespace {

namespace ui = platform::ui;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyTemplate;
using trelk::gameconfig::CurrencyType;

void SetText(const platform::engine::WeakRef<ui::Label>& label, const std::string& text) {
  if (ui::Label* l = label.Get()) l->SetText(text);
}

// The currency's icon on `image`, which keeps its size; hidden without one.
void ShowIcon(ui::Image* image, const CurrencyTemplate* currency) {
  if (image == nullptr) return;
  image->Object().SetActive(currency != nullptr);
  if (currency == nullptr) return;
  // Measured before SetSprite replaces the sprite: the old sprite's size wins, and the rectangle's
  // size serves only when no sprite is set yet.
  const ui::Vector2 size = image->GetSprite() ? image->GetSprite()->size : image->Rect().SizeDelta();
  image->SetSprite(ui::MakeSprite(currency->icon.value_or(""), size, currency->spritesheetName.value_or("")));
}

}  // namespace

void GachaPurchaseConfirmation::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (GachaDisplay* display = gachaDisplay.Get()) display->InitDependencies(context);
  TakePressesOnceOpened(*this);
}

void GachaPurchaseConfirmation::Init(const trelk::gameconfig::GatchaTemplate& gachaTemplate,
                                     std::function<void()> OnOKPressed, std::function<void()> OnCancelPressed) {
  cancelAction = std::move(OnCancelPressed);
  const ClientLocalisationRepository* texts =
      globalContext != nullptr ? globalContext->localisationRepository.get() : nullptr;
  // Without a repository the key itself is shown, so a label is never left with the previous text.
  const auto translate = [texts](const std::string& key) { return texts != nullptr ? texts->GetTranslation(key) : key; };
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const auto currencyOf = [config](CurrencyType type) -> const CurrencyTemplate* {
    return config != nullptr ? config->currencies.Find(CurrencyHelper::CurrencyTemplateId(type, std::nullopt)) : nullptr;
  };

  const CurrencyType type = gachaTemplate.requiredCurrencyType();
  const int32_t price = gachaTemplate.price();
  SetText(priceLabel, price < 1 ? translate("Free") : std::to_string(price));
  int32_t holdings = 0;
  UserProfile* profile = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile != nullptr && profile->player.get() != nullptr && profile->player->coreInfo.get() != nullptr) {
    // A profile can only have come from globalContext, so the pointer needs no second check here.
    // Without a profile or its core info holdings stay 0 and every priced gacha counts as too
    // dear.
    holdings = globalContext->playerCoreService.GetTotalAvailableCurrencyAmount(*profile->player->coreInfo, type,
                                                                                std::nullopt);
  }

  if (GachaDisplay* display = gachaDisplay.Get()) display->ShowGacha(gachaTemplate);

  const CurrencyTemplate* coins = currencyOf(CurrencyType::Coins);
  ShowIcon(aurexImage.Get(), coins);
  SetText(aurexLabel, texts != nullptr && coins != nullptr ? texts->GetCurrencyName(coins->id.value_or("")) : "");
  SetText(heroXPLabel, translate("HeroXP_Currency"));
  SetText(skinPieceLabel, translate("SkinPiece_Currency"));
  SetText(aurexValueText, gachaTemplate.containedAurex.value_or(""));
  SetText(skinPieceValueText, gachaTemplate.containedSkinPieces.value_or(""));
  SetText(heroXPValueText, gachaTemplate.containedHeroXP.value_or(""));

  SetText(chanceToUnlockTitle, translate(gachaTemplate.gatchaId.value_or("") + "_Chance_GachaPurchaseConfirmation"));
  SetText(rareHeroLabel, translate("UnlockHeroes_GachaPurchaseConfirmation"));
  SetText(newIconLabel, translate("UnlockIcons_GachaPurchaseConfirmation"));
  SetText(heroSkinLabel, translate("UnlockSkins_GachaPurchaseConfirmation"));

  // A price of 100 with 99 held is short, with 100 held it is not. A price of 0 or less is never
  // short.
  const bool shortOfIt = price > 0 && holdings < price;
  if (ui::Label* label = priceLabel.Get()) label->SetColor(shortOfIt ? kShortColor : kPriceColor);
  if (ui::Button* ok = okButton.Get()) {
    // Init may run again for another gacha, and a listener left from before would run the earlier
    // action too.
    ok->onClick.RemoveAllListeners();
    ok->SetInteractable(!shortOfIt);
    if (!shortOfIt) {
      // The listener holds the popup weakly, because it can outlive the popup or be running while
      // the popup is destroyed.
      platform::engine::WeakRef<GachaPurchaseConfirmation> self(this);
      ok->onClick.AddListener([self, action = std::move(OnOKPressed)] {
        GachaPurchaseConfirmation* popup = self.Get();
        if (popup == nullptr) return;
        if (action) action();
        // The action may have closed the popup already.
        popup = self.Get();
        if (popup == nullptr) return;
        // Disabled before closing, so that a second press during the close cannot repeat the
        // purchase.
        if (ui::Button* b = popup->okButton.Get()) b->SetInteractable(false);
        popup->ConfirmAndClose();
      });
    }
  }
  // Null hides the icon, so "Free" stands without a currency beside it.
  ShowIcon(purchaseCurrencyIcon.Get(), price < 1 ? nullptr : currencyOf(type));
}

void GachaPurchaseConfirmation::Close() {
  if (ui::Button* ok = okButton.Get()) ok->onClick.RemoveAllListeners();
  if (cancelAction) {
    // Moved out and cleared before the call: if the callback closes this popup again, the nested
    // Close finds no action and does not cancel twice.
    std::function<void()> cancel = std::move(cancelAction);
    cancelAction = nullptr;
    cancel();
  }
  UIPopup::Close();
}

void GachaPurchaseConfirmation::ConfirmAndClose() {
  cancelAction = nullptr;
  Close();
}
