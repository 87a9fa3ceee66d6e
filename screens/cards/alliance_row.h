#pragma once

// One alliance in a row: position, badge, name, members of the maximum and
// total trophies. The alliance search, the alliance leaderboard and the
// player profile place it; every part is optional in a row's layout.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;
class RootUI;
class UIHelper;
class LocalisationRepository;
class TextComponentInterface;
namespace trelk::gameconfig {
class GameConfigHandler;
}
namespace trelk::game::model {
class AllianceSearchInfo;
}

class AllianceSearchResultItem : public platform::engine::Component {
 public:
  using OnClicked = std::function<void(const std::string& allianceId)>;

  // The state-changed action is not used by the short form.
  void SetAllianceInfo(GlobalContext& globalContext, const trelk::game::model::AllianceSearchInfo& info,
                       int32_t position, bool canJoin, const std::string& parentPopupId,
                       std::function<void()> onStateChanged, OnClicked onClicked);
  void SetAllianceInfo(GlobalContext& globalContext, const std::string& id, const std::string& name,
                       const std::string& badgeId, int32_t trophies, int32_t members, int32_t position, bool canJoin,
                       const std::string& parentPopupId, std::function<void()> onStateChanged, OnClicked onClicked);
  // Position, members and trophies emptied; the name says there is none.
  void ShowEmpty(const LocalisationRepository& localisation);

  // False without a button; writing does nothing without one.
  bool buttonInteractable() const { return button != nullptr && button->Interactable(); }
  void setButtonInteractable(bool value) {
    if (button != nullptr) button->SetInteractable(value);
  }

  GlobalContext* globalContext = nullptr;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  RootUI* rootUI = nullptr;
  const UIHelper* uiHelper = nullptr;
  std::string allianceId;
  bool canJoinAlliance = false;
  std::string parentPopupId;
  // The state-changed action the long form keeps, for the screens that
  // change the alliance from the row.
  std::function<void()> onAllianceChanged;

  // Set in the template.
  platform::ui::Button* button = nullptr;
  platform::ui::Image* allianceIcon = nullptr;
  platform::ui::Label* resultPositionText = nullptr;
  TextComponentInterface* allianceName = nullptr;
  platform::ui::Label* allianceMemberText = nullptr;
  platform::ui::Label* allianceMemberCount = nullptr;
  platform::ui::Label* allianceTrophy = nullptr;

};
