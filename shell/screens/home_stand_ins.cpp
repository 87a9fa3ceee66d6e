/*
 * Builds list pages out of plain UI objects, one row per line of text, and fills the alliance page
 * from the local player's state. A page is rebuilt whole on each Refresh, which runs when the
 * panel is initialised and when it is enabled, so it shows the state as of the last one. The rows
 * in the scene are the only record of what is shown, and RowTexts reads them back from there.
 */
#include "shell/screens/home_stand_ins.h"

#include <algorithm>
#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "net/flows/flows_ui.h"
#include "net/social/social_logic.h"
#include "platform/ui/layout_groups.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::gameconfig::CurrencyType;

namespace {

// Null if the context, the profile or the player is missing. The pointer is borrowed from the
// profile, so use it at once and don't store it.
trelk::game::model::PlayerTO* PlayerOf(GlobalContext* context) {
  UserProfile* profile = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  return profile != nullptr ? profile->player.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- list pages

void ListPagePanel::ClearRows() {
  ui::RectTransform* parent = content.Get();
  if (parent == nullptr) return;
  engine::GameObject& o = parent->Object();
  // Gone from the layout at once; destroyed at the end of the frame.
  while (o.ChildCount() > 0) {
    // Child 0 is a new row each time because detaching shrinks the list. Destroy alone would leave
    // the row in place until later and the loop would not end.
    engine::GameObject* row = o.Child(0);
    row->SetParent(nullptr);
    row->SetActive(false);
    row->Destroy();
  }
}

ui::Image& ListPagePanel::AddRow(const std::string& richText) {
  ui::RectTransform* parent = content.Get();
  ui::RectTransform& row = ui::CreateUiObject(parent != nullptr ? parent->Object() : Object(), "Row");
  row.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(72);
  ui::Image& face = row.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Graphic_Scroll_Item", {96, 96}, "Popups"));
  face.SetType(ui::Image::Type::Sliced);
  face.SetRaycastTarget(false);

  ui::RectTransform& iconRect = ui::CreateUiObject(row.Object(), "Icon");
  iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect.SetPivot({0, 0.5f});
  iconRect.SetAnchoredPosition({12, 0});
  iconRect.SetSizeDelta({56, 56});
  ui::Image& icon = iconRect.Object().AddComponent<ui::Image>();
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  // Stays off until the caller has a picture for it; a row without one keeps the empty space, so
  // the texts line up.
  icon.SetEnabled(false);

  ui::RectTransform& textRect = ui::CreateUiObject(row.Object(), "Text");
  textRect.Stretch();
  // The icon spans 12 to 68 (12 + 56), so starting at 84 leaves a gap of 16.
  textRect.SetOffsetMin({84, 0});
  textRect.SetOffsetMax({-12, 0});
  ui::Label& text = textRect.Object().AddComponent<ui::Label>();
  text.SetFontSize(26);
  text.SetColor({0.16f, 0.20f, 0.32f, 1});
  text.SetAlignment(ui::TextAnchor::MiddleLeft);
  text.SetRaycastTarget(false);
  text.SetText(richText);
  return icon;
}

std::vector<std::string> ListPagePanel::RowTexts() const {
  std::vector<std::string> out;
  ui::RectTransform* parent = content.Get();
  if (parent == nullptr) return out;
  engine::GameObject& o = parent->Object();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    engine::GameObject* row = o.Child(i);
    if (row->IsDestroyed()) continue;
    // A row without a label is skipped, so positions in the result can differ from child
    // positions.
    if (ui::Label* label = row->GetComponentInChildren<ui::Label>(true)) out.push_back(label->PlainText());
  }
  return out;
}

std::string ListPagePanel::Translate(const std::string& key, const std::string& fallback) const {
  const ClientLocalisationRepository* text = globalContext != nullptr ? globalContext->localisationRepository.get() : nullptr;
  if (text == nullptr) return fallback;
  std::string found = text->GetTranslation(key);
  // A missing key comes back as the INVALID marker, which is swapped for the fallback so that it
  // never reaches the screen.
  return found == ClientLocalisationRepository::INVALID ? fallback : found;
}

void AlliancePanel::Refresh() {
  ClearRows();
  if (ui::Label* title = titleText.Get()) title->SetText(Translate("Title_AlliancePanel", "Alliance"));
  const trelk::game::model::PlayerTO* player = PlayerOf(globalContext);
  const trelk::game::model::AllianceTO* alliance = player != nullptr ? player->playerAlliance.get() : nullptr;
  const trelk::game::model::AllianceCoreTO* core = alliance != nullptr ? alliance->coreInfo.get() : nullptr;
  // An alliance whose name hasn't arrived is treated like no alliance.
  if (core == nullptr || !core->name) {
    AddRow(Translate("NoAlliance_AlliancePanel", "You are in no alliance yet"));
    return;
  }
  // Only the player-typed name is escaped; the bold tags around it must stay live markup.
  ui::Image& icon = AddRow("<b>" + ui::EscapeRichText(*core->name) + "</b>");
  // No null check is needed on the context here: `core` was reached through PlayerOf, which gives
  // null without a context.
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  if (globalContext->uiHelper != nullptr && globalContext->gameConfigHandler != nullptr && config != nullptr) {
    icon.SetEnabled(true);
    globalContext->uiHelper->SetAllianceProfileIconByID(core->badgeId.value_or(""), &icon, *globalContext->gameConfigHandler);
  }
  if (core->description) AddRow(ui::EscapeRichText(*core->description));
}
