// The gacha reveal: the chest low on the stage, the reward card above it
// with its title over the top and the count of rewards still to come along
// the bottom; the overview lays the rewards out in rows over a dark panel,
// each as a small card with its name, kind, picture, bar and amount. The
// whole screen is the tap target.
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/transform.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/ui_mesh.h"

namespace trelk::templates::shop {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using cards::FittedText;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

// Builds the gacha reveal screen, its chest and its overview element as object trees, and hands
// them to the registry as functions to be called by path. Each builder creates the objects, adds
// the component that drives them and fills that component's pointers, so the dialog and its
// rewards work with wired parts and need no searches by name. The dialog's reward items are all
// built up front on one spot and share a glow and a canvas group from one helper. Creation order
// matters throughout, because later siblings are drawn over earlier ones.
constexpr const char* kSheet = "ShopScreens";
constexpr const char* kCommon = "CommonUI";
constexpr ui::Color kGoldText{1, 0.86f, 0.35f, 1};
constexpr ui::Color kTypeText{0.62f, 0.86f, 1, 1};
constexpr ui::Color kSlot{0.1f, 0.13f, 0.27f, 1};
// Shared size of the reward items. On the 720-high reference screen an item sits 40 above the
// centre, so it spans 250 to 550 from the bottom. The chest's stage ends at 162, the amount
// hanging under the item reaches down to 188, and the title's lower edge is at 584, so a larger
// card runs into its neighbours.
constexpr ui::Vector2 kCard{300, 300};
// The overview's element as designed; the dialog scales it down to fit.
constexpr ui::Vector2 kElement{150, 206};
// Gems built per row. A rarity row has no object for a level above this, so raising the number of
// rarities means raising this too; the row width follows from it.
constexpr int kRarities = 4;

// A bar over `rect`: track, fill, the green of a full bar and its count.
UpgradeBar& Bar(ui::RectTransform& rect, const char* fill) {
  GameObject& top = rect.Object();
  Picture(top, kCommon, "ProgressBar_Back", {64, 28}, true);
  auto& slider = top.AddComponent<ui::Slider>();
  // Display only: the slider takes no input, and with no transition its non-interactable state
  // brings no tint to the pictures.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  const float inset = 3;
  ui::RectTransform& area = Stretched(top, "FillArea", inset);
  ui::RectTransform& fillRect = ui::CreateUiObject(area.Object(), "Fill");
  // Both anchors lie on the left edge and the size delta is zero, so the fill has no width until
  // the slider, which receives this rect below, widens it with its value.
  fillRect.SetAnchors({0, 0}, {0, 1});
  fillRect.SetSizeDelta({0, 0});
  Picture(fillRect.Object(), kCommon, fill, {64, 28}, true);
  slider.SetFillRect(&fillRect);
  // Same inset as the fill area, so the green lies exactly over the blue when it is switched on.
  // It starts off and is reached through the bar's list of upgradable objects.
  ui::RectTransform& green = Stretched(top, "UpgradableBarGreen", inset);
  Picture(green.Object(), kCommon, "ProgressBar_Fill", {64, 28}, true);
  green.Object().SetActive(false);

  auto& animator = top.AddComponent<SliderAnimator>();
  animator.slider = &slider;
  auto& bar = top.AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.m_SliderAnimator = &animator;
  bar.upgradableObjects.emplace_back(&green.Object());
  // Created after the fill and the green so that the count stays readable on top of both.
  ui::RectTransform& value = Stretched(top, "Value");
  ui::Label& label = FittedText(value.Object(), rect.Size().y * 0.7f, kWhite, ui::TextAnchor::MiddleCenter);
  bar.valueText = &label;
  // The bar and the animator write to one label: the count set at once and the count that runs
  // along with the slider land in the same place.
  animator.valueText = &label;
  // Comes last, once the slider, the animator and the label are all wired, so the bar starts in
  // its empty state with nothing left to connect.
  bar.InitEmpty("");
  return bar;
}

// Gems in a row, lit up to the rarity; `sockets` shows where the unlit ones
// would be.
RarityDisplay& RarityGems(GameObject& parent, ui::Vector2 anchor, ui::Vector2 position, float gem,
                          bool sockets = false) {
  // Each gem gets its own size plus 15 percent. A gem of 26 gives a step of 29.9, a row 119.6 wide
  // and gems at 14.95, 44.85, 74.75 and 104.65; the half step in the position keeps equal margins
  // at both ends.
  const float step = gem * 1.15f;
  ui::RectTransform& row = Place(parent, "Rarity", anchor, position, {step * kRarities, gem});
  auto& rarity = row.Object().AddComponent<RarityDisplay>();
  for (int i = 0; i < kRarities; ++i) {
    ui::RectTransform& socket = Place(row.Object(), "Socket" + std::to_string(i), {0, 0.5f},
                                      {step * (static_cast<float>(i) + 0.5f), 0}, {gem, gem});
    // The picture goes on the socket and the gem on a child of it, so switching a gem off leaves
    // its socket visible. Without sockets an unlit place is simply blank.
    if (sockets) Picture(socket.Object(), kCommon, "Card_PipSocket", {32, 32});
    ui::RectTransform& g = Stretched(socket.Object(), "Gem" + std::to_string(i));
    // The two lists are filled in step: the same index means the same gem, the image to colour in
    // one and the object to switch in the other. Keep their order and length equal.
    rarity.levelColoredElements.push_back(&Picture(g.Object(), kCommon, "Card_Pip", {32, 32}));
    rarity.rarityIndicators.push_back(&g.Object());
    // Gems start dark; the rarity display lights them through its indicator list.
    g.Object().SetActive(false);
  }
  return rarity;
}

// The unlock's own state: shown with its trigger, left when the bool clears.
std::shared_ptr<const anim::Controller> UnlockAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    using Hero = GachaRewardHeroAnimation;
    anim::ControllerDescription d;
    d.parameters = {{.name = Hero::kShowUnlockedHero, .type = anim::ParameterType::Bool},
                    {.name = Hero::kShowHeroTrigger, .type = anim::ParameterType::Trigger}};
    d.states = {{.name = "Hidden", .length = 0.1}, {.name = "Unlocked", .length = 1, .loop = true}};
    // The way in needs the trigger alone and the way out needs just a false bool. Set the bool no
    // later than the trigger: if it is still false on arrival in Unlocked, the condition to go
    // back to Hidden already holds.
    d.transitions = {
        {.from = "Hidden", .to = "Unlocked", .conditions = {{Hero::kShowHeroTrigger, anim::ConditionMode::If}}},
        {.from = "Unlocked", .to = "Hidden", .conditions = {{Hero::kShowUnlockedHero, anim::ConditionMode::IfNot}}}};
    d.defaultState = "Hidden";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// The glow every reward stands in; the group hides the item whole.
template <class Item>
Item& RewardItem(GameObject& parent, const char* name) {
  ui::RectTransform& rect = Place(parent, name, {0.5f, 0.5f}, {0, 40}, kCard);
  GameObject& o = rect.Object();
  auto& item = o.AddComponent<Item>();
  item.canvasGroup = &o.AddComponent<ui::CanvasGroup>();
  // Lets taps pass through the card to the background button behind it. If the group blocked them,
  // a tap on the reward itself would not move the reveal on.
  item.canvasGroup->SetBlocksRaycasts(false);
  // The negative inset makes the glow larger than its parent: 60 more on each side turns 300 into
  // 420, so the rays stand out around the card.
  Picture(Stretched(o, "Shine", -60).Object(), kSheet, "Reveal_Shine", {128, 128});
  return item;
}

// The amount won, below the card.
ui::Label& Amount(GameObject& o, float size = 48) {
  ui::RectTransform& amount = Place(o, "Quantity", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {280, 56});
  return Text(amount.Object(), size, kGoldText);
}

GachaRewardCurrency& CurrencyItem(GameObject& root) {
  auto& item = RewardItem<GachaRewardCurrency>(root, "RewardCurrency");
  GameObject& o = item.Object();
  Picture(Stretched(o, "Card").Object(), kSheet, "Reveal_Card", {96, 96}, true);
  ui::RectTransform& main = Place(o, "MainImage", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {190, 190});
  ui::Image& image = Picture(main.Object(), kCommon, "currency_Coins", {190, 190});
  image.SetPreserveAspect(true);
  item.mainCurrencyImage = &image;
  // The sprite name is the prefix followed by the ordinary icon's name, and the picture comes from
  // the shop sheet, not the common one. A further currency with large art needs its icon name in
  // this list.
  for (const char* icon : {"currency_Coins", "currency_Premium"}) {
    item.alternateCurrencySprites.push_back(
        ui::MakeSprite(std::string(GachaRewardCurrency::kAlternatePrefix) + icon, {190, 190}, kSheet));
  }

  // The amount won: the currency's icon and the number.
  ui::RectTransform& row = Place(o, "Currency", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 18}, {240, 64});
  auto& display = row.Object().AddComponent<CurrencyDisplay>();
  ui::RectTransform& icon = Place(row.Object(), "Icon", {0, 0.5f}, {30, 0}, {54, 54});
  display.currencyImage = &Picture(icon.Object(), kCommon, "currency_Coins", {54, 54});
  ui::RectTransform& number = Place(row.Object(), "Amount", {0, 0}, {1, 0}, {0, 0}, {64, 0}, {-64, 64});
  // These three calls replace the rect given just above: anchors first, because offsets are
  // measured from them. The number then fills the row from 64 to 240, leaving 7 units after the
  // icon, which ends at 57.
  number.SetAnchors({0, 0}, {1, 1});
  number.SetOffsetMin({64, 0});
  number.SetOffsetMax({0, 0});
  display.amountText = &FittedText(number.Object(), 48, kGoldText, ui::TextAnchor::MiddleLeft);
  item.currencyDisplay = &display;

  // The player's balance counting up, on a pill below the card.
  ui::RectTransform& pill = Place(o, "Balance", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {230, 48});
  Picture(pill.Object(), kCommon, "Card_LevelPill", {64, 32}, true);
  ui::RectTransform& small = Place(pill.Object(), "Icon", {0, 0.5f}, {30, 0}, {36, 36});
  item.balanceIcon = &Picture(small.Object(), kCommon, "currency_Coins", {36, 36});
  ui::RectTransform& count = Stretched(pill.Object(), "Count");
  count.SetOffsetMin({54, 0});
  count.SetOffsetMax({-18, 0});
  auto& counter = pill.Object().AddComponent<CurrencyAnimator>();
  counter.currencyAmountText = &FittedText(count.Object(), 30, kWhite, ui::TextAnchor::MiddleCenter);
  // On the balance before a tap may leave the reward (a second).
  counter.longestCountTime = 0.8f;
  item.gameCurrencyAmountText = &counter;
  return item;
}

// The shared builder makes the whole card, its level bar included, so this item adds just the
// amount. The card is as tall as the item and 80 narrower.
GachaRewardHeroPiece& HeroPieceItem(GameObject& root) {
  auto& item = RewardItem<GachaRewardHeroPiece>(root, "RewardHeroPiece");
  GameObject& o = item.Object();
  PlayerHeroDisplay& card = cards::BuildPlayerHeroDisplay(o, {220, 300});
  item.playerHeroDisplay = &card;
  item.quantityText = &Amount(o);
  return item;
}

GachaRewardSkinPiece& SkinPieceItem(GameObject& root) {
  auto& item = RewardItem<GachaRewardSkinPiece>(root, "RewardSkinPiece");
  GameObject& o = item.Object();
  PlayerHeroDisplay& card = cards::BuildPlayerHeroDisplay(o, {210, 250});
  // Raised to make room for the skin's bar: 250 high and 25 above the middle of a 300-high item,
  // the card covers 50 to 300, while the bar below takes 4 to 38.
  card.Object().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 25});
  // The skin's own bar stands in for the hero's.
  if (card.levelSlider != nullptr) card.levelSlider->Object().SetActive(false);
  card.levelSlider = nullptr;
  card.heroNextLevelResources = nullptr;
  item.playerHeroDisplay = &card;
  ui::RectTransform& bar = Place(o, "SkinPiecesBar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 4}, {250, 34});
  item.skinPiecesBar = &Bar(bar, "ProgressBar_Fill_Blue");
  item.quantityText = &Amount(o);
  return item;
}

// An inset of 40 on each side of the 300 card leaves 220, the size the picture is asked for. There
// is no amount label, as this item wires the icon alone.
GachaRewardIcon& IconItem(GameObject& root) {
  auto& item = RewardItem<GachaRewardIcon>(root, "RewardIcon");
  GameObject& o = item.Object();
  Picture(Stretched(o, "Card").Object(), kSheet, "Reveal_Card", {96, 96}, true);
  ui::RectTransform& icon = Stretched(o, "Icon", 40);
  ui::Image& image = Picture(icon.Object(), "AllianceAndPlayerIcons", "Star_Red_Profile", {220, 220});
  image.SetPreserveAspect(true);
  item.icon = &image;
  return item;
}

GachaRewardHeroAnimation& HeroAnimationItem(GameObject& root) {
  auto& item = RewardItem<GachaRewardHeroAnimation>(root, "RewardNewHero");
  GameObject& o = item.Object();
  // The animator sits on the item's own object and runs the shared controller; the item sets its
  // bool and trigger through this pointer.
  auto& unlock = o.AddComponent<anim::Animator>();
  unlock.SetController(UnlockAnimation());
  item.unlockHeroAnimator = &unlock;

  ui::RectTransform& stage = Stretched(o, "Stage");
  Picture(Place(stage.Object(), "Floor", {0.5f, 0}, {0, 36}, {250, 70}).Object(), kSheet, "Reveal_Floor", {128, 48});
  ui::RectTransform& model = Stretched(stage.Object(), "HeroModel", 6);
  UIMeshAnimated& mesh = model.Object().AddComponent<UIMeshAnimated>();
  // The model is drawn as a canvas graphic scaled to this rect, so the size of the stage decides
  // how large the hero appears.
  mesh.fitToRect = true;
  mesh.SetRaycastTarget(false);
  // A plain object with a world transform, not a rect, because it is the parent for a 3D hero. It
  // hangs under the model's rect and so goes away with the item.
  GameObject& models = o.GetEngine().CreateObject("Hero3D", &model.Object());
  models.AddComponent<platform::world::Transform>();
  auto& controller = stage.Object().AddComponent<UIHeroController>();
  controller.hero3DParent = &models;
  controller.uiHeroModel = &mesh;
  item.uiHeroController = &controller;

  // The hero's icon in the top corner, its rarity below the model, the name
  // below the card.
  ui::RectTransform& badge = Place(o, "HeroIcon", {0, 1}, {0, 1}, {0, 1}, {4, -4}, {86, 86});
  Picture(Stretched(badge.Object(), "Slot").Object(), kCommon, "Card_IconSlot", {64, 64}, true);
  ui::RectTransform& face = Stretched(badge.Object(), "Face", 5);
  ui::Image& icon = Picture(face.Object(), "HeroIcons", "icon_brawler", {76, 76});
  icon.SetPreserveAspect(true);
  item.heroIcon = &icon;
  Picture(Stretched(badge.Object(), "Rim").Object(), kCommon, "Card_IconRim", {64, 64}, true);
  item.heroRarityDisplay = &RarityGems(o, {0.5f, 0}, {0, 12}, 26, true);
  ui::RectTransform& name = Place(o, "HeroName", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {320, 56});
  item.heroNameText = &FittedText(name.Object(), 42, kWhite, ui::TextAnchor::MiddleCenter);
  return item;
}

// Everything below hangs from one stretched root. The background comes first, to lie behind the
// rest, and the overview last, to cover the stage, the count and the hint when it is shown.
GameObject& RewardDialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "GachaRewardDialog", parent);
  top.Stretch();
  GameObject& root = top.Object();
  auto& dialog = root.AddComponent<GachaRewardDialog>();
  dialog.audioSource = &root.AddComponent<SoundSource>();
  dialog.gachaOpeningSound = "gacha_open";
  dialog.smallRewardSound = "reward_small";
  dialog.largeRewardSound = "reward_large";
  dialog.overviewSound = "reward_overview";

  // Dims the home screen and takes every tap.
  ui::RectTransform& back = Stretched(root, "Background");
  ui::Image& shade = back.Object().AddComponent<ui::Image>();
  shade.SetColor({0.05f, 0.04f, 0.16f, 0.86f});
  // The dim picture doubles as the tap area: it has to be a raycast target, or the full-screen
  // button would receive nothing.
  shade.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(back.Object());
  button.SetTargetGraphic(&shade);
  dialog.backgroundButton = &button;

  ui::RectTransform& stage = Place(root, "GachaStage", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {190, 142});
  // Just an empty rect: the chest or another gacha model is put under it when the dialog knows
  // which one it opens.
  dialog.gacha3DParent = &stage.Object();

  ui::RectTransform& ribbon = Place(root, "Ribbon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {200, 64});
  ui::Image& ribbonImage = Picture(ribbon.Object(), "League", "Ribbon", {200, 64});
  // The image component is switched off, not the object, so the ribbon is blank until the dialog
  // turns the image on.
  ribbonImage.SetEnabled(false);
  dialog.ribbonImage = &ribbonImage;

  // Below the ribbon, above the card and the overview.
  ui::RectTransform& title = Place(root, "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -72}, {900, 64});
  dialog.rewardTitleText = &Text(title.Object(), 40, kWhite);

  // Kept as one pointer per kind of reward, so the dialog picks the item that suits the reward and
  // fills it again for the next one of that kind.
  dialog.gachaRewardCurrency = &CurrencyItem(root);
  dialog.gachaRewardHeroPiece = &HeroPieceItem(root);
  dialog.gachaRewardSkinPiece = &SkinPieceItem(root);
  dialog.gachaRewardIcon = &IconItem(root);
  dialog.gachaRewardHeroAnimation = &HeroAnimationItem(root);

  ui::RectTransform& remaining = Place(root, "Remaining", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {320, 44});
  dialog.remainingRewardsText = &Text(remaining.Object(), 28, kWhite, ui::TextAnchor::MiddleRight);
  // Over the count, clear of the chest and the reward card's amount.
  ui::RectTransform& hint = Place(root, "TapHint", {1, 0}, {1, 0}, {1, 0}, {-40, 86}, {420, 40});
  dialog.tapHintText = &Text(hint.Object(), 26, kGoldText, ui::TextAnchor::MiddleRight);

  // Centred 56 below the middle and 536 high, the panel spans 36 to 572 from the bottom and stops
  // 12 short of the title. It is 1200 of the 1280 wide.
  ui::RectTransform& area = Place(root, "Overview", {0.5f, 0.5f}, {0, -56}, {1200, 536});
  Picture(area.Object(), kSheet, "Reveal_Card", {96, 96}, true);
  dialog.overviewArea = &area.Object();
  // The dialog places the elements in rows over this, above the way out.
  ui::RectTransform& grid = Stretched(area.Object(), "Elements", 22);
  // Raises just the lower edge, since the close button takes 20 to 92. What remains is 1156 by
  // 410, slightly less than two rows of full-size elements at 206 each, so even two rows call for
  // some shrinking.
  grid.SetOffsetMin({22, 104});
  dialog.overviewParent = &grid.Object();
  ui::RectTransform& close = Place(area.Object(), "CloseButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {260, 72});
  ui::Image& face = Picture(close.Object(), kCommon, "Button_Green", {128, 64}, true);
  // Needed for the button to be hit; its label lies on top and is not the tap target.
  face.SetRaycastTarget(true);
  ui::Button& closeButton = parts::AddButton(close.Object());
  closeButton.SetTargetGraphic(&face);
  Text(Stretched(close.Object(), "Label", 6).Object(), 32, kWhite).SetText("Close");
  dialog.closeButton = &closeButton;
  return root;
}

// The chest every gacha without a model of its own opens.
GameObject& Chest(Engine& e, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateUiObject(e, "Chest", parent);
  rect.Stretch();
  Picture(rect.Object(), kSheet, "Reveal_Chest", {256, 192});
  return rect.Object();
}

// The overview's element, top to bottom: the name, the kind, the picture in
// its frame with the level and the rarity, the bar or the balance, the
// amount.
GameObject& Element(Engine& e, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateUiObject(e, "GachaRewardElement", parent);
  // A fixed size instead of a stretch, because the dialog positions and scales each element
  // itself.
  rect.SetSizeDelta(kElement);
  GameObject& o = rect.Object();
  auto& element = o.AddComponent<GachaRewardElementDetail>();
  // As with the large cards, taps go through the element to what lies behind.
  o.AddComponent<ui::CanvasGroup>().SetBlocksRaycasts(false);
  // Sprite names for the two looks, hero and skin, held as text so the element can swap the frame
  // and the mask together. The pictures below start out with the hero pair.
  element.heroFrame = "Reveal_HeroFrame";
  element.heroSkinFrame = "Reveal_SkinFrame";
  element.heroMask = "Reveal_HeroMask";
  element.heroSkinMask = "Reveal_SkinMask";
  auto& hider = o.AddComponent<HideWithEmptyText>();

  Picture(Stretched(o, "Back").Object(), kSheet, "Reveal_Tile", {64, 64}, true);
  // From the top, the name takes 6 to 32, the kind 31 to 49, the picture 52 to 148, the extras 152
  // to 176 and the amount 176 to 204 of the 206. There is almost no slack, so growing one part
  // means moving the others.
  ui::RectTransform& title = Place(o, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-12, 26});
  element.title = &FittedText(title.Object(), 20, kWhite, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& type = Place(o, "Type", {0, 1}, {1, 1}, {0.5f, 1}, {0, -31}, {-12, 18});
  element.typeText = &FittedText(type.Object(), 15, kTypeText, ui::TextAnchor::MiddleCenter);
  element.typeTextObject = &type.Object();

  ui::RectTransform& picture = Place(o, "Picture", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -52}, {96, 96});
  GameObject& box = picture.Object();
  // First in the box so that it lies behind the picture. 26 more on each side makes 148, just
  // inside the element's width of 150.
  ui::RectTransform& glow = Stretched(box, "NewHeroGlow", -26);
  Picture(glow.Object(), kSheet, "Reveal_Shine", {128, 128});
  glow.Object().SetActive(false);
  element.newHeroObjects.emplace_back(&glow.Object());
  ui::RectTransform& mask = Stretched(box, "IconMask", 3);
  ui::Image& maskImage = Picture(mask.Object(), kSheet, "Reveal_HeroMask", {64, 64}, true);
  // The mask's picture is also the visible backing of the slot, hence the dark colour; the icon is
  // its child and is cut to its shape.
  maskImage.SetColor(kSlot);
  element.iconMask = &mask.Object().AddComponent<ui::Mask>();
  ui::RectTransform& iconRect = Stretched(mask.Object(), "Icon", 3);
  ui::Image& icon = Picture(iconRect.Object(), kCommon, "currency_Coins", {84, 84});
  icon.SetPreserveAspect(true);
  element.icon = &icon;
  // A sibling of the mask, not a child, so it is not clipped, and 3 larger on each side to cover
  // the mask's edge.
  ui::RectTransform& frame = Stretched(box, "Frame", -3);
  element.frame = &Picture(frame.Object(), kSheet, "Reveal_HeroFrame", {96, 96}, true);

  // The hero's card: its level, rarity and pieces bar around the picture.
  ui::RectTransform& cardRect = Stretched(box, "HeroCard");
  auto& card = cardRect.Object().AddComponent<PlayerHeroDisplay>();
  card.useLevelPrefix = false;
  ui::RectTransform& level = Place(box, "Level", {0, 1}, {0, 1}, {0, 1}, {-10, 8}, {38, 24});
  Picture(level.Object(), kCommon, "Card_LevelPill", {64, 32}, true);
  card.heroLevelText = &FittedText(Stretched(level.Object(), "Text", 2).Object(), 16, kWhite, ui::TextAnchor::MiddleCenter);
  // Ties the pill to its label, so that the pill does not stay behind as an empty shape when there
  // is no level to show.
  hider.pairs.push_back({card.heroLevelText, &level.Object()});
  // No sockets here: four gems of 15 make a row 69 wide on the lower edge of the 96-wide picture.
  card.rarityDisplay = &RarityGems(box, {0.5f, 0}, {0, 0}, 15);
  element.playerHeroDisplay = &card;
  ui::RectTransform& up = Place(box, "LevelUp", {1, 1}, {1, 1}, {1, 1}, {10, 8}, {28, 28});
  Picture(up.Object(), kCommon, "Card_UpgradeMarker", {48, 48});
  up.Object().SetActive(false);
  element.heroLevelUpgradeIndicator = &up.Object();

  // One of: the hero's pieces bar, the skin's, the balance.
  ui::RectTransform& extras = Place(o, "Extras", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {134, 24});
  element.extraObjectParent = &extras.Object();
  ui::RectTransform& heroBar = Stretched(extras.Object(), "HeroPieces");
  card.levelSlider = &Bar(heroBar, "ProgressBar_Fill_Blue");
  // The display's resource text is the bar's own label, so this line has to follow the one that
  // builds the bar.
  card.heroNextLevelResources = card.levelSlider->valueText.Get();
  element.heroPieceObject = &heroBar.Object();
  // Wired to the element and not to the hero card, which keeps skin pieces and hero pieces from
  // being written into the same bar.
  ui::RectTransform& skinBar = Stretched(extras.Object(), "SkinPieces");
  element.skinPiecesBar = &Bar(skinBar, "ProgressBar_Fill_Blue");
  element.skinPieceObject = &skinBar.Object();
  ui::RectTransform& balance = Stretched(extras.Object(), "Balance");
  element.gameCurrencyObject = &balance.Object();
  Picture(balance.Object(), kCommon, "Card_LevelPill", {64, 32}, true);
  ui::RectTransform& small = Place(balance.Object(), "Icon", {0, 0.5f}, {14, 0}, {22, 22});
  element.currencyIconImage = &Picture(small.Object(), kCommon, "currency_Coins", {22, 22});
  ui::RectTransform& count = Stretched(balance.Object(), "Count");
  count.SetOffsetMin({28, 0});
  count.SetOffsetMax({-8, 0});
  auto& counter = balance.Object().AddComponent<CurrencyAnimator>();
  counter.currencyAmountText = &FittedText(count.Object(), 16, kWhite, ui::TextAnchor::MiddleCenter);
  // On the balance by the time the overview may be closed.
  counter.longestCountTime = 0.8f;
  element.gameCurrencyAmountText = &counter;

  ui::RectTransform& amount = Place(o, "Quantity", {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-12, 28});
  element.quantityText = &FittedText(amount.Object(), 24, kGoldText, ui::TextAnchor::MiddleCenter);
  return o;
}

}  // namespace

// Call before the reveal is first opened; nothing is built here, the functions run when their path
// is asked for. The chest's key is the model prefix plus the default model's name, so it is found
// the same way as a model of a gacha's own.
void RegisterGachaRevealTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(IGachaRevealDialog::kTemplatePath, RewardDialog);
  registry.Register(std::string(GachaRewardDialog::kModelPathPrefix) + GachaRewardDialog::kDefaultModel, Chest);
  registry.Register(GachaRewardDialog::kElementPath, Element);
}

}  // namespace trelk::templates::shop
