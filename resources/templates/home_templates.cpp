// The home screen in the built-in art: a navy top bar with the player's card
// on the left, the two currencies in dark pills and the shop, settings and
// community buttons on the right; the pages on cream panels between the
// bars; the bottom row of eight page buttons with icons, labels and red badges,
// the selected one wider with a yellow line under it, and the back button
// that replaces the row on the other pages. Sizes are in canvas units of a
// 1280 x 720 reference screen.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "screens/home/top_bar.h"
#include "screens/profile/profile_area.h"
#include "screens/social/inbox.h"
#include "ui/animation/sprite_animation.h"
#include "ui/media/sound_effects.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/element_effects.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/safe_area.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kClear;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::TemplateRegistry;
using trelk::gameconfig::CurrencyType;

constexpr const char* kSheet = "CommonUI";
constexpr float kTopBarHeight = 84;
constexpr float kNavHeight = 116;
constexpr float kButtonWidth = 144;
constexpr float kSelectedWidth = 240;

ui::Image& Picture(GameObject& o, const std::string& sprite, ui::Vector2 size, bool sliced = false,
                   const char* sheet = kSheet) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetRaycastTarget(false);
  return img;
}

// A coloured button with a label.
ui::Button& LabelledButton(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 position,
                           ui::Vector2 size, const char* sprite, const std::string& text, float fontSize = 24) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, position, size);
  ui::Image& face = Picture(rt.Object(), sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label", 6);
  Text(label.Object(), fontSize, kWhite).SetText(text);
  // The bar's buttons are small; another language's word may be longer.
  label.Object().AddComponent<FitTextToWidth>();
  return b;
}

// An invisible button over the whole parent, off until a lock turns it on.
ui::Button& ClickCatcher(GameObject& parent) {
  ui::RectTransform& rt = Stretched(parent, "NonInteractable");
  ui::Image& img = rt.Object().AddComponent<ui::Image>();
  img.SetColor(kClear);
  ui::Button& b = parts::AddPlainButton(rt.Object());
  b.SetTransition(ui::Selectable::Transition::None);
  rt.Object().SetActive(false);
  return b;
}

// ---------------------------------------------------------------- top bar

GameObject& TopBarElementTemplate(const TemplateRegistry& /*registry*/, Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "TopBarElement", parent);
  // Two of them and their gap fit between the profile card and the inbox
  // button of a bar 1280 wide, the narrowest the canvas gets.
  top.SetSizeDelta({200, 58});
  Picture(top.Object(), "Panel_Dark", {96, 96}, true);
  ui::RectTransform& rect = ui::CreateUiObject(top.Object(), "CurrencyDisplay");
  rect.Stretch();
  rect.SetOffsetMin({6, 0});
  rect.SetOffsetMax({-6, 0});
  // A boosted currency trades its icon for the boost's marker.
  auto& shown = rect.Object().AddComponent<BoostableCurrencyDisplay>();
  LayOutCurrencyDisplay(shown);
  // A gain counts up in the pill's own amount: a second number beside it
  // would read as another balance.
  auto& counter = top.Object().AddComponent<CurrencyAnimator>();
  counter.currencyAmountText = shown.amountText;
  counter.waitTimeBeforeAddingCurrency = 0.3f;
  auto& element = top.Object().AddComponent<TopBarElement>();
  element.currencyDisplay = static_cast<CurrencyDisplay*>(&shown);
  element.currencyAnimator = &counter;
  return top.Object();
}

// The inbox button: an envelope with the number of messages held in a pill.
MessageDialogOpener& MessagesOpener(GameObject& bar) {
  ui::RectTransform& rt = Place(bar, "MessagesButton", {1, 0.5f}, {-375, 0}, {58, 60});
  ui::Image& face = Picture(rt.Object(), "Button_Orange", {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(rt.Object());
  button.SetTargetGraphic(&face);
  Picture(Stretched(rt.Object(), "Envelope", 8).Object(), "Inbox_Unread", {64, 64}, false, "SocialScreens")
      .SetPreserveAspect(true);
  auto& opener = button.Object().AddComponent<MessageDialogOpener>();
  opener.button = &button;
  ui::RectTransform& pill = Place(button.Object(), "Count", {1, 1}, {-2, -4}, {36, 26});
  Picture(pill.Object(), "Badge_New", {64, 40}, true);
  opener.messageCountText = &Text(Stretched(pill.Object(), "Text").Object(), 18, kWhite);
  opener.countBadge = &pill.Object();
  return opener;
}

// The bar's panel, reaching past the safe area to the screen edges it
// touches, under a notch too.
void EdgeToEdgeBackdrop(GameObject& bar) {
  ui::RectTransform& back = Stretched(bar, "Backdrop");
  Picture(back.Object(), "Panel_Dark", {96, 96}, true);
  back.Object().AddComponent<SafeAreaCanceller>();
}

// A row that places its children at their own sizes.
void SizeKeepingRow(GameObject& o, float spacing, ui::TextAnchor alignment) {
  auto& row = o.AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(spacing);
  row.SetChildControlWidth(false);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  row.SetChildAlignment(alignment);
}

TopBarPanel& TopBar(GameObject& dialog) {
  ui::RectTransform& top = Place(dialog, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
  EdgeToEdgeBackdrop(top.Object());
  auto& bar = top.Object().AddComponent<TopBarPanel>();

  ui::RectTransform& currencies = ui::CreateUiObject(top.Object(), "Currencies");
  currencies.SetAnchors({0.355f, 0}, {0.678f, 1});
  currencies.SetOffsetMin({0, 0});
  currencies.SetOffsetMax({0, 0});
  SizeKeepingRow(currencies.Object(), 8, ui::TextAnchor::MiddleCenter);
  bar.currencyLayoutParent = &currencies;

  ui::RectTransform& animated = ui::CreateUiObject(top.Object(), "AnimatedCurrencies");
  animated.SetOffsetMin({0, 0});
  animated.SetOffsetMax({0, 0});
  bar.animatedCurrencyParent = &animated;

  // The buttons in a row against the right end, so that one not shown
  // (the community page where nothing opens it) leaves no gap.
  ui::RectTransform& buttons = Place(top.Object(), "Buttons", {1, 0.5f}, {-174, 0}, {328, 60});
  SizeKeepingRow(buttons.Object(), 12, ui::TextAnchor::MiddleRight);
  bar.shopPanelButton = &LabelledButton(buttons.Object(), "ShopButton", {0, 0.5f}, {0, 0}, {96, 60}, "Button_Green",
                                        "Shop");
  bar.facebookButton = &LabelledButton(buttons.Object(), "SocialButton", {0, 0.5f}, {0, 0}, {108, 60}, "Button_Blue",
                                       "Community", 18);
  bar.settingsButton = &LabelledButton(buttons.Object(), "SettingsButton", {0, 0.5f}, {0, 0}, {100, 60},
                                       "Button_Grey", "Settings", 18);
  bar.dialogOpeners.emplace_back(&MessagesOpener(top.Object()));
  // Last: over everything of the bar while it is locked.
  bar.nonInteractableButton = &ClickCatcher(top.Object());
  return bar;
}

GameObject& MainDialogTemplate(const TemplateRegistry& /*registry*/, Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MainDialog", parent);
  top.Stretch();
  auto& dialog = top.Object().AddComponent<MainDialog>();
  dialog.audioClip = "main_theme";

  // The bars, the profile card and every page's content keep inside the
  // safe area; the page row and the bars' panels reach the screen's edges.
  ui::RectTransform& safe = Stretched(top.Object(), "SafeArea");
  safe.Object().AddComponent<SafeAreaSetter>();

  // The pages side by side in a row as wide as all of them, one in view;
  // the player swipes it from one to the next. The row's padding and gaps
  // are the side insets, so each page fills the safe area when in view.
  ui::RectTransform& pageArea = Stretched(safe.Object(), "PageArea");
  pageArea.SetOffsetMin({0, kNavHeight + 4});
  pageArea.SetOffsetMax({0, -kTopBarHeight - 4});
  ui::RectTransform& view = Stretched(pageArea.Object(), "PageView");
  auto& edges = view.Object().AddComponent<SafeAreaCanceller>();
  // Catches a swipe that starts where no page shows anything to press.
  auto& catcher = view.Object().AddComponent<ui::Image>();
  catcher.SetColor(kClear);
  ui::RectTransform& pages = Place(view.Object(), "PanelParent", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  pages.Object().AddComponent<ui::HorizontalLayoutGroup>();
  auto& row = view.Object().AddComponent<PageScrollHandler>();
  row.panelParent = &pages;
  row.safeAreaCanceller = &edges;
  auto& swipe = view.Object().AddComponent<PageScroller>();
  swipe.pageChangeHandler = &row;
  swipe.dragTargetTransform = &pages;
  dialog.panelParent = &pages;
  dialog.pageScroll = &row;

  dialog.topBar = &TopBar(safe.Object());
  dialog.playerProfileArea = &meta::BuildPlayerProfileArea(safe.Object());

  ui::RectTransform& nav = Place(safe.Object(), "NavAreaParent", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kNavHeight});
  dialog.navAreaParent = &nav;
  return top.Object();
}

// ---------------------------------------------------------------- navigation

struct NavPage {
  PanelType type;
  const char* icon;
  const char* sheet;
};

// The selected tab's light: "appear" raises it over Tab_Glow_1 to _6 and
// keeps the last, "disappear" lowers it back to the dark Tab_Glow_0.
std::vector<SpriteAnimationClip> TabGlowClips() {
  auto clip = [](const char* name, std::initializer_list<int> frames) {
    SpriteAnimationClip c;
    c.name = name;
    c.frameRate = 16;
    for (int f : frames) c.sprites.push_back(ui::MakeSprite("Tab_Glow_" + std::to_string(f), {160, 112}, kSheet));
    return c;
  };
  return {clip("appear", {1, 2, 3, 4, 5, 6}), clip("disappear", {5, 4, 3, 2, 1, 0})};
}

GameObject& NavigationAreaTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "NavigationArea", parent);
  top.Stretch();
  EdgeToEdgeBackdrop(top.Object());
  auto& nav = top.Object().AddComponent<NavigationArea>();
  auto& source = top.Object().AddComponent<SoundSource>();
  auto& sound = top.Object().AddComponent<SoundEffectController>();
  sound.audioSource = &source;
  sound.audioClipNames = {"button_click"};
  nav.soundEffectController = &sound;

  ui::RectTransform& rowArea = Stretched(top.Object(), "PanelButtons");
  nav.panelButtonsCanvas = &rowArea.Object().AddComponent<ui::CanvasGroup>();
  ui::RectTransform& rowRect = ui::CreateUiObject(rowArea.Object(), "Row");
  rowRect.SetAnchors({0.5f, 0}, {0.5f, 1});
  rowRect.SetPivot({0.5f, 0.5f});
  // One button of the eight is the wide selected one.
  rowRect.SetSizeDelta({kButtonWidth * 7 + kSelectedWidth, 0});
  auto& layout = rowRect.Object().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(true);
  auto& bar = rowRect.Object().AddComponent<MenuBarPanel>();

  const NavPage pages[] = {
      {PanelType::Shop, "Chest_Rare", kSheet},      {PanelType::Deck, "Star_Full", kSheet},
      {PanelType::Main, "mode_PvELevel", kSheet},   {PanelType::Map, "Pve_NavMap", "ProgressScreens"},
      {PanelType::Tournament, "mode_Lives", kSheet},
      {PanelType::Friends, "emptyPlayer", "AllianceAndPlayerIcons"},
      {PanelType::Clan, "Star_Red_Profile", "AllianceAndPlayerIcons"},          {PanelType::ModeSelector, "mode_DeathMatch", kSheet},
  };
  for (const NavPage& page : pages) {
    const std::string name(PanelTypeName(page.type));
    ui::RectTransform& rt = ui::CreateUiObject(rowRect.Object(), name + "Button");
    auto& cell = rt.Object().AddComponent<ui::LayoutElement>();
    cell.SetPreferredWidth(kButtonWidth);
    cell.SetPreferredHeight(kNavHeight);
    ui::Image& face = Picture(rt.Object(), "Tab_Inactive", {120, 56}, true);
    face.SetColor({1, 1, 1, 0.35f});
    face.SetRaycastTarget(true);
    ui::Button& button = parts::AddButton(rt.Object());
    button.SetTargetGraphic(&face);
    // Under the icon and label; dark until the bar first selects the button.
    ui::Image& light = Stretched(rt.Object(), "Highlight").Object().AddComponent<ui::Image>();
    light.SetRaycastTarget(false);
    light.SetEnabled(false);
    // On the button itself, so that it can play again as the button comes back.
    auto& lightClips = rt.Object().AddComponent<UISpriteAnimation>();
    lightClips.image = &light;
    lightClips.playAutomatically = false;
    lightClips.clips = TabGlowClips();

    ui::RectTransform& content = Stretched(rt.Object(), "Content", 4);
    auto& contentCell = content.Object().AddComponent<ui::LayoutElement>();
    ui::RectTransform& icon = Place(content.Object(), "Icon", {0.5f, 1}, {0, -38}, {64, 64});
    ui::Image& iconImage = Picture(icon.Object(), page.icon, {64, 64}, false, page.sheet);
    iconImage.SetPreserveAspect(true);
    ui::RectTransform& labelRect = Place(content.Object(), "Label", {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 34});
    ui::Label& label = Text(labelRect.Object(), 22, kWhite);
    label.SetText(name);
    labelRect.Object().AddComponent<FitTextToWidth>();
    ui::RectTransform& badge = Place(content.Object(), "Badge", {0.5f, 1}, {34, -12}, {28, 28});
    Picture(badge.Object(), "Badge_Red", {40, 40});
    badge.Object().SetActive(false);

    auto& panelButton = rt.Object().AddComponent<PanelButton>();
    panelButton.button = &button;
    panelButton.m_Type = page.type;
    panelButton.notificationObject = &badge.Object();
    nav.panelButtons.push_back(&panelButton);

    // The page button switches; the menu button only grows and shrinks.
    auto& menuButton = rt.Object().AddComponent<MenuButton>();
    menuButton.label = &label;
    menuButton.layoutElement = &cell;
    menuButton.buttonContentLayout = &contentCell;
    menuButton.notificationObject = &badge.Object();
    menuButton.spriteAnimation = &lightClips;
    menuButton.m_Type = page.type;
    bar.panelButtons.push_back(&menuButton);
  }

  // The line under the selected button: last in the row and out of its
  // layout, so that it counts from the row's left edge and the buttons keep
  // their places.
  ui::RectTransform& indicator = Place(rowRect.Object(), "SelectedIndicator", {0, 0}, {0, 0}, {0.5f, 0}, {0, 4},
                                       {kSelectedWidth, 8});
  indicator.Object().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  Picture(indicator.Object(), "ProgressBar_Fill_Yellow", {64, 28}, true);
  ui::RectTransform& shine = Place(indicator.Object(), "Sheen", {0, 0.5f}, {0, 0}, {40, 8});
  ui::Image& shineImage = shine.Object().AddComponent<ui::Image>();
  shineImage.SetColor({1, 1, 1, 0.6f});
  shineImage.SetRaycastTarget(false);
  auto& sheen = shine.Object().AddComponent<GUISheen>();
  sheen.m_Rect = &shine;
  sheen.parent = &indicator;
  sheen.playConstantly = false;
  bar.selectedIndicator = &indicator;

  ui::RectTransform& backArea = Stretched(top.Object(), "Back");
  nav.backButtonCanvas = &backArea.Object().AddComponent<ui::CanvasGroup>();
  ui::Button& back = LabelledButton(backArea.Object(), "BackButton", {0, 0.5f}, {110, 0}, {180, 72}, "Button_Orange",
                                    "Back", 28);
  nav.backButton = &back;
  return top.Object();
}


// A currency's icon with a green "x2" pill: the currency is boosted.
GameObject& BoostMarker(Engine& e, GameObject* parent, CurrencyType type) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BoostMarker", parent);
  top.Stretch();
  Picture(top.Object(), "currency_" + std::string(trelk::gameconfig::CurrencyTypeName(type)), {64, 64})
      .SetPreserveAspect(true);
  ui::RectTransform& pill = Place(top.Object(), "Boost", {1, 0}, {-4, 8}, {40, 24});
  Picture(pill.Object(), "Badge_New", {64, 40}, true);
  Text(Stretched(pill.Object(), "Text").Object(), 16, kWhite).SetText("x2");
  return top.Object();
}

}  // namespace

void RegisterHomeTemplates(TemplateRegistry& registry) {
  const TemplateRegistry* r = &registry;
  registry.Register(AbstractMainDialog::kTemplatePath,
                    [r](Engine& e, GameObject* parent) -> GameObject& { return MainDialogTemplate(*r, e, parent); });
  registry.Register(MainDialog::kNavigationAreaPath, NavigationAreaTemplate);
  registry.Register(TopBarElement::kTemplatePath,
                    [r](Engine& e, GameObject* parent) -> GameObject& { return TopBarElementTemplate(*r, e, parent); });
  for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Premium, CurrencyType::HeroPiece,
                            CurrencyType::PlayerXP, CurrencyType::SkinPiece, CurrencyType::Keys,
                            CurrencyType::Tickets}) {
    registry.Register(std::string(BoostableCurrencyDisplay::kMarkerPathPrefix) +
                          std::string(trelk::gameconfig::CurrencyTypeName(type)),
                      [type](Engine& e, GameObject* parent) -> GameObject& { return BoostMarker(e, parent, type); });
  }
}

}  // namespace trelk::templates
