#pragma once

// Aiming by dragging from a fighting button: the drag opens a circle on the
// HUD around the press point, a marker follows the finger inside it, the
// hero's cast area in the world turns to the aim, and the release fires the
// button's callback with the aimed map position. Back near the centre the
// aim is cancelled.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/common/long_position.h"
#include "gameconfig/spell_templates.h"
#include "platform/engine/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "battleclient/session/battle_context.h"
#include "ui/media/sound_effects.h"

class AudioService;
class BattleView;
class BattleViewService;
class Hero3DView;
class ObjectColorChanger;
class SoundSource;
class SpellCastAreaView;
struct HudServices;

namespace trelk::simulation {
class BattleModel;
}
namespace trelk::game::model {
class PlayerSettingsTO;
}

class SpellAimControls final : public platform::engine::Component,
                               public platform::ui::IDragHandler,
                               public platform::ui::IEndDragHandler,
                               public platform::ui::IPointerClickHandler {
 public:
  using SpellTemplate = trelk::gameconfig::spells::SpellTemplate;
  using FireCallback = std::function<void(common::LongPosition)>;

  static constexpr float DragAimMaxRange = 1.25f;
  static constexpr float DeadArea = 0.1f;
  static constexpr const char* AimCancelColor = "#FF303000";

  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init(int32_t trelkId, int32_t heroId, const SpellTemplate* spell, FireCallback onFire);
  // After a rollback: the same hero's view, looked up again.
  void UpdateHero(int32_t trelkId, int32_t heroId);

  void OnDrag(platform::ui::PointerEventData& e) override { OnSpellDrag(e); }
  void OnEndDrag(platform::ui::PointerEventData& e) override { OnSpellDraggingEnded(e); }
  void OnPointerClick(platform::ui::PointerEventData& e) override { OnButtonClicked(e); }

  void OnSpellDrag(const platform::ui::PointerEventData& e);
  void OnSpellDraggingEnded(const platform::ui::PointerEventData& e);
  void OnButtonClicked(const platform::ui::PointerEventData& e);
  void OnCancelButtonEntered();
  void OnCancelButtonExited();

  void CancelDragging();
  void ShowSpellCastAreaOnHero();
  void HideSpellCastAreaOnHero();
  void SetAimGraphicVisibility(bool visible);
  void InitializeDragging(const platform::ui::PointerEventData& e);
  void SetAimTarget(const platform::ui::PointerEventData& e);
  void ClampAimAreaPosition();

  bool initialized() const { return spellOwnerView.Get() != nullptr && equippedSpellTemplate != nullptr; }
  bool aiming() const { return dragging; }
  // The aim range R in screen pixels: the smaller side of this rectangle
  // times DragAimMaxRange.
  float AimRange() const;

  // Set in the template.
  bool isAutoAttack = false;
  platform::engine::WeakRef<platform::ui::RectTransform> aimAreaIndicator;
  platform::engine::WeakRef<platform::ui::RectTransform> aimTargetIndicator;
  std::vector<platform::engine::WeakRef<ObjectColorChanger>> colorChangingGraphics;
  platform::engine::WeakRef<SoundSource> aimAudioSource;
  bool clampPositionOnScreen = true;

  // The battle's model while its context lives (null after the battle).
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  BattleView* battleView = nullptr;
  BattleViewService* battleViewService = nullptr;
  AudioService* audioService = nullptr;
  // Read at each sound: a header may replace the settings part.
  PlayerSettingsSource playerSettings;

  int32_t spellOwnerId = 0;
  int32_t trelkId = 0;
  platform::engine::WeakRef<Hero3DView> spellOwnerView;
  const SpellTemplate* equippedSpellTemplate = nullptr;
  FireCallback onSpellTriggered;
  bool dragging = false;
  bool overCancelButton = false;

 protected:
  void OnDisable() override;

 private:
  bool CanAim() const { return equippedSpellTemplate && equippedSpellTemplate->canAim; }
  SpellCastAreaView* CastArea() const;
  platform::ui::RectTransform& thisRectTransform();
  platform::ui::Vector2 AimCentre() const;

  platform::ui::RectTransform* m_Transform = nullptr;
};
