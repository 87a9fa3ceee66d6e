#pragma once

// A hero's spell: the spell card (icon, name, level, cooldown and, for the
// player's own hero, the coins against the next level's price), and the
// spell panel of the hero profile with its stat lines, level gate and
// upgrade button.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "ui/dialogs/ui_helper.h"

class GlobalContext;
class ClientLocalisationRepository;
class UserProfile;
class PlayerCoreService;
class GameLogicHandler;
class UpgradeBar;
class RootUI;
class CurrencyDisplay;
class SpellViewStatDisplay;
namespace trelk::gameconfig {
class GameConfig;
class GameConfigHandler;
}  // namespace trelk::gameconfig
namespace trelk::gameconfig::spells {
class SpellTemplate;
}
namespace trelk::model {
class BattlePlayerInitHeroTO;
}

// SpellDisplayType (None 0, Icon 1, Hexagon 4) comes with the UI helper.

class SpellDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void ShowBasicSpell(const std::string& spellTemplateId);
  void ShowPlayerSpell(const trelk::game::model::PlayerHeroSpellTO& spell, const std::string& heroTemplateId);
  void ShowPlayerSpell(const trelk::model::BattlePlayerInitHeroTO& hero);
  void ShowPlayerSpell(const std::vector<trelk::model::BattlePlayerInitHeroTO>& heroes,
                       const std::string& heroTemplateId);
  void ShowEmpty();

  platform::ui::Image* icon = nullptr;
  SpellDisplayType spellDisplayType = SpellDisplayType::Icon;
  platform::ui::Label* costDisplayText = nullptr;
  platform::ui::Label* levelDisplayText = nullptr;
  bool useLevelPrefix = true;
  platform::ui::Label* spellNameText = nullptr;
  UpgradeBar* spellUpgradeBar = nullptr;

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  PlayerCoreService* playerCoreService = nullptr;
};

// The spell panel inside the hero profile popup.
class SpellStatsPopup : public platform::engine::Component {
 public:
  // Runs the upgrade of (hero, spell); true when it succeeded.
  using ConfirmHandler = std::function<bool(const std::string& heroTemplateId, const std::string& spellTemplateId)>;

  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::game::model::PlayerHeroSpellTO& spell, const std::string& heroTemplateId,
            ConfirmHandler handler);
  // After an upgrade: the lines count up to the new values.
  void UpdateSpell(const trelk::game::model::PlayerHeroSpellTO& spell, const std::string& heroTemplateId,
                   ConfirmHandler handler);
  void ShowConfirmationSpellUpdate(int32_t nextSpellLevel, const std::string& heroTemplateId,
                                   ConfirmHandler handler);
  platform::engine::GameObject* GetUpgradeButton() const;
  // The upgrade button's price: the coins of that spell level's entry.
  void ShowUpgradePrice(int32_t nextSpellLevel);

  trelk::game::model::PlayerHeroSpellTO playerHeroSpell;
  SpellDisplay* spellDisplay = nullptr;
  // Makes one stat line under the given parent; the panel's template sets
  // it. `statDisplayTemplate` is the inactive sample the lines look like.
  using StatLineBuilder = std::function<SpellViewStatDisplay&(platform::engine::GameObject& parent)>;
  StatLineBuilder statLineBuilder;
  SpellViewStatDisplay* statDisplayTemplate = nullptr;
  platform::ui::RectTransform* statDisplayParent = nullptr;
  std::vector<SpellViewStatDisplay*> spellViewStatDisplays;
  platform::ui::Label* spellDescriptionText = nullptr;
  platform::engine::GameObject* spellDescriptionObject = nullptr;
  platform::ui::Label* cannotUpgradeText = nullptr;
  // The row around the gate's text, shown and hidden with it (optional).
  platform::engine::GameObject* cannotUpgradeObject = nullptr;
  platform::ui::Button* upgradeButton = nullptr;
  platform::ui::Button* infoButton = nullptr;
  platform::ui::Button* backgroundButton = nullptr;
  CurrencyDisplay* upgradeCurrencyDisplay = nullptr;

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  RootUI* rootUI = nullptr;

 private:
  // Looked up at each use: a new configuration replaces the old one whole.
  const trelk::gameconfig::GameConfig* Config() const;
  const trelk::gameconfig::spells::SpellTemplate* ShownTemplate() const;
  // The player's own record of the shown spell, which upgrades change; the
  // copy kept at Init when the player has no such hero.
  const trelk::game::model::PlayerHeroSpellTO& LiveSpell(const std::string& heroTemplateId) const;
  bool CanUpgrade(const std::string& heroTemplateId) const;
  void ShowDescription(int32_t level);
};
