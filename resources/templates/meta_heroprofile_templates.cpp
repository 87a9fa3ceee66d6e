// The hero profile popup: the hero's card and the two buttons on the left,
// the model on its stage with the skin row in the middle, the stat list and
// the spell panel on the right; and the stat line and skin dot it makes.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/transform.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/heroes/spell_display.h"
#include "screens/heroes/stat_widgets.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/media/sound_source.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/element_effects.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/spinners.h"
#include "ui/widgets/ui_mesh.h"

namespace trelk::templates::meta {

namespace {

namespace ui = platform::ui;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::ScaleClip;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::WeakRef;

// Builds the hero profile popup, and the stat line and skin dot, as trees of UI objects, then
// registers the three builders under the paths the popup class names. HeroProfileTemplate creates
// the root and its popup component, and passes that component to the column builders, which create
// widgets and store pointers to them in its fields. Those fields are the link between layout and
// behaviour: the code here sets no hero data, and most labels are left without text. Creation
// order matters, because later siblings are drawn over earlier ones.
constexpr const char* kSheet = "MetaScreens";
constexpr ui::Vector2 kCentre{0.5f, 0.5f};
constexpr ui::Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr ui::Color kSoft{0.86f, 0.9f, 1, 1};
// As wide as the stat list in StatsColumn (500), which leaves its children's sizes alone, so a
// change to one width needs the same change to the other.
constexpr ui::Vector2 kStatLine{500, 40};

// Puts the button on the sliced picture itself, so the face both receives the tap and shows the
// button's state. The label gets no text here. textLeft is the free space before the label: 12 for
// a plain button, 112 where a coin and a price stand in front of it.
ui::Button& LabelledButton(GameObject& parent, const char* name, const char* colour, ui::Vector2 position,
                           ui::Vector2 size, float textLeft) {
  ui::RectTransform& rect = Place(parent, name, kCentre, position, size);
  ui::Image& face = Picture(rect.Object(), "CommonUI", colour, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rect.Object(), "Label");
  label.SetOffsetMin({textLeft, 8});
  label.SetOffsetMax({-12, -4});
  ui::Label& text = Text(label.Object(), 24, kWhite);
  text.SetRichText(false);
  return button;
}

// A price beside a button's coin, plain so that the button's own label is
// the one its text goes to.
ui::Label& PriceText(GameObject& button, float left, float width, float size) {
  // Anchored to the button's left edge and vertical middle, so left is measured from that edge.
  // The height follows the font: size 22 gives a box of 33.
  ui::RectTransform& rect = Place(button, "PriceAmount", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {left, 2}, {width, size * 1.5f});
  ui::Label& text = Text(rect.Object(), size, kWhite, ui::TextAnchor::MiddleLeft);
  text.SetRichText(false);
  return text;
}

// A bar of skin pieces: track, fill, green when full, the count over it.
UpgradeBar& PiecesBar(GameObject& parent, ui::Vector2 position, ui::Vector2 size) {
  // Layers are created from back to front: track, blue fill, green fill, then the count, which
  // therefore stays readable over either colour.
  ui::RectTransform& rect = Place(parent, "SkinUnlockSlider", kCentre, position, size);
  GameObject& top = rect.Object();
  Picture(top, "CommonUI", "ProgressBar_Back", {64, 28}, true);
  auto& slider = top.AddComponent<ui::Slider>();
  // The slider only displays progress: it takes no input and has no state transition to tint its
  // picture.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  ui::RectTransform& area = Stretched(top, "FillArea", 4);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // Full height and no width, so the bar starts empty. Giving it a width here would show progress
  // before a value is set.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "CommonUI", "ProgressBar_Fill_Blue", {64, 28}, true);
  slider.SetFillRect(&fill);
  // Has the same inset of 4 as the fill area and comes after it, so once switched on it covers the
  // blue fill exactly.
  ui::RectTransform& green = Stretched(top, "UpgradableBarGreen", 4);
  Picture(green.Object(), "CommonUI", "ProgressBar_Fill", {64, 28}, true);
  green.Object().SetActive(false);
  auto& animator = top.AddComponent<SliderAnimator>();
  animator.slider = &slider;
  auto& bar = top.AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.m_SliderAnimator = &animator;
  bar.upgradableObjects.emplace_back(&green.Object());
  ui::Label& value = Text(Stretched(top, "Value").Object(), size.y * 0.66f, kWhite);
  bar.valueText = &value;
  // The bar and its animator write to the same label, so the count shown at rest and the one shown
  // while the bar moves share one place.
  animator.valueText = &value;
  // Comes last, when the slider, animator and label are already in place for it to use.
  bar.InitEmpty("");
  return bar;
}

// Two frames of a burst, played once, the object switched off at the end.
HeroLevelUpAnimationParticles& Burst(GameObject& parent, const char* name, ui::Vector2 position, float side) {
  // Stacks three layers in one square and hands each one's view to the matching field of the
  // particles component. The arrays parts and slots are paired by index, so an entry added or
  // moved in one must be added or moved in the other, and the loop bound must follow.
  ui::RectTransform& rect = Place(parent, name, kCentre, position, {side, side});
  auto& particles = rect.Object().AddComponent<HeroLevelUpAnimationParticles>();
  const char* parts[] = {"HeroProfile_Swirl", "HeroProfile_Ball", "HeroProfile_Shards"};
  WeakRef<AnimatedImageUI>* slots[] = {&particles.swirl, &particles.ball, &particles.shardLights};
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform& layer = Stretched(rect.Object(), parts[i]);
    ui::Image& image = Picture(layer.Object(), kSheet, std::string(parts[i]) + "0", {128, 128});
    auto& view = layer.Object().AddComponent<AnimatedImageUI>();
    view.image = &image;
    // The frame names are the part's name plus 0 or 1, such as HeroProfile_Swirl0 and
    // HeroProfile_Swirl1. Two frames at 120 ms make a burst of about a quarter of a second.
    view.sprites = std::vector<ui::SpriteRef>{ui::MakeSprite(std::string(parts[i]) + "0", {128, 128}, kSheet),
                                              ui::MakeSprite(std::string(parts[i]) + "1", {128, 128}, kSheet)};
    view.intervalMS = 120;
    // Nothing plays just because the layer becomes active; the animation has to be started.
    // Together with the inactive start below, this keeps the burst from flashing when the popup is
    // created.
    view.startOnEable = false;
    view.disableOnEnd = true;
    layer.Object().SetActive(false);
    *slots[i] = &view;
  }
  return particles;
}

// Makes an object with no picture that carries a controller and its own sound source, so the two
// upgrade sounds do not share a source.
SoundEffectController& Sound(GameObject& parent, const char* name) {
  GameObject& o = ui::CreateUiObject(parent, name).Object();
  auto& controller = o.AddComponent<SoundEffectController>();
  controller.audioSource = &o.AddComponent<SoundSource>();
  return controller;
}

// The left column: the card, the level count-up, the two buttons.
void CardColumn(GameObject& content, HeroProfilePopup& popup) {
  // Offsets are from the column's centre, with y upwards. The card fills 0 to 270, the first
  // button -146 to -78, the second -230 to -162 and the hint -274 to -234, so a taller button soon
  // runs into its neighbour.
  ui::RectTransform& column = Place(content, "CardColumn", kCentre, {-430, 0}, {250, 600});
  PlayerHeroDisplay& card = cards::BuildPlayerHeroDisplay(column.Object(), {210, 270});
  card.Object().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 135});
  popup.playerHeroDisplay = &card;
  // Here each upgrade has its own button, priced and greyed as it stands:
  // the card's marker that something can be upgraded (a spell, say) read as
  // the hero's level-up beside the hero's greyed button.
  if (card.upgradeIndicator != nullptr) {
    card.upgradeIndicator->SetActive(false);
    // Clearing the field as well as hiding the object leaves the card no reference through which
    // to show the marker again.
    card.upgradeIndicator = nullptr;
  }

  // The new level pops up over the card's portrait, counts and shrinks
  // away.
  ui::RectTransform& count = Place(column.Object(), "LevelCounter", kCentre, {0, 190}, {120, 64});
  // Zero scale keeps the counter out of sight although its object is active. The first clip below
  // starts from this scale and the second returns to it, so the counter is hidden again
  // afterwards.
  count.SetLocalScale({0, 0, 1});
  ui::Label& countText = Text(count.Object(), 56, kGold);
  auto& appear = count.Object().AddComponent<SimpleTransformAnimation>();
  appear.targetTransform = &count.Object();
  appear.animationClips = {ScaleClip("currencyAppearing", 0, 1, 0.25f), ScaleClip("currencyDisappearing", 1, 0, 0.2f)};
  auto& counter = count.Object().AddComponent<CurrencyAnimator>();
  counter.currencyAmountText = &countText;
  counter.appearanceAnimation = &appear;
  popup.levelUpAnimation = &counter;

  popup.useHeroButton = &LabelledButton(column.Object(), "UseHeroButton", "Button_Green", {0, -112}, {236, 68}, 12);
  // The left part of this button is shared out by hand: the coin takes 10 to 52, the price 56 to
  // 110, and the label starts at 112. Widening one of them means moving those after it.
  ui::Button& upgrade = LabelledButton(column.Object(), "UpgradeHeroButton", "Button_Yellow", {0, -196}, {236, 68}, 112);
  ui::RectTransform& coin = Place(upgrade.Object(), "Price", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 2}, {42, 42});
  ui::Image& coinImage = Picture(coin.Object(), "CommonUI", "currency_Coins", {64, 64});
  coinImage.SetPreserveAspect(true);
  auto& price = coin.Object().AddComponent<CurrencyDisplay>();
  price.currencyImage = &coinImage;
  // The amount is a child of the button, not of the coin that carries the currency component, so
  // its offset of 56 counts from the button's edge.
  price.amountText = &PriceText(upgrade.Object(), 56, 54, 22);
  popup.upgradeHeroButton = &upgrade;
  // Why the button is off, under it.
  ui::RectTransform& hint = Place(column.Object(), "UpgradeHint", kCentre, {0, -254}, {250, 40});
  popup.upgradeHintText = &Text(hint.Object(), 20, parts::kInk);
}

// The middle column: the model on its stage, the level-up burst, the skins.
void ModelColumn(Engine& e, GameObject& content, HeroProfilePopup& popup) {
  // Besides the layout, this connects the model: the controller gets the world object for the hero
  // and the mesh that shows it, and the rotator turns that same world object.
  ui::RectTransform& column = Place(content, "ModelColumn", kCentre, {-118, 0}, {340, 600});
  ui::RectTransform& stage = Place(column.Object(), "Stage", kCentre, {0, 74}, {330, 390});
  ui::Image& floor = Picture(stage.Object(), kSheet, "HeroProfile_Stage", {256, 256});
  // The stage must catch the pointer because the rotator sits on it. The mesh lies above the stage
  // and has its raycast target switched off, so it does not take the drag away.
  floor.SetRaycastTarget(true);
  ui::RectTransform& model = Stretched(stage.Object(), "HeroModel", 10);
  UIMeshAnimated& mesh = model.Object().AddComponent<UIMeshAnimated>();
  mesh.fitToRect = true;
  mesh.SetRaycastTarget(false);
  // A world object under the stage, separate from the UI rect that displays it. Its transform is
  // the rotator's target, so turning the hero leaves the rect and the floor picture still.
  GameObject& models = e.CreateObject("Hero3D", &stage.Object());
  auto& modelRoot = models.AddComponent<platform::world::Transform>();
  auto& controller = stage.Object().AddComponent<UIHeroController>();
  controller.hero3DParent = &models;
  controller.uiHeroModel = &mesh;
  popup.uiHeroController = &controller;
  auto& rotator = stage.Object().AddComponent<UIElementRotator>();
  rotator.target = &modelRoot;
  rotator.rotationSpeed = 0.6f;
  popup.heroRotator = &rotator;
  popup.upgradeHeroParticles = &Burst(stage.Object(), "UpgradeHeroParticles", {0, 10}, 260);

  // Same size as the stage and created after the model, so the badge in its upper right corner is
  // drawn over the hero.
  ui::RectTransform& lock = Place(stage.Object(), "LockedSkin", kCentre, {0, 0}, {330, 390});
  ui::RectTransform& badge = Place(lock.Object(), "Badge", {1, 1}, {-40, -40}, {64, 64});
  Picture(badge.Object(), kSheet, "HeroProfile_Lock", {64, 64});
  popup.lockedSkinObject = &lock.Object();

  // Between the card column and the spell panel, whose left edge reaches
  // under the model column's right.
  ui::RectTransform& row = Place(column.Object(), "SkinSelector", kCentre, {-24, -160}, {300, 60});
  Picture(row.Object(), kSheet, "HeroProfile_Board", {96, 96}, true);
  auto& spinner = row.Object().AddComponent<IntSpinner>();
  // Each arrow is anchored to one end of the row and shifted inwards by 32. In the 300 wide row
  // they cover 6 to 58 and 242 to 294, which leaves 60 to 240 for the dots.
  const auto arrow = [&row](const char* name, const char* sprite, float anchorX, float x) -> ui::Button& {
    ui::RectTransform& rt = Place(row.Object(), name, {anchorX, 0.5f}, {x, 0}, {52, 52});
    ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {64, 64});
    face.SetRaycastTarget(true);
    ui::Button& b = parts::AddButton(rt.Object());
    b.SetTargetGraphic(&face);
    return b;
  };
  spinner.reduceValueButton = &arrow("Reduce", "Arrow_Left", 0, 32);
  spinner.increaseValueButton = &arrow("Increase", "Arrow_Right", 1, -32);
  popup.skinSelectionSpinner = &spinner;
  ui::RectTransform& dots = Place(row.Object(), "Dots", kCentre, {0, 0}, {180, 40});
  auto& dotRow = dots.Object().AddComponent<ui::HorizontalLayoutGroup>();
  dotRow.SetSpacing(8);
  dotRow.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  // The row sets the dots' widths but not their heights, so a dot's width comes from its layout
  // element and its height from its own size. At 24 each with gaps of 8, five dots take 152 of the
  // 180 units.
  dotRow.SetChildControlWidth(true);
  dotRow.SetChildControlHeight(false);
  dotRow.SetChildForceExpandWidth(false);
  dotRow.SetChildForceExpandHeight(false);
  popup.skinSelectionDotParent = &dots.Object();

  // Under the locked marker: the bar shows only with it.
  popup.skinUnlockSlider = &PiecesBar(lock.Object(), {0, -235}, {280, 34});
  // Hides the badge and the pieces bar together, as both are children of this object.
  lock.Object().SetActive(false);
}

// The right column: the stats on their board, the spell panel below.
void StatsColumn(GameObject& content, HeroProfilePopup& popup) {
  // The board spans -13 to 297 vertically and the spell panel -298 to -28, which leaves a gap of
  // 15 between them.
  ui::RectTransform& board = Place(content, "Stats", kCentre, {290, 142}, {540, 310});
  Picture(board.Object(), kSheet, "HeroProfile_Board", {96, 96}, true);
  ui::RectTransform& title = Place(board.Object(), "StatTitle", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {500, 34});
  // Despite its name, this field receives the title above the hero's stat list.
  popup.spellStatLabel = &Text(title.Object(), 24, kGold);
  ui::RectTransform& list = Place(board.Object(), "StatList", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -46}, {500, 254});
  auto& column = list.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(2);
  column.SetChildAlignment(ui::TextAnchor::UpperCenter);
  // Children keep their own sizes, so the list does not squeeze lines to fit. Its 254 units hold
  // six stat lines (6 x 40 + 5 x 2 = 250), or five together with the aimable line (200 + 34 + 10 =
  // 244).
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  popup.heroStatDisplayParent = &list.Object();

  // Created as the list's first child, so it stands above stat lines appended later. It starts
  // switched off.
  ui::RectTransform& aimable = Place(list.Object(), "Aimable", kCentre, {0, 0}, {500, 34});
  ui::RectTransform& mark = Place(aimable.Object(), "Mark", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {30, 30});
  Picture(mark.Object(), "CommonUI", "Checkmark", {64, 64}).SetPreserveAspect(true);
  ui::RectTransform& aimableLabel = Stretched(aimable.Object(), "Text");
  aimableLabel.SetOffsetMin({46, 0});
  popup.aimableText = &Text(aimableLabel.Object(), 22, kSoft, ui::TextAnchor::MiddleLeft);
  popup.aimableIndicator = &aimable.Object();
  aimable.Object().SetActive(false);

  SpellStatsPopup& spell = BuildSpellStatsPanel(content, {540, 270});
  spell.Object().GetComponent<ui::RectTransform>()->SetAnchoredPosition({290, -163});
  popup.spellStatsDisplay = &spell;
  // Shares the spell panel's offset and is created after it, so the burst plays centred over the
  // panel. Move both together.
  popup.upgradeSpellParticles = &Burst(content, "UpgradeSpellParticles", {290, -163}, 220);
}

GameObject& HeroProfileTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "HeroProfilePopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& popup = o.AddComponent<HeroProfilePopup>();
  popup.SetSize(0.92f, 0.94f);
  // Agrees with the coin picture CardColumn puts on the upgrade button; changing the currency
  // means changing both.
  popup.upgradeCurrencyType = gameconfig::CurrencyType::Coins;

  ui::RectTransform& objects = Stretched(o, "TitleObjects");
  // The title is kept inactive as a group, apart from the content, and reaches the popup through
  // titleObjects.
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  ui::Label& title = Text(Stretched(objects.Object(), "Title").Object(), 32, kWhite);
  title.SetRichText(false);
  popup.titleText = &title;

  ui::RectTransform& content = Stretched(o, "Content");
  CardColumn(content.Object(), popup);
  ModelColumn(e, content.Object(), popup);
  // The stats come last on purpose of order: they start at 20 while the model column reaches 52,
  // so in that overlap the board and the spell panel are drawn over the stage.
  StatsColumn(content.Object(), popup);
  popup.upgradeHeroSoundController = &Sound(o, "UpgradeHeroSound");
  popup.upgradeSpellSoundController = &Sound(o, "UpgradeSpellSound");
  return o;
}

// Returns the sized root rather than the display component, since a template hands back its top
// object.
GameObject& StatLineTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "HeroStatLine", parent);
  top.SetSizeDelta(kStatLine);
  HeroStatDisplay& line = BuildHeroStatDisplay(top.Object(), kStatLine);
  (void)line;
  return top.Object();
}

GameObject& SkinDotTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "SkinDot", parent);
  top.SetSizeDelta({24, 24});
  auto& layout = top.Object().AddComponent<ui::LayoutElement>();
  // The width the dot row reads when it lays out its children; without it the row would have no
  // preferred width from this element.
  layout.SetPreferredWidth(24);
  SelectionDot& dot = BuildSelectionDot(top.Object());
  // A layout element already chosen by the builder is kept; the one made above only fills an empty
  // field.
  if (dot.layoutElement == nullptr) dot.layoutElement = &layout;
  return top.Object();
}

}  // namespace

// The paths are the popup class's own constants, so what it asks for and what is registered cannot
// drift apart. Each builder takes the engine and a parent and returns the root it made.
void RegisterHeroProfileTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(HeroProfilePopup::kTemplatePath, HeroProfileTemplate);
  registry.Register(HeroProfilePopup::kHeroStatDisplayPath, StatLineTemplate);
  registry.Register(HeroProfilePopup::kSelectionDotPath, SkinDotTemplate);
}

}  // namespace trelk::templates::meta
