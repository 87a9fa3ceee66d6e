#pragma once

// The scoreboard between the end of a two-team battle and its result: the
// teams' scores, each side's outcome, and one card per player with kills,
// deaths, MVP points and the trophies after the battle. Any other battle
// goes on to its result at once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/players.h"
#include "model/results.h"
#include "model/trelk.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_dialog.h"

class BattleUIService;
class ClientLocalisationRepository;
class HeroDisplay;
class PlayerElement;
class UIHelper;
namespace platform::animation {
class Animator;
}
namespace trelk::gameconfig {
class WorldMapNode;
}
namespace trelk::simulation {
class BattleModel;
}

// The strip with both teams' scores, the local team's on the left.
class ScoreArea : public platform::engine::Component {
 public:
  void InitDependencies(BattleContext& context, const trelk::model::BattleResultTO& result);
  // Hides itself when the result has no team scores.
  void Init(bool isDraw, int32_t teamsICanHandle, int32_t localPlayerTeamId);

  platform::ui::Label* leftScore = nullptr;
  platform::ui::Label* rightScore = nullptr;
  std::optional<trelk::model::BattleResultTO> battleResult;
  BattleContext* battleContext = nullptr;
};

// One player's card. Its animator plays the triggers below; the card stays
// hidden until one of them comes.
class PlayerInfo : public platform::engine::Component {
 public:
  static constexpr const char* kSlideInTrigger = "SlideIn";
  static constexpr const char* kDrawTrigger = "Draw";
  static constexpr const char* kWinningMvpTrigger = "WinningMVP";
  static constexpr const char* kLosingMvpTrigger = "LosingMVP";
  static constexpr double kMvpDelaySeconds = 0.5;

  void InitDependencies(BattleContext& context);
  // `trelk` may be null (no counters: 0 kills, 0 deaths).
  void Init(const trelk::model::BattlePlayerInitTO& player, const trelk::model::BattleResultTO& result,
            const trelk::model::TrelkTO* trelk, bool mvpExists, bool isDraw, bool isOnWinningTeam);
  void SlideIn();

  // The trophy total after the battle, never below 0.
  static int32_t TrophiesAfter(const trelk::model::BattlePlayerInitTO& player,
                               const trelk::model::BattleResultTO& result, bool isDraw);

  platform::animation::Animator* animator = nullptr;
  PlayerElement* playerElement = nullptr;
  HeroDisplay* heroDisplay = nullptr;
  platform::ui::Label* deaths = nullptr;
  platform::ui::Label* kills = nullptr;
  platform::ui::Label* mpvScore = nullptr;
  platform::ui::Label* trophyScore = nullptr;
  platform::ui::Image* mvpIcon = nullptr;
  platform::engine::GameObject* isMvpText = nullptr;

  const trelk::model::TrelkList* trelks = nullptr;
  bool isMVP = false;
  bool isDraw = false;
  // The player's team won.
  bool isAlly = false;
  std::optional<trelk::model::BattlePlayerInitTO> playerInit;

 private:
  platform::engine::Task<> MvpAfterDelay(bool winning);
};

class BattleEndDialog : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "BattleEndDialog";
  static constexpr const char* kTemplatePath = "UI/BattleEnd/BattleEndDialog";
  // The dialog's opening animation calls this event once it has shown.
  static constexpr const char* kOpenedEvent = "InstantiatePlayersInfo";
  static constexpr int32_t teamsICanHandle = 2;
  // The column's whole slide-in, shared out over its cards.
  static constexpr double kSlideInSeconds = 0.5;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& context) override;
  void Init(BattleContext& context);
  // Starts the cards' slide-in, once; called by the dialog's opening.
  void InstantiatePlayersInfo();
  void SwitchToBattleResult();

  // The score area's resource: the node's graphic when it has a mode sprite
  // and names one, else the default.
  static std::string ScoreAreaPathFor(const trelk::gameconfig::WorldMapNode* node);

  // Set by the template: the cards' templates (enemies', allies') by path.
  std::string winningPlayerInfoTemplate;
  std::string losingPlayerInfoTemplate;
  platform::ui::Button* proceedButton = nullptr;
  platform::engine::GameObject* leftSide = nullptr;
  platform::engine::GameObject* rightSide = nullptr;
  platform::ui::Label* leftResultText = nullptr;
  platform::ui::Label* rightResultText = nullptr;
  platform::engine::GameObject* scoreAreaParent = nullptr;
  platform::ui::Label* matchOverText = nullptr;
  platform::animation::Animator* openingAnimator = nullptr;

  ScoreArea* scoreArea = nullptr;
  static constexpr const char* scoreAreaPath = "UI/BattleEnd/";
  static constexpr const char* defaultScoreArea = "ScoreArea";

  BattleUIService* battleUIService = nullptr;
  // Computed when bound; a test may put a prepared one in before Init.
  trelk::model::BattleResultTO battleResult;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const UIHelper* uiHelper = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  const trelk::gameconfig::WorldMapNode* worldMapNode = nullptr;
  std::vector<trelk::model::BattlePlayerInitTO> players;

  std::vector<PlayerInfo*> allies;
  std::vector<PlayerInfo*> enemies;

 private:
  platform::engine::Task<> SlideInPlayers(double delay);
  PlayerInfo* MakeCard(const std::string& path, platform::engine::GameObject* column);

  BattleContext* context_ = nullptr;
  TemplatePool* templatePool_ = nullptr;
  bool opened_ = false;
  bool initialised_ = false;
  bool slidIn_ = false;
  bool proceeded_ = false;
};
