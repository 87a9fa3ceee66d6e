#pragma once

// The quest board: the Main page's quests button with its badge, the popup
// with the daily quests and the achievements, and one row per quest with its
// claim flow. Claiming pays the rewards into the local player's balances at
// once and reports them with an audit change; the backend sends no answer.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"
#include "ui/media/time_format.h"

class AutoScroller;
class ClientLocalisationRepository;
class CurrencyDisplay;
class GameRpcService;
class SimpleTransformAnimation;
class SpriteOverrider;
class TemplatePool;
class UIHelper;
namespace common {
class ServerTime;
}
namespace trelk::gameconfig {
class GameConfig;
}
namespace trelk::gameconfig::quests {
class QuestTemplate;
}

// One quest: name, kind, icon, progress, rewards and the claim button.
class QuestElement : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/QuestsBoard/QuestsBoardScrollItem";
  static constexpr int32_t appearAnimationIndex = 0;
  static constexpr int32_t disappearAnimationIndex = 1;
  // Between two flying currencies, and after the last before the row goes.
  static constexpr double kRewardInterval = 0.3;
  static constexpr double kRemoveTail = 0.5;

  void InitDependencies(GlobalContext& globalContext);
  // Refreshes the row; a row that shows its quest claimed keeps its look.
  void Init(const trelk::game::model::QuestsProgressTO& progress);
  void InitClaimButton();
  void InitRewardAreas();
  void SetUpReward(CurrencyDisplay& slot, const trelk::game::model::Currency& reward);
  void OnClaimQuestRewards();
  void Appear();
  // Shows the progress and destroys the row after its disappear clip.
  void UpdateAndRemove(const trelk::game::model::QuestsProgressTO& progress);
  void SetRemainingTimeText(const std::string& text);
  // Where the claim's flying currencies and the removal run; the row itself
  // when none is set or it went. The board sets itself: it stays active
  // while a list it hides (the achievements, once the last is claimed) would
  // end a row's own tasks.
  void SetTaskHost(platform::engine::Component* host) { taskHost_ = host; }

  std::string GetQuestId() const { return questProgress.questId.value_or(std::string()); }
  platform::ui::Button* GetClaimButton() const { return claimButton; }
  const trelk::game::model::QuestsProgressTO& progress() const { return questProgress; }
  // The seconds after which UpdateAndRemove destroys the row; 0 before.
  double removalDelay() const { return removalDelay_; }
  // The currency template ids of the slots in use, in slot order.
  std::vector<std::string> shownRewards() const;

  // Set on the template.
  platform::ui::Image* background = nullptr;
  platform::ui::Image* dailyQuestBackground = nullptr;
  platform::ui::Label* questNameText = nullptr;
  platform::ui::Label* questTypeText = nullptr;
  platform::ui::Image* questIcon = nullptr;
  platform::ui::Button* claimButton = nullptr;
  platform::ui::Label* completedLabel = nullptr;
  std::vector<CurrencyDisplay*> questRewards;
  platform::engine::GameObject* remainingTimeObject = nullptr;
  platform::ui::Label* remainingTimeText = nullptr;
  platform::ui::Label* progressText = nullptr;
  platform::ui::Slider* progressSlider = nullptr;
  SimpleTransformAnimation* appearAnimator = nullptr;
  SpriteOverrider* bgSpriteOverrider = nullptr;
  platform::engine::GameObject* completedObject = nullptr;
  platform::engine::GameObject* inProgressObject = nullptr;
  platform::engine::GameObject* readyObject = nullptr;

 private:
  const trelk::gameconfig::quests::QuestTemplate* Template() const;
  // The entry of the player's present progress map for this quest, or none.
  trelk::game::model::QuestsProgressTO* LiveProgress() const;
  void ShowName(const trelk::gameconfig::quests::QuestTemplate& quest);
  platform::engine::Component& TaskHost();
  static platform::engine::Task<> AnimateRewards(platform::engine::WeakRef<QuestElement> row,
                                                 std::vector<CurrencyChange> changes);
  static platform::engine::Task<> RemoveAfter(platform::engine::WeakRef<QuestElement> row, double seconds);

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  GameRpcService* gameRpcService = nullptr;
  PlayerCoreService* playerBasicService = nullptr;
  UIHelper* uiHelper = nullptr;
  // A copy: the player's map may be replaced whole by a notification, so the
  // claim marks the entry it finds there by id.
  trelk::game::model::QuestsProgressTO questProgress;
  bool shown_ = false;
  std::map<std::string, CurrencyDisplay*> questRewardCurrencies;
  double removalDelay_ = 0;
  platform::engine::WeakRef<platform::engine::Component> taskHost_;
};

class QuestBoardPopup : public UIPopup {
 public:
  // The board's own kinds: a daily quest or an achievement.
  enum class QuestType { DailyQuest = 0, Achievement = 1 };

  static constexpr const char* kTemplatePath = "UI/QuestsBoard/QuestsBoardPopup";
  static constexpr const char* kFramePath = PopUpDialog::kLeagueFrame;
  static constexpr const char* kPopupId = "QuestsPopup";
  static constexpr int32_t dailyQuestBtnIndex = 0;
  static constexpr int32_t achievementBtnIndex = 1;
  // The countdown ticks every 10 s until this many seconds remain, then every second.
  static constexpr int64_t kFineCountdownSeconds = 70;

  float width() const override { return 1.0f; }
  float height() const override { return 0.9f; }
  void InitDependencies(GlobalContext& globalContext) override;
  std::string GetPopupID() const override { return kPopupId; }

  void Init();
  void InitScrollItems();
  void DisplayDailyQuests();
  void DisplayAchievements();
  QuestElement* AddQuestItem(const trelk::game::model::QuestsProgressTO& progress, platform::ui::RectTransform* parent);
  void DisplayQuestTab();
  void HighlightQuest(const std::string& questId, bool immediate);
  void UpdateRemainingTime(const TimeSpan& remaining);
  // The quest's row, or null when it has none.
  QuestElement* GetQuestElementById(const std::string& questId) const;
  // Every entry of `required` is in `have`; true for an empty `required`.
  static bool ContainsAll(const std::vector<std::string>& have, const std::vector<std::string>& required);
  // One frame's comparison of the player's quests with what is shown.
  void UpdateFromPlayer();

  int32_t activeAchievements() const { return numActiveAchievements; }
  const std::string& highlightedQuest() const { return highlightedQuestId; }
  // The quest ids of the rows under the list, top down.
  std::vector<std::string> ShownIds(QuestType list) const;
  bool countdownRunning() const { return resetTimerRoutine.IsRunning(); }

  // Set on the template.
  platform::ui::RectTransform* dailyQuestItemParent = nullptr;
  platform::ui::RectTransform* achievementItemParent = nullptr;
  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* dailyQuestHeader = nullptr;
  platform::ui::Label* achievementHeader = nullptr;
  AutoScroller* dailyQuestAutoScroller = nullptr;
  AutoScroller* achievementAutoScroller = nullptr;
  QuestType questType = QuestType::DailyQuest;

 protected:
  void Start() override;
  void Update() override;

 private:
  const trelk::game::model::PlayerQuestsProgressTO* PlayerQuests() const;
  int64_t PlayerResetTime() const;
  const trelk::gameconfig::quests::QuestTemplate* Template(const std::string& questId) const;
  void Register(const std::string& questId, QuestElement* row);
  void StartCountdown();
  platform::engine::Task<> ResetTimer();

  std::string highlightedQuestId;
  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  std::optional<trelk::game::model::PlayerQuestsProgressTO> playerQuestsProgressTOClone;
  int64_t resetTimeClone = 0;
  common::ServerTime* serverTime = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  TemplatePool* templatePool = nullptr;
  platform::engine::TaskHandle resetTimerRoutine;
  int32_t numActiveAchievements = 0;
  bool started_ = false;
  std::map<std::string, platform::engine::WeakRef<QuestElement>> questElements;
};

// The quests button: opens the board and lights its badge when a quest has
// become claimable since the badge last lit for it.
class QuestController : public DialogOpener {
 public:
  static constexpr double kCheckInterval = 5;

  // Whether a quest became claimable that has not lit the badge yet; shows
  // the badge exactly then.
  bool CheckForNewCompleteQuests();
  void OnQuestsClicked();
  platform::ui::Button* GetQuestsButton() const { return questsButton; }
  bool badgeTaskRunning() const { return badgeRoutine.IsRunning(); }

  // Set on the template; the button is the opener's own when not set.
  platform::ui::Button* questsButton = nullptr;
  platform::engine::GameObject* questsNotification = nullptr;

 protected:
  void InitDialogOpener() override;
  // A hidden page ends its tasks: the badge task starts again when the
  // button shows, unless the badge is lit or the board is open.
  void OnEnable() override;

 private:
  void StartBadgeTask();
  platform::engine::Task<> BadgeRoutine();
  void OnBoardOpened(QuestBoardPopup* popup);

  UserProfile* localPlayer = nullptr;
  std::set<std::string> completedQuests;
  platform::engine::TaskHandle badgeRoutine;
  bool initialised_ = false;
  bool badgeLit_ = false;
  bool boardOpen_ = false;
};
