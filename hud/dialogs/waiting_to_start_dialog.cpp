/*
 * Runs the countdown before a battle: it fills the labels and player cards once and times the
 * intro to the battle's start. InitDependencies has to come first, since it stores the battle
 * context that later hosts the tasks. Init starts BeginCountdown, then fills the texts and,
 * through ShowPlayers, the cards. BeginCountdown waits for its services, turns the time left into
 * phase offsets and hands two tasks to the battle's host: PlayIntro, which fires the animator's
 * triggers, and the timer that receives the callback. Both are set from the same start time, but
 * neither waits for the other.
 */
#include "hud/dialogs/waiting_to_start_dialog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "presentation/views/shown_name.h"
#include "screens/cards/hero_cards.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/time_service.h"

namespace engine = platform::engine;
using engine::WeakRef;

// ---------------------------------------------------------------- a player's card

void WaitingToStartPlayerView::InitDependencies(GlobalContext& globalContext) {
  // Init reads this pointer to work out the player's shown name, so this call comes before Init,
  // as in ShowPlayers.
  texts = globalContext.localisationRepository.get();
  if (mainHeroDisplay != nullptr) mainHeroDisplay->InitDependencies(globalContext);
  for (HeroDisplay* display : heroDisplays) {
    if (display != nullptr) display->InitDependencies(globalContext);
  }
}

void WaitingToStartPlayerView::Init(const trelk::model::BattlePlayerInitTO& player) {
  const auto& deck = player.initDeckHeros;
  if (!deck.empty() && mainHeroDisplay != nullptr) mainHeroDisplay->ShowHero(deck[0].heroTemplateId.value_or(""), false);
  for (size_t i = 0; i < heroDisplays.size(); ++i) {
    HeroDisplay* display = heroDisplays[i];
    if (display == nullptr) continue;
    // Shifted by one, since deck[0] belongs to the main display. With three heroes and four
    // displays, displays 0 and 1 show deck[1] and deck[2], while 2 and 3 are switched off. The sum
    // on the left keeps an empty deck from wrapping the unsigned size, as size() - 1 would.
    const bool shown = i + 1 < deck.size();
    display->Object().SetActive(shown);
    if (shown) display->ShowHero(deck[i + 1].heroTemplateId.value_or(""), true);
  }
  // A player's name is text, never markup; a bot the battle made goes by
  // its lead hero, as it does over its hero and on the HUD.
  if (playerNameText != nullptr) {
    playerNameText->SetRichText(false);
    playerNameText->SetText(ShownPlayerName(player, texts));
  }
}

// ---------------------------------------------------------------- the dialog

void WaitingToStartDialog::InitDependencies(BattleContext& context) {
  battleContext = &context;
  GlobalContext* global = GlobalContextAbove(Object());
  // May still be null here; BeginCountdown looks it up again on each frame it waits.
  timeService = global ? global->timeService.get() : nullptr;
  taskHost = &context;
}

namespace {

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values other than EOF, and char may be signed, so each
  // byte goes through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct IntroTimes {
  double mapName = 0;    // until the teams show
  double teams = 0;      // until the battle word shows
  double disappear = 0;  // until the closing animation starts
};

// On the battle's host, so it outlives nothing but the battle; every wait is
// measured from the start, so a late frame does not push the phases back.
engine::Task<> PlayIntro(WeakRef<platform::animation::Animator> animator, engine::Engine* e, IntroTimes times) {
  const double t0 = e->GetTime().GameTime();
  // The wait still left until an offset from t0, or 0 if that moment has passed: for offset 6 with
  // 3.2 seconds gone it gives 2.8.
  auto until = [e, t0](double offset) { return std::max(0.0, t0 + offset - e->GetTime().GameTime()); };
  if (auto* a = animator.Get()) a->SetTrigger(WaitingToStartDialog::kMapNameTrigger);
  co_await engine::WaitSeconds(until(times.mapName));
  // The animator may be destroyed during a wait, so the weak reference is tested again after each
  // one.
  if (!animator) co_return;
  animator.Get()->SetTrigger(WaitingToStartDialog::kDisplayTeamsTrigger);
  co_await engine::WaitSeconds(until(times.teams));
  if (!animator) co_return;
  animator.Get()->SetTrigger(WaitingToStartDialog::kBattleReadyTrigger);
  co_await engine::WaitSeconds(until(times.disappear));
  if (!animator) co_return;
  animator.Get()->SetTrigger(WaitingToStartDialog::kDisappearTrigger);
}

}  // namespace

void WaitingToStartDialog::Init(trelk::simulation::BattleModel& model, std::function<void()> callback) {
  const trelk::model::BattleInitTO* init = model.battle.initSettings.get();
  StartTask(BeginCountdown(init ? init->startTime : 0, std::move(callback)));

  GlobalContext* global = GlobalContextAbove(Object());
  const ClientLocalisationRepository* localisation = global ? global->localisationRepository.get() : nullptr;
  const trelk::gameconfig::GameConfig* config = model.config.get();
  if (gameModeNameText != nullptr) {
    std::string name;
    if (config && init && init->worldMapNodeId && localisation) {
      if (const auto* node = config->worldNodes.Find(*init->worldMapNodeId)) {
        name = localisation->GetBattleModeName(node->battleMode);
      }
    }
    // Set even when no name was found, so that a missing node, config or localisation gives an
    // empty label and not the template's text.
    gameModeNameText->SetText(name);
  }
  if (winConditionText != nullptr) {
    std::string condition;
    const trelk::gameconfig::MapLevelTemplate* level = model.mapLevelTemplate;
    if (battleContext && level && !level->HasTutorial() && level->winCondition && model.battle.progress &&
        localisation) {
      condition = level->winCondition->GetWinConditionString(*localisation, *model.battle.progress,
                                                             model.localMappedPlayerId);
    }
    winConditionText->SetText(condition);
  }
  if (battleText != nullptr) battleText->SetText(Upper(localisation ? localisation->GetTranslation("battle") : "battle"));
  ShowPlayers(model);
}

void WaitingToStartDialog::ShowPlayers(const trelk::simulation::BattleModel& model) {
  const trelk::model::BattleInitTO* init = model.battle.initSettings.get();
  if (init == nullptr) return;
  // Teams in the order they first appear, players in list order.
  std::vector<int32_t> teamOrder;
  std::map<int32_t, std::vector<const trelk::model::BattlePlayerInitTO*>> byTeam;
  for (const auto& player : init->players) {
    auto& members = byTeam[player.teamId];
    // An empty list means the team is new. Players of teams 2, 1, 2 give teamOrder {2, 1} and two
    // members under 2; the map alone would sort the teams by id.
    if (members.empty()) teamOrder.push_back(player.teamId);
    members.push_back(&player);
  }
  // Without progress the local team is unknown and -1 is used, so a team with any other id lands
  // in the enemy column.
  const int32_t localTeam =
      model.battle.progress
          ? trelk::simulation::battle_model_helper::GetTeamId(model.localMappedPlayerId, model.battle.progress->teams)
          : -1;
  GlobalContext* global = GlobalContextAbove(Object());
  TemplateRef view = global && global->templatePool ? global->templatePool->LoadTemplate(playerViewTemplate) : nullptr;
  // A view can only come from a non-null global, so *global below needs no test of its own.
  // Without a view no cards are made, but the enemy objects are still switched.
  if (view) {
    for (int32_t team : teamOrder) {
      engine::GameObject* parent = team == localTeam ? allyPlayerViewParent : enemyPlayerViewParent;
      if (parent == nullptr) continue;
      for (const auto* player : byTeam[team]) {
        engine::GameObject& card = view->Instantiate(parent);
        auto* shown = card.GetComponent<WaitingToStartPlayerView>();
        if (shown == nullptr) continue;
        shown->InitDependencies(*global);
        shown->Init(*player);
      }
    }
  }
  for (engine::GameObject* o : enemyPlayerObjects) {
    if (o != nullptr) o->SetActive(teamOrder.size() == 2);
  }
}

engine::Task<> WaitingToStartDialog::BeginCountdown(int64_t startTime, std::function<void()> callback) {
  // The client's time service may come later than the dialog.
  while (taskHost == nullptr || timeService == nullptr) {
    co_await engine::NextFrame();
    if (timeService == nullptr) {
      if (GlobalContext* global = GlobalContextAbove(Object())) timeService = global->timeService.get();
    }
  }
  const double total = timeService->GetTimeUntilSeconds(startTime);
  const double shares = mapNameRelativeTime + teamDisplayRelativeTime + battleTextRelativeTime;
  IntroTimes times;
  // With 9 seconds left and three shares of 0.3, the teams show after 3 seconds and the battle
  // word after 6. If the shares add up to nothing, both offsets stay 0 and the division is
  // avoided.
  if (shares > 0) {
    times.mapName = mapNameRelativeTime / shares * total;
    times.teams = (mapNameRelativeTime + teamDisplayRelativeTime) / shares * total;
  }
  // Taken back from the end and not from the shares, so the closing animation has its own time
  // before the start: 8.6 of 9 seconds with the default 0.4. It goes negative when less time is
  // left, which PlayIntro turns into no wait.
  times.disappear = total - disappearAnimationSeconds;
  if (animator != nullptr) taskHost->StartTask(PlayIntro(animator, &animator->GetEngine(), times));
  // Started with or without an animator, so the callback does not depend on the intro.
  taskHost->StartTask(timeService->Timer_Routine(startTime, std::move(callback)));
}
