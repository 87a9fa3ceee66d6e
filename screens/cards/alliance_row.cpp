/*
 * Fills one alliance row, either with an alliance's values or as a row that stands for no
 * alliance. The short form of SetAllianceInfo unpacks a search result and hands over to the long
 * form, which stores the context, the services and the id first and then writes those parts the
 * layout has. The tap handler reads the stored id at the moment of the tap, not a copy from the
 * fill.
 */
#include "screens/cards/alliance_row.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "proto/leaderboard_messages.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"

namespace {

// Alliance names are typed by players: shown as typed, never as markup.
void ShowTyped(TextComponentInterface& field, const std::string& text) {
  // A label that reads markup would swallow tags typed into a name, so the text is escaped for it.
  // A plain label would show the escapes themselves, so it gets the text untouched, as does a
  // field without a current label.
  const platform::ui::Label* label = field.CurrentLabel();
  field.SetText(label != nullptr && label->RichText() ? platform::ui::EscapeRichText(text) : text);
}

}  // namespace

void AllianceSearchResultItem::SetAllianceInfo(GlobalContext& context,
                                               const trelk::game::model::AllianceSearchInfo& info, int32_t position,
                                               bool canJoin, const std::string& parentPopup,
                                               std::function<void()> /*onStateChanged*/, OnClicked onClicked) {
  // Missing strings become empty ones, and an empty badge makes the long form choose the default
  // sprite. The empty braces clear onAllianceChanged, even if an earlier fill had set it.
  SetAllianceInfo(context, info.id.value_or(""), info.name.value_or(""), info.badgeId.value_or(""),
                  info.totalTrophies, info.numberOfMembers, position, canJoin, parentPopup, {},
                  std::move(onClicked));
}

void AllianceSearchResultItem::SetAllianceInfo(GlobalContext& context, const std::string& id,
                                               const std::string& name, const std::string& badgeId,
                                               int32_t trophies, int32_t members, int32_t position, bool canJoin,
                                               const std::string& parentPopup, std::function<void()> onStateChanged,
                                               OnClicked onClicked) {
  // These pointers are borrowed: the row owns none of them, so the context and its services must
  // outlive their use here. uiHelper must be set before the badge is drawn below.
  globalContext = &context;
  gameConfigHandler = context.gameConfigHandler.get();
  rootUI = context.GetRootUI();
  uiHelper = context.uiHelper.get();
  parentPopupId = parentPopup;
  canJoinAlliance = canJoin;
  allianceId = id;
  onAllianceChanged = std::move(onStateChanged);

  if (resultPositionText != nullptr) resultPositionText->SetText(std::to_string(position));
  if (allianceIcon != nullptr) {
    // An unknown badge, or no configuration yet, hides the icon, so a reused row never keeps the
    // previous alliance's badge. A found one switches the icon on again, since an earlier fill or
    // ShowEmpty may have switched it off.
    const std::string key = badgeId.empty() ? std::string(UIHelper::kDefaultAllianceSprite) : badgeId;
    const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
    const trelk::gameconfig::IconTemplate* icon = config != nullptr ? config->allianceIcons.Find(key) : nullptr;
    if (icon != nullptr && uiHelper != nullptr) {
      allianceIcon->Object().SetActive(true);
      uiHelper->SetAllianceProfileIcon(icon, allianceIcon);
    } else {
      allianceIcon->Object().SetActive(false);
    }
  }
  if (allianceName != nullptr) ShowTyped(*allianceName, name);
  const ClientLocalisationRepository* localisation = context.localisationRepository.get();
  if (allianceMemberText != nullptr && localisation != nullptr) {
    allianceMemberText->SetText(localisation->GetTranslation("Members_AllianceSearch"));
  }
  if (allianceMemberCount != nullptr) {
    const trelk::gameconfig::GameConfig* config = context.GetGameConfig();
    // Each link down to the alliance settings may be null, and then the maximum reads 0: 12
    // members show as "12/0", and as "12/50" once a maximum of 50 is there.
    const int32_t most = config != nullptr && config->root.get() != nullptr && config->root->allianceConfig.get() != nullptr
                             ? config->root->allianceConfig->maxMembersPerAlliance
                             : 0;
    allianceMemberCount->SetText(FormatIndexed("{0}/{1}", {std::to_string(members), std::to_string(most)}));
  }
  if (allianceTrophy != nullptr) allianceTrophy->SetText(std::to_string(trophies));
  if (button != nullptr) {
    // Rows are filled again and again; without this, listeners would pile up and one tap would
    // call several callbacks. An empty onClicked leaves the button with no listener.
    button->onClick.RemoveAllListeners();
    if (onClicked) {
      // The listener holds the row weakly, so a tap after the row is gone does nothing.
      platform::engine::WeakRef<AllianceSearchResultItem> self(this);
      button->onClick.AddListener([self, onClicked] {
        if (AllianceSearchResultItem* row = self.Get()) onClicked(row->allianceId);
      });
    }
  }
}

void AllianceSearchResultItem::ShowEmpty(const LocalisationRepository& localisation) {
  if (resultPositionText != nullptr) resultPositionText->SetText("");
  if (allianceMemberText != nullptr) allianceMemberText->SetText("");
  if (allianceMemberCount != nullptr) allianceMemberCount->SetText("");
  if (allianceTrophy != nullptr) allianceTrophy->SetText("");
  // The translation goes in directly, without ShowTyped, because it is not player text.
  if (allianceName != nullptr) allianceName->SetText(localisation.GetTranslation(std::optional<std::string>("NoClan")));
  if (allianceIcon != nullptr) allianceIcon->Object().SetActive(false);
}
