// The league overview over the built-in content, templates and English, with
// the leagues replaced by "L0", "L1", ... needing 0, 100, 200, ... trophies.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/league_display.h"
#include "screens/progress/league_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/color_changers.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::LeagueTemplate;

// Serves as both the key and the id of a league, so tests can name leagues by number.
std::string League(int i) { return "L" + std::to_string(i); }

dialogs_testing::DialogSceneSetup LeaguesSetup(int leagues, int32_t resetTrophies) {
  trelk::wiring::RegisterClientTypes();
  GameConfig c = trelk::content::BuildGameConfig();
  dialogs_testing::DialogSceneSetup setup;
  // The texts are built while the config still has its own content, before the leagues are
  // replaced below. Labels without a translation are left out.
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(c).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  c.leagues = {};
  for (int i = 0; i < leagues; ++i) {
    LeagueTemplate league;
    league.id = League(i);
    // League i starts at 100 * i trophies, so 250 trophies fall in L2, which runs from 200 to 299.
    league.requiredTrophies = 100 * i;
    league.icon = "league_bronze";
    c.leagues.Add(League(i), league);
  }
  // The content's requirements name leagues that were just removed. Clearing them on heroes, nodes
  // and both kinds of icon also means that a panel unlocks nothing unless a test says so.
  for (auto& [id, hero] : c.heroes) hero.requiredLeague.reset();
  for (auto& [id, node] : c.worldNodes) node.requiredLeague.reset();
  for (auto& [id, icon] : c.playerIcons) icon.requiredLeague.reset();
  for (auto& [id, icon] : c.allianceIcons) icon.requiredLeague.reset();
  // A negative score lies below L0, so no league holds it and no reset marker appears;
  // LeagueScene's default of -1 relies on this.
  c.root->maxTrophiesAtLeaderboardReset = resetTrophies;
  setup.config = std::move(c);
  return setup;
}

struct LeagueScene {
  // League and trophies are set independently, so a test can make them disagree. A negative
  // current gives the league "nowhere", which the config does not contain.
  LeagueScene(int leagues, int current, int32_t trophies, int32_t resetTrophies = -1)
      : scene(LeaguesSetup(leagues, resetTrophies)) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    auto& player = *scene.player.player;
    player.playerId = "me";
    scene.player.playerId = "me";
    auto& profile = player.profile.GetOrCreate();
    profile.playerName = "Ada";
    profile.level = 1;
    profile.currentLeague = current >= 0 ? League(current) : "nowhere";
    profile.totalTrophyScore = trophies;
    player.coreInfo.GetOrCreate();
  }

  // Opened as the league button opens it.
  LeagueDialog& Open() {
    dialog = scene.root->ShowDialogByDefault<LeagueDialog>(LeagueDialog::kTemplatePath);
    // Lets the dialog run for two frames before a test reads positions or texts from it.
    scene.Step(2);
    return *dialog;
  }
  LeagueDialogProgressBar& Bar() { return *dialog->leagueDialogProgressBar.Get(); }
  // Valid only after Open. The lookup with at() throws for a league without a panel, so a wrong
  // number fails loudly.
  LeagueDialogPanel& Panel(int i) { return *dialog->panels().at(League(i)).Get(); }
  ui::RectTransform& Content() { return *dialog->panelScroller.Get()->Content(); }
  // The visible part of the list in world coordinates, to be compared with RectOf for a panel.
  ui::Rect View() { return dialog->panelScroller.Get()->Object().GetComponent<ui::RectTransform>()->WorldRect(); }
  ui::Rect RectOf(GameObject& o) { return o.GetComponent<ui::RectTransform>()->WorldRect(); }
  void Seconds(double s) { scene.Step(static_cast<int>(s * 60 + 0.5)); }

  dialogs_testing::DialogScene scene;
  LeagueDialog* dialog = nullptr;
};

// A reached league is recognised by its background using the override sprite. Only the first
// overrider is looked at, so the icon must have at least one.
bool Reached(LeagueProgressBarIcon& icon) {
  SpriteOverrider* overrider = icon.backgroundSpriteOverriders.front().Get();
  return overrider != nullptr && overrider->UseOverrideSprite();
}

// ---------------------------------------------------------------- bar

TEST(LeagueDialogBarTest, TheWindowSliderAndMarkerAroundThePlayersLeague) {
  struct Case {
    int leagues;
    int current;
    int32_t trophies;
    // The window holds up to four leagues and starts one below the player's, kept within the list.
    // With 10 leagues, L5 starts it at 4, L0 at 0, and L9 at 6, since 8 would run past the end.
    int start;  // the window's lowest league
    int slot;   // the player's icon in it
    bool below, above;  // the slider runs on past the window
    // Trophies as a share of the slider's range, which is the window plus one league on each side
    // where it runs on. For 10 leagues and 550 trophies the window is L4 to L7, the slider covers
    // 300 to 800, and (550 - 300) / 500 is 0.5. Scores above the range stop at 1, as 450 of 400
    // does.
    float value;
    // Measured over the window alone, so it can differ from the slider's value. With 5 leagues and
    // 250 trophies the window is 100 to 400 and the marker is at 150 / 300 = 0.5, while the
    // slider, starting at 0, is at 250 / 400 = 0.625.
    float marker;  // in the icons' span, 0 to 1
  };
  const Case cases[] = {
      // Fewer leagues than the bar holds: all of them, spread over the span.
      {3, 0, 50, 0, 0, false, false, 0.25f, 0.25f},
      {3, 1, 150, 0, 1, false, false, 0.75f, 0.75f},
      {3, 2, 250, 0, 2, false, false, 1, 1},
      {4, 0, 50, 0, 0, false, false, 0.5f / 3, 0.5f / 3},
      {4, 2, 250, 0, 2, false, false, 2.5f / 3, 2.5f / 3},
      {4, 3, 350, 0, 3, false, false, 1, 1},
      {5, 0, 50, 0, 0, false, true, 0.125f, 0.5f / 3},
      {5, 2, 250, 1, 1, true, false, 0.625f, 0.5f},
      {5, 4, 450, 1, 3, true, false, 1, 1},
      {10, 0, 50, 0, 0, false, true, 0.125f, 0.5f / 3},
      {10, 5, 550, 4, 1, true, true, 0.5f, 0.5f},
      {10, 9, 950, 6, 3, true, false, 1, 1},
      // Trophies under the league the backend keeps the player in: the
      // window follows that league, the fill and marker the trophies.
      {5, 3, 150, 1, 2, true, false, 0.375f, 0.5f / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leagues << " leagues, the player in " << c.current << " with "
                                    << c.trophies);
    LeagueScene s(c.leagues, c.current, c.trophies);
    s.Open();
    LeagueDialogProgressBar& bar = s.Bar();
    EXPECT_EQ(bar.windowStart(), c.start);
    EXPECT_EQ(bar.playerSlot(), c.slot);
    const int shown = std::min(c.leagues, 4);
    ASSERT_EQ(static_cast<int>(bar.icons().size()), shown);
    // The icons divide the span evenly with one at each end: three are 1/2 apart and four are 1/3.
    // At least two are needed, or this divides by zero.
    const float step = 1.0f / static_cast<float>(shown - 1);
    for (int g = 0; g < shown; ++g) {
      LeagueProgressBarIcon& icon = *bar.icons()[static_cast<size_t>(g)].Get();
      ASSERT_TRUE(icon.leagueDisplay.Get()->leagueTemplate().has_value());
      EXPECT_EQ(icon.leagueDisplay.Get()->leagueTemplate()->id, League(c.start + g));
      // The player's own league counts as reached, so slots up to and including it are lit.
      EXPECT_EQ(Reached(icon), g <= c.slot) << "slot " << g;
      // Both anchors sit at the same height, which pins the icon to a point instead of stretching
      // it.
      EXPECT_NEAR(icon.Rect()->AnchorMin().y, g * step, 1e-5);
      EXPECT_NEAR(icon.Rect()->AnchorMax().y, g * step, 1e-5);
    }
    const ui::RectTransform& span = *bar.leagueIconParent.Get();
    const ui::RectTransform& slider = *bar.sliderTransform.Get();
    // One icon step converted to the slider's anchor scale. The span covers only part of the
    // parent, so the step is multiplied by the span's height before it is added past an open end.
    const float r = (span.AnchorMax().y - span.AnchorMin().y) * step;
    EXPECT_NEAR(slider.AnchorMin().y, span.AnchorMin().y - (c.below ? r : 0), 1e-5);
    EXPECT_NEAR(slider.AnchorMax().y, span.AnchorMax().y + (c.above ? r : 0), 1e-5);
    EXPECT_NEAR(bar.progressSlider.Get()->Value(), c.value, 1e-5);
    const ui::RectTransform& marker = *bar.playerIconTransform.Get();
    EXPECT_NEAR(marker.AnchorMin().y, c.marker, 1e-5);
    EXPECT_NEAR(marker.AnchorMax().y, c.marker, 1e-5);
  }
}

TEST(LeagueDialogBarTest, APlayerOutsideTheLeaguesGetsNoBarAndEveryPanelLocked) {
  // 250 trophies would fit L2, but the player's league is unknown. The league decides, so there
  // are no icons and no panel is unlocked by score.
  LeagueScene s(5, -1, 250);
  s.Open();
  EXPECT_TRUE(s.Bar().icons().empty());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.Panel(i).lockedLeagueGraphicChanger.Get()->Locked()) << i;
}

// ---------------------------------------------------------------- panels

TEST(LeagueDialogPanelTest, PanelsRunHighestFirstAndUnlockUpToThePlayersLeague) {
  LeagueScene s(4, 1, 150);
  s.Open();
  std::vector<std::string> order;
  for (size_t i = 0; i < s.Content().Object().ChildCount(); ++i) {
    // Children of the list that are not panels are skipped, so only the order of the panels is
    // compared.
    auto* panel = s.Content().Object().Child(i)->GetComponent<LeagueDialogPanel>();
    if (panel != nullptr) order.push_back(*panel->leagueDisplay.Get()->leagueTemplate()->id);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"L3", "L2", "L1", "L0"}));
  const struct {
    int league;
    bool locked;
    // The alpha of the parts reserved for the player's own league: 1 on that panel and 0 on the
    // others.
    float currentOnly;
  } expected[] = {{0, false, 0}, {1, false, 1}, {2, true, 0}, {3, true, 0}};
  for (const auto& e : expected) {
    LeagueDialogPanel& panel = s.Panel(e.league);
    EXPECT_EQ(panel.lockedLeagueGraphicChanger.Get()->Locked(), e.locked) << e.league;
    EXPECT_EQ(panel.currentLeagueOnlyObjects.front().Get()->Alpha(), e.currentOnly) << e.league;
  }
}

TEST(LeagueDialogPanelTest, TheResetMarkerSitsOnTheLeagueAboveTheOneHoldingTheResetScore) {
  // The marker goes one above the league holding the score. 250 lies in L2 and marks L3, 300 is
  // exactly L3 and marks L4, and 0 marks L1. 450 lies in L4, which has none above it, and -5 lies
  // in no league, so neither is marked.
  struct Case {
    int32_t reset;
    int marked;  // -1: none
  };
  // A reset at a league's own requirement belongs to that league.
  for (const Case& c : {Case{300, 4}, Case{250, 3}, Case{0, 1}, Case{450, -1}, Case{-5, -1}}) {
    SCOPED_TRACE(c.reset);
    LeagueScene s(5, 1, 150, c.reset);
    s.Open();
    for (int i = 0; i < 5; ++i) {
      LeagueDialogPanel& panel = s.Panel(i);
      EXPECT_EQ(panel.leaderboardResetArea.Get()->ActiveSelf(), i == c.marked) << i;
    }
    if (c.marked >= 0) {
      LeagueDialogPanel& panel = s.Panel(c.marked);
      EXPECT_EQ(panel.leaderboardResetLabel.Get()->Text(), "Leaderboard reset");
      EXPECT_EQ(panel.leaderboardResetText.Get()->Text(), std::to_string(c.reset));
    }
  }
}

TEST(LeagueDialogPanelTest, ALeagueShowsTheHeroesIconsAndNodesItUnlocks) {
  LeagueScene s(3, 0, 50);
  // The context gives out its config as const. The test edits it after the scene is built but
  // before Open, because the panels take their content from it when the dialog opens.
  GameConfig& config = const_cast<GameConfig&>(*s.scene.context->GetGameConfig());
  const std::string hero = config.heroes.begin()->first;
  const std::string node = config.worldNodes.begin()->first;
  // One entry is added to each icon list. Comparing the pointer tells which list is being filled,
  // so the two sprites can be told apart below.
  for (auto* icons : {&config.playerIcons, &config.allianceIcons}) {
    trelk::gameconfig::IconTemplate icon;
    icon.name = icons == &config.playerIcons ? "player-star" : "alliance-star";
    icon.spriteName = icons == &config.playerIcons ? "Star_Red_Profile" : "Star_Blue_Profile";
    icon.requiredLeague = "L2";
    icons->Add(*icon.name, icon);
  }
  config.heroes.Find(hero)->requiredLeague = "L2";
  config.worldNodes.Find(node)->requiredLeague = "L2";
  s.Open();

  LeagueDialogPanel& unlocking = s.Panel(2);
  EXPECT_TRUE(unlocking.heroAndIconUnlockArea.Get()->ActiveSelf());
  EXPECT_TRUE(unlocking.worldMapNodeUnlockArea.Get()->ActiveSelf());
  EXPECT_EQ(unlocking.heroUnlockTitleText.Get()->Text(), "Unlocks");
  GameObject& heroes = unlocking.unlockableHeroParent.Get()->Object();
  // Exactly one, since the setup cleared the requirements of all the other heroes.
  ASSERT_EQ(heroes.ChildCount(), 1u);
  EXPECT_EQ(heroes.Child(0)->GetComponent<HeroProfileOpener>()->heroTemplateId(), hero);
  // Player icons before alliance icons.
  GameObject& icons = unlocking.unlockableIconParent.Get()->Object();
  std::vector<std::string> sprites;
  for (size_t i = 0; i < icons.ChildCount(); ++i) {
    const auto& sprite = icons.Child(i)->GetComponent<ui::Image>()->GetSprite();
    sprites.push_back(sprite ? sprite->sheet + "/" + sprite->name : "");
  }
  EXPECT_EQ(sprites, (std::vector<std::string>{"AllianceAndPlayerIcons/Star_Red_Profile",
                                                "AllianceAndPlayerIcons/Star_Blue_Profile"}));
  GameObject& nodes = unlocking.unlockableMapNodeParent.Get()->Object();
  ASSERT_EQ(nodes.ChildCount(), 1u);
  BattleModeInfo& info = *nodes.Child(0)->GetComponent<BattleModeInfo>();
  EXPECT_EQ(info.shownNodeId, node);
  // The player is in L0 and has not reached L2, yet the node is not drawn as locked: the panel
  // presents it as something gained.
  EXPECT_FALSE(info.shownLocked);

  // L1 unlocks nothing, so both areas are hidden instead of standing empty.
  LeagueDialogPanel& plain = s.Panel(1);
  EXPECT_FALSE(plain.heroAndIconUnlockArea.Get()->ActiveSelf());
  EXPECT_FALSE(plain.worldMapNodeUnlockArea.Get()->ActiveSelf());
}

// ---------------------------------------------------------------- scrolling

TEST(LeagueDialogScrollTest, OpensWithThePlayersPanelAtTheTop) {
  LeagueScene s(10, 3, 350);
  s.Open();
  const ui::Rect panel = s.RectOf(s.Panel(3).Object());
  // Compares the upper edges of panel and view, allowing one unit of difference.
  EXPECT_NEAR(panel.YMax(), s.View().YMax(), 1.0f);
}

TEST(LeagueDialogScrollTest, TheCurrentLeagueButtonScrollsSmoothlyToThePlayersPanel) {
  LeagueScene s(10, 3, 350);
  s.Open();
  // Away to the top of the list first.
  s.Content().SetAnchoredPosition({s.Content().AnchoredPosition().x, 0});
  s.scene.Step();
  const ui::Rect view = s.View();
  // Makes sure the panel is entirely below the view first, as otherwise the click could pass
  // without scrolling at all.
  ASSERT_LT(s.RectOf(s.Panel(3).Object()).YMax(), view.YMin());

  s.scene.ui.driver.Click(s.Bar().currentLeagueButton.Get()->Object());
  s.scene.Step(2);
  // A position taken after two frames. It has to be past 0 and still short of the final one, which
  // rules out both a button that does nothing and a jump straight to the end.
  const float partway = s.Content().AnchoredPosition().y;
  EXPECT_GT(partway, 0);
  s.Seconds(3);
  EXPECT_GT(s.Content().AnchoredPosition().y, partway);
  // The whole panel must end up inside the view, with one unit of tolerance; its exact place is
  // left open.
  const ui::Rect panel = s.RectOf(s.Panel(3).Object());
  EXPECT_GE(panel.YMin(), view.YMin() - 1);
  EXPECT_LE(panel.YMax(), view.YMax() + 1);
}

TEST(LeagueDialogScrollTest, ABarIconScrollsToItsLeague) {
  // The player in L5 puts the window at L4 to L7, so the last icon is L7, two leagues above the
  // panel the dialog opens on.
  LeagueScene s(10, 5, 550);
  s.Open();
  const ui::Rect view = s.View();
  // The window's top icon: L7, above the player's.
  LeagueProgressBarIcon& top = *s.Bar().icons().back().Get();
  s.scene.ui.driver.Click(top.button.Get()->Object());
  s.Seconds(3);
  const ui::Rect panel = s.RectOf(s.Panel(7).Object());
  EXPECT_GE(panel.YMin(), view.YMin() - 1);
  EXPECT_LE(panel.YMax(), view.YMax() + 1);
}

TEST(LeagueDialogTest, TheCloseButtonDestroysTheDialog) {
  LeagueScene s(3, 0, 50);
  s.Open();
  // Presses the button by its name, and the dialog is looked up two frames later, when it must no
  // longer be found.
  s.scene.ui.driver.ClickButton("Close");
  s.scene.Step(2);
  EXPECT_EQ(s.scene.root->FindDialog(LeagueDialog::kDialogId), nullptr);
}

TEST(LeagueDialogTest, TheHomeScreensLeagueButtonOpensIt) {
  LeagueScene s(3, 1, 150);
  s.scene.root->ShowMainDialog(false);
  s.scene.Step(5);
  AbstractMainDialog* home = s.scene.root->GetMainDialog();
  ASSERT_NE(home, nullptr);
  // Searches the real home screen for the opener, so the test also covers that the template
  // carries one with its button bound.
  auto* opener = home->Object().GetComponentInChildren<LeagueDialogOpener>();
  ASSERT_NE(opener, nullptr);
  ASSERT_NE(opener->button, nullptr);
  GameObject* button = &opener->button->Object();
  // The dialog must not be open yet, or finding it afterwards would say nothing about the click.
  ASSERT_EQ(s.scene.root->FindDialog(LeagueDialog::kDialogId), nullptr);
  s.scene.ui.driver.Click(*button);
  s.scene.Step(2);
  auto* dialog = dynamic_cast<LeagueDialog*>(s.scene.root->FindDialog(LeagueDialog::kDialogId));
  ASSERT_NE(dialog, nullptr);
  // One panel for each of the three leagues, so the dialog was filled and not merely created.
  EXPECT_EQ(dialog->panels().size(), 3u);
}

}  // namespace
