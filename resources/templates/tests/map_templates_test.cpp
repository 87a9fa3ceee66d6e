// The battle pages as the player sees them, drawn in the built-in art: every
// sprite they name is in the sheets, and their parts are wired to the pages.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/battle_slots.h"
#include "screens/home/home_pages.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_items.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/ticking_clock.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using platform::engine::GameObject;
using namespace trelk::gameconfig;

constexpr int kW = 1280;
constexpr int kH = 720;

// Takes the place of the home screen for the pages under test. It records the page changes and
// battle choices they report and acts on none of them, so a test can compare the whole list and
// notice a missing, wrong or repeated report.
class Home final : public AbstractMainDialog, public IHomeScreen {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType panel) override { pages.push_back(panel); }
  GachaPurchaser* gachaPurchaser() override { return nullptr; }
  void OnBattleSelected(const std::string& id) override { selected.push_back(id); }
  // The answer stays Main whatever was passed to ToPanel, so a click never changes what a page
  // sees as the current panel.
  PanelType GetCurrentlySelectedPanel() const override { return PanelType::Main; }
  std::vector<PanelType> pages;
  std::vector<std::string> selected;
};

// Nodes named as the built-in content's, so that their pictures exist.
dialogs_testing::DialogSceneSetup PagesSetup() {
  // PagesSetup runs as an argument to the DrawnScene constructor, so the types are registered
  // before the scene and its templates are built.
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup s = drawn_scene::Sized(kW, kH);
  GameConfig& c = s.config;
  c.root.GetOrCreate().version = "1";
  c.root->battleConfig.GetOrCreate().maxNumberHeroesPerDeck = 1;
  c.root->availableBackgrounds = {"Background/Ground/grass"};
  // One pass builds a whole chain for each mode: a map, a level on that map, a world node pointing
  // at the level, and a slot. Map, level and node share one id, and only the slot's id gets a
  // prefix.
  for (const auto& [id, mode] : {std::pair{"meadow", BattleModeType::Lives}, std::pair{"arena", BattleModeType::DeathMatch}}) {
    MapTemplate map;
    map.id = id;
    // Two teams of two.
    EditorPointList spawns;
    spawns.pointType = EditorPointTypeKey(EditorPointType::PlayerSpawn);
    // Players 1 and 2 go to team 1, players 3 and 4 to team 2, and they stand in a row at x 1000
    // to 4000.
    for (int32_t player = 1; player <= 4; ++player) {
      EditorPoint point;
      point.pointType = EditorPointType::PlayerSpawn;
      point.position = common::LongPosition(player * 1000, 0);
      PlayerSpawnEditorPointData spawn;
      spawn.playerId = player;
      spawn.teamId = player <= 2 ? 1 : 2;
      point.data = spawn;
      spawns.editorPoints.push_back(point);
    }
    // The list is stored under the same key it carries in pointType, so the two cannot disagree.
    map.elements.Add(*spawns.pointType, spawns);
    c.maps.Add(id, map);
    MapLevelTemplate level;
    level.levelId = id;
    level.mapId = id;
    c.mapLevels.Add(id, level);
    WorldMapNode node;
    node.id = id;
    node.mapLevelTemplateId = id;
    // This is both a translation key and, on the next line, a sprite name. A new node therefore
    // needs an entry in the translations below and a picture of that name.
    node.nameTxtId = std::string("node_") + id;
    node.spriteName = std::string("node_") + id;
    node.color = "#F5A623";
    node.battleMode = mode;
    node.battleModeSpriteName = "mode_" + std::string(BattleModeTypeName(mode));
    // The arena starts afresh every hour; the meadow never does.
    node.resetPeriodMins = mode == BattleModeType::DeathMatch ? 60 : 0;
    c.worldNodes.Add(id, node);
    BattleSlotTemplate slot;
    // The fixture's constructor builds the same "slot-" ids for the player's profile, and the
    // tests spell them out, so the prefix has to change in all of these places together.
    slot.battleSlotId = std::string("slot-") + id;
    c.battleSlots.Add(*slot.battleSlotId, slot);
  }
  LeagueTemplate bronze;
  bronze.id = "bronze";
  c.leagues.Add("bronze", bronze);
  LeagueTemplate silver;
  silver.id = "silver";
  // The player starts in bronze with 120 trophies, so silver is still ahead and the league's
  // trophy bar has a goal.
  silver.requiredTrophies = 400;
  c.leagues.Add("silver", silver);
  GatchaTemplate chest;
  chest.gatchaId = "hero-chest";
  // The expected counts in the tests follow from this price. The starting balance of 7 keys pays
  // for two chests and leaves one key over.
  chest.costKeys = 3;
  chest.spriteName = "Chest_Rare";
  c.availableGatchas.Add("hero-chest", chest);
  CurrencyTemplate keys;
  keys.id = "Keys";
  keys.currencyType = CurrencyType::Keys;
  keys.spritesheetName = "CommonUI";
  keys.icon = "currency_Keys";
  c.currencies.Add("Keys", keys);
  // Several keys are an id from above joined to a suffix, such as "bronze_LeagueName" and
  // "hero-chest_GachaName", so renaming an id means renaming its key here. The {0} is a slot that
  // the code showing the text fills in.
  s.translations = {{"Battle_MapPanel", "Battle"}, {"CreateRoomButton_MapPanel", "Room"}, {"Deck_enum", "Squad"},
                    {"ChangeMode_MapPanel", "Change mode"}, {"node_meadow", "Meadow"}, {"node_arena", "Arena"},
                    {"bronze_LeagueName", "Bronze"}, {"KeyReward_MapPanel", "Win battles for keys"},
                    {"ChestsToOpen_MapPanel", "to open"}, {"TeamsByTrophies_MapPanel", "Matched by trophies"},
                    {"hero-chest_GachaName", "Hero chest"},
                    {"DeathMatchDesc_BattleMode", "Knock out the other team in {0}"}, {"meadow_MapLevel", "Meadow"}};
  return s;
}

class MapTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  MapTemplatesTest() : DrawnScene(PagesSetup(), 0x3A86C8) {
    auto& player = scene.player.player.GetOrCreate();
    auto& profile = player.profile.GetOrCreate();
    profile.currentLeague = "bronze";
    profile.totalTrophyScore = 120;
    trelk::game::model::HeroDeck deck;
    // One hero fills the deck, since the config allows one per deck, and the same hero is added to
    // the unlocked ones below.
    deck.heroes = {"knight"};
    profile.decks.Add(0, deck);
    trelk::game::model::PlayerHeroTO knight;
    knight.heroTemplateId = "knight";
    player.heroes.GetOrCreate().unlockedHeroes.Add("knight", knight);
    // Each slot in the profile is tied to its world node, which lets the pages get from a slot to
    // its mode, name and map.
    for (const char* id : {"meadow", "arena"}) {
      trelk::game::model::BattleSlotTO slot;
      slot.battleSlotId = std::string("slot-") + id;
      slot.worldMapNodeId = id;
      profile.battleSlots.Add(*slot.battleSlotId, slot);
    }
    scene.SetBalance(CurrencyType::Keys, 7);
    // The object's name becomes part of the label paths used in the tests,
    // "Canvas/Dialogs/MainDialog/...", so it cannot be renamed alone.
    ui::RectTransform& rt = ui::CreateUiObject(*scene.dialogs, "MainDialog");
    rt.Stretch();
    home = &rt.Object().AddComponent<Home>();
    // Binding comes last, once the player's data, the balance and the Home component are all in
    // place.
    scene.root->BindDialog(*home);
  }

  // Builds a page from its template, under the home screen unless a parent is given, and returns
  // it ready to be read. The order matters: the canvas is set up first, then the page receives the
  // context and the home screen, and only then is it enabled.
  template <class Page>
  Page& OpenPage(const char* path, GameObject* parent = nullptr) {
    Page* page = Make(path, parent != nullptr ? *parent : home->Object()).template GetComponent<Page>();
    EXPECT_NE(page, nullptr) << path;
    page->InitCanvas();
    page->InitDialogPanel(*scene.context, *home);
    page->SetEnabled(true);
    // Thirty steps give the page time to settle before a test draws it or reads its labels.
    scene.Step(30);
    return *page;
  }

  // Red and green must both be strong and blue weak, so white does not count although its red and
  // green are high.
  static bool Yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }

  Home* home = nullptr;
};

TEST_F(MapTemplatesTest, TheMainPageShowsTheChosenModeTheBattleButtonAndTheChest) {
  MainPanel& page = OpenPage<MainPanel>(trelk::templates::kMainPanelPath);
  const platform::render::Texture image = Draw("main_page");
  const std::string at = "Canvas/Dialogs/MainDialog/MainPanel/";
  EXPECT_EQ(scene.ui.driver.LabelText(at + "BattleButton/Label"), "Battle");
  EXPECT_EQ(scene.ui.driver.LabelText(at + "SquadButton/Label"), "Squad");
  EXPECT_EQ(scene.ui.driver.LabelText(at + "ModeButton/Label"), "Change mode");
  // The test chooses no slot itself, so this name is the page's own starting choice. It is the
  // arena, although the setup adds the meadow first.
  EXPECT_EQ(scene.ui.driver.LabelText(at + "ModeButton/BattleModeInfo/Name"), "Arena");
  // 7 keys at 3 each open two chests.
  EXPECT_EQ(scene.ui.driver.LabelText(at + "BattleGacha/Ready/Count"), "2");
  // The count says what it counts.
  EXPECT_EQ(scene.ui.driver.LabelText(at + "BattleGacha/Ready/Caption"), "to open");
  EXPECT_EQ(scene.ui.driver.LabelText(at + "BattleGacha/Chest/Name"), "Hero chest");
  EXPECT_EQ(scene.ui.driver.LabelText(at + "LeagueButton/League/Name"), "Bronze");
  const Box battle = BoxOf(*page.battleStartButton.Get()->Object().GetComponent<ui::RectTransform>(), 12);
  // A third of the box leaves room for the label on the button.
  EXPECT_GT(Count(image, battle, Yellow), battle.Area() / 3);
  // A fatal check, because the next line reads through this pointer.
  ASSERT_NE(page.battleGachaProgressDisplay.Get(), nullptr);
  EXPECT_NE(page.battleGachaProgressDisplay.Get()->aurexGachaBar.Get(), nullptr);
  EXPECT_NE(page.leagueDialogOpener.Get()->leagueDisplay.Get()->trophyBar.Get(), nullptr);
  // The setup offers a single background, so the page's pick is certain.
  EXPECT_EQ(page.backgroundName, "Background/Ground/grass");
  // The mode card takes the player to the mode selector.
  scene.ui.driver.Click(at + "ModeButton");
  // Comparing the whole list also catches a click that is reported twice.
  EXPECT_EQ(home->pages, std::vector<PanelType>{PanelType::ModeSelector});
}

TEST_F(MapTemplatesTest, TheModeSelectorListsTheSlotsAndReportsAChoice) {
  ModeSelectorPanel& page = OpenPage<ModeSelectorPanel>(trelk::templates::kModeSelectorPanelPath);
  Draw("mode_selector");
  // The two slots of the profile plus one entry for special events, which comes last.
  ASSERT_EQ(page.modeButtons.size(), 3u);
  auto name = [&page](size_t i) {
    BattleSlotSelector* slot = page.modeButtons[i].Get()->battleSlotSelector.Get();
    return slot->lockedState.battleModeInfo.Get()->battleModeNameText.Get()->PlainText();
  };
  // The arena is listed ahead of the meadow, the reverse of the order in which the setup adds
  // them, so the indices used below rely on the page's own order.
  EXPECT_EQ(name(0), "Arena");
  EXPECT_EQ(name(1), "Meadow");
  EXPECT_TRUE(page.modeButtons[2].Get()->isSpecialEvent);
  // Index 1 is the meadow. Clicking an entry other than the first shows that the choice follows
  // the entry and is not simply the top one.
  scene.ui.driver.Click(page.modeButtons[1].Get()->ClickTarget()->Object());
  // The id reported is the slot's, not the node's "meadow", and the choice also leads back to the
  // main page.
  EXPECT_EQ(home->selected, std::vector<std::string>{"slot-meadow"});
  EXPECT_EQ(home->pages, std::vector<PanelType>{PanelType::Main});
}

// The chest's bar counts the keys toward the next chest and its badge the
// chests the keys open already: however many keys, the bar never reads more
// than a chest costs.
TEST_F(MapTemplatesTest, TheChestBarCountsTheKeysTowardTheNextChest) {
  MainPanel& page = OpenPage<MainPanel>(trelk::templates::kMainPanelPath);
  BattleGachaProgressDisplay& chest = *page.battleGachaProgressDisplay.Get();
  ui::Label& bar = *chest.aurexGachaBar.Get()->valueText.Get();
  // These references are taken once and used for every balance below, so the display has to update
  // the same objects in place.
  GameObject& badge = *chest.gachaAvailableObjects.front().Get();
  // One balance with the two texts it must produce: the keys toward the next chest and the number
  // of chests that can be opened.
  struct Case {
    int32_t keys;
    const char* bar;
    const char* chests;
  };
  // A chest costs 3 keys; each balance is shown after the one before.
  const Case cases[] = {{7, "1 / 3", "2"}, {2000, "2 / 3", "666"}, {9, "3 / 3", "3"}, {2, "2 / 3", "0"}};
  // 2000 keys are 666 chests with 2 over, so the bar reads "2 / 3". With 9 keys nothing is over,
  // and the bar then reads full, "3 / 3", rather than empty. Falling from 9 to 2 checks that the
  // count and the badge also go back down.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    scene.SetBalance(CurrencyType::Keys, c.keys);
    // The long wait gives a bar that moves over many frames time to reach its final text before it
    // is read.
    scene.Step(240);
    EXPECT_EQ(bar.PlainText(), c.bar);
    EXPECT_EQ(chest.numPurchasableGachasText.Get()->PlainText(), c.chests);
    // The badge shows from the price of one chest upward; 2 keys are the one case here that hides
    // it.
    EXPECT_EQ(badge.ActiveSelf(), c.keys >= 3);
  }
}

// In the home screen's page area, between its top bar and its menu bar, the
// board of modes and its title stay inside the page; a clock shows only with
// the time its mode has left.
TEST_F(MapTemplatesTest, TheModeBoardFitsThePageAndEveryClockHasItsTime) {
  auto& profile = *scene.player.player->profile;
  // Both modes start now, so the only difference between them is the reset period from the setup:
  // 60 minutes for the arena and 0 for the meadow.
  for (const BattleModeType mode : {BattleModeType::Lives, BattleModeType::DeathMatch}) {
    trelk::game::model::BattleModeProgressTO progress;
    progress.battleMode = mode;
    progress.initialStartTime = scene.context->serverTime.NowMs();
    profile.battleModeProgress.Add(mode, progress);
  }
  // As the home screen places its pages.
  ui::RectTransform& pages = ui::CreateUiObject(home->Object(), "Pages");
  pages.Stretch();
  // The lower 120 units are kept for the menu bar and the upper 88 for the top bar. In a parent
  // 720 high this leaves a page 512 high.
  pages.SetOffsetMin({0, 120});
  pages.SetOffsetMax({0, -88});
  ModeSelectorPanel& page = OpenPage<ModeSelectorPanel>(trelk::templates::kModeSelectorPanelPath, &pages.Object());
  Draw("mode_selector_in_page");
  const ui::Rect area = pages.WorldRect();
  // The sides may touch the area's edge, but a gap of at least 4 units is required above and
  // below.
  const auto inside = [&area](const ui::Rect& r) {
    return r.XMin() >= area.XMin() && r.XMax() <= area.XMax() && r.YMin() >= area.YMin() + 4 &&
           r.YMax() <= area.YMax() - 4;
  };
  for (const char* part : {"Board", "Board/Title", "Board/Title/Text"}) {
    EXPECT_TRUE(inside(ui::RectTransform::Of(page.Object().FindChild(part))->WorldRect())) << part;
  }

  int withTime = 0, without = 0;
  for (const auto& entry : page.modeButtons) {
    BattleSlotSelector* slot = entry.Get()->battleSlotSelector.Get();
    // The special event entry is left out, so the two counters cover just the two battle slots.
    if (slot == nullptr || entry.Get()->isSpecialEvent) continue;
    ASSERT_EQ(slot->currentStateType, BattleSlotSelectorStateType::Active);
    GameObject* clock = slot->Object().FindChild("Timer/Clock");
    ASSERT_NE(clock, nullptr);
    const std::string time = slot->activeState.remainingTimeText.Get()->PlainText();
    // The clock and the time text must agree both ways: no clock without a time, and no time
    // without its clock.
    EXPECT_EQ(clock->ActiveInHierarchy(), !time.empty()) << time;
    ++(time.empty() ? without : withTime);
  }
  // The arena has time left and the meadow never resets. Requiring one of each proves that the
  // loop met both cases.
  EXPECT_EQ(withTime, 1);
  EXPECT_EQ(without, 1);
}

// The clock beside a slot's countdown ticks: its hand moves a quarter turn
// clockwise, rests, and moves on, round the whole dial. A slot without a
// countdown hides its clock, and that hand never starts.
TEST_F(MapTemplatesTest, TheClockBesideACountdownTicksInQuarterTurns) {
  // Only the arena's mode gets a start time, which leaves the meadow without a countdown and so
  // gives the test its hidden clock.
  trelk::game::model::BattleModeProgressTO progress;
  progress.battleMode = BattleModeType::DeathMatch;
  progress.initialStartTime = scene.context->serverTime.NowMs();
  scene.player.player->profile->battleModeProgress.Add(BattleModeType::DeathMatch, progress);
  ModeSelectorPanel& page = OpenPage<ModeSelectorPanel>(trelk::templates::kModeSelectorPanelPath);
  TickingClockAnim* ticking = nullptr;
  TickingClockAnim* still = nullptr;
  for (const auto& entry : page.modeButtons) {
    BattleSlotSelector* slot = entry.Get()->battleSlotSelector.Get();
    if (slot == nullptr || entry.Get()->isSpecialEvent) continue;
    GameObject* clock = slot->Object().FindChild("Timer/Clock");
    ASSERT_NE(clock, nullptr);
    // The slots are told apart by whether they show a time, not by their place in the list, so the
    // test does not depend on the order of the entries.
    const bool counting = !slot->activeState.remainingTimeText.Get()->PlainText().empty();
    (counting ? ticking : still) = clock->GetComponent<TickingClockAnim>();
  }
  ASSERT_NE(ticking, nullptr);
  ASSERT_NE(still, nullptr);
  // A clock that has never started has no hand to give, and this is how the test sees that the
  // hidden one stayed idle.
  EXPECT_EQ(still->HandTransform(), nullptr);
  ui::RectTransform* hand = ticking->HandTransform();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->Object().ActiveInHierarchy());
  Draw("mode_selector_clock");

  // A little over one full turn, a frame at a time.
  const auto clockwise = [hand] { return std::fmod(360 - hand->Rotation(), 360.0f); };
  // Rotation grows counterclockwise, so the lambda turns it round: a rotation of 270 reads as 90,
  // and the remainder turns 360 back into 0. The list starts with the angle before the first step.
  std::vector<float> angles{clockwise()};
  for (int step = 0; step < 170; ++step) {
    scene.Step(1);
    angles.push_back(clockwise());
  }
  // Collects the angles at which the hand stands still, in whole degrees. Being a set, it holds an
  // angle once even if the hand returns to it.
  std::set<int> rests;
  int run = 1;
  for (size_t i = 1; i < angles.size(); ++i) {
    // Adding 360 before taking the remainder handles the pass over the top: from 350 to 5 gives
    // 15. A move backward from 10 to 8 gives 358 and fails the check below.
    const float step = std::fmod(angles[i] - angles[i - 1] + 360, 360.0f);
    EXPECT_LT(step, 45) << "only forward, a little each frame, at " << i;
    // Counts how many angles in a row are equal, the current one included, and starts again at 1
    // as soon as the hand moves.
    run = step < 1e-3f ? run + 1 : 1;
    // Four equal angles, that is three steps without movement, count as a rest. Testing for
    // exactly 4 records a rest once, however long it lasts, and the remainder turns a rounded 360
    // into 0.
    if (run == 4) rests.insert(static_cast<int>(std::lround(angles[i])) % 360);
  }
  // Equality checks both sides: every quarter must be reached, and a rest at any other angle
  // fails.
  EXPECT_EQ(rests, (std::set<int>{0, 90, 180, 270}));
}

TEST_F(MapTemplatesTest, APvpEntryAndALevelItemDrawEveryPart) {
  ui::RectTransform& column = ui::CreateUiObject(*scene.dialogs, "Column");
  column.Stretch();
  GameObject& entry = Make(trelk::templates::kMultiplayerMapMenuPath, column.Object());
  // The entry is moved left and the level item below is moved right, so that both can be seen in
  // one picture.
  entry.GetComponent<ui::RectTransform>()->SetAnchoredPosition({-300, 0});
  auto* menu = entry.GetComponent<MultiplayerMapMenu>();
  ASSERT_NE(menu, nullptr);
  menu->InitDependencies(*scene.context);
  int battles = 0;
  // The menu is given the slot's id, while the level item below takes the level's id. The callback
  // writes to the local counter by reference, so it may only be called while this test is running.
  menu->Init("slot-arena", [&battles](const auto&, const auto&, const auto&) { ++battles; }, {});
  GameObject& level = Make(trelk::templates::kMapLevelScrollItemPath, column.Object());
  level.GetComponent<ui::RectTransform>()->SetAnchoredPosition({340, 0});
  auto* item = level.GetComponent<MapLevelScrollItem>();
  ASSERT_NE(item, nullptr);
  item->InitDependencies(*scene.context);
  item->InitMapLevel("meadow", {});
  scene.Step(10);
  Draw("pvp_entry_and_level");
  EXPECT_TRUE(menu->unlocked);
  EXPECT_TRUE(menu->teamVsIcon.Get()->ActiveSelf());
  EXPECT_FALSE(menu->lockedbyLeagueImage.Get()->ActiveSelf());
  // The {0} of the translated text has been filled with "Arena".
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/Column/MultiplayerMapMenu/Description"),
            "Knock out the other team in Arena");
  // The button is named by its visible text, which comes from the "Battle_MapPanel" translation
  // and would have to change with it.
  scene.ui.driver.ClickButton("Battle");
  // One click must start one battle, so a callback that is connected twice fails here.
  EXPECT_EQ(battles, 1);
  EXPECT_FALSE(item->completedTick.Get()->ActiveSelf());
  // The info panel says in the game's language how teams are found.
  EXPECT_FALSE(menu->infoObject.Get()->ActiveSelf());
  scene.ui.driver.ClickButton("?");
  // The panel is checked hidden before the click and shown after it, with one step between for the
  // click to take effect.
  scene.Step(1);
  EXPECT_TRUE(menu->infoObject.Get()->ActiveSelf());
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/Column/MultiplayerMapMenu/Info/Text"), "Matched by trophies");
}

}  // namespace
