#pragma once

// One reward of a draw in the reveal's overview: a currency with its amount,
// hero pieces on the hero's picture in a frame of the hero's rarity, skin
// pieces on the skin's picture in the skin's rarity, or an unlocked player or
// alliance icon. A missing template or picture is logged and leaves that
// part out.

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class GlobalContext;
class UIHelper;
class UserProfile;
namespace trelk::game::model {
class Currency;
}
namespace trelk::gameconfig {
class CurrencyTemplate;
class GameConfig;
}  // namespace trelk::gameconfig

class GachaRewardElement : public platform::engine::Component {
 public:
  static constexpr int32_t kMissingTemplateError = 10016;
  static constexpr int32_t kMissingImageError = 10018;

  virtual ~GachaRewardElement() = default;
  virtual void InitDependencies(GlobalContext& globalContext);
  virtual void InitCurrency(const trelk::game::model::Currency& currency);
  virtual void InitIcon(const std::string& iconId);
  virtual void ShowHeroXP(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  virtual void ShowSkinPiece(const trelk::game::model::Currency& currency,
                             const trelk::gameconfig::CurrencyTemplate& t);

  // The frame's tint of a rarity (Common to Legendary); white past the end.
  static platform::ui::Color RarityColor(int rarity);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Image> frame;
  platform::engine::WeakRef<platform::ui::Label> quantityText;
  std::string heroFrame, heroSkinFrame;

 protected:
  void SetFrame(const std::string& sprite, platform::ui::Color tint);

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const trelk::gameconfig::GameConfig* config = nullptr;
  UserProfile* localPlayer = nullptr;
};
