// The replay browser in the built-in art: the popup (the mode spinner over a
// scrolling list of rows), a row (node and level on the left, the two
// columns of players with their decks, the age and the watch button on the
// right), the player entries of each column and the loading dialog.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/home/map_items.h"
#include "screens/home/map_stand_ins.h"
#include "screens/progress/replay_popup.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/spinners.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kClear;
using parts::kDim;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
constexpr float kRowHeight = 196;
constexpr float kEntryHeight = 34;
// A deck holds three heroes.
constexpr int kDeckIcons = 3;
// Wide enough for a name at its reading size beside the picture.
constexpr float kCardWidth = 144;
// Small enough that both teams and the watch button share a row the
// popup's width.
constexpr float kIcon = 30;
constexpr float kEntryWidth = kCardWidth + 4 + kDeckIcons * (kIcon + 2);
constexpr ui::Color kPale{0.86f, 0.92f, 1, 1};

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

ui::Button& LabelledButton(GameObject& parent, std::string name, const char* sprite, ui::Vector2 anchor,
                           ui::Vector2 at, ui::Vector2 size, float font) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, at, size);
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  label.SetOffsetMin({10, 6});
  label.SetOffsetMax({-10, -4});
  Text(label.Object(), font, kWhite);
  // Another language's word may be longer than the English one.
  label.Object().AddComponent<FitTextToWidth>();
  return b;
}

ui::Button& Arrow(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 at, const char* sprite) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, at, {64, 64});
  ui::Image& img = Picture(rt.Object(), "CommonUI", sprite, {64, 64});
  img.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&img);
  return b;
}

// A column of player entries, top down.
ui::RectTransform& Column(GameObject& row, std::string name, float x, float width) {
  ui::RectTransform& rt = TopLeft(row, std::move(name), x, 12, {width, kRowHeight - 24});
  ui::VerticalLayoutGroup& column = rt.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(0);
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  return rt;
}

// The node's picture tinted by the node, its mode's badge and the name.
BattleModeInfo& ModeInfo(GameObject& row) {
  ui::RectTransform& rt = TopLeft(row, "BattleModeInfo", 14, 14, {200, kRowHeight - 28});
  BattleModeInfo& info = rt.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Place(rt.Object(), "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 122});
  ui::Image& border = Picture(frame.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  info.mapColouredGraphics.emplace_back(&border);
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 6);
  info.worldMapNodeImage = &Picture(map.Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  info.lockableGraphics.emplace_back(info.worldMapNodeImage.Get());
  ui::RectTransform& icon = Place(frame.Object(), "ModeIcon", {0, 1}, {0, 1}, {0.5f, 0.5f}, {24, -24}, {44, 44});
  info.battleModeIcon = &Picture(icon.Object(), "CommonUI", "mode_Lives", {64, 64});
  ui::RectTransform& name = Place(rt.Object(), "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  info.battleModeNameText = &Text(name.Object(), 24, kWhite);
  name.Object().AddComponent<FitTextToWidth>();
  return info;
}

// A deck hero as a bare portrait in its slot: the entry is too small for
// the card's level and name.
PlayerHeroDisplay& DeckIcon(GameObject& parent, float x) {
  return cards::BuildDeckIcon(TopLeft(parent, "Hero", x, 1, {kIcon, kIcon}).Object(), true);
}

// One player: the picture and name, the deck heroes after them.
GameObject& PlayerData(Engine& e, GameObject* parent, bool rightAligned) {
  ui::RectTransform& top = ui::CreateUiObject(e, rightAligned ? "ReplayPlayerDataRight" : "ReplayPlayerDataLeft",
                                              parent);
  top.SetSizeDelta({kEntryWidth, kEntryHeight});
  ui::LayoutElement& cell = top.Object().AddComponent<ui::LayoutElement>();
  cell.SetPreferredHeight(kEntryHeight);
  cell.SetPreferredWidth(kEntryWidth);
  ReplayPlayerData& data = top.Object().AddComponent<ReplayPlayerData>();
  ui::RectTransform& card = TopLeft(top.Object(), "Player", 0, 0, {kCardWidth, kEntryHeight});
  data.playerDisplay = &cards::BuildPlayerElement(card.Object(), {kCardWidth, kEntryHeight}, true);
  // The name reads at 14 units, as the rest of the row does; a long one
  // shrinks to fit, and one too long for the column even then ends in an
  // ellipsis. Shown as typed, so that a cut never splits markup.
  if (const TextComponentInterface* name = data.playerDisplay->nameText; name != nullptr) {
    if (platform::ui::Label* label = name->TextComponent.Get()) {
      if (auto* fit = label->Object().GetComponent<FitLabelWidth>()) {
        fit->maxFontSize = 14;
        fit->ellipsis = true;
      }
      label->SetRichText(false);
      label->SetFontSize(14);
    }
  }
  for (int i = 0; i < kDeckIcons; ++i) {
    data.heroIcons.push_back(&DeckIcon(top.Object(), kCardWidth + 4 + static_cast<float>(i) * (kIcon + 2)));
  }
  return top.Object();
}

GameObject& PlayerDataLeft(Engine& e, GameObject* parent) { return PlayerData(e, parent, false); }
GameObject& PlayerDataRight(Engine& e, GameObject* parent) { return PlayerData(e, parent, true); }

GameObject& Row(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayScrollItem", parent);
  top.SetSizeDelta({980, kRowHeight});
  GameObject& o = top.Object();
  ui::LayoutElement& cell = o.AddComponent<ui::LayoutElement>();
  cell.SetPreferredHeight(kRowHeight);
  ReplayScrollItem& row = o.AddComponent<ReplayScrollItem>();

  ui::RectTransform& bg = Stretched(o, "Background", 2);
  ui::Image& face = Picture(bg.Object(), kSheet, "Progress_SectionRow", {64, 64}, true);
  SpriteOverrider& overrider = bg.Object().AddComponent<SpriteOverrider>();
  overrider.image = &face;
  overrider.overrideSprite = ui::MakeSprite("Progress_SectionAlt", {64, 64}, kSheet);
  row.backgroundSpriteOverrider = &overrider;

  row.battleModeInfoDisplay = &ModeInfo(o);
  row.winnerDataParent = &Column(o, "WinnerData", 226, kEntryWidth);
  ui::RectTransform& vs = TopLeft(o, "Vs", 226 + kEntryWidth + 2, kRowHeight / 2 - 20, {40, 40});
  Picture(vs.Object(), kSheet, "Progress_Vs", {64, 64});
  ui::RectTransform& vsText = Stretched(vs.Object(), "Text");
  Text(vsText.Object(), 18, kWhite).SetText("VS");
  row.vsObj = &vs.Object();
  row.loserDataParent = &Column(o, "LoserData", 226 + kEntryWidth + 44, kEntryWidth);

  ui::RectTransform& time = Place(o, "BattleTime", {1, 1}, {1, 1}, {1, 1}, {-12, -18}, {150, 40});
  row.battleTimeText = &Text(time.Object(), 22, kPale, ui::TextAnchor::MiddleRight);
  row.watchButton = &LabelledButton(o, "WatchButton", "Button_Green", {1, 0.5f}, {-68, -14}, {112, 66}, 26);
  return o;
}

GameObject& Popup(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  ReplayPopup& popup = o.AddComponent<ReplayPopup>();
  popup.SetSize(0.8f, 1.0f);

  ui::RectTransform& objects = ui::CreateUiObject(o, "TitleObjects");
  objects.Stretch();
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  popup.titleText = &Text(Stretched(objects.Object(), "Title").Object(), 32, kWhite);

  // The battle-mode spinner along the top.
  ui::RectTransform& selector = Place(o, "MapSelector", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {520, 68});
  TextSpinner& spinner = selector.Object().AddComponent<TextSpinner>();
  spinner.reduceValueButton = &Arrow(selector.Object(), "Reduce", {0, 0.5f}, {32, 0}, "Arrow_Left");
  ui::RectTransform& value = Place(selector.Object(), "Value", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-150, -6});
  Picture(value.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  spinner.valueDisplay = &Text(Stretched(value.Object(), "Text", 4).Object(), 28, kWhite);
  spinner.increaseValueButton = &Arrow(selector.Object(), "Increase", {1, 0.5f}, {-32, 0}, "Arrow_Right");
  spinner.loop = true;
  popup.mapSelector = &spinner;

  // The list under it.
  ui::RectTransform& view = Place(o, "ScrollView", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -44}, {-24, -112});
  view.Object().AddComponent<ui::Image>().SetColor(kClear);
  view.Object().AddComponent<ui::RectMask2D>();
  ui::ScrollRect& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  ui::RectTransform& content = Place(view.Object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  scroll.SetViewport(&view);
  ui::VerticalLayoutGroup& list = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  list.SetSpacing(8);
  list.SetPadding({8, 8, 4, 4});
  // Rows take the list's width: the watch button sits at their right end.
  list.SetChildControlWidth(true);
  list.SetChildForceExpandWidth(true);
  list.SetChildForceExpandHeight(false);
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  popup.scrollRect = &scroll;
  popup.scrollItemParent = &content;

  ui::RectTransform& empty = Place(o, "NoReplays", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -20}, {-80, 120});
  popup.noReplaysText = &Text(empty.Object(), 30, parts::kInk);
  empty.Object().SetActive(false);
  popup.loadingIconParent = &Place(o, "LoadingIcon", {0.5f, 0.5f}, {0, -20}, {120, 120});
  return o;
}

GameObject& LoadingDialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayLoadingDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  ui::Image& shade = o.AddComponent<ui::Image>();
  shade.SetColor(kDim);
  ReplayLoadingDialog& dialog = o.AddComponent<ReplayLoadingDialog>();
  dialog.loadingIconParent = &Place(o, "LoadingIcon", {0.5f, 0.5f}, {0, 40}, {140, 140});
  ui::RectTransform& text = Place(o, "LoadingText", {0.5f, 0.5f}, {0, -80}, {640, 60});
  dialog.loadingText = &Text(text.Object(), 34, kWhite);
  return o;
}

}  // namespace

void RegisterReplayTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(ReplayPopup::kTemplatePath, Popup);
  registry.Register("UI/Replay/ReplayScrollItem", Row);
  registry.Register("UI/Replay/ReplayPlayerDataLeft", PlayerDataLeft);
  registry.Register("UI/Replay/ReplayPlayerDataRight", PlayerDataRight);
  registry.Register(ReplayLoadingDialog::kTemplatePath, LoadingDialog);
}

}  // namespace trelk::templates::progress
