/*
 * Searches alliances by name on the backend and lists the reply as rows. InitDependencies must run
 * before Init, because Init starts a first search at once and OnSearchAlliance returns without a
 * context. From sending to reply, searching_ keeps the button off while SetLoading shows the icon
 * in place of the results; OnSearchReplied undoes both and fills the rows. The two callbacks given
 * to Init are handed on to each row.
 */
#include "screens/alliance/alliance_search.h"

#include <memory>
#include <utility>

#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "foundation/common/logger.h"
#include "screens/cards/alliance_row.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/scroll_items.h"

namespace ui = platform::ui;
using trelk::game::model::AllianceSearchInfo;

void FindAllianceContentPanel::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  const UIHelper* uiHelper = context.uiHelper.get();
  const ClientLocalisationRepository* texts = context.localisationRepository.get();
  if (loadingIconParent != nullptr && uiHelper != nullptr && loadingIcon_ == nullptr) {
    loadingIcon_ = uiHelper->ShowLoadingIcon(loadingIconParent->Object());
    // The icon stays off until SetLoading turns it on for a search.
    if (loadingIcon_ != nullptr) loadingIcon_->SetActive(false);
  }
  if (btnSearch != nullptr) {
    btnSearch->onClick.RemoveAllListeners();
    platform::engine::WeakRef<FindAllianceContentPanel> self(this);
    btnSearch->onClick.AddListener([self] {
      if (FindAllianceContentPanel* panel = self.Get()) panel->OnSearchAlliance();
    });
    if (texts != nullptr) UIHelper::SetControlLabel(&btnSearch->Object(), "SearchButton_AllianceSearch", *texts);
  }
  // The button is wired above this return, so the search works even without translations.
  if (texts == nullptr) return;
  if (ui::Label* title = titleText.Get()) title->SetText(texts->GetTranslation("FindAlliance_AlliancePanel"));
  if (searchInput != nullptr) {
    // The cast gives null for a placeholder that is not a label, which then keeps its content.
    if (auto* hint = dynamic_cast<ui::Label*>(searchInput->Placeholder())) {
      hint->SetText(texts->GetTranslation("SearchNamePlaceholder_AllianceSearch"));
    }
  }
  if (noResultsText != nullptr) noResultsText->SetText(texts->GetTranslation("SearchNoResults_AllianceSearch"));
}

void FindAllianceContentPanel::Init(std::function<void()> onJoined,
                                    std::function<void(const std::string&)> onRowClicked) {
  onJoinAlliance = std::move(onJoined);
  onAllianceClicked = std::move(onRowClicked);
  if (searchInput != nullptr) {
    ui::InputField* field = searchInput;
    // A character the box's font cannot draw would show as a gap.
    field->onValidateInput = [field](const std::string&, int32_t, char32_t c) -> char32_t {
      // Returning 0 rejects the typed character. Without a text component there is no font to ask,
      // so every character passes.
      const ui::Label* shown = field->TextComponent();
      return shown == nullptr || shown->FontHasCharacter(c) ? c : 0;
    };
    platform::engine::WeakRef<FindAllianceContentPanel> self(this);
    field->onValueChanged.AddListener([self](const std::string& text) {
      if (FindAllianceContentPanel* panel = self.Get()) panel->ValidateSearchText(text);
    });
    // No change event has fired yet, so the button's first state is set by hand.
    ValidateSearchText(field->Text());
  }
  OnSearchAlliance();
}

// Ignores the text on purpose of the rule it keeps: an empty box may be searched too, as the first
// search from Init can be, and only a running search turns the button off.
void FindAllianceContentPanel::ValidateSearchText(const std::string&) {
  if (btnSearch != nullptr) btnSearch->SetInteractable(!searching_);
}

// Results and icon are always opposites. The text box is locked along with them, so the name shown
// stays the one that was sent.
void FindAllianceContentPanel::SetLoading(bool on) {
  if (searchResultParent != nullptr) searchResultParent->Object().SetActive(!on);
  if (loadingIcon_ != nullptr) loadingIcon_->SetActive(on);
  if (searchInput != nullptr) searchInput->SetInteractable(!on);
}

void FindAllianceContentPanel::OnSearchAlliance() {
  if (globalContext == nullptr) return;
  GameRpcService* rpc = globalContext->GetGameRpcService();
  // Checked before any state changes, so without a session the button and the text box remain
  // usable.
  if (rpc == nullptr) {
    common::MWLogger::Warn("alliance search without a backend session: nothing sent");
    return;
  }
  // Set for the whole wait: a text change in that time runs ValidateSearchText, which would
  // otherwise turn the button on again.
  searching_ = true;
  SetLoading(true);
  if (btnSearch != nullptr) btnSearch->SetInteractable(false);
  if (noResultsText != nullptr) noResultsText->Object().SetActive(false);
  // The name goes as typed: the backend matches it, spaces included.
  const std::string name = searchInput != nullptr ? searchInput->Text() : std::string();
  auto command = std::make_shared<SearchAlliancesCommand>(name, -1, -1, -1, std::nullopt);
  platform::engine::WeakRef<FindAllianceContentPanel> self(this);
  command->OnResponded = [self](const std::vector<AllianceSearchInfo>& alliances) {
    if (FindAllianceContentPanel* panel = self.Get()) panel->OnSearchReplied(alliances);
  };
  rpc->ExecuteCmd(std::move(command), false);
}

void FindAllianceContentPanel::OnSearchReplied(const std::vector<AllianceSearchInfo>& alliances) {
  // Has to be cleared before ValidateSearchText below, which would otherwise leave the button off.
  searching_ = false;
  SetLoading(false);
  ValidateSearchText(searchInput != nullptr ? searchInput->Text() : std::string());
  ui::RectTransform* parent = searchResultParent;
  const RowTemplate& make = searchItemTemplate;
  ScrollItemManager<AllianceSearchResultItem>::GetScrollItems(
      searchResultItems, static_cast<int32_t>(alliances.size()), [parent, &make]() -> AllianceSearchResultItem* {
        if (parent == nullptr || !make) return nullptr;
        return &make(parent->Object());
      });
  // Bounded by both lists, because the factory above yields no row when the parent or the template
  // is missing. Positions count from 1, so the first result gets 1.
  for (size_t i = 0; i < alliances.size() && i < searchResultItems.size(); ++i) {
    searchResultItems[i]->SetAllianceInfo(*globalContext, alliances[i], static_cast<int32_t>(i + 1), true, "",
                                          onJoinAlliance, onAllianceClicked);
  }
  // Only an empty reply shows the note; OnSearchAlliance hides it again when the next search
  // starts.
  if (noResultsText != nullptr) noResultsText->Object().SetActive(alliances.empty());
}
