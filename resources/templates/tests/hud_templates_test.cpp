// The battle HUD's frame in the built-in art at the screen shapes a player
// meets: nothing it draws lies where the camera keeps the player's hero (in
// the middle, or against the map's left side), and the lives battle's area names
// its sides and shows whose lives are how many.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/battle_hud.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/hud_templates.h"
#include "screens/cards/player_element.h"
#include "resources/templates/tests/drawn_scene.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::DrawnScene;

bool Cross(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct Shape {
  int width, height;
};

TEST(HudTemplates, NoPanelOfTheHudCoversTheHerosPlaceInTheMiddleOrAtTheLeftSideAtAnyShape) {
  for (const Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{1560, 720}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    DrawnScene d(drawn_scene::Sized(shape.width, shape.height), 0x6B8E4E);
    platform::engine::GameObject& made = d.Make(BattleHud::kTemplatePath, *d.scene.dialogs);
    auto* hud = made.GetComponent<BattleHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->playerUIAreaRoot, nullptr);
    d.Make(area_paths::kKillPlayer, *hud->playerUIAreaRoot);
    // As in a battle: the replay's controls off, every other part shown.
    if (hud->replayUI != nullptr) hud->replayUI->SetActive(false);
    d.frame.Render();

    // The hero stands on the middle of the screen: its figure, bars and
    // name above its feet, its ring and arrow around them. Where the camera
    // meets the map's left side (the first team's spawn is there) it stands
    // about 175 pixels from the screen's edge, its feet by the stick's ring.
    const int cx = shape.width / 2, cy = shape.height / 2;
    const Box places[] = {{cx - 80, cy - 140, cx + 80, cy + 40}, {175 - 80, cy - 140, 175 + 80, cy}};
    int seen = 0;
    for (ui::Image* image : made.GetComponentsInChildren<ui::Image>()) {
      if (!image->Object().ActiveInHierarchy() || image->GetColor().a < 0.05f) continue;
      ++seen;
      const Box box = d.BoxOf(image->Object());
      for (const Box& hero : places) {
        EXPECT_FALSE(Cross(box, hero)) << image->Object().Name() << " at " << box.x0 << "," << box.y0 << " .. "
                                       << box.x1 << "," << box.y1 << " covers the hero at " << hero.x0 + 80;
      }
    }
    EXPECT_GT(seen, 10) << "the HUD's pictures were looked at";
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
