#pragma once

// Components that switch the look of the elements they are given: colour
// changers (an alternate colour, any colour or opacity, and back to the
// colour the targets had at first), the locked look of a group of elements,
// and an image's override sprite. Their targets, colours and lists are set on
// the templates; a target that is gone is skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/ui/graphics.h"
#include "platform/world/renderers.h"
#include "ui/animation/animation_targets.h"
#include "ui/widgets/custom_button.h"

// The colour remembered is the one the targets have when the component is
// created (Awake): set the targets before its object becomes active, as a
// template does, or call StoreOriginalColor after setting them.
// Key-frame clips find it as their colour changer.
class ObjectColorChanger : public platform::engine::Component, public IColorChanger {
 public:
  using Color = platform::ui::Color;

  static constexpr const char* colorPropertyName1 = "_TintColor";
  static constexpr const char* colorPropertyName2 = "_Color";

  // The `alpha` property; writing it is SetAlpha.
  float Alpha() const { return GetCurrentColor().a; }

  // Stores the current colour first when none is stored yet.
  virtual void UseAlternateColor();
  // Applies the colour without storing anything.
  void ChangeColor(Color c) override;
  // Back to the stored colour; nothing when none is stored.
  virtual void ResetColor();
  Color GetCurrentColor() const override = 0;
  virtual void ApplyColor(Color c) = 0;
  // Only the alpha of every target, keeping each target's own red, green, blue.
  void SetAlpha(float a) override = 0;
  // "_TintColor" if the material has it, else "_Color", else white.
  virtual Color GetColorFromMaterial(const platform::render::Material& material) const;

  // Always stores, even over a stored colour.
  void StoreOriginalColor();
  // Sets "_TintColor" if the material has it, else "_Color" if it has that;
  // nothing for a missing material.
  static void ApplyColorToMaterial(platform::render::Material* material, Color c);

  Color alternateColor = Color::White();
  Color originalColor = Color::White();
  bool originalColorStored = false;

 protected:
  // The creation step: remembers the colour the targets have now.
  void Awake() override;
};

// Changes the colour of UI graphics.
class GraphicColorChanger : public ObjectColorChanger {
 public:
  // The first live one of `graphics`, else `graphic`, else white.
  Color GetCurrentColor() const override;
  // `graphic` first, then `graphics` in list order.
  void ApplyColor(Color c) override;
  void SetAlpha(float a) override;

  platform::engine::WeakRef<platform::ui::Graphic> graphic;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> graphics;
};

// Changes the colour of world sprite renderers.
class SpriteColorChanger : public ObjectColorChanger {
 public:
  // The first live one of `spriteRenderers`, else white.
  Color GetCurrentColor() const override;
  void ApplyColor(Color c) override;
  void SetAlpha(float a) override;

  std::vector<platform::engine::WeakRef<platform::world::SpriteRenderer>> spriteRenderers;
};

// Switches a group of elements between a locked and an unlocked look. The
// state is written once more at the end of the first frame, so that a state
// set before the template was ready takes effect.
class LockedGraphicChanger : public platform::engine::Component {
 public:
  bool Locked() const { return m_Locked; }
  void SetLocked(bool value);
  // Locked exactly when the button is Disabled.
  void SetUsingButtonState(ButtonSelectionState state) {
    SetLocked(state == ButtonSelectionState::Disabled);
  }

  std::vector<platform::engine::WeakRef<platform::ui::Image>> overrideSpriteImages;
  platform::ui::SpriteRef overrideSprite;
  std::vector<platform::engine::WeakRef<platform::ui::Image>> overrideMaterialImages;
  // A material name (a grey-scale one, say); images go back to their default.
  std::string lockedMaterial;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> lockedOnlyObjects;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> unlockedOnlyObjects;
  platform::engine::WeakRef<GraphicColorChanger> graphicColorChanger;
  bool m_Locked = false;

 protected:
  void Start() override;

 private:
  platform::engine::Task<> ReapplyAtEndOfFrame();
};

// Switches one image between its own sprite and an override sprite; the
// image's own sprite is never touched. Re-applies its state at the end of the
// first frame unless disabled before.
class SpriteOverrider : public platform::engine::Component {
 public:
  bool UseOverrideSprite() const { return m_UseOverrideSprite; }
  void SetUseOverrideSprite(bool value);

  platform::engine::WeakRef<platform::ui::Image> image;
  platform::ui::SpriteRef overrideSprite;
  bool m_UseOverrideSprite = false;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  platform::engine::Task<> ReapplyAtEndOfFrame();
  platform::engine::TaskHandle reapply_;
};
