#pragma once

// The base of the icon pickers (the player's picture, the alliance badge): a
// grid of icons of which the unlocked ones can be chosen; the choice is
// applied when the popup closes. Kinds name their default icon and title.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/selectable_scroll_item.h"
#include "ui/widgets/scroll_helpers.h"

class LocalisationRepository;
namespace trelk::gameconfig {
class GameConfigHandler;
}

class IconSelectionPopup : public UIPopup {
 public:
  using IconTable = trelk::gameconfig::GameConfig::ById<trelk::gameconfig::IconTemplate>;
  using OnSelected = std::function<void(const std::string& id)>;

  void InitDependencies(GlobalContext& globalContext) override;

  // The id used when none is in use.
  virtual std::string defaultIconId() const = 0;
  // Hands the selection to the callback when it can be used.
  virtual bool ChangeIcon();
  virtual bool IsIconUnlocked(const std::string& id) const;
  virtual bool CanUseSelectedIcon() const;
  // The translation of "Title_ProfileImageSelectionPopup".
  virtual std::string GetTitle() const;

  // Builds the grid: one item per template, unlocked ones clickable.
  void ShowIcons(const std::string& currentIconId, const std::string& sheet, std::set<std::string> unlockedIconIds,
                 const IconTable& icons, OnSelected onSelectedIcon);

  const std::string& selectedItemId() const { return SelectedItemId; }
  const std::map<std::string, SelectableScrollItem*>& Items() const { return profileImageScrollItems; }

  // Set in the template: the item template's path, where items go, the
  // grid's scroller.
  platform::engine::WeakRef<platform::ui::Label> titleText;
  std::string iconElementTemplate;
  platform::engine::WeakRef<platform::ui::RectTransform> iconParent;
  platform::engine::WeakRef<AutoScroller> autoScroller;

 protected:
  std::string Translate(std::string_view key) const;

  GlobalContext* globalContext = nullptr;
  const LocalisationRepository* localisationRepository = nullptr;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

 private:
  void Select(const std::string& id);
  SelectableScrollItem* MakeItem();

  IconTable icons;
  std::set<std::string> unlockedIconIds;
  std::string currentIconId;
  OnSelected OnSelectedIcon;
  std::map<std::string, SelectableScrollItem*> profileImageScrollItems;
  std::string SelectedItemId;
};
