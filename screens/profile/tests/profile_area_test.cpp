/*
 * Drives the player's profile card inside a whole dialog scene and checks how it reacts when XP
 * reaches a level's cost, when it is pressed and when the player's state changes. Tests shape the
 * local player before or after Start, which hands the area its context and runs its first frame,
 * then step scene time and read the dialog, the labels and the recorded audits. The amounts of
 * time matter: the area looks for a level-up at intervals and the dialog passes through timed
 * stages, so a check holds for its moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/audits.h"
#include "resources/templates/meta_templates.h"
#include "screens/cards/player_element.h"
#include "screens/profile/profile_area.h"
#include "screens/profile/profile_popup.h"
#include "screens/profile/tests/profile_fixture.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/bars/number_animation.h"

namespace {

using platform::engine::GameObject;
using profile_testing::ProfileScene;

// The content's levels: 2 costs 300 XP, 3 costs 900, 4 costs 1800; minion
// and tower levels stop rising at 3.
class ProfileAreaTest : public ::testing::Test {
 protected:
  // The area is built from the scene's dialogs, so `s` must stay declared before `area`: members
  // are initialised in the order of their declaration.
  ProfileAreaTest() : area(trelk::templates::meta::BuildPlayerProfileArea(*s.scene.dialogs)) {}

  void Start() {
    area.globalContext = s.scene.context;
    area.InitPanel();
    s.scene.Step();
  }
  // Null both when no dialog with that id is open and when the one found has another type.
  PlayerLevelUpDialog* LevelUp() {
    return dynamic_cast<PlayerLevelUpDialog*>(s.scene.root->FindDialog(PlayerLevelUpDialog::kDialogId));
  }
  // The numbers floating over the dialog's labels.
  std::vector<std::string> FloatingNumbers() {
    std::vector<std::string> out;
    if (PlayerLevelUpDialog* d = LevelUp()) {
      for (AnimatedNumber* n : d->Object().GetComponentsInChildren<AnimatedNumber>()) out.push_back(n->text.Get()->Text());
    }
    return out;
  }
  size_t LevelAudits() {
    size_t n = 0;
    // The recorder keeps audits of different types in one list; the cast picks out the level-ups.
    for (const auto& a : s.rpc.audits) n += dynamic_cast<LevelUpPlayerAuditChange*>(a.get()) != nullptr ? 1 : 0;
    return n;
  }

  ProfileScene s;
  PlayerProfileArea& area;
};

TEST_F(ProfileAreaTest, XpReachedUnderAPopupLevelsUpOnlyOnceItCloses) {
  Start();
  s.scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath,
                                              [this](PlayerProfilePopup* p) { p->Init(s.Me()); });
  s.Open();
  // Exactly the cost of level 2. The 2 seconds after it are 120 frames, enough for several
  // half-second looks, so the open popup is what holds the dialog back.
  s.SetXp(300);
  s.Seconds(2);
  EXPECT_EQ(LevelUp(), nullptr);
  EXPECT_EQ(s.Me().profile->level, 1);

  s.scene.root->GetTopLevelFrame()->OnPopupDialogClosed();
  s.Seconds(0.9);  // the frame's closing, then the next half-second look
  ASSERT_NE(LevelUp(), nullptr);
  EXPECT_TRUE(area.playingLevelUpAnim());
  // Level and XP have already changed while the animation plays: 300 - 300 leaves 0.
  EXPECT_EQ(s.Me().profile->level, 2);
  EXPECT_EQ(s.Xp(), 0);
}

TEST_F(ProfileAreaTest, ALevelUpOfThePlayerAloneFloatsOneNumberAndClosesAfterItsWait) {
  // Minion and tower levels are already at their ceiling of 3, so rising to 4 floats the player's
  // number alone.
  s.Me().profile->level = 3;
  s.SetXp(1800);
  Start();
  s.Seconds(0.6);
  PlayerLevelUpDialog* dialog = LevelUp();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->minionLevelText->Text(), "Lv. 3");
  EXPECT_EQ(s.Me().profile->level, 4);
  // Started at the first frame: the start delay and the level-up delay
  // (1 s each), then the number, then 1 s before closing.
  s.Seconds(1.5);
  EXPECT_EQ(dialog->playerLevelText->Text(), "4");
  EXPECT_EQ(FloatingNumbers(), std::vector<std::string>{"4"});
  // Together with the 1.5 s before, this is 2.35 s and the dialog still stands; the next 0.2 s
  // carries it past its closing.
  s.Seconds(0.85);
  ASSERT_NE(LevelUp(), nullptr);
  EXPECT_EQ(FloatingNumbers(), std::vector<std::string>{"4"});
  s.Seconds(0.2);
  EXPECT_EQ(LevelUp(), nullptr);
  s.scene.Step(2);
  EXPECT_FALSE(area.playingLevelUpAnim());
  EXPECT_EQ(area.playerDisplay->playerLevelText->Text(), "Lv. 4");
  EXPECT_EQ(LevelAudits(), 1u);
}

TEST_F(ProfileAreaTest, TheLevelUpBurstSwellsWhenTheLevelRisesAndSettlesAtItsSize) {
  s.Me().profile->level = 3;
  s.SetXp(1800);
  Start();
  s.Seconds(0.6);
  PlayerLevelUpDialog* dialog = LevelUp();
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->animations.empty());
  GameObject* burst = dialog->Object().FindChild("Panel/Burst");
  ASSERT_NE(burst, nullptr);
  const auto scale = [burst] { return platform::ui::RectTransform::Of(burst)->LocalScale().x; };
  EXPECT_LT(scale(), 0.7f) << "small while the old level shows";
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    // Three frames a pass, so 30 passes sample 1.5 s. The swell is passing, which is why the
    // largest value is kept instead of one reading.
    s.Seconds(0.05);
    largest = std::max(largest, scale());
  }
  EXPECT_GT(largest, 1.1f) << "it swelled past its size";
  EXPECT_NEAR(scale(), 1, 1e-3);
  EXPECT_EQ(dialog->playerLevelText->Text(), "4");
}

TEST_F(ProfileAreaTest, XpForTwoLevelsRaisesBothInOneDialog) {
  // Pays for level 2 (300) and level 3 (900) and leaves 50, far short of the 1800 for level 4.
  s.SetXp(1250);
  Start();
  s.Seconds(0.6);
  ASSERT_NE(LevelUp(), nullptr);
  EXPECT_EQ(s.Me().profile->level, 3);
  EXPECT_EQ(s.Xp(), 50);
  s.Seconds(2.3);
  // Player, minion and tower levels all rose.
  EXPECT_EQ(FloatingNumbers(), (std::vector<std::string>{"3", "3", "3"}));
  s.Seconds(1.5);
  EXPECT_EQ(LevelUp(), nullptr);
  s.Seconds(1);
  // Two levels gained in one dialog are reported as a single audit.
  EXPECT_EQ(LevelAudits(), 1u);
  EXPECT_EQ(s.Me().profile->level, 3);
}

TEST_F(ProfileAreaTest, NoLevelUpAtTheTopLevelOrWithoutEnoughXp) {
  // One XP short of level 2.
  s.SetXp(299);
  Start();
  s.Seconds(1);
  EXPECT_EQ(LevelUp(), nullptr);
  s.Me().profile->level = 5;
  s.SetXp(100000);
  s.Seconds(1);
  EXPECT_EQ(LevelUp(), nullptr);
  EXPECT_EQ(LevelAudits(), 0u);
}

TEST_F(ProfileAreaTest, APressWhileLockedRunsTheActionsAndOpensNothing) {
  Start();
  std::vector<int> ran;
  area.AddNonInteractableClickListener([&ran] { ran.push_back(1); });
  area.AddNonInteractableClickListener([&ran] { ran.push_back(2); });
  area.setInteractable(false);
  s.Click(area.chooseProfileImageButton->Object());
  // Gives a popup time to open; without these frames the missing frame below would prove nothing.
  s.Open();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr);

  area.setInteractable(true);
  s.Click(area.chooseProfileImageButton->Object());
  s.Open();
  // Still 2: an unlocked press opens the profile and skips the listeners.
  EXPECT_EQ(ran.size(), 2u);
  PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  auto* popup = dynamic_cast<PlayerProfilePopup*>(frame->GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isLocalPlayer());
}

TEST_F(ProfileAreaTest, TheCardFollowsThePlayersStateAndTheXpChangeEnds) {
  Start();
  s.Me().profile->playerName = "<i>Ada</i>";
  s.Me().profile->totalTrophyScore = 420;
  area.OnPlayerProfileUpdated();
  s.Seconds(0.6);
  EXPECT_EQ(area.playerDisplay->nameText->CurrentLabel()->PlainText(), "<i>Ada</i>");
  EXPECT_EQ(area.playerDisplay->biggestTrophyScoreText->Text(), "420");

  const CurrencyChange change(trelk::gameconfig::CurrencyType::PlayerXP, 0, 100);
  bool done = false;
  struct Runner {
    // A static function with parameters instead of a capturing lambda: a coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object, which may be gone
    // when the coroutine resumes. `flag` points at a local of the test, so the task has to finish
    // within the test.
    static platform::engine::Task<> Run(PlayerProfileArea* a, CurrencyChange c, bool* flag) {
      platform::engine::Task<> xp = a->ShowXPChangeAndWait(nullptr, c);
      co_await xp;
      *flag = true;
    }
  };
  area.StartTask(Runner::Run(&area, change, &done));
  s.Seconds(3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(area.xpAnimationRunning());
}

}  // namespace
