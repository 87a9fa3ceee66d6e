// The battle HUD's frame in the built-in art at the screen shapes a player
// meets: nothing it draws lies where the camera shows the player's hero,
// anywhere on a map, and the lives battle's area names its sides and shows
// whose lives are how many.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "platform/engine/main_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "presentation/views/camera.h"
#include "presentation/world/world_initializer.h"
#include "resources/templates/hud_templates.h"
#include "screens/cards/player_element.h"
#include "ui/widgets/element_effects.h"
#include "resources/templates/tests/drawn_scene.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::DrawnScene;

bool Cross(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct Shape {
  int width, height;
};

// The hero's figure at world point `at` seen by `camera`, in image pixels:
// the room the camera keeps for it (its name and bars above its feet).
Box FigureOf(const platform::world::Camera& camera, const platform::world::Vec3& at, const ViewMargins& room) {
  const float w = static_cast<float>(camera.ScreenWidth());
  const float h = static_cast<float>(camera.ScreenHeight());
  const float perUnit = h / (2 * camera.OrthographicSize());
  const platform::world::Vec3 c =
      platform::world::Transform::Of(const_cast<platform::engine::GameObject&>(camera.Object())).Position();
  const float x = w / 2 + (at.x - c.x) * perUnit;
  const float y = h / 2 - (at.y - c.y) * perUnit;
  return {static_cast<int>(x - room.left * perUnit), static_cast<int>(y - room.top * perUnit),
          static_cast<int>(x + room.right * perUnit), static_cast<int>(y + room.bottom * perUnit)};
}

// Wherever the local hero walks on any built-in map, the edges and corners
// included, and wherever the camera was when it got there, the camera shows
// it clear of every panel of the HUD, in either hand's layout, at the
// screen shapes a player meets; no panel stands over the middle of the field.
TEST(HudTemplates, NoPanelOfTheHudCoversTheHeroAnywhereOnTheMapAtAnyShapeInEitherHand) {
  const dialogs_testing::DialogSceneSetup content = drawn_scene::BuiltInContent(1280, 720);
  std::vector<platform::world::Vec3> mapSizes;
  for (const auto& [id, map] : content.config.maps) {
    mapSizes.push_back(BattleWorldInitializer::CameraBoundsSize(map.width, map.height));
  }
  ASSERT_FALSE(mapSizes.empty());
  for (const Shape shape : {Shape{1280, 720}, Shape{960, 720}, Shape{1560, 720}}) {
    for (const bool leftHand : {false, true}) {
      SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                   (leftHand ? ", left hand" : ", right hand"));
      DrawnScene d(drawn_scene::Sized(shape.width, shape.height), 0x6B8E4E);
      // As the client scales its canvas: a wider or taller screen adds room.
      d.scene.ui.canvas.SetScreenMatchMode(ui::Canvas::ScreenMatchMode::Expand);
      platform::engine::GameObject& made = d.Make(BattleHud::kTemplatePath, *d.scene.dialogs);
      auto* hud = made.GetComponent<BattleHud>();
      ASSERT_NE(hud, nullptr);
      ASSERT_NE(hud->playerUIAreaRoot, nullptr);
      d.Make(area_paths::kKillPlayer, *hud->playerUIAreaRoot);
      // As in a battle: the replay's controls off, every other part shown.
      if (hud->replayUI != nullptr) hud->replayUI->SetActive(false);
      if (leftHand) {
        hud->gamePlayControlsFlipper->SetFlippedDirection();
        hud->attackButtonsUI->flipper->SetFlippedDirection();
      }
      d.frame.Render();
      std::vector<std::pair<Box, std::string>> panels;
      for (ui::Image* image : made.GetComponentsInChildren<ui::Image>()) {
        if (!image->Object().ActiveInHierarchy() || image->GetColor().a < 0.05f) continue;
        panels.emplace_back(d.BoxOf(image->Object()), image->Object().Name());
      }
      ASSERT_GT(panels.size(), 10u) << "the HUD's pictures were looked at";
      const ViewMargins cover = hud->HeroAreaCover();

      platform::engine::ManualEngine engine;
      auto& cameraObject = engine.engine.CreateObject("Camera");
      auto& camera = cameraObject.AddComponent<platform::world::Camera>(shape.width, shape.height);
      camera.SetOrthographicSize(FollowTarget::CalculateCameraSize(shape.width, shape.height));
      const ViewMargins room;
      int crossings = 0;
      for (const platform::world::Vec3& size : mapSizes) {
        const Bounds3 bounds{{0, 0, 0}, size};
        const platform::world::Vec3 lo = bounds.Min(), hi = bounds.Max();
        for (int i = 0; i <= 8; ++i) {
          for (int j = 0; j <= 8; ++j) {
            const platform::world::Vec3 hero{lo.x + (hi.x - lo.x) * static_cast<float>(i) / 8,
                                             lo.y + (hi.y - lo.y) * static_cast<float>(j) / 8, 0};
            // The camera on the hero, as after following it a while, and
            // still at the map's middle, as when the hero ran ahead of it.
            for (const platform::world::Vec3 from : {platform::world::Vec3{hero.x, hero.y, -10},
                                                     platform::world::Vec3{0, 0, -10}}) {
              platform::world::Transform::Of(cameraObject).SetPosition(from);
              CameraBounds::Fit(camera, bounds, &hero, room, cover);
              const Box figure = FigureOf(camera, hero, room);
              for (const auto& [box, name] : panels) {
                if (!Cross(box, figure) || ++crossings > 12) continue;
                ADD_FAILURE() << name << " at " << box.x0 << "," << box.y0 << " .. " << box.x1 << "," << box.y1
                              << " covers the hero at " << hero.x << "," << hero.y << " on a map of " << size.x
                              << " x " << size.y << " (its figure " << figure.x0 << "," << figure.y0 << " .. "
                              << figure.x1 << "," << figure.y1 << ")";
              }
            }
          }
        }
      }
      EXPECT_EQ(crossings, 0);
    }
  }
}

// The end dialog's cards: a battle's two-digit counts (kills, deaths, MVP
// points, trophies) each fit their cell in the game's font, clear of the
// next cell's symbol, and the cells stay inside the card on either side.
TEST(HudTemplates, TheEndCardsCountersHoldTwoDigitsClearOfTheNextSymbol) {
  DrawnScene d(drawn_scene::Sized(1280, 720), 0x1E2A44);
  for (const char* path : {"UI/BattleEnd/AllyPlayerInfo", "UI/BattleEnd/EnemyPlayerInfo"}) {
    SCOPED_TRACE(path);
    platform::engine::GameObject& made = d.Make(path, *d.scene.dialogs);
    auto* card = made.GetComponent<PlayerInfo>();
    ASSERT_NE(card, nullptr);
    const std::vector<ui::Label*> counters = {card->kills, card->deaths, card->mpvScore, card->trophyScore};
    for (ui::Label* label : counters) {
      ASSERT_NE(label, nullptr);
      label->SetText(label == card->trophyScore ? "-12" : "20");
    }
    d.scene.Step();
    // Measured in the fonts the game draws with.
    d.frame.Render();
    // The content slides in from the side; the cells keep to it.
    const Box whole = d.BoxOf(*made.FindChild("Content"));
    int previousRight = d.BoxOf(*card->playerElement->Object().GetComponent<ui::RectTransform>()).x1;
    for (ui::Label* label : counters) {
      SCOPED_TRACE(label->Object().Parent()->Name());
      const auto& value = *label->Object().GetComponent<ui::RectTransform>();
      EXPECT_LE(label->PreferredSize(0) + 4, value.Size().x) << label->Text();
      const Box cell = d.BoxOf(*label->Object().Parent());
      EXPECT_GE(cell.x0, previousRight) << "after the cell before it";
      EXPECT_LE(cell.x1, whole.x1 - 12) << "clear of the card's edge and its stripe";
      previousRight = cell.x1;
    }
  }
}

}  // namespace
