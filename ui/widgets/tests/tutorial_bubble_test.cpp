// The tutorials' speech bubble: when it plays its opening, how a message
// during its closing brings it back, how long the closing takes and what a
// missing portrait does.
#include "ui/widgets/tutorial_message_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/canvas.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using widgets_testing::WidgetScene;
namespace ui = platform::ui;

// At 60 frames a second the opening lasts 30 frames and the closing 15; the frame counts in the
// tests build on these lengths.
constexpr float kAppearSeconds = 0.5f;
constexpr float kDisappearSeconds = 0.25f;
constexpr int kFramesPerSecond = 60;

// Scales x and y alike and leaves z at 1, which is why MessageScale can read x alone.
Vector3AnimationKey Scale(float time, float s) { return Vector3AnimationKey(time, {s, s, 1}); }

// A bubble whose message grows in and shrinks away; a second animation has
// an opening only, and a disappear clip of its own only when asked.
struct BubbleScene {
  // The members below are initialised in order of declaration, each from objects made above it, so
  // reordering them would use references that are not yet bound.
  WidgetScene scene;
  ui::RectTransform& root = scene.Add("Bubble", nullptr, {0, 0}, {400, 200});
  ui::RectTransform& message = scene.Add("MessageParent", &root.Object(), {0, 0}, {400, 200});
  ui::RectTransform& other = scene.Add("Glow", &message.Object(), {0, 0}, {100, 100});
  TutorialMessageBubble& bubble = root.Object().AddComponent<TutorialMessageBubble>();
  UIRectAnimationComponent& grow = message.Object().AddComponent<UIRectAnimationComponent>();
  // The glow sits on a child of the message object, so it disappears together with the message.
  UIRectAnimationComponent& glow = other.Object().AddComponent<UIRectAnimationComponent>();
  ui::Label& text = scene.Add("Text", &message.Object(), {0, 0}, {300, 100}).Object().AddComponent<ui::Label>();
  ui::Image& portrait = scene.AddImage("Portrait", &message.Object(), {-150, 0}, {100, 100});
  ui::SpriteRef guide = ui::MakeSprite("guide", {64, 64}, "TutorialSheet");
  ui::SpriteRef boss = ui::MakeSprite("boss", {64, 64}, "TutorialSheet");
  // Counts the callbacks of all close requests together, so a lost or repeated answer shows up as
  // a wrong total.
  int closed = 0;

  explicit BubbleScene(float glowDisappearSeconds = 0) {
    grow.targetTransform = &message;
    grow.animationClips.resize(2);
    grow.animationClips[0].name = "appear";
    // Starting at 0.5 rather than 0 or 1 lets a test tell a freshly started opening from a settled
    // bubble.
    grow.animationClips[0].scaleAnimation.keys = {Scale(0, 0.5f), Scale(kAppearSeconds, 1)};
    grow.animationClips[1].name = "disappear";
    grow.animationClips[1].scaleAnimation.keys = {Scale(0, 1), Scale(kDisappearSeconds, 0)};
    glow.targetTransform = &other;
    // With 0 the glow has only its opening clip, so the message's 0.25 seconds alone decide how
    // long the closing takes.
    glow.animationClips.resize(glowDisappearSeconds > 0 ? 2 : 1);
    glow.animationClips[0].name = "appear";
    glow.animationClips[0].scaleAnimation.keys = {Scale(0, 0), Scale(0.1f, 1)};
    if (glowDisappearSeconds > 0) {
      glow.animationClips[1].name = "disappear";
      glow.animationClips[1].scaleAnimation.keys = {Scale(0, 1), Scale(glowDisappearSeconds, 0)};
    }
    bubble.messageParent = &message.Object();
    bubble.messageTextDisplay = &text;
    bubble.heroImage = &portrait;
    bubble.messageAnimations = {&grow, &glow};
    bubble.tutorialSprites = {{"guide", guide}, {"boss", boss}};
    // Comes after all fields are filled. The first test expects the message to be hidden right
    // after this, before any frame has run.
    bubble.InitDependencies(nullptr);
  }

  void Frames(int n) { scene.m.loop.Frames(n); }
  // The extra frame makes up for rounding down and lets a clip reach its end: 0.5 seconds become
  // 31 frames, 0.25 become 16.
  void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond) + 1); }
  bool Shown() const { return message.Object().ActiveSelf(); }
  float MessageScale() const { return message.LocalScale().x; }
  void Hide() {
    bubble.HideMessageDialog([this] { ++closed; });
  }
};

TEST(TutorialMessageBubble, OpensHiddenThenAppearsOnceAndAgainForANewSpeaker) {
  BubbleScene s;
  EXPECT_FALSE(s.Shown()) << "hidden until the first message";
  s.bubble.ShowMessage("Walk!", "guide");
  EXPECT_TRUE(s.Shown());
  EXPECT_EQ(s.text.Text(), "Walk!");
  EXPECT_EQ(s.portrait.GetSprite(), s.guide);
  EXPECT_EQ(s.grow.CurrentClipName(), "appear");
  EXPECT_FALSE(s.bubble.IsAnimationCompleted());
  s.Seconds(kAppearSeconds);
  EXPECT_TRUE(s.bubble.IsAnimationCompleted());
  EXPECT_FLOAT_EQ(s.MessageScale(), 1);

  // The speaker is unchanged, so the animation remains completed and no frames are needed before
  // checking.
  s.bubble.ShowMessage("Fight!", "guide");
  EXPECT_TRUE(s.bubble.IsAnimationCompleted()) << "the same speaker only changes the text";
  EXPECT_EQ(s.text.Text(), "Fight!");

  s.bubble.ShowMessage("Grr!", "boss");
  EXPECT_FALSE(s.bubble.IsAnimationCompleted()) << "a new speaker opens again";
  EXPECT_EQ(s.grow.CurrentClipName(), "appear");
  EXPECT_EQ(s.portrait.GetSprite(), s.boss);
}

TEST(TutorialMessageBubble, APortraitTheSheetLacksKeepsTheOneShown) {
  BubbleScene s;
  s.bubble.ShowMessage("Walk!", "guide");
  s.bubble.ShowMessage("Who?", "nobody");
  EXPECT_EQ(s.portrait.GetSprite(), s.guide);
  EXPECT_EQ(s.text.Text(), "Who?");
  // The name asked for is recorded even without a sprite, so it can differ from the portrait on
  // screen.
  EXPECT_EQ(s.bubble.lastCharacterName, "nobody");
}

TEST(TutorialMessageBubble, ClosesAfterItsLongestDisappearClipThenCallsBack) {
  // The glow's own closing is the longer one in the second case.
  for (const float glowSeconds : {0.0f, 0.6f}) {
    SCOPED_TRACE(glowSeconds);
    BubbleScene s(glowSeconds);
    s.bubble.ShowMessage("Walk!", "guide");
    s.Seconds(kAppearSeconds);
    s.Hide();
    EXPECT_EQ(s.grow.CurrentClipName(), "disappear");
    EXPECT_EQ(s.glow.CurrentClipName(), glowSeconds > 0 ? "disappear" : "appear")
        << "an animation without the clip is left alone";
    const float longest = std::max(kDisappearSeconds, glowSeconds);
    // Checks on both sides of the end without fixing the exact frame. For 0.25 seconds that is 13
    // frames, still shown, then 17, hidden; for 0.6 seconds it is 34 and then 38.
    s.Frames(static_cast<int>(longest * kFramesPerSecond) - 2);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.closed, 0);
    s.Frames(4);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.closed, 1);
    // Running on shows that the callback is not repeated once the bubble is hidden.
    s.Frames(30);
    EXPECT_EQ(s.closed, 1);
  }
}

TEST(TutorialMessageBubble, ARunningOpeningDelaysTheClosingOneFrameOnly) {
  BubbleScene s;
  s.bubble.ShowMessage("Walk!", "guide");
  // Two of the opening's 30 frames have passed, so it is still playing when the close request
  // arrives.
  s.Frames(2);
  s.Hide();
  EXPECT_EQ(s.grow.CurrentClipName(), "appear") << "the opening gets one frame";
  s.Frames(1);
  EXPECT_EQ(s.grow.CurrentClipName(), "disappear") << "then the closing starts regardless";
}

TEST(TutorialMessageBubble, WithoutDisappearClipsItHidesAtOnce) {
  BubbleScene s;
  // Drops the message's closing clip. The glow has none by default, so nothing is left to wait for
  // and the callback comes within the call itself.
  s.grow.animationClips.resize(1);
  s.bubble.ShowMessage("Walk!", "guide");
  s.Seconds(kAppearSeconds);
  s.Hide();
  EXPECT_FALSE(s.Shown());
  EXPECT_EQ(s.closed, 1);
  s.Hide();
  EXPECT_EQ(s.closed, 2) << "hiding a hidden bubble still calls back";
}

TEST(TutorialMessageBubble, EveryCloseRequestIsAnsweredOnce) {
  // Asked twice during one closing: both answered at its end.
  BubbleScene twice;
  twice.bubble.ShowMessage("Walk!", "guide");
  twice.Seconds(kAppearSeconds);
  twice.Hide();
  twice.Frames(3);
  // This request comes 3 frames into the closing. It is neither answered early nor merged with the
  // first: the count goes from 0 to 2.
  twice.Hide();
  EXPECT_EQ(twice.closed, 0);
  twice.Seconds(kDisappearSeconds);
  EXPECT_EQ(twice.closed, 2);
  EXPECT_FALSE(twice.Shown());

  // Hidden with its screen during the closing, or asked while hidden: at once.
  BubbleScene hidden;
  hidden.bubble.ShowMessage("Walk!", "guide");
  hidden.Seconds(kAppearSeconds);
  hidden.Hide();
  hidden.Frames(3);
  // No frame runs between this and the checks, so deactivating the bubble must itself finish the
  // closing, hide the message and call back.
  hidden.root.Object().SetActive(false);
  EXPECT_EQ(hidden.closed, 1);
  EXPECT_FALSE(hidden.Shown());
  hidden.Hide();
  EXPECT_EQ(hidden.closed, 2);
  // Reactivating must not resume the interrupted closing: a further 61 frames bring no third
  // callback and no error in the count.
  hidden.root.Object().SetActive(true);
  hidden.Seconds(1);
  EXPECT_EQ(hidden.closed, 2);
}

TEST(TutorialMessageBubble, AMessageDuringTheClosingCancelsIt) {
  struct Case {
    const char* speaker;
    bool opensAgain;
  };
  // The guide is already speaking and the boss is new, which decides whether the opening plays
  // again.
  for (const Case c : {Case{"guide", false}, Case{"boss", true}}) {
    SCOPED_TRACE(c.speaker);
    BubbleScene s;
    s.bubble.ShowMessage("Walk!", "guide");
    s.Seconds(kAppearSeconds);
    s.Hide();
    // Five frames are well short of the closing's 15, so the message is partly shrunk but still
    // active.
    s.Frames(5);
    ASSERT_LT(s.MessageScale(), 1) << "closing";
    s.bubble.ShowMessage("Wait!", c.speaker);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.text.Text(), "Wait!");
    EXPECT_EQ(s.grow.CurrentClipName(), "appear");
    if (c.opensAgain) {
      EXPECT_FALSE(s.bubble.IsAnimationCompleted());
      // No frame has run since the message, so the scale is exactly the first key of the opening.
      EXPECT_FLOAT_EQ(s.MessageScale(), 0.5f) << "the opening from its start";
    } else {
      // The clip is the opening here as well, but placed at its end, so the half-shrunk message
      // returns to full size at once.
      EXPECT_TRUE(s.bubble.IsAnimationCompleted());
      EXPECT_FLOAT_EQ(s.MessageScale(), 1) << "open as it stood, no opening";
    }
    // 61 frames are far more than the closing needed, so a closing still pending would have hidden
    // the bubble by now. Unlike hiding the screen, a new message drops the callback unanswered.
    s.Seconds(1);
    EXPECT_TRUE(s.Shown()) << "the closing is gone";
    EXPECT_EQ(s.closed, 0) << "and its callback with it";
  }
}

}  // namespace
