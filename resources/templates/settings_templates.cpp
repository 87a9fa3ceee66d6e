// The settings popup and its language choice, in the built-in art: rows of a
// caption and its control on the cream panel (green "on" and grey "off"
// switches, arrows around the control layout), a blue language button, the
// three link buttons, the two account buttons and the version line; the
// languages as a two-column grid of white entries, the current one yellow.
// Every label that shows a translation or a language's own name carries the
// right-to-left fixer, so that Arabic reads right.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/text_direction.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/widgets/scroll_items.h"
#include "ui/widgets/toggle_button.h"

namespace trelk::templates {

namespace {

using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

// Assembles the settings popup and the language popup from small helpers, each adding one kind of
// control to a parent and returning its component. Settings places its rows by shares of the
// height and stores each control's pointer on the SettingsPopup, which works through those
// pointers alone. Languages builds an empty grid and names the template of its entries by path;
// LanguageItem builds one such entry. Both popups get their title from TitleObjects.
constexpr const char* kLanguageItemPath = "UI/Settings/LanguageItem";
constexpr ui::Color kFaint{0.16f, 0.20f, 0.32f, 0.7f};

// A label whose text is shaped for right-to-left reading.
ui::Label& Text(GameObject& o, float size, ui::Color color, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  // This function, not the one in parts, is what an unqualified Text means in this file, because
  // only the two colours are imported from there. A label made with parts::Text directly would go
  // without the fixer.
  ui::Label& l = parts::Text(o, size, color, align);
  o.AddComponent<TextDirectionFixer>();
  return l;
}

// A box by shares of the parent's rectangle.
ui::RectTransform& Box(GameObject& parent, std::string name, float x0, float y0, float x1, float y1) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  // With the offsets at zero the edges lie exactly on the shares and follow the parent when it is
  // resized: 0.55 to 1 of a row 600 wide runs from 330 to 600. Callers that want a margin set the
  // offsets again afterwards.
  rt.SetAnchors({x0, y0}, {x1, y1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  return rt;
}

ui::Image& Face(GameObject& o, const char* sheet, const char* sprite, ui::Vector2 size) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  // Slicing keeps the sprite's borders at their own size while the middle stretches, so one small
  // picture serves boxes of many shapes.
  img.SetType(ui::Image::Type::Sliced);
  return img;
}

// A coloured button filling its box, with a label; inset a little so that
// neighbours keep a gap.
ui::Button& LabelledButton(GameObject& parent, std::string name, float x0, float y0, float x1, float y1,
                           const char* sprite, float fontSize = 26) {
  ui::RectTransform& rt = Box(parent, std::move(name), x0, y0, x1, y1);
  // Two neighbours end up 6 + 6 = 12 units apart sideways and 4 + 4 = 8 units apart one above the
  // other.
  rt.SetOffsetMin({6, 4});
  rt.SetOffsetMax({-6, -4});
  ui::Image& face = Face(rt.Object(), "CommonUI", sprite, {128, 64});
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = ui::CreateUiObject(rt.Object(), "Label");
  label.Stretch();
  // The margin is 8 below and only 2 above, so the text is centred 3 units above the middle of the
  // button.
  label.SetOffsetMin({10, 8});
  label.SetOffsetMax({-10, -2});
  Text(label.Object(), fontSize, kWhite).SetText(name);
  return b;
}

ui::Label& Caption(GameObject& row, const std::string& text) {
  // The caption ends at half the row and the switch and the spinner begin at 0.55, which keeps a
  // twentieth of the width free between them.
  ui::RectTransform& rt = Box(row, "Caption", 0, 0, 0.5f, 1);
  rt.SetOffsetMin({12, 0});
  ui::Label& l = Text(rt.Object(), 28, kInk, ui::TextAnchor::MiddleLeft);
  l.SetText(text);
  return l;
}

// The switch: the green button shows while on, the grey one while off.
ToggleButton& Switch(GameObject& row, const std::string& name) {
  ui::RectTransform& rt = Box(row, name, 0.55f, 0, 1, 1);
  ToggleButton& toggle = rt.Object().AddComponent<ToggleButton>();
  // Both buttons fill the same box and both are built active, so until ToggleButton hides one of
  // them "Off", the later child, is drawn over "On".
  toggle.selectedButton = &LabelledButton(rt.Object(), "On", 0, 0, 1, 1, "Button_Green");
  toggle.deselectedButton = &LabelledButton(rt.Object(), "Off", 0, 0, 1, 1, "Button_Grey");
  return toggle;
}

ui::Button& Arrow(GameObject& parent, std::string name, float x0, float x1, const char* sprite) {
  ui::RectTransform& rt = Box(parent, std::move(name), x0, 0, x1, 1);
  ui::Image& img = rt.Object().AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, {64, 64}, "CommonUI"));
  // The box is a fifth of the spinner wide and as high as the row, seldom a square; keeping the
  // aspect stops the arrow from being pulled out of shape.
  img.SetPreserveAspect(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&img);
  return b;
}

TextSpinner& Spinner(GameObject& row) {
  ui::RectTransform& rt = Box(row, "ControlPositionSelector", 0.55f, 0, 1, 1);
  TextSpinner& spinner = rt.Object().AddComponent<TextSpinner>();
  spinner.reduceValueButton = &Arrow(rt.Object(), "Reduce", 0, 0.2f, "Arrow_Left");
  // The value takes the middle three fifths between the arrows, and a tenth less at the top and
  // the bottom.
  ui::RectTransform& value = Box(rt.Object(), "Value", 0.2f, 0.1f, 0.8f, 0.9f);
  Face(value.Object(), "CommonUI", "Panel", {96, 96}).SetRaycastTarget(false);
  spinner.valueDisplay = &Text(Box(value.Object(), "Text", 0, 0, 1, 1).Object(), 26, kInk);
  spinner.increaseValueButton = &Arrow(rt.Object(), "Increase", 0.8f, 1, "Arrow_Right");
  spinner.loop = true;
  return spinner;
}

// The title, moved into the frame's ribbon when the popup opens.
ui::Label& TitleObjects(UIPopup& popup) {
  // Takes the base UIPopup, so both popups here can share it. It stores the group on the popup
  // itself but returns the label, which the caller has to store as titleText.
  ui::RectTransform& objects = ui::CreateUiObject(popup.Object(), "TitleObjects");
  objects.Stretch();
  // Inactive from the start, so the title does not show across the popup's content before it is
  // moved.
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  ui::RectTransform& title = ui::CreateUiObject(objects.Object(), "Title");
  title.Stretch();
  return Text(title.Object(), 32, kWhite);
}

GameObject& Settings(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "SettingsPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  SettingsPopup& p = o.AddComponent<SettingsPopup>();
  p.SetSize(0.62f, 0.9f);
  p.titleText = &TitleObjects(p);

  // Rows from the top, each a share of the content's height.
  constexpr float kRows[][2] = {{0.86f, 1.0f}, {0.72f, 0.86f}, {0.58f, 0.72f}, {0.44f, 0.58f},
                                {0.30f, 0.44f}, {0.14f, 0.30f}, {0.0f, 0.12f}};
  // Each pair in kRows is a bottom and a top share measured from the lower edge, so row 0, from
  // 0.86 to 1, is the highest. The rows touch one another, except for 0.02 left free above the
  // version line. When one height changes, its neighbour's edge has to follow.
  GameObject& sound = Box(o, "SoundEffects", 0, kRows[0][0], 1, kRows[0][1]).Object();
  p.soundEffectsLabel = &Caption(sound, "Sound effects");
  p.soundEffectsToggle = &Switch(sound, "SoundEffectsToggle");

  GameObject& music = Box(o, "Music", 0, kRows[1][0], 1, kRows[1][1]).Object();
  p.musicLabel = &Caption(music, "Music");
  p.musicToggle = &Switch(music, "MusicToggle");

  GameObject& layout = Box(o, "ControlPosition", 0, kRows[2][0], 1, kRows[2][1]).Object();
  p.controlPositionTitle = &Caption(layout, "Controls");
  p.controlPositionSelector = &Spinner(layout);

  GameObject& language = Box(o, "Language", 0, kRows[3][0], 1, kRows[3][1]).Object();
  p.languageSelectionButton = &LabelledButton(language, "LanguageButton", 0.2f, 0, 0.8f, 1, "Button_Blue");

  GameObject& links = Box(o, "Links", 0, kRows[4][0], 1, kRows[4][1]).Object();
  // Neighbours use the same fraction for the edge they share, so the three boxes meet without a
  // gap or an overlap; the visible space comes from the inset in LabelledButton.
  p.communityButton = &LabelledButton(links, "CommunityButton", 0, 0, 1.0f / 3, 1, "Button_Yellow", 22);
  p.supportButton = &LabelledButton(links, "SupportButton", 1.0f / 3, 0, 2.0f / 3, 1, "Button_Yellow", 22);
  p.privacyPolicy = &LabelledButton(links, "PrivacyPolicyButton", 2.0f / 3, 0, 1, 1, "Button_Yellow", 22);

  GameObject& accounts = Box(o, "Accounts", 0, kRows[5][0], 1, kRows[5][1]).Object();
  p.linkFacebookButton = &LabelledButton(accounts, "LinkFacebookButton", 0, 0, 0.5f, 1, "Button_Blue", 24);
  p.linkAccountButton = &LabelledButton(accounts, "LinkAccountButton", 0.5f, 0, 1, 1, "Button_Green", 24);

  ui::RectTransform& version = Box(o, "Version", 0, kRows[6][0], 1, kRows[6][1]);
  // Plain text in the whole width of the lowest row, centred by Text's default alignment.
  p.clientVersionLabel = &Text(version.Object(), 20, kFaint);
  return o;
}

GameObject& LanguageItem(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LanguageItem", parent);
  // No size is set, as the grid in Languages gives each entry its cell. The sprite has the same
  // sheet, size and slicing as the selected one there, so swapping them on this image leaves the
  // layout alone.
  ui::Image& face = Face(top.Object(), "Popups", "Graphic_Scroll_Item", {96, 96});
  ui::Button& b = parts::AddButton(top.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = ui::CreateUiObject(top.Object(), "Label");
  label.Stretch();
  label.SetOffsetMin({12, 6});
  label.SetOffsetMax({-12, -6});
  auto& item = top.Object().AddComponent<SimpleTextScrollItem>();
  item.image = &face;
  item.button = &b;
  item.label = &Text(label.Object(), 26, kInk);
  return top.Object();
}

GameObject& Languages(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LanguageSelectionPopup", parent);
  top.Stretch();
  LanguageSelectionPopup& p = top.Object().AddComponent<LanguageSelectionPopup>();
  p.SetSize(0.55f, 0.76f);
  p.titleText = &TitleObjects(p);
  // The same constant registers LanguageItem below, which keeps the popup and the registry on one
  // path.
  p.languageItemTemplate = kLanguageItemPath;
  p.selectedItemSprite = ui::MakeSprite("Graphic_Scroll_Item_Selected", {96, 96}, "Popups");
  ui::RectTransform& list = Box(top.Object(), "Languages", 0, 0, 1, 1);
  ui::GridLayoutGroup& grid = list.Object().AddComponent<ui::GridLayoutGroup>();
  // Two columns take 2 * 300 + 16 = 616 units. There is no scroll view around the grid, so the
  // popup's height has to hold all the rows: twelve languages make six, 6 * 62 + 5 * 10 = 422
  // units.
  grid.SetCellSize({300, 62});
  grid.SetSpacing({16, 10});
  grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  grid.SetChildAlignment(ui::TextAnchor::UpperCenter);
  p.languageItemParent = &list.Object();
  return top.Object();
}

}  // namespace

void RegisterSettingsTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(SettingsPopup::kTemplatePath, Settings);
  registry.Register(LanguageSelectionPopup::kTemplatePath, Languages);
  registry.Register(kLanguageItemPath, LanguageItem);
}

}  // namespace trelk::templates
