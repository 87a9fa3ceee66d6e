// The league badge and the home screen's league button, over a small
// configuration of three leagues, the middle one without an icon.

#include <gtest/gtest.h>

#include <string>

#include "gameconfig/game_config.h"
#include "platform/animation/animator.h"
#include "resources/templates/templates.h"
#include "screens/home/league_display.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::LeagueTemplate;

// The leagues go in out of trophy order: gold, bronze, silver. The tests expect bronze to lead to
// silver and silver to gold, so the sequence has to come from requiredTrophies (0, 400, 1000), not
// from the order of adding or of the ids.
GameConfig LeagueConfig() {
  GameConfig c;
  c.root.GetOrCreate().version = "1";
  const struct {
    const char* id;
    int32_t required;
    const char* icon;
  } leagues[] = {{"gold", 1000, "league_gold"}, {"bronze", 0, "league_bronze"}, {"silver", 400, ""}};
  for (const auto& l : leagues) {
    LeagueTemplate league;
    league.id = l.id;
    league.requiredTrophies = l.required;
    league.icon = l.icon;
    c.leagues.Add(l.id, league);
  }
  return c;
}

// A league's shown name is looked up under its id with "_LeagueName" appended; the names the tests
// expect come from these translations.
dialogs_testing::DialogSceneSetup Setup() {
  dialogs_testing::DialogSceneSetup setup;
  setup.config = LeagueConfig();
  setup.translations = {{"bronze_LeagueName", "Bronze"}, {"silver_LeagueName", "Silver"}, {"gold_LeagueName", "Gold"}};
  return setup;
}

// The league button with its opener, badge, bar and next-league icon, wired by hand. The
// constructor builds the objects and fills the profile but initialises nothing: a test calls Init
// once its own additions are in place, as the one with the animator does.
struct LeagueScene {
  explicit LeagueScene(int32_t trophies, const char* league = "bronze") : scene(Setup()) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    auto& profile = scene.player.player->profile.GetOrCreate();
    // Trophies and league are set independently, so a test can hold 450 trophies in bronze
    // although silver starts at 400.
    profile.totalTrophyScore = trophies;
    profile.currentLeague = league;

    ui::Button& button = scene.ui.AddButton("LeagueButton", scene.dialogs, "", {0, 0}, {340, 124});
    opener = &button.Object().AddComponent<LeagueDialogOpener>();
    opener->button = &button;
    GameObject& badge = scene.ui.Add("League", &button.Object(), {0, 30}, {300, 60}).Object();
    display = &badge.AddComponent<LeagueDisplay>();
    display->leagueNameText = &scene.ui.Add("Name", &badge, {60, 0}, {200, 40}).Object().AddComponent<ui::Label>();
    display->requiredTrophiesText =
        &scene.ui.Add("Required", &badge, {140, 0}, {60, 40}).Object().AddComponent<ui::Label>();
    display->leagueIconImage = &scene.ui.AddImage("Shield", &badge, {-120, 0}, {60, 60});
    // The bar is made from a built-in template, so the templates have to be registered before this
    // load.
    GameObject& bar = scene.context->templatePool->LoadTemplate(trelk::templates::kUpgradeBarPath)
                          ->Instantiate(&button.Object());
    display->trophyBar = bar.GetComponent<UpgradeBar>();
    next = &scene.ui.AddImage("NextLeague", &button.Object(), {150, -30}, {40, 40});
    display->nextLeagueIconImages.emplace_back(next);
    opener->leagueDisplay = display;

    // The flying trophies take half a second.
    particles = &scene.ui.Add("FlyIn", nullptr, {0, 0}, {10, 10}).Object().AddComponent<ParticleCurrencyAnimator>();
    particles->delayTime = 0.5f;
    scene.root->SetSceneComponents(nullptr, particles, nullptr, nullptr);
  }

  void Init() {
    // InitDependencies hands over the context; the step after it runs one frame before a test
    // reads the result.
    opener->InitDependencies(*scene.context);
    scene.Step();
  }
  UpgradeBar& Bar() { return *display->trophyBar.Get(); }
  float SliderValue() { return Bar().slider.Get()->Value(); }
  // Counts 60 steps to a second, rounded to the nearest: 0.4 s gives 24 steps and 0.1 s gives 6.
  void Seconds(double s) { scene.Step(static_cast<int>(s * 60 + 0.5)); }
  std::string Sprite(const ui::Image& image) { return image.GetSprite() ? image.GetSprite()->name : ""; }

  // The pointers below refer to objects of this scene and are good only while it lives.
  dialogs_testing::DialogScene scene;
  LeagueDialogOpener* opener = nullptr;
  LeagueDisplay* display = nullptr;
  ui::Image* next = nullptr;
  ParticleCurrencyAnimator* particles = nullptr;
};

TEST(LeagueDisplayTest, ShowsTheLeagueAndTheBarTowardTheNextOne) {
  struct Case {
    const char* league;
    int32_t trophies;
    const char* name;
    const char* required;
    bool icon;
    float barMin, barMax, barValue;
    const char* barLabel;  // null: the bar's own "value / max"
    bool nextShown;
    const char* nextSprite;
  };
  // The bar runs from the league's own threshold to the next one's: 250 trophies in bronze lie on
  // 0..400, 500 in silver on 400..1000. Gold has no next threshold, hence the 0..1 range.
  const Case cases[] = {
      // The next league has no icon: its image goes off.
      {"bronze", 250, "Bronze", "0", true, 0, 400, 250, nullptr, false, ""},
      // No icon of its own.
      {"silver", 500, "Silver", "400", false, 400, 1000, 500, nullptr, true, "league_gold"},
      // The top league: an empty bar labelled with the trophies.
      {"gold", 1234, "Gold", "1000", true, 0, 1, 0, "1234", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league);
    LeagueScene s(c.trophies, c.league);
    s.Init();
    EXPECT_EQ(s.display->GetLeagueName(), c.name);
    EXPECT_EQ(s.display->leagueNameText.Get()->Text(), c.name);
    EXPECT_EQ(s.display->requiredTrophiesText.Get()->Text(), c.required);
    ui::Image& icon = *s.display->leagueIconImage.Get();
    EXPECT_EQ(icon.Enabled(), c.icon);
    // The sprite is compared only where the icon shows; for silver the image being off is the
    // whole check.
    if (c.icon) {
      EXPECT_EQ(s.Sprite(icon), std::string("league_") + c.league);
    }
    ui::Slider& slider = *s.Bar().slider.Get();
    EXPECT_EQ(slider.MinValue(), c.barMin);
    EXPECT_EQ(slider.MaxValue(), c.barMax);
    EXPECT_EQ(slider.Value(), c.barValue);
    if (c.barLabel != nullptr) {
      EXPECT_EQ(s.Bar().valueText.Get()->Text(), c.barLabel);
    }
    // The next icon is off for two reasons: silver, after bronze, has no icon, and after gold
    // there is no league.
    EXPECT_EQ(s.next->Enabled(), c.nextShown);
    if (c.nextShown) {
      EXPECT_EQ(s.Sprite(*s.next), c.nextSprite);
    }
  }
}

TEST(LeagueDisplayTest, AnUnknownOrMissingLeagueChangesNothing) {
  LeagueScene s(250);
  s.Init();
  // An id outside the configuration, an empty one and no id at all are treated alike: bronze keeps
  // its name and its bar up to 400.
  for (const std::optional<std::string>& id : {std::optional<std::string>("platinum"),
                                               std::optional<std::string>(""), std::optional<std::string>()}) {
    s.display->ShowLeague(id);
    EXPECT_EQ(s.display->GetLeagueName(), "Bronze");
    EXPECT_EQ(s.Bar().slider.Get()->MaxValue(), 400);
  }
  // The opener can change the badge later than the call, so a second passes before checking that
  // nothing changed.
  s.opener->ShowNewLeague("platinum");
  s.Seconds(1);
  EXPECT_EQ(s.display->GetLeagueName(), "Bronze");
  EXPECT_EQ(s.Bar().slider.Get()->MaxValue(), 400);
}

TEST(LeagueDisplayTest, NoLeagueShownHasNoName) {
  // 250 trophies would fit bronze, yet no league is shown: it is taken from the profile's id and
  // not worked out from the trophies.
  LeagueScene s(250, "platinum");
  s.Init();
  EXPECT_EQ(s.display->GetLeagueName(), "");
  EXPECT_FALSE(s.display->leagueTemplate().has_value());
}

TEST(LeagueDialogOpenerTest, ARiseCountsUpOnceTheTrophiesHaveFlown) {
  LeagueScene s(350);
  s.Init();
  // The profile already holds 350. The bar is put back to 300 so that the rise has somewhere to
  // start.
  s.opener->SetTrophyValue(300);
  EXPECT_EQ(s.SliderValue(), 300);
  s.opener->AnimateFrom(300);
  // 0.4 s lies within the 0.5 s flight, so the bar still stands at 300; the climb to 350 comes
  // after it.
  s.Seconds(0.4);
  EXPECT_EQ(s.SliderValue(), 300);
  s.Seconds(3);
  EXPECT_EQ(s.SliderValue(), 350);
  EXPECT_EQ(s.Bar().currentValue(), 350);
}

TEST(LeagueDialogOpenerTest, AFallCountsDownAtOnce) {
  LeagueScene s(350);
  s.Init();
  // A fall has no flight to wait for. currentValue is the target, 350 at once, while the slider
  // travels down from 390 over the following frames.
  s.opener->AnimateFrom(390);
  EXPECT_EQ(s.Bar().currentValue(), 350);
  s.Seconds(0.1);
  const float moving = s.SliderValue();
  EXPECT_LT(moving, 390);
  EXPECT_GT(moving, 350);
  s.Seconds(3);
  EXPECT_EQ(s.SliderValue(), 350);
}

TEST(LeagueDialogOpenerTest, TheCurrencyTargetIsTheTrophyBar) {
  LeagueScene s(350);
  s.Init();
  EXPECT_EQ(s.opener->GetCurrencyTarget(), s.Bar().Object().GetComponent<ui::RectTransform>());
}

// The change animation sends its event at its end; the badge waits for it.
TEST(LeagueDialogOpenerTest, ANewLeagueFillsTheBarThenTakesTheBadgeAtTheAnimationsEnd) {
  namespace anim = platform::animation;
  // 450 trophies are past silver's 400 while the profile still says bronze: the state in which a
  // new league is announced.
  LeagueScene s(450);
  anim::Animator& animator = s.opener->Object().AddComponent<anim::Animator>();
  anim::ControllerDescription d;
  d.parameters = {{.name = "ChangeLeague", .type = anim::ParameterType::Trigger}};
  // Change lasts 0.5 s and its event sits at 1.0, the end of the state, so the badge is due about
  // half a second after the trigger.
  d.states = {{.name = "Idle", .length = 0.1},
              {.name = "Change", .length = 0.5, .events = {{1.0f, LeagueDialogOpener::kLeagueChangedEvent}}}};
  d.transitions = {{.from = "Idle", .to = "Change", .conditions = {{"ChangeLeague", anim::ConditionMode::If}}}};
  animator.SetController(anim::Controller::Make(std::move(d)));
  s.opener->leagueAnimator = &animator;
  s.Init();
  EXPECT_EQ(s.display->GetLeagueName(), "Bronze");

  s.opener->ShowNewLeague("silver");
  // The old badge over a bar toward the new league.
  EXPECT_EQ(s.display->GetLeagueName(), "Bronze");
  // Both bronze's bar and the filling one end at 400, silver's threshold; the range moves on to
  // 400..1000 only with the badge.
  EXPECT_EQ(s.Bar().slider.Get()->MaxValue(), 400);
  s.Seconds(0.2);
  EXPECT_TRUE(animator.IsInState("Change"));
  EXPECT_EQ(s.display->GetLeagueName(), "Bronze");
  // 0.7 s after the call the 0.5 s animation has ended and its event has been sent.
  s.Seconds(0.5);
  EXPECT_EQ(s.display->GetLeagueName(), "Silver");
  EXPECT_EQ(s.Bar().slider.Get()->MinValue(), 400);
  EXPECT_EQ(s.Bar().slider.Get()->MaxValue(), 1000);
}

}  // namespace
