#pragma once

// The tutorials' speech bubble: a speaker's portrait and a text. It plays its
// "appear" clips when it opens or the speaker changes and its "disappear"
// clips before it hides. The battle tutorial's overlay and the UI tutorial
// both use it.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "ui/animation/transform_animation.h"

class GlobalContext;
class SpritesheetPool;

class TutorialMessageBubble : public platform::engine::Component {
 public:
  using SpriteMap = std::unordered_map<std::string, platform::ui::SpriteRef>;

  static constexpr const char* kSheetName = "TutorialSheet";
  static constexpr const char* appearAnimName = "appear";
  static constexpr const char* disappearAnimName = "disappear";

  // Hides the bubble and takes the portraits of "TutorialSheet" from the
  // context's sheet pool (none without a context).
  void InitDependencies(GlobalContext* context);
  // Every sprite of the sheet by name; a later one of a name replaces the
  // earlier.
  static SpriteMap LoadSheet(const SpritesheetPool& pool, const std::string& sheetName);
  // A name the sheet lacks keeps the portrait shown.
  void SetHeroDialogImage(const std::string& spriteName);
  // Opens the bubble, or changes its text. A message during the closing
  // cancels it: the same speaker stays open as it was, another one appears
  // again.
  void ShowMessage(const std::string& text, const std::string& portraitName);
  // Plays the closing and hides the bubble, then runs `callback` (may be
  // empty). Asked again while closing, it runs every callback at the end of
  // the one closing; a message during the closing drops them.
  void HideMessageDialog(std::function<void()> callback);
  bool IsAnimationCompleted() const;
  bool IsClosing() const { return closing_; }

  // Set in the template.
  platform::engine::GameObject* messageParent = nullptr;
  platform::ui::Label* messageTextDisplay = nullptr;
  platform::ui::Image* heroImage = nullptr;
  std::vector<SimpleTransformAnimationComponent*> messageAnimations;

  std::string lastCharacterName;
  SpriteMap tutorialSprites;

 protected:
  void OnDisable() override;

 private:
  platform::engine::Task<> CloseMessage();
  void RunClosedCallbacks();
  // Stops each animation and plays that clip from its start.
  void PlayAll(const char* clipName);

  platform::engine::TaskHandle closingMessageRoutine;
  bool closing_ = false;
  std::vector<std::function<void()>> closedCallbacks_;
};
