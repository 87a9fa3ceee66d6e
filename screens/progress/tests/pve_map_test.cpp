// The home screen's single-player page over the built-in content, its
// templates and English, with the test's own nodes in place of the built-in
// single-player ones.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameconfig/game_config.h"
#include "gameconfig/tutorial_stage.h"
#include "platform/ui/testing/ui_driver.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/main_dialog.h"
#include "screens/progress/pve_map.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
namespace gc = trelk::gameconfig;
using platform::engine::GameObject;

// Levels of the built-in content: single-player practice levels, PvP levels
// and boss levels (kill-the-boss wins).
constexpr const char* kTutorial = "training";
constexpr const char* kEssence = "wildsessence";
constexpr const char* kMeadow = "meadow";
constexpr const char* kQuarry = "quarry";
constexpr const char* kBossA = "lairshadepaw";
constexpr const char* kBossB = "lairthornbow";
constexpr const char* kBossC = "lairstormhorn";

// Builds a node for the single-player page from its three level lists, easy, hard and hell.
// mapLevelTemplateId stays unset on purpose: a node that has it set, even to an empty string, is
// expected to stay off this page.
gc::WorldMapNode PveNode(const std::string& id, int32_t order, std::vector<std::string> easy,
                         std::vector<std::string> hard = {}, std::vector<std::string> hell = {}) {
  gc::WorldMapNode n;
  n.id = id;
  n.sortingOrder = order;
  n.nameTxtId = "node_" + id;
  n.spriteName = "node_meadow";
  n.battleMode = gc::BattleModeType::PvELevel;
  n.easyMapLevels = std::move(easy);
  n.hardMapLevels = std::move(hard);
  n.hellMapLevels = std::move(hell);
  return n;
}

// A level that waits for a map token nobody holds.
void RequireToken(gc::GameConfig& c, const std::string& levelId) {
  // Find's result is used without a check, so levelId must name a level of the built-in content.
  // The token is one that no test puts in the profile's mapTokens.
  c.mapLevels.Find(levelId)->requiredMapTokens = {"never-won"};
}

// A bare dialog whose use is to be open under the ID "UITutorialDialog". While it is open the page
// is expected to refuse OpenMenuForMapLevel, and the same ID closes it again.
class TutorialDialogStandIn final : public GameUIDialog {
 public:
  static constexpr const char* kPath = "UI/Test/UITutorialDialog";
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return "UITutorialDialog"; }
  void InitDependencies(GlobalContext&) override {}
};

GameObject& TutorialDialogTemplate(platform::engine::Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "UITutorialDialog", parent);
  top.Stretch();
  // ShowDialog is asked for this component type, so the template has to carry it on the object it
  // returns.
  top.Object().AddComponent<TutorialDialogStandIn>();
  return top.Object();
}

// Turns the built-in content plus one test's edit into what the scene is built from. The order
// matters: the built-in nodes go first, then the edit adds the test's own, then the texts are made
// from the result.
dialogs_testing::DialogSceneSetup Setup(const std::function<void(gc::GameConfig&)>& edit) {
  trelk::wiring::RegisterClientTypes();
  gc::GameConfig c = trelk::content::BuildGameConfig();
  // With these gone the column holds just what the edit adds, so tests can compare whole lists of
  // ids.
  for (const char* builtIn : {"wilds", "peaks"}) c.worldNodes.Remove(builtIn);
  if (edit) edit(c);
  dialogs_testing::DialogSceneSetup setup;
  // Runs after the edit so that the texts are built from the config with the test's nodes in it,
  // and before c is moved away below.
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(c).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  setup.config = std::move(c);
  return setup;
}

// Holds one scene with a player ready to open the page. The constructor fills the profile but
// opens nothing, so a test can still set mapTokens before it calls Open. The accessors below reach
// into the live screen and need Open to have run.
struct PveScene {
  explicit PveScene(const std::function<void(gc::GameConfig&)>& edit, bool tutorialDone = true,
                    bool deckFilled = true)
      : scene(Setup(edit)) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    scene.templates.Register(TutorialDialogStandIn::kPath, TutorialDialogTemplate);
    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    auto& profile = player.profile.GetOrCreate();
    profile.playerName = "Ada";
    // A player of level 0 would be greeted by the level-up dialog.
    profile.level = 1;
    // Bronze is what makes a node with requiredLeague "gold" closed to this player.
    profile.currentLeague = "bronze";
    player.coreInfo.GetOrCreate();
    trelk::game::model::PlayerHeroTO hero;
    hero.heroTemplateId = "ranger";
    // The hero is unlocked even when the deck is left empty, so the deck's content alone separates
    // the two cases of the level tap test.
    player.heroes.GetOrCreate().unlockedHeroes.Add("ranger", hero);
    trelk::game::model::HeroDeck deck;
    if (deckFilled) deck.heroes = {"ranger"};
    profile.decks.Add(0, deck);
    // End takes the tutorial level out of the easy lists, while JoystickControl, an unfinished
    // stage, leaves it in.
    player.additionalInfo.GetOrCreate().lastCompletedTutorialStage =
        tutorialDone ? trelk::model::tutorial::TutorialStage::End
                     : trelk::model::tutorial::TutorialStage::JoystickControl;
  }

  // Opens the home screen on its Map page.
  PVEMapPanel& Open() {
    scene.root->ShowMainDialog(false);
    // The home screen gets thirty steps to come up before the switch to the Map page, and the page
    // gets thirty more before anything is read from it.
    scene.Step(30);
    Home().ToPanel(PanelType::Map);
    scene.Step(30);
    return Page();
  }
  MainDialog& Home() { return *dynamic_cast<MainDialog*>(scene.root->GetMainDialog()); }
  PVEMapPanel& Page() { return *dynamic_cast<PVEMapPanel*>(Home().GetPanel(PanelType::Map)); }
  SinglePlayerMapMenu& Menu() { return *Page().singlePlayerMapMenu.Get(); }
  PVENodeSelector& Selector(const std::string& id) { return *Page().pveNodeSelectors.at(id).Get(); }

  // The node ids of the column, top down.
  std::vector<std::string> ShownNodes() {
    std::vector<std::string> ids;
    for (PVENodeSelector* s : Page().pveNodeSelectorItems) {
      // Rows that exist but are hidden do not count, so the result is what a player would see.
      if (s->Object().ActiveInHierarchy()) ids.push_back(s->worldMapNodeId());
    }
    return ids;
  }
  // The level names of the menu's list, top down.
  std::vector<std::string> ShownLevels() {
    std::vector<std::string> names;
    // The loop ends at the first index without a button. Buttons that are there but inactive are
    // passed over rather than ending it.
    for (int32_t i = 0; GameObject* o = Menu().GetMapLevelButton(i); ++i) {
      if (o->ActiveInHierarchy()) names.push_back(o->GetComponent<MapLevelScrollItem>()->mapNameText.Get()->PlainText());
    }
    return names;
  }
  // Expected names come from the same repository the screen uses, so rewording a level in the
  // content does not break these tests.
  std::string LevelName(const std::string& id) {
    return scene.context->localisationRepository->GetMapLevelName(id);
  }
  bool ComingSoonShown() { return Menu().comingSoonLabel.Get()->Object().ActiveInHierarchy(); }
  // The boss display's level name, empty while it is hidden.
  std::string BossShown() {
    MapLevelScrollItem* boss = Menu().bossMapLevelDisplay.Get();
    return boss->Object().ActiveInHierarchy() ? boss->mapNameText.Get()->PlainText() : "";
  }
  LockableToggleButton& Tab(int32_t i) {
    return *dynamic_cast<LockableToggleButton*>(Menu().difficultyButtonGroup.Get()->GetToggleButtonByIndex(i));
  }
  // Clicks the face a tab has while it is not selected. Call it for a tab that is off, which is
  // why the boss test first compares with currentDifficulty.
  void PressTab(int32_t i) {
    Click(Tab(i).deselectedButton.Get()->Object());
  }
  void Click(GameObject& o) {
    scene.ui.driver.Click(o);
    scene.Step(2);
  }
  // Waits thirty steps for a popup to appear and gives null if there is none, so callers assert on
  // the result before using it.
  ConfirmationPopup* Popup() {
    scene.Step(30);
    return scene.M().engine.FindComponent<ConfirmationPopup>();
  }

  dialogs_testing::DialogScene scene;
};

// Of five nodes three may appear. "own" (order 5) has its own level and "empty" (order 1) has no
// lists, so both would lead the column if they were let in. "early" (10) is listed for its hard
// level alone but needs gold, so "middle" (20) opens.
TEST(PveMapPage, ListsOnlyNodesWithLevelListsInSortingOrderAndOpensTheFirstOpenOne) {
  PveScene s([](gc::GameConfig& c) {
    c.worldNodes.Add("late", PveNode("late", 30, {kEssence}));
    c.worldNodes.Add("early", PveNode("early", 10, {}, {kQuarry}));
    c.worldNodes.Add("middle", PveNode("middle", 20, {kMeadow}));
    gc::WorldMapNode own = PveNode("own", 5, {kEssence});
    own.mapLevelTemplateId = "";  // set, though empty: a node of its own level
    c.worldNodes.Add("own", own);
    c.worldNodes.Add("empty", PveNode("empty", 1, {}));
    // The first in order is closed: the page opens the next.
    c.worldNodes.Find("early")->requiredLeague = "gold";
  });
  s.Open();
  EXPECT_EQ(s.ShownNodes(), (std::vector<std::string>{"early", "middle", "late"}));
  EXPECT_EQ(s.Page().selectedWorldMapNode, "middle");
  EXPECT_EQ(s.Menu().mapNameText.Get()->PlainText(), "Middle");
  EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kMeadow)}));
  for (const std::string id : {"early", "middle", "late"}) {
    SCOPED_TRACE(id);
    const bool chosen = id == "middle";
    EXPECT_EQ(s.Selector(id).selected(), chosen);
    // The mark is a pair of backgrounds that must be opposites on each row: one image enabled, the
    // other disabled.
    EXPECT_EQ(s.Selector(id).selectedBackground.Get()->GetComponentInChildren<ui::Image>(true)->Enabled(), chosen);
    EXPECT_EQ(s.Selector(id).nonSelectedBackground.Get()->GetComponentInChildren<ui::Image>(true)->Enabled(), !chosen);
  }

  // A press on another node opens it and moves the mark.
  s.Click(s.Selector("late").Object());
  EXPECT_EQ(s.Page().selectedWorldMapNode, "late");
  EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kEssence)}));
  EXPECT_TRUE(s.Selector("late").selected());
  EXPECT_FALSE(s.Selector("middle").selected());
}

TEST(PveMapPage, TheTutorialLevelLeavesTheEasyListOnceTheTutorialIsFinished) {
  for (const bool finished : {false, true}) {
    SCOPED_TRACE(finished);
    PveScene s([](gc::GameConfig& c) { c.worldNodes.Add("north", PveNode("north", 1, {kTutorial, kEssence})); },
               finished);
    s.Open();
    std::vector<std::string> expected = {s.LevelName(kEssence)};
    // The node lists the tutorial level before the other, hence the insertion at the front.
    if (!finished) expected.insert(expected.begin(), s.LevelName(kTutorial));
    EXPECT_EQ(s.ShownLevels(), expected);
    EXPECT_EQ(s.Selector("north").ContainsMapLevel(kTutorial), !finished);
    EXPECT_TRUE(s.Selector("north").ContainsMapLevel(kEssence));
    // A level filtered out of the list cannot be reached by its id either, so the answer follows
    // the same condition as the list.
    EXPECT_EQ(s.Page().OpenMenuForMapLevel(kTutorial), !finished);
  }
}

TEST(PveMapPage, ANodeIsLockedWhenUnavailableOrWhenNoneOfItsLevelsIsOpen) {
  struct Case {
    const char* name;
    std::function<void(gc::GameConfig&)> edit;
    bool locked;
  };
  // The node has meadow on easy and quarry on hard. A token on meadow alone leaves quarry open, so
  // the node stays open; tokens on both lock it. League and start time lock it whatever its levels
  // say.
  const Case cases[] = {
      {"open", [](gc::GameConfig&) {}, false},
      {"one level of two open", [](gc::GameConfig& c) { RequireToken(c, kMeadow); }, false},
      {"league too high", [](gc::GameConfig& c) { c.worldNodes.Find("north")->requiredLeague = "gold"; }, true},
      {"not yet started",
       [](gc::GameConfig& c) {
         c.worldNodes.Find("north")->startTime = "01/01/2999";
         c.worldNodes.Find("north")->endTime = "02/01/2999";
       },
       true},
      {"every level waits for a token",
       [](gc::GameConfig& c) {
         RequireToken(c, kMeadow);
         RequireToken(c, kQuarry);
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The case's edit comes after both nodes are added, because several of the edits look up
    // "north". The lambda may capture by reference since the constructor runs it at once.
    PveScene s([&](gc::GameConfig& c) {
      c.worldNodes.Add("north", PveNode("north", 1, {kMeadow}, {kQuarry}));
      c.worldNodes.Add("south", PveNode("south", 2, {kEssence}));
      test.edit(c);
    });
    s.Open();
    EXPECT_EQ(s.Selector("north").locked(), test.locked);
    EXPECT_EQ(s.Selector("north").battleModeInfo.Get()->shownLocked, test.locked);
    // The page opens on the first node that is not locked.
    EXPECT_EQ(s.Page().selectedWorldMapNode, test.locked ? "south" : "north");
    // Chosen anyway, a locked node shows its levels but starts none.
    s.Click(s.Selector("north").Object());
    EXPECT_EQ(s.Menu().battleModeInfo.Get()->shownLocked, test.locked);
    auto* first = s.Menu().GetMapLevelButton(0)->GetComponent<MapLevelScrollItem>();
    // The button follows the node's lock, not the level's own token: in the second case meadow
    // waits for a token and its row still reacts.
    EXPECT_EQ(first->button.Get()->Interactable(), !test.locked);
    if (test.locked) {
      EXPECT_FALSE(first->selected());
    }
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses a level of a locked node.
    s.Menu().OnMapLevelClicked(kMeadow);
    EXPECT_EQ(s.scene.player.player->battleConnection.GetOrCreate().selectedMapLevelTemplateId.has_value(),
              !test.locked);
  }
}

// A boss is taken out of the list and shown on the display instead. Easy has meadow and one boss,
// so one row and that boss; hard has three bosses, so no rows and the third on display; hell has
// nothing.
TEST(PveMapPage, BossLevelsGoToTheBossDisplayAndAnEmptyListSaysComingSoon) {
  PveScene s([](gc::GameConfig& c) {
    c.worldNodes.Add("north", PveNode("north", 1, {kMeadow, kBossA}, {kBossA, kBossB, kBossC}, {}));
  });
  // Every difficulty open: the first two are completed.
  s.scene.player.player->profile->mapTokens = {kMeadow, kBossA, kBossB, kBossC};
  s.Open();
  struct Case {
    int32_t difficulty;
    std::vector<std::string> levels;
    bool comingSoon;
    std::string boss;
  };
  const Case cases[] = {
      {0, {s.LevelName(kMeadow)}, false, s.LevelName(kBossA)},
      // All bosses: none listed, the last one configured on display.
      {1, {}, true, s.LevelName(kBossC)},
      // Nothing at all: no boss either.
      {2, {}, true, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.difficulty);
    if (test.difficulty != s.Menu().currentDifficulty) s.PressTab(test.difficulty);
    EXPECT_EQ(s.Menu().currentDifficulty, test.difficulty);
    EXPECT_EQ(s.ShownLevels(), test.levels);
    EXPECT_EQ(s.ComingSoonShown(), test.comingSoon);
    EXPECT_EQ(s.BossShown(), test.boss);
  }
  EXPECT_EQ(s.Menu().comingSoonLabel.Get()->PlainText(), "Coming soon");
}

// One level per difficulty keeps the table easy to follow: meadow completes easy and quarry
// completes hard. With both held all three tabs are open but two stars are lit, as the hell level
// is not beaten.
TEST(PveMapPage, AHarderDifficultyOpensOnceTheOneBelowIsCompletedAndTheStarsCountThem) {
  struct Case {
    std::vector<std::string> tokens;
    std::vector<bool> open;
    std::vector<bool> stars;
  };
  const Case cases[] = {
      {{}, {true, false, false}, {false, false, false}},
      {{kMeadow}, {true, true, false}, {true, false, false}},
      {{kMeadow, kQuarry}, {true, true, true}, {true, true, false}},
      // Hard beaten without easy counts for nothing: they go in order.
      {{kQuarry}, {true, false, false}, {false, false, false}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.tokens.size());
    PveScene s([](gc::GameConfig& c) { c.worldNodes.Add("north", PveNode("north", 1, {kMeadow}, {kQuarry}, {kEssence})); });
    s.scene.player.player->profile->mapTokens = test.tokens;
    s.Open();
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(!s.Tab(i).Locked(), test.open[static_cast<size_t>(i)]);
      EXPECT_EQ(s.Menu().completionStars[static_cast<size_t>(i)].Get()->IsOn(), test.stars[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(s.Tab(0).SelectedButtonLabel()->PlainText(), "Easy");
    // A locked difficulty cannot be chosen.
    if (!test.open[2]) {
      // Asks the button group itself rather than clicking, so the refusal is tested below the
      // level of the tab's button.
      s.Menu().difficultyButtonGroup.Get()->SetToggleOn(2, true);
      s.scene.Step(2);
      // With meadow held hard is open too, yet easy is still expected: the page starts on easy and
      // the refused choice does not move it.
      EXPECT_EQ(s.Menu().currentDifficulty, 0);
      EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kMeadow)}));
    }
  }
}

TEST(PveMapPage, TheDifficultyShownIsKeptWhenAnotherNodeIsChosen) {
  PveScene s([](gc::GameConfig& c) {
    c.worldNodes.Add("north", PveNode("north", 1, {kMeadow}, {kQuarry}));
    // The tutorial level sits in the hard list here although the tutorial is finished. It is still
    // expected to be listed, because the filter for a finished tutorial applies to easy lists.
    c.worldNodes.Add("south", PveNode("south", 2, {kEssence}, {kBossA, kTutorial}));
    c.worldNodes.Add("west", PveNode("west", 3, {kQuarry}, {kMeadow}));
  });
  // These tokens complete easy on "north" and "south", so their hard tabs are open. "west" has
  // quarry on easy, which is not held, so its hard tab stays closed.
  s.scene.player.player->profile->mapTokens = {kMeadow, kEssence};
  s.Open();
  s.PressTab(1);
  EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kQuarry)}));
  s.Click(s.Selector("south").Object());
  EXPECT_EQ(s.Menu().currentDifficulty, 1);
  EXPECT_TRUE(s.Tab(1).IsOn());
  EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kTutorial)}));
  EXPECT_EQ(s.BossShown(), s.LevelName(kBossA));
  // Where hard is still closed the node opens on the hardest open difficulty.
  s.Click(s.Selector("west").Object());
  EXPECT_EQ(s.Menu().currentDifficulty, 0);
  EXPECT_TRUE(s.Tab(0).IsOn());
  EXPECT_FALSE(s.Tab(1).IsOn());
  EXPECT_EQ(s.ShownLevels(), (std::vector<std::string>{s.LevelName(kQuarry)}));
}

TEST(PveMapPage, ALevelTapStartsTheBattleWithNoSlotOrOffersTheDeckPage) {
  for (const bool filled : {true, false}) {
    SCOPED_TRACE(filled);
    PveScene s([](gc::GameConfig& c) { c.worldNodes.Add("north", PveNode("north", 1, {kQuarry, kMeadow})); }, true,
               filled);
    s.Open();
    auto& connection = s.scene.player.player->battleConnection.GetOrCreate();
    // A slot left from earlier is planted so that the check below proves starting a single-player
    // level clears it.
    connection.selectedBattleSlotId = "stale-slot";
    // Index 1 is meadow, the second level of the node, so a handler that took the first one would
    // be caught.
    s.Click(*s.Menu().GetMapLevelButton(1));
    if (filled) {
      EXPECT_EQ(connection.selectedMapLevelTemplateId, std::optional<std::string>(kMeadow));
      EXPECT_EQ(connection.selectedWorldMapNodeId, std::optional<std::string>("north"));
      EXPECT_EQ(connection.selectedBattleSlotId, std::nullopt);
      continue;
    }
    // With an empty deck the tap must leave the connection without a level, so no battle is under
    // way behind the message.
    EXPECT_EQ(connection.selectedMapLevelTemplateId, std::nullopt);
    ConfirmationPopup* popup = s.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageText.Get()->PlainText(),
              s.scene.context->localisationRepository->GetTranslation("BattleDeck_Empty"));
    s.Click(popup->okButton.Get()->Object());
    s.scene.Step(30);
    EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Deck);
  }
}

// The level's node is found through all its lists: quarry is on the hard list of "south", which is
// still closed as no tokens are held, and the node is chosen all the same.
TEST(PveMapPage, OpeningTheMenuOfALevelChoosesItsNodeUnlessTheTutorialDialogIsOpen) {
  PveScene s([](gc::GameConfig& c) {
    c.worldNodes.Add("north", PveNode("north", 1, {kMeadow}));
    c.worldNodes.Add("south", PveNode("south", 2, {kEssence}, {kQuarry}));
  });
  s.Open();
  ASSERT_EQ(s.Page().selectedWorldMapNode, "north");
  // An empty or unknown level id gives false and leaves the chosen node as it was.
  EXPECT_FALSE(s.Page().OpenMenuForMapLevel(""));
  EXPECT_FALSE(s.Page().OpenMenuForMapLevel("no-such-level"));
  EXPECT_EQ(s.Page().selectedWorldMapNode, "north");

  s.scene.root->ShowDialog<TutorialDialogStandIn>(TutorialDialogStandIn::kPath);
  s.scene.Step(2);
  EXPECT_FALSE(s.Page().OpenMenuForMapLevel(kQuarry));
  EXPECT_EQ(s.Page().selectedWorldMapNode, "north");

  // Closed by the ID that the dialog's GetDialogID returns. The same request that was refused
  // above then succeeds, so the open dialog was the reason.
  s.scene.root->CloseDialog("UITutorialDialog");
  s.scene.Step(2);
  EXPECT_TRUE(s.Page().OpenMenuForMapLevel(kQuarry));
  EXPECT_EQ(s.Page().selectedWorldMapNode, "south");
  EXPECT_TRUE(s.Selector("south").selected());
  EXPECT_EQ(s.Menu().mapNameText.Get()->PlainText(), "South");
}

}  // namespace
