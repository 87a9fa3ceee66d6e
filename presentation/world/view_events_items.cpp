// The items lying on the map: shown when activated, gone with their flash
// when they end, and the bomb's grid of explosions.
#include <string>

#include "presentation/views/effects.h"
#include "presentation/views/item_views.h"
#include "presentation/views/view_math.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using Context = ViewEventContext;
using view_events::Hud;

// The spacing of a bomb's explosions, in map units.
constexpr int64_t VFX_SIZE = 1200;
// One explosion per full this many map units of length and of width.
constexpr int32_t kExplosionCell = 1000;
// Each explosion is drawn 2 x 2 world units.
constexpr float kExplosionRadius = 1;

void OnItemActivated(const sim::ItemActivatedEvent& e, Context& c) {
  if (!e.item.get()) return;
  c.services->battleViewService->CreateItemView(*e.item, *c.battleView, *c.battleModel);
}

void OnRemoveItem(const sim::RemoveItemEvent& e, Context& c) {
  c.services->battleViewService->RemoveItemView(e.itemId, e.mappedPlayerIdWhoPickedItem, *c.battleView);
  if (IBattleViewHud* hud = Hud(c)) hud->RemoveItemIndicator(e.itemId);
}

void OnBombExplosion(const sim::BombermanBombItemExplosionEvent& e, Context& c) {
  VFXService* vfx = c.services->vfxService;
  if (!vfx || !c.battleModel->battle.progress) return;
  BattleView& view = *c.battleView;
  const ViewPlayerRelation relation = ViewCreatingService::GetViewPlayerRelation(
      c.battleModel->battle.progress->teams, e.ownerMappedPlayerId, view.spectatingMappedPlayerId);
  // Integer halves and whole cells: the grid starts at the corner and may
  // reach past the far side.
  const int64_t x0 = e.position.x - e.explosionLength / 2;
  const int64_t y0 = e.position.y - e.explosionWidth / 2;
  const int32_t rows = e.explosionWidth / kExplosionCell;
  const int32_t columns = e.explosionLength / kExplosionCell;
  const std::string effect = e.explosionVFX.value_or("");
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const common::LongPosition at(x0 + j * VFX_SIZE, y0 + i * VFX_SIZE);
      vfx->SpawnExplosionEffect(effect, view_math::ToWorld(at), view, kExplosionRadius, relation,
                                e.explosionShakeDurationMS);
    }
  }
  const std::string sound = e.audioPlayerAsset.value_or("");
  if (sound.empty()) return;
  vfx->CreateEffect(std::string(VFXService::VFX_PATH) + sound, view_math::ToWorld(e.position), nullptr,
                    &view.vfxParent, 0, {}, {}, {}, {}, relation);
}

}  // namespace

void AddItemViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::ItemActivatedEvent, OnItemActivated>(h);
  AddViewEventHandler<sim::RemoveItemEvent, OnRemoveItem>(h);
  AddViewEventHandler<sim::BombermanBombItemExplosionEvent, OnBombExplosion>(h);
}
