#pragma once

// The alliance search: a name box, a search button and the alliances the
// backend finds for it, one row each; a row's click hands the alliance to
// the tab. The first search (with an empty name) runs as soon as the tab
// sets the screen up.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "screens/social/alliance_content_panel.h"

class AllianceSearchResultItem;
class GlobalContext;
namespace trelk::game::model {
class AllianceSearchInfo;
}

class FindAllianceContentPanel : public AllianceContentPanel {
 public:
  using RowTemplate = std::function<AllianceSearchResultItem&(platform::engine::GameObject& parent)>;

  void InitDependencies(GlobalContext& globalContext);
  // Sends a first search.
  void Init(std::function<void()> onJoined, std::function<void(const std::string& allianceId)> onRowClicked);
  // The box's text as typed, filters unset.
  void OnSearchAlliance();
  // The button is off only while a search runs.
  void ValidateSearchText(const std::string& text);
  bool searching() const { return searching_; }

  // Set in the template.
  RowTemplate searchItemTemplate;
  platform::ui::RectTransform* searchResultParent = nullptr;
  platform::ui::RectTransform* loadingIconParent = nullptr;
  platform::ui::Label* noResultsText = nullptr;
  platform::ui::InputField* searchInput = nullptr;
  platform::ui::Button* btnSearch = nullptr;

  // The rows made so far; those past the last result are inactive.
  std::vector<AllianceSearchResultItem*> searchResultItems;
  GlobalContext* globalContext = nullptr;
  std::function<void()> onJoinAlliance;
  std::function<void(const std::string& allianceId)> onAllianceClicked;

 private:
  void OnSearchReplied(const std::vector<trelk::game::model::AllianceSearchInfo>& alliances);
  void SetLoading(bool on);

  platform::engine::GameObject* loadingIcon_ = nullptr;
  bool searching_ = false;
};
