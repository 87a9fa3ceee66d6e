/*
 * Fills a grid with icon items, keeps track of the selected one and passes its id to a callback as
 * the popup closes. InitDependencies has to come first, because items are made from the context's
 * template pool. ShowIcons then stores the table and the unlocked ids, builds the items and
 * selects the icon in use. Clicks on unlocked items lead back into Select, which moves the
 * highlight.
 */
#include "ui/dialogs/icon_selection_popup.h"

#include <utility>

#include "shell/global_context.h"
#include "ui/dialogs/template_pool.h"

void IconSelectionPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  gameConfigHandler = context.gameConfigHandler.get();
  if (platform::ui::Label* title = titleText.Get()) title->SetText(GetTitle());
}

std::string IconSelectionPopup::Translate(std::string_view key) const {
  if (localisationRepository == nullptr) return LocalisationRepository::kInvalidText;
  return localisationRepository->GetTranslation(std::optional<std::string>(std::string(key)));
}

std::string IconSelectionPopup::GetTitle() const { return Translate("Title_ProfileImageSelectionPopup"); }

bool IconSelectionPopup::IsIconUnlocked(const std::string& id) const {
  return !id.empty() && unlockedIconIds.contains(id);
}

// Select also accepts the icon in use when it is locked, so the unlocked set is checked again here
// before anything is handed out. The selected name must also be a key of the icon table.
bool IconSelectionPopup::CanUseSelectedIcon() const {
  return !SelectedItemId.empty() && IsIconUnlocked(SelectedItemId) && icons.Contains(SelectedItemId);
}

// The selection is not compared with currentIconId: closing without a new choice still passes on
// the icon in use, provided it is usable.
bool IconSelectionPopup::ChangeIcon() {
  if (!CanUseSelectedIcon()) return false;
  if (OnSelectedIcon) OnSelectedIcon(SelectedItemId);
  return true;
}

SelectableScrollItem* IconSelectionPopup::MakeItem() {
  platform::ui::RectTransform* parent = iconParent.Get();
  if (globalContext == nullptr || globalContext->templatePool == nullptr || parent == nullptr) return nullptr;
  TemplateRef item = globalContext->templatePool->LoadTemplate(iconElementTemplate);
  if (item == nullptr) return nullptr;
  return item->Instantiate(&parent->Object()).GetComponent<SelectableScrollItem>();
}

void IconSelectionPopup::ShowIcons(const std::string& current, const std::string& sheet,
                                   std::set<std::string> unlocked, const IconTable& table, OnSelected onSelected) {
  currentIconId = current;
  OnSelectedIcon = std::move(onSelected);
  icons = table;
  unlockedIconIds = std::move(unlocked);
  // Once per popup: a second call replaces the action rather than adding one.
  RemoveCloseAction({this, "ChangeIcon"});
  AddCloseAction([this] { ChangeIcon(); }, {this, "ChangeIcon"});
  profileImageScrollItems.clear();
  // Both an empty id and "default" stand for no chosen icon and become defaultIconId(); another id
  // is kept as it is.
  const std::string inUse = currentIconId.empty() || currentIconId == "default" ? defaultIconId() : currentIconId;
  for (const auto& [id, icon] : icons) {
    SelectableScrollItem* item = MakeItem();
    if (item == nullptr) continue;
    if (globalContext != nullptr) item->InitDependencies(*globalContext);
    const std::string name = icon.name.value_or("");
    const std::string sprite = icon.spriteName.value_or("");
    if (IsIconUnlocked(name)) {
      item->Init(sheet, sprite, name, [this](const std::string& clicked) { Select(clicked); });
    } else {
      item->InitLocked(sheet, sprite, name, {});
    }
    if (name == inUse) item->SetActive(true);
    // Keyed by the icon's name rather than the table's id, because clicks and Select work with
    // names. If a name occurs twice, the later item takes the entry.
    profileImageScrollItems[name] = item;
  }
  Select(inUse);
}

void IconSelectionPopup::Select(const std::string& id) {
  if (id == SelectedItemId) return;
  if (auto it = profileImageScrollItems.find(SelectedItemId); it != profileImageScrollItems.end() && it->second) {
    it->second->SetSelected(false);
  }
  auto it = profileImageScrollItems.find(id);
  if (it == profileImageScrollItems.end() || it->second == nullptr) return;
  SelectedItemId = id;
  it->second->SetSelected(true);
  it->second->SetUnlocked(true);
  if (AutoScroller* scroller = autoScroller.Get()) {
    if (auto* rect = platform::ui::RectTransform::Of(&it->second->Object())) scroller->SnapToElement(*rect, false);
  }
}
