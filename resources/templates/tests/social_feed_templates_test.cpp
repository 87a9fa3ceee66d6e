// The alliance tab's feed as a member reads it at 1280 x 720, drawn in the
// built-in art: each kind of entry in the well, every text at least 14 px
// high and inside the well, the title dark on the tab's light panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/alliance/feed_room_elements.h"
#include "screens/home/main_dialog.h"
#include "screens/progress/replay_popup.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_elements.h"
#include "shell/global_context.h"
#include "ui/dialogs/ui_events.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using platform::engine::GameObject;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;

dialogs_testing::DialogSceneSetup FeedSetup() {
  trelk::wiring::RegisterClientTypes();
  return drawn_scene::BuiltInContent(1280, 720);
}

// A shared replay of two against two, with names as long as players pick.
AllianceNotificationTO Replay(const trelk::gameconfig::GameConfig& config) {
  AllianceNotificationTO entry;
  entry.notificationId = "replay";
  entry.notificationType = AllianceNotificationType::AllianceReplay;
  auto& info = entry.allianceReplayNotificationTO.GetOrCreate().replayInfo.GetOrCreate();
  info.replayId = "r1";
  for (const auto& [id, node] : config.worldNodes) {
    if (!node.mapLevelTemplateId) continue;
    info.worldMapNodeId = id;
    info.mapLevelTemplateId = node.mapLevelTemplateId;
    break;
  }
  int32_t team = 1;
  for (const char* name : {"Václavské náměstí", "Sjöbåt Kråka", "Медведь", "カタカナ"}) {
    trelk::model::BattlePlayerInitTO player;
    player.playerName = name;
    player.teamId = team;
    team = 3 - team;
    info.players.push_back(player);
  }
  return entry;
}

class AllianceFeedTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  AllianceFeedTest() : DrawnScene(FeedSetup(), 0x3A86C8) {}

  template <class Element>
  Element& Entry(const char* path) {
    GameObject& made = Make(path, *feed->chatMsgsRoot.Get());
    Element* element = made.GetComponent<Element>();
    EXPECT_NE(element, nullptr) << path;
    element->InitDependencies(*scene.context);
    return *element;
  }

  AllianceMessagesUI* feed = nullptr;
};

TEST_F(AllianceFeedTest, EveryTextOfTheFeedReadsAtLeast14PxInsideTheWell) {
  GameObject& page = Make(MainDialog::kClanPanelPath, *scene.dialogs);
  AlliancePanel& panel = *page.GetComponent<AlliancePanel>();
  feed = panel.allianceMessages.Get();
  ASSERT_NE(feed, nullptr);
  // The feed is the content shown; the others have shrunk away.
  ui::RectTransform::Of(&feed->Object())->SetLocalScale({1, 1, 1});
  feed->titleText.Get()->SetText("Alliance chat");

  ChatElement& other = Entry<ChatElement>(ChatElement::kTemplatePath);
  other.senderNameText.Get()->SetText("mockName20");
  other.contentText.Get()->SetText("Example content");
  other.dateText.Get()->SetText("1/1/2027 12:02 AM");
  ChatElement& own = Entry<ChatElement>(ChatElement::kOwnTemplatePath);
  own.senderNameText.Get()->SetText("mock");
  own.contentText.Get()->SetText("See you in the arena");
  own.dateText.Get()->SetText("1/1/2027 12:03 AM");
  Entry<JoinLeaveElement>(JoinLeaveElement::kTemplatePath).playerName.Get()->SetText("mockName21 joined the alliance");
  auto& room = Entry<PrivateRoomNotificationElement>(trelk::templates::social::kPrivateRoomElementPath);
  room.roomCreatorText->SetText("Dummy player's room");
  room.battleModeText->SetText("Meadow");
  auto& replay = Entry<ReplayNotificationElement>(trelk::templates::social::kReplayElementPath);
  scene.Step(2);
  replay.RefreshInfo(Replay(*scene.context->GetGameConfig()));
  scene.Step(10);
  ASSERT_NE(replay.scrollItem, nullptr);
  ASSERT_EQ(replay.scrollItem->leftElements().size(), 2u);

  const ui::Rect well = ui::RectTransform::Of(feed->chatScrollRect.Get()->Object().Parent())->WorldRect();
  int seen = 0;
  for (ui::Label* label : feed->chatMsgsRoot.Get()->GetComponentsInChildren<ui::Label>()) {
    if (!label->Object().ActiveInHierarchy() || label->PlainText().empty()) continue;
    ++seen;
    const float pixels = label->FontSize() * std::sqrt(std::fabs(label->Rect().LocalToWorld().Determinant()));
    EXPECT_GE(pixels, 14) << '"' << label->PlainText() << "\" is " << pixels << " px";
    const ui::Rect r = label->Rect().WorldRect();
    EXPECT_GE(r.XMin(), well.XMin() - 0.5f) << label->PlainText();
    EXPECT_LE(r.XMax(), well.XMax() + 0.5f) << label->PlainText();
  }
  // Two chat lines of three texts, the note, the room's two, the replay's
  // mode, its four names, "VS", its time and its button.
  EXPECT_GE(seen, 15);

  // The title's letters are dark on the light panel.
  const platform::render::Texture image = Draw("alliance_feed");
  const Box title = BoxOf(feed->titleText.Get()->Object());
  EXPECT_GT(Count(image, title, [](Rgb c) { return c.r + c.g + c.b < 300; }), 80);
}

}  // namespace
