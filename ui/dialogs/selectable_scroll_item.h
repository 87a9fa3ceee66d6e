#pragma once

// A list item with an id and a click callback whose selected, active and
// unlocked states switch sets of scene objects on and off; the base of the
// map-level item, the first-hero choice and the icons of the icon picker.
// It sits beside the dialogs because it sets its picture through the UI
// helper.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/widgets/color_changers.h"

class GlobalContext;
class UIHelper;

class SelectableScrollItem : public platform::engine::Component {
 public:
  using Callback = std::function<void(const std::string& id)>;

  virtual bool selected() const { return m_Selected; }
  virtual void SetSelected(bool v);
  virtual bool unlocked() const { return m_Unlocked; }
  virtual void SetUnlocked(bool v);
  virtual bool active() const { return m_Active; }
  virtual void SetActive(bool v);
  virtual void InitDependencies(GlobalContext& globalContext);
  // Clickable when there is a button and a callback; states kept, unlocked.
  virtual void Init(const std::string& id, Callback callback);
  virtual void Init(const std::string& sheet, const std::string& sprite, const std::string& id, Callback callback);
  // The button is interactable exactly when there is a callback; locked.
  virtual void InitLocked(const std::string& id, Callback callback);
  // Never clickable: the callback is not used.
  virtual void InitLocked(const std::string& sheet, const std::string& sprite, const std::string& id,
                          Callback callback);

  const std::string& id() const { return m_Id; }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::CanvasGroup> lockedCanvasGroup;
  float lockedOpacity = 0.5f;
  std::vector<platform::engine::WeakRef<LockedGraphicChanger>> lockedImageOverrides;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> lockedOnly;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> unlockedOnly;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> selectedOnly;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> activeOnly;
  platform::engine::WeakRef<platform::ui::Image> image;
  platform::engine::WeakRef<platform::ui::Button> button;

 protected:
  GlobalContext* globalContext = nullptr;
  std::shared_ptr<UIHelper> uiHelper;

 private:
  void ReplaceClick(const Callback& callback);
  void SetSprite(const std::string& sheet, const std::string& sprite);

  std::string m_Id;
  bool m_Selected = false;
  bool m_Unlocked = false;
  bool m_Active = false;
};
