// Writes the renderer's sample frame to a PNG file (by default
// render_tour.png in the build folder): nine anchored buttons, a sprite,
// labels in six scripts, a clipped panel, a mesh and filled images.
#include <exception>
#include <iostream>
#include <string>

#include "platform/render/cairo_backend.h"
#include "platform/render/testing/sample_frame.h"

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : TRELK_RENDER_TOUR_PNG;
  try {
    platform::render::SheetRegistry sheets;
    platform::render::PangoText text;
    platform::render::CairoBackend backend(960, 540, sheets, text);
    platform::render::testing::RegisterSampleSheets(sheets);
    platform::render::DrawList list;
    platform::render::testing::DrawSampleFrame(list, 960, 540);
    backend.Draw(list);
    backend.WritePng(out);
    std::cout << "wrote " << out << " (" << backend.Stats().drawn << " items)\n";
  } catch (const std::exception& e) {
    std::cerr << "trelk_render_tour: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
