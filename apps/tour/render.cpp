// The renderer's sample frame: nine anchored buttons, a sprite, labels in six
// scripts, a clipped panel, a mesh and filled images.
#include "apps/tour/tour.h"
#include "platform/render/testing/sample_frame.h"

namespace trelk::tour {

int WriteRenderSample(TourContext& tour) {
  namespace render = platform::render;
  render::SheetRegistry sheets;
  render::testing::RegisterSampleSheets(sheets);
  render::CairoBackend backend(960, 540, sheets, tour.text);
  render::DrawList list;
  render::testing::DrawSampleFrame(list, 960, 540);
  backend.Draw(list);
  backend.WritePng((tour.out / "render.png").string());
  return 1;
}

}  // namespace trelk::tour
