/*
 * Exercises the multiplayer page with a real config and a player whose slots, mode progress and
 * deck are filled in by a shared fixture. Most tests put the page on the home screen themselves
 * through the fixture's Open, while the last reaches it through the navigation button. They then
 * change the player or click, step the scene, and read the rows, the slot entry, the trophy bar
 * and the recorded server commands. The scene has to be stepped between an action and its delayed
 * effects.
 */
#include "screens/progress/pvp_map_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "net/rooms/lobby_screens.h"
#include "net/social/testing/social_fixture.h"
#include "player/player_services.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/templates.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/league_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/map_items.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::gameconfig::GameConfig;

// Built-in content with two edits the tests rely on: a tie in sort order and a level that two
// slots can offer.
GameConfig Content() {
  trelk::wiring::RegisterClientTypes();
  GameConfig c = trelk::content::BuildGameConfig();
  // Quarry and marsh tie on sort order: their ids decide.
  c.battleSlots.Find("slot-marsh")->sortOrder = 2;
  // The meadow's slot also rotates to the quarry.
  c.battleSlots.Find("slot-meadow")->rotationWorldMapNodes.push_back("quarry");
  return c;
}

home_testing::HomeSceneOptions Options(const GameConfig& config) {
  home_testing::HomeSceneOptions options;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(config).label) {
    if (label.translation) options.translations[key] = *label.translation;
  }
  return options;
}

class PvPMapTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so config_ is complete before home is made
  // from it.
  PvPMapTest() : config_(Content()), home(Options(config_), config_) {
    // The map entry comes with the home screen's battle pages, of which the
    // scene has stand-ins: only the entry is taken.
    trelk::templates::RegisterMapTemplates(battlePages_);
    std::shared_ptr<const platform::engine::Template> entry = battlePages_.Load(trelk::templates::kMultiplayerMapMenuPath);
    // The lambda holds the shared pointer by value, which keeps the template alive for as long as
    // it stays registered.
    home.scene.templates.Register(trelk::templates::kMultiplayerMapMenuPath,
                                  [entry](platform::engine::Engine& e, GameObject* parent) -> GameObject& {
                                    return entry->Instantiate(e, parent);
                                  });
    trelk::templates::progress::RegisterSlotTemplates(home.scene.templates);
    // The context is given the address of a member, which records the commands sent so that tests
    // can inspect them. The destructor undoes this.
    home.scene.context->BindGameRpcService(&rpc);
    auto& player = home.Player();
    auto& profile = player.profile.GetOrCreate();
    profile.currentLeague = "bronze";
    // Matches the 50 that the trophy test expects the bar to settle on.
    profile.totalTrophyScore = 50;
    // In reverse, so that only the page's order puts them right.
    std::vector<std::string> ids;
    for (const auto& [id, slot] : config_.battleSlots) ids.push_back(id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      trelk::game::model::BattleSlotTO slot;
      slot.battleSlotId = *it;
      // Each slot starts on the first node of its rotation, so slot-meadow offers the meadow
      // although it can also rotate to the quarry.
      slot.worldMapNodeId = config_.battleSlots.Find(*it)->rotationWorldMapNodes.front();
      profile.battleSlots.Add(*it, slot);
    }
    const int64_t now = home.scene.context->serverTime.GetCurrentTimeLongMs();
    for (const auto& [id, node] : config_.worldNodes) {
      trelk::game::model::BattleModeProgressTO progress;
      progress.battleMode = node.battleMode;
      // Every mode starts at the current server time, so a mode with a reset period has that whole
      // period ahead of it. The countdown test depends on this.
      progress.initialStartTime = now;
      profile.battleModeProgress.Set(node.battleMode, progress);
    }
    for (const auto& [id, hero] : config_.heroes) {
      // Takes the first hero a player can own, puts it alone in deck 0 and stops. A filled deck is
      // needed, since with an empty one the room button brings up a message instead.
      if (!hero.isPlayerHero) continue;
      player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero.CreateNewPlayerHero(1));
      trelk::game::model::HeroDeck deck;
      deck.heroes = {id};
      profile.decks.Add(0, deck);
      break;
    }
  }

  PvPMapPanel& Open() {
    // Builds the page by hand under the open home screen. The league button and its trophy bar are
    // attached before the page is initialised, and enabling comes last, so the page starts with
    // all its parts in place.
    MainDialog& dialog = home.Open();
    GameObject& made = home.scene.context->templatePool->LoadTemplate(PvPMapPanel::kTemplatePath)->Instantiate(&dialog.Object());
    PvPMapPanel& page = *made.GetComponent<PvPMapPanel>();
    // The league button the page animates.
    ui::RectTransform& rt = ui::CreateUiObject(made, "League");
    league = &rt.Object().AddComponent<LeagueDialogOpener>();
    auto& display = rt.Object().AddComponent<LeagueDisplay>();
    GameObject& bar = home.scene.context->templatePool->LoadTemplate(trelk::templates::kUpgradeBarPath)->Instantiate(&rt.Object());
    display.trophyBar = bar.GetComponent<UpgradeBar>();
    league->leagueDisplay = &display;
    page.leagueDialogOpener = league;
    page.InitCanvas();
    page.InitDialogPanel(*home.scene.context, dialog);
    page.SetEnabled(true);
    home.Step(30);
    return page;
  }

  // Lists the slots in row order, leaving out references that are empty and rows that are switched
  // off, such as ones kept for reuse.
  std::vector<std::string> Shown(PvPMapPanel& page) {
    std::vector<std::string> ids;
    for (const auto& ref : page.battleSlotSelectorItems) {
      if (BattleSlotSelector* s = ref.Get(); s && s->Object().ActiveSelf()) ids.push_back(s->battleSlotId());
    }
    return ids;
  }

  // rpc is declared after home and so is destroyed before it. Unbinding here, before any member
  // goes, keeps the context from holding a dangling pointer.
  ~PvPMapTest() override { home.scene.context->UnbindGameRpcService(); }

  GameConfig config_;
  platform::engine::TemplateRegistry battlePages_;
  home_testing::HomeScene home;
  social_testing::RecordingRpcService rpc;
  // Set by Open, so it stays null in a test that reaches the page through the home screen.
  LeagueDialogOpener* league = nullptr;
};

TEST_F(PvPMapTest, SlotsAreListedBySortOrderThenIdAndTheFirstPlayableIsShown) {
  PvPMapPanel& page = Open();
  // Marsh and quarry both have sort order 2, and "slot-marsh" sorts before "slot-quarry". The
  // player's slots were added in reverse, so this order is the page's own work.
  EXPECT_EQ(Shown(page), (std::vector<std::string>{"slot-meadow", "slot-marsh", "slot-quarry", "slot-bastion",
                                                   "slot-graveyard", "slot-arena", "slot-lair"}));
  EXPECT_EQ(page.selectedBattleSlot, page.GetFirstUnlockedBattleSlot());
  ASSERT_NE(page.multiplayerMapMenu.Get(), nullptr);
  EXPECT_EQ(page.multiplayerMapMenu.Get()->battleSlotId, page.selectedBattleSlot);
  // A tap on a row shows that slot's entry.
  BattleSlotSelector* marsh = page.battleSlotSelectors["slot-marsh"].Get();
  ASSERT_NE(marsh, nullptr);
  home.scene.ui.driver.Click(marsh->Object());
  EXPECT_EQ(page.selectedBattleSlot, "slot-marsh");
  EXPECT_EQ(page.multiplayerMapMenu.Get()->battleSlotId, "slot-marsh");
  // Refreshed, the rows are reused and the choice stays.
  page.RefreshMapNodeList();
  // One row per slot, as before: a refresh that made new rows instead of reusing them would give
  // more than seven.
  EXPECT_EQ(page.battleSlotSelectorItems.size(), 7u);
  EXPECT_EQ(page.selectedBattleSlot, "slot-marsh");
}

TEST_F(PvPMapTest, ALevelOpensTheSlotThatOffersItNowElseOneThatRotatesToIt) {
  PvPMapPanel& page = Open();
  const std::string quarryLevel = config_.worldNodes.Find("quarry")->mapLevelTemplateId.value_or("");
  const std::string marshLevel = config_.worldNodes.Find("marsh")->mapLevelTemplateId.value_or("");
  // An empty level id is refused by the page, so without this check a quarry with no level would
  // fail later for a misleading reason.
  ASSERT_FALSE(quarryLevel.empty());
  // The meadow's slot comes first and rotates to the quarry; the quarry's
  // own slot offers it now.
  EXPECT_TRUE(page.OpenMenuForMapLevel(quarryLevel));
  EXPECT_EQ(page.selectedBattleSlot, "slot-quarry");
  EXPECT_EQ(page.lastPlayedBattleSlotId, "slot-quarry");
  // Once the quarry's slot moved on, only the rotation offers it.
  home.Player().profile->battleSlots.Find("slot-quarry")->worldMapNodeId = "marsh";
  // The page has to be refreshed to take up the slot's new node.
  page.RefreshMapNodeList();
  EXPECT_TRUE(page.OpenMenuForMapLevel(quarryLevel));
  EXPECT_EQ(page.selectedBattleSlot, "slot-meadow");
  EXPECT_TRUE(page.OpenMenuForMapLevel(marshLevel));
  // Two slots offer the marsh at this point, slot-quarry having just moved there. The one listed
  // first wins, which is slot-marsh by the id tie-break.
  EXPECT_EQ(page.selectedBattleSlot, "slot-marsh");
  EXPECT_FALSE(page.OpenMenuForMapLevel("no-such-level"));
  EXPECT_FALSE(page.OpenMenuForMapLevel(""));
  EXPECT_EQ(page.selectedBattleSlot, "slot-marsh");
}

TEST_F(PvPMapTest, TheTrophiesAnimateAfterAQuarterSecondOnlyWhenTheyChanged) {
  struct Case {
    int32_t previous;
    int32_t now;
    bool animates;
    // The player's own count: apart from the battle's for the tutorial,
    // which grants its trophies outside the battle.
    int32_t held;
  };
  // In the first case the bar waits at 20 and then climbs to 50. In the other two nothing changed,
  // so it shows the held 50 at once, even where the battle reported 0 before and after.
  for (const Case& c : {Case{20, 50, true, 50}, Case{50, 50, false, 50}, Case{0, 0, false, 50}}) {
    SCOPED_TRACE(c.previous);
    PvPMapPanel& page = Open();
    home.Player().profile->totalTrophyScore = c.held;
    UpgradeBar& bar = *league->leagueDisplay.Get()->trophyBar.Get();
    page.ShowBattleRewardCurrency({}, "", c.previous, c.now);
    home.Step(2);
    EXPECT_EQ(bar.currentValue(), c.animates ? c.previous : c.held);
    // Still short of the quarter second, so an animated bar has not left its starting value.
    home.StepSeconds(0.2);
    EXPECT_EQ(bar.currentValue(), c.animates ? c.previous : c.held);
    // Long enough for the rest of the delay and the whole animation.
    home.StepSeconds(2);
    // Changed: animated up to the player's count; else set there at once.
    EXPECT_EQ(bar.currentValue(), c.held);
    // Each case opens a home screen and page of its own, so this one is closed first.
    home.scene.root->CloseDialog(AbstractMainDialog::kDialogId);
    home.Step(2);
  }
}

TEST_F(PvPMapTest, TheNewLeagueShowsOnceNothingIsOnTopOfTheHomeScreen) {
  PvPMapPanel& page = Open();
  MainDialog& dialog = *home.Home();
  // Made under the home screen's parent, so it is a sibling added after it and lies on top, as a
  // dialog would.
  GameObject& cover = ui::CreateUiObject(*dialog.Object().Parent(), "Cover").Object();
  LeagueDisplay& display = *league->leagueDisplay.Get();
  const auto shown = [&display] {
    return display.leagueTemplate() ? display.leagueTemplate()->id.value_or("") : std::string();
  };
  const std::string before = shown();
  // Both changes arrive while the screen is covered. The second replaces the first, so silver is
  // not shown once the cover goes.
  page.ShowLeagueChange("silver");
  home.Step(10);
  page.ShowLeagueChange("gold");
  home.Step(10);
  EXPECT_EQ(shown(), before) << "not while a dialog covers the home screen";
  cover.Destroy();
  home.Step(2);
  EXPECT_EQ(shown(), "gold") << "the later change, once";
}

TEST_F(PvPMapTest, AnUnfilledDeckLeavesTheSlotsOffUntilThePageIsShownAgain) {
  PvPMapPanel& page = Open();
  BattleSlotSelector* meadow = page.battleSlotSelectors["slot-meadow"].Get();
  ASSERT_NE(meadow, nullptr);
  ASSERT_NE(meadow->CurrentState(), nullptr);
  ASSERT_TRUE(meadow->CurrentState()->isActive());
  // Emptied after the page is up, so the rows were already active and the click below is what
  // turns them off.
  home.Player().profile->decks.Find(0)->heroes.clear();
  ASSERT_EQ(page.selectedBattleSlot, "slot-meadow");
  ASSERT_NE(page.createRoomButton.Get(), nullptr);
  home.scene.ui.driver.Click(page.createRoomButton.Get()->Object());
  home.Step(30);
  // No room: the deck's message instead.
  EXPECT_TRUE(rpc.commands.empty());
  EXPECT_EQ(home.scene.root->FindDialog(rooms::kRoomDialogId), nullptr);
  EXPECT_FALSE(meadow->CurrentState()->isActive());
  // A longer wait shows that the rows do not come back by themselves.
  home.Step(120);
  EXPECT_FALSE(meadow->CurrentState()->isActive());
  page.SetEnabled(false);
  // Showing the page again turns the rows back on although the deck is still empty, so it is the
  // page being enabled that resets them.
  page.SetEnabled(true);
  home.Step(30);
  EXPECT_TRUE(meadow->CurrentState()->isActive());
}

// The home screen holds the page: its menu button opens it on the player's
// slots with the modes' countdowns, the ranked room button and the event.
TEST_F(PvPMapTest, TheHomeScreensPvPButtonOpensThePageWithItsSlotsRoomButtonAndEvent) {
  // Set before the home screen opens, on the config the context holds. It gives the meadow a clock
  // and leaves the quarry without one, so both kinds of row can be compared.
  home.scene.context->gameConfigHandler->config->worldNodes.Find("meadow")->resetPeriodMins = 60;
  MainDialog& dialog = home.Open();
  home.scene.ui.driver.Click(home.NavButton(PanelType::Tournament));
  home.Step(30);
  ASSERT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Tournament);
  auto* page = dynamic_cast<PvPMapPanel*>(dialog.GetPanel(PanelType::Tournament));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(*page), (std::vector<std::string>{"slot-meadow", "slot-marsh", "slot-quarry", "slot-bastion",
                                                    "slot-graveyard", "slot-arena", "slot-lair"}));

  BattleSlotSelector* meadow = page->battleSlotSelectors["slot-meadow"].Get();
  BattleSlotSelector* quarry = page->battleSlotSelectors["slot-quarry"].Get();
  ASSERT_TRUE(meadow != nullptr && quarry != nullptr);
  ASSERT_EQ(meadow->currentStateType, BattleSlotSelectorStateType::Active);
  const ui::Label* meadowTime = meadow->activeState.remainingTimeText.Get();
  ASSERT_NE(meadowTime, nullptr);
  EXPECT_TRUE(meadowTime->Object().ActiveInHierarchy());
  // The mode began at the fixture's server time and lasts 60 minutes, so practically the full hour
  // is left.
  EXPECT_EQ(meadowTime->Text(), "1 h") << "the hour the mode has left";
  EXPECT_FALSE(quarry->activeState.remainingTimeText.Get()->Object().ActiveInHierarchy())
      << "a mode that never starts afresh shows no clock";
  // Where the clock would be: the mode's kind, in place of a blank half row.
  const ui::Label* quarryKind = quarry->activeState.battleModeKindText.Get();
  ASSERT_NE(quarryKind, nullptr);
  EXPECT_TRUE(quarryKind->Object().ActiveInHierarchy());
  EXPECT_EQ(quarryKind->Text(), home.scene.context->localisationRepository->GetBattleModeName(
                                    trelk::gameconfig::BattleModeType::EssenceMine));
  EXPECT_FALSE(meadow->activeState.battleModeKindText.Get()->Object().ActiveInHierarchy())
      << "a mode with a clock shows the clock";

  // The event's row says there is none yet; the room button is labelled
  // and opens a ranked room for the chosen slot's node.
  SpecialEventDisplayer* event = page->specialEventMapMenu.Get();
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(event->Object().ActiveInHierarchy());
  EXPECT_EQ(event->lockedExplanationLabel.Get()->Text(), "New event coming soon");
  ui::Button* room = page->createRoomButton.Get();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Object().GetComponentInChildren<ui::Label>()->Text(), "Create room");
  EXPECT_EQ(page->squadButton.Get()->Object().GetComponentInChildren<ui::Label>()->Text(), "Deck");
  EXPECT_EQ(page->modeSelectButton.Get()->Object().GetComponentInChildren<ui::Label>()->Text(), "Modes");
  home.scene.ui.driver.Click(room->Object());
  home.Step(5);
  // Exactly one command, so a single click does not ask for a room twice.
  ASSERT_EQ(rpc.commands.size(), 1u);
  auto* create = dynamic_cast<CreatePrivateRoomCommand*>(rpc.commands[0].get());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->request.roomType, trelk::game::proto::PrivateRoomType::Ranked);
  // The request carries the node that the chosen slot is on, "meadow", and not the slot's id
  // "slot-meadow".
  EXPECT_EQ(create->request.worldMapNodeId, std::optional<std::string>("meadow"));
}

}  // namespace
