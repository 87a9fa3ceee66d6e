// A battlefield under a top-down camera: ground tiles with a dirt road,
// props, every hero of the built-in sheets in two teams, and a UI title over
// it, all drawn by one frame (world first, then the canvas).
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "platform/present/frame.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/world/camera.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "resources/art/loader/builtin_sheets.h"

namespace trelk::tour {

namespace {

namespace world = platform::world;
namespace ui = platform::ui;
using platform::engine::GameObject;

// Adds one flat sprite under `root` at the point `at`. The caller gives the height in world units
// and the width follows from the sprite's proportions. A higher `order` is drawn over a lower one.
world::SpriteRenderer& Place(GameObject& root, const std::string& sheet, const std::string& sprite,
                             world::Vec3 at, float height, int order, platform::render::SheetRegistry& sheets) {
  GameObject& o = root.GetEngine().CreateObject(sprite, &root);
  o.AddComponent<world::Transform>(at);
  auto& r = o.AddComponent<world::SpriteRenderer>(sheet, sprite);
  r.SetFacing(world::Facing::PlaneXZ);
  r.SetSortingOrder(order);
  // If the sheet or the sprite is not found, the object is still created and keeps the renderer's
  // default size.
  if (const auto s = sheets.Get(sheet); s && s->Find(sprite)) {
    const auto* sp = s->Find(sprite);
    // A sprite 64 wide and 96 high, placed at height 1.5, becomes 1.0 wide. Starting the product
    // with the float height keeps the division from being a whole-number one.
    r.SetSize({height * sp->rect.w / sp->rect.h, height});
  }
  return r;
}

}  // namespace

int WriteWorld(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  ui::testing::UiScene s(kW, kH);
  platform::present::FrameRenderer frame(s.m.engine, kW, kH, tour.sheets, tour.text);
  world::WorldPass pass(s.m.engine);
  // The callback holds `pass` by reference, so the frame may be rendered only while `pass` exists.
  frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });

  GameObject& field = s.m.engine.CreateObject("Battlefield");
  field.AddComponent<world::Transform>();
  GameObject& cam = s.m.engine.CreateObject("Camera", &field);
  // Ten units up and turned 90 degrees to look straight down, which is why sprites lie in the XZ
  // plane.
  cam.AddComponent<world::Transform>(world::Vec3{0, 10, 0}).SetLocalEulerAngles({90, 0, 0});
  cam.AddComponent<world::Camera>(kW, kH).SetOrthographicSize(4.5f);

  // Ground: grass, a road across the middle, water at the top edge.
  for (int z = -5; z <= 5; ++z) {
    for (int x = -9; x <= 9; ++x) {
      // The first match wins: the road at z = 0, water at z = 4 and 5, then dark grass wherever x
      // + z is a multiple of five, as at (3, 2) or (-3, -2).
      const char* tile = z == 0 ? "dirt" : z >= 4 ? "water" : (x + z) % 5 == 0 ? "grass_dark" : "grass";
      // Order -100 keeps the ground beneath the props at 0 and the heroes at 10.
      Place(field, "Background/Ground", tile, {float(x), 0, float(z)}, 1.0f, -100, tour.sheets);
    }
  }
  const char* props[] = {"tree", "pine", "bush", "rock", "flowers", "crystal"};
  for (int i = 0; i < 6; ++i) {
    // Spaced from x = -7.5 to 7.5, alternating between z = 2.6 and z = -2.8, on both sides of the
    // road.
    Place(field, "Background/Props", props[i], {-7.5f + 3.0f * i, 0, 2.6f - (i % 2) * 5.4f}, 1.3f, 0,
          tour.sheets);
  }
  // Heroes face each other across the road.
  std::vector<std::string> heroes;
  const auto index = tour.files.LoadText(art::kSheetIndex);
  for (const art::SheetEntry& e : art::ParseSheetIndex(index.value_or(""))) {
    // Drops the seven characters of "Heroes/", leaving the bare name that the sprite names start
    // with.
    if (e.name.starts_with("Heroes/")) heroes.push_back(e.name.substr(7));
  }
  for (size_t i = 0; i < heroes.size(); ++i) {
    // Spreads the heroes evenly from -7 to 7: five stand at -7, -3.5, 0, 3.5 and 7. The lower
    // bound of 1 prevents a division by zero when there is a single hero, who then stands at -7.
    const float x = -7.0f + 14.0f * float(i) / float(std::max<size_t>(1, heroes.size() - 1));
    const float z = i % 2 == 0 ? 1.1f : -1.1f;
    auto& r = Place(field, "Heroes/" + heroes[i], heroes[i] + "_idle_00", {x, 0, z}, 1.5f, 10, tour.sheets);
    // Odd heroes stand below the road and are mirrored, so the two teams differ in direction too.
    r.SetFlipX(i % 2 == 1);
  }

  ui::RectTransform& title = ui::CreateUiObject(s.canvas.Object(), "Title");
  title.SetAnchors({0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  // The anchors span the full width, so a width of 0 here adds nothing to it; the height is 56.
  title.SetSizeDelta({0, 56});
  ui::Label& label = title.Object().AddComponent<ui::Label>();
  label.SetText("<b>" + std::to_string(heroes.size()) + " heroes on the battlefield</b>");
  label.SetFontSize(30);
  label.SetColor({1, 1, 1, 1});
  label.SetAlignment(ui::TextAnchor::MiddleCenter);

  // Runs the scene for two frames before it is drawn.
  s.m.loop.Frames(2);
  frame.Render();
  Save(tour, frame, tour.out / "world.png");
  return 1;
}

}  // namespace trelk::tour
