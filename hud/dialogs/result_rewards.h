#pragma once

// The result screen's rewards: one counter per rewarded currency (and the
// trophy change), and one pieces bar per hero that earned pieces.

#include <cstdint>
#include <string>

#include "platform/engine/scene.h"
#include "player/player_services.h"

class CurrencyDisplay;
class GlobalContext;
class NumberAnimator;
class SimpleTransformAnimation;
class UpgradeBar;
class UIDialog;
namespace platform::ui {
class Image;
}
namespace trelk::gameconfig {
class HeroTemplate;
}

class BattleResultRewardArea : public platform::engine::Component {
 public:
  static constexpr float kCountSeconds = 0.5f;

  // The count sound goes with the open result screen (or `dialog`).
  void InitDependencies(GlobalContext& globalContext, UIDialog* dialog = nullptr);
  void Show();
  void Hide();
  // Counts from 0 to the pending amount (or sets it at once) and clears it.
  void AddCurrency(bool animate);
  void SetPending(int32_t amount) {
    hasCurrencyToAdd = true;
    currencyAmountToAdd = amount;
  }

  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<NumberAnimator> numberAnimator;
  platform::engine::WeakRef<platform::engine::GameObject> graphicParentObject;
  platform::engine::WeakRef<SimpleTransformAnimation> animator;
  bool hasCurrencyToAdd = false;
  int32_t currencyAmountToAdd = 0;
};

class BattleResultHeroRewardElement : public platform::engine::Component {
 public:
  static constexpr float kBarSeconds = 1.0f;

  void InitDependencies(GlobalContext& globalContext);
  // The hero's icon; its bar of pieces toward the next level when the player
  // owns the hero and the level has a price.
  // `creditedPieces` of the hero's pieces are already in the player's
  // balance: the bar starts below them.
  void Init(const trelk::gameconfig::HeroTemplate& hero, UserProfile& player, int32_t creditedPieces = 0);
  void AddXp(int32_t amount, bool animate);
  // The bar moves only when it was set up.
  bool HasBar() const { return barSetUp_; }

  platform::engine::WeakRef<platform::ui::Image> heroIcon;
  platform::engine::WeakRef<UpgradeBar> progressBar;
  int32_t currentPieces = 0;
  std::string heroTemplateId;

 private:
  int32_t PlayerPieces() const;
  bool CanUpgrade() const;

  GlobalContext* globalContext_ = nullptr;
  UserProfile* localPlayer_ = nullptr;
  bool barSetUp_ = false;
};
