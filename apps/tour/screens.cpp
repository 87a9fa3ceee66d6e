// Every built-in "UI/" template on a 1280 x 720 screen, drawn after a second
// of frames so that opening delays and animations have run.
#include <string>

#include "apps/tour/tour.h"
#include "platform/engine/templates.h"
#include "platform/present/frame.h"
#include "platform/ui/testing/ui_scene.h"
#include "resources/templates/templates.h"

namespace trelk::tour {

int WriteScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  platform::engine::TemplateRegistry registry;
  templates::RegisterBuiltInTemplates(registry);
  const std::filesystem::path out = tour.out / "screens";
  std::filesystem::create_directories(out);
  int written = 0;
  for (const std::string& path : registry.Paths()) {
    if (!path.starts_with("UI/")) continue;
    platform::ui::testing::UiScene s(kW, kH);
    platform::present::FrameRenderer frame(s.m.engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x2B3A67));
    registry.Load(path)->Instantiate(s.m.engine, &s.canvas.Object());
    s.m.loop.Frames(60);
    frame.Render();
    std::string file = path.substr(3);
    for (char& c : file) c = c == '/' ? '_' : c;
    frame.WritePng((out / (file + ".png")).string());
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
