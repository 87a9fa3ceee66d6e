// The hero card, the owned hero's card and the player card, laid out in
// proportion to the box each caller gives, in the "CommonUI" art.
#include "resources/templates/card_templates.h"

#include <algorithm>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/rect_mask.h"

namespace trelk::templates::cards {

platform::ui::Label& FittedText(platform::engine::GameObject& o, float size, platform::ui::Color colour,
                                platform::ui::TextAnchor align) {
  namespace ui = platform::ui;
  o.AddComponent<ui::RectMask2D>();
  platform::engine::GameObject& holder = parts::Stretched(o, "Text").Object();
  ui::Label& label = parts::Text(holder, size, colour, align);
  label.SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  auto& fit = holder.AddComponent<FitLabelWidth>();
  fit.label = &label;
  fit.maxFontSize = size;
  fit.minFontSize = std::min(size, std::max(9.0f, size * 0.55f));
  return label;
}

namespace {

namespace ui = platform::ui;
using parts::kWhite;
using parts::Place;
using parts::Stretched;
using platform::engine::GameObject;

constexpr const char* kSheet = "CommonUI";
constexpr int kRarities = 4;
constexpr ui::Color kSoftWhite{0.86f, 0.9f, 1, 1};
constexpr ui::Color kTrophyText{1, 0.86f, 0.35f, 1};

ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, bool sliced) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, kSheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetRaycastTarget(false);
  return img;
}

HideWithEmptyText& Hider(GameObject& card) {
  auto* hider = card.GetComponent<HideWithEmptyText>();
  return hider != nullptr ? *hider : card.AddComponent<HideWithEmptyText>();
}

// Top-left based placement inside a parent: x, y from the parent's top-left
// corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

// A bar stretched over `rect`: track, fill, green fill when upgradable. The
// caller places the rectangle.
UpgradeBar& Bar(ui::RectTransform& rect, const char* fillSprite) {
  GameObject& top = rect.Object();
  Picture(top, "ProgressBar_Back", {64, 28}, true);
  auto& slider = top.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  const float inset = std::max(2.0f, std::min(4.0f, rect.Size().y * 0.12f));
  ui::RectTransform& area = Stretched(top, "FillArea", inset);
  // The fill follows the mask of the list it is in, when one gives it.
  area.Object().AddComponent<CustomRectMask>();
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), fillSprite, {64, 28}, true);
  slider.SetFillRect(&fill);

  // Full and upgradable: the whole bar turns green.
  ui::RectTransform& green = Stretched(top, "UpgradableBarGreen", inset);
  Picture(green.Object(), "ProgressBar_Fill", {64, 28}, true);
  green.Object().SetActive(false);

  auto& animator = top.AddComponent<SliderAnimator>();
  animator.slider = &slider;
  auto& bar = top.AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.m_SliderAnimator = &animator;
  bar.upgradableObjects.emplace_back(&green.Object());
  bar.InitEmpty("");
  return bar;
}

// The bar's count, over the fill.
ui::Label& BarLabel(UpgradeBar& bar, float height) {
  ui::RectTransform& rect = Stretched(bar.Object(), "Value");
  rect.SetOffsetMin({height * 0.3f, 0});
  rect.SetOffsetMax({-height * 0.3f, 0});
  // Read at 12 units at least, however thin the bar.
  ui::Label& label = FittedText(rect.Object(), std::max(12.0f, height * 0.72f), kWhite, ui::TextAnchor::MiddleCenter);
  bar.valueText = &label;
  if (SliderAnimator* animator = bar.m_SliderAnimator.Get()) animator->valueText = &label;
  return label;
}

// A pill holding a short text (the level).
ui::Label& Pill(ui::RectTransform& pill) {
  Picture(pill.Object(), "Card_LevelPill", {64, 32}, true);
  const float h = pill.Size().y;
  // Inside the yellow rim, which sits a little above the pill's middle (its
  // shadow is below): a script that reaches below the line, as Arabic does,
  // stays off the rim, and the rounded ends keep clear of the first and last
  // letters.
  ui::RectTransform& text = Stretched(pill.Object(), "LevelText");
  text.SetOffsetMin({h * 0.28f, h * 0.2f});
  text.SetOffsetMax({-h * 0.28f, -h * 0.16f});
  // Read at 12 units at least: on a small pill the letters reach into the
  // rim rather than shrink out of sight.
  const float size = std::max(12.0f, h * 0.56f);
  ui::Label& label = FittedText(text.Object(), size, kWhite, ui::TextAnchor::MiddleCenter);
  label.Object().GetComponent<FitLabelWidth>()->minFontSize = std::min(size, std::max(12.0f, size * 0.5f));
  return label;
}

struct HeroParts {
  float side = 0;  // the icon's
  float iconTop = 0;
  ui::RectTransform* icon = nullptr;
  ui::Image* slot = nullptr;
  ui::Image* rim = nullptr;
};

// The icon in its dark slot with the rarity rim over it, a square of `side`
// whose top edge is `top` below the card's, centred across.
HeroParts Icon(GameObject& card, HeroDisplay& display, float side, float top) {
  ui::RectTransform& box = Place(card, "IconFrame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {side, side});
  ui::Image& slot = Picture(Stretched(box.Object(), "Slot").Object(), "Card_IconSlot", {64, 64}, true);
  ui::RectTransform& icon = Stretched(box.Object(), "HeroIcon", std::max(3.0f, side * 0.06f));
  ui::Image& image = icon.Object().AddComponent<ui::Image>();
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  // Off until a hero is shown: an icon without a picture draws blank.
  image.SetEnabled(false);
  display.heroIcon = &image;
  ui::Image& rim = Picture(Stretched(box.Object(), "Rim").Object(), "Card_IconRim", {64, 64}, true);
  return {side, top, &box, &slot, &rim};
}

// Four gem sockets centred on the icon's lower edge, a gem lit in each up to
// the rarity; the gems and the icon's rim take the rarity colour.
RarityDisplay& RarityRow(GameObject& card, const HeroParts& hero) {
  const float pip = std::max(10.0f, hero.side * 0.17f);
  const float step = pip * 1.08f;
  ui::RectTransform& row = Place(card, "Rarity", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                 {0, -(hero.iconTop + hero.side)}, {step * kRarities, pip});
  auto& rarity = row.Object().AddComponent<RarityDisplay>();
  for (int i = 0; i < kRarities; ++i) {
    const float x = step * (static_cast<float>(i) + 0.5f);
    ui::RectTransform& socket = Place(row.Object(), "Socket" + std::to_string(i), {0, 0.5f}, {x, 0}, {pip, pip});
    Picture(socket.Object(), "Card_PipSocket", {32, 32}, false);
    ui::RectTransform& gem = Stretched(socket.Object(), "Gem" + std::to_string(i));
    ui::Image& image = Picture(gem.Object(), "Card_Pip", {32, 32}, false);
    rarity.rarityIndicators.push_back(&gem.Object());
    rarity.levelColoredElements.push_back(&image);
    gem.Object().SetActive(false);
  }
  rarity.levelColoredElements.push_back(hero.rim);
  return rarity;
}

// The frame and the button over the whole card.
ui::Button& CardFace(GameObject& card) {
  ui::Image& face = Picture(Stretched(card, "Frame").Object(), "Card_Frame", {96, 96}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddPlainButton(card);
  button.SetTargetGraphic(&face);
  button.SetTransition(ui::Selectable::Transition::None);
  return button;
}

float PadOf(ui::Vector2 size) { return std::max(4.0f, std::min(size.x, size.y) * 0.06f); }

// The name between `top` and `bottom` below the card's top edge.
ui::Label& NameText(GameObject& card, float pad, float top, float bottom, float cardHeight) {
  ui::RectTransform& rect =
      Place(card, "HeroName", {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * pad, std::max(8.0f, bottom - top)});
  return FittedText(rect.Object(), std::clamp(cardHeight * 0.13f, 12.0f, 30.0f), kWhite,
                    ui::TextAnchor::MiddleCenter);
}

}  // namespace

HeroDisplay& BuildHeroDisplay(GameObject& parent, ui::Vector2 size, bool withName) {
  ui::RectTransform& rect = ui::CreateUiObject(parent, "HeroDisplay");
  rect.SetSizeDelta(size);
  GameObject& card = rect.Object();
  const float pad = PadOf(size);
  if (!withName) {
    // A bare portrait: the icon fills the box, and it is the button.
    auto& display = card.AddComponent<HeroDisplay>();
    const float side = std::min(size.x, size.y);
    const HeroParts hero = Icon(card, display, side, (size.y - side) / 2);
    hero.slot->SetRaycastTarget(true);
    ui::Button& button = parts::AddPlainButton(card);
    button.SetTargetGraphic(hero.slot);
    button.SetTransition(ui::Selectable::Transition::None);
    display.profileButton = &button;
    return display;
  }
  ui::Button& button = CardFace(card);
  auto& display = card.AddComponent<HeroDisplay>();
  display.profileButton = &button;
  const float side = std::max(16.0f, std::min(size.x - 2 * pad, size.y * 0.72f - pad));
  const HeroParts hero = Icon(card, display, side, pad);
  display.rarityDisplay = &RarityRow(card, hero);
  const float pip = std::max(10.0f, side * 0.17f);
  display.heroNameText = &NameText(card, pad, pad + side + pip * 0.5f, size.y - pad, size.y);
  return display;
}

PlayerHeroDisplay& BuildDeckIcon(GameObject& slot, bool withRim) {
  PlayerHeroDisplay& display = slot.AddComponent<PlayerHeroDisplay>();
  Picture(Stretched(slot, "Slot").Object(), "Card_IconSlot", {64, 64}, true);
  ui::Image& icon = Stretched(slot, "HeroIcon", 2).Object().AddComponent<ui::Image>();
  icon.SetRaycastTarget(false);
  icon.SetPreserveAspect(true);
  icon.SetEnabled(false);
  display.heroIcon = &icon;
  if (withRim) Picture(Stretched(slot, "Rim").Object(), "Card_IconRim", {64, 64}, true);
  return display;
}

PlayerHeroDisplay& BuildPlayerHeroDisplay(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = ui::CreateUiObject(parent, "PlayerHeroDisplay");
  rect.SetSizeDelta(size);
  GameObject& card = rect.Object();
  const float pad = PadOf(size);
  ui::Button& button = CardFace(card);
  auto& display = card.AddComponent<PlayerHeroDisplay>();
  display.profileButton = &button;

  const float barHeight = std::max(14.0f, size.y * 0.13f);
  const float side = std::max(16.0f, std::min(size.x - 2 * pad, size.y * 0.6f - pad));
  const HeroParts hero = Icon(card, display, side, pad);
  display.rarityDisplay = &RarityRow(card, hero);
  const float pip = std::max(10.0f, side * 0.17f);
  const float barTop = size.y - pad - barHeight;
  display.heroNameText = &NameText(card, pad, pad + side + pip * 0.5f, barTop - pad * 0.5f, size.y);

  // The level on a pill over the icon's top-left corner, gone while there
  // is no level to show.
  const ui::Vector2 pill{std::max(46.0f, side * 0.72f), std::max(20.0f, side * 0.28f)};
  ui::RectTransform& level =
      Place(hero.icon->Object(), "Level", {0, 1}, {0, 1}, {0, 1}, {-pad * 0.5f, pad * 0.5f}, pill);
  display.heroLevelText = &Pill(level);
  Hider(card).pairs.push_back({display.heroLevelText, &level.Object()});

  // The pieces towards the next level, counted on the bar.
  ui::RectTransform& barRect =
      Place(card, "PiecesBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2 * pad, barHeight});
  display.levelSlider = &Bar(barRect, "ProgressBar_Fill_Blue");
  ui::Label& countText = BarLabel(*display.levelSlider, barHeight);
  display.heroNextLevelResources = &countText;
  countText.Object().SetActive(false);

  const float marker = std::max(18.0f, side * 0.3f);
  ui::RectTransform& up = Place(card, "UpgradeIndicator", {1, 1}, {1, 1}, {1, 1}, {-pad * 0.5f, -pad * 0.5f},
                                {marker, marker});
  Picture(up.Object(), "Card_UpgradeMarker", {48, 48}, false);
  display.upgradeIndicator = &up.Object();
  up.Object().SetActive(false);
  return display;
}

PlayerElement& BuildPlayerElement(GameObject& parent, ui::Vector2 size, bool compact) {
  ui::RectTransform& rect = ui::CreateUiObject(parent, "PlayerElement");
  rect.SetSizeDelta(size);
  GameObject& card = rect.Object();
  auto& element = card.AddComponent<PlayerElement>();
  Picture(Stretched(card, "Back").Object(), "Card_RowBack", {96, 64}, true);

  const float pad = std::max(4.0f, size.y * 0.08f);
  // The picture sits low, leaving room above it for the league badge.
  const float side = std::max(16.0f, size.y * 0.78f);
  ui::RectTransform& picture =
      Place(card, "ProfilePicture", {0, 0}, {0, 0}, {0, 0}, {pad * 1.5f, pad}, {side, side});
  ui::Image& portrait = picture.Object().AddComponent<ui::Image>();
  portrait.SetRaycastTarget(false);
  portrait.SetPreserveAspect(true);
  Picture(Stretched(picture.Object(), "Frame").Object(), "Card_ProfileFrame", {64, 64}, true);
  element.playerProfileIcon = &portrait;

  const float textLeft = pad * 2.5f + side;
  // The trophies take the right part of a full card.
  const float trophyWidth = compact ? 0 : std::clamp(size.x * 0.26f, 64.0f, 180.0f);
  const float textWidth = std::max(20.0f, size.x - textLeft - trophyWidth - pad * 1.5f);

  const auto nameLabel = [&](ui::RectTransform& r, float fontSize) -> ui::Label& {
    ui::Label& label = FittedText(r.Object(), fontSize, kWhite, ui::TextAnchor::MiddleLeft);
    auto& text = r.Object().AddComponent<TextComponentInterface>();
    text.TextComponent = &label;
    text.SetTextType(TextComponentType::Text);
    element.nameText = &text;
    return label;
  };
  if (compact) {
    ui::RectTransform& name = Place(card, "Name", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textLeft, 0},
                                    {textWidth, size.y * 0.5f});
    nameLabel(name, std::clamp(size.y * 0.3f, 12.0f, 32.0f));
    return element;
  }

  const float lineTop = pad * 0.8f;
  const float nameHeight = size.y * 0.36f;
  ui::RectTransform& name = TopLeft(card, "Name", textLeft, lineTop, {textWidth, nameHeight});
  nameLabel(name, std::clamp(size.y * 0.27f, 12.0f, 32.0f));

  const float lineHeight = size.y * 0.26f;
  const float secondTop = lineTop + nameHeight + size.y * 0.04f;
  // Room for the level word of every language with two digits.
  const float levelWidth = std::min(textWidth * 0.42f, lineHeight * 4.2f);
  ui::RectTransform& level = TopLeft(card, "Level", textLeft, secondTop, {levelWidth, lineHeight});
  element.playerLevelText = &Pill(level);
  Hider(card).pairs.push_back({element.playerLevelText, &level.Object()});

  // The alliance beside the level: its badge, then its name.
  const float clanLeft = textLeft + levelWidth + pad;
  ui::RectTransform& clanIcon = TopLeft(card, "AllianceIcon", clanLeft, secondTop, {lineHeight, lineHeight});
  ui::Image& badge = clanIcon.Object().AddComponent<ui::Image>();
  badge.SetRaycastTarget(false);
  badge.SetPreserveAspect(true);
  element.clanIcon = &badge;
  const float clanTextLeft = clanLeft + lineHeight + pad * 0.5f;
  ui::RectTransform& clanName = TopLeft(card, "AllianceName", clanTextLeft, secondTop,
                                        {std::max(10.0f, textLeft + textWidth - clanTextLeft), lineHeight});
  element.clanNameText =
      &FittedText(clanName.Object(), std::max(12.0f, lineHeight * 0.66f), kSoftWhite, ui::TextAnchor::MiddleLeft);

  // The trophies: the cup and the count above the bar towards the next league.
  const float trophyLeft = size.x - pad * 1.5f - trophyWidth;
  const float cup = size.y * 0.36f;
  ui::RectTransform& trophy = TopLeft(card, "TrophyIcon", trophyLeft, lineTop, {cup, cup});
  Picture(trophy.Object(), "Card_Trophy", {64, 64}, false);
  ui::RectTransform& score =
      TopLeft(card, "TrophyCount", trophyLeft + cup + pad * 0.3f, lineTop, {trophyWidth - cup - pad * 0.3f, cup});
  element.biggestTrophyScoreText =
      &FittedText(score.Object(), std::clamp(size.y * 0.27f, 12.0f, 30.0f), kTrophyText, ui::TextAnchor::MiddleLeft);
  const float barHeight = std::max(12.0f, size.y * 0.22f);
  ui::RectTransform& bar = TopLeft(card, "TrophyBar", trophyLeft, secondTop + (lineHeight - barHeight) * 0.5f,
                                   {trophyWidth, barHeight});
  element.trophyBar = &Bar(bar, "ProgressBar_Fill_Yellow");
  BarLabel(*element.trophyBar, barHeight);
  Hider(card).pairs.push_back({element.biggestTrophyScoreText, &trophy.Object()});
  return element;
}

AllianceSearchResultItem& BuildAllianceRow(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = ui::CreateUiObject(parent, "AllianceRow");
  rect.SetSizeDelta(size);
  GameObject& row = rect.Object();
  ui::Image& face = Picture(Stretched(row, "Back").Object(), "Card_RowBack", {96, 64}, true);
  face.SetRaycastTarget(true);
  auto& item = row.AddComponent<AllianceSearchResultItem>();
  ui::Button& button = parts::AddPlainButton(row);
  button.SetTargetGraphic(&face);
  button.SetTransition(ui::Selectable::Transition::None);
  item.button = &button;

  const float pad = std::max(4.0f, size.y * 0.1f);
  const float positionWidth = std::clamp(size.y * 0.6f, 20.0f, 56.0f);
  ui::RectTransform& position =
      TopLeft(row, "Position", pad, (size.y - size.y * 0.5f) / 2, {positionWidth, size.y * 0.5f});
  item.resultPositionText =
      &FittedText(position.Object(), std::clamp(size.y * 0.3f, 12.0f, 28.0f), kSoftWhite, ui::TextAnchor::MiddleCenter);

  const float side = std::max(16.0f, size.y - 2 * pad);
  const float badgeLeft = pad + positionWidth + pad * 0.5f;
  ui::RectTransform& badge = TopLeft(row, "AllianceIcon", badgeLeft, pad, {side, side});
  ui::Image& icon = badge.Object().AddComponent<ui::Image>();
  icon.SetRaycastTarget(false);
  icon.SetPreserveAspect(true);
  item.allianceIcon = &icon;

  const float trophyWidth = std::clamp(size.x * 0.22f, 60.0f, 160.0f);
  const float textLeft = badgeLeft + side + pad;
  const float textWidth = std::max(20.0f, size.x - textLeft - trophyWidth - pad * 2);
  ui::RectTransform& name = TopLeft(row, "Name", textLeft, pad * 0.6f, {textWidth, size.y * 0.5f});
  ui::Label& nameLabel =
      FittedText(name.Object(), std::clamp(size.y * 0.32f, 12.0f, 30.0f), kWhite, ui::TextAnchor::MiddleLeft);
  auto& nameField = name.Object().AddComponent<TextComponentInterface>();
  nameField.TextComponent = &nameLabel;
  nameField.SetTextType(TextComponentType::Text);
  item.allianceName = &nameField;

  const float lineTop = pad * 0.6f + size.y * 0.5f;
  const float lineHeight = std::max(10.0f, size.y - lineTop - pad * 0.6f);
  const float labelWidth = textWidth * 0.55f;
  ui::RectTransform& members = TopLeft(row, "MembersLabel", textLeft, lineTop, {labelWidth, lineHeight});
  item.allianceMemberText =
      &FittedText(members.Object(), lineHeight * 0.72f, kSoftWhite, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& count =
      TopLeft(row, "MemberCount", textLeft + labelWidth + pad * 0.5f, lineTop, {textWidth - labelWidth - pad * 0.5f, lineHeight});
  item.allianceMemberCount = &FittedText(count.Object(), lineHeight * 0.72f, kWhite, ui::TextAnchor::MiddleLeft);

  const float cup = std::min(size.y * 0.5f, trophyWidth * 0.4f);
  const float trophyLeft = size.x - pad - trophyWidth;
  ui::RectTransform& cupRect = TopLeft(row, "TrophyIcon", trophyLeft, (size.y - cup) / 2, {cup, cup});
  Picture(cupRect.Object(), "Card_Trophy", {64, 64}, false);
  ui::RectTransform& trophies =
      TopLeft(row, "Trophies", trophyLeft + cup + pad * 0.4f, (size.y - cup) / 2, {trophyWidth - cup - pad * 0.4f, cup});
  item.allianceTrophy =
      &FittedText(trophies.Object(), std::clamp(size.y * 0.3f, 12.0f, 28.0f), kTrophyText, ui::TextAnchor::MiddleLeft);
  return item;
}

}  // namespace trelk::templates::cards
