// Each mode's area drawn in the built-in art over its battle: every sprite
// found, every text on one line inside its box. The frames are written for
// people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/objective_areas.h"
#include "hud/areas/tests/area_test_support.h"
#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "resources/art/loader/builtin_sheets.h"
#include "ui/widgets/fit_text.h"

namespace {

// Built on the first call and shared by the draws of all modes.
platform::render::PangoText& Fonts() {
  static platform::render::PangoText text;
  return text;
}

// Starts the area in its level, renders it twice and checks the second picture: first the sprites,
// then each label's line against its box and the strip. Failures name the path or the label.
template <class Area>
void DrawArea(const char* level, const char* path, const char* png) {
  area_testing::AreaScene<Area> s(level, path);
  s.area->Init(s.InitSettings().durationInTicks, false, [] {});
  s.area->UpdatePlayerUI();
  s.scene.Frames(2);

  platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  trelk::art::RegisterBuiltInSheets(sheets, content);
  platform::present::FrameRenderer frame{s.scene.M().engine, 1280, 720, sheets, Fonts()};
  // The first frame serves the fonts drawn with; what fits itself to them
  // does so in the frames after.
  frame.Render();
  s.scene.Frames(2);
  frame.Render();
  EXPECT_EQ(frame.Stats().missing, 0) << path;
  // Written before the label checks, so the picture is there to look at even when one of them
  // fails.
  std::filesystem::create_directories(TRELK_FRAMES_DIR);
  frame.WritePng(std::string(TRELK_FRAMES_DIR) + "/" + png + ".png");

  // The area's own rectangle. Labels are held to it only sideways; their height is checked against
  // their own box.
  const platform::ui::Rect strip = s.object->template GetComponent<platform::ui::RectTransform>()->WorldRect();
  for (platform::ui::Label* label : s.object->template GetComponentsInChildren<platform::ui::Label>()) {
    // An empty label has no text to fit, so it is left out of the one-line check.
    if (label->Text().empty()) continue;
    const platform::ui::Rect box = label->Rect().WorldRect();
    SCOPED_TRACE(label->Object().Name() + ": " + label->Text());
    const auto lines = label->Lines(-1);
    // Guards the front() calls below. A failure leaves only this DrawArea call, so the modes after
    // it are still drawn.
    ASSERT_EQ(lines.size(), 1u);
    // Half a unit is allowed for rounding: in a box 120 wide, a line of 120.5 passes and one of
    // 121 fails.
    EXPECT_LE(lines.front().width, box.Size().x + 0.5f);
    EXPECT_LE(lines.front().height, box.Size().y + 0.5f);
    EXPECT_GE(box.XMin(), strip.XMin() - 0.5f);
    EXPECT_LE(box.XMax(), strip.XMax() + 0.5f);
  }
  // Has to be decided at compile time, because the other area types needn't have playerViews.
  if constexpr (std::is_same_v<Area, KillPlayerModePlayerUIArea>) {
    // A name is cut only when even the readable size leaves it too wide.
    const platform::ui::ITextMeasurer& fonts = platform::ui::UiSystem::Of(s.scene.M().engine)->TextMeasurer();
    for (const auto& [id, element] : s.area->playerViews()) {
      const platform::ui::Label& name = *element->nameText;
      SCOPED_TRACE(element->name() + " shown as " + name.Text());
      EXPECT_FALSE(element->name().empty());
      // A name shown whole needs no further test here; the loop above has already measured its
      // label.
      if (name.Text() == element->name()) continue;
      EXPECT_TRUE(name.Text().ends_with(KillPlayerElement::kEllipsis));
      // Measures the full name, not the cut one. If it is 90 wide at the readable size and the
      // label is 100, cutting it was needless and the test fails.
      EXPECT_GT(fonts.Width(platform::ui::DecodeUtf8(element->name()), name.Font(), FitTextToWidth::kReadableSize,
                            false, false),
                name.Rect().Size().x);
    }
  }
}

// Each call builds its own scene, so no battle state passes from one mode to the next. The picture
// names must differ, or a later mode would overwrite an earlier file.
TEST(DrawnAreas, EveryModeDrawsWholeAndFits) {
  DrawArea<KillPlayerModePlayerUIArea>(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer, "kill_player");
  DrawArea<DeathmatchModePlayerUIArea>(hud_testing::kDeathmatchLevel, area_paths::kDeathmatch, "deathmatch");
  DrawArea<KillTowerModePlayerUIArea>(hud_testing::kKillTowerLevel, area_paths::kKillTower, "kill_tower");
  DrawArea<KillZombiesModePlayerUIArea>(hud_testing::kKillZombiesLevel, area_paths::kKillZombies, "kill_zombies");
  DrawArea<CollectModePlayerUIArea>(hud_testing::kCollectLevel, area_paths::kCollect, "collect");
  DrawArea<CoopBossModePlayerUIArea>(hud_testing::kCoopBossLevel, area_paths::kCoopBoss, "coop_boss");
  DrawArea<KillNpcModePlayerUIArea>(hud_testing::kKillNpcLevel, area_paths::kKillNpc, "kill_npc");
  DrawArea<SurviveModePlayerUIArea>(hud_testing::kSurviveLevel, area_paths::kSurvive, "survive");
}

}  // namespace
