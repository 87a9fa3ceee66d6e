#pragma once

// A dialog scene drawn in the built-in art, for the template tests: every
// built-in template registered, the canvas scaled from the 1280 x 720 design
// size to the scene's, the built-in sheets, a frame renderer, and the pixel
// checks of a part's rectangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace drawn_scene {

struct Rgb {
  int r, g, b;
};

inline Rgb Split(uint32_t argb) {
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

// A part's rectangle in image pixels (y down).
struct Box {
  int x0, y0, x1, y1;
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

inline int Count(const platform::render::Texture& t, Box b, const std::function<bool(Rgb)>& test) {
  int n = 0;
  for (int y = std::max(0, b.y0); y < std::min(t.Height(), b.y1); ++y) {
    for (int x = std::max(0, b.x0); x < std::min(t.Width(), b.x1); ++x)
      n += test(Split(t.At(x, y))) ? 1 : 0;
  }
  return n;
}

// One font setup for the whole test binary: building one is slow.
inline platform::render::PangoText& Fonts() {
  static platform::render::PangoText text;
  return text;
}

inline dialogs_testing::DialogSceneSetup Sized(int width, int height) {
  dialogs_testing::DialogSceneSetup s;
  s.width = static_cast<float>(width);
  s.height = static_cast<float>(height);
  return s;
}

// The built-in content and its English texts, on a screen of that size.
inline dialogs_testing::DialogSceneSetup BuiltInContent(int width, int height) {
  dialogs_testing::DialogSceneSetup s = Sized(width, height);
  const platform::resources::DirectoryResources files(TRELK_CONTENT_DIR);
  const auto config = files.LoadBytes("config.bytes");
  const auto english = files.LoadBytes("localisation-ENGLISH.bytes");
  EXPECT_TRUE(config && english) << "the built-in content in " TRELK_CONTENT_DIR;
  if (config) protobuf::MessageReader::MergeFrom(s.config, *config);
  if (english) {
    trelk::i18n::TranslationConfiguration texts;
    protobuf::MessageReader::MergeFrom(texts, *english);
    for (const auto& [key, label] : texts.label) s.translations[key] = label.translation.value_or("");
  }
  return s;
}

class DrawnScene {
 public:
  // The setup's size is the frame's.
  DrawnScene(dialogs_testing::DialogSceneSetup setup, uint32_t backgroundRgb)
      : width_(static_cast<int>(setup.width)),
        height_(static_cast<int>(setup.height)),
        scene(std::move(setup)) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    scene.ui.canvas.SetScaleMode(platform::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    scene.ui.canvas.SetReferenceResolution({1280, 720});
    trelk::art::RegisterBuiltInSheets(sheets, content);
    frame.SetBackground(platform::render::Color::Rgb(backgroundRgb & 0xFFFFFF));
  }

  // Through the context's pool, as the screens instantiate.
  platform::engine::GameObject& Make(const std::string& path,
                                     platform::engine::GameObject& parent) {
    TemplateRef t = scene.context->templatePool->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(&parent);
  }

  // Draws, writes the PNG for people to look at and reads it back.
  platform::render::Texture Draw(const std::string& name) {
    frame.Render();
    EXPECT_EQ(frame.Stats().missing, 0);
    std::filesystem::create_directories(TRELK_FRAMES_DIR);
    const std::string path = std::string(TRELK_FRAMES_DIR) + "/" + name + ".png";
    frame.WritePng(path);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return trelk::art::DecodePng(bytes, path);
  }

  // The element's rectangle in image pixels, inset by `inset`.
  Box BoxOf(const platform::ui::RectTransform& rt, int inset = 0) const {
    const platform::ui::Rect r = rt.WorldRect();
    return {static_cast<int>(std::ceil(r.XMin())) + inset,
            height_ - static_cast<int>(std::floor(r.YMax())) + inset,
            static_cast<int>(std::floor(r.XMax())) - inset,
            height_ - static_cast<int>(std::ceil(r.YMin())) - inset};
  }
  Box BoxOf(const platform::engine::GameObject& o, int inset = 0) const {
    return BoxOf(*o.GetComponent<platform::ui::RectTransform>(), inset);
  }

 private:
  int width_;
  int height_;

 public:
  dialogs_testing::DialogScene scene;
  platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::present::FrameRenderer frame{scene.ui.m.engine, width_, height_, sheets, Fonts()};
};

}  // namespace drawn_scene
