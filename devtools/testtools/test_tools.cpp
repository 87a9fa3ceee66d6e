/*
 * Lets a developer set off rare game events by hand: battle results, league changes and season
 * rewards, next to a message bubble tester and a frame rate display. The notification tools build
 * a NotificationTO from the game configuration and the local player, then pass it to
 * DeliverTestNotification, which feeds it to a backend command as if a server had replied. Each of
 * these tools needs its InitDependencies before it can deliver anything, and without a context it
 * does nothing. The league and season tools placed in a scene wait for the context frame by frame.
 * The remaining tools work on their own objects and send no notifications.
 */
#include "devtools/testtools/test_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_context.h"
#include "net/backend/backend_messages.h"
#include "net/backend/game_commands.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "proto/battle_messages.h"
#include "shell/global_context.h"
#include "ui/widgets/tutorial_message_bubble.h"

namespace devtools {

namespace model = trelk::game::model;
using model::NotificationTO;
using model::NotificationType;
using platform::engine::GameObject;
using platform::engine::Task;
using trelk::gameconfig::LeagueTemplate;

namespace {

int64_t ServerNowMs(GlobalContext& context) { return context.serverTime.NowMs(); }

// The fraction is cut off, so 12.9 seconds gives "12" and two ids made within the same second are
// equal.
std::string WholeSecondsSinceStart(const platform::engine::Component& c) {
  return std::to_string(static_cast<int64_t>(c.GetEngine().GetTime().GameTime()));
}

// Null when there is no user, no player state or no profile yet, so callers check the result
// before using it.
model::PlayerProfileTO* Profile(UserProfile* player) {
  return player != nullptr && player->player ? player->player->profile.get() : nullptr;
}

}  // namespace

// Makes a reply locally and hands it to a command that is never sent, so the notification takes
// the path of a real response. The command needs its dependencies before it receives anything.
void DeliverTestNotification(GlobalContext& context, const NotificationTO& notification) {
  BackendContext& backend = context.GetBackendContext();
  ResetBattleModeCommand command(std::string(), {}, {});
  command.InitDependencies(backend);
  trelk::game::proto::RespHeaders headers;
  // The header's time is the server's own, and the reply is as fast as can
  // be: the clock is not moved by a reply that never crossed the network.
  headers.serverTime = ServerNowMs(context);
  // Must come before the headers are turned into bytes below; the notification travels there,
  // while the body is an empty message.
  headers.notifications.push_back(notification);
  net::rpc::RpcResponse response;
  response.requestType = command.RpcType();
  response.rpcHeader = protobuf::MessageWriter::ToBytes(headers);
  response.responseBody = protobuf::MessageWriter::ToBytes(trelk::game::proto::RespVerifySinglePlayerBattleResult{});
  // Taken just before the reply is handed over, so the measured round trip is close to zero.
  command.reqStartTime = backend.GetDeviceClock().UtcNowMs();
  command.ReceivedResponseBody(response);
}

// Looks the object up by name, so a context on an object with another name is not found. Null
// means not there yet, and the waiting tasks below rely on that.
GlobalContext* FindContext(platform::engine::Engine& engine) {
  GameObject* object = engine.FindObject(GlobalContext::kTypeName);
  return object != nullptr ? object->GetComponent<GlobalContext>() : nullptr;
}

// ---------------------------------------------------------------- battle result

void BattleResultTest::InitDependencies(BattleContext& battle, GlobalContext& global) {
  battleContext = &battle;
  globalContext = &global;
  // Read once and possibly null. The player is not looked up again later, and without one the
  // rewards simply hold no hero pieces.
  localPlayer = global.GetLocalPlayerOrNull();
}

std::string BattleResultTest::NextId() const { return "battleResultId" + WholeSecondsSinceStart(*this); }

void BattleResultTest::TestPVPWin() { Test(kWinTrophies, model::ResultType::Win); }
// The sign carries the direction: a loss takes away as many trophies as a win gives.
void BattleResultTest::TestPVPLoss() { Test(-kWinTrophies, model::ResultType::Lose); }
void BattleResultTest::TestPVPDraw() { Test(0, model::ResultType::Draw); }

// Shows the result dialog first and then sends the matching notification. The two are independent:
// the dialog needs the battle's presentation, the notification needs a known map level, and either
// can be skipped alone.
void BattleResultTest::Test(int32_t trophyChange, model::ResultType result) {
  if (battleContext != nullptr && battleContext->globalContext != nullptr &&
      battleContext->globalContext->presentation != nullptr) {
    battleContext->globalContext->presentation->ShowResultDialog(*battleContext);
  }
  const std::string id = NextId();
  std::optional<NotificationTO> notification;
  switch (result) {
    case model::ResultType::Win: notification = CreateWinNotification(id, mapLevelTemplateId); break;
    case model::ResultType::Lose: notification = CreateLoseNotification(id, mapLevelTemplateId); break;
    default: notification = CreateDrawNotification(id, mapLevelTemplateId); break;
  }
  // Empty when there is no configuration or it does not know the level; nothing is sent then.
  if (!notification) return;
  // The rewards part can be followed without a check because the builder creates it for every
  // notification it returns.
  notification->battleRewardsNotificationTO->trophyChange = trophyChange;
  notification->battleRewardsNotificationTO->resultType = result;
  CreateCommand(*notification);
}

std::optional<NotificationTO> BattleResultTest::CreateWinNotification(const std::string& id,
                                                                     const std::string& mapLevelId) {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config == nullptr || config->GetMapLevelById(mapLevelId) == nullptr) return std::nullopt;
  return CreateBattleRewardsNotification(id, mapLevelId);
}

// Loss and draw have the same content as a win. The result type and trophy change that tell them
// apart are written afterwards by Test.
std::optional<NotificationTO> BattleResultTest::CreateLoseNotification(const std::string& id,
                                                                      const std::string& mapLevelId) {
  return CreateWinNotification(id, mapLevelId);
}

std::optional<NotificationTO> BattleResultTest::CreateDrawNotification(const std::string& id,
                                                                      const std::string& mapLevelId) {
  return CreateWinNotification(id, mapLevelId);
}

NotificationTO BattleResultTest::CreateBattleRewardsNotification(const std::string& id, const std::string& mapLevelId) {
  NotificationTO n;
  n.notificationType = NotificationType::BattleRewards;
  n.notificationId = id;
  // Both ends are included, so the notification lasts from 30 to 149 minutes. 30 minutes adds
  // 1,800,000 milliseconds to the server's time, or to 0 without a context.
  const int64_t minutes = std::uniform_int_distribution<int64_t>(30, 149)(random);
  n.expirationDate = (globalContext != nullptr ? ServerNowMs(*globalContext) : 0) + minutes * 60'000;
  model::BattleRewardsNotificationTO& rewards = n.battleRewardsNotificationTO.GetOrCreate();
  rewards.battleModeType = trelk::gameconfig::BattleModeType::EssenceMine;
  rewards.mapLevelTemplateId = mapLevelId;
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (const auto* level = config != nullptr ? config->GetMapLevelById(mapLevelId) : nullptr) {
    // This replaces the whole list, so it has to come before the hero pieces are appended.
    rewards.rewardedCurrencies = level->rewardsForPvPWin;
  }
  if (const model::PlayerProfileTO* profile = Profile(localPlayer)) {
    if (const model::HeroDeck* deck = profile->GetCurrentDeck()) {
      // Each hero of the current deck adds one or two pieces under a joined id: "knight" becomes
      // "HeroPieceknight".
      for (const std::string& hero : deck->heroes) {
        const int32_t pieces = std::uniform_int_distribution<int32_t>(1, 2)(random);
        rewards.rewardedCurrencies.emplace_back("HeroPiece" + hero, pieces);
      }
    }
  }
  return n;
}

void BattleResultTest::CreateCommand(const NotificationTO& notification) {
  if (globalContext != nullptr) DeliverTestNotification(*globalContext, notification);
}

// ---------------------------------------------------------------- league change

LeagueChangeNotificationTest* LeagueChangeNotificationTest::instance_ = nullptr;

// Finds the tool for this engine in three steps: the remembered one, then one under the known
// object name, then a new one. A remembered tool counts only if it belongs to the same engine and
// is not destroyed, because the static pointer is shared by every engine in the process.
LeagueChangeNotificationTest& LeagueChangeNotificationTest::Instance(platform::engine::Engine& engine) {
  if (instance_ != nullptr && &instance_->GetEngine() == &engine && !instance_->IsDestroyed()) return *instance_;
  // The menu's own tool may still be there after a placed one went.
  if (GameObject* object = engine.FindObject(kObjectName)) {
    if (auto* tool = object->GetComponent<LeagueChangeNotificationTest>(); tool != nullptr && !tool->IsDestroyed()) {
      instance_ = tool;
      return *tool;
    }
  }
  auto& tool = engine.CreateObject(kObjectName).AddComponent<LeagueChangeNotificationTest>();
  // Must be set before Start runs, which reads it. A tool made here does not wait for the context,
  // so its caller has to call InitDependencies.
  tool.fromInstance_ = true;
  instance_ = &tool;
  return tool;
}

void LeagueChangeNotificationTest::Start() {
  if (!fromInstance_) StartTask(WaitForContext());
}

void LeagueChangeNotificationTest::OnDestroy() {
  // Clears the pointer only if it is this tool's, so that an old tool going away does not unhook
  // the one that replaced it.
  if (instance_ == this) instance_ = nullptr;
}

Task<> LeagueChangeNotificationTest::WaitForContext() {
  GlobalContext* context = nullptr;
  while ((context = FindContext(GetEngine())) == nullptr) co_await platform::engine::NextFrame();
  // A placed tool takes over as the shared one as soon as a context exists, even if another was
  // remembered before.
  instance_ = this;
  InitDependencies(*context);
}

void LeagueChangeNotificationTest::InitDependencies(GlobalContext& context) {
  // The first context wins and later calls change nothing.
  if (globalContext != nullptr) return;
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
  // The list holds pointers to league templates owned elsewhere, so they must stay alive as long
  // as the tool uses them. Without a configuration it is empty and the jumps to the first and last
  // league do nothing.
  sortedLeagues = config != nullptr ? config->GetSortedLeagueTemplates() : std::vector<const LeagueTemplate*>{};
}

std::string LeagueChangeNotificationTest::CurrentLeague() const {
  const model::PlayerProfileTO* profile = Profile(localPlayer);
  // Empty both without a profile and for a player who has no league yet.
  return profile != nullptr ? profile->currentLeague.value_or("") : "";
}

void LeagueChangeNotificationTest::IncreaseLeague() {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const LeagueTemplate* next = config != nullptr ? config->GetNextLeague(CurrentLeague()) : nullptr;
  // Without a next league nothing is sent, and the same holds for a missing previous league below.
  if (next != nullptr) ChangeLeague(next->id.value_or(""), true);
}

void LeagueChangeNotificationTest::DecreaseLeague() {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const LeagueTemplate* previous = config != nullptr ? config->GetPreviousLeague(CurrentLeague()) : nullptr;
  if (previous != nullptr) ChangeLeague(previous->id.value_or(""), false);
}

void LeagueChangeNotificationTest::GoToFirstLeague() {
  // The direction is fixed, not compared with the current league: the first league always counts
  // as a step down and the last as a step up.
  if (!sortedLeagues.empty()) ChangeLeague(sortedLeagues.front()->id.value_or(""), false);
}

void LeagueChangeNotificationTest::GoToLastLeague() {
  if (!sortedLeagues.empty()) ChangeLeague(sortedLeagues.back()->id.value_or(""), true);
}

NotificationTO LeagueChangeNotificationTest::CreateLeagueChangeNotification(const std::string& id,
                                                                           const std::string& newLeagueId,
                                                                           bool firstTime) const {
  NotificationTO n;
  n.notificationType = NotificationType::LeagueChange;
  n.notificationId = id;
  model::LeagueChangeNotificationTO& change = n.leagueChangeNotificationTO.GetOrCreate();
  change.newLeagueId = newLeagueId;
  // ChangeLeague passes its "increased" flag here, so each upward change is announced as a first
  // arrival and each downward one is not.
  change.firstTime = firstTime;
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  // An unknown league still gives a notification, only without the gacha id.
  if (const LeagueTemplate* league = config != nullptr ? config->leagues.Find(newLeagueId) : nullptr) {
    change.gachaId = league->gachaForInitialAchievement;
  }
  return n;
}

void LeagueChangeNotificationTest::ChangeLeague(const std::string& leagueId, bool increased) {
  if (globalContext == nullptr) return;
  DeliverTestNotification(*globalContext, CreateLeagueChangeNotification(kNotificationId, leagueId, increased));
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const LeagueTemplate* league = config != nullptr ? config->leagues.Find(leagueId) : nullptr;
  model::PlayerProfileTO* profile = Profile(localPlayer);
  // Moves the trophies to the new league's threshold, so the score fits the league just announced.
  // This happens after the delivery, and the log line below reads the league as it stands then.
  if (league != nullptr && profile != nullptr) profile->totalTrophyScore = league->requiredTrophies;
  common::MWLogger::Debug("player league: " + CurrentLeague());
}

// ---------------------------------------------------------------- leaderboard season

void LeaderboardSeasonEndTest::Start() { StartTask(WaitForContext()); }

Task<> LeaderboardSeasonEndTest::WaitForContext() {
  GlobalContext* context = nullptr;
  while ((context = FindContext(GetEngine())) == nullptr) co_await platform::engine::NextFrame();
  InitDependencies(*context);
}

void LeaderboardSeasonEndTest::InitDependencies(GlobalContext& context) {
  // Unlike the league change tool, a second call replaces the context and the list.
  globalContext = &context;
  const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
  sortedLeagues = config != nullptr ? config->GetSortedLeagueTemplates() : std::vector<const LeagueTemplate*>{};
}

void LeaderboardSeasonEndTest::SendNotification() {
  if (globalContext == nullptr) return;
  if (auto n = CreateLeaderboardRewardsNotification("leagueChangeId" + WholeSecondsSinceStart(*this))) {
    DeliverTestNotification(*globalContext, *n);
  }
}

std::optional<NotificationTO> LeaderboardSeasonEndTest::CreateLeaderboardRewardsNotification(const std::string& id) {
  // `leagueNumber` is an index from 0 into the sorted leagues: with five leagues, 0 to 4 are
  // valid. Anything else sends no notification.
  if (leagueNumber < 0 || static_cast<size_t>(leagueNumber) >= sortedLeagues.size()) return std::nullopt;
  const LeagueTemplate& league = *sortedLeagues[static_cast<size_t>(leagueNumber)];
  NotificationTO n;
  n.notificationType = NotificationType::LeaderboardRewards;
  n.notificationId = id;
  model::LeaderboardRewardsNotificationTO& rewards = n.leaderboardRewardsNotificationTO.GetOrCreate();
  // Takes the first tier whose `minPosition` is not below the finishing position, so the order of
  // the list decides. With tiers at 1, 3 and 10, position 2 gets the second tier. A position past
  // the last tier leaves the gacha id unset, and the notification still goes out.
  for (const auto& tier : league.leaderboardRewards) {
    if (tier.minPosition >= finishPosition) {
      rewards.gachaId = tier.gachaId;
      break;
    }
  }
  if (std::optional<model::SpecialIconInfo> icon = GetSpecialIcon()) {
    // Five minutes, 300,000 milliseconds, from the server's present time.
    icon->expiryTime = (globalContext != nullptr ? ServerNowMs(*globalContext) : 0) + 5 * 60'000;
    rewards.iconInfo.GetOrCreate() = *icon;
  }
  rewards.position = finishPosition;
  return n;
}

std::optional<model::SpecialIconInfo> LeaderboardSeasonEndTest::GetSpecialIcon() const {
  model::SpecialIconInfo info;
  switch (finishPosition) {
    case 1: info.icon = model::LeaderboardChampion::LastLeagueSeasonFirst; break;
    case 2: info.icon = model::LeaderboardChampion::LastLeagueSeasonSecond; break;
    case 3: info.icon = model::LeaderboardChampion::LastLeagueSeasonThird; break;
    // Positions outside the first three have no icon, and the notification is then sent without
    // icon information.
    default: return std::nullopt;
  }
  return info;
}

// ---------------------------------------------------------------- message bubble

void MessageBubbleTester::Start() { GetEngine().GetTime().SetTargetFrameRate(kFrameRate); }

// Every click starts its own task, which runs on over the following frames.
void MessageBubbleTester::OnClick() { StartTask(ShowNext()); }

std::string MessageBubbleTester::GenerateMessage() { return "Message " + std::to_string(++numMessages); }

// Hides the current bubble, lets two frames pass and shows the next message. The number is taken
// after the wait, and both it and the picture move on even when no bubble is set.
Task<> MessageBubbleTester::ShowNext() {
  if (tutorialMessageBubble != nullptr) tutorialMessageBubble->HideMessageDialog({});
  co_await platform::engine::NextFrame();
  co_await platform::engine::NextFrame();
  const std::string text = GenerateMessage();
  if (tutorialMessageBubble != nullptr) tutorialMessageBubble->ShowMessage(text, heroImageNames[heroIndex]);
  // Wraps round to the first picture: with three names the index goes 0, 1, 2, 0. The list must
  // not be empty, as the remainder by zero is undefined.
  heroIndex = (heroIndex + 1) % heroImageNames.size();
}

// ---------------------------------------------------------------- frame rate

void FPSDisplay::Init(bool show) {
  // Decides the fate of the display that MakeFpsDisplay leaves inactive: shown, or destroyed with
  // its whole object. After a call with false it must not be used again.
  if (!show) {
    Object().Destroy();
    return;
  }
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

std::string FPSDisplay::FormatText(float dt) {
  char text[64];
  const double ms = static_cast<double>(dt) * 1000.0;
  // 0.02 seconds gives "20.0 ms (50 fps)". A time of zero, as before the first measured frame,
  // shows 0 fps and avoids the division.
  const double fps = dt > 0 ? 1.0 / static_cast<double>(dt) : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
  return text;
}

platform::ui::Color FPSDisplay::ColorFor(float dt) {
  const platform::ui::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  // The share of 60 frames a second that is reached; 0 when no time has been measured, which shows
  // as red.
  const float r = dt > 0 ? (1.0f / dt) / 60.0f : 0.0f;
  const auto blend = [](platform::ui::Color a, platform::ui::Color b, float t) {
    // Above 60 frames a second the share passes 1, and the clamp holds the colour at plain green.
    t = std::clamp(t, 0.0f, 1.0f);
    return platform::ui::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
  };
  // 15 fps is a share of 0.25, halfway from red to yellow; 45 fps is 0.75, halfway from yellow to
  // green. At 30 fps both halves meet in yellow, so the colour does not jump.
  return r < 0.5f ? blend(red, yellow, r * 2) : blend(yellow, green, (r - 0.5f) * 2);
}

void FPSDisplay::Update() {
  // Moves the average a fixed part of the way towards the latest frame, so one slow frame does not
  // make the text flicker. With a factor of 0.1, an average of 0.020 and a frame of 0.030 give
  // 0.021. It keeps running without a label.
  deltaTime += (static_cast<float>(GetEngine().GetTime().FrameTime()) - deltaTime) * kSmoothing;
  if (fpsText == nullptr) return;
  fpsText->SetText(FormatText(deltaTime));
  fpsText->SetColor(ColorFor(deltaTime));
}

FPSDisplay& MakeFpsDisplay(GameObject& parent) {
  platform::ui::RectTransform& rect = platform::ui::CreateUiObject(parent, "FPSDisplay");
  // Anchor and pivot are both the top left corner, so the offset below means 8 units in from the
  // left and 8 down from the top.
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({8, -8});
  rect.SetSizeDelta({260, 30});
  auto& label = rect.Object().AddComponent<platform::ui::Label>();
  label.SetRichText(true);
  label.SetFontSize(22);
  // The label lies over the game's own controls, so it must not catch presses meant for them.
  label.SetRaycastTarget(false);
  auto& display = rect.Object().AddComponent<FPSDisplay>();
  display.fpsText = &label;
  // Stays hidden until Init is called with true. Everything is set up by then, so the display can
  // be switched on at once.
  rect.Object().SetActive(false);
  return display;
}

// ---------------------------------------------------------------- resolution

void ResolutionChanger::Awake() { Object().Destroy(); }

}  // namespace devtools
