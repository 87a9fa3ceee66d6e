#pragma once

// One reward of a draw in the reveal's overview: a currency with its amount,
// hero pieces on the hero's card in a frame of the hero's rarity, skin
// pieces on the skin's picture in the skin's rarity, or an unlocked player or
// alliance icon. A missing template or picture is logged and leaves that
// part out. The detailed element adds a title, a type line, the balance
// counting up, the skin's pieces bar and the hero's level-up marker.

#include <map>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class CurrencyAnimator;
class GlobalContext;
class ClientLocalisationRepository;
class PlayerHeroDisplay;
class UIHelper;
class UpgradeBar;
class UserProfile;
namespace trelk::game::model {
class Currency;
}
namespace trelk::gameconfig {
class CurrencyTemplate;
class GameConfig;
class GameConfigHandler;
}  // namespace trelk::gameconfig

class GachaRewardElement : public platform::engine::Component {
 public:
  static constexpr int32_t kMissingTemplateError = 10016;
  static constexpr int32_t kMissingImageError = 10018;
  static constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

  virtual ~GachaRewardElement() = default;
  virtual void InitDependencies(GlobalContext& globalContext);
  virtual void InitCurrency(const trelk::game::model::Currency& currency);
  virtual void InitIcon(const std::string& iconId);
  virtual void ShowHeroXP(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  virtual void ShowSkinPiece(const trelk::game::model::Currency& currency,
                             const trelk::gameconfig::CurrencyTemplate& t);

  // The frame's tint of a rarity (Common 0 to Legendary 3); white for any
  // other value (a hero of rank 0).
  static platform::ui::Color RarityColor(int rarity);

  // Set in the template.
  platform::engine::WeakRef<PlayerHeroDisplay> playerHeroDisplay;
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Mask> iconMask;
  platform::engine::WeakRef<platform::ui::Image> frame;
  platform::engine::WeakRef<platform::ui::Label> quantityText;
  // Sprites of the sheet "ShopScreens".
  std::string heroSkinMask, heroSkinFrame, heroMask, heroFrame;

  // Taken from the mask's object.
  platform::engine::WeakRef<platform::ui::Image> iconMaskImage;

 protected:
  void SetFrame(const std::string& sprite, platform::ui::Color tint);
  void SetMaskImage(const std::string& sprite);
  // The player's own record of a hero, or a new level-0 one; false when the
  // configuration lacks the hero.
  bool ShowOwnedOrNewHero(const std::string& heroTemplateId);

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  UserProfile* localPlayer = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  // Looked up at each use: a new configuration replaces the old one whole.
  const trelk::gameconfig::GameConfig* Config() const;
};

class GachaRewardElementDetail : public GachaRewardElement {
 public:
  static constexpr float kBarDelay = 1;

  void InitDependencies(GlobalContext& globalContext) override;
  void InitCurrency(const trelk::game::model::Currency& currency) override;
  void InitIcon(const std::string& iconId) override;
  void ShowHeroXP(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t) override;
  void ShowSkinPiece(const trelk::game::model::Currency& currency,
                     const trelk::gameconfig::CurrencyTemplate& t) override;
  // A hero just unlocked.
  void ShowNewHero(const std::string& heroTemplateId);
  // Empties the quantity; the type line shows only when there is a type.
  void SetTextLabels(const std::string& titleText, const std::string& typeLine);
  void SetTextLabels(const std::string& titleText, const std::string& typeLine, int32_t quantity);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> title;
  platform::engine::WeakRef<platform::ui::Label> typeText;
  platform::engine::WeakRef<platform::engine::GameObject> typeTextObject;
  platform::engine::WeakRef<platform::engine::GameObject> extraObjectParent;
  platform::engine::WeakRef<platform::engine::GameObject> heroPieceObject;
  platform::engine::WeakRef<platform::engine::GameObject> skinPieceObject;
  platform::engine::WeakRef<platform::engine::GameObject> gameCurrencyObject;
  platform::engine::WeakRef<platform::ui::Image> currencyIconImage;
  platform::engine::WeakRef<CurrencyAnimator> gameCurrencyAmountText;
  platform::engine::WeakRef<platform::engine::GameObject> heroLevelUpgradeIndicator;
  platform::engine::WeakRef<UpgradeBar> skinPiecesBar;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> newHeroObjects;

  // Built by InitDependencies from the objects present.
  std::map<trelk::gameconfig::CurrencyType, platform::engine::WeakRef<platform::engine::GameObject>> extraObjects;

 private:
  void ShowNewHeroObjects(bool on);
  void SetActive(const platform::engine::WeakRef<platform::engine::GameObject>& o, bool on);
};
