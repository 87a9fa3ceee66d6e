// The end of the client's battle presentation chain over a root UI: the
// popups a battle leaves by show their texts, and their OK, pressed through
// the event system, ends the battle and brings the home screen back. What
// the layers above must make themselves is refused loudly.
#include "hud/root_battle_presentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/offline_ports.h"
#include "battleclient/session/single_player_manager.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/hud_presentation.h"
#include "platform/ui/graphics.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

namespace {

// A built-in battle under the root UI, its sessions' presentation ending in
// the root one, as the client chains it.
struct Rig {
  // The scene comes first because the constructor takes its context, and root comes before hud
  // because hud is built on it.
  hud_testing::HudScene scene{hud_testing::kKillPlayerLevel};
  RootBattlePresentation root;
  HudPresentation hud{root};
  RecordingSessionContainer container;
  BattleGlobalContext global;

  Rig() {
    // Both layers get the same context, so a call that hud passes down reaches the root UI the
    // tests look at.
    root.BindGlobal(scene.dialogs.context);
    hud.BindGlobal(scene.dialogs.context);
    // Borrowed from the context, which keeps ownership.
    global.localisation = scene.dialogs.context->localisationRepository.get();
    global.presentation = &hud;
    // Records how battles end instead of ending one; the tests read its list of ends.
    global.container = &container;
  }

  RootUI& Root() { return *scene.dialogs.root; }
  ConfirmationPopup* Popup() {
    PopUpDialog* frame = Root().GetTopLevelFrame();
    // Null both when no frame is open and when the top one holds no confirmation popup.
    return frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
  }
  static std::string Text(const platform::engine::WeakRef<platform::ui::Label>& label) {
    // A label that is unset or gone reads as empty, so the test reports a wrong text and does not
    // crash.
    return label.Get() != nullptr ? label.Get()->Text() : "";
  }
  bool HomeShown() {
    AbstractMainDialog* home = Root().GetMainDialog();
    return home != nullptr && home->Object().ActiveInHierarchy();
  }
};

// One way out of a battle and the texts its popup must carry. The function gets the Rig of the
// running test, so each case starts from a new one.
struct LeavingPopup {
  const char* name;
  std::function<void(Rig&)> show;
  std::string title, message;
  // gtest finds this by its argument types and prints the case's name rather than the raw bytes of
  // the struct.
  friend void PrintTo(const LeavingPopup& p, std::ostream* os) { *os << p.name; }
};

class BattleLeavingPopups : public ::testing::TestWithParam<LeavingPopup> {};

TEST_P(BattleLeavingPopups, ShowTheirTextsAndTheirOkLeadsHome) {
  Rig rig;
  // Checked first, so that a home screen seen at the end can only come from the OK.
  ASSERT_FALSE(rig.HomeShown());
  GetParam().show(rig);

  ConfirmationPopup* popup = rig.Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Rig::Text(popup->titleText), GetParam().title);
  EXPECT_EQ(Rig::Text(popup->messageText), GetParam().message);
  ASSERT_NE(popup->okButton.Get(), nullptr);
  // The caption is a label somewhere under the button's object, so it is looked up from there.
  const auto* button = popup->okButton.Get()->Object().GetComponentInChildren<platform::ui::Label>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Text(), "OK");
  // Nothing happens before the person answers.
  rig.scene.Frames(30);
  EXPECT_TRUE(rig.container.ends.empty());
  EXPECT_FALSE(rig.HomeShown());

  rig.scene.Driver().Click(popup->okButton.Get()->Object());
  rig.scene.Frames(30);
  // One end and no more, recorded as true. A second entry would fail the comparison as well.
  EXPECT_EQ(rig.container.ends, std::vector<bool>{true});
  EXPECT_TRUE(rig.HomeShown());
  // The popup must be gone too, and not just covered by the home screen.
  EXPECT_EQ(rig.Popup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, BattleLeavingPopups,
    ::testing::Values(
        LeavingPopup{"RejoinFailed", [](Rig& rig) { ShowRejoinFailed(rig.global); }, "Rejoin failed",
                     "The battle has ended."},
        LeavingPopup{"OnlinePlayerMissing",
                     [](Rig& rig) {
                       // No battle is started: with its dependencies set, the manager is told
                       // directly that the player was not found.
                       auto& manager = rig.scene.M().engine.CreateObject("Session").AddComponent<BattleManager>();
                       manager.InitDependencies(rig.global);
                       manager.OnPlayerNotFound("p", "b");
                     },
                     "Account not found", "Your player account could not be found."},
        LeavingPopup{"SinglePlayerMissing",
                     [](Rig& rig) {
                       // The same call on the single-player manager, which must lead to the same
                       // title and message.
                       auto& manager =
                           rig.scene.M().engine.CreateObject("Session").AddComponent<BattleSinglePlayerManager>();
                       manager.InitDependencies(rig.global);
                       manager.OnPlayerNotFound("p", "b");
                     },
                     "Account not found", "Your player account could not be found."}),
    [](const ::testing::TestParamInfo<LeavingPopup>& param) { return std::string(param.param.name); });

TEST(RootBattlePresentation, WithoutARootUiThePopupsFlowGoesOn) {
  // BindGlobal is never called here, so this layer has no root UI to show anything in.
  RootBattlePresentation root;
  int done = 0;
  root.ShowNativePopup("t", "m", "OK", [&done] { ++done; });
  // Checked without stepping a frame: with no popup to wait for, the callback has already run,
  // once, inside the call.
  EXPECT_EQ(done, 1);
  root.ShowMainDialog(true);  // logged, nothing to show it in
}

TEST(RootBattlePresentation, RefusesWhatTheLayersAboveMustShow) {
  Rig rig;
  BattleContext& context = rig.scene.Context();
  platform::engine::GameObject& session = rig.scene.M().engine.CreateObject("Session");
  auto& manager = session.AddComponent<BattleSinglePlayerManager>();
  RootBattlePresentation& root = rig.root;
  // Wrapped in functions so that one loop can check them all. They capture the test's locals by
  // reference and are called only within this test.
  const std::vector<std::function<void()>> calls = {
      [&] { root.AddBattleWorld(session, context, manager, BattleWorldKind::Online); },
      [&] { root.BattleUIService(context); },
      [&] { root.ShowBattleHud(context); },
      [&] { root.ShowTutorialBattleHud(context); },
      [&] { root.ShowWaitingDialog(context, rig.scene.Model(), {}); },
      [&] { root.ShowRejoinDialog(); },
      [&] { root.ShowResultDialog(context); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    // EXPECT rather than ASSERT, so that one call that does not throw leaves the others checked;
    // the index tells which one it was.
    EXPECT_THROW(calls[i](), std::logic_error) << "call " << i;
  }
  // What reaches this layer for a closed dialog, and the turn indicators, are served.
  EXPECT_FALSE(root.IsDialogOpen(7));
  root.CloseDialog(7);
  EXPECT_NE(root.TurnIndication(), nullptr);
}

}  // namespace
