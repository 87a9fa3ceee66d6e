#pragma once

// Tools for developers and testers: notifications made up on the device and
// handed to the client's own reply handling (nothing goes over the network),
// the tutorial bubble's exerciser, and the frame-time counter.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "player/notifications.h"
#include "player/player_parts.h"
#include "shell/game.h"

class BattleContext;
class GlobalContext;
class TutorialMessageBubble;
class UserProfile;

namespace devtools {

// Hands `notification` to the listeners of its type as a reply header would:
// through a command's reply handling, which is never sent. The header
// carries the present server time, so the clock stays as it is.
void DeliverTestNotification(GlobalContext& context, const trelk::game::model::NotificationTO& notification);

// The client's context, by the name of its scene object; null before it is
// made.
GlobalContext* FindContext(platform::engine::Engine& engine);

// A PvP battle's end: opens the result screen and sends the battle-rewards
// notification a backend would.
class BattleResultTest : public platform::engine::Component {
 public:
  static constexpr int32_t kWinTrophies = 8;

  void InitDependencies(BattleContext& battle, GlobalContext& global);
  void TestPVPWin();
  void TestPVPLoss();
  void TestPVPDraw();
  std::optional<trelk::game::model::NotificationTO> CreateWinNotification(const std::string& id,
                                                                         const std::string& mapLevelId);
  std::optional<trelk::game::model::NotificationTO> CreateLoseNotification(const std::string& id,
                                                                          const std::string& mapLevelId);
  std::optional<trelk::game::model::NotificationTO> CreateDrawNotification(const std::string& id,
                                                                          const std::string& mapLevelId);
  trelk::game::model::NotificationTO CreateBattleRewardsNotification(const std::string& id,
                                                                     const std::string& mapLevelId);
  void CreateCommand(const trelk::game::model::NotificationTO& notification);

  // Set in the scene.
  std::string mapLevelTemplateId;
  // Seeded by the owner for repeatable runs.
  std::mt19937 random{std::random_device{}()};

 private:
  void Test(int32_t trophyChange, trelk::game::model::ResultType result);
  std::string NextId() const;

  BattleContext* battleContext = nullptr;
  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
};

// Moves the local player between leagues as the backend's league-change
// notification would.
class LeagueChangeNotificationTest : public platform::engine::Component {
 public:
  static constexpr const char* kObjectName = "League Test";
  static constexpr const char* kNotificationId = "leagueChangeId1";

  // The shared tool, made on an object of its own when there is none.
  static LeagueChangeNotificationTest& Instance(platform::engine::Engine& engine);

  // Only the first call takes the context.
  void InitDependencies(GlobalContext& context);
  void IncreaseLeague();
  void DecreaseLeague();
  void GoToFirstLeague();
  void GoToLastLeague();
  void ChangeLeague(const std::string& leagueId, bool increased);
  trelk::game::model::NotificationTO CreateLeagueChangeNotification(const std::string& id,
                                                                    const std::string& newLeagueId,
                                                                    bool firstTime) const;

  std::vector<const trelk::gameconfig::LeagueTemplate*> sortedLeagues;

 protected:
  // A tool placed in a scene waits for the client's context and then takes
  // the shared tool's place.
  void Start() override;
  void OnDestroy() override;

 private:
  platform::engine::Task<> WaitForContext();
  std::string CurrentLeague() const;

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  bool fromInstance_ = false;
  // Cleared when the tool goes.
  static LeagueChangeNotificationTest* instance_;
};

// A season's end on the league leaderboard, at `finishPosition` of the
// league `leagueNumber`.
class LeaderboardSeasonEndTest : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& context);
  void SendNotification();
  std::optional<trelk::game::model::NotificationTO> CreateLeaderboardRewardsNotification(const std::string& id);
  std::optional<trelk::game::model::SpecialIconInfo> GetSpecialIcon() const;

  // Set in the scene.
  int32_t leagueNumber = 0;
  int32_t finishPosition = 1;
  std::vector<const trelk::gameconfig::LeagueTemplate*> sortedLeagues;

 protected:
  void Start() override;

 private:
  platform::engine::Task<> WaitForContext();

  GlobalContext* globalContext = nullptr;
};

// Shows numbered messages in the tutorial's bubble, cycling the speakers.
class MessageBubbleTester : public platform::engine::Component {
 public:
  static constexpr int32_t kFrameRate = 30;
  inline static const std::vector<std::string> heroImageNames = {"zire_dialog", "jack_dialog", "luna_dialog"};

  void OnClick();
  std::string GenerateMessage();

  // Set in the scene.
  TutorialMessageBubble* tutorialMessageBubble = nullptr;
  int32_t numMessages = 0;
  size_t heroIndex = 0;

 protected:
  void Start() override;

 private:
  platform::engine::Task<> ShowNext();
};

// The frame time and rate, smoothed, coloured from red (slow) through
// yellow (30 fps) to green (60 fps and more).
class FPSDisplay : public platform::engine::Component, public IFpsDisplay {
 public:
  static constexpr float kSmoothing = 0.1f;

  // False removes the counter; true shows it.
  void Init(bool show) override;
  static std::string FormatText(float deltaTime);
  static platform::ui::Color ColorFor(float deltaTime);

  // Set in the scene.
  platform::ui::Label* fpsText = nullptr;
  float deltaTime = 0;

 protected:
  void Update() override;
};

// Made on `parent`'s top left corner, hidden until Init.
FPSDisplay& MakeFpsDisplay(platform::engine::GameObject& parent);

// Takes itself out of the scene the moment it is made.
class ResolutionChanger : public platform::engine::Component {
 protected:
  void Awake() override;
};

}  // namespace devtools
