#pragma once

// Popups and the frames they are shown in. A popup (UIPopup) is content; its
// frame (PopUpDialog) is a dialog that dims what lies behind, holds the close
// controls, the opening and closing animation, the frame's size and a title
// area. At the top level one frame is open at a time (all answer the id
// "PopupDialog"); a frame can hold a chain of child frames drawn over it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/task.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/color_changers.h"

// What makes two registered actions the same one: the object that holds the
// operation and the operation's name. An action added without a key can
// only be removed with its list.
struct ActionKey {
  const void* target = nullptr;
  std::string_view operation;
  bool operator==(const ActionKey& o) const { return target == o.target && operation == o.operation; }
  bool Empty() const { return target == nullptr && operation.empty(); }
};

class UIPopup : public platform::engine::Component {
 public:
  // The popup's title objects, which its frame moves into its title area.
  platform::engine::WeakRef<platform::ui::RectTransform> titleObjects;

  // The popup's share of its frame's area on each axis, 0 to 1.
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  virtual void InitDependencies(GlobalContext& globalContext) = 0;
  // Run once, in order, when the popup closes.
  virtual void AddCloseAction(std::function<void()> action, ActionKey key = {});
  // Removes the first action with that key; false when there is none.
  virtual bool RemoveCloseAction(ActionKey key);
  virtual void OnBackgroundClicked() {}
  // Runs the close actions, forgets them and stops the popup's tasks. Kinds
  // that override it do their own work first, then call this.
  virtual void Close();
  virtual std::string GetPopupID() const { return {}; }

  platform::ui::RectTransform* GetTitleObjects() const { return titleObjects.Get(); }
  // What a template sets.
  void SetSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  size_t CloseActionCount() const { return OnClosedActions.size(); }

 private:
  std::vector<std::pair<ActionKey, std::function<void()>>> OnClosedActions;
  float width_ = 1;
  float height_ = 1;
};

// A popup that can switch its frame's look.
class ColorChangingUIPopup : public UIPopup {
 public:
  virtual void AddColorChangeAction(std::function<void(bool)> action, ActionKey key = {});
  virtual bool RemoveColorChangeAction(ActionKey key);
  // Calls every colour-change action, in order, with the flag.
  void SetAlternateColor(bool alternate);

 private:
  std::vector<std::pair<ActionKey, std::function<void(bool)>>> colorChangeActions;
};

class PopUpDialog : public GameUIDialog {
 public:
  static constexpr const char* kDialogId = "PopupDialog";
  static constexpr const char* kDefaultFrame = "UI/PopupDialogs/PopupDialog";
  static constexpr const char* kConfirmationFrame = "UI/PopupDialogs/ConfirmationPopupDialog";
  static constexpr const char* kColourChangingFrame = "UI/PopupDialogs/ColourChangingPopupDialog";
  static constexpr const char* kLeagueFrame = "UI/PopupDialogs/LeaguePopupDialog";
  // A popup opens this long after its frame was made.
  static constexpr double kOpeningDelay = 0.3;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  // Only stores the context.
  void InitDependencies(GlobalContext& globalContext) override { globalContext_ = &globalContext; }

  // Opens the popup here, at once when the frame is old enough, else when it
  // is; `onOpened` then gets it as a T (null when it is another kind).
  template <class T = UIPopup>
  void OpenPopup(const std::string& popupPath, std::function<void(T*)> onOpened = {}) {
    OpenPopupAs(popupPath, Cast<T>(std::move(onOpened)));
  }
  // Opens the popup now; null when the template has no popup.
  UIPopup* OpenPopupImmediate(const std::string& popupPath, bool withoutBackground);
  // As the above, after the frame's controls have stopped closing anything.
  template <class T = UIPopup>
  void OpenTutorialPopup(const std::string& popupPath, std::function<void(T*)> onOpened = {}) {
    RemoveAllDialogListeners();
    OpenPopup<T>(popupPath, std::move(onOpened));
  }
  template <class T = UIPopup>
  T* OpenTutorialPopupImmediate(const std::string& popupPath) {
    RemoveAllDialogListeners();
    return dynamic_cast<T*>(OpenPopupImmediate(popupPath, false));
  }
  // The close, behind-popup and background buttons no longer close anything.
  void RemoveAllDialogListeners();

  // Places the frame centred horizontally, with the share
  // verticalPopupCenter of the free height below it.
  void SetPopupSize(float width, float height);
  // Makes `child` this frame's child frame, under childPopupDialogParent.
  void SetPopupAsChild(PopUpDialog& child);
  // Where child frames are placed.
  platform::engine::GameObject& ChildFrameParent();
  void CloseChildren();
  // The end of the closing animation: a child frame destroys itself, a
  // top-level one has the root close it with its children.
  void CloseImmediate();

  UIPopup* GetCurrentPopup() const { return currentPopup.Get(); }
  std::string currentPopupId() const;
  // At once with the current popup, else once the delayed opening opens one.
  void GetPopupWhenOpened(std::function<void(UIPopup*)> action);
  PopUpDialog* childPopup() const;
  bool IsClosing() const { return isClosing; }
  bool IsChild() const { return isChild; }
  double TimeDialogOpened() const { return timeDialogOpened; }

  // The buttons' handlers.
  void OnPopupDialogClosed();
  void OnClosedFromWithinPopup();
  void OnPopupBackgroundClicked();

  // Set in the template.
  platform::engine::WeakRef<platform::ui::RectTransform> popupParent;
  platform::engine::WeakRef<platform::ui::RectTransform> popupFrame;
  float verticalPopupCenter = 0.4f;
  platform::engine::WeakRef<platform::ui::RectTransform> titleObjectParent;
  platform::engine::WeakRef<platform::ui::Button> closeButton;
  platform::engine::WeakRef<platform::ui::Button> btnBehindPopup;
  platform::engine::WeakRef<platform::ui::Button> popupBackground;
  platform::engine::WeakRef<platform::ui::RectTransform> childPopupDialogParent;
  platform::engine::WeakRef<platform::animation::Animator> animator;
  platform::engine::WeakRef<platform::engine::GameObject> bgDarker;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  static std::function<void(UIPopup*)> Cast(std::function<void(T*)> f) {
    if (!f) return {};
    return [f = std::move(f)](UIPopup* p) { f(dynamic_cast<T*>(p)); };
  }
  void OpenPopupAs(const std::string& popupPath, std::function<void(UIPopup*)> onOpened);
  platform::engine::Task<> DelayedOpening(std::string popupPath, double delay,
                                          std::function<void(UIPopup*)> onOpened);
  UIPopup* Open(const std::string& popupPath, bool withoutBackground);
  void RunWaitingCallbacks(UIPopup* popup);
  void StartClosing();
  TemplatePool* Pool() const;
  double Now() const;

  GlobalContext* globalContext_ = nullptr;
  platform::engine::WeakRef<UIPopup> currentPopup;
  std::vector<std::function<void(UIPopup*)>> onOpenedCallbacks;
  double timeDialogOpened = 0;
  bool isClosing = false;
  bool isChild = false;
  platform::engine::WeakRef<PopUpDialog> m_ChildPopup;
};

// On a frame template: lets the popup the frame opens switch the frame's look
// (a ColorChangingUIPopup's SetAlternateColor turns the override sprite on
// or off).
class PopupDialogColorChanger final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<PopUpDialog> popUpDialog;
  platform::engine::WeakRef<SpriteOverrider> spriteOverrider;

 protected:
  void Awake() override;
};
