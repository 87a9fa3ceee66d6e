/*
 * Drives a speech bubble through opening, changing its text and a closing that takes time.
 * ShowMessage() and HideMessageDialog() share closing_, which is true while the CloseMessage()
 * task is under way. Callbacks gather in closedCallbacks_ until the closing ends, either by the
 * task or early through OnDisable(), or until a new message discards them.
 */
#include "ui/widgets/tutorial_message_bubble.h"

#include <algorithm>
#include <utility>

#include "shell/global_context.h"
#include "ui/media/sprite_pools.h"

void TutorialMessageBubble::InitDependencies(GlobalContext* context) {
  if (messageParent != nullptr) messageParent->SetActive(false);
  if (context != nullptr && context->spritesheetPool) {
    tutorialSprites = LoadSheet(*context->spritesheetPool, kSheetName);
  }
}

TutorialMessageBubble::SpriteMap TutorialMessageBubble::LoadSheet(const SpritesheetPool& pool,
                                                                 const std::string& sheetName) {
  SpriteMap sprites;
  // Empty sprites are left out, so a name found later in the map has an image to show.
  for (auto& [name, sprite] : pool.LoadSheet(sheetName)) {
    if (sprite) sprites.insert_or_assign(name, sprite);
  }
  return sprites;
}

void TutorialMessageBubble::SetHeroDialogImage(const std::string& spriteName) {
  auto found = tutorialSprites.find(spriteName);
  if (found == tutorialSprites.end() || heroImage == nullptr) return;
  heroImage->SetSprite(found->second);
}

void TutorialMessageBubble::PlayAll(const char* clipName) {
  for (SimpleTransformAnimationComponent* animation : messageAnimations) {
    if (animation == nullptr) continue;
    // Stopped first, so that a clip already running starts over.
    animation->Stop();
    animation->Play(clipName);
  }
}

void TutorialMessageBubble::ShowMessage(const std::string& text, const std::string& portraitName) {
  SetHeroDialogImage(portraitName);
  if (closing_) {
    // The closing and what waited for it are dropped.
    closingMessageRoutine.Stop();
    closingMessageRoutine = {};
    closing_ = false;
    closedCallbacks_.clear();
    if (messageParent != nullptr) messageParent->SetActive(true);
    PlayAll(appearAnimName);
    if (portraitName == lastCharacterName) {
      // The same speaker: the bubble stands as it was before the closing.
      for (SimpleTransformAnimationComponent* animation : messageAnimations) {
        // The appear clip was started just above; jumping to its end undoes the half-played
        // closing without a visible reopening.
        if (animation != nullptr) animation->GoToLastFrame();
      }
    }
  } else if ((messageParent != nullptr && !messageParent->ActiveSelf()) || portraitName != lastCharacterName) {
    if (messageParent != nullptr) messageParent->SetActive(true);
    // An open bubble with the same speaker skips this branch and only changes its text.
    PlayAll(appearAnimName);
  }
  lastCharacterName = portraitName;
  if (messageTextDisplay != nullptr) messageTextDisplay->SetText(text);
}

void TutorialMessageBubble::HideMessageDialog(std::function<void()> callback) {
  // Stored before the checks below, so that every way out, immediate or delayed, runs it.
  if (callback) closedCallbacks_.push_back(std::move(callback));
  // A second request while closing waits for the same closing.
  if (closing_) return;
  if (!Object().ActiveInHierarchy()) {
    // Nothing runs on a hidden bubble: it closes at once.
    if (messageParent != nullptr) messageParent->SetActive(false);
    RunClosedCallbacks();
    return;
  }
  // Set before the task starts, since CloseMessage() clears it at its end and may finish without
  // waiting.
  closing_ = true;
  closingMessageRoutine = StartTask(CloseMessage());
}

void TutorialMessageBubble::OnDisable() {
  // Its tasks end with it: a closing under way is done now.
  if (!closing_) return;
  closingMessageRoutine.Stop();
  closing_ = false;
  if (messageParent != nullptr) messageParent->SetActive(false);
  RunClosedCallbacks();
}

void TutorialMessageBubble::RunClosedCallbacks() {
  // Moved out first: a callback may ask for another closing, which adds to closedCallbacks_ during
  // this loop.
  std::vector<std::function<void()>> callbacks = std::move(closedCallbacks_);
  closedCallbacks_.clear();
  for (auto& callback : callbacks) callback();
}

bool TutorialMessageBubble::IsAnimationCompleted() const {
  return std::none_of(messageAnimations.begin(), messageAnimations.end(),
                      [](SimpleTransformAnimationComponent* a) { return a != nullptr && a->IsPlaying(); });
}

platform::engine::Task<> TutorialMessageBubble::CloseMessage() {
  // A running opening gets one frame to finish, no more.
  if (!IsAnimationCompleted()) co_await platform::engine::NextFrame();
  if (messageParent != nullptr && messageParent->ActiveSelf()) {
    double longest = 0;
    for (SimpleTransformAnimationComponent* animation : messageAnimations) {
      if (animation == nullptr) continue;
      auto* clip = dynamic_cast<KeyClipBase*>(animation->GetClip(disappearAnimName));
      if (clip == nullptr) continue;
      // The clips play side by side, so the wait is the longest of them: 0.3 and 0.5 seconds give
      // 0.5. Without a usable clip it stays 0 and the bubble hides at once.
      longest = std::max(longest, clip->SpeedAdjustedLength());
      animation->Stop();
      animation->Play(disappearAnimName);
    }
    if (longest > 0) co_await platform::engine::WaitSeconds(longest);
    messageParent->SetActive(false);
  }
  // Cleared before the callbacks, so that one showing a new message opens the bubble normally
  // instead of cancelling this finished closing.
  closing_ = false;
  RunClosedCallbacks();
}
