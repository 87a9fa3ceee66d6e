// The deck page in the built-in art: the three deck slots on the left (each
// the hero's model on its stage, its card and spell, health and power, the
// slot number and a swap button; a dashed frame with a plus while empty),
// the list of the player's other heroes in a scrolling grid on the right,
// and, while a deck hero waits for its replacement, an orange band with a
// cancel button over the list.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "platform/world/transform.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/deck_editor.h"
#include "screens/heroes/spell_display.h"
#include "screens/home/main_dialog.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/drag_drop.h"
#include "ui/widgets/dynamic_grid.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/ui_mesh.h"

namespace trelk::templates::meta {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using parts::kClear;
using parts::kInk;
using parts::kWhite;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "MetaScreens";
constexpr const char* kCommon = "CommonUI";
constexpr ui::Vector2 kSlotSize{214, 484};
constexpr float kSlotGap = 12;
constexpr ui::Vector2 kCellSize{156, 196};
constexpr int32_t kListColumns = 3;

ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, const char* sheet = kSheet,
                   bool sliced = false) {
  return parts::Picture(o, sheet, sprite, size, sliced);
}

// Labels holding their text's key, translated when the page is set up.
using Keyed = std::vector<ui::Label*>;

ui::Label& KeyedText(Keyed* keyed, ui::Label& label, const char* key) {
  label.SetText(key);
  if (keyed != nullptr) keyed->push_back(&label);
  return label;
}

ui::Button& LabelledButton(Keyed* keyed, GameObject& parent, const char* name, const char* sprite, ui::Vector2 anchor,
                           ui::Vector2 position, ui::Vector2 size, const char* key, float fontSize) {
  ui::RectTransform& rect = Place(parent, name, anchor, position, size);
  ui::Image& face = Picture(rect.Object(), sprite, {128, 64}, kCommon, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rect.Object(), "Label");
  label.SetOffsetMin({10, 8});
  label.SetOffsetMax({-10, -4});
  KeyedText(keyed, Text(label.Object(), fontSize, kWhite), key);
  return button;
}

// Both the slot and the page light their replacement look by one bool.
std::shared_ptr<const anim::Controller> ReplacementController() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = SquadHero::kReplacementParameter, .type = anim::ParameterType::Bool}};
    d.states = {{.name = "idle", .length = 0.2}, {.name = "replacing", .length = 0.6, .loop = true}};
    d.transitions = {
        {.from = "idle", .to = "replacing", .conditions = {{SquadHero::kReplacementParameter, anim::ConditionMode::If}}},
        {.from = "replacing", .to = "idle", .conditions = {{SquadHero::kReplacementParameter, anim::ConditionMode::IfNot}}}};
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// A stat: its icon, then its value.
ui::Label& StatLine(GameObject& parent, const char* name, const char* icon, ui::Vector2 anchor, ui::Vector2 position) {
  ui::RectTransform& line = Place(parent, name, anchor, position, {96, 34});
  ui::RectTransform& iconRect = Place(line.Object(), "Icon", {0, 0.5f}, {16, 0}, {30, 30});
  Picture(iconRect.Object(), icon, {40, 40});
  ui::RectTransform& value = Place(line.Object(), "Value", {0, 0}, {1, 1}, {0, 0.5f}, {34, 0}, {-34, 0});
  return Text(value.Object(), 22, kInk, ui::TextAnchor::MiddleLeft);
}

SquadHero& Slot(Keyed* keyed, GameObject& parent, int index) {
  const float x = index * (kSlotSize.x + kSlotGap) + kSlotSize.x / 2;
  ui::RectTransform& slotRect =
      Place(parent, "Slot" + std::to_string(index + 1), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, kSlotSize);
  GameObject& slotObject = slotRect.Object();
  auto& slot = slotObject.AddComponent<SquadHero>();
  auto& animator = slotObject.AddComponent<anim::Animator>();
  animator.SetController(ReplacementController());

  // Seen while the slot is empty or its card is lifted away.
  Picture(Stretched(slotObject, "Outline").Object(), "Deck_EmptySlot", {96, 96}, kSheet, true);
  ui::RectTransform& empty = Stretched(slotObject, "Empty");
  slot.emptyCanvasGroup = &empty.Object().AddComponent<ui::CanvasGroup>();
  ui::RectTransform& plus = Place(empty.Object(), "AddHeroButton", {0.5f, 0.5f}, {0, 30}, {110, 110});
  ui::Image& plusFace = Picture(plus.Object(), "Deck_Plus", {96, 96});
  plusFace.SetRaycastTarget(true);
  slot.addHeroButton = &parts::AddButton(plus.Object());
  slot.addHeroButton->SetTargetGraphic(&plusFace);
  ui::RectTransform& addText = Place(empty.Object(), "AddHeroText", {0.5f, 0.5f}, {0, -60}, {190, 60});
  KeyedText(keyed, Text(addText.Object(), 24, kInk), "AddHero_BattleDeckPanel");

  // The hero look is the card that is dragged: a fixed size, so it keeps it
  // under another parent.
  ui::RectTransform& card = Place(slotObject, "Hero", {0.5f, 0.5f}, {0, 0}, kSlotSize);
  GameObject& cardObject = card.Object();
  slot.heroCanvasGroup = &cardObject.AddComponent<ui::CanvasGroup>();
  ui::Image& plate = Picture(cardObject, "Deck_Slot", {96, 96}, kSheet, true);
  plate.SetRaycastTarget(true);
  slot.draggableUIElement = &cardObject.AddComponent<DraggableUIElement>();
  slot.uiDropArea = &cardObject.AddComponent<UIDropArea>();

  // Top to bottom: the model on its stage; the hero card with health and
  // power beside it; the spell across the slot, wide enough for its whole
  // name; the swap button.
  ui::RectTransform& stage = Place(cardObject, "Stage", {0.5f, 1}, {0, -190}, {170, 46});
  Picture(stage.Object(), "Deck_Stage", {128, 48});
  ui::RectTransform& model = Place(cardObject, "HeroModel", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {190, 186});
  UIMeshAnimated& mesh = model.Object().AddComponent<UIMeshAnimated>();
  mesh.fitToRect = true;
  mesh.SetRaycastTarget(false);
  GameObject& models = cardObject.GetEngine().CreateObject("Hero3D", &model.Object());
  models.AddComponent<platform::world::Transform>();
  auto& controller = model.Object().AddComponent<UIHeroController>();
  controller.hero3DParent = &models;
  controller.uiHeroModel = &mesh;
  slot.uiHeroController = &controller;

  ui::RectTransform& number = Place(cardObject, "Number", {0, 1}, {34, -34}, {46, 46});
  Picture(number.Object(), "Deck_Number", {48, 48});
  slot.deckNumberText = &Text(Stretched(number.Object(), "Text").Object(), 24, kWhite);

  constexpr float kMargin = 10;
  constexpr ui::Vector2 kCard{104, 146};
  constexpr float kSwapH = 50, kSpellH = 70;
  const float spellBottom = 8 + kSwapH + 6;
  const float cardBottom = spellBottom + kSpellH + 6;

  PlayerHeroDisplay& heroCard = cards::BuildPlayerHeroDisplay(cardObject, kCard);
  auto* heroCardRect = heroCard.Object().GetComponent<ui::RectTransform>();
  heroCardRect->SetAnchors({0, 0}, {0, 0});
  heroCardRect->SetAnchoredPosition({kMargin + kCard.x / 2, cardBottom + kCard.y / 2});
  slot.playerHeroDisplay = &heroCard;

  // Right of the card, health over power.
  const float statX = kMargin + kCard.x + (kSlotSize.x - kMargin - kCard.x - 96) / 2 + 48;
  slot.healthText = &StatLine(cardObject, "Health", "Deck_Health", {0, 0}, {statX, cardBottom + kCard.y * 0.7f});
  slot.powerText = &StatLine(cardObject, "Power", "Deck_Power", {0, 0}, {statX, cardBottom + kCard.y * 0.3f});

  // The form without the coins bar: the slot has no room for it.
  SpellDisplay& spell = BuildSpellDisplay(cardObject, {kSlotSize.x - 2 * kMargin, kSpellH}, false);
  auto* spellRect = spell.Object().GetComponent<ui::RectTransform>();
  spellRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  spellRect->SetAnchoredPosition({0, spellBottom + kSpellH / 2});
  slot.spellDisplay = &spell;
  // The slot shows the spell without the player's data, so it has no level
  // or cooldown to show: the name takes the card's height instead.
  for (const char* part : {"Level", "CooldownIcon", "Cooldown"}) {
    if (GameObject* piece = spell.Object().FindChild(part)) piece->SetActive(false);
  }
  if (GameObject* name = spell.Object().FindChild("Name")) {
    auto* nameRect = name->GetComponent<ui::RectTransform>();
    nameRect->SetAnchoredPosition({nameRect->AnchoredPosition().x, -kSpellH * 0.1f});
    nameRect->SetSizeDelta({nameRect->SizeDelta().x, kSpellH * 0.8f});
  }
  if (spell.spellNameText != nullptr) {
    spell.spellNameText->SetFontSize(22);
    if (auto* fit = spell.spellNameText->Object().GetComponent<FitLabelWidth>()) fit->maxFontSize = 22;
  }

  slot.swapButton = &LabelledButton(keyed, cardObject, "SwapButton", "Button_Blue", {0.5f, 0}, {0, 8 + kSwapH / 2},
                                    {180, kSwapH}, SquadHero::kSwapKey, 26);

  ui::RectTransform& glow = Stretched(slotObject, "ReplaceGlow", -6);
  Picture(glow.Object(), "Deck_ReplaceGlow", {96, 96}, kSheet, true);
  glow.Object().SetActive(false);
  slot.highlightObjects.push_back(&glow.Object());
  return slot;
}

GameObject& SelectableHero(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "SelectableHero", parent);
  top.SetSizeDelta(kCellSize);
  auto& card = top.Object().AddComponent<BattleDeckSelectableHero>();
  PlayerHeroDisplay& display = cards::BuildPlayerHeroDisplay(top.Object(), kCellSize);
  display.Object().GetComponent<ui::RectTransform>()->Stretch();
  card.heroDisplay = &display;

  auto& changer = top.Object().AddComponent<LockedGraphicChanger>();
  ui::RectTransform& veil = Stretched(top.Object(), "Locked");
  Picture(veil.Object(), "Deck_LockVeil", {96, 96}, kSheet, true);
  // Over the portrait, which keeps to the top of a cell that a wider
  // screen makes taller.
  ui::RectTransform& padlock =
      Place(veil.Object(), "Padlock", {0.5f, 1}, {0, -(kCellSize.y / 2 - 26)}, {56, 56});
  Picture(padlock.Object(), "Deck_Padlock", {64, 64});
  veil.Object().SetActive(false);
  changer.lockedOnlyObjects.emplace_back(&veil.Object());
  card.graphicChanger = &changer;

  ui::RectTransform& selected = Stretched(top.Object(), "Selected", -4);
  Picture(selected.Object(), "Deck_Selected", {96, 96}, kSheet, true);
  selected.Object().SetActive(false);
  card.menuParent = &selected.Object();
  return top.Object();
}

GameObject& DeckPage(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleDeckPanel", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& page = o.AddComponent<BattleDeckPanel>();
  auto& animator = o.AddComponent<anim::Animator>();
  animator.SetController(ReplacementController());
  page.audioSource = &o.AddComponent<SoundSource>();
  Keyed* keyed = &page.translatedLabels;

  const float deckWidth = 3 * kSlotSize.x + 2 * kSlotGap;
  ui::RectTransform& deckRect = Place(o, "Deck", {0, 0}, {0, 1}, {0, 0.5f}, {24, 0}, {deckWidth, 0});
  auto& deck = deckRect.Object().AddComponent<PlayerDeckUI>();
  for (int i = 0; i < 3; ++i) deck.inDeckHeroElements.push_back(&Slot(keyed, deckRect.Object(), i));
  deck.heroAddedToDeckSound = "hero_added";
  page.playerDeck = &deck;

  // The list: a cream panel with a title and the scrolling grid.
  ui::RectTransform& list = Place(o, "Heroes", {0, 0}, {1, 1}, {0, 0.5f}, {24 + deckWidth + 20, 0}, {0, 0});
  list.SetOffsetMin({24 + deckWidth + 20, 6});
  list.SetOffsetMax({-20, -6});
  Picture(list.Object(), "Panel", {96, 96}, kCommon, true);
  ui::RectTransform& title = Place(list.Object(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 46});
  KeyedText(keyed, Text(title.Object(), 30, kInk), "Heroes_BattleDeckPanel");

  ui::RectTransform& view = Stretched(list.Object(), "Scroll", 10);
  view.SetOffsetMax({-10, -58});
  const ScrollingGrid grid = BuildScrollingGrid(view.Object(), kCellSize, {14, 14}, {10, 10, 8, 12}, true);
  page.scrollRect = grid.scroll;
  page.autoScroller = grid.scroller;
  page.heroElementParent = grid.content;
  // Three columns fill the list's width on every screen, the cards keeping
  // their shape.
  auto& cells = *grid.content->Object().GetComponent<ui::GridLayoutGroup>();
  cells.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  cells.SetConstraintCount(kListColumns);
  auto& fit = grid.content->Object().AddComponent<DynamicGridLayout>();
  fit.fitMode = DynamicGridLayout::FitMode::FixedColumnCount;
  fit.constraintCount = kListColumns;
  fit.aspectRatio = kCellSize.y / kCellSize.x;
  page.viewportMask = view.Object().GetComponent<ui::RectMask2D>();

  // While a deck hero waits: the band over the list's title, with cancel.
  ui::RectTransform& band = Place(list.Object(), "Replacing", {0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-12, 56});
  Picture(band.Object(), "Deck_Banner", {96, 48}, kSheet, true).SetRaycastTarget(true);
  ui::RectTransform& hint = Place(band.Object(), "Hint", {0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-190, -8});
  KeyedText(keyed, Text(hint.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft), "ChooseHero_BattleDeckPanel");
  page.cancelButtons.push_back(
      &LabelledButton(keyed, band.Object(), "CancelButton", "Button_Red", {1, 0.5f}, {-86, 2}, {156, 44},
                      "Cancel_BattleDeckPanel", 22));
  band.Object().SetActive(false);
  page.replacementOnlyObjects.push_back(&band.Object());
  return o;
}

}  // namespace

void RegisterDeckTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(MainDialog::kDeckPanelPath, DeckPage);
  registry.Register(BattleDeckPanel::kCardPath, SelectableHero);
}

}  // namespace trelk::templates::meta
