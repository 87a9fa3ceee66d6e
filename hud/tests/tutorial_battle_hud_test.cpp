// The tutorial battle's overlay over a built-in battle with the whole HUD:
// the tutorial's view events are queued on the battle as its stage handlers
// queue them, the world plays them into the battle's UI service, and the
// person taps the overlay through the event system on the manual clock.
#include "hud/tutorial_battle_hud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/testing/hud_battle.h"
#include "modes/mode_events.h"
#include "shell/global_context.h"

namespace {

namespace modes = trelk::modes;
using hud_testing::HudBattle;
using modes::TutorialAdditionalInfo;

constexpr int kFramesPerSecond = 60;

// A callback that says which one it is.
struct Marked {
  int id;
  void operator()(trelk::model::BattleProcessContext&) const {}
};

struct Overlay {
  HudBattle battle{hud_testing::kKillPlayerLevel};
  TutorialBattleHud* hud = nullptr;
  std::vector<int> ran;

  Overlay() {
    BattleContext& context = battle.Scene().Context();
    hud = dynamic_cast<TutorialBattleHud*>(battle.presentation.ShowTutorialBattleHud(context));
    if (hud == nullptr) return;
    context.BindTutorialBattleHud(hud);
    battle.hud->tutorialBattleHud = hud;
    hud->runBetweenTicks = [this](modes::TutorialCallback callback) {
      const Marked* marked = callback.target<Marked>();
      ran.push_back(marked ? marked->id : -1);
    };
  }

  trelk::simulation::ActionEventQueue& Events() { return battle.Scene().Model().actionEvents; }
  void Message(const std::string& id, bool closeOnTap, modes::TutorialCallback callback = {}) {
    Events().Enqueue<modes::ShowTutorialMsg>(id, "dialog_guide", closeOnTap, std::move(callback));
  }
  void Frames(int n) { battle.Scene().Frames(n); }
  // Plays what is queued.
  void Play() { Frames(1); }
  void Tap() {
    platform::ui::UiDriver& driver = battle.Driver();
    driver.Tap(driver.CenterOf(hud->Object()));
    Frames(1);
  }
  bool Paused() { return battle.Scene().Context().battleTimeMultiplier.IsPaused(); }
  bool ButtonShown() const { return hud->unpauseButton->Object().ActiveInHierarchy(); }
  bool BubbleShown() const { return hud->messageBubble->messageParent->ActiveSelf(); }
  std::string BubbleText() const { return hud->messageBubble->messageTextDisplay->Text(); }
  std::string English(const std::string& key) {
    return battle.Scene().dialogs.context->localisationRepository->GetTranslation(key);
  }
};

TEST(TutorialBattleHud, AMessageHoldsTheTapOffThenOneTapResumesTheBattleAndCallsBackOnce) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  EXPECT_FALSE(o.ButtonShown());
  EXPECT_FALSE(o.BubbleShown());
  o.Events().Enqueue<modes::PauseTutorial>();
  o.Message("Tutorial_Battle_Swipe_1", true, Marked{1});
  o.Play();
  ASSERT_TRUE(o.BubbleShown());
  EXPECT_EQ(o.BubbleText(), o.English("Tutorial_Battle_Swipe_1"));
  EXPECT_NE(o.BubbleText(), "Tutorial_Battle_Swipe_1") << "the message's English";
  EXPECT_TRUE(o.ButtonShown());
  EXPECT_TRUE(o.Paused());

  o.Frames(kFramesPerSecond / 3);
  o.Tap();
  EXPECT_TRUE(o.Paused()) << "a tap in the first 0.6 s is dropped";
  EXPECT_TRUE(o.ButtonShown());
  EXPECT_TRUE(o.ran.empty());

  o.Frames(kFramesPerSecond / 3);
  o.Tap();
  EXPECT_FALSE(o.Paused());
  EXPECT_EQ(o.ran, std::vector<int>{1});
  EXPECT_FALSE(o.ButtonShown());
  o.Frames(kFramesPerSecond);
  EXPECT_FALSE(o.BubbleShown()) << "closed on the tap, as the message asked";

  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{1}) << "the callback runs once";
}

TEST(TutorialBattleHud, TheEarliestWaitOfTwoMessagesLetsTheTapIn) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  o.Message("Tutorial_Battle_Defend_Tower_1", true, Marked{1});
  o.Play();
  o.Frames(kFramesPerSecond / 3);
  // Without a callback of its own the second keeps the first one's.
  o.Message("Tutorial_Battle_Defend_Tower_2", true);
  o.Play();
  EXPECT_EQ(o.BubbleText(), o.English("Tutorial_Battle_Defend_Tower_2"));
  o.Frames(kFramesPerSecond / 6);
  o.Tap();
  EXPECT_TRUE(o.ran.empty()) << "0.5 s after the first message";
  o.Frames(kFramesPerSecond / 10);
  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{1}) << "0.3 s after the second message, 0.6 s after the first";
}

TEST(TutorialBattleHud, ATapOnHintsAloneIsTakenAtOnceAndClosesThem) {
  using platform::engine::GameObject;
  struct Case {
    TutorialAdditionalInfo kind;
    GameObject* TutorialBattleHud::*shown;
    GameObject* TutorialBattleHud::*other;
  };
  const Case cases[] = {
      {TutorialAdditionalInfo::UIDoubleTap, &TutorialBattleHud::handDoubleTapInfo,
       &TutorialBattleHud::moveJoystickInfo},
      {TutorialAdditionalInfo::UIMoveJoystick, &TutorialBattleHud::moveJoystickInfo,
       &TutorialBattleHud::handDoubleTapInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Overlay o;
    ASSERT_NE(o.hud, nullptr);
    o.Events().Enqueue<modes::PauseTutorial>();
    o.Events().Enqueue<modes::ShowTutorialExtraUI>(c.kind, true, Marked{7});
    o.Play();
    EXPECT_TRUE((o.hud->*c.shown)->ActiveSelf());
    EXPECT_FALSE((o.hud->*c.other)->ActiveSelf());
    EXPECT_TRUE(o.ButtonShown());
    o.Tap();
    EXPECT_EQ(o.ran, std::vector<int>{7});
    EXPECT_FALSE(o.Paused());
    EXPECT_FALSE((o.hud->*c.shown)->ActiveSelf());
    EXPECT_FALSE(o.ButtonShown());
  }
}

TEST(TutorialBattleHud, ATapClosesOnlyWhatAskedToBeClosed) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  // The message stays for the hint's tap; the hint goes with it.
  o.Message("Tutorial_Battle_Kill_Minion_1", false);
  o.Events().Enqueue<modes::ShowTutorialExtraUI>(TutorialAdditionalInfo::UIDoubleTap, true, Marked{2});
  o.Play();
  o.Frames(kFramesPerSecond);
  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{2});
  EXPECT_FALSE(o.hud->handDoubleTapInfo->ActiveSelf());
  o.Frames(kFramesPerSecond);
  EXPECT_TRUE(o.BubbleShown());
  // The tutorial's own hide events close what is left.
  o.Events().Enqueue<modes::HideTutorialMsg>();
  o.Play();
  o.Frames(kFramesPerSecond);
  EXPECT_FALSE(o.BubbleShown());
}

TEST(TutorialBattleHud, AClosedOverlayIsForgottenByTheBattle) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  ASSERT_TRUE(o.battle.service->HasTutorialBattleHud());
  o.hud->Close();
  o.Frames(1);
  EXPECT_EQ(o.battle.Scene().Context().tutorialBattleHud, nullptr);
  EXPECT_EQ(o.battle.hud->tutorialBattleHud, nullptr);
  EXPECT_FALSE(o.battle.service->HasTutorialBattleHud());
  o.Message("Tutorial_Battle_Swipe_1", true, Marked{1});
  o.Play();  // nothing to show it in
}

}  // namespace
