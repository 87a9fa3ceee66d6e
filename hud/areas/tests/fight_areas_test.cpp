// The areas of the team fights over built-in battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/tests/area_test_support.h"
#include "platform/present/ui_text.h"
#include "platform/render/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "simulation/win_conditions.h"
#include "ui/widgets/fit_text.h"

namespace {

using area_testing::AreaScene;
using area_testing::Hex;
using trelk::model::MVPStat;

// The local player's last life is told once, in the enemy colour; its
// element dies exactly at the last death and never comes back.
TEST(KillPlayerArea, LastLifeMessageAndDeadElement) {
  AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
  const auto* rule =
      dynamic_cast<const trelk::simulation::wins::KillPlayerTeam*>(s.Model().mapLevelTemplate->winCondition.get());
  ASSERT_NE(rule, nullptr);
  const int32_t lives = rule->totalPlayerLives;
  ASSERT_GT(lives, 1);
  ASSERT_EQ(s.area->playerViews().size(), s.InitSettings().players.size());
  KillPlayerElement* local = s.area->playerViews().at(s.Local());
  EXPECT_EQ(local->lifeSlider->MaxValue(), static_cast<float>(lives));
  EXPECT_TRUE(local->ownPlayerGraphic->Object().ActiveSelf());
  EXPECT_FALSE(local->playerNumber->Object().ActiveSelf());

  auto& died = s.Progress().GetPlayerProgress(s.Local())->numberOfTimesDied;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(local->lifeSlider->Value(), static_cast<float>(lives));
  EXPECT_EQ(s.Message(), "");

  died = lives - 1;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(local->lifeSlider->Value(), 1.0f);
  EXPECT_FALSE(local->deadObject->ActiveSelf());
  EXPECT_EQ(s.Message(), s.Tr("LastLifeLeft"));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kEnemyColor));

  // Out for good: no countdown follows, the player is told so, once.
  s.ClearMessage();
  died = lives;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.Message(), s.Tr(KillPlayerModePlayerUIArea::kOutOfLivesKey));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kEnemyColor));
  s.ClearMessage();
  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.Message(), "");
  EXPECT_EQ(local->lifeSlider->Value(), 0.0f);
  EXPECT_TRUE(local->deadObject->ActiveSelf());
  EXPECT_EQ(local->playerNumberGraphic->GetSprite(), local->deadPlayerNumberSprite);

  died = 0;
  s.area->UpdatePlayerUI();
  EXPECT_EQ(local->lifeSlider->Value(), 0.0f);
  EXPECT_TRUE(local->deadObject->ActiveSelf());
}

// The side's last life gone, whoever lost it, the line says the match is
// over (not that the team plays on) and keeps saying it until the match-over
// screens come, over the seconds the camera zooms out without controls.
TEST(KillPlayerArea, TheSidesLastLifeGoneSaysTheMatchIsOverUntilItsScreens) {
  for (const bool localLast : {true, false}) {
    SCOPED_TRACE(localLast ? "the local player loses the side's last life" : "an ally loses it");
    AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
    const auto* rule =
        dynamic_cast<const trelk::simulation::wins::KillPlayerTeam*>(s.Model().mapLevelTemplate->winCondition.get());
    ASSERT_NE(rule, nullptr);
    const int32_t lives = rule->totalPlayerLives;
    std::vector<int32_t> side;
    for (const auto& player : s.InitSettings().players) {
      if (player.mappedPlayerId != s.Local() &&
          s.Progress().ArePlayersOnSameTeam(s.Local(), player.mappedPlayerId)) {
        side.push_back(player.mappedPlayerId);
      }
    }
    ASSERT_FALSE(side.empty()) << "a level with an ally";
    const auto out = [&](int32_t id) { s.Progress().GetPlayerProgress(id)->numberOfTimesDied = lives; };
    if (localLast) {
      for (int32_t ally : side) out(ally);
      s.area->UpdatePlayerUI();
      s.ClearMessage();
      out(s.Local());
    } else {
      out(s.Local());
      s.area->UpdatePlayerUI();
      EXPECT_EQ(s.Message(), s.Tr(KillPlayerModePlayerUIArea::kOutOfLivesKey)) << "the team still plays on";
      for (int32_t ally : side) out(ally);
    }
    s.area->UpdatePlayerUI();
    EXPECT_EQ(s.Message(), s.Tr(KillPlayerModePlayerUIArea::kMatchOverKey));
    s.scene.Frames(5 * 60);  // the zoom out and the wait before the end screens
    EXPECT_TRUE(s.scene.messages->showingMessage()) << "still on the line";
    EXPECT_EQ(s.Message(), s.Tr(KillPlayerModePlayerUIArea::kMatchOverKey));
    s.area->UpdatePlayerUI();
    EXPECT_EQ(s.Message(), s.Tr(KillPlayerModePlayerUIArea::kMatchOverKey)) << "told once, not replaced";
  }
}

// Allies are listed on the left, the others on the right, each numbered.
TEST(KillPlayerArea, PlayersOnTheirSides) {
  AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
  for (const auto& player : s.InitSettings().players) {
    KillPlayerElement* element = s.area->playerViews().at(player.mappedPlayerId);
    const bool ally = s.Progress().ArePlayersOnSameTeam(s.Local(), player.mappedPlayerId) ||
                      player.mappedPlayerId == s.Local();
    EXPECT_EQ(element->Object().Parent(), ally ? s.area->allyPlayerParent : s.area->enemyPlayerParent)
        << player.mappedPlayerId;
    EXPECT_EQ(element->playerNumber->Text(), std::to_string(player.mappedPlayerId));
  }
}

// Each side is named over its row, and each player reads as its name and
// the lives it has left, down to none.
TEST(KillPlayerArea, SidesAreNamedAndEachPlayerShowsItsNameAndLivesLeft) {
  AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
  ASSERT_NE(s.area->allyCaption, nullptr);
  ASSERT_NE(s.area->enemyCaption, nullptr);
  EXPECT_EQ(s.area->allyCaption->Text(), s.Tr(KillPlayerModePlayerUIArea::kAllyCaptionKey));
  EXPECT_EQ(s.area->enemyCaption->Text(), s.Tr(KillPlayerModePlayerUIArea::kEnemyCaptionKey));
  EXPECT_NE(s.area->allyCaption->Text(), s.area->enemyCaption->Text());
  EXPECT_EQ(s.area->allyCaption->GetColor(), Hex(hud_areas::kAllyColor));
  EXPECT_EQ(s.area->enemyCaption->GetColor(), Hex(hud_areas::kEnemyColor));

  const int32_t lives = s.area->playerViews().at(s.Local())->maxLives;
  for (const auto& player : s.InitSettings().players) {
    KillPlayerElement* element = s.area->playerViews().at(player.mappedPlayerId);
    ASSERT_NE(element->nameText, nullptr);
    ASSERT_NE(element->livesText, nullptr);
    const std::string name = player.playerName.value_or("");
    EXPECT_EQ(element->nameText->Text(), name) << player.mappedPlayerId;
    EXPECT_EQ(element->livesText->Text(), std::to_string(lives));
  }

  KillPlayerElement* local = s.area->playerViews().at(s.Local());
  auto& died = s.Progress().GetPlayerProgress(s.Local())->numberOfTimesDied;
  for (const int32_t deaths : {1, lives - 1, lives, lives + 2}) {
    died = deaths;
    s.area->UpdatePlayerUI();
    EXPECT_EQ(local->livesText->Text(), std::to_string(std::max(0, lives - deaths))) << deaths;
  }
}

// A side of fewer players than its row was made for shares the row out, so
// that each name has the room the missing players leave.
TEST(KillPlayerArea, ASidesPlayersShareItsRowOutToTheirNames) {
  AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
  for (platform::engine::GameObject* row : {s.area->allyPlayerParent, s.area->enemyPlayerParent}) {
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->Name());
    const auto* layout = row->GetComponent<platform::ui::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    float taken = 0;
    size_t players = 0;
    for (const auto& [id, element] : s.area->playerViews()) {
      if (element->Object().Parent() != row) continue;
      ++players;
      const float width = element->Object().GetComponent<platform::ui::RectTransform>()->Size().x;
      EXPECT_FLOAT_EQ(element->nameText->Rect().Size().x, width) << id;
      taken += width;
    }
    ASSERT_GT(players, 0u);
    const float row_width = row->GetComponent<platform::ui::RectTransform>()->Size().x;
    EXPECT_NEAR(taken + layout->Spacing() * static_cast<float>(players - 1), row_width, 0.01f);
  }
}

// A lives area whose players all go by one name.
struct NamedLivesScene : AreaScene<KillPlayerModePlayerUIArea> {
  explicit NamedLivesScene(const std::string& name)
      : AreaScene(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer, false) {
    for (auto& player : InitSettings().players) player.playerName = name;
    area->InitDependencies(scene.Context(), scene.services);
    auto& probeRect = platform::ui::CreateUiObject(*scene.hudRoot, "Probe");
    probe = &probeRect.Object().AddComponent<platform::ui::Label>();
    probe->SetRichText(false);
    probe->SetHorizontalOverflow(platform::ui::Label::Overflow::Overflow);
  }
  // How wide `text` is laid out in the name's font at `size`.
  float WidthAt(const KillPlayerElement& element, const std::u32string& text, float size) {
    probe->SetFont(element.nameText->Font());
    probe->SetFontSize(size);
    probe->SetText(platform::ui::EncodeUtf8(text));
    return probe->PreferredSize(0);
  }
  void ServeRealFonts() {
    static platform::render::PangoText fonts;
    platform::ui::UiSystem::Of(scene.M().engine)
        ->SetTextMeasurer(std::make_shared<platform::present::PangoUiTextMeasurer>(fonts));
  }
  platform::ui::Label* probe = nullptr;
};

bool IsMark(char32_t c) { return c == U'\u0301' || c == U'\u0308' || c == U'\u064E' || c == U'\u200D'; }

// A name that fits its box at the readable size is shown whole, in as large
// a font as fits; one that does not is cut at the readable size where the
// most of it fits, before an ellipsis (and the number that ends it), never
// between a letter and its mark nor after a space.
// `base`: the font size of a name with room to spare.
void ExpectNameFitted(NamedLivesScene& s, const KillPlayerElement& element, float base) {
  const platform::ui::Label& label = *element.nameText;
  const std::u32string name = platform::ui::DecodeUtf8(element.name());
  const std::u32string shown = platform::ui::DecodeUtf8(label.Text());
  const float box = label.Rect().Size().x;
  const float floor = FitTextToWidth::kReadableSize;
  SCOPED_TRACE(label.Text() + " at " + std::to_string(label.FontSize()));
  const auto lines = label.Lines(-1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(lines.front().width, box + 0.01f);
  EXPECT_GE(label.FontSize(), floor);
  EXPECT_LE(label.FontSize(), base);
  std::u32string drawn;
  for (const auto& run : lines.front().runs) drawn += run.text;
  EXPECT_EQ(drawn, shown) << "shown as typed";
  if (s.WidthAt(element, name, floor) <= box) {
    EXPECT_EQ(shown, name) << "room for the whole name";
    if (s.WidthAt(element, name, base) <= box) {
      EXPECT_EQ(label.FontSize(), base);
    } else {
      EXPECT_LT(label.FontSize(), base);
    }
    return;
  }
  const std::u32string ellipsis = platform::ui::DecodeUtf8(KillPlayerElement::kEllipsis);
  EXPECT_EQ(label.FontSize(), floor) << "cut only at the readable size";
  // A number ending the name stays whole after the ellipsis while a letter
  // of the rest fits before it.
  std::u32string tail;
  const size_t space = name.find_last_of(U' ');
  if (space != std::u32string::npos && space > 0 && space + 1 < name.size() &&
      name.find_first_not_of(U"0123456789", space + 1) == std::u32string::npos) {
    tail = name.substr(space);
  }
  if (!tail.empty() && !shown.ends_with(ellipsis + tail)) {
    EXPECT_GT(s.WidthAt(element, name.substr(0, 1) + ellipsis + tail, floor), box) << "the number dropped";
    tail.clear();
  }
  const std::u32string head = name.substr(0, name.size() - tail.size());
  ASSERT_TRUE(shown.ends_with(ellipsis + tail));
  const std::u32string kept = shown.substr(0, shown.size() - ellipsis.size() - tail.size());
  ASSERT_TRUE(head.starts_with(kept));
  ASSERT_LT(kept.size(), head.size());
  if (!tail.empty()) {
    EXPECT_FALSE(kept.empty());
  }
  EXPECT_FALSE(IsMark(head[kept.size()])) << "a mark parted from its letter";
  if (!kept.empty()) {
    EXPECT_NE(kept.back(), U' ');
  }
  // The next longer cut would not have fitted.
  size_t next = kept.size();
  while (next < head.size() && head[next] == U' ') ++next;
  ++next;
  while (next < head.size() && (IsMark(head[next]) || head[next - 1] == U'\u200D')) ++next;
  if (next < head.size()) {
    EXPECT_GT(s.WidthAt(element, head.substr(0, next) + ellipsis + tail, floor), box);
  }
}

// Every player's name in the fonts of the tests and then in those drawn
// with, which the element fits again when they come.
TEST(KillPlayerArea, NamesShowWholeWhereTheyFitAndEndInAnEllipsisWhereNot) {
  std::vector<std::string> names = {
      "mock",
      "PlayerThree",
      "auto-player1",
      "Player 2",
      "PlayerThreeHundredAndOne",
      "WWWWWWWWWWWW",
      "\uFF37\uFF49\uFF44\uFF45\uFF2E\uFF41\uFF4D\uFF45\uFF26\uFF55\uFF4C\uFF4C",
      "\u4E09\u53F7\u73A9\u5BB6",
      "\u4E09\u53F7\u73A9\u5BB6\u7684\u540D\u5B57\u5F88\u957F\u5F88\u957F\u5F88\u957F",
      "\u0627\u0644\u0644\u0627\u0639\u0628 \u0627\u0644\u062B\u0627\u0644\u062B",
      "\u0627\u0644\u0644\u0627\u0639\u0628 \u0627\u0644\u062B\u0627\u0644\u062B \u0635\u0627\u062D\u0628 "
      "\u0627\u0644\u0627\u0633\u0645 \u0627\u0644\u0637\u0648\u064A\u0644",
      "Ame\u0301lie\u0301 Zoe\u0308 Noe\u0308l Chloe\u0308",
      "Ana Bea Cid Dan Eve Fay Gus",
      "<b>Rosa</b> <size=60>big</size>",
      "Sch\u00FCtzenk\u00F6nigsgarde 12",
      "Bogensch\u00FCtze 3",
      "Q 12345678901234567890",
  };
  for (const bool realFonts : {false, true}) {
    SCOPED_TRACE(realFonts ? "drawn fonts" : "test fonts");
    // The longest name of letters that fits at the readable size, and one
    // letter more.
    float base = 0;
    {
      NamedLivesScene s("x");
      if (realFonts) s.ServeRealFonts();
      const KillPlayerElement& element = *s.area->playerViews().at(s.Local());
      const float box = element.nameText->Rect().Size().x;
      base = element.nameText->FontSize();
      ASSERT_GT(base, FitTextToWidth::kReadableSize);
      std::u32string fits;
      const std::u32string letters = U"Bartholomewkensingtonfairweather";
      while (fits.size() < letters.size() &&
             s.WidthAt(element, letters.substr(0, fits.size() + 1), FitTextToWidth::kReadableSize) <= box) {
        fits = letters.substr(0, fits.size() + 1);
      }
      ASSERT_LT(fits.size(), letters.size());
      names.push_back(platform::ui::EncodeUtf8(fits));
      names.push_back(platform::ui::EncodeUtf8(letters.substr(0, fits.size() + 1)));
    }
    for (const std::string& name : names) {
      NamedLivesScene s(name);
      if (realFonts) {
        s.scene.Frames(1);
        s.ServeRealFonts();
      }
      s.scene.Frames(1);
      for (const auto& [id, element] : s.area->playerViews()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(element->name(), name);
        ExpectNameFitted(s, *element, base);
      }
    }
    names.resize(names.size() - 2);
  }
}

struct DeathmatchScene : AreaScene<DeathmatchModePlayerUIArea> {
  DeathmatchScene() : AreaScene(hud_testing::kDeathmatchLevel, area_paths::kDeathmatch) {
    for (trelk::model::TrelkTO& trelk : Progress().trelks) {
      if (!trelk.IsPlayerTrelk()) continue;
      if (trelk.mappedPlayerId == Local()) {
        ally = &trelk;
      } else if (!Progress().ArePlayersOnSameTeam(Local(), trelk.mappedPlayerId) && enemy == nullptr) {
        enemy = &trelk;
      }
    }
  }
  // The local chain's and one enemy chain's kills, then a refresh.
  void Kills(int32_t allyKills, int32_t enemyKills) {
    ally->IncrementMVPStat(MVPStat::PlayerKill, allyKills - ally->GetStat(MVPStat::PlayerKill));
    enemy->IncrementMVPStat(MVPStat::PlayerKill, enemyKills - enemy->GetStat(MVPStat::PlayerKill));
    ClearMessage();
    area->UpdatePlayerUI();
  }
  trelk::model::TrelkTO* ally = nullptr;
  trelk::model::TrelkTO* enemy = nullptr;
};

// A tie keeps the lead's flag, so only a change of leader is told.
TEST(DeathmatchArea, LeadMessages) {
  DeathmatchScene s;
  ASSERT_NE(s.ally, nullptr);
  ASSERT_NE(s.enemy, nullptr);
  struct Step {
    int32_t ally, enemy;
    const char* message;  // null: none
    const char* color;
    bool allyWinning, enemyWinning;
  };
  const Step steps[] = {
      {3, 2, "WinCondition_AllyWinning", hud_areas::kAllyColor, true, false},
      {3, 3, nullptr, nullptr, true, false},
      {3, 4, "WinCondition_EnemyWinning", hud_areas::kEnemyColor, false, true},
      {5, 4, "WinCondition_AllyWinning", hud_areas::kAllyColor, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.ally) + ":" + std::to_string(step.enemy));
    s.Kills(step.ally, step.enemy);
    EXPECT_EQ(s.area->allyKillsTotal->Text(), std::to_string(step.ally));
    EXPECT_EQ(s.area->enemyKillsTotal->Text(), std::to_string(step.enemy));
    EXPECT_EQ(s.area->playerScoreArea->playerKills->Text(), "X " + std::to_string(step.ally));
    if (step.message != nullptr) {
      EXPECT_EQ(s.Message(), s.Tr(step.message));
      EXPECT_EQ(s.MessageColor(), Hex(step.color));
    } else {
      EXPECT_EQ(s.Message(), "");
    }
    EXPECT_EQ(s.area->allyIsWinning(), step.allyWinning);
    EXPECT_EQ(s.area->enemyIsWinning(), step.enemyWinning);
  }
}

struct TowerScene : AreaScene<KillTowerModePlayerUIArea> {
  explicit TowerScene(bool initDependencies = true)
      : AreaScene(hud_testing::kKillTowerLevel, area_paths::kKillTower, initDependencies) {}
  // `standing` towers of the local player, every other tower down.
  void SetAllyTowers(int32_t standing) {
    auto& towers = Progress().towers;
    while (static_cast<int32_t>(towers.size()) < standing) towers.push_back(towers.front());
    for (size_t i = 0; i < towers.size(); ++i) {
      towers[i].mappedPlayerId = Local();
      towers[i].hp = static_cast<int32_t>(i) < standing ? 100 : 0;
    }
  }
};

// Five standing towers from a template of one: four more graphics, each
// put first in the row; when two fall the last two are hidden, none goes.
TEST(KillTowerArea, TowerGraphicsGrowAndHide) {
  TowerScene s(false);
  ASSERT_FALSE(s.Progress().towers.empty());
  auto& list = s.area->allyTowerIndicators;
  ASSERT_EQ(list.size(), 1u);
  platform::engine::GameObject* row = list.front()->Object().Parent();
  ASSERT_EQ(row->ChildCount(), 1u);

  s.SetAllyTowers(5);
  s.area->InitDependencies(s.scene.Context(), s.scene.services);
  ASSERT_EQ(list.size(), 5u);
  ASSERT_EQ(row->ChildCount(), 5u);
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->Object().Parent(), row);
    EXPECT_EQ(list[i]->Object().SiblingIndex(), list.size() - 1 - i) << i;
  }
  for (const auto* g : list) EXPECT_TRUE(g->Object().ActiveSelf());
  for (const auto* g : s.area->enemyTowerIndicators) EXPECT_FALSE(g->Object().ActiveSelf());

  s.SetAllyTowers(3);
  s.area->UpdatePlayerUI();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(row->ChildCount(), 5u);
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->Object().ActiveSelf(), i < 3) << i;
}

// Equal base health rearms both lead messages.
TEST(KillTowerArea, EqualBasesRearmTheLeadMessages) {
  TowerScene s;
  auto& bases = s.Progress().bases;
  trelk::model::HeroTO* allyBase = nullptr;
  trelk::model::HeroTO* enemyBase = nullptr;
  for (auto& base : bases) {
    (s.Progress().ArePlayersOnSameTeam(s.Local(), base.mappedPlayerId) ? allyBase : enemyBase) = &base;
  }
  ASSERT_NE(allyBase, nullptr);
  ASSERT_NE(enemyBase, nullptr);
  const auto health = [&](int32_t ally, int32_t enemy) {
    allyBase->hp = ally;
    enemyBase->hp = enemy;
    s.ClearMessage();
    s.area->UpdatePlayerUI();
  };
  health(900, 800);
  EXPECT_EQ(s.Message(), s.Tr("WinCondition_AllyWinning"));
  EXPECT_EQ(s.area->allyTowerHealth->Text(), "900");
  EXPECT_EQ(s.area->enemyTowerHealth->Text(), "800");
  health(850, 800);
  EXPECT_EQ(s.Message(), "");
  health(800, 800);
  EXPECT_FALSE(s.area->allyIsWinning());
  EXPECT_FALSE(s.area->enemyIsWinning());
  health(801, 800);
  EXPECT_EQ(s.Message(), s.Tr("WinCondition_AllyWinning"));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kAllyColor));
  health(700, 800);
  EXPECT_EQ(s.Message(), s.Tr("WinCondition_EnemyWinning"));
  EXPECT_EQ(s.MessageColor(), Hex(hud_areas::kEnemyColor));
}

// What a hit takes off a base stays a moment as a trail behind the bar's
// fill, then runs down to it; the trail of a bar nobody hit sits under its
// fill from the start.
TEST(KillTowerArea, ABaseBarKeepsATrailOfTheHitThatRunsDownLate) {
  TowerScene s;
  trelk::model::HeroTO* allyBase = nullptr;
  for (auto& base : s.Progress().bases) {
    if (s.Progress().ArePlayersOnSameTeam(s.Local(), base.mappedPlayerId)) allyBase = &base;
  }
  ASSERT_NE(allyBase, nullptr);
  platform::ui::Slider& bar = *s.area->allyHealthSlider;
  platform::engine::GameObject* trailObject = bar.Object().FindChild("Trail");
  ASSERT_NE(trailObject, nullptr);
  EXPECT_EQ(trailObject->SiblingIndex(), 0u) << "drawn under the fill";
  platform::ui::Slider& trail = *trailObject->GetComponent<platform::ui::Slider>();
  s.scene.Frames(2);
  const float full = bar.Value();
  EXPECT_GT(full, 0);
  EXPECT_FLOAT_EQ(trail.Value(), full);

  allyBase->hp /= 2;
  s.area->UpdatePlayerUI();
  const float hit = bar.Value();
  ASSERT_LT(hit, full);
  const double at = s.scene.dialogs.Now();
  std::vector<float> trailing;
  while (s.scene.dialogs.Now() < at + 0.45) {
    s.scene.Frames(1);
    EXPECT_FLOAT_EQ(trail.Value(), full) << "held for its delay";
  }
  for (int frame = 0; frame < 90; ++frame) {
    s.scene.Frames(1);
    trailing.push_back(trail.Value());
  }
  EXPECT_TRUE(std::any_of(trailing.begin(), trailing.end(), [&](float v) { return v < full && v > hit; }))
      << "eases down";
  EXPECT_TRUE(std::is_sorted(trailing.rbegin(), trailing.rend()));
  EXPECT_NEAR(trailing.back(), hit, 1e-3);
  EXPECT_FLOAT_EQ(bar.Value(), hit);
}

// The zombie mode's one base shows on the side of the local player's role.
TEST(KillZombiesArea, DefenderOrAttackerSeesTheFirstBase) {
  AreaScene<KillZombiesModePlayerUIArea> s(hud_testing::kKillZombiesLevel, area_paths::kKillZombies);
  ASSERT_FALSE(s.Progress().bases.empty());
  s.Progress().bases.front().hp = 321;
  s.area->UpdatePlayerUI();
  const bool defender = s.Progress().ArePlayersOnSameTeam(s.Local(), s.Progress().bases.front().mappedPlayerId);
  EXPECT_EQ(s.area->isDefender(), defender);
  platform::ui::Label* shown = defender ? s.area->allyTowerHealth : s.area->enemyTowerHealth;
  platform::ui::Label* hidden = defender ? s.area->enemyTowerHealth : s.area->allyTowerHealth;
  EXPECT_TRUE(shown->Object().ActiveSelf());
  EXPECT_FALSE(hidden->Object().ActiveSelf());
  EXPECT_EQ(shown->Text(), "321");
}

}  // namespace
