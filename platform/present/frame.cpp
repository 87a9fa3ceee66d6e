#include "platform/present/frame.h"

namespace platform::present {

FrameRenderer::FrameRenderer(engine::Engine& engine, int width, int height, render::SheetRegistry& sheets,
                             render::PangoText& text)
    : engine_(engine),
      width_(width),
      height_(height),
      backend_(width, height, sheets, text),
      measurer_(std::make_shared<PangoUiTextMeasurer>(text)) {}

void FrameRenderer::SetBackground(render::Color c) {
  backend_.SetBackground(c);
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
  backend_.Draw(building_);
  drawn_.Swap(building_);
  invalid_ = false;
  ++drawnFrames_;
  return true;
}

}  // namespace platform::present
