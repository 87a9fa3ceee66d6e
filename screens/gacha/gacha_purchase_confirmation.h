#pragma once

// The popup that asks before a priced gacha is opened: its name and
// picture, what it holds, what it may unlock, and OK with the price, which
// is disabled (the price red) while the player cannot pay it.

#include <functional>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/popup_flows_ui.h"  // IWYU pragma: keep
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/popups.h"

class GachaDisplay;
class GlobalContext;

class GachaPurchaseConfirmation final : public UIPopup, public IGachaPurchaseConfirmation {
 public:
  static constexpr platform::ui::Color kShortColor{1, 0.25f, 0.2f, 1};
  static constexpr platform::ui::Color kPriceColor{1, 1, 1, 1};

  float width() const override { return 0.8f; }
  float height() const override { return 0.8f; }
  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const trelk::gameconfig::GatchaTemplate& gachaTemplate, std::function<void()> OnOKPressed,
            std::function<void()> OnCancelPressed) override;
  // The cancel action first, then the ordinary close.
  void Close() override;
  // The ordinary close, without the cancel action.
  void ConfirmAndClose();

  // Set in the template.
  platform::engine::WeakRef<GachaDisplay> gachaDisplay;
  platform::engine::WeakRef<platform::ui::Button> okButton;
  platform::engine::WeakRef<platform::ui::Label> priceLabel;
  platform::engine::WeakRef<platform::ui::Image> purchaseCurrencyIcon;
  platform::engine::WeakRef<platform::ui::Label> heroXPLabel;
  platform::engine::WeakRef<platform::ui::Label> heroXPValueText;
  platform::engine::WeakRef<platform::ui::Label> skinPieceLabel;
  platform::engine::WeakRef<platform::ui::Label> skinPieceValueText;
  platform::engine::WeakRef<platform::ui::Label> aurexLabel;
  platform::engine::WeakRef<platform::ui::Image> aurexImage;
  platform::engine::WeakRef<platform::ui::Label> aurexValueText;
  platform::engine::WeakRef<platform::ui::Label> chanceToUnlockTitle;
  platform::engine::WeakRef<platform::ui::Label> rareHeroLabel;
  platform::engine::WeakRef<platform::ui::Label> newIconLabel;
  platform::engine::WeakRef<platform::ui::Label> heroSkinLabel;

  std::function<void()> cancelAction;

 private:
  GlobalContext* globalContext = nullptr;
};
