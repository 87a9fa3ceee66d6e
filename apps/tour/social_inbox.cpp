// The inbox and the friends page over the home screen, in the built-in
// content and its English: the list of messages with two selected, one
// message on its own with its expiry, and the friends page connected (friends
// online and offline) and not connected.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "foundation/common/clocks.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "platform/present/frame.h"
#include "player/notifications.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/social/inbox.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using trelk::game::model::NotificationTO;
using trelk::game::model::PlayerInfoTO;

// Answers the friends request at once with the friends below; sends nothing
// else anywhere.
class FriendsBackend final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // Answers within the call itself, so the friends are there without waiting for a later step. Any
  // other command returns with no response at all.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    if (command->RpcType() != static_cast<int32_t>(tproto::GameRequestType::GetFriendsInfo)) return;
    tproto::RespGetFriendsInfo reply;
    reply.friendsInfo = friends;
    net::rpc::RpcResponse response;
    response.requestType = command->RpcType();
    // The reply is encoded to bytes, so the command decodes it by the same path as a response body
    // from a server.
    response.responseBody = protobuf::MessageWriter::ToBytes(reply);
    command->ReceivedResponseBody(response);
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  // Filled by a shot before it shows the home screen. Left empty, the reply is a list without
  // friends.
  std::vector<PlayerInfoTO> friends;
};

// `lastPoll` is in milliseconds and decides between online and offline, by the limit in the
// friends configuration. Zero stands far in the past and so counts as offline.
PlayerInfoTO Friend(const char* id, const char* name, int32_t level, int32_t trophies, int64_t lastPoll,
                    const char* portrait) {
  PlayerInfoTO info;
  info.playerId = id;
  info.name = name;
  info.level = level;
  info.trophyCount = trophies;
  info.lastPollTime = lastPoll;
  info.portrait = portrait;
  return info;
}

// The index gives each message its id, its age and its lifetime, so it has to differ between the
// messages of one player.
void Message(UserProfile& player, int64_t now, int i, const char* from, const char* text, bool read) {
  NotificationTO n;
  n.notificationType = trelk::game::model::NotificationType::Message;
  n.notificationId = "msg" + std::to_string(i);
  auto& line = n.messageNotificationTO.GetOrCreate().message.GetOrCreate();
  line.senderId = from;
  line.text = text;
  line.isRead = read;
  // Each message is 47 minutes older than the one before: index 0 was sent now and index 5 was
  // sent 235 minutes ago.
  line.timeOfSending = now - int64_t{i} * 47 * 60000;
  // A message lasts 26 hours plus 15 minutes for each index, counted from its sending. Index 2,
  // sent 94 minutes ago and lasting 26 h 30 min, has 24 h 56 min left.
  n.expirationDate = line.timeOfSending + (int64_t{26} * 60 + 15 * i) * 60000;
  player.AddMessageNotification(std::move(n));
}

void PrepareMe(DialogScene& scene) {
  auto& me = scene.player.player.GetOrCreate();
  me.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = me.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 2;
  profile.totalTrophyScore = 640;
}

void Messages(DialogScene& scene) {
  // Read once for all six, so their spacing is exact. The shots call this after the clock has been
  // set; done earlier, the dates would be counted from the scene's first time.
  const int64_t now = scene.context->serverTime.GetCurrentTimeLongMs();
  Message(scene.player, now, 0, "Morwen", "Good luck in the arena tonight! The alliance war starts at eight.", false);
  Message(scene.player, now, 1, "Brindle", "Thanks for the cards, see you in the next battle.", false);
  Message(scene.player, now, 2, "Quillon", "<b>NOT</b> amused by that last match...", true);
  Message(scene.player, now, 3, "Isolde", "Want to team up for the weekend event?", false);
  Message(scene.player, now, 4, "Fenwick", "Your deck looks strong, what are your spells?", true);
  Message(scene.player, now, 5, "Tamsin", "Welcome to the alliance!", true);
}

// Hands out the popup only after both of its set-up calls have been made in the callback. The
// check comes after 30 steps, so a popup that arrives during them still counts, and the caller
// gets a pointer that is not null.
MessagesPopup* OpenInbox(DialogScene& scene) {
  MessagesPopup* shown = nullptr;
  scene.root->ShowPopup<MessagesPopup>(MessagesPopup::kTemplatePath, [&shown](MessagesPopup* p) {
    if (p == nullptr) return;
    p->Init();
    p->InitMessages();
    shown = p;
  });
  scene.Step(30);
  if (shown == nullptr) throw std::runtime_error("no messages popup");
  return shown;
}

struct InboxShot {
  const char* file;
  std::function<void(DialogScene&, FriendsBackend&)> open;
};

}  // namespace

int WriteInboxScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  // Builds the two friends shots from one body. The inner function copies `connected`, because it
  // is run long after the outer call has returned.
  const auto friendsPage = [](bool connected) {
    return [connected](DialogScene& scene, FriendsBackend& backend) {
      const int64_t now = scene.context->serverTime.GetCurrentTimeLongMs();
      if (connected) {
        // With the limit of 5 minutes set below, f1 at 2 minutes and f4 at 30 seconds are online;
        // f3 at one hour and f2 with no poll are offline.
        backend.friends = {Friend("f1", "Morwen", 7, 1480, now - 2 * 60000, "portrait_default"),
                           Friend("f2", "<b>NOT</b> amused", 4, 920, 0, "portrait_default"),
                           Friend("f3", "Brindle", 5, 1210, now - 60 * 60000, "portrait_default"),
                           Friend("f4", "Isolde", 3, 610, now - 30000, "portrait_default")};
        // Set before the home screen is shown, as is the list above, so the page opens as
        // connected. The other shot leaves both untouched.
        scene.Services().socialLogin.loggedIn = true;
      }
      auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
      scene.Step(2);
      if (home != nullptr) home->ToPanel(PanelType::Friends);
    };
  };
  const std::vector<InboxShot> shots = {
      {"MessagesPopup.png",
       [](DialogScene& scene, FriendsBackend&) {
         Messages(scene);
         scene.root->ShowMainDialog(false);
         scene.Step(2);
         MessagesPopup* popup = OpenInbox(scene);
         const std::vector<MessageElement*> rows = popup->Rows();
         // Selects the second and fourth rows. Both checks let a shorter list or a row without a
         // toggle pass unselected.
         for (size_t i : {size_t{1}, size_t{3}}) {
           if (i < rows.size() && rows[i]->SelectionToggle() != nullptr) rows[i]->SelectionToggle()->SetIsOn(true);
         }
       }},
      {"MessagesPopup-single.png",
       [](DialogScene& scene, FriendsBackend&) {
         Messages(scene);
         scene.root->ShowMainDialog(false);
         scene.Step(2);
         MessagesPopup* popup = OpenInbox(scene);
         const std::vector<MessageElement*> rows = popup->Rows();
         // Opens the second message through its own button, as a player would. If the row or
         // button is missing, the list is pictured as it stands.
         if (rows.size() > 1 && rows[1]->readButton != nullptr) rows[1]->readButton->Press();
       }},
      {"FriendsPanel.png", friendsPage(true)},
      {"FriendsPanel-connect.png", friendsPage(false)},
  };
  int written = 0;
  for (const InboxShot& shot : shots) {
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    auto& friendsConfig = setup.config.root->friendsConfig.GetOrCreate();
    friendsConfig.maxFriendsToGetAtOnce = 20;
    // In minutes, and the limit that the friends' poll times above are chosen around.
    friendsConfig.minsSinceLastPollConsideredOnline = 5;
    friendsConfig.secondsBetweenGetFriendsCheck = 60;
    DialogScene scene(setup);
    templates::RegisterBuiltInTemplates(scene.templates);
    // Local to one shot and declared after the scene, so it is destroyed first. The context must
    // have let go of it by then, hence the unbinding at the end of the loop body.
    FriendsBackend backend;
    scene.context->BindGameRpcService(&backend);
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareMe(scene);
    // The scene's clock stands at year 1; the sending dates read better on
    // 31 December 2026, 18:40.
    if (const auto* clock = dynamic_cast<const common::ManualDeviceClock*>(&scene.context->DeviceClock())) {
      // The context hands its clock out as const, so setting it needs the cast. The dynamic_cast
      // before it confirms that it is a manual clock; any other kind keeps its time.
      const_cast<common::ManualDeviceClock*>(clock)->SetUtc(common::DateTime::FromCivil(2026, 12, 31, 18, 40));
    }
    scene.Step(2);
    // The player, the backend and the clock are ready by now. The action shows the home screen
    // itself, since the friends shots must fill in their data first.
    shot.open(scene, backend);
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "social" / shot.file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
    // Follows the closing of the dialogs and the last step, so the backend stays bound for as long
    // as a screen could still send a command.
    scene.context->UnbindGameRpcService();
  }
  return written;
}

}  // namespace trelk::tour
