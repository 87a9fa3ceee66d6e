// The first-hero choice: the explanation across the top, the two hero cards
// side by side with "or" between them, and the confirm button below. The
// chosen card glows gold with a tick; the other one fades.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/choose_first_hero.h"

namespace trelk::templates::meta {

namespace {

namespace ui = platform::ui;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

// The pictures drawn for these screens.
constexpr const char* kSheet = "MetaScreens";
constexpr ui::Vector2 kCard{240, 300};
// The cards' centres, from the popup's centre.
constexpr float kCardX = 200;
constexpr float kCardY = 18;

// One choosable hero. The card's own button is the item's; the card is not
// given it as its profile button, so a tap chooses and opens nothing.
ChooseFirstHeroElement& Item(GameObject& parent, std::string name, float x) {
  ui::RectTransform& rect = Place(parent, std::move(name), {0.5f, 0.5f}, {x, kCardY}, kCard);
  GameObject& item = rect.Object();
  auto& element = item.AddComponent<ChooseFirstHeroElement>();
  element.lockedCanvasGroup = &item.AddComponent<ui::CanvasGroup>();
  element.lockedOpacity = 0.45f;

  // Behind the card.
  ui::RectTransform& glow = Stretched(item, "SelectedGlow", -16);
  Picture(glow.Object(), kSheet, "FirstHero_SelectedGlow", {96, 96}, true);
  glow.Object().SetActive(false);
  element.selectedOnly.emplace_back(&glow.Object());

  HeroDisplay& card = cards::BuildHeroDisplay(item, kCard);
  element.button = card.profileButton;
  card.profileButton = nullptr;
  element.heroDisplay = &card;
  element.heroNameText = card.heroNameText;

  ui::RectTransform& tick = Place(item, "SelectedTick", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {56, 56});
  Picture(tick.Object(), kSheet, "FirstHero_Tick", {64, 64}, false);
  tick.Object().SetActive(false);
  element.selectedOnly.emplace_back(&tick.Object());
  return element;
}

GameObject& ChooseFirstHero(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ChooseFirstHeroPopup", parent);
  top.Stretch();
  GameObject& root = top.Object();
  auto& popup = root.AddComponent<ChooseFirstHeroPopup>();

  // The title, moved into the frame's ribbon when the popup opens.
  ui::RectTransform& titleObjects = Stretched(root, "TitleObjects");
  titleObjects.Object().SetActive(false);
  popup.titleObjects = &titleObjects;
  popup.titleText = &Text(Stretched(titleObjects.Object(), "Title").Object(), 32, kWhite);

  ui::RectTransform& explanation = Place(root, "Explanation", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-60, 62});
  popup.explanationText = &Text(explanation.Object(), 24, kInk);

  popup.hero1Display = &Item(root, "Hero1", -kCardX);
  popup.hero2Display = &Item(root, "Hero2", kCardX);

  ui::RectTransform& disc = Place(root, "Or", {0.5f, 0.5f}, {0, kCardY}, {84, 84});
  Picture(disc.Object(), kSheet, "FirstHero_OrDisc", {80, 80}, false);
  ui::RectTransform& orLabel = Stretched(disc.Object(), "OrText", 8);
  popup.orText = &Text(orLabel.Object(), 28, kWhite);

  ui::RectTransform& confirm = Place(root, "ConfirmButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 6}, {280, 76});
  ui::Image& face = Picture(confirm.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(confirm.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(confirm.Object(), "Label");
  label.SetOffsetMin({16, 8});
  label.SetOffsetMax({-16, -4});
  Text(label.Object(), 30, kWhite);
  popup.confirmButton = &button;
  return root;
}

}  // namespace

void RegisterFirstHeroTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(ChooseFirstHeroPopup::kTemplatePath, ChooseFirstHero);
}

}  // namespace trelk::templates::meta
