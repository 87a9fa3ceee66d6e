/*
 * Runs an aimed cast from press to release. InitDependencies must come before Init, which uses the
 * stored battle view to find the hero's view. The first accepted drag event goes through
 * InitializeDragging, which places and sizes the circle; SetAimTarget then turns the pointer
 * offset into a marker position and a target for the hero's cast area. overCancelButton, updated
 * on every move, decides at release whether onSpellTriggered gets a position. The world side is
 * shown and hidden through events queued on the battle model.
 */
#include "hud/controls/spell_aim.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "player/player_services.h"
#include "platform/ui/canvas.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/spell_views.h"
#include "presentation/world/spell_events.h"
#include "presentation/world/view_service.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/view_events.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace ui = platform::ui;

namespace {

// The lambda keeps the raw global pointer and walks the profile again on every call, so it returns
// the settings held at that moment. The global context must outlive the returned source. A missing
// link in the chain gives null.
PlayerSettingsSource SettingsOf(const GlobalContext* global) {
  return [global]() -> const trelk::game::model::PlayerSettingsTO* {
    const UserProfile* player = global ? global->GetLocalPlayerOrNull() : nullptr;
    if (player == nullptr || player->player.get() == nullptr) return nullptr;
    const auto* info = player->player->additionalInfo.get();
    return info != nullptr ? info->settings.get() : nullptr;
  };
}

float Length(ui::Vector2 v) { return std::hypot(v.x, v.y); }

}  // namespace

void SpellAimControls::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext = &context;
  battleModel = context.battleModel;
  battleView = BattleViewOf(context);
  battleViewService = ViewServiceOf(context);
  audioService = services.global ? services.global->audioService.get() : nullptr;
  playerSettings = SettingsOf(services.global);
}

void SpellAimControls::Init(int32_t trelkId_, int32_t heroId, const SpellTemplate* spell, FireCallback onFire) {
  trelkId = trelkId_;
  spellOwnerId = heroId;
  equippedSpellTemplate = spell;
  onSpellTriggered = std::move(onFire);
  // Without a live context or a view service the view becomes null, which makes initialized()
  // false, so drags are ignored.
  spellOwnerView = battleView && battleViewService && battleContext.Get()
                       ? battleViewService->GetHero3DViewById(*battleView, trelkId, spellOwnerId)
                       : nullptr;
  SetAimGraphicVisibility(false);
  dragging = false;
  HideSpellCastAreaOnHero();
}

void SpellAimControls::UpdateHero(int32_t trelkId_, int32_t heroId) {
  // When the battle is gone the old ids and view are kept. Callback, spell and drag state are
  // untouched in either case, so an aim in progress carries on with the new view.
  if (!battleView || !battleContext.Get()) return;
  trelkId = trelkId_;
  spellOwnerId = heroId;
  spellOwnerView = battleViewService ? battleViewService->GetHero3DViewById(*battleView, trelkId, spellOwnerId)
                                     : nullptr;
}

ui::RectTransform& SpellAimControls::thisRectTransform() {
  if (!m_Transform) m_Transform = Object().GetComponent<ui::RectTransform>();
  return *m_Transform;
}

float SpellAimControls::AimRange() const {
  const ui::RectTransform* rect = m_Transform ? m_Transform : Object().GetComponent<ui::RectTransform>();
  if (!rect) return 0;
  const ui::Rect r = rect->WorldRect();
  // Being derived from the world rectangle, the range follows the button's size on screen. A
  // button of 100 by 140 pixels gives 100 * 1.25 = 125.
  return std::min(r.width, r.height) * DragAimMaxRange;
}

ui::Vector2 SpellAimControls::AimCentre() const {
  ui::RectTransform* area = aimAreaIndicator.Get();
  return area ? area->WorldRect().Center() : ui::Vector2{};
}

SpellCastAreaView* SpellAimControls::CastArea() const {
  Hero3DView* view = spellOwnerView.Get();
  return view ? view->GetSpellCastAreaView(isAutoAttack) : nullptr;
}

void SpellAimControls::OnSpellDrag(const ui::PointerEventData& e) {
  if (!IsActiveAndEnabled() || !initialized() || !CanAim()) return;
  ui::RectTransform* marker = aimTargetIndicator.Get();
  // A visible marker means the circle is already set up, so it is not placed again under a moving
  // finger.
  if (!dragging && !(marker && marker->Object().ActiveSelf())) InitializeDragging(e);
  // Set only after InitializeDragging, which reads the flag to play the aim sound just once per
  // drag.
  dragging = true;
  SetAimTarget(e);
}

void SpellAimControls::InitializeDragging(const ui::PointerEventData& e) {
  if (!IsActiveAndEnabled() || !initialized() || !CanAim()) {
    SetAimGraphicVisibility(false);
    HideSpellCastAreaOnHero();
    return;
  }
  ShowSpellCastAreaOnHero();
  if (!dragging && audioService && equippedSpellTemplate->aimAudioClipName &&
      !equippedSpellTemplate->aimAudioClipName->empty()) {
    if (SoundSource* source = aimAudioSource.Get()) {
      audioService->PlaySoundEffect(*equippedSpellTemplate->aimAudioClipName, *source, playerSettings ? playerSettings() : nullptr, true);
    }
  }
  // The area moves before the graphics are shown, because SetAimGraphicVisibility puts a newly
  // shown marker on the area's centre.
  if (ui::RectTransform* area = aimAreaIndicator.Get()) area->SetWorldPosition(e.pressPosition);
  SetAimGraphicVisibility(true);
  OnCancelButtonExited();
  if (ui::RectTransform* area = aimAreaIndicator.Get()) {
    // R is in screen pixels; the circle's size is in its parent's units.
    const float range = AimRange();
    // Screen pixels per parent unit. With a parent 400 units wide that covers 800 pixels, scale is
    // 2, so a range of 125 pixels needs a side of 62.5 units. A parent of zero width leaves the
    // scale at 1.
    float scale = 1;
    if (const ui::RectTransform* parent = area->ParentRect()) {
      const float local = parent->Size().x;
      if (local > 0) scale = parent->WorldRect().width / local;
    }
    const float side = scale > 0 ? range / scale : range;
    area->SetSizeDelta({side, side});
    // Clamping needs the final size, so it comes after SetSizeDelta.
    if (clampPositionOnScreen) ClampAimAreaPosition();
  }
}

// Moves the circle by the smallest shift that brings it back inside: a left edge at -20 shifts it
// right by 20. If it is larger than the screen, the left and lower-coordinate edges win, as they
// are tested first.
void SpellAimControls::ClampAimAreaPosition() {
  ui::RectTransform* area = aimAreaIndicator.Get();
  ui::UiSystem* system = area ? area->System() : nullptr;
  if (!area || !system) return;
  const ui::Screen& screen = system->GetScreen();
  const ui::Rect r = area->WorldRect();
  ui::Vector2 shift{0, 0};
  if (r.x < 0) shift.x = -r.x;
  else if (r.x + r.width > screen.width) shift.x = screen.width - (r.x + r.width);
  if (r.y < 0) shift.y = -r.y;
  else if (r.y + r.height > screen.height) shift.y = screen.height - (r.y + r.height);
  if (shift.x != 0 || shift.y != 0) area->SetWorldPosition(area->WorldPosition() + shift);
}

void SpellAimControls::SetAimTarget(const ui::PointerEventData& e) {
  const float range = AimRange();
  const ui::Vector2 centre = AimCentre();
  const ui::Vector2 d = e.position - centre;
  const float length = Length(d);
  const float amount = range > 0 ? length / range : 0;
  // The range is the circle's full side, so the marker may travel half of it. With a range of 125
  // the radius is 62.5: a finger 100 pixels out leaves the marker at 62.5, while amount is still
  // taken from the real distance, 100 / 125 = 0.8.
  const float radius = range * 0.5f;
  const ui::Vector2 limited = length > radius && length > 0 ? d * (radius / length) : d;
  if (ui::RectTransform* marker = aimTargetIndicator.Get()) marker->SetWorldPosition(centre + limited);
  // With a range of 125 the cancel zone reaches 12.5 pixels from the centre. Inside it the cast
  // area keeps its last target. The overCancelButton tests here and below make the colours change
  // only on crossing the border.
  if (amount < DeadArea) {
    if (!overCancelButton) OnCancelButtonEntered();
    return;
  }
  if (overCancelButton) OnCancelButtonExited();
  if (SpellCastAreaView* area = CastArea()) area->SetTarget(limited, amount);
}

void SpellAimControls::OnCancelButtonEntered() {
  overCancelButton = true;
  const ui::Color cancel = ColorX::FromHexWithAlpha(AimCancelColor);
  for (auto& changer : colorChangingGraphics) {
    if (ObjectColorChanger* c = changer.Get()) c->ChangeColor(cancel);
  }
  if (SpellCastAreaView* area = CastArea()) area->SetSpellSuccessDisplay(false);
}

void SpellAimControls::OnCancelButtonExited() {
  overCancelButton = false;
  for (auto& changer : colorChangingGraphics) {
    if (ObjectColorChanger* c = changer.Get()) c->ResetColor();
  }
  if (SpellCastAreaView* area = CastArea()) area->SetSpellSuccessDisplay(true);
}

void SpellAimControls::OnSpellDraggingEnded(const ui::PointerEventData&) {
  // The visuals are removed before the checks, so they go away even when the release does not
  // cast.
  SetAimGraphicVisibility(false);
  HideSpellCastAreaOnHero();
  if (!initialized() || !CanAim() || !dragging) return;
  // Cleared before the callback runs, so code reached from it already sees aiming() as false.
  dragging = false;
  if (!overCancelButton && IsActiveAndEnabled()) {
    if (SpellCastAreaView* area = CastArea()) {
      const platform::world::Vec3 target = area->GetTargetWorldPosition();
      // The map position is made from the world x and y; the height is dropped.
      if (onSpellTriggered) onSpellTriggered(common::LongPosition(common::Float2{target.x, target.y}));
    }
  }
  // Resets the cancel flag and colours for the next drag, whether or not this one fired.
  OnCancelButtonExited();
}

void SpellAimControls::OnButtonClicked(const ui::PointerEventData&) {
  if (!dragging) OnCancelButtonExited();
  HideSpellCastAreaOnHero();
}

void SpellAimControls::CancelDragging() {
  dragging = false;
  HideSpellCastAreaOnHero();
}

void SpellAimControls::OnDisable() {
  OnCancelButtonExited();
  dragging = false;
  HideSpellCastAreaOnHero();
}

void SpellAimControls::SetAimGraphicVisibility(bool visible) {
  ui::RectTransform* area = aimAreaIndicator.Get();
  ui::RectTransform* marker = aimTargetIndicator.Get();
  // The marker is recentred only when its visibility changes, so repeated calls do not pull it
  // away from the finger.
  if (marker && marker->Object().ActiveSelf() != visible) {
    if (area) marker->SetWorldPosition(area->WorldRect().Center());
    marker->Object().SetActive(visible);
  }
  if (area) area->Object().SetActive(visible);
}

void SpellAimControls::ShowSpellCastAreaOnHero() {
  trelk::simulation::BattleModel* model = Model();
  if (!model) return;
  // A spell without a cast radius has no area to show; an auto attack is shown regardless.
  if (equippedSpellTemplate && !equippedSpellTemplate->DoesSpellHaveCastRadius() && !isAutoAttack) return;
  model->actionEvents.Enqueue<ShowSpellCastAreaEvent>(
      model->localMappedPlayerId, spellOwnerId, trelkId,
      equippedSpellTemplate && equippedSpellTemplate->id ? *equippedSpellTemplate->id : std::string(), 0,
      isAutoAttack);
}

void SpellAimControls::HideSpellCastAreaOnHero() {
  SetAimGraphicVisibility(false);
  trelk::simulation::BattleModel* model = Model();
  // Without a hero view there is no area to hide, so no event is queued. The HUD graphics are
  // already hidden by then.
  if (!model || !spellOwnerView.Get()) return;
  model->actionEvents.Enqueue<trelk::simulation::HideSpellCastAreaEvent>(
      model->localMappedPlayerId, spellOwnerId, trelkId, isAutoAttack);
}
