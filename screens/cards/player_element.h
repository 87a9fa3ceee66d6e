#pragma once

// The player card: name, level, trophies with a trophy bar, the profile
// picture with its league badge and champion medal, the alliance's name and
// badge. Each screen places one in its own template and fills it from the
// player record it holds; every part is optional.

#include <optional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;
class ClientLocalisationRepository;
class TextComponentInterface;
class UIHelper;
class UpgradeBar;
namespace trelk::gameconfig {
class GameConfig;
class GameConfigHandler;
}  // namespace trelk::gameconfig
namespace trelk::game::model {
class AllianceTO;
class PlayerInfoTO;
class PlayerTO;
class SpecialIconInfo;
}  // namespace trelk::game::model
namespace trelk::model {
class BattlePlayerInitTO;
}

class PlayerElement : public platform::engine::Component {
 public:
  virtual void InitDependencies(GlobalContext& globalContext);
  virtual void Init(const trelk::game::model::PlayerInfoTO& player);
  virtual void Init(const trelk::model::BattlePlayerInitTO& player);
  virtual void Init(const trelk::game::model::PlayerTO& player);
  virtual void ShowPlayer(const std::string& playerId, const std::string& playerName, int32_t playerLevel,
                          const std::string& playerPortrait, int32_t biggestTrophyScore,
                          const std::optional<std::string>& playerLeague,
                          const trelk::game::model::SpecialIconInfo* specialIcon);
  virtual void ShowClan(const trelk::game::model::AllianceTO* alliance);
  void UpdatePlayerTrophies(int32_t score, const std::optional<std::string>& league);
  void UpdateLeagueAndMedal(const std::optional<std::string>& league,
                            const trelk::game::model::SpecialIconInfo* specialIcon);
  void ShowEmpty();
  void UpdatePlayerLevel(int32_t level);
  void UpdatePlayerName(const std::string& name);

  // "" after ShowEmpty.
  std::string playerId;

  TextComponentInterface* nameText = nullptr;
  platform::ui::Label* playerLevelText = nullptr;
  platform::ui::Image* playerProfileIcon = nullptr;
  platform::ui::Label* biggestTrophyScoreText = nullptr;
  UpgradeBar* trophyBar = nullptr;
  platform::ui::Image* clanIcon = nullptr;
  platform::ui::Label* clanNameText = nullptr;
  bool showLeagueIcon = true;
  bool showSpecialIcon = true;
  bool showMessageWhenNoClan = false;
  // Made on first need, under the profile picture.
  platform::ui::Image* leagueIconImage = nullptr;
  platform::ui::Image* medalIconImage = nullptr;

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

 private:
  // "{prefix} {level}", untrimmed.
  std::string LevelText(int32_t level) const;
  const trelk::gameconfig::GameConfig* Config() const;
  platform::ui::Vector2 BadgeSize(float side) const;
  platform::ui::SpriteRef FindSprite(const std::string& sheet, const std::string& sprite) const;
};
