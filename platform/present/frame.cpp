#include "platform/present/frame.h"

#include <stdexcept>

namespace platform::present {

FrameRenderer::FrameRenderer(engine::Engine& engine, int width, int height, render::SheetRegistry& sheets,
                             render::PangoText& text)
    : engine_(engine),
      width_(width),
      height_(height),
      sheets_(sheets),
      text_(text),
      backend_(std::make_unique<render::CairoBackend>(width, height, sheets, text)),
      measurer_(std::make_shared<PangoUiTextMeasurer>(text)) {}

void FrameRenderer::SetBackground(render::Color c) {
  backend_->SetBackground(c);
  background_ = c;
  hasBackground_ = true;
  invalid_ = true;
}

void FrameRenderer::Resize(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("frame size must not be empty");
  if (width == width_ && height == height_) return;
  // The backend's image is its size for life: a new one, the sprite cache
  // warmed again as it draws.
  backend_ = std::make_unique<render::CairoBackend>(width, height, sheets_, text_);
  if (hasBackground_) backend_->SetBackground(background_);
  width_ = width;
  height_ = height;
  invalid_ = true;
}

void FrameRenderer::ServeMeasurer() {
  ui::UiSystem* ui = ui::UiSystem::Of(engine_);
  if (ui == nullptr || ui == measured_) return;
  // A UI system made later (or again) is served the real fonts too.
  ui->SetTextMeasurer(measurer_);
  measured_ = ui;
}

bool FrameRenderer::Render() {
  ServeMeasurer();
  building_.Clear();
  for (const Pass& p : passes_) p(building_);
  if (ui::UiSystem* ui = ui::UiSystem::Of(engine_)) AppendUi(*ui, building_, &materials_);
  if (!invalid_ && building_ == drawn_) {
    ++skippedFrames_;
    return false;
  }
  backend_->Draw(building_);
  drawn_.Swap(building_);
  invalid_ = false;
  ++drawnFrames_;
  return true;
}

}  // namespace platform::present
