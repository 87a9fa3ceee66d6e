/*
 * Fills the revive offer, wires its buttons and, for a paid revive, puts a purchase confirmation
 * in front of the purchase. InitDependencies must run before Init, because prices, texts, the
 * player and the deck come from the pointers it stores, and a missing one leaves its part out or
 * at a fallback. A free revive goes straight from the click to the caller's callback. A paid one
 * goes through OpenPurchaseConfirmation, which hands that callback to the purchase flow.
 */
#include "hud/dialogs/revive_popup.h"

#include <string>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "net/flows/meta_flows.h"
#include "screens/cards/hero_cards.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/win_conditions.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"

using platform::engine::WeakRef;

void RevivePopup::InitDependencies(BattleContext& context) {
  battleModel = context.battleModel;
  // The handler belongs to the battle's repository factory; this only borrows the pointer. Without
  // it Cost() returns 0.
  battleConfigHandler =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  rootUI = RootUIAbove(Object());
  globalContext = rootUI ? rootUI->GetGlobalContext() : nullptr;
  if (globalContext != nullptr) {
    localisationRepository = globalContext->localisationRepository.get();
    localPlayer = globalContext->GetLocalPlayerOrNull();
    uiHelper = globalContext->uiHelper.get();
  }
}

int32_t RevivePopup::Cost() const {
  const trelk::gameconfig::RootConfig* root = battleConfigHandler ? battleConfigHandler->Root() : nullptr;
  return root && root->battleConfig ? root->battleConfig->revivePremiumCost : 0;
}

// Without a repository the key itself is shown, so a label still gets some text.
std::string RevivePopup::Translate(const char* key) const {
  return localisationRepository ? localisationRepository->GetTranslation(key) : std::string(key);
}

void RevivePopup::Init(bool reviveForFree, std::function<void()> onRevivePressed,
                       std::function<void()> onCancelPressed) {
  const int32_t cost = Cost();
  if (titleText != nullptr) titleText->SetText(Translate("Title_RevivePopup"));
  if (localisationRepository != nullptr) {
    if (premiumReviveBtn) UIHelper::SetControlLabel(&premiumReviveBtn->Object(), "ReviveButton_RevivePopup",
                                                    *localisationRepository);
    if (cancelBtn) UIHelper::SetControlLabel(&cancelBtn->Object(), "ExitButton_RevivePopup", *localisationRepository);
  }
  if (costArea != nullptr) costArea->SetActive(!reviveForFree);
  // Listeners of an earlier Init go first; otherwise a second Init would leave the old callbacks
  // running on the same click.
  if (premiumReviveBtn != nullptr) premiumReviveBtn->onClick.RemoveListener(reviveListener_);
  if (cancelBtn != nullptr) cancelBtn->onClick.RemoveListener(cancelListener_);

  WeakRef<RevivePopup> self(this);
  if (reviveForFree) {
    if (cancelBtn != nullptr) cancelBtn->Object().SetActive(false);
    if (descriptionText != nullptr) descriptionText->SetText(Translate("DescriptionFree_RevivePopup"));
    if (premiumText != nullptr) premiumText->SetText(Translate("Free"));
    if (premiumReviveBtn != nullptr) {
      reviveListener_ = premiumReviveBtn->onClick.AddListener([self, onRevivePressed] {
        // The popup is closed before the callback runs, and the callback still runs if the popup
        // is already gone.
        if (RevivePopup* popup = self.Get()) popup->Close();
        if (onRevivePressed) onRevivePressed();
      });
    }
  } else {
    // An earlier free Init may have hidden this button.
    if (cancelBtn != nullptr) cancelBtn->Object().SetActive(true);
    if (descriptionText != nullptr) {
      descriptionText->SetText(trelk::simulation::wins::FormatWithArgument(Translate("Description_RevivePopup"), cost));
    }
    if (premiumText != nullptr) premiumText->SetText(std::to_string(cost));
    if (premiumReviveBtn != nullptr) {
      reviveListener_ = premiumReviveBtn->onClick.AddListener([self, onRevivePressed] {
        RevivePopup* popup = self.Get();
        if (popup == nullptr) return;
        if (onRevivePressed) {
          // The offer stays open behind the confirmation; only confirming there closes it.
          popup->OpenPurchaseConfirmation(onRevivePressed);
        } else {
          popup->Close();
        }
      });
    }
    if (cancelBtn != nullptr) {
      cancelListener_ = cancelBtn->onClick.AddListener([self, onCancelPressed] {
        if (RevivePopup* popup = self.Get()) popup->Close();
        if (onCancelPressed) onCancelPressed();
      });
    }
  }

  const UserProfile* player = localPlayer;
  // The deck is found by matching the account's player id against the battle's player list.
  // Without a match the hero displays keep their template state.
  if (battleModel != nullptr && battleModel->battle.initSettings && player != nullptr && player->playerId) {
    for (const auto& p : battleModel->battle.initSettings->players) {
      if (p.id == player->playerId) {
        ShowPlayerHeroes(p);
        break;
      }
    }
  }
}

// Display i shows deck hero i. With three displays and a deck of two, the third is hidden; deck
// heroes past the last display are not shown.
void RevivePopup::ShowPlayerHeroes(const trelk::model::BattlePlayerInitTO& player) {
  const auto& deck = player.initDeckHeros;
  for (size_t i = 0; i < heroDisplays.size(); ++i) {
    HeroDisplay* display = heroDisplays[i];
    if (display == nullptr) continue;
    if (i >= deck.size()) {
      display->Object().SetActive(false);
      continue;
    }
    display->Object().SetActive(true);
    if (globalContext != nullptr) display->InitDependencies(*globalContext);
    display->ShowHero(deck[i].heroTemplateId.value_or(""), false);
  }
}

void RevivePopup::OpenPurchaseConfirmation(std::function<void()> onRevivePressed) {
  ConfirmationPurchasePopup* confirm = rootUI ? rootUI->ShowPurchaseConfirmationPopup() : nullptr;
  // Without a confirmation nothing is bought and the offer stays as it was.
  if (confirm == nullptr) return;
  WeakRef<RevivePopup> self(this);
  // Copied into the closure because the work after Close() must not go through the popup, which
  // closing destroys.
  GlobalContext* global = globalContext;
  auto ok = [self, global, onRevivePressed] {
    if (RevivePopup* popup = self.Get()) popup->Close();
    if (global == nullptr) return;
    UserProfile* player = global->GetLocalPlayerOrNull();
    FlowServices* flows = global->GetFlowServices();
    // The callback is passed on to the purchase flow and not called here.
    if (player != nullptr && flows != nullptr) MetaFlows(*flows).BuyRevive(*player, onRevivePressed);
    const trelk::gameconfig::GameConfig* config = global->GetGameConfig();
    const int32_t charged =
        config && config->root && config->root->battleConfig ? config->root->battleConfig->revivePremiumCost : 0;
    global->analyticsHelper.LogBattleRevive(false, charged);
  };
  confirm->Init(Translate("Confirm_Title_RevivePopup"), Translate("Confirm_RevivePopup"),
                trelk::gameconfig::CurrencyType::Premium, std::move(ok), nullptr, Cost(), false, nullptr, "");
}
