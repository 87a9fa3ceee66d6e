// The gacha reveal: the chest low on the stage, the reward card above it
// with its title over the top and the count of rewards still to come along
// the bottom; the overview lays the rewards out in rows over a dark panel.
// The whole screen is the tap target.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "ui/media/sound_source.h"

namespace trelk::templates::shop {

namespace {

namespace ui = platform::ui;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ShopScreens";
constexpr ui::Color kGoldText{1, 0.86f, 0.35f, 1};
constexpr ui::Vector2 kCard{300, 300};
constexpr ui::Vector2 kElement{150, 176};

// The card a reward is revealed on: the glow, the picture, its name and the
// amount; the group hides it whole.
template <class Item>
Item& RewardItem(GameObject& parent, const char* name) {
  ui::RectTransform& rect = Place(parent, name, {0.5f, 0.5f}, {0, 40}, kCard);
  GameObject& o = rect.Object();
  auto& item = o.AddComponent<Item>();
  item.canvasGroup = &o.AddComponent<ui::CanvasGroup>();
  item.canvasGroup->SetBlocksRaycasts(false);

  Picture(Stretched(o, "Shine", -50).Object(), kSheet, "Reveal_Shine", {128, 128});
  Picture(Stretched(o, "Card").Object(), kSheet, "Reveal_Card", {96, 96}, true);
  ui::RectTransform& icon = Place(o, "Icon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {160, 160});
  item.icon = &Picture(icon.Object(), "CommonUI", "Coins", {160, 160});
  ui::RectTransform& label = Place(o, "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 66}, {-28, 40});
  item.nameText = &Text(label.Object(), 26, kWhite);
  ui::RectTransform& amount = Place(o, "Quantity", {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-28, 50});
  item.quantityText = &Text(amount.Object(), 40, kGoldText);
  return item;
}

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
  shade.SetRaycastTarget(true);
  ui::Button& button = back.Object().AddComponent<ui::Button>();
  button.SetTargetGraphic(&shade);
  dialog.backgroundButton = &button;

  ui::RectTransform& stage = Place(root, "GachaStage", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {200, 150});
  dialog.gacha3DParent = &stage.Object();

  ui::RectTransform& ribbon = Place(root, "Ribbon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {200, 64});
  ui::Image& ribbonImage = Picture(ribbon.Object(), "League", "Ribbon", {200, 64});
  ribbonImage.SetEnabled(false);
  dialog.ribbonImage = &ribbonImage;

  ui::RectTransform& title = Place(root, "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {900, 80});
  dialog.rewardTitleText = &Text(title.Object(), 44, kWhite);

  dialog.gachaRewardCurrency = &RewardItem<GachaRewardCurrency>(root, "RewardCurrency");
  dialog.gachaRewardHeroPiece = &RewardItem<GachaRewardHeroPiece>(root, "RewardHeroPiece");
  GachaRewardSkinPiece& skin = RewardItem<GachaRewardSkinPiece>(root, "RewardSkinPiece");
  ui::RectTransform& progress = Place(skin.Object(), "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {240, 34});
  skin.progressText = &Text(progress.Object(), 24, kWhite);
  dialog.gachaRewardSkinPiece = &skin;
  dialog.gachaRewardIcon = &RewardItem<GachaRewardIcon>(root, "RewardIcon");
  dialog.gachaRewardHeroAnimation = &RewardItem<GachaRewardHeroAnimation>(root, "RewardNewHero");

  ui::RectTransform& remaining = Place(root, "Remaining", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {320, 44});
  dialog.remainingRewardsText = &Text(remaining.Object(), 28, kWhite, ui::TextAnchor::MiddleRight);

  ui::RectTransform& area = Place(root, "Overview", {0.5f, 0.5f}, {0, -40}, {1040, 460});
  Picture(area.Object(), kSheet, "Reveal_Card", {96, 96}, true);
  dialog.overviewArea = &area.Object();
  ui::RectTransform& grid = Stretched(area.Object(), "Elements", 24);
  auto& layout = grid.Object().AddComponent<ui::GridLayoutGroup>();
  layout.SetCellSize(kElement);
  layout.SetSpacing({18, 18});
  layout.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  dialog.overviewParent = &grid.Object();
  return root;
}

// The chest every gacha without a model of its own opens.
GameObject& Chest(Engine& e, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateUiObject(e, "Chest", parent);
  rect.Stretch();
  Picture(rect.Object(), kSheet, "Reveal_Chest", {256, 192});
  return rect.Object();
}

GameObject& Element(Engine& e, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateUiObject(e, "GachaRewardElement", parent);
  rect.SetSizeDelta(kElement);
  GameObject& o = rect.Object();
  auto& element = o.AddComponent<GachaRewardElement>();
  element.heroFrame = "Reveal_HeroFrame";
  element.heroSkinFrame = "Reveal_SkinFrame";
  ui::RectTransform& icon = Place(o, "Icon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {118, 118});
  element.icon = &Picture(icon.Object(), "CommonUI", "Coins", {118, 118});
  ui::RectTransform& frame = Place(o, "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {132, 132});
  element.frame = &Picture(frame.Object(), kSheet, "Reveal_HeroFrame", {96, 96}, true);
  ui::RectTransform& amount = Place(o, "Quantity", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  element.quantityText = &Text(amount.Object(), 30, kGoldText);
  return o;
}

}  // namespace

void RegisterGachaRevealTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(IGachaRevealDialog::kTemplatePath, RewardDialog);
  registry.Register(std::string(GachaRewardDialog::kModelPathPrefix) + GachaRewardDialog::kDefaultModel, Chest);
  registry.Register(GachaRewardDialog::kElementPath, Element);
}

}  // namespace trelk::templates::shop
