/*
 * Puts the home screen's main panel on a map scene and checks how its key chest widget turns the
 * player's Keys into a count of affordable chests, a bar and an available look. The first suite
 * sets balances and reads the widget back, at once or after some simulated time. The second hands
 * the home screen a purchaser whose backend calls are recorded, presses the button and plays the
 * server's answer itself. A balance meant to show immediately has to be set before the panel is
 * built, since later changes are given about a second to appear.
 */
#include "screens/home/battle_gacha_display.h"

#include <gtest/gtest.h>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

using map_testing::MapScene;
using trelk::gameconfig::CurrencyType;

TEST(BattleGachaProgressDisplayTest, ShowsHowManyChestsTheKeysOpen) {
  struct Case {
    int32_t keys;
    const char* affordable;
    bool available;
  };
  // At 3 Keys a chest the count is rounded down: 7 Keys open 2 with one left over, 2 open none,
  // and exactly 3 is the smallest balance that makes a chest available.
  for (const Case& c : {Case{7, "2", true}, Case{2, "0", false}, Case{3, "1", true}, Case{0, "0", false}}) {
    SCOPED_TRACE(c.keys);
    MapScene s;
    s.scene.SetBalance(CurrencyType::Keys, c.keys);
    MainPanel& page = s.BuildMainPage(s.OpenHome());
    BattleGachaProgressDisplay& widget = *page.battleGachaProgressDisplay.Get();
    // The first gacha priced in Keys, not the first of the map.
    EXPECT_EQ(widget.battleGachaTemplateId, std::optional<std::string>("keys-chest"));
    EXPECT_EQ(widget.battleGachaCost, 3);
    EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/BattleGacha/Affordable"), c.affordable);
    EXPECT_EQ(widget.gachaAvailableObjects[0].Get()->ActiveSelf(), c.available);
    EXPECT_EQ(widget.aurexGachaBar.Get()->maxValue(), 3);
    EXPECT_EQ(widget.gachaDisplay.Get()->shownGacha, std::optional<std::string>("keys-chest"));
  }
}

TEST(BattleGachaProgressDisplayTest, KeysGainedLaterShowWithinASecond) {
  MapScene s;
  s.scene.SetBalance(CurrencyType::Keys, 2);
  MainPanel& page = s.BuildMainPage(s.OpenHome());
  BattleGachaProgressDisplay& widget = *page.battleGachaProgressDisplay.Get();
  s.Seconds(1.1);
  s.scene.SetBalance(CurrencyType::Keys, 6);
  s.Seconds(1.1);
  EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/BattleGacha/Affordable"), "2");
  EXPECT_TRUE(widget.gachaAvailableObjects[0].Get()->ActiveSelf());
  // The label is checked first; the bar gets one more second to reach 6, which leaves it room to
  // climb gradually.
  s.Seconds(1);
  EXPECT_EQ(widget.aurexGachaBar.Get()->currentValue(), 6);
  // Spent: at once, without counting down.
  s.scene.SetBalance(CurrencyType::Keys, 1);
  s.Seconds(1.1);
  EXPECT_EQ(widget.aurexGachaBar.Get()->currentValue(), 1);
  EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/BattleGacha/Affordable"), "0");
}

TEST(BattleGachaProgressDisplayTest, WithoutAGachaPricedInKeysNothingIsAffordable) {
  auto config = map_testing::MapConfig();
  // Takes the chest out of the running as one priced in Keys. The cost then reads -1, and 9 Keys
  // must not be divided by that.
  config.availableGatchas.Find("keys-chest")->costKeys = 0;
  MapScene s(config);
  s.scene.SetBalance(CurrencyType::Keys, 9);
  MainPanel& page = s.BuildMainPage(s.OpenHome());
  BattleGachaProgressDisplay& widget = *page.battleGachaProgressDisplay.Get();
  EXPECT_EQ(widget.battleGachaCost, -1);
  EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/BattleGacha/Affordable"), "0");
  EXPECT_FALSE(widget.gachaAvailableObjects[0].Get()->ActiveSelf());
  EXPECT_FALSE(widget.purchaseButton.Get()->IsInteractable());
  // The later refreshes have to keep to the same answer as the build did.
  s.Seconds(2);
  EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/BattleGacha/Affordable"), "0");
}

}  // namespace

namespace {

// The home screen's purchaser over the recording backend session.
struct PurchaseTest : ::testing::Test {
  // The services are built from the scene, the UI, the feed and the analytics, and the purchaser
  // from the services, so those members must stay declared in this order.
  PurchaseTest() : services{*s.scene.context, s.scene.context->GetBackendContext(), s.rpc, ui, feed, analytics} {}

  BattleGachaProgressDisplay& Open(int32_t keys) {
    s.scene.SetBalance(CurrencyType::Keys, keys);
    auto& home = s.OpenHome();
    home.purchaser = &purchaser;
    MainPanel& page = s.BuildMainPage(home);
    return *page.battleGachaProgressDisplay.Get();
  }

  MapScene s;
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  FlowServices services;
  GachaPurchaser purchaser{services};
};

TEST_F(PurchaseTest, TheButtonWaitsForTheDrawItStarted) {
  BattleGachaProgressDisplay& widget = Open(7);
  s.Driver().ClickButton("Open");
  auto sent = s.rpc.Of<PlayGatchaCommand>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->request.gatchaId, std::optional<std::string>("keys-chest"));
  // The button is blocked from the press until the answer, so a second press can't start another
  // draw. The answer arrives only when the test calls OnResponded.
  EXPECT_FALSE(widget.purchaseButton.Get()->IsInteractable());
  sent[0]->OnResponded(trelk::game::proto::RespPlayGatcha());
  EXPECT_TRUE(widget.purchaseButton.Get()->IsInteractable());
}

TEST_F(PurchaseTest, TooFewKeysExplainAndKeepTheButton) {
  BattleGachaProgressDisplay& widget = Open(2);
  s.Driver().ClickButton("Open");
  EXPECT_TRUE(s.rpc.Of<PlayGatchaCommand>().empty());
  ASSERT_FALSE(ui.calls.empty());
  EXPECT_NE(ui.calls.back().find("ShowNotEnoughCurrency"), std::string::npos) << ui.calls.back();
  // No command went out, so no answer will come to free the button; it must never have been
  // blocked.
  EXPECT_TRUE(widget.purchaseButton.Get()->IsInteractable());
}

}  // namespace
