/*
 * Switches colours, sprites, materials and active flags of a set of targets, and back again. The
 * colour changers share a base that stores one original colour before the first alternate tint and
 * leaves reading and painting to the derived GetCurrentColor and ApplyColor. LockedGraphicChanger
 * drives such a changer together with its own lists. It and SpriteOverrider keep their state in a
 * flag, which a task started in Start applies again at the end of the frame.
 */
#include "ui/widgets/color_changers.h"

namespace {

using platform::ui::Color;

Color FromRender(platform::render::Color c) { return {c.r, c.g, c.b, c.a}; }
platform::render::Color ToRender(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void ObjectColorChanger::Awake() {
  // An earlier UseAlternateColor may already have stored the colour and tinted the targets;
  // storing again here would record the tint as the original.
  if (!originalColorStored) StoreOriginalColor();
}

void ObjectColorChanger::StoreOriginalColor() {
  // One colour stands for all targets, so ResetColor later paints each live one with it, even
  // where they differed before.
  originalColor = GetCurrentColor();
  originalColorStored = true;
}

void ObjectColorChanger::UseAlternateColor() {
  if (!originalColorStored) StoreOriginalColor();
  ApplyColor(alternateColor);
}

void ObjectColorChanger::ChangeColor(Color c) { ApplyColor(c); }

void ObjectColorChanger::ResetColor() {
  if (originalColorStored) ApplyColor(originalColor);
}

Color ObjectColorChanger::GetColorFromMaterial(const platform::render::Material& material) const {
  if (auto c = material.GetColor(colorPropertyName1)) return FromRender(*c);
  if (auto c = material.GetColor(colorPropertyName2)) return FromRender(*c);
  // A material without either property draws untinted.
  return Color::White();
}

void ObjectColorChanger::ApplyColorToMaterial(platform::render::Material* material, Color c) {
  if (material == nullptr) return;
  if (material->HasProperty(colorPropertyName1)) {
    material->SetColor(colorPropertyName1, ToRender(c));
  } else if (material->HasProperty(colorPropertyName2)) {
    material->SetColor(colorPropertyName2, ToRender(c));
  }
}

Color GraphicColorChanger::GetCurrentColor() const {
  // The list takes precedence over the single graphic, and dead references are passed over until a
  // live one answers.
  for (const auto& ref : graphics) {
    if (const auto* g = ref.Get()) return g->GetColor();
  }
  if (const auto* g = graphic.Get()) return g->GetColor();
  return Color::White();
}

void GraphicColorChanger::ApplyColor(Color c) {
  if (auto* g = graphic.Get()) g->SetColor(c);
  for (const auto& ref : graphics) {
    if (auto* g = ref.Get()) g->SetColor(c);
  }
}

void GraphicColorChanger::SetAlpha(float a) {
  auto apply = [a](platform::ui::Graphic* g) {
    if (g == nullptr) return;
    // Each graphic's own colour is read back first, so targets with different tints stay different
    // and share only the opacity.
    Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
  };
  apply(graphic.Get());
  for (const auto& ref : graphics) apply(ref.Get());
}

Color SpriteColorChanger::GetCurrentColor() const {
  for (const auto& ref : spriteRenderers) {
    if (const auto* r = ref.Get()) return FromRender(r->Color());
  }
  return Color::White();
}

void SpriteColorChanger::ApplyColor(Color c) {
  for (const auto& ref : spriteRenderers) {
    if (auto* r = ref.Get()) r->SetColor(ToRender(c));
  }
}

void SpriteColorChanger::SetAlpha(float a) {
  for (const auto& ref : spriteRenderers) {
    if (auto* r = ref.Get()) {
      auto c = r->Color();
      c.a = a;
      r->SetColor(c);
    }
  }
}

void LockedGraphicChanger::SetLocked(bool value) {
  // Stored before any target is touched, because the end-of-frame task reads it to repeat the
  // latest request.
  m_Locked = value;
  for (const auto& ref : overrideSpriteImages) {
    // A null override brings the image's own sprite back, so that sprite needs no saving here.
    if (auto* image = ref.Get()) image->SetOverrideSprite(value ? overrideSprite : nullptr);
  }
  for (const auto& ref : overrideMaterialImages) {
    if (auto* image = ref.Get()) image->SetMaterial(value ? lockedMaterial : std::string());
  }
  for (const auto& ref : lockedOnlyObjects) {
    if (auto* o = ref.Get()) o->SetActive(value);
  }
  for (const auto& ref : unlockedOnlyObjects) {
    if (auto* o = ref.Get()) o->SetActive(!value);
  }
  if (auto* changer = graphicColorChanger.Get()) {
    if (value) {
      changer->UseAlternateColor();
    } else {
      // Does nothing if the changer has stored no colour yet; otherwise it also replaces a colour
      // set through ChangeColor in the meantime.
      changer->ResetColor();
    }
  }
}

void LockedGraphicChanger::Start() { StartTask(ReapplyAtEndOfFrame()); }

platform::engine::Task<> LockedGraphicChanger::ReapplyAtEndOfFrame() {
  co_await platform::engine::WaitForEndOfFrame();
  // The flag is read after the wait: SetLocked(true) followed by SetLocked(false) in the same
  // frame ends unlocked.
  SetLocked(m_Locked);
}

void SpriteOverrider::SetUseOverrideSprite(bool value) {
  if (auto* i = image.Get()) i->SetOverrideSprite(value ? overrideSprite : nullptr);
  // Recorded even when the image is gone, so the getter reports the last request rather than what
  // is drawn.
  m_UseOverrideSprite = value;
}

// The handle is kept so that OnDisable can cancel a write still pending; the flag itself survives
// the cancel.
void SpriteOverrider::Start() { reapply_ = StartTask(ReapplyAtEndOfFrame()); }

void SpriteOverrider::OnDisable() { reapply_.Stop(); }

platform::engine::Task<> SpriteOverrider::ReapplyAtEndOfFrame() {
  co_await platform::engine::WaitForEndOfFrame();
  SetUseOverrideSprite(m_UseOverrideSprite);
}
