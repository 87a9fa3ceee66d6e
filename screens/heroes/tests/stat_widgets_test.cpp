/*
 * The tests drive the hero stat lines, the experience bar and the selection dot inside a HeroScene
 * and judge them by what their labels, colours and sizes show. Time moves only when a test calls
 * Wait or scene.Step, so each wait is chosen to land before, inside or after a delay or an
 * animation. Stat lines are built under a popup that is handed to them as owner, and the audio
 * service's sound count tells whether a count is holding the sound. ShowStat sets the starting
 * record and UpgradeStat then moves the line to the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/meta_templates.h"
#include "screens/heroes/stat_widgets.h"
#include "screens/heroes/tests/hero_widget_scene.h"
#include "ui/dialogs/popups.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace {

namespace ui = platform::ui;
namespace meta = trelk::templates::meta;
using hero_widgets_testing::HeroScene;
using hero_widgets_testing::kFrame;

// Differs clearly from the upgrade green in every channel, so a label that kept the wrong colour
// can't pass for a restored one.
constexpr ui::Color kBound{0.2f, 0.4f, 0.6f, 1};

// Alpha is left out of the comparison; a difference of 0.01 or more in red, green or blue fails
// it.
bool Same(ui::Color a, ui::Color b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}
ui::Color Green() { return ColorX::FromHex(StatDisplay::kUpgradeGreen); }

// The popup that owns the lines' counting sound.
class OwnerPopup final : public UIPopup {
 public:
  void InitDependencies(GlobalContext&) override {}
  std::string GetPopupID() const override { return "HeroProfile"; }
};

// The lines become children of the popup's object, so switching that object off reaches them too,
// which the closing test relies on.
struct StatLines : HeroScene, ::testing::Test {
  StatLines() {
    ui::RectTransform& host = ui::CreateUiObject(*scene.dialogs, "Owner");
    host.Stretch();
    popup = &host.Object().AddComponent<OwnerPopup>();
  }

  HeroStatDisplay& HeroLine() {
    // The labels get kBound before InitDependencies and the first ShowStat, so it is the colour a
    // line must come back to once an upgrade is gone.
    HeroStatDisplay& line = meta::BuildHeroStatDisplay(popup->Object(), {360, 44});
    line.valueText->SetColor(kBound);
    line.labelText->SetColor(kBound);
    line.InitDependencies(*scene.context, popup);
    return line;
  }
  SpellViewStatDisplay& SpellLine() {
    SpellViewStatDisplay& line = meta::BuildSpellViewStatDisplay(popup->Object(), {360, 36});
    line.valueText->SetColor(kBound);
    line.labelText->SetColor(kBound);
    line.InitDependencies(*scene.context, popup);
    return line;
  }
  // How many holders the number sound has now: 1 while a single line counts, 0 once it has let go.
  int32_t Counting() const { return scene.context->audioService->NumberSoundCount(); }

  OwnerPopup* popup = nullptr;
};

TEST(HeroStatRecord, ValueTextsAndDifferences) {
  EXPECT_EQ(HeroStat("health", "Health", 340, std::nullopt).valueString, "340");
  // 2.25 is exact in binary and lies midway between 2.2 and 2.3; the expected text is the even
  // neighbour, so rounding halves up would break this.
  EXPECT_EQ(HeroStat("speed", "Speed", 2.25f, std::nullopt).valueString, "2.2");
  EXPECT_EQ(HeroStat("speed", "Speed", "fast", 3.0f, std::nullopt).valueString, "fast");
  EXPECT_FALSE(HeroStat("health", "Health", 1, std::nullopt).labelName2.has_value());
  EXPECT_EQ(MakeSpellViewStat("Damage", 1.5f, std::nullopt).valueString, "1.5");
  EXPECT_EQ(MakeSpellViewStat("Damage", 12, "+3").valueString, "12");

  const struct {
    float from, to;
    const char* difference;
  } cases[] = {
      {300, 312, "+12"}, {5, 2, "-3"}, {2, 2.5f, "+0.5"}, {2.5f, 2, "-0.5"}, {4, 4.005f, ""}, {4, 3.995f, ""},
  };
  // Whole differences carry no decimal, others carry one, and a change of 0.005 in either
  // direction counts as none and gives an empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(HeroStat("s", "l", c.from, std::nullopt).GetDifference(HeroStat("s", "l", c.to, std::nullopt)),
              c.difference)
        << c.from << " -> " << c.to;
  }
}

TEST_F(StatLines, UpgradeTextsTakeTheirSignAndTheGreen) {
  const struct {
    const char* upgrade;
    const char* shown;
  } cases[] = {{"12", "+12"}, {"0", "+0"}, {"-3", "-3"}, {"0.5", "0.5"}, {"-0.5", "-0.5"}, {"+4", "+4"}};
  // Only a whole number without a sign gains a plus: "12" becomes "+12", while "0.5" stays as it
  // is. The green depends on there being a text and not on its sign, so "0" and "-3" colour the
  // line too. A new line per case keeps one case's colours out of the next.
  for (const auto& c : cases) {
    HeroStatDisplay& line = HeroLine();
    line.ShowStat(HeroStat("health", "Health_HeroStat", 300, std::string(c.upgrade)));
    EXPECT_EQ(line.levelUpgradeValueText->Text(), c.shown) << c.upgrade;
    EXPECT_TRUE(Same(line.levelUpgradeValueText->GetColor(), Green())) << c.upgrade;
    EXPECT_TRUE(Same(line.valueText->GetColor(), Green())) << c.upgrade;
    EXPECT_TRUE(Same(line.labelText->GetColor(), Green())) << c.upgrade;
    EXPECT_TRUE(line.iconBGChanger->UseOverrideSprite()) << c.upgrade;
    EXPECT_EQ(line.valueText->Text(), "300");
  }
}

TEST_F(StatLines, NoUpgradeTextClearsAndRestoresTheBoundColours) {
  // An empty text and an absent one must act alike. The first ShowStat turns the line green, so
  // the second has something to undo.
  for (const std::optional<std::string>& none : {std::optional<std::string>(""), std::optional<std::string>()}) {
    HeroStatDisplay& line = HeroLine();
    line.ShowStat(HeroStat("health", "Health_HeroStat", 300, std::string("12")));
    line.ShowStat(HeroStat("health", "Health_HeroStat", 312, none));
    EXPECT_EQ(line.levelUpgradeValueText->Text(), "");
    EXPECT_TRUE(Same(line.valueText->GetColor(), kBound));
    EXPECT_TRUE(Same(line.labelText->GetColor(), kBound));
    EXPECT_FALSE(line.iconBGChanger->UseOverrideSprite());
    EXPECT_EQ(line.valueText->Text(), "312");
  }
}

TEST_F(StatLines, SecondLabelOnlyWhenItHasAKey) {
  HeroStatDisplay& line = HeroLine();
  HeroStat stat("damage", "Damage_HeroStat", 40, std::nullopt);
  stat.labelName2 = "Health_HeroStat";
  line.ShowStat(stat);
  EXPECT_FALSE(line.labelText2->Text().empty());
  // The same line is reused, so an empty key has to clear the text left by the previous record and
  // not merely skip writing it.
  stat.labelName2 = "";
  line.ShowStat(stat);
  EXPECT_EQ(line.labelText2->Text(), "");
}

TEST_F(StatLines, CountUpWaitsHalfASecondThenTakesItsTime) {
  HeroStatDisplay& line = HeroLine();
  line.ShowStat(HeroStat("health", "Health_HeroStat", 300, std::nullopt));
  // 40 points take 1.6 s, so with the half-second delay the record is due about 2.1 s after
  // UpgradeStat. The waits below add up to 0.45, 0.55, 1.95 and 2.15 s: before the start, just
  // after it, near the end and past it.
  EXPECT_NEAR(line.GetUpgradeTime(HeroStat("health", "Health_HeroStat", 340, std::nullopt)), 1.6f, 1e-4f);
  line.UpgradeStat(HeroStat("health", "Health_HeroStat", 340, std::string("+5")));

  Wait(0.45);
  EXPECT_FALSE(line.isUpdating());
  EXPECT_EQ(line.valueText->Text(), "300");
  EXPECT_EQ(Counting(), 0);
  Wait(0.1);
  EXPECT_TRUE(line.isUpdating());
  EXPECT_EQ(Counting(), 1);
  Wait(1.4);  // 1.55 s after the delay's end at most
  EXPECT_TRUE(line.isUpdating());
  // std::stoi needs a text that starts with a number, which holds here as the count writes figures
  // all the way.
  EXPECT_LT(std::stoi(line.valueText->Text()), 340);
  EXPECT_GT(std::stoi(line.valueText->Text()), 330);
  Wait(0.2);
  EXPECT_FALSE(line.isUpdating());
  EXPECT_EQ(line.valueText->Text(), "340");
  EXPECT_EQ(line.levelUpgradeValueText->Text(), "+5");
  EXPECT_EQ(Counting(), 0);
}

TEST_F(StatLines, WholeStartCountsInWholeNumbersUntilTheRecordShows) {
  HeroStatDisplay& line = HeroLine();
  line.updateSpeed = 2;
  line.ShowStat(HeroStat("speed", "Speed_HeroStat", 2.0f, std::nullopt));
  line.UpgradeStat(HeroStat("speed", "Speed_HeroStat", 4.5f, std::nullopt));
  std::vector<std::string> shown;
  for (int i = 0; i < 200; ++i) {
    scene.Step(1, kFrame);
    const std::string& t = line.valueText->Text();
    // Keeping a text only when it differs from the last one turns 200 frames into the sequence a
    // player sees; a skipped number or an early decimal would change the vector.
    if (shown.empty() || shown.back() != t) shown.push_back(t);
  }
  // "2.0" is the first record's own text, "2" to "4" come from the count, and "4.5" is the final
  // record, the first text allowed to show the fraction.
  EXPECT_EQ(shown, (std::vector<std::string>{"2.0", "2", "3", "4", "4.5"}));
}

TEST_F(StatLines, FractionalStartCountsWithOneDecimal) {
  HeroStatDisplay& line = HeroLine();
  line.updateSpeed = 2;
  line.ShowStat(HeroStat("speed", "Speed_HeroStat", 2.5f, std::nullopt));
  line.UpgradeStat(HeroStat("speed", "Speed_HeroStat", 4.0f, std::nullopt));
  Wait(0.5);
  // Every text must look like "2.7", three characters with the point second. The final "4.0" has
  // the same shape, so the check holds whether or not the count ends within these frames.
  for (int i = 0; i < 60; ++i) {
    scene.Step(1, kFrame);
    const std::string& t = line.valueText->Text();
    ASSERT_EQ(t.size(), 3u) << t;
    ASSERT_EQ(t[1], '.') << t;
  }
}

TEST_F(StatLines, TowardsALowerValueNothingCountsAndTheRecordShows) {
  HeroStatDisplay& line = HeroLine();
  line.ShowStat(HeroStat("health", "Health_HeroStat", 340, std::nullopt));
  line.UpgradeStat(HeroStat("health", "Health_HeroStat", 300, std::nullopt));
  // A fall still waits out the delay with the old text; after it the new record appears in one
  // step, without a count or a sound.
  Wait(0.45);
  EXPECT_EQ(line.valueText->Text(), "340");
  Wait(0.1);
  EXPECT_FALSE(line.isUpdating());
  EXPECT_EQ(line.valueText->Text(), "300");
  EXPECT_EQ(Counting(), 0);
}

TEST_F(StatLines, AnUnchangedValueShowsAtOnce) {
  HeroStatDisplay& line = HeroLine();
  line.ShowStat(HeroStat("health", "Health_HeroStat", 300, std::nullopt));
  // 300 to 300.005 is too small a change to count, so there is no delay either. The text "300!"
  // proves that the record's own string is shown, not the number formatted again.
  line.UpgradeStat(HeroStat("health", "Health_HeroStat", "300!", 300.005f, std::string("7")));
  EXPECT_EQ(line.valueText->Text(), "300!");
  EXPECT_EQ(line.levelUpgradeValueText->Text(), "+7");
  // Runs past the half-second delay, to catch a count that was scheduled anyway.
  Wait(0.6);
  EXPECT_EQ(Counting(), 0);
}

TEST_F(StatLines, SpellLineNotUpgradableShowsNoDifference) {
  SpellViewStatDisplay& line = SpellLine();
  // The last argument decides: the same record with "+5" shows neither difference nor green under
  // false, and both under true.
  line.ShowStat(SpellViewStat("Damage", "40", 40, std::string("+5")), false);
  EXPECT_EQ(line.valueDifferenceText->Text(), "");
  EXPECT_TRUE(Same(line.valueText->GetColor(), kBound));
  EXPECT_TRUE(Same(line.labelText->GetColor(), kBound));
  EXPECT_EQ(line.labelText->Text(), "Damage");
  line.ShowStat(SpellViewStat("Damage", "40", 40, std::string("+5")), true);
  EXPECT_EQ(line.valueDifferenceText->Text(), "+5");
  EXPECT_TRUE(Same(line.valueText->GetColor(), Green()));
}

TEST_F(StatLines, ShowingASpellLineEndsItsCountAndItsSound) {
  SpellViewStatDisplay& line = SpellLine();
  line.ShowStat(SpellViewStat("Damage", "40", 40, std::nullopt), true);
  line.UpgradeStat(SpellViewStat("Damage", "80", 80, std::nullopt), true);
  Wait(0.7);
  // These two are preconditions: without a running count that holds the sound, the checks after
  // ShowStat would prove nothing.
  ASSERT_TRUE(line.isUpdating());
  ASSERT_EQ(Counting(), 1);
  line.ShowStat(SpellViewStat("Damage", "45", 45, std::nullopt), true);
  EXPECT_EQ(Counting(), 0);
  EXPECT_FALSE(line.isUpdating());
  Wait(3);
  // The stopped count never shows its record.
  EXPECT_EQ(line.valueText->Text(), "45");
}

TEST_F(StatLines, ClosingThePopupMidCountGivesTheSoundBack) {
  SpellViewStatDisplay& line = SpellLine();
  line.ShowStat(SpellViewStat("Damage", "40", 40, std::nullopt), true);
  line.UpgradeStat(SpellViewStat("Damage", "80", 80, std::nullopt), true);
  Wait(0.7);
  ASSERT_EQ(Counting(), 1);
  // No ShowStat or other call on the line follows, so the release must come from the popup's
  // object being switched off.
  popup->Object().SetActive(false);
  EXPECT_EQ(Counting(), 0);
}

TEST_F(StatLines, ACountUpReadsTheSettingsAHeaderBroughtWhileItWaited) {
  // Sound starts off, so a clip found at the end can only come from the settings that replaced
  // these.
  scene.player.player->additionalInfo->settings->soundEffectsOn = false;
  HeroStatDisplay& line = HeroLine();
  line.ShowStat(HeroStat("health", "Health_HeroStat", 300, std::nullopt));
  line.UpgradeStat(HeroStat("health", "Health_HeroStat", 340, std::nullopt));
  // 0.2 s falls inside the delay and the later 0.4 s ends it, so the settings change before the
  // count starts. A pointer to them kept from UpgradeStat would dangle by then.
  Wait(0.2);
  // A reply's header carries the settings part: the old one is freed.
  trelk::game::model::PlayerTO header;
  header.additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
  scene.player.player->StoreHeaderParts(std::move(header));
  Wait(0.4);
  ASSERT_TRUE(line.isUpdating());
  // The clip is set only when the settings have sound effects on.
  EXPECT_NE(scene.context->audioService->numberAudioSource().Clip(), nullptr);
}

struct XpBar : HeroScene, ::testing::Test {
  ExperienceBar& Bar(int32_t level) {
    // The level has to be in the profile before InitDependencies, which already draws the bar.
    scene.player.player->profile.GetOrCreate().level = level;
    ExperienceBar& bar = meta::BuildExperienceBar(*scene.dialogs, {300, 28});
    bar.InitDependencies(*scene.context);
    return bar;
  }
};

TEST_F(XpBar, SameAmountDrawsOnceAndInitDrawsEvenZero) {
  ExperienceBar& bar = Bar(1);
  bar.UpdateXpBar(120, false);
  EXPECT_EQ(bar.upgradeBar->currentValue(), 120);
  EXPECT_EQ(bar.upgradeBar->maxValue(), 300);  // level 2 needs 300
  // 7 is a marker: a redraw would overwrite it, so finding it again shows that the repeated amount
  // was skipped.
  bar.upgradeBar->setCurrentValue(7);
  bar.UpdateXpBar(120, false);
  EXPECT_EQ(bar.upgradeBar->currentValue(), 7);

  bar.UpdateXpBar(0, false);
  bar.upgradeBar->setCurrentValue(7);
  // The amount is 0 before and after, yet the marker must go: initialising draws without
  // comparing.
  bar.InitDependencies(*scene.context);
  EXPECT_EQ(bar.upgradeBar->currentValue(), 0);
}

TEST_F(XpBar, LastLevelShowsAnEmptyBar) {
  ExperienceBar& bar = Bar(5);
  bar.UpdateXpBar(4000, false);
  // With no further level to measure against, the maximum is 1 and not 0, and the 4000 points
  // appear neither as a value nor as text.
  EXPECT_EQ(bar.upgradeBar->maxValue(), 1);
  EXPECT_EQ(bar.upgradeBar->currentValue(), 0);
  EXPECT_EQ(bar.upgradeBar->valueText.Get()->Text(), "");
}

TEST_F(XpBar, AnotherPlayersLevelMeasuresTheBar) {
  ExperienceBar& bar = Bar(1);
  bar.UpdateXpBar(500, false, 2);
  EXPECT_EQ(bar.upgradeBar->maxValue(), 900);  // level 3 needs 900
  EXPECT_EQ(bar.upgradeBar->currentValue(), 500);
  // The amount is still 500, but the level passed in has changed, so skipping by amount alone
  // would leave the maximum at 900.
  bar.UpdateXpBar(500, false, 4);
  EXPECT_EQ(bar.upgradeBar->maxValue(), 3000);
}

TEST_F(XpBar, AnimatedDrawCountsUp) {
  ExperienceBar& bar = Bar(1);
  bar.UpdateXpBar(200, true);
  scene.Step(2, kFrame);
  EXPECT_TRUE(bar.isAnimating());
  Wait(4);
  EXPECT_FALSE(bar.isAnimating());
  EXPECT_EQ(bar.upgradeBar->currentValue(), 200);
}

struct Dots : HeroScene, ::testing::Test {};

TEST_F(Dots, EveryChangeAnimatesOverAQuarterSecond) {
  SelectionDot& dot = meta::BuildSelectionDot(*scene.dialogs);
  ui::RectTransform& rect = *dot.rect;
  EXPECT_FLOAT_EQ(dot.nonSelectedWidth, 18);
  EXPECT_FLOAT_EQ(rect.LocalScale().x, dot.nonSelectedScale);
  dot.SetSelected(true, true);
  // 0.1 s is inside the quarter second, so scale and width must both lie strictly between their
  // end values; 0.2 s more passes its end.
  Wait(0.1);
  EXPECT_GT(rect.LocalScale().x, dot.nonSelectedScale);
  EXPECT_LT(rect.LocalScale().x, 1);
  EXPECT_GT(dot.layoutElement->PreferredSize(0), 18);
  EXPECT_LT(dot.layoutElement->PreferredSize(0), dot.selectedWidth);
  Wait(0.2);
  EXPECT_FLOAT_EQ(rect.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(dot.layoutElement->PreferredSize(0), dot.selectedWidth);
  dot.SetSelected(false, false);
  Wait(0.3);
  EXPECT_FLOAT_EQ(rect.LocalScale().x, dot.nonSelectedScale);
  EXPECT_FLOAT_EQ(dot.layoutElement->PreferredSize(0), 18);
}

}  // namespace
