#include "platform/render/testing/sample_frame.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::render::testing {

namespace {

constexpr uint32_t kFill = 0x3A7BD5;
constexpr uint32_t kBorder = 0xE8EEF8;

SpriteSheet TourSheet() {
  Texture t(96 + 24, 96);
  // An emblem: a disc with a ring, soft edged.
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      float dx = static_cast<float>(x) + 0.5f - 48, dy = static_cast<float>(y) + 0.5f - 48;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(46 - d, 0.0f, 1.0f);
      bool ring = d > 36 && d < 42;
      bool diamond = std::abs(dx) + std::abs(dy) < 24;
      uint32_t rgb = ring ? 0xF2C14E : diamond ? 0xFFFFFF : 0xD9534F;
      t.Set(x, y, PackArgb(static_cast<float>(rgb >> 16) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
                           static_cast<float>(rgb & 0xFF) / 255, a));
    }
  }
  // A 24 x 24 button: a 4-pixel light border around the fill.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      bool border = x < 4 || x >= 20 || y < 4 || y >= 20;
      t.Set(96 + x, y, 0xFF000000u | (border ? kBorder : kFill));
    }
  }
  SpriteSheet s("tour", std::move(t));
  s.Add("emblem", {{0, 0, 96, 96}, {}});
  s.Add("button", {{96, 0, 24, 24}, {4, 4, 4, 4}});
  return s;
}

}  // namespace

void RegisterSampleSheets(SheetRegistry& sheets) { sheets.Register("tour", TourSheet); }

SampleLayout DrawSampleFrame(DrawList& list, float width, float height) {
  SampleLayout out;
  out.background = Color::Rgb(0x1E2430);
  out.buttonFill = Color::Rgb(kFill);
  out.buttonBorder = Color::Rgb(kBorder);
  list.Fill({0, 0, width, height}, out.background);

  static constexpr std::array<const char*, 9> kNames{
      "Top left", "Top", "Top right", "Left", "Centre", "Right", "Bottom left", "Bottom", "Bottom right"};
  const float bw = 160, bh = 48, margin = 16;
  TextStyle label;
  label.color = Color::Rgb(0xFFFFFF);
  label.bold = true;
  label.size = 16;
  label.align = HAlign::Center;
  label.valign = VAlign::Middle;
  label.wrap = false;
  for (int i = 0; i < 9; ++i) {
    // Anchors 0, 0.5, 1 across and down, the button's pivot on the anchor.
    float ax = static_cast<float>(i % 3) / 2, ay = static_cast<float>(i / 3) / 2;
    Rect r{margin + ax * (width - 2 * margin) - ax * bw, margin + ay * (height - 2 * margin) - ay * bh,
           bw, bh};
    out.buttons[static_cast<size_t>(i)] = r;
    list.Sprite({.sheet = "tour", .sprite = "button", .dest = r, .nineSlice = true});
    list.Text(kNames[static_cast<size_t>(i)], r, label);
  }

  // The content column, between the side buttons.
  const float left = 200, right = width - 200;
  out.sprite = {left, 88, 96, 96};
  list.Sprite({.sheet = "tour", .sprite = "emblem", .dest = out.sprite});

  TextStyle text;
  text.color = Color::Rgb(0xF4F4F4);
  text.size = 22;
  text.wrap = false;
  text.valign = VAlign::Middle;
  const float tx = left + 112, tw = right - tx;
  out.latin = {tx, 80, tw, 30};
  out.cyrillic = {tx, 112, tw, 30};
  out.arabic = {tx, 144, tw, 30};
  out.japanese = {tx, 176, tw, 30};
  out.chinese = {tx, 208, tw / 2, 30};
  out.korean = {tx + tw / 2, 208, tw / 2, 30};
  list.Text("Hello, world: déjà vu", out.latin, text);
  list.Text("Привет, мир", out.cyrillic, text);
  TextStyle rtl = text;
  rtl.rtl = true;
  list.Text("مرحبا بالعالم", out.arabic, rtl);
  list.Text("こんにちは世界", out.japanese, text);
  list.Text("简体中文", out.chinese, text);
  list.Text("한국어", out.korean, text);

  // A panel whose content is clipped to it.
  out.clip = {left, 304, right - left, 96};
  out.overflowBar = {left - 40, 366, right - left + 80, 20};
  out.overflowColor = Color::Rgb(0x5CB85C);
  list.Fill(out.clip, Color::Rgb(0x2B3445));
  list.PushClipRect(out.clip);
  TextStyle para = text;
  para.size = 15;
  para.wrap = true;
  para.valign = VAlign::Top;
  list.Text("A wrapped paragraph in a clipped panel: the words run on to the next line when the "
            "width ends, and the green bar below is wider than the panel but stops at its edges.",
            {left + 8, 310, right - left - 16, 54}, para);
  list.Fill(out.overflowBar, out.overflowColor);
  list.PopClipRect();

  // A vertex-coloured mesh and a radial fill.
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{left, 466}, {left + 80, 466}, {left + 40, 410}};
  mesh->colors = {Color::Rgb(0xD9534F), Color::Rgb(0x5CB85C), Color::Rgb(0x3A7BD5)};
  mesh->indices = {0, 1, 2};
  list.DrawMesh({mesh, "", ""});
  list.Sprite({.sheet = "tour", .sprite = "emblem", .dest = {left + 100, 410, 56, 56},
               .fill = FillMethod::Radial360, .fillAmount = 0.7f});
  auto fade = std::make_shared<Material>();
  fade->SetFloat("_Greyscale", 1);
  fade->SetFloat("_Alpha", 0.6f);
  list.Sprite({.sheet = "tour", .sprite = "emblem", .dest = {left + 170, 410, 56, 56}, .material = fade});
  TextStyle caption = para;
  caption.color = Color::Rgb(0xB8C2D6);
  caption.valign = VAlign::Middle;
  list.Text("A mesh with vertex colours, a radial fill at 70%, the same sprite greyed at 60% alpha.",
            {left + 240, 410, right - left - 240, 56}, caption);
  return out;
}

}  // namespace platform::render::testing
