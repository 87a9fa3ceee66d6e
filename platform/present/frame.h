#pragma once

// One renderer for a frame: the world passes (cameras, in the order they
// were added), then the UI's canvases in sorting order, drawn by cairo into
// an image. A frame whose draw list equals the last drawn one is not drawn
// again: layout and text are cached above, so an idle screen costs the walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/present/ui_renderer.h"
#include "platform/present/ui_text.h"
#include "platform/render/cairo_backend.h"

namespace platform::present {

class FrameRenderer {
 public:
  using Pass = std::function<void(render::DrawList&)>;

  // Serves the engine's UI system (when it has one) with pango's measurer.
  FrameRenderer(engine::Engine& engine, int width, int height, render::SheetRegistry& sheets,
                render::PangoText& text);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new image size (a resized window); the next Render draws in full.
  // The UI's screen size is the caller's to set.
  void Resize(int width, int height);
  // Drawn before the UI, in the order added.
  void AddPass(Pass pass) { passes_.push_back(std::move(pass)); }
  MaterialLibrary& Materials() { return materials_; }
  void SetBackground(render::Color c);

  // Builds this frame's list; draws it when it differs from the last drawn
  // one (or after Invalidate). True when it drew.
  bool Render();
  // The next Render draws whatever its list (a texture or mesh changed in
  // place).
  void Invalidate() { invalid_ = true; }

  const render::Texture& Image() const { return backend_->Image(); }
  void WritePng(const std::string& path) const { backend_->WritePng(path); }
  const render::DrawList& LastList() const { return drawn_; }
  const render::FrameStats& Stats() const { return backend_->Stats(); }
  int64_t FramesDrawn() const { return drawnFrames_; }
  int64_t FramesSkipped() const { return skippedFrames_; }

 private:
  void ServeMeasurer();

  engine::Engine& engine_;
  int width_;
  int height_;
  render::SheetRegistry& sheets_;
  render::PangoText& text_;
  std::unique_ptr<render::CairoBackend> backend_;
  render::Color background_;
  bool hasBackground_ = false;
  std::shared_ptr<PangoUiTextMeasurer> measurer_;
  const ui::UiSystem* measured_ = nullptr;
  MaterialLibrary materials_;
  std::vector<Pass> passes_;
  render::DrawList building_;
  render::DrawList drawn_;
  bool invalid_ = true;
  int64_t drawnFrames_ = 0;
  int64_t skippedFrames_ = 0;
};

}  // namespace platform::present
