// The kill feed over a built-in battle of two teams: the queue's order and
// timing on the two banners, the lines and their names, and each side's
// edge, background and colours.
#include "hud/status/kill_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud/controls/testing/hud_scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/animators.h"
#include "resources/templates/hud_templates.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"
#include "ui/widgets/color_x.h"

namespace {

namespace ui = platform::ui;
using trelk::simulation::BattleInitSettingsHelper;

// Renames every player to "P" and the mapped id, so a test can build the line it expects from an
// id alone, and sorts the ids by side as seen from the local player. The names are set before the
// feed is built.
struct FeedScene {
  FeedScene() : scene(hud_testing::kKillPlayerLevel) {
    auto& model = scene.Model();
    for (auto& player : model.battle.initSettings->players) {
      player.playerName = "P" + std::to_string(player.mappedPlayerId);
      const bool ally = BattleInitSettingsHelper::IsLocalPlayerOrAlly(
          *model.battle.initSettings, *model.battle.progress, model.localMappedPlayerId, player.mappedPlayerId);
      (ally ? allies : enemies).push_back(player.mappedPlayerId);
    }
    display = &trelk::templates::hud::BuildKillFeed(*scene.hudRoot);
    display->InitDependencies(scene.Context(), scene.services);
    scene.Frames(1);
  }

  // The id must belong to a player of this battle, as the lookup's result is used unchecked. A new
  // name counts for reports shown after the change.
  void Name(int32_t mappedId, std::string name) {
    scene.Model().battle.initSettings->GetPlayer(mappedId)->playerName = std::move(name);
  }
  trelk::model::BattlePlayerInitTO& Player(int32_t mappedId) {
    return *scene.Model().battle.initSettings->GetPlayer(mappedId);
  }
  // The index is 0 or 1. The first report of a fresh feed goes to banner 1, which is why most
  // tests read that one.
  KillReporter& Banner(int32_t index) { return *display->Reporter(index); }
  // The engine's game time, which moves only when frames are run.
  double Now() { return scene.M().engine.GetTime().GameTime(); }

  hud_testing::HudScene scene;
  KillReportDisplay* display = nullptr;
  std::vector<int32_t> allies;
  std::vector<int32_t> enemies;
};

std::string Defeated(KillReporter& r) { return r.defeatedPlayerText.Get()->PlainText(); }
bool AttackerShown(KillReporter& r) { return r.attackerText.Get()->Object().ActiveSelf(); }
std::string Attacker(KillReporter& r) { return r.attackerText.Get()->PlainText(); }

TEST(KillFeed, KillsOfOneFrameShowOneAfterAnotherOnAlternatingBanners) {
  FeedScene f;
  ASSERT_GE(f.enemies.size(), 2u);
  ASSERT_GE(f.allies.size(), 2u);
  const int32_t victims[] = {f.enemies[0], f.allies[1], f.enemies[1]};
  // The first call shows its report at once; the other two wait in the queue.
  for (int32_t victim : victims) f.display->ShowTrelkKilled(f.allies[0], victim);

  // One showing of a banner, from the time it was first seen to the time it was first missed. `to`
  // stays -1 while the banner is still up.
  struct Shown {
    int32_t banner;
    std::string text;
    double from;
    double to = -1;
  };
  std::vector<Shown> shown;
  bool was[2] = {false, false};
  // Compares each banner with its state at the last look and records only the changes. When one
  // banner replaces the other within a frame, the end of the old and the start of the new get the
  // same time.
  const auto look = [&] {
    for (int32_t b = 0; b < 2; ++b) {
      const bool now = f.Banner(b).isVisible();
      if (now && !was[b]) shown.push_back({b, Defeated(f.Banner(b)), f.Now()});
      if (!now && was[b]) {
        // Banner 1 shows twice, so only its record that is still open is closed; the earlier one
        // keeps its end.
        for (auto& s : shown) {
          if (s.banner == b && s.to < 0) s.to = f.Now();
        }
      }
      EXPECT_FALSE(f.Banner(0).isVisible() && f.Banner(1).isVisible()) << "one report at a time";
      was[b] = now;
    }
  };
  // Looks before any frame has run, or the first report's start would be recorded a frame late.
  look();
  // 300 frames are five seconds at 60 a second, enough for three reports of about a second each
  // and the last fade.
  for (int i = 0; i < 300; ++i) {
    f.scene.Frames(1);
    look();
  }
  ASSERT_EQ(shown.size(), 3u);
  const int32_t banners[] = {1, 0, 1};
  const float timeToShow = f.Banner(0).timeToShow;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].banner, banners[i]) << i;
    EXPECT_EQ(shown[i].text, "P" + std::to_string(victims[i]) + " is defeated") << i;
    // A banner changes only on a frame, so the times may be off by one; the tolerance is one and a
    // half frames.
    EXPECT_NEAR(shown[i].to - shown[i].from, timeToShow, 1.5 / 60) << i;
    if (i > 0) {
      EXPECT_NEAR(shown[i].from, shown[i - 1].to, 1.5 / 60) << "the next follows at once";
    }
  }
  EXPECT_EQ(f.display->QueuedCount(), 0u);
  // The routine ends with the queue, and a later kill has to start it again.
  EXPECT_FALSE(f.display->queueRoutine.IsRunning());
  // The banners fade out once their time is up.
  EXPECT_FLOAT_EQ(f.Banner(0).canvasGroup.Get()->Alpha(), 0);
  EXPECT_FLOAT_EQ(f.Banner(1).canvasGroup.Get()->Alpha(), 0);
}

TEST(KillFeed, NamesAreCutToTenCharactersNotBytes) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The letters with accents and the Cyrillic ones take two bytes each in UTF-8 and the dragon
  // takes four, so a cut at ten bytes would keep five letters or split the third dragon. A name of
  // exactly ten characters stays whole.
  const Case cases[] = {
      {"Abcdefghijklmn", "Abcdefghij"},
      {"ÄÖÜßéèêëïîôûçñ", "ÄÖÜßéèêëïî"},
      {"дмитрий-иванов", "дмитрий-ив"},
      {"🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉", "🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉"},
      {"Short", "Short"},
      {"Tencharsok", "Tencharsok"},
  };
  for (const Case& c : cases) EXPECT_EQ(KillReporter::CutName(c.name), c.shown) << c.name;

  FeedScene f;
  f.Name(f.enemies[0], "ÄÖÜßéèêëïîôûçñ");
  f.Name(f.allies[0], "Abcdefghijklmn");
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[0]);
  EXPECT_EQ(Defeated(f.Banner(1)), "ÄÖÜßéèêëïî is defeated");
  EXPECT_EQ(Attacker(f.Banner(1)), "by Abcdefghij");
}

TEST(KillFeed, PlayerNamesReachTheLabelsAsTextNotMarkup) {
  FeedScene f;
  // Eight characters, so nothing is cut. Read as markup, the tags would vanish from the plain text
  // and the run would be bold.
  f.Name(f.enemies[0], "<b>x</b>");
  f.Name(f.allies[0], "<color=red>");
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[0]);
  KillReporter& banner = f.Banner(1);
  EXPECT_EQ(Defeated(banner), "<b>x</b> is defeated");
  for (const ui::TextRun& run : banner.defeatedPlayerText.Get()->Runs()) EXPECT_FALSE(run.bold);
  // The name has eleven characters, and the cut to ten takes its closing bracket.
  EXPECT_EQ(Attacker(banner), "by <color=red");
}

TEST(KillFeed, AKillByAnUnnamedAttackerShowsOnlyTheDefeatedLine) {
  FeedScene f;
  // No player has this id: the scene names every player, so a match would show a "by P0" line.
  constexpr int32_t kTower = 0;
  f.display->ShowTrelkKilled(kTower, f.enemies[0]);
  f.display->ShowTrelkKilled(f.enemies[0], f.allies[1]);
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[1]);
  EXPECT_TRUE(f.Banner(1).isVisible());
  EXPECT_EQ(Defeated(f.Banner(1)), "P" + std::to_string(f.enemies[0]) + " is defeated");
  EXPECT_FALSE(AttackerShown(f.Banner(1)));

  // 62 frames are just over a second, enough for the first report to end and the next to take the
  // other banner.
  f.scene.Frames(62);
  ASSERT_TRUE(f.Banner(0).isVisible());
  EXPECT_TRUE(AttackerShown(f.Banner(0)));
  f.scene.Frames(62);
  ASSERT_TRUE(f.Banner(1).isVisible());
  // This banner hid its attacker line for the first report, so showing a report must switch the
  // line on as well as off.
  EXPECT_TRUE(AttackerShown(f.Banner(1))) << "the same banner shows a player's line again";
  EXPECT_EQ(Attacker(f.Banner(1)), "by P" + std::to_string(f.allies[0]));
}

TEST(KillFeed, ANamelessBotGoesByItsLeadHerosName) {
  FeedScene f;
  // An empty name alone is not enough: the hero's name stands in only for a bot.
  for (int32_t id : {f.enemies[0], f.allies[0]}) {
    f.Name(id, "");
    f.Player(id).isBot = true;
  }
  // The lead hero's name, and the number the battle gave a bot it made.
  const auto heroName = [&](int32_t id) {
    std::string name = f.scene.services.global->localisationRepository->GetTranslation(
        *f.Player(id).initDeckHeros.front().heroTemplateId + "_HeroName");
    const std::string playerId = f.Player(id).id.value_or("");
    // The start of the digits that end the id. For "auto-12" the last other character is at 4, so
    // this is 5 and the name gets " 12". An id without digits at its end gives its own size, and
    // an empty or all-digit id gives 0 but fails the prefix check below.
    const size_t number = playerId.find_last_not_of("0123456789") + 1;
    if (playerId.starts_with("auto-") && number < playerId.size()) name += " " + playerId.substr(number);
    return name;
  };
  // Without a translation both sides of the comparisons below would hold the same placeholder and
  // still match.
  ASSERT_NE(heroName(f.enemies[0]), LocalisationRepository::kInvalidText);
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[0]);
  KillReporter& banner = f.Banner(1);
  ASSERT_TRUE(banner.isVisible());
  // The cut applies to the hero's name and number together, so a long name can lose its number.
  EXPECT_EQ(Defeated(banner), KillReporter::CutName(heroName(f.enemies[0])) + " is defeated");
  EXPECT_TRUE(AttackerShown(banner));
  EXPECT_EQ(Attacker(banner), "by " + KillReporter::CutName(heroName(f.allies[0])));
}

TEST(KillFeed, EachSideHasItsEdgeBackgroundAndColours) {
  struct Case {
    bool allyVictim;
    float edge;
    const char* defeatedColour;
    const char* attackingColour;
  };
  // The edge is the x of the pivot and anchors: 0 is the left of the screen, 1 the right. Each
  // line takes the colour of its player's side, so the two colours change places with the victim.
  const Case cases[] = {{true, 0, "29ABE2", "C1272D"}, {false, 1, "C1272D", "29ABE2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allyVictim ? "ally victim" : "enemy victim");
    FeedScene f;
    const int32_t victim = c.allyVictim ? f.allies[1] : f.enemies[0];
    const int32_t attacker = c.allyVictim ? f.enemies[0] : f.allies[0];
    f.display->ShowTrelkKilled(attacker, victim);
    // Long enough for the fade-in to finish, and well short of the second for which the report
    // stays up.
    f.scene.Frames(20);
    KillReporter& banner = f.Banner(1);
    ASSERT_TRUE(banner.isVisible());
    // Goes by the victim: allyAttackBg is on when an ally was defeated, not when an ally attacked.
    EXPECT_EQ(banner.allyAttackBg.Get()->ActiveSelf(), c.allyVictim);
    EXPECT_EQ(banner.enemyAttackBg.Get()->ActiveSelf(), !c.allyVictim);
    ui::RectTransform& rect = *banner.thisTransform;
    EXPECT_EQ(rect.Pivot().x, c.edge);
    EXPECT_EQ(rect.AnchorMin().x, c.edge);
    EXPECT_EQ(rect.AnchorMax().x, c.edge);
    // On the screen: at its edge, 150 below the top, whole.
    const ui::Rect shown = rect.WorldRect();
    const ui::Rect screen = f.scene.hudRoot->GetComponent<ui::RectTransform>()->WorldRect();
    // The banner is 380 wide in its own units, so this turns the layout's 150 and 56 into world
    // units on a canvas of any scale.
    const float scale = shown.Size().x / 380;
    EXPECT_NEAR(c.allyVictim ? shown.XMin() - screen.XMin() : screen.XMax() - shown.XMax(), 0, 0.01);
    EXPECT_NEAR(screen.YMax() - shown.YMax(), 150 * scale, 0.01);
    EXPECT_NEAR(shown.Size().y, 56 * scale, 0.01);
    EXPECT_FLOAT_EQ(banner.canvasGroup.Get()->Alpha(), 1) << "faded in";

    const auto colourOf = [](TeamColorSetter* setter) {
      return ColorX::ToHex(setter->teamColoredElements.front().Get()->GetColor(), false);
    };
    EXPECT_EQ(colourOf(banner.defeatedTeamColorSetter.Get()), c.defeatedColour);
    EXPECT_EQ(colourOf(banner.attackingTeamColorSetter.Get()), c.attackingColour);
  }
}

TEST(KillFeed, AVictimWithoutANameShowsNothingAndHoldsNothingUp) {
  FeedScene f;
  f.Name(f.enemies[0], "");
  // Not a bot, so no hero's name stands in for the empty one.
  f.Player(f.enemies[0]).isBot = false;
  constexpr int32_t kNobody = 4242;
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[0]);
  f.display->ShowTrelkKilled(f.allies[0], kNobody);
  // The three reports take banners 1, 0 and 1: a report that shows nothing still moves the
  // alternation on.
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[1]);
  // Both nameless reports took their banners and left them hidden; the third
  // shows in the same frame.
  EXPECT_FALSE(f.Banner(0).isVisible());
  ASSERT_TRUE(f.Banner(1).isVisible());
  EXPECT_EQ(Defeated(f.Banner(1)), "P" + std::to_string(f.enemies[1]) + " is defeated");
  EXPECT_EQ(f.display->QueuedCount(), 0u);
  f.scene.Frames(1);
  // The skipped banner has not begun to fade in either.
  EXPECT_FLOAT_EQ(f.Banner(0).canvasGroup.Get()->Alpha(), 0);
}

TEST(KillFeed, AKillQueuedWhileTheFeedIsOffShowsWithTheNextOne) {
  FeedScene f;
  f.display->Object().SetActive(false);
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[0]);
  f.scene.Frames(5);
  EXPECT_EQ(f.display->QueuedCount(), 1u);
  f.display->Object().SetActive(true);
  // This call sets the waiting queue going, and the order holds: the older kill comes first, on
  // banner 1, and this one follows on banner 0.
  f.display->ShowTrelkKilled(f.allies[0], f.enemies[1]);
  ASSERT_TRUE(f.Banner(1).isVisible());
  EXPECT_EQ(Defeated(f.Banner(1)), "P" + std::to_string(f.enemies[0]) + " is defeated");
  f.scene.Frames(62);
  ASSERT_TRUE(f.Banner(0).isVisible());
  EXPECT_EQ(Defeated(f.Banner(0)), "P" + std::to_string(f.enemies[1]) + " is defeated");
}

}  // namespace
