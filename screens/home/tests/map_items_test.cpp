/*
 * Checks how PvP entries, level items and node items turn locks, decks and map tokens into what is
 * shown and where a press leads. Each item is built in a MapScene and given callbacks that note
 * their calls in local variables, so a refused press shows as nothing noted. When an entry takes a
 * road of its own, such as the tutorial or the deck popup, the result is read from the recorded
 * screens, home pages and connection instead. Config and player changes are made before the scene
 * is built from them.
 */
#include "screens/home/map_items.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "simulation/win_conditions.h"
#include "ui/widgets/color_x.h"

namespace {

using map_testing::MapScene;
using trelk::gameconfig::GameConfig;
using trelk::game::model::PlayerTO;
using OptText = std::optional<std::string>;

// Holds the arguments of one callback call. The room callback passes no slot, so that field is
// left empty for room presses.
struct Click {
  OptText slot, node, level;
};

int32_t Shown(const std::vector<platform::engine::WeakRef<platform::ui::Image>>& indicators) {
  int32_t n = 0;
  // A reference that is unset or whose image is gone counts as 0, like an inactive one. With one
  // missing, one inactive and one active indicator the result is 1.
  for (const auto& i : indicators) n += i.Get() && i.Get()->Object().ActiveSelf() ? 1 : 0;
  return n;
}

// The arena slot pointed at another map's node.
PlayerTO PlayerOn(const std::string& map) {
  // Works on its own copy of the player, and the slot keeps its id. Tests therefore still call
  // Init with "slot-arena" and reach, for example, "node-ffa" for "ffa".
  PlayerTO p = map_testing::MapPlayer();
  p.profile->battleSlots.Find("slot-arena")->worldMapNodeId = "node-" + map;
  return p;
}

TEST(MultiplayerMapMenuTest, TeamIndicatorsFollowTheMapsTeams) {
  // The versus icon needs members on both sides. Coop fills only the first team (3 and 0) and ffa
  // only the second (0 and 4), so both hide it.
  struct Case {
    const char* map;
    bool versus;
    int32_t team1, team2;
  };
  for (const Case& c : {Case{"arena", true, 2, 2}, Case{"duel", true, 1, 1}, Case{"coop", false, 3, 0},
                        Case{"ffa", false, 0, 4}}) {
    SCOPED_TRACE(c.map);
    MapScene s(map_testing::MapConfig(), PlayerOn(c.map));
    MultiplayerMapMenu& menu = s.BuildPvpEntry(*s.scene.dialogs);
    menu.Init("slot-arena", [](const OptText&, const OptText&, const OptText&) {}, {});
    EXPECT_EQ(menu.teamVsIcon.Get()->ActiveSelf(), c.versus);
    EXPECT_EQ(Shown(menu.team1MemberIndicators), c.team1);
    EXPECT_EQ(Shown(menu.team2MemberIndicators), c.team2);
  }
}

TEST(MultiplayerMapMenuTest, AnUnlockedEntryStartsItsBattleAndItsRoom) {
  MapScene s;
  MultiplayerMapMenu& menu = s.BuildPvpEntry(*s.scene.dialogs);
  std::vector<Click> battles;
  std::vector<Click> rooms;
  menu.Init(
      "slot-arena", [&](const OptText& a, const OptText& b, const OptText& c) { battles.push_back({a, b, c}); },
      [&](const OptText& node, const OptText& level) { rooms.push_back({std::nullopt, node, level}); });
  EXPECT_TRUE(menu.unlocked);
  EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/PvpEntry/Description"), "Fight in Arena");
  s.Driver().ClickButton("Battle");
  s.Driver().ClickButton("Room");
  // Both buttons were pressed before this point, so a count of one in each list also proves that
  // neither press reached the other's callback.
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].slot, OptText("slot-arena"));
  EXPECT_EQ(battles[0].node, OptText("node-arena"));
  EXPECT_EQ(battles[0].level, OptText("arena-1"));
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].level, OptText("arena-1"));
  EXPECT_FALSE(menu.battleModeInfo.Get()->shownLocked);
}

TEST(MultiplayerMapMenuTest, ALockedEntryExplainsTheSlotsLockBeforeTheNodes) {
  // League locks are explained before hero counts, and among leagues the slot's comes before the
  // node's. Silver on the slot and gold on the node give "Reach Silver"; 3 heroes on the slot and
  // gold on the node give "Reach Gold". The hero text appears only when no league is asked for.
  struct Case {
    const char* name;
    const char* slotLeague;  // the slot template's league, or none
    int32_t slotHeroes;
    const char* nodeLeague;
    const char* explanation;
    bool leagueImage, heroImage;
  };
  const Case cases[] = {
      {"both by league", "silver", 0, "gold", "Reach Silver", true, false},
      {"heroes, node by league", nullptr, 3, "gold", "Reach Gold", true, false},
      {"heroes only", nullptr, 3, nullptr, "Unlock 3 heroes", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfig config = map_testing::MapConfig();
    auto& slot = *config.battleSlots.Find("slot-arena");
    if (c.slotLeague) slot.requiredLeague = c.slotLeague;
    // Zero asks for no heroes, which leaves the first case locked by leagues alone.
    slot.requiredNumUnlockedHeroes = c.slotHeroes;
    if (c.nodeLeague) config.worldNodes.Find("node-arena")->requiredLeague = c.nodeLeague;
    MapScene s(config);
    MultiplayerMapMenu& menu = s.BuildPvpEntry(*s.scene.dialogs);
    // Both callbacks are supplied, so the disabled buttons below are owed to the lock and not to a
    // missing callback.
    menu.Init("slot-arena", [](const OptText&, const OptText&, const OptText&) {}, [](const OptText&, const OptText&) {});
    EXPECT_FALSE(menu.unlocked);
    EXPECT_EQ(s.Driver().LabelText("Canvas/Dialogs/PvpEntry/LockExplanation"), c.explanation);
    EXPECT_EQ(menu.lockedbyLeagueImage.Get()->ActiveSelf(), c.leagueImage);
    EXPECT_EQ(menu.lockedByHeroImage.Get()->ActiveSelf(), c.heroImage);
    // A locked entry shows its lock explanation in place of the mode's description, never both.
    EXPECT_EQ(menu.descriptionText.Get()->PlainText(), "");
    EXPECT_FALSE(menu.startBattleButton.Get()->IsInteractable());
    EXPECT_FALSE(menu.createRoomButton.Get()->IsInteractable());
    EXPECT_TRUE(menu.battleModeInfo.Get()->shownLocked);
  }
}

TEST(MultiplayerMapMenuTest, AnUnfilledDeckShowsThePopupAndStartsNothing) {
  PlayerTO player = map_testing::MapPlayer();
  trelk::game::model::PlayerHeroTO ranger;
  ranger.heroTemplateId = "ranger";
  // The ranger is unlocked but not placed in a deck. Together with the limit of 2 set below, this
  // leaves a place that the player could still fill.
  player.heroes->unlockedHeroes.Add("ranger", ranger);
  GameConfig config = map_testing::MapConfig();
  config.root->battleConfig->maxNumberHeroesPerDeck = 2;
  MapScene s(config, player);
  auto& home = s.OpenHome();
  // The entry sits under the home screen here, since confirming the popup has to open a page on
  // it.
  MultiplayerMapMenu& menu = s.BuildPvpEntry(home.Object());
  int battles = 0;
  menu.Init("slot-arena", [&](const OptText&, const OptText&, const OptText&) { ++battles; }, {});
  s.Driver().ClickButton("Battle");
  EXPECT_EQ(s.PopupMessage(), "Fill your deck first.");
  ASSERT_TRUE(s.PressPopupOk());
  EXPECT_EQ(battles, 0);
  // The whole list is compared, so the deck page must be the only page opened.
  EXPECT_EQ(home.pages, std::vector<PanelType>{PanelType::Deck});
}

TEST(MultiplayerMapMenuTest, ACollectLootEntryWithoutTheTutorialTokenStartsTheTutorial) {
  for (bool hasToken : {false, true}) {
    SCOPED_TRACE(hasToken);
    PlayerTO player = PlayerOn("loot");
    // The token bears the id of the tutorial level and is what marks it as done. It must be on the
    // player before the scene is built.
    if (hasToken) player.profile->mapTokens.push_back("solo-1");
    MapScene s(map_testing::MapConfig(), player);
    auto& home = s.OpenHome();
    MultiplayerMapMenu& menu = s.BuildPvpEntry(home.Object());
    int battles = 0;
    menu.Init("slot-arena", [&](const OptText&, const OptText&, const OptText&) { ++battles; }, {});
    s.Driver().ClickButton("Battle");
    auto* lobby = s.screens.RecordedWaiting();
    // With the token the press takes the normal road: the callback runs once and the entry opens
    // no waiting screen itself.
    if (hasToken) {
      EXPECT_EQ(battles, 1);
      EXPECT_EQ(lobby, nullptr);
      continue;
    }
    EXPECT_EQ(battles, 0);
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->values.size(), 1u);
    EXPECT_EQ(lobby->values[0].battleId, OptText("solo-1"));
    ASSERT_EQ(lobby->values[0].participants.size(), 1u);
    // The beginner entry is missing: full damage.
    EXPECT_EQ(lobby->values[0].participants[0].damageReceivedPercentage, 100);
    EXPECT_EQ(s.Connection().selectedMapLevelTemplateId, OptText("solo-1"));
    // The node stays the one that was pressed, node-loot, although the level started is solo-1.
    // The two selections on the connection do not match each other here.
    EXPECT_EQ(s.Connection().selectedWorldMapNodeId, OptText("node-loot"));
    EXPECT_FALSE(s.HomeOpen());
  }
}

// ---------------------------------------------------------------- level item

TEST(MapLevelScrollItemTest, ACompletedBossLevelKeepsItsBossIconAndOtherLevelsShowTheTick) {
  // The tick depends only on completion. The icon is hidden in one case alone, a completed level
  // without a boss.
  struct Case {
    const char* name;
    bool boss, completed;
    bool icon, tick;
  };
  const Case cases[] = {
      {"boss completed", true, true, true, true},
      {"plain completed", false, true, false, true},
      {"plain open", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfig config = map_testing::MapConfig();
    auto& level = *config.mapLevels.Find("coop-1");
    if (c.boss) {
      // A boss level needs both parts: the win condition that makes it one, and a boss unit whose
      // profile icon replaces the mode icon.
      level.winCondition = trelk::simulation::wins::KillBosses();
      trelk::gameconfig::NPCTrelkUnit unit;
      unit.bossProfileIcon = "boss_mossjaw";
      level.bossTrelk.push_back(unit);
    }
    PlayerTO player = map_testing::MapPlayer();
    // A level counts as completed when the player's tokens contain its id.
    if (c.completed) player.profile->mapTokens.push_back("coop-1");
    MapScene s(config, player);
    auto& o = s.scene.ui.Add("Level", nullptr, {0, 0}, {300, 80}).Object();
    auto& item = o.AddComponent<MapLevelScrollItem>();
    item.battleModeIcon = &s.scene.ui.AddImage("ModeIcon", &o, {-100, 0}, {40, 40});
    item.completedTick = &s.scene.ui.Add("Tick", &o, {100, 0}, {40, 40}).Object();
    item.button = &s.scene.ui.AddButton("Pick", &o, "Pick", {0, 0}, {120, 40});
    auto& name = s.scene.ui.Add("Name", &o, {0, 30}, {200, 30}).Object().AddComponent<platform::ui::Label>();
    item.mapNameText = &name;
    // The context has to be handed over before InitMapLevel, which looks up the level and the
    // player's tokens.
    item.InitDependencies(*s.scene.context);
    std::vector<std::string> picked;
    item.InitMapLevel("coop-1", [&picked](const std::string& id) { picked.push_back(id); });
    EXPECT_EQ(item.battleModeIcon.Get()->Object().ActiveSelf(), c.icon);
    EXPECT_EQ(item.completedTick.Get()->ActiveSelf(), c.tick);
    EXPECT_EQ(item.levelCompleted, c.completed);
    if (c.boss) {
      ASSERT_NE(item.battleModeIcon.Get()->GetSprite(), nullptr);
      EXPECT_EQ(item.battleModeIcon.Get()->GetSprite()->name, "boss_mossjaw");
    }
    // Completion does not lock a level, so a finished one can still be picked again.
    EXPECT_TRUE(item.unlocked());
    s.Driver().ClickButton("Pick");
    EXPECT_EQ(picked, std::vector<std::string>{"coop-1"});
  }
}

}  // namespace

// ---------------------------------------------------------------- node item

namespace {

// A node entry unlocked by a flag.
class FlagNodeItem final : public WorldMapNodeScrollItem {
 public:
  // Only reports the flag. Setting it changes nothing on screen until the item is refreshed.
  bool IsUnlocked() const override { return open; }
  bool ContainsMapLevel(const std::string& level) const override {
    // Checks the node first, so an item that has not been given one answers false instead of
    // reading through null.
    return worldMapNode && worldMapNode->mapLevelTemplateId == level;
  }
  bool open = false;
};

TEST(WorldMapNodeScrollItemTest, OnlyAnUnlockedNodeAnswersItsClickAndTheLockSwapsTheLooks) {
  MapScene s;
  auto& o = s.scene.ui.Add("Node", nullptr, {0, 0}, {300, 200}).Object();
  FlagNodeItem& item = o.AddComponent<FlagNodeItem>();
  item.button = &s.scene.ui.AddButton("Go", &o, "Go", {0, -60}, {120, 40});
  item.mapImage = &s.scene.ui.AddImage("Map", &o, {0, 30}, {200, 100});
  item.mapImage.Get()->SetRaycastTarget(false);
  item.lockedMaterial = "Greyscale";
  item.lockedOnlyObjects.emplace_back(&s.scene.ui.Add("Padlock", &o, {100, 60}, {30, 30}).Object());
  // The same image is listed for colouring and is also the one that takes the locked material, so
  // both effects must be able to stand on it together.
  item.mapColouredGraphics.emplace_back(item.mapImage.Get());
  item.InitDependencies(*s.scene.context);
  std::vector<std::string> clicked;
  item.Init("node-arena", [&clicked](const std::string& id) { clicked.push_back(id); });
  EXPECT_FALSE(item.unlocked());
  EXPECT_TRUE(item.lockedOnlyObjects[0].Get()->ActiveSelf());
  EXPECT_EQ(item.mapImage.Get()->Material(), "Greyscale");
  // The map's colour is applied while the node is locked too; the lock changes the material and
  // not the colour.
  EXPECT_EQ(item.mapImage.Get()->GetColor(), ColorX::FromHex("#3366CC"));
  s.Driver().ClickButton("Go");
  EXPECT_TRUE(clicked.empty());
  item.open = true;
  // Reads the flag again and updates the looks. The click callback from Init stays in place, so
  // the press below needs no second Init.
  item.Refresh();
  EXPECT_FALSE(item.lockedOnlyObjects[0].Get()->ActiveSelf());
  EXPECT_EQ(item.mapImage.Get()->Material(), "");
  s.Driver().ClickButton("Go");
  // Exactly one entry means that the press made while locked was dropped, not kept for later.
  EXPECT_EQ(clicked, std::vector<std::string>{"node-arena"});
  EXPECT_TRUE(item.ContainsMapLevel("arena-1"));
}

}  // namespace
