// The player's profile in the built-in art: the profile popup (the card with
// its edit buttons, role, alliance, XP and levels on the left; league,
// champion trophies and results on the right; the unlocked heroes along the
// bottom), the rename and picture popups, the level-up dialog, the floating
// number and the home screen's profile area.
#include <algorithm>
#include <string>

#include "gameconfig/constants.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/stat_widgets.h"
#include "screens/profile/profile_area.h"
#include "screens/profile/profile_popup.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/number_animation.h"

namespace trelk::templates::meta {

namespace {

namespace ui = platform::ui;
using parts::kClear;
using parts::kDim;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;
using trelk::game::model::LeaderboardChampion;

constexpr const char* kMetaSheet = "MetaScreens";
constexpr ui::Color kGold{1, 0.86f, 0.35f, 1};

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // Anchors and pivot all sit on the top-left corner, and y is negated because UI coordinates grow
  // upwards. Callers pass y as a distance down: 114 becomes an anchored position of -114.
  // Rectangles that other builders create don't pass through here, so their code sets the same
  // anchors and writes the minus sign itself.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

ui::Label& TextAt(GameObject& parent, std::string name, float x, float y, ui::Vector2 size, float font,
                  ui::Color colour, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  return Text(TopLeft(parent, std::move(name), x, y, size).Object(), font, colour, align);
}

// A light inset that groups a part of the popup.
void Section(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // The inset is a sibling of the widgets drawn on it, not their parent. Build it before them so
  // that it lies behind, and when moving a section, move its contents by the same amount.
  Picture(TopLeft(parent, std::move(name), x, y, size).Object(), kMetaSheet, "Profile_Section", {64, 64}, true);
}

// Makes a pressable picture with a stretched caption and returns the button. The caption's text
// stays unset here and the label isn't returned, so whoever fills it has to reach it through the
// button's object.
ui::Button& LabelledButton(GameObject& parent, std::string name, const char* sprite, float x, float y,
                           ui::Vector2 size, float font) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), x, y, size);
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  // Insets of 6 below and 4 above put the caption slightly above the middle: on a 60-high button
  // it is 50 high and centred at 31 from the bottom, not 30.
  label.SetOffsetMin({10, 6});
  label.SetOffsetMax({-10, -4});
  Text(label.Object(), font, kWhite);
  return b;
}

// A round button with the pencil over a corner of `over`.
ui::Button& EditBadge(GameObject& over, std::string name, ui::Vector2 anchor, ui::Vector2 position, float side) {
  // The pivot is the badge's centre, so `position` runs from the anchored corner to that centre.
  // With anchor {1, 0}, position {-4, 6} and side 34, the badge sticks out 13 to the right of
  // `over` and 11 below it.
  ui::RectTransform& rt = Place(over, std::move(name), anchor, anchor, {0.5f, 0.5f}, position, {side, side});
  ui::Image& face = Picture(rt.Object(), kMetaSheet, "Profile_Edit", {64, 64}, false);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  return b;
}

// Builds the widget tree and stores pointers to its parts in the PlayerProfilePopup component,
// which works through them afterwards. The objects belong to the tree, so removing or replacing
// one means updating the matching field.
GameObject& ProfilePopupTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PlayerProfilePopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& popup = o.AddComponent<PlayerProfilePopup>();
  popup.SetSize(0.84f, 0.94f);
  ui::RectTransform& titleObjects = Stretched(o, "TitleObjects");
  // The title starts switched off, yet the popup still receives both the rectangle and the label.
  titleObjects.Object().SetActive(false);
  popup.titleObjects = &titleObjects;
  popup.titleLabel = &Text(Stretched(titleObjects.Object(), "Title").Object(), 32, kWhite);

  // Canvas units inside the popup: 1020 x 600 on the reference screen.
  ui::RectTransform& body = Place(o, "Body", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {1020, 600});
  GameObject& b = body.Object();
  // The columns span 0 to 500 and 520 to 1020, which leaves a gap of 20 and uses the body's full
  // width. Changing one width means checking the other column and the hero strip.
  constexpr float kLeft = 0;
  constexpr float kLeftWidth = 500;
  constexpr float kRight = 520;
  constexpr float kRightWidth = 500;

  // The card, with the picture and rename buttons on it.
  PlayerElement& card = cards::BuildPlayerElement(b, {kLeftWidth, 104});
  ui::RectTransform& cardRect = *ui::RectTransform::Of(&card.Object());
  // The card comes from another builder, so it is moved to the top-left convention here; the fixed
  // offsets used in the rest of the body then apply to it too.
  cardRect.SetAnchors({0, 1}, {0, 1});
  cardRect.SetPivot({0, 1});
  cardRect.SetAnchoredPosition({kLeft, 0});
  card.showMessageWhenNoClan = true;
  popup.playerDisplay = &card;
  // A card without a picture gets no picture badge, and btnProfileImageSelection is then not
  // assigned here.
  if (card.playerProfileIcon != nullptr) {
    popup.btnProfileImageSelection =
        &EditBadge(card.playerProfileIcon->Object(), "ProfileImageButton", {1, 0}, {-4, 6}, 34);
  }
  // The centre is 18 in from both edges and half the side is 17, so this badge stays just inside
  // the card.
  popup.changePlayerNameButton = &EditBadge(card.Object(), "ChangeNameButton", {1, 1}, {-18, -18}, 34);

  // The role and the alliance.
  Section(b, "AllianceSection", kLeft, 114, {kLeftWidth, 118});
  popup.clanRoleText = &TextAt(b, "ClanRole", kLeft + 16, 118, {kLeftWidth - 32, 30}, 22, kInk);
  AllianceSearchResultItem& row = cards::BuildAllianceRow(b, {kLeftWidth - 24, 72});
  ui::RectTransform& rowRect = *ui::RectTransform::Of(&row.Object());
  rowRect.SetAnchors({0, 1}, {0, 1});
  rowRect.SetPivot({0, 1});
  // The section covers 114 to 232 from the top. The role line ends at 148 and the row runs from
  // 150 to 222; at 476 wide with 12 on the left, it also leaves 12 on the right.
  rowRect.SetAnchoredPosition({kLeft + 12, -150});
  // A lone row has no list position to show.
  if (row.resultPositionText != nullptr) {
    // Hiding the label's parent takes away whatever surrounds the number as well. The pointer is
    // then cleared, so later code finds null rather than a label in a hidden branch.
    row.resultPositionText->Object().Parent()->SetActive(false);
    row.resultPositionText = nullptr;
  }
  popup.allianceDisplay = &row;

  // XP and the two levels, or the management buttons in their place.
  Section(b, "LevelSection", kLeft, 242, {kLeftWidth, 176});
  popup.experienceLabel = &TextAt(b, "ExperienceLabel", kLeft + 16, 248, {kLeftWidth - 32, 28}, 22, kInk);
  ExperienceBar& xp = BuildExperienceBar(b, {kLeftWidth - 32, 32});
  ui::RectTransform& xpRect = *ui::RectTransform::Of(&xp.Object());
  xpRect.SetAnchors({0, 1}, {0, 1});
  xpRect.SetPivot({0, 1});
  xpRect.SetAnchoredPosition({kLeft + 16, -280});
  popup.experienceBar = &xp;

  // One container holds both levels, so a single entry in noAllianceObjects shows or hides them
  // together. It covers 322 to 412 and AllianceButtons covers 326 to 410, so the two must not be
  // visible at once. Positions of the labels inside are relative to this container, not to the
  // body.
  ui::RectTransform& levels = TopLeft(b, "Levels", kLeft, 322, {kLeftWidth, 90});
  popup.noAllianceObjects.push_back(&levels.Object());
  popup.towerLevelLabel = &TextAt(levels.Object(), "TowerLabel", 16, 6, {280, 36}, 24, kInk);
  popup.towerLevelText = &TextAt(levels.Object(), "TowerLevel", 300, 6, {184, 36}, 26, kInk, ui::TextAnchor::MiddleRight);
  popup.minionLevelLabel = &TextAt(levels.Object(), "MinionLabel", 16, 46, {280, 36}, 24, kInk);
  popup.minionLevelText =
      &TextAt(levels.Object(), "MinionLevel", 300, 46, {184, 36}, 26, kInk, ui::TextAnchor::MiddleRight);

  // Starts hidden, while the levels start visible. The buttons are 152 wide at steps of 162, so
  // the gaps are 10 and the last ends at 488, matching the margin of 12 on the left.
  ui::RectTransform& manage = TopLeft(b, "AllianceButtons", kLeft, 326, {kLeftWidth, 84});
  manage.Object().SetActive(false);
  popup.allianceButtonRoot = &manage.Object();
  popup.btnPromoteInAlliance = &LabelledButton(manage.Object(), "Promote", "Button_Green", 12, 14, {152, 60}, 22);
  popup.btnDemoteInAlliance = &LabelledButton(manage.Object(), "Demote", "Button_Blue", 174, 14, {152, 60}, 22);
  popup.btnKickFromAlliance = &LabelledButton(manage.Object(), "Kick", "Button_Red", 336, 14, {152, 60}, 22);

  // League and champion trophies.
  Section(b, "LeagueSection", kRight, 0, {170, 196});
  popup.currentLeagueHeading =
      &TextAt(b, "LeagueHeading", kRight + 8, 8, {154, 30}, 20, kInk, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& league = TopLeft(b, "LeagueIcon", kRight + 25, 44, {120, 120});
  // A bare image without a sprite: the popup gets the pointer and the league picture has to be set
  // through it. Preserving the aspect keeps a picture that isn't square from being distorted in
  // the 120 x 120 box.
  ui::Image& leagueIcon = league.Object().AddComponent<ui::Image>();
  leagueIcon.SetPreserveAspect(true);
  leagueIcon.SetRaycastTarget(false);
  popup.leagueIconImage = &leagueIcon;

  Section(b, "TrophySection", kRight + 180, 0, {kRightWidth - 180, 196});
  popup.trophiesHeading = &TextAt(b, "TrophiesHeading", kRight + 188, 8, {kRightWidth - 196, 30}, 20, kInk,
                                  ui::TextAnchor::MiddleCenter);
  // Counts the cups placed, not the table entries, so skipping None leaves no hole in the grid or
  // in the object names.
  int i = 0;
  for (const auto& [icon, sprite] : trelk::gameconfig::GameConfigConstants::LeaderboardChampionSprites) {
    if (icon == LeaderboardChampion::None) continue;
    // Three cups to a row, 100 apart, with rows 74 apart. For i = 4 the column is 1 and the row is
    // 1, giving x = 816 and y = 118. A third row would start at 192 and run past the section's end
    // at 196 into the results, so the layout holds six.
    const float x = kRight + 196 + static_cast<float>(i % 3) * 100;
    const float y = 44 + static_cast<float>(i / 3) * 74;
    ui::RectTransform& cup = TopLeft(b, "Champion" + std::to_string(i), x, y, {48, 48});
    ui::Image& image = Picture(cup.Object(), "League", sprite.c_str(), {64, 64}, false);
    image.SetPreserveAspect(true);
    LeaderbordChampionTotalDisplay pair;
    // Each count label is stored with its champion type, so a count can be matched by type instead
    // of by position in the array.
    pair.iconType = icon;
    pair.numberText = &TextAt(b, "ChampionCount" + std::to_string(i), x + 50, y, {44, 48}, 26, kInk);
    popup.leaderboardIconArray.push_back(pair);
    ++i;
  }

  // Results: wins, draws and losses, with the MVPs of the wins and losses.
  Section(b, "ResultsSection", kRight, 206, {kRightWidth, 212});
  popup.resultsHeading =
      &TextAt(b, "ResultsHeading", kRight + 16, 212, {kRightWidth - 32, 30}, 22, kInk, ui::TextAnchor::MiddleCenter);
  const float rowTop = 250;
  // Label and number are references to the popup's own pointer fields, which the lambda fills in.
  // The MVP field is passed by address because it is optional: null, as for the draws, ends the
  // row after the number.
  const auto resultRow = [&](const char* name, float y, ui::Label*& label, ui::Label*& number, ui::Label** mvp) {
    label = &TextAt(b, std::string(name) + "Label", kRight + 20, y, {220, 40}, 24, kInk);
    number = &TextAt(b, std::string(name) + "Text", kRight + 240, y, {90, 40}, 28, kInk, ui::TextAnchor::MiddleRight);
    if (mvp == nullptr) return;
    // The star is 32 high in a row of 40, so an offset of 4 centres it on the text.
    ui::RectTransform& star = TopLeft(b, std::string(name) + "MvpStar", kRight + 360, y + 4, {32, 32});
    Picture(star.Object(), "CommonUI", "Star_Full", {64, 64}, false).SetPreserveAspect(true);
    *mvp = &TextAt(b, std::string(name) + "MvpText", kRight + 396, y, {90, 40}, 28, kInk);
  };
  resultRow("Wins", rowTop, popup.numWinsLabel, popup.numWinsText, &popup.numWinMVPsText);
  resultRow("Draws", rowTop + 52, popup.numDrawsLabel, popup.numDrawsText, nullptr);
  resultRow("Losses", rowTop + 104, popup.numLossesLabel, popup.numLossesText, &popup.numLossMVPsText);

  // The unlocked heroes along the bottom.
  popup.unlockedHeroesLabel = &TextAt(b, "UnlockedHeroesLabel", kLeft + 8, 424, {600, 30}, 22, kInk);
  ui::RectTransform& heroes = TopLeft(b, "UnlockedHeroes", kLeft, 456, {1020, 128});
  auto& heroRow = heroes.Object().AddComponent<ui::HorizontalLayoutGroup>();
  heroRow.SetSpacing(10);
  // Without forced expansion the cells keep their own size and pack from the left, instead of
  // spreading over the strip when few heroes are unlocked. Cells are 96 wide with gaps of 10: nine
  // need 944 units, ten need 1050, more than the strip's 1020.
  heroRow.SetChildForceExpandWidth(false);
  heroRow.SetChildForceExpandHeight(false);
  heroRow.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  popup.unlockedHeroParent = &heroes;
  // Stored in the popup and called after this function has returned, once per hero cell wanted. It
  // captures nothing, so it doesn't depend on locals here; the parent comes in as an argument.
  popup.unlockedHeroTemplate = [](GameObject& parentObject) -> PlayerHeroDisplay& {
    PlayerHeroDisplay& hero = cards::BuildPlayerHeroDisplay(parentObject, {96, 124});
    // The layout group reads the preferred size from this element, so keep it equal to the size
    // the hero was built with.
    auto& cell = hero.Object().AddComponent<ui::LayoutElement>();
    cell.SetPreferredWidth(96);
    cell.SetPreferredHeight(124);
    return hero;
  };

  // The spinner over the body while another player's record loads.
  popup.loadingIconParent = &Place(b, "Loading", {0.5f, 0.5f}, {0, 0}, {96, 96});
  return o;
}

GameObject& ChangeNamePopupTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ChangePlayerNamePopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& popup = o.AddComponent<ChangePlayerNamePopup>();
  popup.SetSize(0.63f, 0.5f);
  ui::RectTransform& titleObjects = Stretched(o, "TitleObjects");
  titleObjects.Object().SetActive(false);
  popup.titleObjects = &titleObjects;
  popup.titleText = &Text(Stretched(titleObjects.Object(), "Title").Object(), 32, kWhite);

  ui::RectTransform& box = Place(o, "NameInput", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {560, 72});
  // This image is both the box's visible background and the input field's target graphic. Slicing
  // keeps the corners in shape when the 96 x 96 picture is stretched to 560 x 72.
  ui::Image& face = box.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Graphic_Scroll_Item", {96, 96}, "Popups"));
  face.SetType(ui::Image::Type::Sliced);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  hint.SetOffsetMin({20, 6});
  hint.SetOffsetMax({-20, -6});
  ui::Label& hintText = Text(hint.Object(), 28, {0.16f, 0.20f, 0.32f, 0.45f}, ui::TextAnchor::MiddleLeft);
  // Players' names: shown as typed.
  hintText.SetRichText(false);
  field.SetPlaceholder(&hintText);
  ui::RectTransform& text = Stretched(box.Object(), "Text");
  // The same insets as the placeholder, so the typed name starts where the hint did. Both have 520
  // x 60 to write in; change the two together.
  text.SetOffsetMin({20, 6});
  text.SetOffsetMax({-20, -6});
  ui::Label& typed = Text(text.Object(), 30, kInk, ui::TextAnchor::MiddleLeft);
  typed.SetRichText(false);
  field.SetTextComponent(&typed);
  popup.playerNameInput = &field;

  // Anchor and pivot are both at the bottom centre, so the button's lower edge stays 10 above the
  // popup's, whatever the popup's height.
  ui::RectTransform& ok = Place(o, "OKButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {260, 76});
  ui::Image& okFace = Picture(ok.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  okFace.SetRaycastTarget(true);
  ui::Button& okButton = parts::AddButton(ok.Object());
  okButton.SetTargetGraphic(&okFace);
  ui::RectTransform& okLabel = Stretched(ok.Object(), "Label");
  okLabel.SetOffsetMin({12, 8});
  okLabel.SetOffsetMax({-12, -4});
  Text(okLabel.Object(), 30, kWhite);
  popup.okButton = &okButton;
  return o;
}

// Used for both the burst's initial scale and the first key of its animation, so that the clip
// starts without a jump.
constexpr float kBurstRestingScale = 0.6f;

// Builds a dimmed backdrop, then the panel over it with the ribbon, the burst holding the new
// level, and two lines for the minion and tower levels. The dialog component gets the labels and
// the animation.
GameObject& LevelUpDialogTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PlayerLevelUpDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& dialog = o.AddComponent<PlayerLevelUpDialog>();
  ui::Image& dim = Stretched(o, "Dim").Object().AddComponent<ui::Image>();
  dim.SetColor(kDim);

  ui::RectTransform& panel = Place(o, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 440});
  Picture(panel.Object(), "Popups", "Popup_Frame", {160, 160}, true);
  GameObject& p = panel.Object();
  // Centred 6 below the panel's top edge, so the 76-high ribbon rises 32 above the panel and hangs
  // 44 into it.
  ui::RectTransform& ribbon = Place(p, "Ribbon", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -6}, {440, 76});
  Picture(ribbon.Object(), "Popups", "Popup_Header", {200, 64}, true);
  dialog.titleText = &Text(Stretched(ribbon.Object(), "Title", 10).Object(), 32, kWhite);

  // The centre pivot makes the burst grow evenly around a point 160 below the panel's top. At its
  // largest, 1.2 times 200, it reaches down to 280, just short of the minion line at 286.
  ui::RectTransform& burst = Place(p, "Burst", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -160}, {200, 200});
  Picture(burst.Object(), kMetaSheet, "LevelUp_Burst", {128, 128}, false).SetPreserveAspect(true);
  // Small until the level rises, then it swells past its size and settles.
  burst.SetLocalScale({kBurstRestingScale, kBurstRestingScale, 1});
  auto& swell = burst.Object().AddComponent<UIRectAnimationComponent>();
  swell.targetTransform = &burst;
  // Has to match the clip's name below, since the default clip is chosen by name.
  swell.defaultClipName = "levelUp";
  KeyAnimationClipComponent& clip = swell.animationClips.emplace_back();
  clip.name = "levelUp";
  const auto scale = [](float time, float s) { return Vector3AnimationKey(time, {s, s, 1}); };
  // The burst goes from 120 units wide at time 0 to 240 at 0.3 and settles at 200 at 0.45. Only x
  // and y change; z stays 1.
  clip.scaleAnimation.keys = {scale(0, kBurstRestingScale), scale(0.3f, 1.2f), scale(0.45f, 1)};
  dialog.animations = {&swell};
  // A child of the burst, so the number scales with it and needs no animation of its own.
  ui::RectTransform& level = Place(burst.Object(), "PlayerLevel", {0.5f, 0.5f}, {0, 0}, {160, 100});
  dialog.playerLevelText = &Text(level.Object(), 72, kWhite);

  // Fills the dialog's caption and value pointers through references. The caption starts 60 from
  // the panel's left edge and the value ends at 500, leaving 60 on the right of the 560-wide
  // panel.
  const auto line = [&](const char* name, float y, ui::Label*& caption, ui::Label*& value) {
    caption = &TextAt(p, std::string(name) + "Label", 60, y, {260, 44}, 28, kInk);
    value = &TextAt(p, std::string(name) + "Level", 320, y, {180, 44}, 30, kInk, ui::TextAnchor::MiddleRight);
  };
  line("Minion", 286, dialog.minionLevelLabel, dialog.minionLevelText);
  line("Tower", 344, dialog.towerLevelLabel, dialog.towerLevelText);
  return o;
}

GameObject& AnimatedNumberTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "AnimatedNumber", parent);
  top.SetSizeDelta({160, 60});
  auto& number = top.Object().AddComponent<AnimatedNumber>();
  ui::Label& text = Text(top.Object(), 40, kGold);
  // A number wider than the 160 units runs past the rectangle on one line instead of wrapping.
  text.SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  number.text = &text;
  return top.Object();
}

// Reuses the icon selection popup's builder and supplies the component type through the callback.
// The captured pointer is used at the end, so the builder must run the callback before it returns.
GameObject& ProfileImagePopupTemplate(Engine& e, GameObject* parent) {
  ProfileImageSelectionPopup* popup = nullptr;
  GameObject& top = BuildIconSelectPopup(e, parent, [&popup](GameObject& o) -> IconSelectionPopup& {
    popup = &o.AddComponent<ProfileImageSelectionPopup>();
    return *popup;
  });
  // Under the grid, a line on where the locked pictures come from.
  if (GameObject* grid = top.FindChild("Grid")) {
    // Raises the grid's lower edge to 64 to make room for the hint, which ends at 56. The left
    // offset is set to 8 along with it, while the right and top edges keep the builder's values.
    // Without a grid this step is skipped.
    if (ui::RectTransform* rect = ui::RectTransform::Of(grid)) rect->SetOffsetMin({8, 64});
  }
  ui::RectTransform& hint = ui::CreateUiObject(top, "LockedHint");
  // Anchored along the whole bottom edge, so the hint follows the popup's width, 16 in from each
  // side, and stays 48 high, from 8 to 56.
  hint.SetAnchors({0, 0}, {1, 0});
  hint.SetPivot({0.5f, 0});
  hint.SetOffsetMin({16, 8});
  hint.SetOffsetMax({-16, 56});
  ui::Label& hintText = Text(hint.Object(), 24, kInk);
  hintText.SetHorizontalOverflow(ui::Label::Overflow::Wrap);
  // Hidden until something switches it on through lockedHintText; the strip under the grid stays
  // reserved either way.
  hint.Object().SetActive(false);
  popup->lockedHintText = &hintText;
  return top;
}

}  // namespace

// Builds straight into the given dialog and returns the component, so unlike the popups it isn't
// in the template registry.
PlayerProfileArea& BuildPlayerProfileArea(GameObject& dialog) {
  ui::RectTransform& top = Place(dialog, "PlayerProfileArea", {0, 1}, {0, 1}, {0, 1}, {8, -2}, {440, 80});
  GameObject& o = top.Object();
  auto& area = o.AddComponent<PlayerProfileArea>();
  PlayerElement& card = cards::BuildPlayerElement(o, {440, 64});
  ui::RectTransform& cardRect = *ui::RectTransform::Of(&card.Object());
  cardRect.SetAnchors({0, 1}, {0, 1});
  cardRect.SetPivot({0, 1});
  cardRect.SetAnchoredPosition({0, 0});
  area.playerDisplay = &card;

  ExperienceBar& xp = BuildExperienceBar(o, {372, 14});
  ui::RectTransform& xpRect = *ui::RectTransform::Of(&xp.Object());
  // The bar hangs from the bottom-left corner while the card hangs from the top. In the 80-high
  // area the card takes 64 and the bar 14, which leaves 2 between them; the bar runs from 62 to
  // 434 of 440.
  xpRect.SetAnchors({0, 0}, {0, 0});
  xpRect.SetPivot({0, 0});
  xpRect.SetAnchoredPosition({62, 0});
  area.experienceBar = &xp;

  // Last: the whole area is the profile button.
  ui::RectTransform& press = Stretched(o, "ProfileButton");
  // The button needs a graphic to receive presses, and a clear one covers the area without hiding
  // the card or the bar.
  ui::Image& catcher = press.Object().AddComponent<ui::Image>();
  catcher.SetColor(kClear);
  ui::Button& button = parts::AddPlainButton(press.Object());
  button.SetTargetGraphic(&catcher);
  // No transition, so pressing or selecting the button doesn't tint the clear image and make it
  // show.
  button.SetTransition(ui::Selectable::Transition::None);
  area.chooseProfileImageButton = &button;
  return area;
}

// Ties each path to the function that builds its object; all five share one signature, taking the
// engine and a parent and returning the root. Register them before anything asks for these paths.
// The rename popup's path is spelled out here rather than taken from a constant, so it has to be
// kept equal to the one used to open it.
void RegisterProfileTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(PlayerProfilePopup::kTemplatePath, ProfilePopupTemplate);
  registry.Register("UI/PlayerProfile/ChangePlayerNamePopup", ChangeNamePopupTemplate);
  registry.Register(PlayerProfilePopup::kImagePopupPath, ProfileImagePopupTemplate);
  registry.Register(PlayerProfileArea::kLevelUpDialogPath, LevelUpDialogTemplate);
  registry.Register(std::string(trelk::gameconfig::GameConfigConstants::AnimatedNumberUI), AnimatedNumberTemplate);
}

}  // namespace trelk::templates::meta
