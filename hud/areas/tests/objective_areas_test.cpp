// The areas of the objective modes over built-in battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/areas/area_paths.h"
#include "hud/controls/tutorial_indicator.h"
#include "hud/areas/objective_areas.h"
#include "hud/areas/tests/area_test_support.h"
#include "platform/ui/rect_transform.h"
#include "simulation/win_conditions.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

using area_testing::AreaScene;
using area_testing::Hex;

// Counts the plays instead of animating.
class CountingAnimation final : public SimpleTransformAnimationComponent {
 public:
  // Skips the base class's playback, so a test that uses this component sees how often a play was
  // asked for, whatever the clip, and no scale change from it.
  void Play(const std::string& /*clipName*/) override { ++plays; }
  std::vector<KeyAnimationClipComponent*> GetAllAnimationClips() override { return {}; }
  int plays = 0;

 protected:
  // A null storage goes with the zero ClipCount and the empty clip list: this component has no
  // clips to offer.
  const void* ClipStorage() const override { return nullptr; }
  size_t ClipCount() const override { return 0; }
};

// An ally bar that still has the template's two cells: the false leaves out the area's set-up, so
// each test calls Init with a target of its own. The counter must take the place of
// valueChangeAnimation before the first UpdateBar, or that rise would go uncounted.
struct CollectBarScene : AreaScene<CollectModePlayerUIArea> {
  CollectBarScene() : AreaScene(hud_testing::kCollectLevel, area_paths::kCollect, false) {
    bar = area->allyCollectBar;
    plays = &bar->Object().AddComponent<CountingAnimation>();
    bar->valueChangeAnimation = plays;
  }
  // The tests read a cell by the alpha of its fill: 1 is filled and at rest, 0 is empty, and a
  // value between them is a cell in the middle of its animation.
  float Alpha(size_t i) const { return bar->bars[i]->fillImage()->GetColor().a; }
  CollectBar* bar = nullptr;
  CountingAnimation* plays = nullptr;
};

// A target of 10 over a template of two cells adds eight like the first,
// in fill order; a target of 1 keeps one.
TEST(CollectBar, CellsMadeForTheTarget) {
  CollectBarScene s;
  ASSERT_EQ(s.bar->bars.size(), 2u);
  // Taken before Init, so that the new cells can be compared with the row the template's own cells
  // were in.
  platform::engine::GameObject* row = s.bar->bars[0]->Object().Parent();
  s.bar->Init(10);
  ASSERT_EQ(s.bar->bars.size(), 10u);
  EXPECT_EQ(row->ChildCount(), 10u);
  for (size_t i = 0; i < s.bar->bars.size(); ++i) {
    EXPECT_EQ(s.bar->bars[i]->Object().Parent(), row);
    EXPECT_EQ(s.bar->bars[i]->Object().SiblingIndex(), i) << i;
    EXPECT_EQ(s.Alpha(i), 0.0f) << i;
  }
  EXPECT_EQ(s.bar->lootAmount->Text(), "0");

  // The other side's cells run backwards: each new one goes first.
  CollectBar* enemy = s.area->enemyCollectBar;
  // What the reversed order rests on: cell 0, the first to fill, already comes after cell 1 in the
  // row. With four cells the sibling indices of cells 0 to 3 are then 3, 2, 1 and 0.
  ASSERT_GT(enemy->bars[0]->Object().SiblingIndex(), enemy->bars[1]->Object().SiblingIndex());
  enemy->Init(4);
  ASSERT_EQ(enemy->bars.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(enemy->bars[i]->Object().SiblingIndex(), 3 - i) << i;

  // A second Init on the same bar, now with a smaller target, has to drop three of the four cells.
  enemy->Init(1);
  EXPECT_EQ(enemy->bars.size(), 1u);
  // The list must be short at once, but the row's children are counted after a frame, so objects
  // that are removed late in the frame are allowed for.
  s.scene.Frames(1);
  EXPECT_EQ(enemy->bars[0]->Object().Parent()->ChildCount(), 1u);
}

// Cells fill with their animation and one change animation per rise; a
// fall empties at once; the amount is held to the target.
TEST(CollectBar, FillsEmptiesAndClamps) {
  CollectBarScene s;
  s.bar->Init(10);
  s.bar->UpdateBar(3);
  // Sixty steps of 0.05 s are 3 s, enough for cells 0 to 2 to finish. Otherwise they could still
  // be animating below, where just the newly filled cells may be.
  s.scene.dialogs.Step(60, 0.05);
  ASSERT_EQ(s.plays->plays, 1);

  s.bar->UpdateBar(7);
  EXPECT_EQ(s.plays->plays, 2);
  EXPECT_EQ(s.bar->collected(), 7);
  EXPECT_EQ(s.bar->lootAmount->Text(), "7");
  for (size_t i = 0; i < 10; ++i) {
    // Going from 3 to 7 fills cells 3, 4, 5 and 6. Cells 0 to 2 were full before and must not
    // animate again, and the four new cells together cost one play, not four.
    const bool filledNow = i >= 3 && i < 7;
    EXPECT_EQ(s.Alpha(i), i < 7 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(s.bar->bars[i]->IsAnimating(), filledNow) << i;
  }
  // The cells grow and fade, then come back whole.
  s.scene.dialogs.Step(1, 0.05);
  s.scene.dialogs.Step(1, 0.05);
  EXPECT_GT(s.bar->bars[3]->Object().GetComponent<platform::ui::RectTransform>()->LocalScale().x, 1.0f);
  EXPECT_LT(s.Alpha(3), 1.0f);
  s.scene.dialogs.Step(30, 0.05);
  EXPECT_FALSE(s.bar->bars[3]->IsAnimating());
  EXPECT_EQ(s.bar->bars[3]->Object().GetComponent<platform::ui::RectTransform>()->LocalScale().x, 1.0f);
  EXPECT_EQ(s.Alpha(3), 1.0f);

  // The same amount again is not a rise, so the play count stays at 2.
  s.bar->UpdateBar(7);
  EXPECT_EQ(s.plays->plays, 2);

  // From 7 to 4, cells 4 to 6 go to alpha 0 within the call, with no time stepped, no cell
  // animation and no play of the change animation.
  s.bar->UpdateBar(4);
  EXPECT_EQ(s.plays->plays, 2);
  EXPECT_EQ(s.bar->lootAmount->Text(), "4");
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(s.Alpha(i), i < 4 ? 1.0f : 0.0f) << i;
    EXPECT_FALSE(s.bar->bars[i]->IsAnimating()) << i;
  }

  // Two over the target of 10: both the stored amount and the number shown stop at 10, and no cell
  // beyond the tenth is needed.
  s.bar->UpdateBar(12);
  EXPECT_EQ(s.bar->collected(), 10);
  EXPECT_EQ(s.bar->lootAmount->Text(), "10");
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(s.Alpha(i), 1.0f) << i;
}

// The template's own animation: the loot number beats once on a rise and
// settles at its size.
TEST(CollectBar, TheLootNumberBeatsOnceForARise) {
  // This scene keeps the template's valueChangeAnimation, unlike CollectBarScene, because the
  // scale it gives the number is what is measured.
  AreaScene<CollectModePlayerUIArea> s(hud_testing::kCollectLevel, area_paths::kCollect, false);
  CollectBar* bar = s.area->allyCollectBar;
  bar->Init(10);
  s.scene.Frames(1);
  const auto scale = [bar] {
    return bar->lootAmount->Object().GetComponent<platform::ui::RectTransform>()->LocalScale().x;
  };
  bar->UpdateBar(3);
  float largest = 0;
  // The largest scale over 0.4 s is kept, so the test does not depend on the exact step at which
  // the beat peaks.
  for (int i = 0; i < 8; ++i) {
    s.scene.dialogs.Step(1, 0.05);
    largest = std::max(largest, scale());
  }
  EXPECT_GT(largest, 1.2f);
  s.scene.dialogs.Step(20, 0.05);
  EXPECT_NEAR(scale(), 1, 1e-3);
  // A further 0.15 s after settling would show an animation that loops or starts over.
  s.scene.dialogs.Step(3, 0.05);
  EXPECT_NEAR(scale(), 1, 1e-3) << "it stays still until the next rise";
}

// The collect area needs two teams: other battles fail its set-up.
TEST(CollectArea, OtherThanTwoTeamsFails) {
  // The survive level is loaded under the collect area. Set-up is held back by the false so that
  // its exception is raised inside the try block below.
  AreaScene<CollectModePlayerUIArea> s(hud_testing::kSurviveLevel, area_paths::kCollect, false);
  // A set, since several players may share a team: the area's error must report the number of
  // distinct teams, not of players.
  std::set<int32_t> teams;
  for (const auto& player : s.InitSettings().players) teams.insert(player.teamId);
  ASSERT_NE(teams.size(), 2u);
  try {
    s.area->InitDependencies(s.scene.Context(), s.scene.services);
    FAIL() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Collect mode must have 2 teams. mapLevel: " +
                                         std::string(hud_testing::kSurviveLevel) +
                                         ", actual size: " + std::to_string(teams.size()));
  }
}

// A collect area fully set up and started on its own level. The rule is null if the level's win
// condition is of another type, so a test must check it before reading the target.
struct CollectScene : AreaScene<CollectModePlayerUIArea> {
  CollectScene() : AreaScene(hud_testing::kCollectLevel, area_paths::kCollect) {
    rule = dynamic_cast<const trelk::simulation::wins::CollectLoot*>(Model().mapLevelTemplate->winCondition.get());
    area->Init(InitSettings().durationInTicks, false, [] {});
  }
  // Sets both team scores and refreshes once. The team ids are read from the bars, so the area
  // must be set up first. The old message is cleared before the refresh, so what Message() gives
  // afterwards comes from this change.
  void Scores(int32_t ally, int32_t enemy) {
    Progress().GetTeamProgressByTeamId(area->allyCollectBar->teamId)->battleTeamScore = ally;
    Progress().GetTeamProgressByTeamId(area->enemyCollectBar->teamId)->battleTeamScore = enemy;
    ClearMessage();
    area->UpdatePlayerUI();
  }
  const trelk::simulation::wins::CollectLoot* rule = nullptr;
};

// The bars take the local team on the left; completion marks, messages and
// the countdown's colour follow who has the target.
TEST(CollectArea, CompletionMessagesAndCountdownColour) {
  CollectScene s;
  ASSERT_NE(s.rule, nullptr);
  const int32_t target = s.rule->totalLootToCollect;
  EXPECT_EQ(s.area->allyCollectBar->teamId, s.Progress().TeamIdOr(s.Local(), -1));
  EXPECT_NE(s.area->enemyCollectBar->teamId, s.area->allyCollectBar->teamId);
  EXPECT_EQ(s.area->allyCollectBar->bars.size(), static_cast<size_t>(target));

  // The enemy alone has the target, so its mark shows and the clock takes its colour.
  s.Scores(0, target);
  EXPECT_EQ(s.Message(), s.Tr("EnemyCollectEnoughLoots"));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kEnemyColor));
  EXPECT_TRUE(s.area->enemyCompletedBar->ActiveSelf());
  EXPECT_FALSE(s.area->allyCompletedBar->ActiveSelf());
  EXPECT_EQ(s.area->timeText->GetColor(), Hex(hud_areas::kEnemyColor));

  // Now both have it: the ally team's own message is shown, and the clock goes white as neither
  // side leads to the win alone.
  s.Scores(target, target);
  EXPECT_EQ(s.Message(), s.Tr("SelfHoldXSecs"));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kAllyColor));
  EXPECT_EQ(s.area->timeText->GetColor(), platform::ui::Color::White());

  // One loot less for the enemy leaves the ally team as the sole holder. That colours the clock
  // but is no new completion, so nothing is told.
  s.Scores(target, target - 1);
  EXPECT_EQ(s.Message(), "");
  EXPECT_EQ(s.area->timeText->GetColor(), Hex(hud_areas::kAllyColor));
  EXPECT_FALSE(s.area->enemyCompletedBar->ActiveSelf());

  // Back at the target while the ally team holds: told 1.5 s later.
  s.Scores(target, target);
  EXPECT_EQ(s.Message(), "");
  // Sixteen steps of 0.1 s are 1.6 s, just past the 1.5 s delay.
  s.scene.dialogs.Step(16, 0.1);
  EXPECT_EQ(s.Message(), s.Tr("EnemyCollectEnoughLoots"));
}

// A hold brings the big countdown in place of the clock; breaking it before
// the last 3 s brings the clock back; in the last 3 s it runs regardless.
TEST(CollectArea, HoldCountdown) {
  CollectScene s;
  const int32_t duration = s.InitSettings().durationInTicks;
  const int32_t interval = s.Model().tickConstants->tickIntervalMs;
  // 20,000 ms at 16 ms a tick is 1250 ticks before the end, far from the last 3 s, so a countdown
  // here can come only from the hold.
  s.Progress().tickNum = duration - 20'000 / interval;
  // 5.12 s of 16 ms ticks: whole seconds, cut down.
  ASSERT_EQ(interval, 16);
  // A tick other than 0 marks a hold and says when it would end the battle: 320 ticks of 16 ms are
  // 5120 ms, shown as 5.
  s.Progress().battleEndByPlayerTick = s.Progress().tickNum + 320;
  s.area->UpdatePlayerUI();
  s.scene.Frames(1);
  EXPECT_TRUE(s.area->countdownStarted());
  EXPECT_TRUE(s.area->timeText->Object().ActiveSelf());
  EXPECT_FALSE(s.area->constantTimerText->Object().ActiveSelf());
  EXPECT_EQ(s.area->timeText->Text(), "5");

  // 625 ticks, or 10 s, are left when the hold is broken with 0, so the end countdown is not yet
  // due and the clock must return, with the countdown's tween stopped.
  s.Progress().tickNum = duration - 10'000 / interval;
  s.Progress().battleEndByPlayerTick = 0;
  s.area->UpdatePlayerUI();
  EXPECT_FALSE(s.area->countdownStarted());
  EXPECT_FALSE(s.area->timeText->Object().ActiveSelf());
  EXPECT_TRUE(s.area->constantTimerText->Object().ActiveSelf());
  EXPECT_FALSE(s.area->IsTweening());

  // The hold is still 0 here, so reaching battleCountDownTick is enough by itself to start the
  // countdown.
  s.Progress().tickNum = s.Model().tickConstants->battleCountDownTick;
  s.area->UpdatePlayerUI();
  s.scene.Frames(1);
  EXPECT_TRUE(s.area->countdownStarted());
  // Multiplied before the division, so the whole milliseconds left are cut down to seconds once,
  // at the end.
  EXPECT_EQ(s.area->timeText->Text(), std::to_string(interval * (duration - s.Progress().tickNum) / 1000));

  // Less than a second left (62 ticks are 0.992 s) shows 0.
  s.Progress().tickNum = duration - 62;
  // Time is stepped without calling UpdatePlayerUI: the running countdown has to renew its text.
  // 62 × 16 = 992, and 992 / 1000 is 0.
  s.scene.dialogs.Step(1, 1.0);
  s.scene.Frames(1);
  EXPECT_EQ(s.area->timeText->Text(), "0");
}

struct SurviveScene : AreaScene<SurviveModePlayerUIArea> {
  SurviveScene() : AreaScene(hud_testing::kSurviveLevel, area_paths::kSurvive) {
    area->Init(InitSettings().durationInTicks, false, [] {});
  }
  // Changes the progress alone; the area shows it after the next UpdatePlayerUI.
  void Died(int32_t mappedPlayerId) { Progress().GetPlayerProgress(mappedPlayerId)->numberOfTimesDied = 1; }
};

// The survivors count the players who never died; the exit button comes
// when the local player dies, stays, and ends the battle for it.
TEST(SurviveArea, SurvivorsAndExitButton) {
  SurviveScene s;
  const auto& players = s.InitSettings().players;
  const std::string n = std::to_string(players.size());
  // Two others die first and then the local player, so the last count, size minus 3, needs at
  // least three players. With exactly three the text goes "3/3", "1/3", "0/3".
  ASSERT_GE(players.size(), 3u);
  EXPECT_EQ(s.area->numOfSurvivorsText->Text(), n + "/" + n);
  EXPECT_FALSE(s.area->exitButton->Object().ActiveSelf());
  EXPECT_EQ(s.area->exitButtonText->Text(), s.Tr("LeaveReplayButton_BattleHud"));

  int dead = 0;
  for (const auto& player : players) {
    if (player.mappedPlayerId == s.Local() || dead == 2) continue;
    s.Died(player.mappedPlayerId);
    ++dead;
  }
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.area->numOfSurvivorsText->Text(), std::to_string(players.size() - 2) + "/" + n);
  EXPECT_FALSE(s.area->exitButton->Object().ActiveSelf());

  s.Died(s.Local());
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.area->numOfSurvivorsText->Text(), std::to_string(players.size() - 3) + "/" + n);
  ASSERT_TRUE(s.area->exitButton->Object().ActiveSelf());
  // Taking the death back must not take the button away: once shown, it no longer depends on the
  // death count.
  s.Progress().GetPlayerProgress(s.Local())->numberOfTimesDied = 0;
  s.area->UpdatePlayerUI();
  EXPECT_TRUE(s.area->exitButton->Object().ActiveSelf());

  auto* rule = dynamic_cast<trelk::simulation::wins::SurviveWin*>(s.Model().mapLevelTemplate->winCondition.get());
  ASSERT_NE(rule, nullptr);
  // The flag must be down before the click, or the check after it would prove nothing.
  ASSERT_FALSE(static_cast<bool>(rule->endBattleForPlayer));
  s.scene.Frames(2);
  s.scene.Driver().Click(s.area->exitButton->Object());
  EXPECT_TRUE(static_cast<bool>(rule->endBattleForPlayer));
  // The rule belongs to the level's template, so the flag is put back as the test found it.
  rule->endBattleForPlayer = false;
}

// One zone warning at each multiple of the gap, never two in one refresh.
TEST(SurviveArea, ZoneWarnings) {
  SurviveScene s;
  const int32_t gap = s.area->poisonTileActivationTickGap();
  ASSERT_GT(gap, 0);
  struct Step {
    int32_t tick;
    bool warned;
  };
  // The steps fit a warning that falls due when the tick reaches the counter times the gap. With
  // the counter at 3, tick 5 * gap is late for three warnings (3, 4 and 5 gaps), so three
  // refreshes at that same tick give one each and the fourth gives none. The 2 * gap + 6 step
  // needs a gap above 6.
  const Step steps[] = {{gap - 1, false}, {gap, true},         {gap + 1, false},  {2 * gap + 5, true},
                        {2 * gap + 6, false}, {5 * gap, true}, {5 * gap, true},   {5 * gap, true},
                        {5 * gap, false}};
  // The area's counter starts at 1, not 0, so it is one more than the warnings told so far.
  int32_t warnings = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tick);
    s.Progress().tickNum = step.tick;
    s.ClearMessage();
    s.area->UpdatePlayerUI();
    if (step.warned) {
      ++warnings;
      EXPECT_EQ(s.Message(), s.Tr("SurviveZoneReduced"));
      EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kEnemyColor));
    } else {
      EXPECT_EQ(s.Message(), "");
    }
    EXPECT_EQ(s.area->numOfShownWarnings(), warnings);
  }
}

// A map whose zone never closes gives no warnings at all (not one a frame).
TEST(SurviveArea, NoZoneNoWarnings) {
  // A level without a closing zone has a gap of 0, and every tick has then reached any multiple of
  // it; a warning for each refresh would bring the counter to 4 after the three below.
  AreaScene<SurviveModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kSurvive);
  ASSERT_EQ(s.area->poisonTileActivationTickGap(), 0);
  for (int i = 0; i < 3; ++i) s.area->UpdatePlayerUI();
  EXPECT_EQ(s.Message(), "");
  EXPECT_EQ(s.area->numOfShownWarnings(), 1);
}

// A player who died once keeps the killed marker and grey name; names
// show as typed, markup and all.
TEST(CoopBossArea, KilledPlayersStayMarked) {
  // Set-up waits until the name is changed, so that the bars are made with the marked-up name.
  AreaScene<CoopBossModePlayerUIArea> s(hud_testing::kCoopBossLevel, area_paths::kCoopBoss, false);
  auto& players = s.InitSettings().players;
  players.front().playerName = "<b>Bo</b>";
  s.area->InitDependencies(s.scene.Context(), s.scene.services);
  s.area->Init(s.InitSettings().durationInTicks, false, [] {});
  ASSERT_EQ(s.area->playerBarLookup().size(), players.size());
  CoopPlayerBar* bar = s.area->playerBarLookup().at(players.front().mappedPlayerId);
  EXPECT_EQ(bar->playerName->PlainText(), "<b>Bo</b>");
  EXPECT_FALSE(bar->playerKilled->ActiveSelf());
  auto& died = s.Progress().GetPlayerProgress(players.front().mappedPlayerId)->numberOfTimesDied;
  // One refresh sees the death and the next sees none. The marker and the grey must come from the
  // first and outlast the second.
  died = 1;
  s.area->UpdatePlayerUI();
  died = 0;
  s.area->UpdatePlayerUI();
  EXPECT_TRUE(bar->playerKilled->ActiveSelf());
  EXPECT_EQ(bar->playerName->GetColor(), Hex("B6B6B6"));
}

// Kills and loot only ever count up.
TEST(KillNpcArea, KillsAndLootCountUp) {
  AreaScene<KillNpcModePlayerUIArea> s(hud_testing::kKillNpcLevel, area_paths::kKillNpc);
  s.area->Init(s.InitSettings().durationInTicks, false, [] {});
  EXPECT_EQ(s.area->lootAmount->Text(), "0");
  trelk::model::TrelkTO* local = s.Progress().GetUniquePlayerTrelkByPlayerId(s.Local());
  ASSERT_NE(local, nullptr);
  s.Progress().numOfKilledNPCTrelks = 2;
  local->lootCollected = 5;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.area->npcKilledSlider->currentValue(), 2);
  EXPECT_EQ(s.area->lootAmount->Text(), "5");
  // Both sources now fall, 2 to 1 and 5 to 3, and the refresh must leave the higher values on
  // show.
  s.Progress().numOfKilledNPCTrelks = 1;
  local->lootCollected = 3;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.area->npcKilledSlider->currentValue(), 2);
  EXPECT_EQ(s.area->lootAmount->Text(), "5");
}

// The collect area's tutorial marker sits on the ally bar.
TEST(CollectArea, TutorialMarkerOnTheAllyBar) {
  AreaScene<CollectModePlayerUIArea> s(hud_testing::kCollectLevel, area_paths::kCollect);
  // Showing the indicator needs a template for its arrow. A bare object stands in for it, but just
  // where the scene has not registered one already.
  if (!s.scene.dialogs.templates.Has(TutorialUIIndicator::kTargetSelectorPath)) {
    s.scene.dialogs.templates.Register(TutorialUIIndicator::kTargetSelectorPath,
                                       [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                           -> platform::engine::GameObject& {
                                         return platform::ui::CreateUiObject(e, "Arrow", parent).Object();
                                       });
  }
  s.area->ShowTutorialIndicator();
  auto* marker = s.area->allyCollectBar->Object().GetComponent<TutorialUIIndicator>();
  ASSERT_NE(marker, nullptr);
  // The marker belongs to the bar's object and must not also be on the area's own.
  EXPECT_EQ(s.object->GetComponent<TutorialUIIndicator>(), nullptr);
  ASSERT_NE(marker->tutorialArrow(), nullptr);
  EXPECT_EQ(marker->tutorialArrow()->GetComponent<platform::ui::RectTransform>()->LocalScale().x, 1.5f);
  EXPECT_TRUE(marker->IsShowing());
  s.area->HideTutorialIndicator();
  // Hiding leaves the component on the bar, so the same pointer can still be asked.
  EXPECT_FALSE(marker->IsShowing());
}

}  // namespace
