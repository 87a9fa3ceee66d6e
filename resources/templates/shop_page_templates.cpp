#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/main_dialog.h"
#include "screens/home/map_stand_ins.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/ui_mesh.h"

namespace trelk::templates::shop {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
namespace render = platform::render;
using platform::engine::Engine;
using platform::engine::GameObject;
using namespace trelk::templates::parts;

constexpr const char* kCommon = "CommonUI";
constexpr const char* kShopSheet = "ShopScreens";
constexpr ui::Color kGold{1.0f, 0.84f, 0.30f, 1};
constexpr ui::Color kPremium{0.55f, 0.90f, 1.0f, 1};
// The coin of a boost that a video pays for.
constexpr ui::Color kVideo{0.72f, 0.52f, 1.0f, 1};
constexpr ui::Vector2 kCard{176, 200};
constexpr ui::Vector2 kWideCard{560, 200};
constexpr ui::Vector2 kOfferCurrency{84, 72};
constexpr float kOfferGap = 30;
constexpr float kScrollBarRoom = 16;

ui::Image& Panel(GameObject& o, const char* sprite) {
  ui::Image& img = Picture(o, kCommon, sprite, {96, 96}, true);
  return img;
}

ui::Button& ButtonFace(GameObject& o, const char* sprite) {
  ui::Image& face = Picture(o, kCommon, sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(o);
  b.SetTargetGraphic(&face);
  return b;
}

ui::RectTransform& SizedItem(Engine& e, GameObject* parent, const char* name, ui::Vector2 size) {
  ui::RectTransform& top = ui::CreateUiObject(e, name, parent);
  top.SetSizeDelta(size);
  auto& layout = top.Object().AddComponent<ui::LayoutElement>();
  layout.SetPreferredWidth(size.x);
  layout.SetPreferredHeight(size.y);
  return top;
}

// A price beside the icon of the currency it is paid in, the two centred
// together on its button.
struct PriceRow {
  GameObject* row = nullptr;
  ui::Image* icon = nullptr;
  ui::Label* text = nullptr;
};
PriceRow PriceWithIcon(ui::RectTransform& buttonRect, const char* currencyIcon) {
  ui::RectTransform& price = Stretched(buttonRect.Object(), "Price", 6);
  auto& row = price.Object().AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(6);
  row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  row.SetChildControlWidth(true);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  ui::RectTransform& icon = ui::CreateUiObject(price.Object(), "Currency");
  icon.SetSizeDelta({30, 30});
  icon.Object().AddComponent<ui::LayoutElement>().SetPreferredWidth(30);
  ui::Image& image = Picture(icon.Object(), kCommon, currencyIcon, {64, 64});
  image.SetPreserveAspect(true);
  ui::RectTransform& amount = ui::CreateUiObject(price.Object(), "Amount");
  amount.SetSizeDelta({0, 34});
  return {&price.Object(), &image, &Text(amount.Object(), 24, kWhite)};
}

// A currency product: picture, amount, description and a price button, its
// price beside the icon of what it costs when that is a game currency.
template <class Item>
GameObject& ProductItem(Engine& e, GameObject* parent, const char* name, const char* picture,
                        const char* priceIcon = nullptr) {
  ui::RectTransform& top = SizedItem(e, parent, name, kCard);
  Panel(top.Object(), "Panel_Dark");
  auto& item = top.Object().AddComponent<Item>();
  ui::RectTransform& image = Place(top.Object(), "Image", {0.5f, 1}, {0, -46}, {72, 72});
  item.productImage = &Picture(image.Object(), kCommon, picture, {72, 72});
  item.productImage.Get()->SetPreserveAspect(true);
  ui::RectTransform& value = Place(top.Object(), "Value", {0, 1}, {1, 1}, {0.5f, 1}, {0, -86}, {-16, 34});
  item.productValueText = &Text(value.Object(), 30, kWhite);
  ui::RectTransform& description = Place(top.Object(), "Description", {0, 1}, {1, 1}, {0.5f, 1}, {0, -118}, {-16, 22});
  item.productDescriptionText = &cards::FittedText(description.Object(), 18, kWhite, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& buttonRect = Place(top.Object(), "Button", {0.5f, 0}, {0, 32}, {150, 46});
  item.button = &ButtonFace(buttonRect.Object(), "Button_Green");
  item.priceText = priceIcon != nullptr ? PriceWithIcon(buttonRect, priceIcon).text
                                        : &Text(Stretched(buttonRect.Object(), "Price", 6).Object(), 24, kWhite);
  item.premiumColor = kPremium;
  item.coinColor = kGold;
  return top.Object();
}

// The coin of a boost: a rim, a face lit from above and a star struck into
// it, in greys that the coin's material tints. Its origin is at its foot.
std::shared_ptr<const render::Mesh> CoinMesh() {
  static const std::shared_ptr<const render::Mesh> mesh = [] {
    auto m = std::make_shared<render::Mesh>();
    const auto grey = [](float v) { return render::Color{v, v, v, 1}; };
    // A fan around the centre (0, 1); `shade` gives each rim vertex its grey.
    const auto fan = [&](int points, const std::function<float(int)>& radius, const std::function<float(float)>& shade) {
      const uint32_t centre = static_cast<uint32_t>(m->positions.size());
      m->positions.push_back({0, 1});
      m->colors.push_back(grey(shade(1)));
      for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(2 * M_PI * i / points + M_PI / 2);
        const float r = radius(i);
        const float y = 1 + r * std::sin(a);
        m->positions.push_back({r * std::cos(a), y});
        m->colors.push_back(grey(shade(y)));
      }
      for (int i = 0; i < points; ++i) {
        m->indices.insert(m->indices.end(), {centre, centre + 1 + static_cast<uint32_t>(i),
                                             centre + 1 + static_cast<uint32_t>((i + 1) % points)});
      }
    };
    constexpr int kRound = 40;
    fan(kRound, [](int) { return 1.0f; }, [](float y) { return 0.50f + 0.10f * y; });
    fan(kRound, [](int) { return 0.80f; }, [](float y) { return 0.74f + 0.13f * y; });
    fan(10, [](int i) { return i % 2 == 0 ? 0.46f : 0.20f; }, [](float y) { return 0.60f + 0.08f * y; });
    return m;
  }();
  return mesh;
}

std::shared_ptr<const render::Material> CoinMaterial(ui::Color tint) {
  auto m = std::make_shared<render::Material>();
  m->SetColor("_Color", {tint.r, tint.g, tint.b, tint.a});
  return m;
}

std::shared_ptr<const anim::Controller> BoostController() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    const char* available = ShopBoostCurrencyScrollItem::kAvailableParameter;
    anim::ControllerDescription d;
    d.parameters = {{.name = available, .type = anim::ParameterType::Bool}};
    d.states = {{.name = "Unavailable", .length = 0.3}, {.name = "Available", .length = 3.0, .loop = true}};
    d.transitions = {{.from = "Unavailable", .to = "Available", .conditions = {{available, anim::ConditionMode::If}}},
                     {.from = "Available", .to = "Unavailable", .conditions = {{available, anim::ConditionMode::IfNot}}}};
    d.defaultState = "Unavailable";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Plays the boost's clips on its coin: while the boost can be bought the
// coin turns once at the start of every loop and rests, else it stands still.
class BoostCoinMotion final : public platform::engine::Component {
 public:
  static constexpr double kTurnShare = 0.25;

  platform::engine::WeakRef<anim::Animator> animator;
  platform::engine::WeakRef<ui::RectTransform> coin;

 protected:
  void LateUpdate() override {
    anim::Animator* a = animator.Get();
    ui::RectTransform* c = coin.Get();
    if (a == nullptr || c == nullptr) return;
    float width = 1;
    if (a->IsInState("Available")) {
      const double t = a->NormalizedTime() - std::floor(a->NormalizedTime());
      // A thin edge, never nothing: a coin seen side on.
      if (t < kTurnShare) width = std::max(0.08f, static_cast<float>(std::abs(std::cos(M_PI * t / kTurnShare))));
    }
    c->SetLocalScale({width, 1, 1});
  }
};

// A wrapped label that takes a smaller font, down to a floor, while its
// text needs more than `maxLines` lines at its width.
class FitInLines final : public platform::engine::Component {
 public:
  static constexpr float kFloor = 0.7f;
  int maxLines = 2;

 protected:
  void LateUpdate() override {
    ui::Label* label = Object().GetComponent<ui::Label>();
    if (label == nullptr) return;
    if (baseSize_ == 0) baseSize_ = label->FontSize();
    const float width = Object().GetComponent<ui::RectTransform>()->GetRect().width;
    if (label->Text() == fittedText_ && width == fittedWidth_) return;
    fittedText_ = label->Text();
    fittedWidth_ = width;
    float size = baseSize_;
    label->SetFontSize(size);
    while (size > baseSize_ * kFloor && static_cast<int>(label->Lines(width).size()) > maxLines) {
      size -= 1;
      label->SetFontSize(size);
    }
  }

 private:
  float baseSize_ = 0;
  std::string fittedText_;
  float fittedWidth_ = -1;
};

// The boost's card: its name, the coin with the multiplier and the duration
// (or, while it runs, the word for it over a glow), what it does, and the
// button with the price (or the free video) that shows the time left while
// the boost runs.
GameObject& BoostItem(Engine& e, GameObject* parent) {
  ui::RectTransform& top = SizedItem(e, parent, "ShopBoostCurrencyScrollItem", kCard);
  auto& item = top.Object().AddComponent<ShopBoostCurrencyScrollItem>();
  item.availableBgSprite = ui::MakeSprite("Boost_Card", {96, 96}, kShopSheet);
  item.activeBgSprite = ui::MakeSprite("Boost_Card_Active", {96, 96}, kShopSheet);
  item.backgroundImage = &Picture(top.Object(), kShopSheet, "Boost_Card", {96, 96}, true);
  auto& animator = top.Object().AddComponent<anim::Animator>();
  animator.SetController(BoostController());
  // The page shown again keeps the state its item sets when enabled.
  animator.SetKeepStateOnDisable(true);
  item.animator = &animator;

  ui::RectTransform& name = Place(top.Object(), "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 28});
  item.nameText = &cards::FittedText(name.Object(), 20, kWhite, ui::TextAnchor::MiddleCenter);

  ui::RectTransform& glow = Place(top.Object(), "Glow", {0.5f, 1}, {-42, -70}, {84, 84});
  Picture(glow.Object(), kShopSheet, "Boost_Glow", {128, 128});
  ui::RectTransform& coinRect = Place(top.Object(), "Coin", {0.5f, 1}, {-42, -70}, {54, 54});
  auto& coin = coinRect.Object().AddComponent<UIMesh>();
  coin.assignedMesh = CoinMesh();
  coin.fitToRect = true;
  coin.SetRaycastTarget(false);
  item.coinGraphic = &coin;
  item.normalCoinMaterial = CoinMaterial(kGold);
  item.videoCoinMaterial = CoinMaterial(kVideo);
  ui::RectTransform& boostedRect = Place(top.Object(), "BoostedCurrency", {0.5f, 1}, {-42, -70}, {58, 58});
  ui::Image& boosted = boostedRect.Object().AddComponent<ui::Image>();
  boosted.SetPreserveAspect(true);
  boosted.SetRaycastTarget(false);
  item.boostedCurrencyImage = &boosted;
  boostedRect.Object().SetActive(false);
  auto& motion = top.Object().AddComponent<BoostCoinMotion>();
  motion.animator = &animator;
  motion.coin = &coinRect;

  ui::RectTransform& value = Place(top.Object(), "Value", {0.5f, 1}, {32, -60}, {96, 44});
  item.productValueText = &cards::FittedText(value.Object(), 38, kGold, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& duration = Place(top.Object(), "Duration", {0.5f, 1}, {32, -92}, {96, 22});
  item.durationText = &Text(duration.Object(), 17, kWhite);
  ui::RectTransform& active = Place(top.Object(), "Active", {0.5f, 1}, {32, -92}, {96, 22});
  item.activeText = &cards::FittedText(active.Object(), 17, kGold, ui::TextAnchor::MiddleCenter);
  item.availableOnlyObjects = {&duration.Object()};
  item.activeOnlyObjects = {&glow.Object(), &active.Object()};
  glow.Object().SetActive(false);
  active.Object().SetActive(false);

  ui::RectTransform& description = Place(top.Object(), "Description", {0, 1}, {1, 1}, {0.5f, 1}, {0, -102}, {-20, 42});
  item.productDescriptionText = &Text(description.Object(), 16, kWhite);
  description.Object().AddComponent<FitInLines>().maxLines = 2;

  ui::RectTransform& buttonRect = Place(top.Object(), "Button", {0.5f, 0}, {0, 30}, {150, 46});
  item.button = &ButtonFace(buttonRect.Object(), "Button_Blue");
  const PriceRow price = PriceWithIcon(buttonRect, "currency_Premium");
  item.priceObject = price.row;
  item.costCurrencyImage = price.icon;
  item.priceText = price.text;
  ui::RectTransform& remaining = Stretched(buttonRect.Object(), "Remaining", 6);
  item.remainingTimeObject = &remaining.Object();
  item.remainingTimeText = &cards::FittedText(remaining.Object(), 22, kWhite, ui::TextAnchor::MiddleCenter);
  remaining.Object().SetActive(false);
  return top.Object();
}

// One currency of a bundle: its icon and amount.
GameObject& OfferCurrency(Engine& e, GameObject* parent) {
  ui::RectTransform& top = SizedItem(e, parent, "OfferCurrencyDisplay", kOfferCurrency);
  auto& offer = top.Object().AddComponent<OfferCurrencyDisplay>();
  auto& display = top.Object().AddComponent<CurrencyDisplay>();
  ui::RectTransform& icon = Place(top.Object(), "Icon", {0.5f, 1}, {0, -22}, {44, 44});
  display.currencyImage = &Picture(icon.Object(), kCommon, "currency_Coins", {64, 64});
  display.currencyImage.Get()->SetPreserveAspect(true);
  ui::RectTransform& amount = Place(top.Object(), "Amount", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 26});
  display.amountText = &cards::FittedText(amount.Object(), 24, kWhite, ui::TextAnchor::MiddleCenter);
  offer.currencyDisplay = &display;
  return top.Object();
}

// A plus sign with no width of its own: the layout's spacing places it in
// the gap before a currency.
GameObject& PlusSign(Engine& e, GameObject* parent) {
  ui::RectTransform& top = SizedItem(e, parent, "OfferPlusSign", {0, kOfferCurrency.y});
  ui::RectTransform& sign = Place(top.Object(), "Sign", {0.5f, 0.5f}, {0, 10}, {kOfferGap, 40});
  Text(sign.Object(), 30, kGold);
  sign.Object().GetComponent<ui::Label>()->SetText("+");
  return top.Object();
}

// A row of laid-out children with their own sizes, from the left.
template <class Group>
Group& Row(GameObject& o, float spacing, int32_t left) {
  auto& h = o.AddComponent<Group>();
  h.SetSpacing(spacing);
  h.SetPadding({left, 0, 0, 0});
  h.SetChildControlWidth(false);
  h.SetChildControlHeight(false);
  h.SetChildForceExpandWidth(false);
  h.SetChildForceExpandHeight(false);
  h.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  return h;
}

// The bundle's content; the shop's card and the offer dialog share it: the
// name over the chest, "+ currency" after it, the value sticker at the top
// right, and the countdown beside the price button at the foot.
ShopBundleItem& BundleContent(GameObject& top) {
  auto& item = top.AddComponent<ShopBundleItem>();
  ui::RectTransform& name = Place(top, "Name", {0, 1}, {1, 1}, {0.5f, 1}, {-50, -8}, {-140, 32});
  item.bundleNameText = &cards::FittedText(name.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& chest = Place(top, "Chest", {0, 0.5f}, {70, 12}, {112, 112});
  auto& gacha = chest.Object().AddComponent<GachaDisplay>();
  ui::RectTransform& chestImage = Stretched(chest.Object(), "Image");
  gacha.icon = &Picture(chestImage.Object(), "HomeScreen", "Chest_Epic", {128, 128});
  gacha.icon.Get()->SetPreserveAspect(true);
  item.gachaDisplay = &gacha;

  // The currencies start one gap after the chest; the plus signs sit in
  // the middle of each gap.
  ui::RectTransform& list = Place(top, "Currencies", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {126, 20}, {-136, kOfferCurrency.y});
  Row<ui::HorizontalLayoutGroup>(list.Object(), kOfferGap, static_cast<int32_t>(kOfferGap));
  item.bundleCurrencyParent = &list;
  ui::RectTransform& plus = Place(top, "PlusSigns", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {126, 20}, {-136, kOfferCurrency.y});
  item.plusSignLayout = &Row<ui::HorizontalLayoutGroup>(plus.Object(), 0, static_cast<int32_t>(kOfferGap / 2));

  // The sticker's ring takes a fifth of its size: the texts keep inside.
  ui::RectTransform& figure = Place(top, "ValueFigure", {1, 1}, {-70, -44}, {128, 84});
  Picture(figure.Object(), kCommon, "Badge_Red", {64, 40}, true);
  item.valueFigureObject = &figure.Object();
  ui::RectTransform& figureText = Place(figure.Object(), "Figure", {0.5f, 0.5f}, {0, 9}, {84, 34});
  item.valueFigureText = &cards::FittedText(figureText.Object(), 30, kWhite, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& figureLabel = Place(figure.Object(), "Label", {0.5f, 0.5f}, {0, -16}, {84, 20});
  item.valueFigureLabel = &cards::FittedText(figureLabel.Object(), 17, kWhite, ui::TextAnchor::MiddleCenter);

  ui::RectTransform& time = Place(top, "Remaining", {0, 0}, {0.5f, 0}, {0, 0}, {16, 14}, {-16, 36});
  item.remainingTimeText = &Text(time.Object(), 20, kGold, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& buttonRect = Place(top, "Purchase", {1, 0}, {-104, 34}, {180, 52});
  item.purchaseButton = &ButtonFace(buttonRect.Object(), "Button_Green");
  item.priceText = &Text(Stretched(buttonRect.Object(), "Price", 6).Object(), 24, kWhite);
  ui::RectTransform& buy = Place(buttonRect.Object(), "Label", {0.5f, 1}, {0, 14}, {180, 22});
  item.purchaseButtonText = &Text(buy.Object(), 16, kWhite);
  return item;
}

GameObject& BundleItem(Engine& e, GameObject* parent) {
  ui::RectTransform& top = SizedItem(e, parent, "ShopBundleItem", kWideCard);
  Panel(top.Object(), "Panel_Dark");
  BundleContent(top.Object());
  return top.Object();
}

GameObject& NoBundles(Engine& e, GameObject* parent) {
  ui::RectTransform& top = SizedItem(e, parent, "NoBundles", kWideCard);
  Panel(top.Object(), "Panel_Dark");
  cards::FittedText(Stretched(top.Object(), "Label", 20).Object(), 24, kWhite, ui::TextAnchor::MiddleCenter);
  return top.Object();
}

// One titled row of items under the page's list.
// Without `title` the row has no header.
// `sized` rows lay their children out at their preferred sizes; others keep
// the sizes their children were built with.
ui::RectTransform& Section(GameObject& list, const char* name, ui::Label** title, float height, bool sized = true) {
  if (title != nullptr) {
    ui::RectTransform& header = ui::CreateUiObject(list, std::string(name) + "Header");
    auto& headerLayout = header.Object().AddComponent<ui::LayoutElement>();
    headerLayout.SetPreferredHeight(40);
    *title = &Text(header.Object(), 28, kInk, ui::TextAnchor::MiddleLeft);
  }
  ui::RectTransform& row = ui::CreateUiObject(list, name);
  auto& rowLayout = row.Object().AddComponent<ui::LayoutElement>();
  rowLayout.SetPreferredHeight(height);
  auto& h = row.Object().AddComponent<ui::HorizontalLayoutGroup>();
  h.SetSpacing(24);
  h.SetChildControlWidth(sized);
  h.SetChildControlHeight(sized);
  h.SetChildForceExpandWidth(false);
  h.SetChildForceExpandHeight(false);
  h.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  return row;
}

// A row of items inside a section's row.
ui::RectTransform& Group(GameObject& row, const char* name) {
  ui::RectTransform& group = ui::CreateUiObject(row, name);
  auto& h = group.Object().AddComponent<ui::HorizontalLayoutGroup>();
  h.SetSpacing(12);
  h.SetChildControlWidth(false);
  h.SetChildControlHeight(false);
  h.SetChildForceExpandWidth(false);
  h.SetChildForceExpandHeight(false);
  auto& layout = group.Object().AddComponent<ui::LayoutElement>();
  layout.SetPreferredHeight(kCard.y);
  return group;
}

// A title over a row of items, inside a section's row.
ui::RectTransform& TitledGroup(GameObject& row, const char* name, platform::engine::WeakRef<ui::Label>* title) {
  ui::RectTransform& box = ui::CreateUiObject(row, std::string(name) + "Box");
  auto& v = box.Object().AddComponent<ui::VerticalLayoutGroup>();
  v.SetSpacing(4);
  v.SetChildControlWidth(true);
  v.SetChildControlHeight(true);
  v.SetChildForceExpandWidth(false);
  v.SetChildForceExpandHeight(false);
  ui::RectTransform& header = ui::CreateUiObject(box.Object(), std::string(name) + "Header");
  header.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(36);
  *title = &Text(header.Object(), 26, kInk, ui::TextAnchor::MiddleLeft);
  return Group(box.Object(), name);
}

GameObject& ShopPage(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ShopPanel", parent);
  top.Stretch();
  auto& page = top.Object().AddComponent<ShopPanel>();
  ui::RectTransform& panel = Stretched(top.Object(), "Panel", 0);
  panel.SetOffsetMin({20, 6});
  panel.SetOffsetMax({-20, -6});
  Picture(panel.Object(), kCommon, "Panel", {96, 96}, true);

  ui::RectTransform& view = Stretched(panel.Object(), "Scroll", 12);
  view.SetOffsetMax({-12 - kScrollBarRoom, -12});
  view.Object().AddComponent<ui::Image>().SetColor(kClear);
  view.Object().AddComponent<ui::RectMask2D>();
  // A sideways swipe on the list turns the home screen's page.
  auto& scroll = view.Object().AddComponent<NestedScrollView>();
  scroll.SetHorizontal(false);
  ui::RectTransform& content = Place(view.Object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  // The page is taller than the screen: the bar says there is more below.
  ui::RectTransform& track = Place(panel.Object(), "ScrollBar", {1, 0}, {1, 1}, {1, 0.5f}, {-12, 0}, {10, -40});
  ui::Image& trackFace = track.Object().AddComponent<ui::Image>();
  trackFace.SetColor({kInk.r, kInk.g, kInk.b, 0.2f});
  trackFace.SetRaycastTarget(false);
  ui::RectTransform& handle = Stretched(track.Object(), "Handle");
  ui::Image& handleFace = handle.Object().AddComponent<ui::Image>();
  handleFace.SetColor(kInk);
  handleFace.SetRaycastTarget(false);
  auto& indicator = track.Object().AddComponent<ui::ScrollIndicator>();
  indicator.SetScroll(&scroll);
  indicator.SetHandle(&handle);
  auto& list = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  list.SetSpacing(8);
  list.SetPadding({12, 12, 8, 16});
  list.SetChildControlWidth(true);
  list.SetChildControlHeight(true);
  list.SetChildForceExpandWidth(true);
  list.SetChildForceExpandHeight(false);
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroller = view.Object().AddComponent<AutoScroller>();
  scroller.scrollRect = &scroll;
  // A card the player taps is in view already: the page brings in only the
  // part of a card the frame cuts off, and stays where it is otherwise.
  scroller.paddingTop = 8;
  scroller.paddingBottom = 8;
  page.autoScroller = &scroller;

  // First the offers and boosts, then gems and coins side by side, then the
  // chests: the page's first screen shows every kind of product.
  ui::Label* label = nullptr;
  ui::RectTransform& offers = Section(content.Object(), "Offers", nullptr, kCard.y);
  page.bundleElementParent = &Group(offers.Object(), "Bundles");
  page.currencyBoostParent = &Group(offers.Object(), "Boosts");
  ui::RectTransform& money = Section(content.Object(), "Money", nullptr, kCard.y + 40);
  ui::RectTransform& premium = TitledGroup(money.Object(), "Premium", &page.premiumLabel);
  page.premiumItemParent = &premium;
  ui::RectTransform& packs = TitledGroup(money.Object(), "Packs", &page.currencyLabel);
  page.currencyPurchaseParent = &packs;
  ui::RectTransform& gachaRow = Section(content.Object(), "Gachas", &label, 330, false);
  page.gachaLabel = label;
  GachaShop& gachaShop = BuildGachaShop(gachaRow.Object(), {1180, 330});
  page.gachaShop = &gachaShop;
  // The chests' grid hands a drag that is not its own to the page's list,
  // which turns the page when the drag goes sideways.
  if (auto* chests = gachaShop.Object().GetComponentInChildren<NestedScrollView>()) {
    chests->SetParentScroll(&view.Object());
  }
  return top.Object();
}

GameObject& BundleDialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BundlePurchaseDialog", parent);
  top.Stretch();
  auto& dialog = top.Object().AddComponent<BundlePurchaseDialog>();
  ui::Image& shade = top.Object().AddComponent<ui::Image>();
  shade.SetColor(kDim);
  ui::RectTransform& frame = Place(top.Object(), "Frame", {0.5f, 0.5f}, {0, 0}, {640, 400});
  Panel(frame.Object(), "Panel");
  ui::RectTransform& title = Place(frame.Object(), "SpecialOffer", {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 44});
  dialog.specialOfferLabel = &Text(title.Object(), 32, kInk);
  ui::RectTransform& body = Place(frame.Object(), "Bundle", {0.5f, 0.5f}, {0, 6}, kWideCard + ui::Vector2{40, 0});
  Panel(body.Object(), "Panel_Dark");
  dialog.shopBundleItem = &BundleContent(body.Object());
  ui::RectTransform& close = Place(frame.Object(), "Close", {0.5f, 0}, {0, 40}, {180, 48});
  dialog.closeButton = &ButtonFace(close.Object(), "Button_Red");
  dialog.closeButtonText = &Text(Stretched(close.Object(), "Label", 6).Object(), 22, kWhite);
  return top.Object();
}

}  // namespace

void RegisterShopPageTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(MainDialog::kShopPanelPath, ShopPage);
  registry.Register(BundlePurchaseDialog::kTemplatePath, BundleDialog);
  registry.Register(ShopPanel::kBoostItemPath, BoostItem);
  registry.Register(ShopPanel::kPremiumItemPath, [](Engine& e, GameObject* parent) -> GameObject& {
    return ProductItem<PremiumShopScrollItem>(e, parent, "PremiumShopScrollItem", "gems");
  });
  registry.Register(ShopPanel::kCurrencyPackItemPath, [](Engine& e, GameObject* parent) -> GameObject& {
    return ProductItem<CurrencyPurchaseItem>(e, parent, "CurrencyPurchaseItem", "gold", "currency_Premium");
  });
  registry.Register(ShopPanel::kBundleItemPath, BundleItem);
  registry.Register(ShopBundleItem::kOfferCurrencyPath, OfferCurrency);
  registry.Register(ShopBundleItem::kPlusSignPath, PlusSign);
  registry.Register(ShopPanel::kNoBundlePath, NoBundles);
}

}  // namespace trelk::templates::shop
