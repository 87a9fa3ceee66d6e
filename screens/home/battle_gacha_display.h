#pragma once

// The Main page's widget of the battle gacha: a bar of Keys toward the first
// gacha priced in Keys, how many of it the player can open now, the things
// shown while one is affordable, and the button that buys it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "proto/shop_messages.h"

class GlobalContext;
class GachaPurchaser;
class UpgradeBar;
class CurrencyDisplay;
class GachaDisplay;
class SimpleTransformAnimation;
class RootUI;

class BattleGachaProgressDisplay : public platform::engine::Component {
 public:
  static constexpr double kUpdateInterval = 1.0;
  static constexpr const char* kRewardKey = "KeyReward_MapPanel";
  static constexpr const char* kOpenKey = "OpenChest_MapPanel";
  // What the count of affordable gachas counts, said beside it.
  static constexpr const char* kCountCaptionKey = "ChestsToOpen_MapPanel";

  void InitDependencies(GlobalContext& context);
  // A null purchaser leaves the button without a purchase.
  void Init(GachaPurchaser* purchaser, trelk::gameconfig::CurrencyType type);
  void Refresh();
  // Back to `previousAmount`, then up to the player's amount.
  void AnimateFrom(int32_t previousAmount);
  void OnGachaButtonClicked();
  void OnGachaOpenResponsed(const trelk::game::proto::RespPlayGatcha& response);
  platform::ui::Button* GetGachaPurchaseButton() const { return purchaseButton.Get(); }
  platform::ui::RectTransform* GetGachaCurrencyTarget() const;
  // 0 while no gacha is priced in Keys.
  int32_t AffordableCount(int32_t amount) const;

  trelk::gameconfig::CurrencyType currencyType = trelk::gameconfig::CurrencyType::Keys;

  // Set in the template.
  platform::engine::WeakRef<UpgradeBar> aurexGachaBar;
  platform::engine::WeakRef<platform::ui::Label> numPurchasableGachasText;
  // May be missing.
  platform::engine::WeakRef<platform::ui::Label> numPurchasableGachasCaption;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> gachaAvailableObjects;
  platform::engine::WeakRef<platform::ui::Button> purchaseButton;
  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<GachaDisplay> gachaDisplay;
  std::vector<platform::engine::WeakRef<SimpleTransformAnimation>> animations;
  platform::engine::WeakRef<platform::ui::Label> gachaRewardTxt;

  double lastUpdateTime = 0;
  int32_t battleGachaCost = -1;
  int32_t playerCurrencyAmount = -1;
  std::optional<std::string> battleGachaTemplateId;

 protected:
  void Update() override;

 private:
  // The player's amount; none without player data.
  std::optional<int32_t> PlayerAmount() const;
  void ShowAffordable(int32_t amount);

  GlobalContext* globalContext = nullptr;
  GachaPurchaser* gachaPurchaser = nullptr;
  RootUI* rootUI = nullptr;
};
