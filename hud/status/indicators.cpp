/*
 * Keeps markers at the screen's edge that point to bosses and mystery boxes outside the view. On
 * each DoUpdate, IndicatorUI first creates the indicators that are still missing and then places
 * them all with the follow target's camera. ItemIndicator and TrelkIndicator look up their
 * object's position in the battle model by id, and the shared Indicator code projects it, clamps
 * it to the edge and turns the pointer. An indicator whose target is in view is hidden but stays
 * registered, so it can return on a later update.
 */
#include "hud/status/indicators.h"

#include <algorithm>
#include <cmath>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "items/item_kinds.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "presentation/views/view_math.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_x.h"

namespace ui = platform::ui;
namespace world = platform::world;

// ---- Indicator --------------------------------------------------------------

Indicator::Indicator()
    : pointerColors{{IconType::Item, "FFBD20FF"},
                    {IconType::AllyTrelk, "2B97E0FF"},
                    {IconType::EnemyTrelk, "B20000FF"},
                    {IconType::Boss, "B20000FF"}} {}

// SetIcon and UpdatePosition repeat these lookups when the pointers are still null, so they do not
// depend on Awake having run.
void Indicator::Awake() {
  m_RectTransform = Object().GetComponent<ui::RectTransform>();
  parameters = Object().GetComponent<IndicatorParameters>();
}

void Indicator::Init(UIHelper* helper) { uiHelper = helper; }

std::string Indicator::PointerColor(IconType type) const {
  auto it = pointerColors.find(type);
  // A type without an entry in pointerColors gets a white pointer.
  return it != pointerColors.end() ? it->second : ColorX::ToHex(ui::Color::White(), false);
}

void Indicator::SetIcon(IconType type) {
  iconType_ = type;
  if (parameters == nullptr) parameters = Object().GetComponent<IndicatorParameters>();
  if (parameters == nullptr) return;
  if (auto* o = parameters->bossIconImage.Get()) o->SetActive(type == IconType::Boss);
  // Every type other than Boss uses the item picture; the trelk types differ from it by pointer
  // colour.
  if (auto* o = parameters->itemIconImage.Get()) o->SetActive(type != IconType::Boss);
  if (ui::RectTransform* pointer = parameters->pointer.Get()) {
    if (auto* image = pointer->Object().GetComponent<ui::Graphic>()) image->SetColor(ColorX::FromHex(PointerColor(type)));
  }
}

void Indicator::Show() {
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

void Indicator::Hide() {
  if (Object().ActiveSelf()) Object().SetActive(false);
}

ui::Vector2 Indicator::GetConstrainedPosition(ui::Vector2 viewportPoint) {
  // Each axis is clamped on its own: (1.4, 0.5) becomes (1, 0.5), and a point beyond a corner such
  // as (-0.2, 1.3) becomes the corner (0, 1).
  return {std::clamp(viewportPoint.x, 0.0f, 1.0f), std::clamp(viewportPoint.y, 0.0f, 1.0f)};
}

void Indicator::UpdatePosition(world::Vec3 p, const world::Camera& camera) {
  // The edge point is later taken back to the world at height 0 too, so the direction between the
  // two is a flat one.
  p.z = 0;
  if (m_RectTransform == nullptr) m_RectTransform = Object().GetComponent<ui::RectTransform>();
  if (parameters == nullptr) parameters = Object().GetComponent<IndicatorParameters>();
  // The camera counts pixels from the top; viewport points count from the
  // bottom, as the UI does.
  const platform::render::Rect px = camera.PixelRect();
  const platform::render::Vec2 s = camera.WorldToScreen(p);
  // For a 1000 by 500 pixel rect at the origin, the screen point (1200, 100) gives (1.2, 0.8).
  // Clamped to (1, 0.8), it becomes the camera pixel (1000, 100) below.
  const ui::Vector2 viewport{(s.x - px.x) / px.w, 1 - (s.y - px.y) / px.h};
  // The borders count as inside, so a target exactly on the edge has no indicator.
  const bool inside = viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
  if (ShouldHide() || inside || m_RectTransform == nullptr) {
    Hide();
    return;
  }
  const ui::Vector2 edge = GetConstrainedPosition(viewport);
  const platform::render::Vec2 cameraPoint{px.x + edge.x * px.w, px.y + (1 - edge.y) * px.h};

  // The camera's screen and the UI's are the same device, maybe counted in
  // different pixels.
  float uiWidth = static_cast<float>(camera.ScreenWidth());
  float uiHeight = static_cast<float>(camera.ScreenHeight());
  if (ui::UiSystem* system = m_RectTransform->System()) {
    uiWidth = system->GetScreen().width;
    uiHeight = system->GetScreen().height;
  }
  const float sx = camera.ScreenWidth() > 0 ? uiWidth / static_cast<float>(camera.ScreenWidth()) : 1;
  const float sy = camera.ScreenHeight() > 0 ? uiHeight / static_cast<float>(camera.ScreenHeight()) : 1;
  // Scales to the UI's pixels and flips y. With a 1000 by 500 camera screen and a 2000 by 1000 UI,
  // camera pixel (1000, 100) becomes (2000, 800).
  m_RectTransform->SetWorldPosition({cameraPoint.x * sx, uiHeight - cameraPoint.y * sy});

  const world::Vec3 onScreen = camera.ScreenToWorld(cameraPoint, 0);
  // Points from the target to the edge point, so inwards. The pointer's angle and the shift by
  // half a size both use it.
  float dx = onScreen.x - p.x, dy = onScreen.y - p.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    dx /= length;
    dy /= length;
  } else {
    // The two points coincide and there is no direction to normalise; a fixed unit vector avoids
    // dividing by zero.
    dx = 0;
    dy = 1;
  }
  if (parameters != nullptr) {
    if (ui::RectTransform* pointer = parameters->pointer.Get()) {
      // The angle is 0 for the direction (0, 1) and 90 for (-1, 0), which is a target out along
      // positive x.
      pointer->SetRotation(static_cast<float>(std::atan2(-dx, dy) * 180.0 / 3.14159265358979323846));
    }
  }
  // In by half the indicator's size, so that all of it stays on the screen.
  const ui::Vector2 size = m_RectTransform->Size();
  m_RectTransform->SetAnchoredPosition(m_RectTransform->AnchoredPosition() +
                                       ui::Vector2{dx * size.x * 0.5f, dy * size.y * 0.5f});
  if (parameters != nullptr) {
    if (auto* icon = parameters->icon.Get()) {
      if (auto* rect = icon->GetComponent<ui::RectTransform>()) {
        // Upright on the screen, whatever turns above it.
        const ui::RectTransform* parent = rect->ParentRect();
        float above = 0;
        // Summed after the pointer has been turned, since the pointer may be one of these parents.
        // If the rotations above add up to 90, the icon gets -90.
        for (; parent != nullptr; parent = parent->ParentRect()) above += parent->Rotation();
        rect->SetRotation(-above);
      }
    }
  }
  // Last, so that a hidden indicator reappears already in place.
  Show();
}

// ---- ItemIndicator ------------------------------------------------------------

void ItemIndicator::Init(const trelk::model::items::ItemTO& item, UIHelper* helper,
                         const trelk::simulation::BattleModel* model) {
  Indicator::Init(helper);
  itemId = item.id;
  model_ = model;
  if (item.position.get() != nullptr) lastPosition = view_math::ToWorld(*item.position);
  SetIcon(IconType::Item);
}

void ItemIndicator::UpdatePosition(const world::Camera& camera) {
  // Looked up by id on each call, so no pointer into the model's items is kept. If the item is
  // gone or has no position, the last known one is used again.
  if (model_ != nullptr && model_->battle.progress.get() != nullptr) {
    if (const auto* item = model_->battle.progress->items.Find(itemId)) {
      if (item->get() != nullptr && (*item)->position.get() != nullptr) {
        lastPosition = view_math::ToWorld(*(*item)->position);
      }
    }
  }
  UpdatePosition(lastPosition, camera);
}

// ---- TrelkIndicator -----------------------------------------------------------

void TrelkIndicator::Init(const trelk::model::TrelkTO& trelk, BattleContext& battleContext) {
  // Passes on its own uiHelper, which SyncIndicators sets before calling this.
  Indicator::Init(uiHelper);
  trelkId = trelk.trelkId;
  model_ = battleContext.battleModel;
  bool ally = false;
  if (model_ != nullptr && model_->battle.initSettings.get() != nullptr && model_->battle.progress.get() != nullptr) {
    ally = trelk::simulation::BattleInitSettingsHelper::IsLocalPlayerOrAlly(
        *model_->battle.initSettings, *model_->battle.progress, model_->localMappedPlayerId, trelk.mappedPlayerId);
  }
  // Ally is tested first, so a boss on the local player's side gets the ally colour and not the
  // boss icon. Without settings or progress, ally stays false.
  SetIcon(ally ? IconType::AllyTrelk : trelk.isBossTrelk ? IconType::Boss : IconType::EnemyTrelk);
}

// Searches the list afresh by id on each call. The result points into the battle's progress, so
// callers use it at once and keep only the id.
const trelk::model::TrelkTO* TrelkIndicator::Trelk() const {
  if (model_ == nullptr || model_->battle.progress.get() == nullptr) return nullptr;
  for (const trelk::model::TrelkTO& t : model_->battle.progress->trelks) {
    if (t.trelkId == trelkId) return &t;
  }
  return nullptr;
}

bool TrelkIndicator::ShouldHide() const {
  const trelk::model::TrelkTO* trelk = Trelk();
  // A trelk no longer in the list counts as hidden, just like a dead or invisible one.
  return trelk == nullptr || trelk->IsDead() || trelk->IsInvisible();
}

void TrelkIndicator::UpdatePosition(const world::Camera& camera) {
  const trelk::model::TrelkTO* trelk = Trelk();
  // Without a position there is nothing to project, so this hides the indicator itself.
  if (trelk == nullptr || trelk->trelkPosition.get() == nullptr) {
    Hide();
    return;
  }
  UpdatePosition(view_math::ToWorld(*trelk->trelkPosition), camera);
}

// ---- IndicatorUI --------------------------------------------------------------

void IndicatorUI::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext = &context;
  uiHelper = services.global != nullptr ? services.global->uiHelper.get() : nullptr;
  if (services.global != nullptr && services.global->templatePool) {
    indicatorTemplate = services.global->templatePool->LoadTemplate(kIndicatorPath);
  }
  // Dropped first because Camera() returns a cached camera without looking further; otherwise one
  // from an earlier context would stay in use.
  cam = nullptr;
  Camera();
}

// Finds the camera on first use and again whenever the weak reference has gone empty. Null means
// there is no battle view or follow target yet, and the next update tries again.
world::Camera* IndicatorUI::Camera() {
  if (cam || battleContext == nullptr) return cam.Get();
  if (BattleView* view = BattleViewOf(*battleContext)) {
    if (FollowTarget* follow = view->GetFollowTarget()) cam = follow->Camera();
  }
  return cam.Get();
}

void IndicatorUI::DoUpdate(trelk::simulation::BattleModel& battleModel) {
  // Runs before the positions, so a new indicator is placed in the same update that made it.
  SyncIndicators(battleModel);
  UpdateIndicatorPositions();
}

// Puts a copy of the template under this object and adds the indicator component to it; gives null
// if the template was not loaded.
template <class T>
T* IndicatorUI::MakeIndicator() {
  if (!indicatorTemplate) return nullptr;
  platform::engine::GameObject& o = indicatorTemplate->Instantiate(&Object());
  return &o.AddComponent<T>();
}

void IndicatorUI::SyncIndicators(trelk::simulation::BattleModel& battleModel) {
  if (battleModel.battle.progress.get() == nullptr || battleContext == nullptr) return;
  trelk::model::BattleOngoingTO& progress = *battleModel.battle.progress;
  for (const trelk::model::TrelkTO& trelk : progress.trelks) {
    if (!trelk.isBossTrelk || trelkIndicators.count(trelk.trelkId) != 0) continue;
    TrelkIndicator* indicator = MakeIndicator<TrelkIndicator>();
    // No template means no item indicator could be made either, so the whole pass ends. Nothing
    // was recorded, and the next update tries again.
    if (indicator == nullptr) return;
    indicator->uiHelper = uiHelper;
    indicator->Init(trelk, *battleContext);
    trelkIndicators[trelk.trelkId] = indicator;
  }
  for (const auto& [id, item] : progress.items) {
    if (itemIndicators.count(id) != 0) continue;
    // Only mystery boxes get an indicator. The cast also gives null for a null item, so *item
    // below is reached only with a real one.
    if (dynamic_cast<const trelk::model::items::MysteryBoxItemTO*>(item.get()) == nullptr) continue;
    ItemIndicator* indicator = MakeIndicator<ItemIndicator>();
    if (indicator == nullptr) return;
    indicator->Init(*item, uiHelper, &battleModel);
    itemIndicators[id] = indicator;
  }
}

void IndicatorUI::UpdateIndicatorPositions() {
  world::Camera* camera = Camera();
  if (camera == nullptr) return;
  for (auto& [id, ref] : trelkIndicators) {
    // The object behind an entry may have been destroyed, which leaves an empty reference; such
    // entries are skipped.
    if (TrelkIndicator* indicator = ref.Get()) indicator->UpdatePosition(*camera);
  }
  for (auto& [id, ref] : itemIndicators) {
    if (ItemIndicator* indicator = ref.Get()) indicator->UpdatePosition(*camera);
  }
}

// Meant for an item already out of the battle's progress: once the entry is erased, SyncIndicators
// makes a new indicator for a mystery box that is still listed there.
void IndicatorUI::RemoveItemIndicator(int32_t itemId) {
  auto it = itemIndicators.find(itemId);
  if (it == itemIndicators.end()) return;
  if (ItemIndicator* indicator = it->second.Get()) {
    // Gone from the screen at once; the object itself goes at the frame's end.
    indicator->Object().SetActive(false);
    indicator->Object().Destroy();
  }
  itemIndicators.erase(it);
}

// Null covers both an unknown id and an indicator whose object is already destroyed.
TrelkIndicator* IndicatorUI::FindTrelkIndicator(int32_t trelkId) const {
  auto it = trelkIndicators.find(trelkId);
  return it != trelkIndicators.end() ? it->second.Get() : nullptr;
}

ItemIndicator* IndicatorUI::FindItemIndicator(int32_t itemId) const {
  auto it = itemIndicators.find(itemId);
  return it != itemIndicators.end() ? it->second.Get() : nullptr;
}
