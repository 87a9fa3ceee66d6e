// The battle slots over the home screen, in the built-in content and its
// English: the PvP map page as the home screen shows it, a column of slot
// rows locked and counting down, the reward of a mode's reset (pending,
// ready, collected), and the special event's row in each of its looks (none,
// in preparation, playable, locked by league).
#include <memory>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/templates.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "ui/animation/expiry_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;

// 10 March 2026, a little after noon.
constexpr int64_t kNowMs = 1773144000000 + 17 * 60 * 1000;

// Page borrows the configuration of Playable; Locked, Active and Expiry draw a column of three
// rows; the last four draw the event's row alone.
enum class Case { Page, Locked, Active, Expiry, NoEvent, Preparation, Playable, League };

struct Shot {
  const char* file;
  Case kind;
};

// An event slot with one festival node: the brawl's arena, for a few days.
void AddEvent(gameconfig::GameConfig& config, Case kind) {
  // The modes start afresh daily.
  for (auto& [id, node] : config.worldNodes) node.resetPeriodMins = 24 * 60;
  // Only this case gives the nodes an expiry reward, 25 coins each; the collecting row below plays
  // the same 25.
  if (kind == Case::Expiry) {
    for (auto& [id, node] : config.worldNodes) {
      trelk::game::model::Currency coins;
      coins.currencyTemplateId = "Coins";
      coins.amount = 25;
      node.rewardsForExpiry = {coins};
    }
  }
  // The shields the league's lock shows.
  for (auto& [id, league] : config.leagues) league.icon = "league_" + id;
  if (kind == Case::Locked) {
    // Each locked its own way: the slot's league, its heroes, the node's league.
    if (auto* slot = config.battleSlots.Find("slot-bastion")) slot->requiredLeague = "silver";
    // SetUpPlayer unlocks at most three heroes, so a requirement of five is out of this player's
    // reach.
    if (auto* slot = config.battleSlots.Find("slot-graveyard")) slot->requiredNumUnlockedHeroes = 5;
    if (auto* node = config.worldNodes.Find("lair")) node->requiredLeague = "gold";
  }
  // The settings above still apply in this case; only the festival and its slot are left out.
  if (kind == Case::NoEvent) return;
  const auto* arena = config.worldNodes.Find("arena");
  if (arena == nullptr) return;
  // A copy, so the arena stays as it is and the festival inherits everything set on the nodes
  // above, the daily reset included.
  gameconfig::WorldMapNode festival = *arena;
  festival.id = "festival";
  // Dates are day first. Against kNowMs, 10 March, a start on the 11th lies ahead while one on the
  // 9th has passed, and both runs end on the 14th.
  festival.startTime = kind == Case::Preparation ? "11/03/2026" : "09/03/2026";
  festival.endTime = "14/03/2026";
  // Two days, 172,800,000 ms: for a start on 11 March the preparation reaches back to 9 March, so
  // 10 March falls inside it.
  festival.prepareTimeMS = 2 * 24 * 3600 * 1000;
  if (kind == Case::League) festival.requiredLeague = "gold";
  config.worldNodes.Add("festival", festival);
  gameconfig::BattleSlotTemplate slot;
  slot.battleSlotId = "slot-festival";
  // The slot has time-limited nodes and no rotation, so SetUpPlayer gives the player no entry for
  // it.
  slot.timeLimitedWorldMapNodes = {"festival"};
  slot.sortOrder = 99;
  config.battleSlots.Add("slot-festival", slot);
}

// Reads the scene's configuration, so it must run after AddEvent's changes have gone into the
// scene.
void SetUpPlayer(DialogScene& scene) {
  const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  auto& player = scene.player.player.GetOrCreate();
  player.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 3;
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 120;
  player.coreInfo.GetOrCreate();
  for (const auto& [id, slot] : config.battleSlots) {
    // Guards the front() below, which needs at least one node.
    if (slot.rotationWorldMapNodes.empty()) continue;
    trelk::game::model::BattleSlotTO entry;
    entry.battleSlotId = id;
    entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
    profile.battleSlots.Add(id, entry);
  }
  // The modes began at different times: their countdowns differ.
  int64_t startedAgo = 3 * 60 * 1000;
  for (const auto& [id, node] : config.worldNodes) {
    // Several nodes may share a mode; the first one met sets its start, and the later ones neither
    // replace it nor move startedAgo on.
    if (profile.battleModeProgress.Contains(node.battleMode)) continue;
    trelk::game::model::BattleModeProgressTO progress;
    progress.battleMode = node.battleMode;
    progress.initialStartTime = kNowMs - startedAgo;
    // The modes began 3, 50, 97 minutes ago and so on; with a reset every 1,440 minutes that
    // leaves 1,437, 1,390 and 1,343.
    startedAgo += 47 * 60 * 1000;
    profile.battleModeProgress.Set(node.battleMode, progress);
  }
  int heroes = 3;
  trelk::game::model::HeroDeck deck;
  for (const auto& [id, hero] : config.heroes) {
    // Short-circuiting makes only player heroes use up the count, so the first three of them are
    // unlocked, whatever other heroes lie between.
    if (!hero.isPlayerHero || heroes-- <= 0) continue;
    player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero.CreateNewPlayerHero(1));
    deck.heroes.push_back(id);
  }
  profile.decks.Add(0, deck);
}

// A box over the dimmed home screen, holding rows in a column.
GameObject& Box(DialogScene& scene, float height) {
  platform::ui::RectTransform& dim = platform::ui::CreateUiObject(*scene.dialogs, "Dim");
  dim.Stretch();
  dim.Object().AddComponent<platform::ui::Image>().SetColor({0.04f, 0.06f, 0.14f, 0.8f});
  platform::ui::RectTransform& box = platform::ui::CreateUiObject(dim.Object(), "Box");
  // Both anchors sit at the parent's centre, so the size delta below is the box's actual size.
  box.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  box.SetSizeDelta({600, height});
  platform::ui::VerticalLayoutGroup& column = box.Object().AddComponent<platform::ui::VerticalLayoutGroup>();
  column.SetSpacing(14);
  column.SetChildAlignment(platform::ui::TextAnchor::MiddleCenter);
  // With control and expansion off the column only places the rows, which keep their own sizes.
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  return box.Object();
}

void Draw(DialogScene& scene, Case kind) {
  GlobalContext& context = *scene.context;
  TemplatePool& pool = *context.templatePool;
  AbstractMainDialog* home = scene.root->GetMainDialog();
  if (kind == Case::Page) {
    // The page button of the home screen's menu bar.
    if (auto* dialog = dynamic_cast<MainDialog*>(home)) dialog->ToPanel(PanelType::Tournament);
    return;
  }
  if (kind == Case::Locked || kind == Case::Active || kind == Case::Expiry) {
    // Three rows of 104 and two gaps of 14, the spacing set in Box: 340.
    GameObject& box = Box(scene, 3 * 104 + 28);
    const std::vector<std::string> slots =
        kind == Case::Locked ? std::vector<std::string>{"slot-bastion", "slot-graveyard", "slot-lair"}
                             : std::vector<std::string>{"slot-meadow", "slot-quarry", "slot-marsh"};
    int index = 0;
    for (const std::string& id : slots) {
      GameObject& row = pool.LoadTemplate(BattleSlotSelector::kTemplatePath)->Instantiate(&box);
      auto* selector = row.GetComponent<BattleSlotSelector>();
      if (selector == nullptr) continue;
      selector->InitDependencies(context);
      selector->Init(id, {});
      ExpiryAnimation* expiry = selector->activeState.expiryAnimation.Get();
      // The first row waits for its reset; the second's is up; the third's
      // is being collected.
      if (kind == Case::Expiry && expiry != nullptr && index++ > 0) {
        // The test above has already advanced index: the first row saw 0 and was left out, the
        // second arrives with 2 and the third with 3, so only the third plays the collection.
        expiry->Stop();
        expiry->ShowRewardsReady(selector->activeState.rewards);
        if (index == 3) expiry->PlayRewardAnimation({CurrencyChange(CurrencyType::Coins, 100, 125)}, 1, {});
      }
    }
    return;
  }
  GameObject& box = Box(scene, 104);
  GameObject& row = pool.LoadTemplate(SpecialEventDisplayer::kTemplatePath)->Instantiate(&box);
  if (auto* event = row.GetComponent<SpecialEventDisplayer>()) {
    event->InitDependencies(context);
    event->Init({});
  }
}

}  // namespace

int WriteSlotScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {{"PvPMapPanel", Case::Page},
                                   {"BattleSlotSelector-locked", Case::Locked},
                                   {"BattleSlotSelector-active", Case::Active},
                                   {"BattleSlotSelector-expiry", Case::Expiry},
                                   {"SpecialEvent-none", Case::NoEvent},
                                   {"SpecialEvent-preparation", Case::Preparation},
                                   {"SpecialEvent-playable", Case::Playable},
                                   {"SpecialEvent-league", Case::League}};
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    AddEvent(setup.config, shot.kind == Case::Page ? Case::Playable : shot.kind);
    DialogScene scene(std::move(setup));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    common::ServerTime& clock = scene.context->serverTime;
    // Sets the clock to kNowMs exactly, the moment the festival's dates and the modes' start times
    // are laid out around.
    clock.serverTimeMsOffset += kNowMs - clock.NowMs();
    SetUpPlayer(scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    // The home screen gets its opening frames before Draw puts anything over it, and Draw's rows
    // get the next 30.
    scene.Step(30);
    Draw(scene, shot.kind);
    scene.Step(30);
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    // One more frame runs after closing, while the scene and the renderer still exist.
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
