// The small hero widgets and the spell panel, for the other families to
// place; each lays itself out in proportion to the box it is given.
#include <algorithm>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/fit_label.h"
#include "screens/heroes/spell_display.h"
#include "screens/heroes/stat_widgets.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"

namespace trelk::templates::meta {

namespace {

namespace ui = platform::ui;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using platform::engine::GameObject;

// The two sheets that the sprite names below belong to. A sprite is asked for by sheet and name
// together, so a picture moved to the other sheet needs its calls changed as well.
constexpr const char* kMeta = "MetaScreens";
constexpr const char* kCommon = "CommonUI";
constexpr ui::Color kSoftWhite{0.88f, 0.92f, 1, 1};
constexpr ui::Color kGreen{0, 0.894f, 0.078f, 1};  // the upgrade green
constexpr ui::Color kInkText{0.16f, 0.20f, 0.32f, 1};
constexpr ui::Color kGateText{1, 0.78f, 0.35f, 1};

using cards::FittedText;

// Between fractions `from` and `to` of the parent's width, over its height.
ui::RectTransform& Column(GameObject& parent, std::string name, float from, float to, float padLeft = 0,
                          float padRight = 0) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors({from, 0}, {to, 1});
  rt.SetOffsetMin({padLeft, 0});
  rt.SetOffsetMax({-padRight, 0});
  return rt;
}

// Puts the child's top-left corner `x` to the right of and `y` below the parent's top-left corner.
// Canvas y grows upwards, hence the minus; callers can add up rows from the top in positive
// numbers.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

// A bar stretched over `rect`: track, fill and a "value / max" label.
UpgradeBar& Bar(ui::RectTransform& rect, const char* sheet, const char* fill) {
  GameObject& top = rect.Object();
  Picture(top, kCommon, "ProgressBar_Back", {64, 28}, true);
  auto& slider = top.AddComponent<ui::Slider>();
  // The slider only shows a value here: it takes no input and has no transition to play.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  // `rect` must already have its final size: the inset and the label's text size are worked out
  // once from this height and do not follow a later resize.
  const float h = rect.Size().y;
  // The rim left around the fill is 12% of the height, held between 2 and 4 units: a bar 10 high
  // gets 2, one 28 high gets 3.36 and one 40 high gets 4.
  const float inset = std::max(2.0f, std::min(4.0f, h * 0.12f));
  ui::RectTransform& area = Stretched(top, "FillArea", inset);
  ui::RectTransform& fillRect = ui::CreateUiObject(area.Object(), "Fill");
  // Both anchors lie on the left edge and the size delta is zero, so the fill starts with no
  // width. The slider gets this rect below to show its value with.
  fillRect.SetAnchors({0, 0}, {0, 1});
  fillRect.SetSizeDelta({0, 0});
  Picture(fillRect.Object(), sheet, fill, {64, 28}, true);
  slider.SetFillRect(&fillRect);
  // Enough coins: the whole bar turns green.
  ui::RectTransform& green = Stretched(top, "UpgradableBarGreen", inset);
  Picture(green.Object(), kCommon, "ProgressBar_Fill", {64, 28}, true);
  // Starts hidden. As a later child than the fill area, and of the same size, it covers the fill
  // at whatever value the slider stands.
  green.Object().SetActive(false);

  // The bar and its animator work on one slider and one label, so both must be pointed at the same
  // two objects. The label is created after the green overlay to stay readable on top of it.
  auto& animator = top.AddComponent<SliderAnimator>();
  animator.slider = &slider;
  auto& bar = top.AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.m_SliderAnimator = &animator;
  bar.upgradableObjects.emplace_back(&green.Object());

  ui::RectTransform& value = Stretched(top, "Value");
  value.SetOffsetMin({h * 0.3f, 0});
  value.SetOffsetMax({-h * 0.3f, 0});
  // Read at 12 units at least, however thin the bar.
  ui::Label& label = FittedText(value.Object(), std::max(12.0f, h * 0.66f), kWhite, ui::TextAnchor::MiddleCenter);
  bar.valueText = &label;
  animator.valueText = &label;
  // Called only once the slider, the animator, the green object and the label are all wired.
  bar.InitEmpty("");
  return bar;
}

// The value, and the change of the next level in green, at the right end
// of a stat line.
void ValueColumns(GameObject& line, StatDisplay& stat, ui::Label*& upgrade, float h, float valueFrom) {
  // The value ends 6 units short of the 0.79 mark and is right-aligned; the upgrade text starts at
  // the mark and is left-aligned, so the two meet there whatever their lengths. `upgrade` is a
  // reference to a pointer because the two kinds of stat line keep this label in fields of
  // different names.
  ui::RectTransform& value = Column(line, "Value", valueFrom, 0.79f, 0, 6);
  stat.valueText = &FittedText(value.Object(), h * 0.5f, kWhite, ui::TextAnchor::MiddleRight);
  ui::RectTransform& up = Column(line, "Upgrade", 0.79f, 1, 0, h * 0.25f);
  upgrade = &FittedText(up.Object(), h * 0.46f, kGreen, ui::TextAnchor::MiddleLeft);
}

}  // namespace

// Builds a line with an icon on the left, the label and its note up to the middle, and the value
// columns from there on. Everything is scaled from the height, so a wider line only gives the
// texts more room.
HeroStatDisplay& BuildHeroStatDisplay(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "HeroStatDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  GameObject& line = rect.Object();
  Picture(Stretched(line, "Back").Object(), kMeta, "Widgets_StatRow", {64, 40}, true);
  auto& stat = line.AddComponent<HeroStatDisplay>();
  const float h = size.y;
  // 3 units stay free above and below the icon's back, matching its 3 units from the left edge.
  const float side = h - 6;

  ui::RectTransform& iconBack = Place(line, "IconBack", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {3, 0}, {side, side});
  ui::Image& back = Picture(iconBack.Object(), kMeta, "Widgets_StatIconBack", {48, 48}, false);
  // Holds the second look of the icon's back. The stat gets this component, not the image, and can
  // switch the sprite through it without knowing the sprite names.
  auto& changer = iconBack.Object().AddComponent<SpriteOverrider>();
  changer.image = &back;
  changer.overrideSprite = ui::MakeSprite("Widgets_StatIconBack_Up", {48, 48}, kMeta);
  stat.iconBGChanger = &changer;
  ui::RectTransform& icon = Stretched(iconBack.Object(), "StatIcon", side * 0.14f);
  ui::Image& iconImage = icon.Object().AddComponent<ui::Image>();
  iconImage.SetRaycastTarget(false);
  iconImage.SetPreserveAspect(true);
  stat.statIcon = &iconImage;

  // The label, with its optional second part (a note) small under it, shown
  // only when it has words; the column centres whichever it shows.
  ui::RectTransform& labels = Column(line, "Labels", 0, 0.5f, side + 10, 4);
  auto& stack = labels.Object().AddComponent<ui::VerticalLayoutGroup>();
  stack.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  stack.SetChildControlWidth(true);
  stack.SetChildControlHeight(true);
  stack.SetChildForceExpandWidth(true);
  // Without forced expansion the rows keep their preferred heights of 0.5 and 0.32 of the line,
  // 0.82 together, and stay close to each other in the middle. With it they would spread over the
  // whole height.
  stack.SetChildForceExpandHeight(false);
  ui::RectTransform& label = ui::CreateUiObject(labels.Object(), "Label");
  label.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(h * 0.5f);
  stat.labelText = &FittedText(label.Object(), h * 0.42f, kWhite, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& label2 = ui::CreateUiObject(labels.Object(), "Label2");
  label2.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(h * 0.32f);
  stat.labelText2 = &FittedText(label2.Object(), h * 0.28f, kSoftWhite, ui::TextAnchor::MiddleLeft);
  auto& hider = labels.Object().AddComponent<HideWithEmptyText>();
  // Pairs the note's text with the object to hide. An inactive child takes no room in the layout
  // group, so the main label then moves to the middle by itself.
  hider.pairs.push_back({stat.labelText2, &label2.Object()});

  ValueColumns(line, stat, stat.levelUpgradeValueText, h, 0.5f);
  return stat;
}

// The plainer line of the spell panel: no icon, so the label may reach 0.55 of the width, and the
// value columns start there instead of at 0.5.
SpellViewStatDisplay& BuildSpellViewStatDisplay(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect =
      Place(parent, "SpellViewStatDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  GameObject& line = rect.Object();
  Picture(Stretched(line, "Back").Object(), kMeta, "Widgets_StatRow", {64, 40}, true);
  auto& stat = line.AddComponent<SpellViewStatDisplay>();
  const float h = size.y;
  ui::RectTransform& label = Column(line, "Label", 0, 0.55f, h * 0.4f, 4);
  stat.labelText = &FittedText(label.Object(), h * 0.44f, kWhite, ui::TextAnchor::MiddleLeft);
  ValueColumns(line, stat, stat.valueDifferenceText, h, 0.55f);
  return stat;
}

// Builds a dot of 18 by 18 whose preferred size in a layout group is the same. The dot component
// gets the layout entry to change its width with, up to 38 when selected.
SelectionDot& BuildSelectionDot(GameObject& parent) {
  ui::RectTransform& rect = Place(parent, "SelectionDot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {18, 18});
  GameObject& o = rect.Object();
  // Wired while inactive: the dot reads its layout entry when it wakes.
  o.SetActive(false);
  Picture(o, kMeta, "Widgets_SelectionDot", {32, 32}, true);
  auto& entry = o.AddComponent<ui::LayoutElement>();
  entry.SetPreferredWidth(18);
  entry.SetPreferredHeight(18);
  auto& dot = o.AddComponent<SelectionDot>();
  dot.layoutElement = &entry;
  dot.selectedWidth = 38;
  dot.nonSelectedScale = 0.75f;
  // Must stay after the wiring above, since waking the dot is what makes it read `layoutElement`.
  o.SetActive(true);
  return dot;
}

// Wraps a bar of the full size in the XP component. The bar comes from the same helper as the
// coins bar, so it also carries the hidden green overlay.
ExperienceBar& BuildExperienceBar(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "ExperienceBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto& xp = rect.Object().AddComponent<ExperienceBar>();
  xp.upgradeBar = &Bar(Place(rect.Object(), "XpBar", {0.5f, 0.5f}, {0, 0}, size), kMeta, "Widgets_XpFill");
  return xp;
}

// Lays the card out from plain numbers, not layout groups, so `size` must be the final one. For
// 400 x 150 with a bar: pad 12, icon 126, text from x = 150 and 238 wide, three rows of 42 each.
SpellDisplay& BuildSpellDisplay(GameObject& parent, ui::Vector2 size, bool withBar) {
  ui::RectTransform& rect = Place(parent, "SpellDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  GameObject& card = rect.Object();
  Picture(Stretched(card, "Back").Object(), kMeta, "Widgets_SpellCard", {96, 96}, true);
  auto& display = card.AddComponent<SpellDisplay>();
  display.spellDisplayType = SpellDisplayType::Hexagon;
  const float pad = std::max(6.0f, std::min(size.x, size.y) * 0.08f);
  // The icon is as tall as the padding allows but takes at most 34% of the width, so that a narrow
  // card still has room for its texts.
  const float side = std::min(size.y - 2 * pad, size.x * 0.34f);

  ui::RectTransform& slot = Place(card, "IconSlot", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {pad, 0}, {side, side});
  Picture(slot.Object(), kMeta, "Widgets_HexSlot", {96, 96}, false);
  ui::RectTransform& icon = Stretched(slot.Object(), "Icon", side * 0.1f);
  ui::Image& image = icon.Object().AddComponent<ui::Image>();
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  // No sprite is set here, so the image stays off rather than drawing an empty square.
  image.SetEnabled(false);
  display.icon = &image;

  // Right of the icon: the name, then the level pill and the cooldown, then
  // the coins bar when there is one.
  const float left = pad + side + pad;
  const float width = size.x - left - pad;
  // Without the bar the same height is shared by two rows, so the name, the pill and the clock all
  // grow by half.
  const float rows = withBar ? 3.0f : 2.0f;
  const float row = (size.y - 2 * pad) / rows;
  ui::RectTransform& name = TopLeft(card, "Name", left, pad, {width, row});
  display.spellNameText = &FittedText(name.Object(), row * 0.62f, kWhite, ui::TextAnchor::MiddleLeft);

  const float pillH = row * 0.86f;
  const float clock = row * 0.8f;
  // Room for a three-digit cooldown beside the clock comes first.
  const float gap = std::min(pad, 6.0f);
  const float numberW = row * 1.4f;
  // The pill would like 2.6 times its height, gives way to keep 1.4 rows for the number, but never
  // goes below 1.3 times its height. With the 400 x 150 card, three rows leave 133.6 and the pill
  // takes its full 93.9; two rows leave only 87.4, and it takes that instead of 140.9.
  const float pillW = std::max(pillH * 1.3f, std::min(pillH * 2.6f, width - 2 * gap - clock - numberW));
  ui::RectTransform& pill = TopLeft(card, "Level", left, pad + row + (row - pillH) / 2, {pillW, pillH});
  Picture(pill.Object(), kCommon, "Card_LevelPill", {64, 32}, true);
  ui::RectTransform& levelText = Stretched(pill.Object(), "LevelText");
  levelText.SetOffsetMin({pillH * 0.3f, 0});
  levelText.SetOffsetMax({-pillH * 0.3f, 0});
  display.levelDisplayText = &FittedText(levelText.Object(), pillH * 0.6f, kWhite, ui::TextAnchor::MiddleCenter);

  const float clockX = left + pillW + gap;
  ui::RectTransform& clockIcon = TopLeft(card, "CooldownIcon", clockX, pad + row + (row - clock) / 2, {clock, clock});
  Picture(clockIcon.Object(), kMeta, "Widgets_Cooldown", {40, 40}, false);
  ui::RectTransform& cost =
      TopLeft(card, "Cooldown", clockX + clock + gap, pad + row, {std::max(10.0f, left + width - clockX - clock - gap), row});
  display.costDisplayText = &FittedText(cost.Object(), row * 0.56f, kSoftWhite, ui::TextAnchor::MiddleLeft);

  // Without a bar `spellUpgradeBar` is not set here, so code using the display has to allow for
  // that.
  if (withBar) {
    const float barH = row * 0.78f;
    ui::RectTransform& barRect = TopLeft(card, "CoinsBar", left, pad + 2 * row + (row - barH) / 2, {width, barH});
    display.spellUpgradeBar = &Bar(barRect, kCommon, "ProgressBar_Fill_Yellow");
  }
  return display;
}

// Builds the panel from back to front: the background button, the card and info button, the bottom
// row, the stat lines and last the description. Creation order is drawing order, so a new part
// belongs at the place where it should be covered or cover others. The gate, the sample line and
// the description start hidden.
SpellStatsPopup& BuildSpellStatsPanel(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "SpellStatsPopup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  GameObject& top = rect.Object();
  auto& panel = top.AddComponent<SpellStatsPopup>();
  const float pad = std::max(8.0f, std::min(size.x, size.y) * 0.035f);

  // First, so that everything else is above it: a press beside the
  // controls closes the description.
  ui::RectTransform& backRect = Stretched(top, "Background");
  ui::Image& back = Picture(backRect.Object(), kMeta, "Widgets_PanelBack", {96, 96}, true);
  back.SetRaycastTarget(true);
  ui::Button& background = parts::AddPlainButton(backRect.Object());
  background.SetTargetGraphic(&back);
  background.SetTransition(ui::Selectable::Transition::None);
  panel.backgroundButton = &background;

  // The clamps keep the controls usable on small panels and modest on large ones. At 480 x 560,
  // the info button is held at 52 instead of 56 and the card at 150 instead of 168.
  const float infoSide = std::clamp(size.y * 0.1f, 32.0f, 52.0f);
  const float cardH = std::clamp(size.y * 0.3f, 80.0f, 150.0f);
  // Three pads are taken off: left of the card, between the card and the info button, and right of
  // that button.
  ui::RectTransform& cardBox = TopLeft(top, "Card", pad, pad, {size.x - 3 * pad - infoSide, cardH});
  SpellDisplay& card = BuildSpellDisplay(cardBox.Object(), cardBox.Size(), true);
  panel.spellDisplay = &card;

  ui::RectTransform& info = Place(top, "InfoButton", {1, 1}, {1, 1}, {1, 1}, {-pad, -pad}, {infoSide, infoSide});
  ui::Image& infoFace = Picture(info.Object(), kMeta, "Widgets_InfoButton", {48, 48}, false);
  infoFace.SetRaycastTarget(true);
  ui::Button& infoButton = parts::AddButton(info.Object());
  infoButton.SetTargetGraphic(&infoFace);
  panel.infoButton = &infoButton;

  // The bottom row: the upgrade button, or the gate's text in its place.
  const float buttonH = std::clamp(size.y * 0.14f, 44.0f, 68.0f);
  // Half the panel's width, but at least 220, and never more than the panel has between its pads;
  // the last limit wins on a narrow panel.
  const float buttonW = std::min(size.x - 2 * pad, std::max(220.0f, size.x * 0.5f));
  ui::RectTransform& button =
      Place(top, "UpgradeButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, pad}, {buttonW, buttonH});
  ui::Image& face = Picture(button.Object(), kCommon, "Button_Green", {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& upgrade = parts::AddButton(button.Object());
  upgrade.SetTargetGraphic(&face);
  panel.upgradeButton = &upgrade;
  const float coin = buttonH * 0.62f;
  ui::RectTransform& coinRect =
      Place(button.Object(), "Currency", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {buttonH * 0.35f, 2}, {coin, coin});
  ui::Image& coinImage = Picture(coinRect.Object(), kCommon, "currency_Coins", {64, 64}, false);
  coinImage.SetPreserveAspect(true);
  // The component sits on the coin's object, while its amount text is a separate object beside it,
  // wired below once it exists.
  auto& currency = coinRect.Object().AddComponent<CurrencyDisplay>();
  currency.currencyImage = &coinImage;
  panel.upgradeCurrencyDisplay = &currency;
  const float priceW = buttonH * 1.1f;
  ui::RectTransform& buttonLabel = Stretched(button.Object(), "Label");
  // The label begins after the coin and the price. With a button 68 high, the coin starts at 23.8
  // and is 42.2 wide, the price runs from 70 to 144.8, and the label starts at 146.8. Changing
  // `coin` or `priceW` moves all of these together.
  buttonLabel.SetOffsetMin({buttonH * 0.35f + coin + 6 + priceW, 4});
  buttonLabel.SetOffsetMax({-buttonH * 0.35f, 0});
  FittedText(buttonLabel.Object(), buttonH * 0.42f, kWhite, ui::TextAnchor::MiddleCenter);
  // The price beside the coin; plain, after the label, so that the button's
  // text goes to the label.
  ui::RectTransform& priceRect = Place(button.Object(), "Price", {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                       {buttonH * 0.35f + coin + 4, 2}, {priceW, buttonH * 0.7f});
  ui::Label& priceText = FittedText(priceRect.Object(), buttonH * 0.38f, kWhite, ui::TextAnchor::MiddleLeft);
  priceText.SetRichText(false);
  currency.amountText = &priceText;

  // Shares the bottom band with the upgrade button, at the same height and distance from the edge,
  // but spans the full width between the pads. It starts hidden while the button starts shown; the
  // two would overlap if both were on.
  ui::RectTransform& gate =
      Place(top, "CannotUpgrade", {0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2 * pad, buttonH});
  Picture(Stretched(gate.Object(), "Back").Object(), kMeta, "Widgets_StatRow", {64, 40}, true);
  const float lock = buttonH * 0.7f;
  ui::RectTransform& lockRect =
      Place(gate.Object(), "Lock", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {buttonH * 0.2f, 0}, {lock, lock});
  Picture(lockRect.Object(), kMeta, "Widgets_Gate", {40, 40}, false);
  ui::RectTransform& gateText = Stretched(gate.Object(), "Text");
  gateText.SetOffsetMin({buttonH * 0.3f + lock, 0});
  gateText.SetOffsetMax({-buttonH * 0.3f, 0});
  panel.cannotUpgradeText = &FittedText(gateText.Object(), buttonH * 0.38f, kGateText, ui::TextAnchor::MiddleCenter);
  panel.cannotUpgradeObject = &gate.Object();
  gate.Object().SetActive(false);

  // The stat lines between the card and the bottom row.
  const float listTop = pad + cardH + pad;
  // What remains between the card and the bottom row, with one pad above that row and one below
  // it. The floor at zero keeps a very short panel from giving the list a negative height.
  const float listH = std::max(0.0f, size.y - listTop - buttonH - 2 * pad);
  const float lineW = size.x - 2 * pad;
  const float lineH = std::clamp(listH / 4.4f, 26.0f, 44.0f);
  ui::RectTransform& list = TopLeft(top, "Stats", pad, listTop, {lineW, listH});
  auto& column = list.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(std::max(3.0f, lineH * 0.14f));
  // The group only stacks the lines; their size is the one the builder gives them.
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  column.SetChildAlignment(ui::TextAnchor::UpperCenter);
  panel.statDisplayParent = &list;
  // The sizes are captured by value because the panel keeps this function after the locals here
  // are gone. Lines made later therefore have the size worked out now.
  panel.statLineBuilder = [lineW, lineH](GameObject& p) -> SpellViewStatDisplay& {
    return BuildSpellViewStatDisplay(p, {lineW, lineH});
  };
  // The sample the lines look like, kept off and out of the list.
  SpellViewStatDisplay& sample = BuildSpellViewStatDisplay(top, {lineW, lineH});
  sample.Object().SetActive(false);
  panel.statDisplayTemplate = &sample;

  // Last, above the lines: the description under the info button.
  const float bubbleW = std::min(size.x - 2 * pad, std::max(260.0f, size.x * 0.72f));
  const float bubbleH = 80;
  ui::RectTransform& bubble =
      Place(top, "Description", {1, 1}, {1, 1}, {1, 1}, {-pad + 4, -(pad + infoSide - 2)}, {bubbleW, bubbleH});
  Picture(bubble.Object(), kMeta, "Widgets_Bubble", {128, 72}, true);
  // The bubble grows with its text, from the info button down.
  auto& fill = bubble.Object().AddComponent<ui::VerticalLayoutGroup>();
  fill.SetPadding({20, 20, 22, 16});
  fill.SetChildControlWidth(true);
  fill.SetChildControlHeight(true);
  fill.SetChildForceExpandWidth(true);
  fill.SetChildForceExpandHeight(false);
  bubble.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  ui::RectTransform& words = ui::CreateUiObject(bubble.Object(), "Text");
  ui::Label& description = parts::Text(words.Object(), std::clamp(size.y * 0.045f, 15.0f, 22.0f), kInkText,
                                       ui::TextAnchor::UpperLeft);
  // The width is fixed, so long text has to wrap for the fitter to have more height to follow.
  description.SetHorizontalOverflow(ui::Label::Overflow::Wrap);
  panel.spellDescriptionText = &description;
  panel.spellDescriptionObject = &bubble.Object();
  bubble.Object().SetActive(false);
  return panel;
}

// Registers no path: these widgets are built by direct calls, which pass a size that a registered
// factory, given only an engine and a parent, would not receive.
void RegisterHeroWidgetTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::meta
