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
#include "platform/ui/rect_transform.h"
#include "ui/animation/ui_key_clips.h"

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

}  // namespace trelk::templates::parts
