#pragma once

// The small pieces many screens share: the toast line, speech-bubble
// callouts and the home screen's shortcut buttons that open a screen.

#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "platform/tween/engine_tweens.h"

class GlobalContext;
class RootUI;
class UIHelper;
class ClientLocalisationRepository;

namespace platform::animation {
class Animator;
}
namespace platform::services {
class IInAppBrowser;
}

// Plays a named clip of a transform animation (the toast's appearing).
class INamedAnimationPlayer {
 public:
  virtual ~INamedAnimationPlayer() = default;
  virtual void Play(const std::string& clipName) = 0;
};

// Grows the object's rect from `fromScale` to its full size, whatever the
// clip's name; a new play restarts it from the small size.
class PopInAnimation final : public platform::engine::Component, public INamedAnimationPlayer {
 public:
  float fromScale = 0.6f;
  double duration = 0.2;

  void Play(const std::string& clipName) override;

 protected:
  void OnDestroy() override;

 private:
  platform::tween::EngineTweensRef tweens_;
  bool played_ = false;
};

// A one-line toast shown for a few seconds. A message that comes while one
// is shown replaces its text and colour but keeps its end time.
class MessageDisplayer final : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Common/MessageDisplayer";
  static constexpr double kDefaultDuration = 2.0;

  // Set on the template.
  platform::ui::Label* messageText = nullptr;
  INamedAnimationPlayer* animationPlayer = nullptr;
  std::string appearAnimationName = "TextAppear";

  void ShowMessage(const std::string& text) { ShowMessage(text, kDefaultDuration, {}); }
  // An empty colour is white.
  void ShowMessage(const std::string& text, double durationSeconds, const std::string& colorHex);
  void HideMessage();

  bool showingMessage() const { return messageHideTime_ > Now(); }
  double messageHideTime() const { return messageHideTime_; }
  bool queuedMessagePresent() const { return queuedMessagePresent_; }

 protected:
  void Start() override;

 private:
  platform::engine::Task<> ShowRoutine(double durationSeconds);
  double Now() const;

  platform::engine::TaskHandle hideMessageRoutine_;
  double messageHideTime_ = 0;
  bool initialized_ = false;
  bool queuedMessagePresent_ = false;
  double queuedMessageDuration_ = 0;
};

// A speech bubble opened and closed through its animator's "open".
class Callout final : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Common/Callout";

  platform::ui::Label* textDisplay = nullptr;
  platform::animation::Animator* animator = nullptr;

  void Open(const std::string& text);
  void Open();
  void SetText(const std::string& text);
  void Close();
  void ToggleActiveState();
  bool isOpen() const { return m_isOpen; }

 private:
  void SetOpen(bool open);

  bool m_isOpen = false;
};

// A button that opens a screen; the home screen's panels initialise it.
class DialogOpener : public platform::engine::Component {
 public:
  // Set on the template.
  platform::ui::Button* button = nullptr;

  void InitDependencies(GlobalContext& context);

 protected:
  virtual void InitDialogOpener() = 0;

  GlobalContext* globalContext = nullptr;
  RootUI* rootUI = nullptr;
  UIHelper* uiHelper = nullptr;
  ClientLocalisationRepository* localisation = nullptr;
};

// Opens the news page in the in-app browser, in English.
class NewsDialogOpener final : public DialogOpener {
 public:
  // The platform's browser: the global context's unless bound before.
  platform::services::IInAppBrowser* browser = nullptr;
  // Any query of its own is replaced by the English one.
  std::string newsUrl;

  NewsDialogOpener();
  // The address asked for: the setting without its query, then "?lang=en".
  std::string PageUrl() const;

 protected:
  void InitDialogOpener() override;

 private:
  void OpenNews();
};
