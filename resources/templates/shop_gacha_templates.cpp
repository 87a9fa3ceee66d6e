// The gacha tiles, the main page's video gacha and the gacha purchase
// confirmation.
#include <string>
#include <utility>

#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/gacha/gacha_purchase_confirmation.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/map_stand_ins.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates::shop {

namespace {

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;
using namespace parts;

// Builds the gacha tile, its smaller copy for the main page, the purchase confirmation and the
// shop's scrolling grid. Tile is the shared piece: it is registered for others to instantiate and
// also called directly by MainPanelAd. Each builder stores pointers to its labels, images and
// areas on a component, which fills them later. Three builders are reached by path through the
// registry, while BuildGachaShop is called with the parent it should build under.
constexpr const char* kSheet = "ShopScreens";
constexpr const char* kCommon = "CommonUI";
// One size for the tile, the shop grid's cells and, scaled down, the main page's tile, so that
// they change together.
constexpr ui::Vector2 kTileSize{236, 300};
constexpr ui::Color kGold{1, 0.84f, 0.3f, 1};

// The chest of a gacha over a glow, with its name above when `withName`.
GachaDisplay& Chest(GameObject& parent, ui::Vector2 position, float size, bool withName, ui::Color nameColour) {
  ui::RectTransform& top = Place(parent, "GachaDisplay", {0.5f, 0.5f}, position, {size, size});
  auto& display = top.Object().AddComponent<GachaDisplay>();
  // The margin is a share of the size, so the glow keeps its proportion to the chest: -18 for a
  // chest of 150 and -28.8 for one of 240. The glow is created first and is therefore drawn behind
  // the chest.
  ui::RectTransform& glow = Stretched(top.Object(), "Glow", -size * 0.12f);
  Picture(glow.Object(), kSheet, "Gacha_Glow", {128, 128});
  ui::RectTransform& chest = Stretched(top.Object(), "Image");
  ui::Image& image = Picture(chest.Object(), "HomeScreen", "Chest_Epic", {128, 128});
  image.SetPreserveAspect(true);
  display.icon = &image;
  // With `withName` false, nameText is left for the caller to set. Tile and Confirmation both do
  // so with a label placed elsewhere.
  if (withName) {
    ui::RectTransform& name = Place(top.Object(), "Name", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 6}, {size + 60, 40});
    display.nameText = &cards::FittedText(name.Object(), 28, nameColour, ui::TextAnchor::MiddleCenter);
  }
  return display;
}

// The tile: the card is the button; the foot shows the price, or the video
// offer, or while the video gacha cools down the countdown under a veil.
GameObject& Tile(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "GachaElement", parent);
  top.SetSizeDelta(kTileSize);
  auto& element = top.Object().AddComponent<GachaElement>();
  ui::Image& card = Picture(top.Object(), kSheet, "Gacha_Tile", {96, 96}, true);
  // The card is the button's surface, so it has to take pointer hits; it is switched on here
  // explicitly, as on the OK button below.
  card.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(top.Object());
  button.SetTargetGraphic(&card);
  element.button = &button;

  ui::RectTransform& name = Place(top.Object(), "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-28, 40});
  // Moved up by 16 to sit between the foot and the name. Measured from the bottom of the 300 high
  // tile, the foot takes 14 to 80, the chest 91 to 241 and the name 246 to 286.
  GachaDisplay& display = Chest(top.Object(), {0, 16}, 150, false, kWhite);
  display.nameText = &cards::FittedText(name.Object(), 28, kGold, ui::TextAnchor::MiddleCenter);
  element.gachaDisplay = &display;

  auto& changer = top.Object().AddComponent<LockedGraphicChanger>();
  element.lockedGraphicChanger = &changer;
  // Created after the name and the chest but before the foot, so it is drawn over the first two
  // and under the foot, where the countdown stays clear.
  ui::RectTransform& veil = Stretched(top.Object(), "Locked");
  Picture(veil.Object(), kSheet, "Gacha_Veil", {96, 96}, true);
  veil.Object().SetActive(false);
  changer.lockedOnlyObjects.emplace_back(&veil.Object());

  ui::RectTransform& foot = Place(top.Object(), "Foot", {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-28, 66});
  Picture(foot.Object(), kSheet, "Gacha_Band", {64, 48}, true);

  // The price: the currency's icon beside the amount, centred together.
  ui::RectTransform& cost = Stretched(foot.Object(), "CostArea");
  auto& row = cost.Object().AddComponent<ui::HorizontalLayoutGroup>();
  row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  row.SetSpacing(8);
  // The group leaves both children at their own size and centres the sum: 46 + 8 + 110 = 164 in a
  // foot 208 wide leaves 22 on each side. The amount's box is fixed, so a longer number does not
  // push the icon.
  row.SetChildControlWidth(false);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  ui::RectTransform& icon = ui::CreateUiObject(cost.Object(), "Icon");
  icon.SetSizeDelta({46, 46});
  ui::Image& iconImage = Picture(icon.Object(), kCommon, "currency_Premium", {64, 64});
  iconImage.SetPreserveAspect(true);
  ui::RectTransform& amount = ui::CreateUiObject(cost.Object(), "Amount");
  amount.SetSizeDelta({110, 50});
  ui::Label& amountText = Text(amount.Object(), 34, kWhite, ui::TextAnchor::MiddleLeft);
  auto& price = cost.Object().AddComponent<CurrencyDisplay>();
  price.currencyImage = &iconImage;
  price.amountText = &amountText;
  element.currencyDisplay = &price;
  element.costArea = &cost.Object();

  // The video offer; while locked, the countdown in its place.
  ui::RectTransform& videoArea = Stretched(foot.Object(), "VideoGachaLabelArea");
  // This area and the cost area fill the same foot and are both built active. The element holds a
  // pointer to each, so that it can show one and hide the other.
  element.videoGachaLabelArea = &videoArea.Object();
  ui::RectTransform& offer = Stretched(videoArea.Object(), "Offer");
  ui::RectTransform& video = Place(offer.Object(), "VideoIcon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {46, 46});
  element.videoIcon = &Picture(video.Object(), kSheet, "Gacha_Video", {64, 64});
  ui::RectTransform& watch = Stretched(offer.Object(), "VideoGachaLabel");
  // The text begins at 64, clear of the icon, which ends at 12 + 46 = 58.
  watch.SetOffsetMin({64, 4});
  watch.SetOffsetMax({-8, -4});
  element.videoGachaLabel = &cards::FittedText(watch.Object(), 26, kWhite, ui::TextAnchor::MiddleCenter);
  changer.unlockedOnlyObjects.emplace_back(&offer.Object());

  ui::RectTransform& countdown = Stretched(videoArea.Object(), "Countdown");
  ui::RectTransform& caption = Place(countdown.Object(), "NextVideo", {0, 1}, {1, 1}, {0.5f, 1}, {0, -3}, {-16, 26});
  element.nextVideoLabel = &cards::FittedText(caption.Object(), 20, {0.8f, 0.85f, 1, 1}, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& time = Place(countdown.Object(), "RemainingTime", {0, 0}, {1, 0}, {0.5f, 0}, {0, 3}, {-16, 36});
  element.remainingTimeText = &cards::FittedText(time.Object(), 30, kGold, ui::TextAnchor::MiddleCenter);
  // The tile is built in its unlocked look: veil and countdown off, offer on. An object added to
  // either of the changer's lists should start in the matching state.
  countdown.Object().SetActive(false);
  changer.lockedOnlyObjects.emplace_back(&countdown.Object());
  return top.Object();
}

// The Main page's video gacha: one tile, smaller.
GameObject& MainPanelAd(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "GatchaMainPanelAd", parent);
  // The scale below shrinks what is drawn but not the tile's own rectangle, so the outer object
  // carries the reduced size, 165.2 x 210, for whatever lays it out.
  top.SetSizeDelta({kTileSize.x * 0.7f, kTileSize.y * 0.7f});
  auto& ad = top.Object().AddComponent<GatchaMainPanelAd>();
  GameObject& tile = Tile(e, &top.Object());
  ui::RectTransform::Of(&tile)->SetLocalScale({0.7f, 0.7f, 1});
  // Both components sit on the tile's top object, which is why they can be fetched from what Tile
  // returns. The button is the same one the element already points to.
  ad.gachaElement = tile.GetComponent<GachaElement>();
  ad.button = tile.GetComponent<ui::Button>();
  return top.Object();
}

// One line of what the gacha holds: an icon, its name and the amount.
void ContentRow(GameObject& parent, const char* name, float y, const char* sprite, ui::Label*& label,
                ui::Label*& value, ui::Image** image) {
  // The row hangs from the parent's top edge, so y is 0 or negative and the next row goes 52
  // lower.
  ui::RectTransform& row = Place(parent, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 52});
  ui::RectTransform& icon = Place(row.Object(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {44, 44});
  ui::Image& picture = Picture(icon.Object(), kCommon, sprite, {64, 64});
  picture.SetPreserveAspect(true);
  // The icon is handed out only on request; callers that do not need it pass null. The label and
  // the value are set on each call.
  if (image != nullptr) *image = &picture;
  ui::RectTransform& text = Place(row.Object(), "Label", {0, 0}, {1, 1}, {0, 0.5f}, {60, 0}, {0, 0});
  // These offsets replace the position and size given to Place. The label starts 10 after the
  // icon's end at 50 and stops 130 from the right, just where the value's box begins (6 + 124).
  text.SetOffsetMin({60, 0});
  text.SetOffsetMax({-130, 0});
  label = &cards::FittedText(text.Object(), 26, kInk, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& amount = Place(row.Object(), "Value", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {124, 44});
  value = &cards::FittedText(amount.Object(), 28, kInk, ui::TextAnchor::MiddleRight);
}

// A line of what the gacha may unlock, behind a check mark.
ui::Label& UnlockLine(GameObject& parent, const char* name, float y) {
  // Lines are 40 high and hang from the top like the rows above, so callers step y by 40. The text
  // starts at 52, past the check mark's end at 40.
  ui::RectTransform& row = Place(parent, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 40});
  ui::RectTransform& check = Place(row.Object(), "Check", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {30, 30});
  Picture(check.Object(), kCommon, "Checkmark", {64, 64}).SetPreserveAspect(true);
  ui::RectTransform& text = Stretched(row.Object(), "Text");
  text.SetOffsetMin({52, 0});
  return cards::FittedText(text.Object(), 24, kInk, ui::TextAnchor::MiddleLeft);
}

GameObject& Confirmation(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "GachaPurchaseConfirmation", parent);
  top.Stretch();
  auto& p = top.Object().AddComponent<GachaPurchaseConfirmation>();

  // The chest and its name on the left.
  ui::RectTransform& left = Place(top.Object(), "Gacha", {0, 0}, {0.42f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Keeps the lowest 100 units free for the OK button, whose top is at 8 + 80 = 88. The right half
  // does the same and must change with it.
  left.SetOffsetMin({0, 100});
  GachaDisplay& display = Chest(left.Object(), {0, 0}, 240, false, kInk);
  p.gachaDisplay = &display;
  // The name goes into the frame's ribbon when the popup opens.
  ui::RectTransform& titleObjects = Stretched(top.Object(), "TitleObjects");
  titleObjects.Object().SetActive(false);
  p.titleObjects = &titleObjects;
  // The display's name label doubles as the popup's title, so the gacha's name is written in one
  // place only.
  display.nameText = &Text(Stretched(titleObjects.Object(), "Title").Object(), 34, kWhite);

  // What it holds and may unlock on the right.
  ui::RectTransform& right = Place(top.Object(), "Contents", {0.42f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  right.SetOffsetMin({10, 100});
  right.SetOffsetMax({-10, -6});
  ui::Image& section = right.Object().AddComponent<ui::Image>();
  section.SetColor({0.18f, 0.23f, 0.35f, 0.08f});
  section.SetRaycastTarget(false);
  // Reused by the three calls below: each ContentRow overwrites them, so they have to be copied to
  // the popup before the next call.
  ui::Label* label = nullptr;
  ui::Label* value = nullptr;
  ui::Image* coins = nullptr;
  // The rows start at -10, -62 and -114, and the last ends at 166. With the chance title and the
  // three unlock lines the column reaches 338 below its top, so a lower panel would cut into the
  // last line.
  ContentRow(right.Object(), "HeroXP", -10, "currency_HeroPiece", label, value, nullptr);
  p.heroXPLabel = label;
  p.heroXPValueText = value;
  ContentRow(right.Object(), "SkinPieces", -62, "currency_SkinPiece", label, value, nullptr);
  p.skinPieceLabel = label;
  p.skinPieceValueText = value;
  ContentRow(right.Object(), "Aurex", -114, "currency_Coins", label, value, &coins);
  p.aurexLabel = label;
  p.aurexValueText = value;
  p.aurexImage = coins;
  ui::RectTransform& chance = Place(right.Object(), "ChanceTitle", {0, 1}, {1, 1}, {0.5f, 1}, {0, -176}, {-20, 40});
  p.chanceToUnlockTitle = &cards::FittedText(chance.Object(), 28, {0.55f, 0.25f, 0.7f, 1}, ui::TextAnchor::MiddleLeft);
  p.rareHeroLabel = &UnlockLine(right.Object(), "RareHero", -218);
  p.newIconLabel = &UnlockLine(right.Object(), "NewIcon", -258);
  p.heroSkinLabel = &UnlockLine(right.Object(), "HeroSkin", -298);

  // OK carries the price: the currency's icon and the amount.
  ui::RectTransform& ok = Place(top.Object(), "OKButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {280, 80});
  ui::Image& face = Picture(ok.Object(), kCommon, "Button_Green", {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& okButton = parts::AddButton(ok.Object());
  okButton.SetTargetGraphic(&face);
  p.okButton = &okButton;
  // The icon ends at 30 + 54 = 84 and the price starts at 90. Both sit slightly above the middle
  // of the button.
  ui::RectTransform& icon = Place(ok.Object(), "CurrencyIcon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 3}, {54, 54});
  ui::Image& iconImage = Picture(icon.Object(), kCommon, "currency_Premium", {64, 64});
  iconImage.SetPreserveAspect(true);
  p.purchaseCurrencyIcon = &iconImage;
  ui::RectTransform& price = Stretched(ok.Object(), "Price");
  price.SetOffsetMin({90, 8});
  price.SetOffsetMax({-20, -4});
  p.priceLabel = &Text(price.Object(), 40, kWhite);
  return top.Object();
}

}  // namespace

GachaShop& BuildGachaShop(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& top = Place(parent, "GachaShop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto& shop = top.Object().AddComponent<GachaShop>();
  ui::RectTransform& view = Stretched(top.Object(), "Scroll");
  // Three tiles side by side need 3 * 236 + 2 * 24 + 2 * 12 = 780 units of width. The last
  // argument chooses the nested scroll view, because the shop lies on a page that is itself swiped
  // sideways.
  const ScrollingGrid grid = BuildScrollingGrid(view.Object(), kTileSize, {24, 20}, {12, 12, 12, 12}, true);
  // Tiles become children of the content, not of the view, so that the grid places them and the
  // fitter counts them in its height.
  shop.gachaElementParent = grid.content;
  shop.autoScroller = grid.scroller;
  return shop;
}

void RegisterGachaShopTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(GachaElement::kTemplatePath, Tile);
  registry.Register(GatchaMainPanelAd::kTemplatePath, MainPanelAd);
  // Registered under the path of the interface, so code that asks for the confirmation by that
  // path need not name the concrete class.
  registry.Register(IGachaPurchaseConfirmation::kTemplatePath, Confirmation);
}

}  // namespace trelk::templates::shop
