#pragma once

// The screen that closes every battle: the result verified by the backend,
// the outcome, the heroes, the MVP, the rewards and the heroes' pieces, and
// the way home or into the next battle.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/result_verifier.h"
#include "model/results.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "player/notifications.h"
#include "player/player_services.h"
#include "ui/dialogs/battle_rewards_receiver.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/media/audio_service.h"

namespace trelk::simulation {
class LagHistogram;
class BattleModel;
}  // namespace trelk::simulation
namespace trelk::model {
class BattlePlayerInitTO;
}
namespace trelk::gameconfig {
class CurrencyTemplate;
class GameConfig;
class MapTemplate;
}  // namespace trelk::gameconfig
namespace platform::ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace platform::ui
namespace platform::animation {
class Animator;
}
class BattleResultHeroRewardElement;
class BattleResultRewardArea;
class LeagueDisplay;
class SoundSource;
class SpriteOverrider;
class TransitionUI;
class UIHeroController;
class UpgradeBar;
class BattleHud;
class GameRpcService;

// One hero (or one player's lead hero) of the outcome.
class BattleResultPlayerHeroDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  // The player's deck hero at `heroIndex`, grey unless the player won.
  void ShowPlayerHero(const trelk::model::BattlePlayerInitTO& player, bool playerWon, size_t heroIndex,
                      bool showName);
  void SetMVP(bool isMVP);
  void Hide();
  bool IsMVPShown() const;

  std::string victoryAnimatorTrigger;
  platform::engine::WeakRef<platform::ui::Label> playerNameText;
  platform::engine::WeakRef<UIHeroController> uiHeroController;
  platform::engine::WeakRef<platform::engine::GameObject> mvpObjects;
  platform::engine::WeakRef<SpriteOverrider> mvpIcon;
  // The badge's word, in the player's language.
  platform::engine::WeakRef<platform::ui::Label> mvpText;

  // What shows: the hero's template id (empty when none) and its greyscale.
  std::string shownHeroId;
  float greyscale = 0;

 private:
  platform::engine::WeakRef<GlobalContext> global_;
};

class BattleResultDialog : public BattleUIDialog, public IBattleRewardsReceiver, public INumberSoundDialog {
 public:
  static constexpr const char* kDialogId = "BattleResultDialog";
  static constexpr const char* kTemplatePath = "UI/BattleResult/NewBattleResultDialog/BattleResultDialog";
  static constexpr const char* kTutorialDialogId = "UITutorialDialog";
  static constexpr const char* kTutorialDialogPath = "UI/Tutorial/UITutorial";
  static constexpr const char* kHandClickPath = "UI/Tutorial/HandClickAnim";
  static constexpr const char* kShowExitTrigger = "showExitButton";
  static constexpr float kSkippedAnimatorSpeed = 20;
  // The world-map node's mode whose outcome is a finishing place.
  static constexpr int32_t kSurviveMode = 3;
  // How long the way home waits for the backend's verdict, and the reward
  // animation for the rewards notification, before they go on without.
  static constexpr float kVerifyWaitSeconds = 15;
  static constexpr float kRewardsWaitSeconds = 10;

  BattleResultDialog();
  ~BattleResultDialog() override;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  platform::engine::GameObject& DialogObject() override { return Object(); }
  void InitDependencies(BattleContext& context) override;
  // The battle's result as the win condition computed it, and the local
  // player's lag histogram.
  void LoadFinalResult(const trelk::model::BattleResultTO& result, const trelk::simulation::LagHistogram& lag);

  void ShowWaitingForResults();
  void DisplayBattleResult(const trelk::model::BattleResultTO& result);
  void OnPlayAgainClicked();
  void OnCloseClicked();
  void LeaveBattle(bool backToLobby);
  void DisableAllButtons();
  void DisplayExitMessage();
  bool IsTutorialBattle() const;
  void ShowUITutorialDialog();
  void AddMapTokenToLocalPlayer(const trelk::model::BattleResultTO& result);
  void SendBattleEndAnalyticsEvent();

  // ---- rewards (result_rewards.cpp)
  // The online battle's rewards, before the listener credits them.
  void ShowRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) override;
  void ProcessRewardedCurrencies(const std::vector<trelk::game::model::Currency>& currencies);
  // `creditedPieces`: pieces of the hero already in the player's balance,
  // which the bar starts below.
  BattleResultHeroRewardElement* CreateHeroXPBar(const std::string& heroTemplateId, int32_t creditedPieces = 0);
  void ShowRewardsOnUI();
  void ShowHeroXP();
  void SkipAnimation();
  void ShowExitButton();

  bool isReplayMode = false;

  // Set on the template.
  platform::engine::WeakRef<platform::animation::Animator> animator;
  platform::engine::WeakRef<platform::ui::Label> battleResultText;
  platform::engine::WeakRef<platform::ui::Label> footerMsg;
  platform::engine::WeakRef<TransitionUI> transitionUI;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> winGraphics;
  platform::engine::WeakRef<platform::ui::Label> experienceTitleText;
  platform::engine::WeakRef<platform::ui::CanvasGroup> heroXPAreaCanvasGroup;
  // The hero bar and the reward counter copied per reward.
  std::string heroXPTemplatePath = "UI/BattleResult/NewBattleResultDialog/HeroXPElement";
  std::string rewardCurrencyTemplatePath = "UI/BattleResult/NewBattleResultDialog/RewardArea";
  platform::engine::WeakRef<platform::engine::GameObject> heroXPObjectParent;
  platform::engine::WeakRef<platform::engine::GameObject> heroParent3D;
  std::vector<platform::engine::WeakRef<BattleResultPlayerHeroDisplay>> uiHeroControllers;
  platform::engine::WeakRef<platform::ui::Button> btnSkip;
  platform::engine::WeakRef<platform::ui::Button> btnClose;
  platform::engine::WeakRef<platform::ui::Button> btnPlayAgain;
  platform::engine::WeakRef<platform::engine::GameObject> btnCloseObj;
  platform::engine::WeakRef<platform::engine::GameObject> btnPlayAgainObj;
  platform::engine::WeakRef<platform::ui::CanvasGroup> rewardArea;
  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<platform::animation::Animator> trophySliderAnimator;
  platform::engine::WeakRef<UpgradeBar> trophyBar;
  platform::engine::WeakRef<BattleResultRewardArea> trophyRewardDisplay;
  platform::engine::WeakRef<platform::engine::GameObject> rewardCurrencyParent;
  platform::engine::WeakRef<platform::ui::Label> rewardsTitleText;
  platform::engine::WeakRef<SoundSource> musicSource;
  std::string winAudioClip = "battle_victory";
  std::string lossAudioClip = "battle_defeat";
  std::string drawAudioClip = "battle_draw";
  float xpAnimationSpacing = 1.2f;
  float rewardAnimationSpacing = 0.2f;

  // State.
  bool rewardsReceived = false;
  std::vector<trelk::game::model::Currency> rewardedCurrencies;
  bool animate = true;
  trelk::model::BattleRewardType battleRewardType = trelk::model::BattleRewardType::Lose;
  std::map<std::string, int32_t> xpToAdd;
  std::map<std::string, platform::engine::WeakRef<BattleResultHeroRewardElement>> heroXPIndicators;
  std::map<int32_t, platform::engine::WeakRef<BattleResultPlayerHeroDisplay>> uiHeroesById;
  std::vector<platform::engine::WeakRef<BattleResultRewardArea>> currencyRewardDisplays;
  std::vector<CurrencyChange> currencyChanges;
  int32_t previousTrophies = 0;
  int32_t newTrophies = 0;
  int32_t numOfKeysRewarded = 0;
  int32_t numOfCoinsRewardeded = 0;
  int32_t numOfXPPerHeroRewarded = 0;
  int32_t numOfTrophiesRewarded = 0;
  int32_t playerTeamMVPId = -1;
  // The shown result: verified by the backend, or kept unverified (it then
  // grants nothing).
  std::optional<trelk::model::BattleResultTO> shownResult;
  bool resultUnverified = false;
  // The clip the outcome played.
  std::string playedMusic;
  bool exitButtonShown = false;

  static constexpr int32_t kNoMVP = -10;

 protected:
  void Awake() override;
  void Start() override;
  // Hiding the screen ended its tasks: what was under way starts again.
  void OnEnable() override;

 private:
  friend class BattleResultRewardsRules;
  void OnOnlineVerified(SessionResultVerifier::Outcome outcome, const trelk::model::BattleResultTO* result);
  void OnSinglePlayerVerified(SessionResultVerifier::Outcome outcome, const trelk::model::BattleResultTO* result,
                              const std::vector<trelk::game::model::Currency>& rewarded);
  void ShowUnverified(const trelk::model::BattleResultTO* result);
  // The session's recording with the result (and the player's level and
  // experience) goes to the backend, verified or not.
  void UploadRecording(const trelk::model::BattleResultTO& result);
  // `credited`: the listener credited them before this screen opened.
  void BookRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards, bool credited);
  void CreditSinglePlayerRewards(const std::vector<trelk::game::model::Currency>& currencies);
  void SetButtonsInteractable(bool on);
  // The player's league and its trophy bar.
  void ShowLeague();
  void RemoveButton(platform::engine::WeakRef<platform::ui::Button>& button,
                    platform::engine::WeakRef<platform::engine::GameObject>& object);
  // The shown players' init records: the local player (or the first winner),
  // then the team mates, up to the number of displays.
  std::vector<const trelk::model::BattlePlayerInitTO*> ShownPlayers(const trelk::model::BattleResultTO& result) const;
  const trelk::gameconfig::GameConfig* BattleConfig() const;
  const trelk::gameconfig::CurrencyTemplate* CurrencyTemplateOf(const trelk::game::model::Currency& currency) const;
  const trelk::gameconfig::MapTemplate* Map() const;
  bool IsFriendlyBattle() const;
  GameRpcService* Rpc() const;
  IBattleBackend* Backend() const;
  BattleHud* Hud() const;
  void PlayMusic(const std::string& clip);

  platform::engine::Wait SpacedWait(float seconds);
  platform::engine::Task<> RewardAnimation();
  platform::engine::Task<> HeroXPAnimation();
  platform::engine::Task<> ExitRoutine();
  platform::engine::Task<> CloseAfterVerifyWait();

  BattleContext* battleContext = nullptr;
  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  BattleSession* battleSession = nullptr;
  TemplateRef heroXPTemplate;
  TemplateRef rewardCurrencyTemplate;
  std::unique_ptr<SessionResultVerifier> verifier_;
  // The single-player reply's rewards, beside the verifier's verdict.
  std::shared_ptr<std::vector<trelk::game::model::Currency>> singlePlayerRewards_ =
      std::make_shared<std::vector<trelk::game::model::Currency>>();
  platform::engine::TaskHandle rewardTask_;
  platform::engine::TaskHandle xpTask_;
  platform::engine::TaskHandle verifyWaitTask_;
  // The reward animation ended with nothing booked: rewards that come later
  // start it again.
  bool rewardsAnimatedEmpty_ = false;
  bool heroXPShown_ = false;
  // While kept rewards are booked: each hero's pieces already credited.
  std::map<std::string, int32_t> creditedPieces_;
};
