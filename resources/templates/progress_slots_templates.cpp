// The battle slots in the built-in art: a slot's row (the node's small
// picture at the left, the name with the countdown or "Locked" under it, the
// reward of the mode's reset beside the countdown, the mode's badge at the
// right; grey while locked), the special event's purple
// row (its countdown in a dark pill, or why it waits, and its star or
// hourglass), and the PvP map page (the slot rows and the event down the
// left, the chosen slot's map entry at the right, the squad and mode buttons
// below it).
#include <memory>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/map_items.h"
#include "screens/progress/pvp_map_panel.h"
#include "ui/animation/animation_system.h"
#include "ui/animation/expiry_animation.h"
#include "ui/animation/ticking_clock.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/panel_button.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;
using Shared = std::shared_ptr<const platform::engine::Template>;

constexpr const char* kSheet = "ProgressScreens";
constexpr ui::Vector2 kRowSize{560, 104};
constexpr ui::Color kPale{0.86f, 0.92f, 1, 1};
constexpr ui::Color kTimeGold{1.0f, 0.86f, 0.35f, 1};

ui::RectTransform& Left(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  return Place(parent, std::move(name), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, y}, size);
}

ui::Label& Line(GameObject& parent, std::string name, float x, float y, float width, float size, ui::Color colour) {
  ui::RectTransform& rt = Left(parent, std::move(name), x, y, {width, 40});
  return Text(rt.Object(), size, colour, ui::TextAnchor::MiddleLeft);
}

// The row's face, its button and its size in a list.
ui::Button& RowFace(GameObject& row, const char* sprite) {
  ui::Image& face = Picture(row, kSheet, sprite, {96, 96}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(row);
  button.SetTargetGraphic(&face);
  ui::LayoutElement& cell = row.AddComponent<ui::LayoutElement>();
  cell.SetPreferredWidth(kRowSize.x);
  cell.SetPreferredHeight(kRowSize.y);
  return button;
}

// The node's small picture in a frame of its colour, the name beside it and
// the mode's badge at the right end.
BattleModeInfo& RowModeInfo(GameObject& row) {
  ui::RectTransform& rt = Stretched(row, "BattleModeInfo");
  BattleModeInfo& info = rt.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Left(rt.Object(), "Frame", 10, 0, {88, 88});
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 6);
  ui::Image& picture = Picture(map.Object(), "WorldMapNodeImages", "node_meadow_small", {80, 80});
  picture.SetPreserveAspect(true);
  info.worldMapNodeImage = &picture;
  info.useSmallWorldMapImage = true;
  info.lockableGraphics.emplace_back(&picture);
  ui::RectTransform& ring = Stretched(frame.Object(), "Ring");
  info.mapColouredGraphics.emplace_back(&Picture(ring.Object(), kSheet, "Slots_Frame", {64, 64}, true));
  ui::RectTransform& icon = Place(rt.Object(), "ModeIcon", {1, 0.5f}, {-50, 2}, {68, 68});
  ui::Image& badge = Picture(icon.Object(), "CommonUI", "mode_Lives", {80, 80});
  badge.SetPreserveAspect(true);
  info.battleModeIcon = &badge;
  info.lockableGraphics.emplace_back(&badge);
  info.battleModeNameText = &Line(rt.Object(), "Name", 112, 20, 340, 30, kWhite);
  return info;
}

// A scale clip of two keys on the element, looping or once.
UIRectAnimationComponent& ScaleClip(GameObject& on, const char* name, float length, float scale, WrapMode wrap) {
  auto& anim = on.AddComponent<UIRectAnimationComponent>();
  anim.targetTransform = on.GetComponent<ui::RectTransform>();
  anim.defaultClipName = name;
  anim.animationClips.resize(1);
  KeyAnimationClipComponent& clip = anim.animationClips[0];
  clip.name = name;
  clip.wrapMode = static_cast<int32_t>(wrap);
  clip.scaleAnimation.keys = {{0, {1, 1, 1}}, {length / 2, {scale, scale, 1}}, {length, {1, 1, 1}}};
  return anim;
}

// What the mode pays at its reset, beside the countdown: a grey chest while
// the time runs, a pulsing pill with the amount once it is up, a burst while
// the amount flies to the top bar.
ExpiryAnimation& ExpiryReward(GameObject& row) {
  ui::RectTransform& top = Place(row, "ExpiryReward", {1, 0.5f}, {-176, -22}, {170, 38});
  ExpiryAnimation& expiry = top.Object().AddComponent<ExpiryAnimation>();

  ui::RectTransform& pending = Place(top.Object(), "Pending", {1, 0.5f}, {-20, 0}, {34, 34});
  Picture(pending.Object(), "CommonUI", "Chest_Common", {64, 64}).SetColor({0.7f, 0.72f, 0.78f, 0.8f});
  pending.Object().SetActive(false);
  expiry.pendingObjects.emplace_back(&pending.Object());

  ui::RectTransform& ready = Stretched(top.Object(), "Ready");
  Picture(ready.Object(), kSheet, "Slots_TimePill", {64, 32}, true);
  ui::RectTransform& chest = Left(ready.Object(), "Chest", 4, 0, {32, 32});
  Picture(chest.Object(), "CommonUI", "Chest_Common", {64, 64}).SetPreserveAspect(true);
  expiry.rewardCurrencyObject = &chest.Object();
  ui::RectTransform& amount = Stretched(ready.Object(), "Amount");
  amount.SetOffsetMin({40, 0});
  amount.SetOffsetMax({-8, 0});
  expiry.currencyAmountText = &Text(amount.Object(), 20, kTimeGold, ui::TextAnchor::MiddleLeft);
  amount.Object().AddComponent<FitTextToWidth>();
  expiry.waitingAnimations.emplace_back(&ScaleClip(ready.Object(), "glow", 1.2f, 1.06f, WrapMode::Loop));
  ready.Object().SetActive(false);
  expiry.waitingObjects.emplace_back(&ready.Object());

  ui::RectTransform& burst = Place(top.Object(), "Burst", {0, 0.5f}, {20, 0}, {56, 56});
  Picture(burst.Object(), kSheet, "Slots_Event", {64, 64}).SetPreserveAspect(true);
  expiry.rewardAnimations.emplace_back(&ScaleClip(burst.Object(), ExpiryAnimation::rewardAnimationName, 0.6f, 1.5f,
                                                  WrapMode::Once));
  burst.Object().SetActive(false);
  expiry.rewardObjects.emplace_back(&burst.Object());
  return expiry;
}

GameObject& SlotRow(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleSlotSelector", parent);
  top.SetSizeDelta(kRowSize);
  ui::Button& button = RowFace(top.Object(), "Slots_Row");
  BattleSlotSelector& selector = top.Object().AddComponent<BattleSlotSelector>();
  BattleModeInfo& info = RowModeInfo(top.Object());

  // Locked: a grey face and the word under the name.
  LockedGraphicChanger& changer = top.Object().AddComponent<LockedGraphicChanger>();
  changer.overrideSpriteImages.emplace_back(top.Object().GetComponent<ui::Image>());
  changer.overrideSprite = ui::MakeSprite("Slots_RowLocked", {96, 96}, kSheet);
  ui::Label& locked = Line(top.Object(), "LockedText", 112, -22, 300, 22, kPale);
  locked.Object().SetActive(false);
  selector.lockedState.button = &button;
  selector.lockedState.battleModeInfo = &info;
  selector.lockedState.lockedText = &locked;
  selector.lockedState.lockedGraphicChanger = &changer;
  selector.lockedState.objectsToActivate.emplace_back(&locked.Object());

  // Active: the time left until the mode starts afresh.
  ui::RectTransform& timer = Left(top.Object(), "Timer", 112, -22, {300, 36});
  timer.Object().SetActive(false);
  ui::RectTransform& clock = Left(timer.Object(), "Clock", 0, 0, {30, 30});
  Picture(clock.Object(), kSheet, "Slots_Clock", {48, 48});
  // The hand ticks round while the countdown runs.
  clock.Object().AddComponent<TickingClockAnim>().handSprite = ui::MakeSprite("Slots_ClockHand", {48, 44}, kSheet);
  ui::Label& left = Line(timer.Object(), "Time", 38, 0, 260, 22, kTimeGold);
  selector.activeState.button = &button;
  selector.activeState.battleModeInfo = &info;
  selector.activeState.remainingTimeText = &left;
  // A mode that never starts afresh shows no clock, and its kind instead.
  selector.activeState.remainingTimeArea = &timer.Object();
  selector.activeState.objectsToActivate.emplace_back(&timer.Object());
  ui::Label& kind = Line(top.Object(), "ModeKind", 112, -22, 300, 22, kPale);
  kind.Object().SetActive(false);
  selector.activeState.battleModeKindText = &kind;
  selector.activeState.objectsToActivate.emplace_back(&kind.Object());
  ExpiryAnimation& expiry = ExpiryReward(top.Object());
  selector.activeState.expiryAnimation = &expiry;
  selector.activeState.objectsToActivate.emplace_back(&expiry.Object());
  expiry.Object().SetActive(false);
  return top.Object();
}

GameObject& EventRow(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "SpecialEventDisplayer", parent);
  top.SetSizeDelta(kRowSize);
  ui::Button& button = RowFace(top.Object(), "Slots_EventRow");
  SpecialEventDisplayer& event = top.Object().AddComponent<SpecialEventDisplayer>();
  event.battleButton = &button;
  BattleModeInfo& info = RowModeInfo(top.Object());
  event.battleModeInfo = &info;
  // The event's emblem in the frame until a node shows there.
  info.worldMapNodeImage.Get()->SetSprite(ui::MakeSprite("Slots_Event", {64, 64}, kSheet));
  // The event's star stands where a slot shows its mode; the hourglass (or
  // the league's shield) replaces it while the event waits.
  ui::Image& badge = *info.battleModeIcon.Get();
  info.battleModeIcon = nullptr;
  badge.SetSprite(ui::MakeSprite("Slots_Event", {64, 64}, kSheet));
  LockedGraphicChanger& changer = top.Object().AddComponent<LockedGraphicChanger>();
  changer.overrideSpriteImages.emplace_back(&badge);
  event.lockedGraphicChanger = &changer;
  event.noEventSprite = ui::MakeSprite("Slots_NoEvent", {64, 64}, kSheet);

  ui::Label& why = Line(top.Object(), "Explanation", 112, -22, 310, 22, kPale);
  event.lockedExplanationLabel = &why;
  // The countdown's pill covers the explanation while it shows.
  ui::RectTransform& time = Left(top.Object(), "ActivationTime", 106, -22, {300, 36});
  Picture(time.Object(), kSheet, "Slots_TimePill", {64, 32}, true);
  ui::RectTransform& timeText = Stretched(time.Object(), "Text");
  timeText.SetOffsetMin({14, 0});
  event.activationTimeText = &Text(timeText.Object(), 22, kTimeGold, ui::TextAnchor::MiddleLeft);
  event.activationTimeArea = &time.Object();
  ui::RectTransform& cost = Place(top.Object(), "Cost", {1, 0.5f}, {-118, -24}, {40, 40});
  Picture(cost.Object(), "CommonUI", "currency_Tickets", {64, 64}).SetPreserveAspect(true);
  // Shown with a node to play.
  cost.Object().SetActive(false);
  event.cost = &cost.Object();
  return top.Object();
}

ui::Button& PageButton(GameObject& parent, std::string name, ui::Vector2 at, const char* sprite, const char* text,
                       PanelType type, PanelButton*& panel) {
  ui::RectTransform& rt = Place(parent, std::move(name), {1, 0}, {1, 0}, {0.5f, 0.5f}, at, {190, 64});
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  label.SetOffsetMin({10, 8});
  Text(label.Object(), 28, kWhite).SetText(text);
  panel = &rt.Object().AddComponent<PanelButton>();
  panel->button = &b;
  panel->m_Type = type;
  return b;
}

GameObject& Page(Engine& e, GameObject* parent, const Shared& entry, const Shared& event) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PvPMapPanel", parent);
  top.Stretch();
  ui::RectTransform& ground = Stretched(top.Object(), "Background");
  ui::Image& background = Picture(ground.Object(), "Background/Ground", "grass", {128, 128});
  background.SetType(ui::Image::Type::Tiled);
  ui::Image& shade = Stretched(top.Object(), "Shade").Object().AddComponent<ui::Image>();
  shade.SetColor({0.04f, 0.06f, 0.14f, 0.45f});
  shade.SetRaycastTarget(false);
  PvPMapPanel& page = top.Object().AddComponent<PvPMapPanel>();

  // The page lies between the home screen's top bar and its navigation
  // row. The slot rows scroll in a column on the left, down to the event
  // below them, so that a taller screen shows more rows rather than a gap.
  ui::RectTransform& view = Place(top.Object(), "Slots", {0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  view.SetOffsetMin({24, event ? 12 + kRowSize.y + 14 : 12});
  view.SetOffsetMax({24 + 580, -12});
  view.Object().AddComponent<ui::RectMask2D>();
  view.Object().AddComponent<ui::Image>().SetColor({1, 1, 1, 0});
  ui::ScrollRect& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  ui::RectTransform& area = Place(view.Object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&area);
  area.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  ui::VerticalLayoutGroup& column = area.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(14);
  column.SetChildAlignment(ui::TextAnchor::UpperCenter);
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  page.battleSlotSelectorParent = &area.Object();
  page.battleSlotSelectorTemplate = BattleSlotSelector::kTemplatePath;
  if (event) {
    GameObject& card = event->Instantiate(e, &top.Object());
    if (auto* rt = card.GetComponent<ui::RectTransform>()) {
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      rt->SetAnchoredPosition({34, 12});
    }
    page.specialEventMapMenu = card.GetComponent<SpecialEventDisplayer>();
  }

  // The chosen slot's map entry on the right, the page buttons below it.
  if (entry) {
    GameObject& menu = entry->Instantiate(e, &top.Object());
    if (auto* rt = menu.GetComponent<ui::RectTransform>()) {
      rt->SetAnchors({1, 1}, {1, 1});
      rt->SetPivot({1, 1});
      rt->SetAnchoredPosition({-24, -12});
    }
    auto* map = menu.GetComponent<MultiplayerMapMenu>();
    page.multiplayerMapMenu = map;
    if (map != nullptr) page.createRoomButton = map->createRoomButton;
  }
  PanelButton* squad = nullptr;
  PanelButton* modes = nullptr;
  PageButton(top.Object(), "SquadButton", {-424, 44}, "Button_Green", "Squad", PanelType::Deck, squad);
  PageButton(top.Object(), "ModeButton", {-174, 44}, "Button_Blue", "Modes", PanelType::ModeSelector, modes);
  page.squadButton = squad;
  page.modeSelectButton = modes;
  return top.Object();
}

}  // namespace

void RegisterSlotTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(BattleSlotSelector::kTemplatePath, SlotRow);
  registry.Register(SpecialEventDisplayer::kTemplatePath, EventRow);
  // The map entry is registered earlier, with the home screen's pages.
  const platform::engine::TemplateRegistry* all = &registry;
  registry.Register(PvPMapPanel::kTemplatePath, [all](Engine& e, GameObject* parent) -> GameObject& {
    return Page(e, parent, all->Load(kMultiplayerMapMenuPath), all->Load(SpecialEventDisplayer::kTemplatePath));
  });
}

}  // namespace trelk::templates::progress
