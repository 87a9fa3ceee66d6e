/*
 * Drives the home screen's Main page and mode selector inside a MapScene, a fresh one for each
 * test. Config, player data and stored preferences are put in place before the page is built,
 * because the page settles its chosen slot while it is being built. Presses then go through the
 * scene's driver, and their effects are read back from the recorded home pages, waiting and room
 * screens, sent commands and popup text. The "LastPlayedSlot" preference links the parts: it
 * decides which slot the page starts on, and so which node the battle and room buttons act for.
 */
#include "screens/home/main_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_slots.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

namespace {

using map_testing::MapScene;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;
using trelk::game::model::PlayerTO;

// Follows both references without a null check, so the page must already be built by the scene.
std::string ModeName(MainPanel& page) { return page.modeSelectInfo.Get()->battleModeNameText.Get()->PlainText(); }

// ---------------------------------------------------------------- chosen mode

TEST(MainPanelTest, ShowsTheStoredSlotElseTheFirstPlayableInDisplayOrder) {
  // An empty stored value means the preference is never written, which is what sends the page to
  // its fallback order.
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool lockCoop;  // its node wants the silver league
    const char* slot;
    const char* shown;
  };
  const Case cases[] = {
      {"stored", "slot-arena", false, "slot-arena", "Arena"},
      // Coop and solo tie on sort order; the ids decide, whatever the
      // player's map order (solo came first).
      {"tie by id", std::nullopt, false, "slot-coop", "Together"},
      {"locked skipped", std::nullopt, true, "slot-solo", "Alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfig config = map_testing::MapConfig();
    // The lock has to be in the config before the scene is built from it. With coop locked, the
    // next in order is slot-solo, so "Alone" is expected instead of "Together".
    if (c.lockCoop) config.worldNodes.Find("node-coop")->requiredLeague = "silver";
    MapScene s(config);
    if (c.stored) s.scene.context->Preferences().SetString("LastPlayedSlot", *c.stored);
    auto& home = s.OpenHome();
    MainPanel& page = s.BuildMainPage(home);
    EXPECT_EQ(page.selectedBattleSlot, std::optional<std::string>(c.slot));
    EXPECT_EQ(ModeName(page), c.shown);
    EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/MainDialog/MainPanel/ModeButton/Label"), "Mode");
  }
}

TEST(MainPanelTest, AChoiceInTheModeSelectorIsWhereTheNextHomeScreenStarts) {
  // The inner block keeps the first home screen's references from being used after that dialog is
  // closed. Only the scene and its context carry over to the second home screen.
  MapScene s;
  {
    auto& home = s.OpenHome();
    MainPanel& page = s.BuildMainPage(home);
    ModeSelectorPanel& selector = s.BuildModeSelector(home);
    // Coop, solo, arena and the special event, of which none is configured.
    ASSERT_EQ(selector.modeButtons.size(), 4u);
    // The buttons follow the same order as the page's fallback: coop before solo by id, then
    // arena.
    EXPECT_EQ(selector.modeButtons[0].Get()->battleSlotId(), "slot-coop");
    EXPECT_EQ(selector.modeButtons[1].Get()->battleSlotId(), "slot-solo");
    EXPECT_EQ(selector.modeButtons[2].Get()->battleSlotId(), "slot-arena");
    // The special event still gets a button when none is configured. It comes last and has an
    // empty slot id, so code that reads ids from the buttons must cope with that.
    EXPECT_TRUE(selector.modeButtons[3].Get()->isSpecialEvent);
    EXPECT_EQ(selector.modeButtons[3].Get()->battleSlotId(), "");
    // Drawn above the Main page, the selector takes the press.
    s.Driver().Click(selector.modeButtons[2].Get()->ClickTarget()->Object());
    // Comparing the whole list also proves that one press reports exactly one selection.
    EXPECT_EQ(home.selected, std::vector<std::string>{"slot-arena"});
    EXPECT_EQ(home.pages.back(), PanelType::Main);
    EXPECT_EQ(ModeName(page), "Arena");
    s.scene.root->CloseDialog(AbstractMainDialog::kDialogId);
    s.Step();
  }
  auto& home = s.OpenHome();
  MainPanel& again = s.BuildMainPage(home);
  // The test never writes "LastPlayedSlot" itself. Without the stored choice the page would fall
  // back to slot-coop, so slot-arena here can only come from the press.
  EXPECT_EQ(again.selectedBattleSlot, std::optional<std::string>("slot-arena"));
}

TEST(MainPanelTest, TheRoomButtonWantsMoreThanOnePlayerPerTeam) {
  struct Case {
    const char* map;
    bool room;
  };
  for (const Case& c : {Case{"arena", true}, Case{"duel", false}, Case{"solo", false}, Case{"coop", true}}) {
    SCOPED_TRACE(c.map);
    PlayerTO player = map_testing::MapPlayer();
    // The slot id stays "slot-arena" and only the node behind it changes, so "duel" gives
    // "node-duel". This tests the map's team size with the same slot chosen in each case.
    player.profile->battleSlots.Find("slot-arena")->worldMapNodeId = std::string("node-") + c.map;
    MapScene s(map_testing::MapConfig(), player);
    s.scene.context->Preferences().SetString("LastPlayedSlot", "slot-arena");
    MainPanel& page = s.BuildMainPage(s.OpenHome());
    EXPECT_EQ(page.roomButton.Get()->IsInteractable(), c.room);
  }
}

// ---------------------------------------------------------------- battle roads

TEST(MainPanelTest, EachKindOfMapTakesItsRoadFromTheBattleButton) {
  MapScene s;
  // One scene serves all three slots, so sent commands add up across the loop. Solo must run
  // before arena, because its check that no JoinLobbyCommand was sent would otherwise see arena's
  // request.
  for (const char* slot : {"slot-solo", "slot-arena", "slot-coop"}) {
    SCOPED_TRACE(slot);
    s.scene.context->Preferences().SetString("LastPlayedSlot", slot);
    auto& home = s.OpenHome();
    s.BuildMainPage(home);
    s.Driver().ClickButton("Battle");
    s.Step();
    if (std::string(slot) == "slot-coop") {
      // A friendly room under the home screen, which stays.
      EXPECT_TRUE(s.HomeOpen());
      ASSERT_NE(s.screens.RecordedRoom(), nullptr);
      EXPECT_EQ(s.screens.RecordedRoom()->roomType, trelk::game::proto::PrivateRoomType::Friendly);
      EXPECT_EQ(s.screens.RecordedRoom()->mapLevelId, std::optional<std::string>("coop-1"));
      EXPECT_EQ(s.rpc.Of<CreatePrivateRoomCommand>().size(), 1u);
      // The home screen survives the coop road, so it is closed by hand here. The checks below the
      // branch expect it to be gone and a waiting screen to be recorded, hence the continue.
      s.scene.root->CloseDialog(AbstractMainDialog::kDialogId);
      s.Step();
      continue;
    }
    EXPECT_FALSE(s.HomeOpen());
    auto* lobby = s.screens.RecordedWaiting();
    ASSERT_NE(lobby, nullptr);
    if (std::string(slot) == "slot-solo") {
      // Started at once: a ready state, no request.
      ASSERT_EQ(lobby->values.size(), 1u);
      EXPECT_TRUE(lobby->values[0].ready);
      EXPECT_EQ(lobby->values[0].battleId, std::optional<std::string>("solo-1"));
      EXPECT_TRUE(s.rpc.Of<JoinLobbyCommand>().empty());
    } else {
      ASSERT_EQ(s.rpc.Of<JoinLobbyCommand>().size(), 1u);
      EXPECT_EQ(s.rpc.Of<JoinLobbyCommand>()[0]->request.battleSlotId, std::optional<std::string>("slot-arena"));
      // The last init is the one that belongs to this press; the loop reuses the scene, so earlier
      // entries must not be relied on.
      EXPECT_EQ(lobby->inits.back().battleSlotId, std::optional<std::string>("slot-arena"));
      EXPECT_EQ(lobby->inits.back().worldMapNodeId, std::optional<std::string>("node-arena"));
    }
    // Holds for solo and arena alike: the level remembered on the connection must equal the one
    // the waiting screen was opened with.
    EXPECT_EQ(s.Connection().selectedMapLevelTemplateId, lobby->inits.back().mapLevelId);
  }
}

TEST(MainPanelTest, ACostThePlayerCannotPayLeadsToTheModeSelectorInstead) {
  GameConfig config = map_testing::MapConfig();
  // A cost of 2 Tickets is more than the test player can pay, since no Tickets balance is set
  // here. The popup names the currency from this entry.
  config.worldNodes.Find("node-solo")->cost = {trelk::game::model::Currency("Tickets", 2)};
  MapScene s(config);
  s.scene.context->Preferences().SetString("LastPlayedSlot", "slot-solo");
  auto& home = s.OpenHome();
  s.BuildMainPage(home);
  s.Driver().ClickButton("Battle");
  EXPECT_EQ(s.PopupMessage(), "Not enough Tickets.");
  ASSERT_TRUE(s.PressPopupOk());
  EXPECT_EQ(home.pages.back(), PanelType::ModeSelector);
  // A refused cost must leave nothing half started: no waiting screen was opened and the home
  // screen is still there.
  EXPECT_EQ(s.screens.RecordedWaiting(), nullptr);
  EXPECT_TRUE(s.HomeOpen());
}

TEST(MainPanelTest, TheRoomButtonOpensARankedRoomForTheChosenNode) {
  MapScene s;
  s.scene.context->Preferences().SetString("LastPlayedSlot", "slot-arena");
  s.BuildMainPage(s.OpenHome());
  s.Driver().ClickButton("Room");
  ASSERT_NE(s.screens.RecordedRoom(), nullptr);
  EXPECT_EQ(s.screens.RecordedRoom()->roomType, trelk::game::proto::PrivateRoomType::Ranked);
  EXPECT_EQ(s.screens.RecordedRoom()->worldMapNodeId, std::optional<std::string>("node-arena"));
  // The ranked room is identified by its node alone. The slot stays unset even though the node was
  // found through slot-arena.
  EXPECT_EQ(s.screens.RecordedRoom()->battleSlotId, std::nullopt);
}

// ---------------------------------------------------------------- rewards

TEST(MainPanelTest, KeysMoveAtOnceAndTrophiesAQuarterSecondLater) {
  // The two numbers are the trophy counts before and after the battle, as handed to the page. They
  // are separate from what the player holds, which is 40 in each case.
  struct Case {
    const char* name;
    int32_t previous;
    int32_t now;
  };
  // "apart": the battle moved none, but the player holds 40 (the tutorial
  // grants its trophies apart from the battle): the bar ends at the 40.
  for (const Case& c :
       {Case{"gained", 20, 40}, Case{"lost", 60, 40}, Case{"same", 40, 40}, Case{"apart", 0, 0}}) {
    SCOPED_TRACE(c.name);
    MapScene s;
    s.scene.SetBalance(CurrencyType::Keys, 30);
    MainPanel& page = s.BuildMainPage(s.OpenHome());
    UpgradeBar& keys = *page.battleGachaProgressDisplay.Get()->aurexGachaBar.Get();
    UpgradeBar& trophies = *page.leagueDialogOpener.Get()->leagueDisplay.Get()->trophyBar.Get();
    page.ShowBattleRewardCurrency({CurrencyChange(CurrencyType::Keys, 1, 30), CurrencyChange(CurrencyType::Coins, 0, 9)},
                                  "arena-1", c.previous, c.now);
    s.Step();
    s.Step();
    // Back to the keys before the battle, counting up from there.
    EXPECT_TRUE(keys.IsSliderAnimating());
    // Only a real change sets the bar back to the earlier count. In "apart" both numbers are 0
    // while the bar belongs at 40, so its starting value is not checked.
    if (c.previous != c.now) {
      EXPECT_EQ(trophies.currentValue(), c.previous);
    }
    // The trophies wait 0.25 seconds. At about 0.2 the bar must still be at rest, and 0.1 later,
    // at about 0.3, it must be moving if the count changed. Larger waits here would miss the
    // boundary.
    s.Seconds(0.2);
    EXPECT_FALSE(trophies.IsSliderAnimating());
    s.Seconds(0.1);
    EXPECT_EQ(trophies.IsSliderAnimating(), c.previous != c.now);
    // Long enough for both bars to finish, so the values below are final ones.
    s.Seconds(3);
    EXPECT_EQ(keys.currentValue(), 30);
    // For "apart" this shows that the bar ends at the player's holding and not at the passed count
    // of 0.
    EXPECT_EQ(trophies.currentValue(), 40);
  }
}

TEST(MainPanelTest, ALeagueChangeWaitsForTheHomeScreenOnTopAndTheLastOneWins) {
  MapScene s;
  auto& home = s.OpenHome();
  MainPanel& page = s.BuildMainPage(home);
  // Another dialog above the home screen.
  auto& cover = s.scene.ui.Add("Cover", s.scene.dialogs, {0, 0}, {10, 10}).Object();
  LeagueDialogOpener& league = *page.leagueDialogOpener.Get();
  // Read before any change is requested, so the later comparison proves that the display was not
  // touched while covered.
  const std::string before = league.leagueDisplay.Get()->GetLeagueName();
  page.ShowLeagueChange("silver");
  s.Step(5);
  // Replaces the waiting silver change. Neither may show during these steps, since the cover is
  // still above the home screen.
  page.ShowLeagueChange("gold");
  s.Step(5);
  EXPECT_EQ(league.leagueDisplay.Get()->GetLeagueName(), before);
  // Removing the cover puts the home screen on top again, which releases the waiting change within
  // two steps.
  cover.Destroy();
  s.Step(2);
  EXPECT_EQ(league.leagueDisplay.Get()->GetLeagueName(), "Gold");
}

TEST(MainPanelTest, TheBackgroundIsOneOfTheConfiguredSprites) {
  MapScene s;
  MainPanel& page = s.BuildMainPage(s.OpenHome());
  const auto& names = s.Config().root->availableBackgrounds;
  // The pick may be any configured entry, so the test checks membership and not one fixed name.
  EXPECT_NE(std::find(names.begin(), names.end(), page.backgroundName), names.end());
  const auto& sprite = page.renderBackground.Get()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  // Configured names have the form sheet, slash, sprite name, so both parts must match the image
  // really shown.
  EXPECT_EQ(sprite->sheet + "/" + sprite->name, page.backgroundName);
}

TEST(MainPanelTest, AHiddenPageStopsItsButtonsAndTheWidget) {
  MapScene s;
  MainPanel& page = s.BuildMainPage(s.OpenHome());
  page.SetEnabled(false);
  // A rebuild while hidden leaves the battle button off.
  page.RefreshMapNodeList();
  EXPECT_FALSE(page.battleStartButton.Get()->IsInteractable());
  EXPECT_FALSE(page.squadButton.Get()->button.Get()->IsInteractable());
  EXPECT_FALSE(page.battleGachaProgressDisplay.Get()->Enabled());
  // Enabling the page must bring the battle button back by itself; the test makes no further
  // refresh call.
  page.SetEnabled(true);
  EXPECT_TRUE(page.battleStartButton.Get()->IsInteractable());
  EXPECT_TRUE(page.battleGachaProgressDisplay.Get()->Enabled());
}

// The PvP page counts the same modes down: a hidden selector must not ask
// for (and pay) a mode's reset beside it.
TEST(MainPanelTest, AHiddenModeSelectorStopsItsSlotsCountdowns) {
  MapScene s;
  // The reset period gives the arena slot something to count down to, so it is set before the
  // selector is built.
  s.Config().worldNodes.Find("node-arena")->resetPeriodMins = 60;
  trelk::game::model::BattleModeProgressTO progress;
  progress.battleMode = s.Config().worldNodes.Find("node-arena")->battleMode;
  // Starting at the current server time, in milliseconds, means the 60 minute period has only just
  // begun and cannot run out during the test.
  progress.initialStartTime = s.scene.context->serverTime.GetCurrentTimeLongMs();
  // The map key and the entry's own battleMode must agree with the node's mode, or the slot would
  // not find its progress.
  s.Player().profile->battleModeProgress.Set(progress.battleMode, progress);
  ModeSelectorPanel& page = s.BuildModeSelector(s.OpenHome());
  BattleSlotSelector* arena = page.modeButtons[2].Get()->battleSlotSelector.Get();
  // Guards the index used above: were the button order to change, the timer checks would look at
  // another slot.
  ASSERT_EQ(arena->battleSlotId(), "slot-arena");
  ASSERT_EQ(arena->currentStateType, BattleSlotSelectorStateType::Active);
  EXPECT_TRUE(arena->activeState.timerRoutine);
  page.SetEnabled(false);
  EXPECT_FALSE(arena->activeState.timerRoutine);
  // Hiding must end the active state as well as its timer; the last check shows that enabling the
  // page starts the timer again.
  EXPECT_FALSE(arena->activeState.isActive());
  page.SetEnabled(true);
  EXPECT_TRUE(arena->activeState.timerRoutine);
}

// ---------------------------------------------------------------- difficulty

TEST(MainPanelTest, ADifficultyButtonTakesItsColoursAndReportsItsIndex) {
  MapScene s;
  auto& parent = s.scene.ui.Add("Difficulty", nullptr, {0, 0}, {200, 60}).Object();
  auto& bg = s.scene.ui.AddImage("Bg", &parent, {0, 0}, {200, 60});
  auto& button = s.scene.ui.AddButton("Hard", &parent, "Hard", {0, 0}, {200, 60});
  LevelDifficutyButton& d = parent.AddComponent<LevelDifficutyButton>();
  // The component is put together by hand, so its image, button and label have to be wired before
  // Init and the colour calls use them.
  d.bg = &bg;
  d.button = &button;
  d.text = button.Object().GetComponentInChildren<platform::ui::Label>();
  std::vector<int32_t> picked;
  // The index given here is what the press hands back, so 2 in must give a single 2 out.
  d.Init(2, [&picked](int32_t i) { picked.push_back(i); });
  s.Driver().ClickButton("Hard");
  EXPECT_EQ(picked, std::vector<int32_t>{2});
  // The press was checked only for its reported index. Selection is applied by a separate call,
  // which recolours the background and the text together so that they stay readable as a pair.
  d.Select();
  EXPECT_EQ(bg.GetColor(), ColorX::FromHexWithAlpha("00FFF8FF"));
  EXPECT_EQ(d.text.Get()->GetColor(), ColorX::FromHexWithAlpha("043547FF"));
  d.UnSelect();
  EXPECT_EQ(bg.GetColor(), ColorX::FromHexWithAlpha("022230FF"));
  EXPECT_EQ(d.text.Get()->GetColor(), ColorX::FromHexWithAlpha("FFFFFFFF"));
}

}  // namespace
