// The gacha reveal from its built-in template, opened and fed as the gacha
// purchaser does through the flows' popups, tapped through the event system
// on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::Currency;

// Seconds per step of the manual clock. The expected times below are built on it, so a coarser
// frame would blur the 0.05 s steps of the overview.
constexpr double kFrame = 0.01;

// Sheets as lists of sprite names.
class ListLoader final : public ISpriteLoader {
 public:
  std::map<std::string, std::vector<std::string>> sheets;

  // An unknown sheet gives an empty list, not an error. The sprites carry just a name and a
  // nominal size, which is enough for tests that compare names.
  std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<platform::ui::SpriteRef> out;
    if (auto it = sheets.find(path); it != sheets.end()) {
      for (const std::string& name : it->second) out.push_back(platform::ui::MakeSprite(name, {8, 8}, path));
    }
    return out;
  }
  platform::ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const platform::ui::SpriteRef&) override {}
};

// The configuration is built once for all tests, and the client types are registered before it. To
// the regular content it adds a player icon, an alliance icon and "blank", a template without a
// sprite name that serves the missing-picture case.
DialogSceneSetup RevealSetup() {
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    trelk::gameconfig::IconTemplate star;
    star.name = "star";
    star.spriteName = "Star_Red_Profile";
    c.playerIcons.Add("star", star);
    trelk::gameconfig::IconTemplate wolf;
    wolf.name = "wolf";
    wolf.spriteName = "clan_wolf";
    c.allianceIcons.Add("wolf", wolf);
    trelk::gameconfig::IconTemplate blank;
    blank.name = "blank";
    c.playerIcons.Add("blank", blank);
    return c;
  }();
  DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Three currencies and two icons.
const std::vector<Currency> kThree = {{"Coins", 250}, {"Premium", 10}, {"HeroPiecemender", 12}};
// Together with kThree this makes a draw of five, shown currencies first and then icons: four
// rewards are left while the first one shows, and the overview gets five elements.
const std::vector<std::string> kTwoIcons = {"star", "wolf"};

// Member order matters here: the loader is declared first and so destroyed last, because the
// sprite pools work through it, and the popups are built on the offline flows declared just before
// them.
struct Reveal : ::testing::Test {
  Reveal() {
    loader.sheets = {{"HeroIcons", {"icon_brawler", "icon_mender"}}, {"League", {"Ribbon", "Ribbon_2nd"}}};
    sheets = std::make_shared<SpritesheetPool>(loader);
    // The cache is filled before any dialog opens, with the two sheets the loader knows for this
    // fixture.
    sheets->RefreshCache({"HeroIcons", "League"});
    scene.context->uiHelper =
        std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, scene.context->templatePool);
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    scene.player.player.GetOrCreate().playerId = "me";
    popups.SetRoot(scene.root);
  }

  // Null both when no reveal is open and when the dialog of that id has another type, which lets
  // tests check for closing.
  GachaRewardDialog* Dialog() {
    return dynamic_cast<GachaRewardDialog*>(scene.root->FindDialog(IGachaRevealDialog::kDialogId));
  }
  GachaRewardDialog& Open(int32_t ribbon = 0) {
    trelk::gameconfig::GatchaTemplate gacha;
    gacha.gatchaId = "hero-chest";
    popups.OpenGachaReveal(gacha, ribbon);
    GachaRewardDialog* d = Dialog();
    // Throws because a gtest ASSERT can only be used in a function returning void, and there is no
    // dialog to return a reference to.
    if (d == nullptr) throw std::runtime_error("the reveal did not open");
    return *d;
  }
  // Opens, gives the draw and steps to the frame the first reward shows in.
  GachaRewardDialog& Revealing(const std::vector<Currency>& currencies, const std::vector<std::string>& icons,
                               const std::vector<std::string>& heroes = {}) {
    GachaRewardDialog& d = Open();
    popups.ShowGachaData(currencies, icons, heroes);
    // Gives up after 500 frames, or 5 s, so a reveal that shows nothing fails in the test's
    // expectations instead of looping for ever.
    for (int i = 0; i < 500 && d.CurrentItem() == nullptr; ++i) scene.Step(1, kFrame);
    return d;
  }
  // Rounds to the nearest whole frame. Plain truncation could lose a frame where the division
  // lands just below a whole number; 1.8 s gives 180 frames.
  void Wait(double seconds) { scene.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Steps one frame so that the dialog can react, which means a tap also costs 0.01 s of the
  // clock.
  void Tap() {
    scene.ui.driver.Tap({60, 360});
    scene.Step(1, kFrame);
  }
  // The placeholder tells a label that is missing from one that is there but empty, as several
  // tests expect an empty text.
  std::string Label(const platform::engine::WeakRef<platform::ui::Label>& l) {
    return l.Get() != nullptr ? l.Get()->Text() : "<none>";
  }
  // Elements exist before they appear, so their number says nothing about visibility. An element
  // counts once its canvas group has an alpha above zero; one without a group does not count.
  static size_t VisibleElements(const GachaRewardDialog& d) {
    size_t n = 0;
    for (const auto& e : d.OverviewElements()) {
      const auto* group = e.Get() != nullptr ? e.Get()->Object().GetComponent<platform::ui::CanvasGroup>() : nullptr;
      if (group != nullptr && group->Alpha() > 0) ++n;
    }
    return n;
  }

  ListLoader loader;
  std::shared_ptr<SpritesheetPool> sheets;
  DialogScene scene{RevealSetup()};
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
};

TEST_F(Reveal, CountsTheRewardsDownAndOpensTheOverviewAfterTheLast) {
  GachaRewardDialog& d = Revealing(kThree, kTwoIcons);
  EXPECT_EQ(Label(d.remainingRewardsText), "4 left");
  EXPECT_EQ(Label(d.rewardTitleText), "Coins");
  EXPECT_EQ(d.gachaRewardCurrency.Get()->currencyDisplay.Get()->amountText.Get()->Text(), "250");
  const std::vector<std::string> titles = {"Gems", "Hero pieces", "Player icon", "Alliance icon"};
  // The first reward already shows, so four taps walk through the other four. The second of
  // waiting matters: a tap before it would be held back and the title would not have changed yet.
  for (const std::string& title : titles) {
    Wait(1);
    Tap();
    EXPECT_EQ(Label(d.rewardTitleText), title);
  }
  // After the last one no count of none: the hint says what the tap does.
  EXPECT_EQ(Label(d.remainingRewardsText), "");
  EXPECT_EQ(Label(d.tapHintText), "Tap to continue");
  EXPECT_TRUE(d.gachaRewardIcon.Get()->isVisible());
  EXPECT_FALSE(d.gachaRewardCurrency.Get()->isVisible());

  Wait(1);
  Tap();
  EXPECT_TRUE(d.overviewArea.Get()->ActiveSelf());
  EXPECT_EQ(Label(d.rewardTitleText), "Your rewards");
  EXPECT_EQ(Label(d.remainingRewardsText), "");
  EXPECT_FALSE(d.gachaRewardIcon.Get()->isVisible());
  // One element per reward, not just those still ahead when the overview opened.
  ASSERT_EQ(d.OverviewElements().size(), 5u);
}

TEST_F(Reveal, TheTapHintShowsFromTheReplyUntilTheOverview) {
  GachaRewardDialog& d = Open();
  Wait(0.5);
  // Before the reply a tap does nothing, so nothing asks for one.
  EXPECT_EQ(Label(d.tapHintText), "");
  popups.ShowGachaData({Currency("Coins", 250)}, {}, {});
  scene.Step(1, kFrame);
  EXPECT_TRUE(d.IntroRunning());
  // The reply alone does not end the intro, so for a while the hint offers to open the chest
  // although no reward is showing.
  EXPECT_EQ(Label(d.tapHintText), "Tap to open");
  for (int i = 0; i < 500 && d.CurrentItem() == nullptr; ++i) scene.Step(1, kFrame);
  // The one reward is the last: the next tap goes on to the overview.
  EXPECT_EQ(Label(d.tapHintText), "Tap to continue");
  const auto* hint = platform::ui::RectTransform::Of(&d.tapHintText.Get()->Object());
  const auto* count = platform::ui::RectTransform::Of(&d.remainingRewardsText.Get()->Object());
  const auto* stage = platform::ui::RectTransform::Of(d.gacha3DParent.Get());
  // Beside the chest, over the count.
  EXPECT_GE(hint->WorldRect().YMin(), count->WorldRect().YMax());
  EXPECT_GE(hint->WorldRect().XMin(), stage->WorldRect().XMax());
  Wait(1);
  Tap();
  EXPECT_TRUE(d.overviewArea.Get()->ActiveSelf());
  EXPECT_EQ(Label(d.tapHintText), "");
}

TEST_F(Reveal, AnEarlyTapIsKeptUntilTheRewardHasStayedItsTime) {
  struct Case {
    double after;
    int remaining;  // just after the tap
  };
  // Two taps fall inside the reward's first second and two after it. The tap at 0.98 s is still
  // early even with the frame it takes, at 0.99 s, so the count stays at 4; at 1.0 s and 2.0 s it
  // drops to 3 at once.
  for (const Case c : {Case{0.5, 4}, Case{0.98, 4}, Case{1.0, 3}, Case{2.0, 3}}) {
    SCOPED_TRACE(c.after);
    GachaRewardDialog& d = Revealing(kThree, kTwoIcons);
    Wait(c.after);
    Tap();
    EXPECT_EQ(d.RemainingRewards(), c.remaining);
    // Taken once the second is up, and once only.
    Wait(1.1 - std::min(c.after, 1.0));
    // About 1.1 s after the reward appeared, or 2.1 s in the last case, each of the four taps must
    // have moved the reveal by exactly one reward.
    EXPECT_EQ(d.RemainingRewards(), 3);
    EXPECT_FALSE(d.TapPending());
    // Long enough for the next reward's second to run out as well, so a tap that was wrongly used
    // twice would bring the count down to 2.
    Wait(2);
    EXPECT_EQ(d.RemainingRewards(), 3);
    // The rounds share one scene, so the dialog is closed before the next round opens its own.
    scene.root->CloseAll();
    scene.Step(1);
  }
}

TEST_F(Reveal, TheBalanceCountEndsOnTheBalanceBeforeTheRewardCanBeLeft) {
  scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 19330);
  GachaRewardDialog& d = Revealing({{"Coins", 200}, {"Premium", 10}}, {});
  const auto* count = d.gachaRewardCurrency.Get()->gameCurrencyAmountText.Get();
  ASSERT_NE(count, nullptr);
  // The balance already contains the reward when the reveal opens, so the count starts at 19330 -
  // 200 = 19130 and climbs to 19330.
  EXPECT_EQ(count->currencyAmountText.Get()->Text(), "19130");
  Wait(1);
  EXPECT_EQ(count->currencyAmountText.Get()->Text(), "19330");
  EXPECT_FALSE(count->IsAnimating());
}

TEST_F(Reveal, LeavingARewardWhileItsBalanceCountsEndsTheCountOnTheBalance) {
  scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 19330);
  GachaRewardDialog& d = Revealing({{"Coins", 200}}, {});
  // Shortened so that the tap at 0.3 s may leave the reward before the usual second, the time by
  // which the count is known to have ended. As the only reward, it is followed directly by the
  // overview.
  d.minRewardDisplayTime = 0.2f;
  Wait(0.3);
  Tap();
  ASSERT_TRUE(d.overviewArea.Get()->ActiveSelf());
  const auto* count = d.gachaRewardCurrency.Get()->gameCurrencyAmountText.Get();
  EXPECT_FALSE(count->IsAnimating());
  EXPECT_EQ(count->currencyAmountText.Get()->Text(), "19330");
}

TEST_F(Reveal, TapsDuringTheIntroAndBeforeTheReplyAreIgnored) {
  GachaRewardDialog& d = Open();
  Wait(0.5);
  Tap();
  EXPECT_TRUE(d.IntroRunning());
  Wait(3);
  // With the first tap this makes two, one early in the intro and one after 3.5 s without a reply.
  // Unlike an early tap on a reward, neither is kept: four rewards are still left once the first
  // one shows.
  Tap();
  // Still waiting for the draw: nothing shown, nothing counted.
  EXPECT_TRUE(d.IntroRunning());
  EXPECT_EQ(d.CurrentItem(), nullptr);
  popups.ShowGachaData(kThree, kTwoIcons, {});
  scene.Step(2, kFrame);
  EXPECT_FALSE(d.IntroRunning());
  EXPECT_EQ(d.RemainingRewards(), 4);
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardCurrency.Get());
}

TEST_F(Reveal, ANewHeroStaysThreeSecondsAndItsSecondEntryShowsThePieces) {
  // The rules unlocked it before the reveal is fed.
  const auto& config = *scene.context->gameConfigHandler->config;
  scene.player.player->heroes.GetOrCreate().unlockedHeroes.Add("brawler",
                                                               config.heroes.Find("brawler")->CreateNewPlayerHero(1));
  GachaRewardDialog& d = Revealing({{"HeroPiecebrawler", 10}, {"HeroPiecebrawler", 5}, {"Coins", 5}}, {},
                                   {"brawler"});
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroAnimation.Get());
  EXPECT_EQ(Label(d.rewardTitleText), "New hero!");
  Wait(1);
  Tap();
  Wait(1.8);
  Tap();
  // The two taps came at about 1 s and 2.8 s, both too early for a new hero, so the second pieces
  // entry and the coins are still left. The short wait below passes 3 s, and the pieces entry of 5
  // follows.
  EXPECT_EQ(d.RemainingRewards(), 2);
  Wait(0.2);
  Tap();
  EXPECT_EQ(d.RemainingRewards(), 1);
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroPiece.Get());
  EXPECT_EQ(Label(d.gachaRewardHeroPiece.Get()->quantityText), "+5");
  EXPECT_FALSE(d.gachaRewardHeroAnimation.Get()->isVisible());
  // Back to the usual second.
  Wait(1);
  Tap();
  EXPECT_EQ(d.RemainingRewards(), 0);
}

TEST_F(Reveal, AHeroNamedNewThatIsStillLockedShowsItsPieces) {
  // The draw names the mender, but its pieces did not pay its unlock.
  GachaRewardDialog& d = Revealing({{"HeroPiecemender", 12}, {"HeroPiecemender", 12}}, {}, {"mender", "mender"});
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroPiece.Get());
  EXPECT_EQ(Label(d.rewardTitleText), "Hero pieces");
  Wait(1);
  Tap();
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroPiece.Get());
  EXPECT_NE(Label(d.rewardTitleText), "New hero!");
}

TEST_F(Reveal, TheOverviewComesInAtOnceOnATapAndItsButtonCloses) {
  GachaRewardDialog& d = Revealing(kThree, kTwoIcons);
  // Four taps reach the last reward and the fifth opens the overview.
  for (int i = 0; i < 5; ++i) {
    Wait(1);
    Tap();
  }
  ASSERT_TRUE(d.overviewArea.Get()->ActiveSelf());
  // Two frames are 0.02 s, well short of the 0.25 s that five elements need, so the tap below
  // meets an overview still coming in. It completes the overview and must not close the dialog as
  // well.
  scene.Step(2, kFrame);
  ASSERT_TRUE(d.OverviewRunning());
  Tap();
  EXPECT_FALSE(d.OverviewRunning());
  EXPECT_EQ(VisibleElements(d), 5u);
  ASSERT_NE(Dialog(), nullptr);

  ui::Button* close = d.closeButton.Get();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->Object().ActiveInHierarchy());
  const ui::Label* label = close->Object().GetComponentInChildren<ui::Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "Close");
  // Clicks the button's own object, so the closing is tested apart from taps on the rest of the
  // screen.
  scene.ui.driver.Click(close->Object());
  scene.Step(1, kFrame);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(Reveal, TheOverviewShowsOneElementEvery50MillisecondsThenATapCloses) {
  GachaRewardDialog& d = Revealing(kThree, kTwoIcons);
  for (int i = 0; i < 4; ++i) {
    Wait(1);
    Tap();
  }
  Wait(1);
  Tap();
  ASSERT_EQ(d.OverviewElements().size(), 5u);
  EXPECT_EQ(VisibleElements(d), 0u);
  // When each count was first reached: one more element every 0.05 s.
  std::vector<double> reached;
  const double opened = scene.Now();
  // 40 frames cover 0.4 s, more than five elements at 0.05 s take. Elements that appear in the
  // same frame are recorded with the same time, so a bunched arrival shows up as a gap of zero.
  for (int i = 0; i < 40; ++i) {
    scene.Step(1, kFrame);
    while (reached.size() < VisibleElements(d)) reached.push_back(scene.Now() - opened);
  }
  ASSERT_EQ(reached.size(), 5u);
  EXPECT_LE(reached[0], 0.05 + 2 * kFrame);
  // Half a frame of tolerance means that the gap has to be exactly five frames.
  for (size_t i = 1; i < reached.size(); ++i) EXPECT_NEAR(reached[i] - reached[i - 1], 0.05, kFrame / 2) << i;
  EXPECT_FALSE(d.OverviewRunning());

  // The finished overview stays a second; a tap before is taken then.
  Wait(0.5);
  // Counted from the opening, this tap lands at about 0.9 s, the dialog is still there at 1.2 s
  // and gone by 1.5 s. That fits one second measured from the last element, which came in at
  // roughly 0.25 s, and not from the tap.
  Tap();
  ASSERT_NE(Dialog(), nullptr);
  Wait(0.3);
  ASSERT_NE(Dialog(), nullptr);
  Wait(0.3);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(Reveal, ALateFrameCatchesUpWithEveryElementDue) {
  GachaRewardDialog& d = Revealing(kThree, kTwoIcons);
  for (int i = 0; i < 5; ++i) {
    Wait(1);
    Tap();
  }
  scene.Step(1, kFrame);
  // One long frame brings the overview to 0.17 s, past the elements due at 0.05, 0.10 and 0.15 s
  // but not the one at 0.20 s. Showing a single element per frame would give fewer than three.
  scene.Step(1, 0.16);
  EXPECT_EQ(VisibleElements(d), 3u);
}

TEST_F(Reveal, ARefusedOrEmptyDrawClosesAtOnce) {
  Open();
  popups.CloseGachaReveal();
  EXPECT_EQ(Dialog(), nullptr);
  // The popups also pass the call on to the offline flows, whose record shows it.
  EXPECT_EQ(offline.calls.back(), "CloseGachaReveal");

  Open();
  scene.Step(2, kFrame);
  // An empty draw takes another way out: the close is not requested, and the dialog goes away by
  // itself within a frame of the reply.
  popups.ShowGachaData({}, {}, {});
  scene.Step(1, kFrame);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(Reveal, ALeaderboardRewardShowsItsRibbon) {
  GachaRewardDialog& d = Open(2);
  ASSERT_NE(d.ribbonImage.Get(), nullptr);
  EXPECT_TRUE(d.ribbonImage.Get()->Enabled());
  EXPECT_EQ(d.ribbonImage.Get()->GetSprite()->name, "Ribbon_2nd");
  // Closed first, so that the last check looks at a reveal opened with ribbon 0 and not at the one
  // still showing the second ribbon.
  scene.root->CloseAll();
  scene.Step(1);
  EXPECT_FALSE(Open(0).ribbonImage.Get()->Enabled());
}

TEST_F(Reveal, OverviewElementsShowTheirRewardOrLogTheMissingOne) {
  GachaRewardDialog& d = Revealing({{"Coins", 250}}, {"star", "nowhere", "blank"});
  // Three taps lead from the coins to "blank", the last of four rewards; the overview is opened
  // separately below.
  for (int i = 0; i < 3; ++i) {
    Wait(1);
    Tap();
  }
  // The recorder starts after the single rewards have been shown, so the two lines expected below
  // come from building the overview alone.
  shell_testing::LogRecorder log;
  Wait(1);
  Tap();
  ASSERT_EQ(d.OverviewElements().size(), 4u);
  const GachaRewardElement& coins = *d.OverviewElements()[0].Get();
  EXPECT_EQ(coins.quantityText.Get()->Text(), "250");
  EXPECT_FALSE(coins.frame.Get()->Object().ActiveSelf());
  const GachaRewardElement& star = *d.OverviewElements()[1].Get();
  EXPECT_EQ(star.icon.Get()->GetSprite()->name, "Star_Red_Profile");
  EXPECT_FALSE(star.quantityText.Get()->Object().ActiveSelf());
  // Checked with ASSERT because the lines are indexed next. "nowhere" has no template and logs
  // 10016; "blank" has a template but no picture and logs 10018. Both keep their element in the
  // overview, with the icon hidden.
  ASSERT_EQ(log.sink->lines.size(), 2u);
  EXPECT_EQ(log.sink->lines[0].code, 10016);
  EXPECT_EQ(log.sink->lines[0].text, "icon template nowhere is not found");
  EXPECT_EQ(log.sink->lines[1].code, 10018);
  EXPECT_FALSE(d.OverviewElements()[2].Get()->icon.Get()->Object().ActiveSelf());
  EXPECT_FALSE(d.OverviewElements()[3].Get()->icon.Get()->Object().ActiveSelf());
}

}  // namespace
