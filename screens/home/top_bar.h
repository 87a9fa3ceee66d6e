#pragma once

// The bar at the top of the home screen: the Premium and Coins amounts, the
// shop, settings and social-page buttons, and the count-ups and fly-ins that
// follow rewards. While the home screen refuses page changes the bar is
// locked: a catcher over it takes every press and runs the registered
// actions instead.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_services.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/widgets/bars/number_animation.h"

class RootUI;
class CurrencyAnimator;
class DialogOpener;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// The page the social-page button opens; the build may name another.
#ifndef TRELK_SOCIAL_PAGE_URL
#define TRELK_SOCIAL_PAGE_URL "https://community.trelk.invalid/"
#endif

// One currency of the bar: its icon and amount, and the label that counts
// gains.
class TopBarElement final : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Panel/TopBarElement";

  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::gameconfig::CurrencyTemplate& currency, int32_t amount);
  // Shows the amount when it differs from the last one shown.
  void UpdateAmount(int32_t amount);

  int32_t currencyAmount() const { return currencyAmount_; }
  trelk::gameconfig::CurrencyType currencyType() const { return currencyType_; }
  platform::ui::RectTransform* currencyIconTransform() const;
  // The shown amount's text.
  std::string AmountText() const;

  // Set on the template.
  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<CurrencyAnimator> currencyAnimator;

 private:
  GlobalContext* globalContext_ = nullptr;
  int32_t currencyAmount_ = -1;
  trelk::gameconfig::CurrencyType currencyType_ = trelk::gameconfig::CurrencyType::Coins;
};

class TopBarPanel final : public UIDialogPanel {
 public:
  static constexpr const char* kSettingsPopupPath = "UI/Settings/SettingsPopup";
  static constexpr const char* kSocialPageUrl = TRELK_SOCIAL_PAGE_URL;

  void InitPanel() override;

  bool interactable() const { return m_Interactable; }
  void setInteractable(bool value);
  void AddNonInteractableClickListener(std::function<void()> action);
  void ClearNonInteractableClickListeners() { nonInteractableClickActions.clear(); }

  void OnTopBarButtonClicked();
  void OnSettingsButtonClicked(std::function<void()> onClose = {});
  void OnFacebookButtonClicked();

  // Replaces a running change.
  void ShowCurrencyChange(std::vector<CurrencyChange> changes);
  platform::engine::Task<> ShowCurrencyChangeAndWait(std::vector<CurrencyChange> changes);
  platform::engine::Task<> AnimateCurrencyPieces(platform::engine::WeakRef<platform::ui::RectTransform> source,
                                                 CurrencyChange change);

  // Null for a currency without an element.
  TopBarElement* GetElement(trelk::gameconfig::CurrencyType type) const;
  bool initialized() const { return initialized_; }
  bool IsAnimating() const { return currencyChangeRoutine.IsRunning() || currencyParticleRoutine.IsRunning(); }

  // Set on the template.
  platform::engine::WeakRef<platform::ui::RectTransform> currencyLayoutParent;
  platform::engine::WeakRef<platform::ui::RectTransform> animatedCurrencyParent;
  platform::engine::WeakRef<platform::ui::Button> settingsButton;
  platform::engine::WeakRef<platform::ui::Button> facebookButton;
  platform::engine::WeakRef<platform::ui::Button> shopPanelButton;
  platform::engine::WeakRef<platform::ui::Button> nonInteractableButton;
  std::vector<platform::engine::WeakRef<DialogOpener>> dialogOpeners;

 protected:
  void Start() override;
  void Update() override;

 private:
  void AddElement(trelk::gameconfig::CurrencyType type, int32_t amount);
  void UpdateElement(trelk::gameconfig::CurrencyType type, int32_t amount);
  void OnNonInteractableClick();
  int32_t TotalOf(trelk::gameconfig::CurrencyType type) const;
  platform::engine::Task<> ShowCurrencyChange_Routine(std::vector<CurrencyChange> changes);
  platform::engine::Task<> AnimateCurrencyPieces_Routine(platform::engine::WeakRef<platform::ui::RectTransform> source,
                                                         CurrencyChange change);
  void Listen(platform::ui::Button* button, std::function<void()> action);

  UserProfile* localPlayer = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  RootUI* rootUI = nullptr;
  bool m_Interactable = true;
  std::vector<std::function<void()>> nonInteractableClickActions;
  std::map<trelk::gameconfig::CurrencyType, platform::engine::WeakRef<TopBarElement>> elements;
  int32_t coins = 0;
  int32_t premium = 0;
  platform::engine::TaskHandle currencyChangeRoutine;
  platform::engine::TaskHandle currencyParticleRoutine;
  bool initialized_ = false;
  struct Listening {
    platform::engine::WeakRef<platform::ui::Button> button;
    int id = 0;
  };
  std::vector<Listening> listening_;

 protected:
  void OnDestroy() override;
};

// A currency display that marks a currency boosted now: the icon gives way
// to the marker "UI/CurrencyBoosts/<type>".
class BoostableCurrencyDisplay final : public CurrencyDisplay {
 public:
  static constexpr const char* kMarkerPathPrefix = "UI/CurrencyBoosts/";

  void InitDependencies(GlobalContext& globalContext) override;
  using CurrencyDisplay::ShowCurrency;
  void ShowCurrency(const trelk::game::model::Currency& currency) override;

  platform::engine::GameObject* currencyBoostObject() const { return currencyBoostObject_.Get(); }

 protected:
  // A boost bought or run out changes no amount: the marker follows it here.
  void Update() override;

 private:
  bool IsBoostedNow() const;

  GlobalContext* globalContext_ = nullptr;
  UserProfile* localPlayer_ = nullptr;
  platform::engine::WeakRef<platform::engine::GameObject> currencyBoostObject_;
  std::optional<trelk::game::model::Currency> shown_;
  bool shownBoosted_ = false;
};
