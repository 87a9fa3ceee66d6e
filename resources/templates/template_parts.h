#pragma once

// The small builders every template family lays its objects out with: an
// element placed at an anchor or between anchors, one stretched over its
// parent, a label, and the colours the built-in art shares.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/materials.h"
#include "platform/ui/rect_transform.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/widgets/button_transition.h"
#include "ui/widgets/custom_button.h"

namespace trelk::templates::parts {

namespace ui = platform::ui;

inline constexpr ui::Color kWhite{1, 1, 1, 1};
inline constexpr ui::Color kInk{0.16f, 0.20f, 0.32f, 1};
inline constexpr ui::Color kDim{0.04f, 0.06f, 0.14f, 0.7f};
inline constexpr ui::Color kClear{0, 0, 0, 0};

// A clip that scales an element once from `from` to `to` over `seconds`.
inline std::shared_ptr<GUIKeyAnimationClip> ScaleClip(const char* name, float from, float to, float seconds) {
  auto clip = std::make_shared<GUIKeyAnimationClip>();
  clip->name = name;
  clip->wrapMode = static_cast<int32_t>(WrapMode::Once);
  clip->scaleAnimation.keys = {{0, {from, from, 1}, 1}, {seconds, {to, to, 1}, 27}};
  return clip;
}

// Centred on one anchor point of the parent.
inline ui::RectTransform& Place(platform::engine::GameObject& parent, std::string name,
                                ui::Vector2 anchor, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

inline ui::RectTransform& Place(platform::engine::GameObject& parent, std::string name,
                                ui::Vector2 anchorMin, ui::Vector2 anchorMax, ui::Vector2 pivot,
                                ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

// Over the whole parent, `inset` in from every edge.
inline ui::RectTransform& Stretched(platform::engine::GameObject& parent, std::string name,
                                    float inset = 0) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.Stretch();
  rt.SetOffsetMin({inset, inset});
  rt.SetOffsetMax({-inset, -inset});
  return rt;
}

// A plain label that lets presses through.
inline ui::Label& Text(platform::engine::GameObject& o, float size, ui::Color color,
                       ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetFontSize(size);
  l.SetColor(color);
  l.SetAlignment(align);
  l.SetRaycastTarget(false);
  return l;
}

// A picture of `sheet` that lets presses through; `sliced` keeps its
// corners and stretches its middle.
inline ui::Image& Picture(platform::engine::GameObject& o, const char* sheet, const std::string& sprite,
                          ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetRaycastTarget(false);
  return img;
}

// The looks every screen button shares: pressed shrinks it and springs back
// on release, disabled greys its face.
inline const ButtonTransitionAsset::Asset& PressedLook() {
  static const ButtonTransitionAsset::Asset look = [] {
    auto s = std::make_shared<ButtonTransitionStateAsset>();
    s->scaleFactor = 0.9f;
    s->easeFromScaleMode = platform::tween::Ease::OutBack;
    return s;
  }();
  return look;
}
inline const ButtonTransitionAsset::Asset& DisabledLook() {
  static const ButtonTransitionAsset::Asset look = [] {
    auto s = std::make_shared<ButtonTransitionStateAsset>();
    s->material = ui::kDisabledMaterial;
    return s;
  }();
  return look;
}

// A button without a look of its own (a catcher over an area, a frame's
// background): its presses still count as the player's activity.
inline CustomButton& AddPlainButton(platform::engine::GameObject& o) { return o.AddComponent<CustomButton>(); }

// A screen button: its presses count as the player's activity and it shows
// the shared pressed and disabled looks on its face. The screens colour,
// re-sprite and re-label their buttons as they go, so the looks leave the
// colours, sprites and labels alone. The transition comes first: it finds
// the button before the first frame, once the template set the face and the
// labels.
inline CustomButton& AddButton(platform::engine::GameObject& o) {
  auto& transition = o.AddComponent<ButtonTransitionAsset>();
  transition.pressedState = PressedLook();
  transition.disabledState = DisabledLook();
  transition.ignoreColor = true;
  transition.ignoreSprite = true;
  transition.ignoreText = true;
  return o.AddComponent<CustomButton>();
}

}  // namespace trelk::templates::parts
