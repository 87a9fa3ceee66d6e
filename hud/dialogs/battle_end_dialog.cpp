/*
 * Builds the scoreboard of a two-team battle and plays its cards in, or passes straight on to the
 * result dialog for other team counts. InitDependencies binds the battle and computes its result;
 * Init then fills the score strip, the outcome texts and one card per player. The slide-in needs
 * both Init and the opening animation to be done, in either order, so both may call
 * InstantiatePlayersInfo and its flags let it start once. From there a task triggers the cards
 * pair by pair, and the proceed button ends in SwitchToBattleResult, which closes the dialog
 * before the next one opens.
 */
#include "hud/dialogs/battle_end_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_simulator.h"
#include "gameconfig/game_config.h"
#include "gameconfig/world_map.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/hud_services.h"
#include "platform/animation/animator.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "simulation/results.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"

namespace model = trelk::model;
namespace sim = trelk::simulation;

namespace {

void SetText(platform::ui::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetShown(platform::engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

const model::BattlePlayerRankTO* RankingOf(const model::BattleResultTO& result, int32_t mappedPlayerId) {
  for (const model::BattlePlayerRankTO& rank : result.rankings) {
    if (rank.mappedPlayerId == mappedPlayerId) return &rank;
  }
  return nullptr;
}

bool AnyMvp(const model::BattleResultTO& result) {
  return std::any_of(result.rankings.begin(), result.rankings.end(),
                     [](const model::BattlePlayerRankTO& r) { return r.isMVP; });
}

}  // namespace

// ---------------------------------------------------------------- the score area

void ScoreArea::InitDependencies(BattleContext& context, const model::BattleResultTO& result) {
  battleContext = &context;
  battleResult = result;
}

// Puts the local team's score left and the other team's right. A team missing from the scores
// shows 0, and without a list of team ids the right label keeps its old text.
void ScoreArea::Init(bool /*isDraw*/, int32_t teams, int32_t localPlayerTeamId) {
  if (!battleResult || battleResult->teamsScore.empty()) {
    Object().SetActive(false);
    return;
  }
  const auto scoreOf = [this](int32_t teamId) {
    const model::BattleTeamScoreTO* score = battleResult->teamsScore.Find(teamId);
    return std::to_string(score ? score->score : 0);
  };
  SetText(leftScore, scoreOf(localPlayerTeamId));
  const sim::BattleModel* battle = battleContext ? battleContext->battleModel : nullptr;
  const std::vector<int32_t>* teamIds =
      battle && battle->battle.initSettings ? &battle->battle.initSettings->teamIds : nullptr;
  if (!teamIds || teamIds->empty()) return;
  // The first listed team is the opponent unless it is the local one; then the entry at teams - 1
  // is. With ids {1, 2} and two teams, local team 2 takes id 1 from the front, while local team 1
  // takes index 1, which is id 2.
  int32_t other = teamIds->front();
  if (other == localPlayerTeamId) {
    const size_t index = static_cast<size_t>(std::max(teams - 1, 0));
    if (index >= teamIds->size()) return;
    other = (*teamIds)[index];
  }
  SetText(rightScore, scoreOf(other));
}

// ---------------------------------------------------------------- a player's card

void PlayerInfo::InitDependencies(BattleContext& context) {
  if (GlobalContext* global = GlobalContextAbove(Object())) {
    if (heroDisplay) heroDisplay->InitDependencies(*global);
    if (playerElement) playerElement->InitDependencies(*global);
    if (isMvpText && global->localisationRepository) {
      UIHelper::SetControlLabel(isMvpText, "MVP_BattleEndDialog", *global->localisationRepository);
    }
  }
  sim::BattleModel* battle = context.battleModel;
  trelks = battle && battle->battle.progress ? &battle->battle.progress->trelks : nullptr;
}

int32_t PlayerInfo::TrophiesAfter(const model::BattlePlayerInitTO& player, const model::BattleResultTO& result,
                                  bool draw) {
  // The change is added as it stands, so a loss takes trophies away only when trophiesLose is
  // negative: 10 trophies and a change of -30 give -20, shown as 0. The sum is made in 64 bits so
  // that it can't wrap before it is clamped.
  int64_t change = player.trophiesLose;
  if (draw) {
    change = player.trophiesDraw;
  } else if (sim::BattleResultHelper::IsPlayerWinner(player, result)) {
    change = player.trophiesWin;
  }
  const int64_t total = change + static_cast<int64_t>(player.currentTrophies);
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

void PlayerInfo::Init(const model::BattlePlayerInitTO& player, const model::BattleResultTO& result,
                      const model::TrelkTO* trelk, bool mvpExists, bool draw, bool isOnWinningTeam) {
  playerInit = player;
  isMVP = false;
  if (mvpExists) {
    // With an MVP in the battle, the points show for a ranked player only; an unranked one keeps
    // isMVP false.
    const model::BattlePlayerRankTO* rank = RankingOf(result, player.mappedPlayerId);
    SetShown(mpvScore, rank != nullptr);
    if (rank) {
      SetText(mpvScore, std::to_string(rank->points));
      isMVP = rank->isMVP;
    }
  } else {
    SetShown(mvpIcon, false);
    SetShown(mpvScore, false);
  }
  // Shown by the slide-in, for the MVP only.
  if (isMvpText) isMvpText->SetActive(false);

  if (heroDisplay) {
    // Only the first hero of the starting deck is shown; an empty deck, or a hero without a
    // template id, gives the empty display.
    if (!player.initDeckHeros.empty() && player.initDeckHeros.front().heroTemplateId) {
      heroDisplay->ShowHero(*player.initDeckHeros.front().heroTemplateId, false);
    } else {
      heroDisplay->ShowEmpty();
    }
  }
  if (playerElement) {
    // A bot the battle made has no name of its own: the card names it as the
    // HUD does.
    GlobalContext* global = GlobalContextAbove(Object());
    model::BattlePlayerInitTO named = player;
    named.playerName =
        ShownPlayerName(player, global != nullptr ? global->localisationRepository.get() : nullptr);
    playerElement->Init(named);
  }

  SetText(deaths, std::to_string(trelk ? trelk->GetStat(model::MVPStat::Death) : 0));
  SetText(kills, std::to_string(trelk ? trelk->GetStat(model::MVPStat::PlayerKill) : 0));
  SetText(trophyScore, std::to_string(TrophiesAfter(player, result, draw)));

  isDraw = draw;
  isAlly = isOnWinningTeam;
}

void PlayerInfo::SlideIn() {
  // A draw has its own trigger and ends here, so no MVP text or MVP animation follows it.
  if (isDraw) {
    if (animator) animator->SetTrigger(kDrawTrigger);
    return;
  }
  if (animator) animator->SetTrigger(kSlideInTrigger);
  if (isMvpText) isMvpText->SetActive(isMVP);
  if (isMVP) StartTask(MvpAfterDelay(isAlly));
}

// Runs on the card itself and waits so that the MVP trigger comes after the slide-in trigger
// rather than together with it.
platform::engine::Task<> PlayerInfo::MvpAfterDelay(bool winning) {
  co_await platform::engine::WaitSeconds(kMvpDelaySeconds);
  if (animator) animator->SetTrigger(winning ? kWinningMvpTrigger : kLosingMvpTrigger);
}

// ---------------------------------------------------------------- the dialog

std::string BattleEndDialog::ScoreAreaPathFor(const trelk::gameconfig::WorldMapNode* node) {
  // A node without a graphic of its own keeps the default strip rather than
  // none.
  if (node && node->battleModeSpriteName && node->graphicTemplate && !node->graphicTemplate->empty()) {
    return scoreAreaPath + *node->graphicTemplate;
  }
  return std::string(scoreAreaPath) + defaultScoreArea;
}

void BattleEndDialog::InitDependencies(BattleContext& context) {
  context_ = &context;
  battleUIService = dynamic_cast<BattleUIService*>(context.battleUIService);
  battleModel = context.battleModel;
  players.clear();
  if (battleModel && battleModel->battle.initSettings) players = battleModel->battle.initSettings->players;
  if (GlobalContext* global = GlobalContextAbove(Object())) {
    localisationRepository = global->localisationRepository.get();
    uiHelper = global->uiHelper.get();
    templatePool_ = global->templatePool.get();
  }
  battleResult = battleModel && context.battleRepositoryFactory
                     ? BattleResultOf(*battleModel, *context.battleRepositoryFactory)
                     : model::BattleResultTO{};
  worldMapNode = nullptr;
  const sim::BattleConfigHandler* config =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  if (config && config->config && battleModel && battleModel->battle.initSettings &&
      battleModel->battle.initSettings->worldMapNodeId) {
    worldMapNode = config->config->worldNodes.Find(*battleModel->battle.initSettings->worldMapNodeId);
  }
  if (openingAnimator) {
    // The handler holds the dialog weakly, since the event may still come when the dialog is gone.
    platform::engine::WeakRef<BattleEndDialog> self = this;
    openingAnimator->SetEventHandler(kOpenedEvent, [self] {
      BattleEndDialog* dialog = self.Get();
      if (!dialog) return;
      // Remembered for an opening that ends before Init has made the cards: the call below then
      // does nothing, and Init starts the slide-in itself.
      dialog->opened_ = true;
      dialog->InstantiatePlayersInfo();
    });
  }
}

PlayerInfo* BattleEndDialog::MakeCard(const std::string& path, platform::engine::GameObject* column) {
  TemplateRef made = templatePool_ && column ? templatePool_->LoadTemplate(path) : nullptr;
  if (!made) return nullptr;
  platform::engine::GameObject& o = made->Instantiate(column);
  return o.GetComponent<PlayerInfo>();
}

void BattleEndDialog::Init(BattleContext& context) {
  // The same context isn't bound again, which keeps a battleResult that was put in after
  // InitDependencies.
  if (context_ != &context) InitDependencies(context);
  // A dialog shown again starts over with fresh cards.
  if (initialised_) {
    for (PlayerInfo* card : allies) card->Object().Destroy();
    for (PlayerInfo* card : enemies) card->Object().Destroy();
    if (scoreArea) scoreArea->Object().Destroy();
    allies.clear();
    enemies.clear();
    scoreArea = nullptr;
    // A slide-in still waiting would resume on the refilled columns and trigger the new cards a
    // second time.
    StopAllTasks();
    initialised_ = false;
    // opened_ is left as it is: once the opening has played, the fresh cards slide in at the end
    // of this call.
    slidIn_ = false;
  }
  const model::BattleInitTO* init = battleModel ? battleModel->battle.initSettings.get() : nullptr;
  // Leaves initialised_ false, so an opening event that still arrives starts no slide-in.
  if (!init || init->teamIds.size() != static_cast<size_t>(teamsICanHandle)) {
    SwitchToBattleResult();
    return;
  }
  const ClientLocalisationRepository* words = localisationRepository;
  // Without a localisation repository the key itself is shown.
  const auto translate = [words](const char* key) { return words ? words->GetTranslation(key) : std::string(key); };
  SetText(matchOverText, translate("MatchOver_TimeUpDialog"));

  const auto& teams = battleModel->battle.progress->teams;
  // The running battle's team comes first; a negative id from that lookup falls back to the team
  // given at the start.
  const auto teamOf = [&teams](const model::BattlePlayerInitTO& p) {
    const int32_t team = sim::battle_model_helper::GetTeamId(p.mappedPlayerId, teams);
    return team >= 0 ? team : p.teamId;
  };
  const int32_t localTeamId = sim::battle_model_helper::GetTeamId(battleModel->localMappedPlayerId, teams);
  const int32_t winnerTeamId = battleResult.winnerTeamId;
  // Winner id 0 stands for a draw, so both sides then get the same text.
  const bool isDraw = winnerTeamId == 0;

  if (!battleResult.teamsScore.empty() && scoreAreaParent && templatePool_) {
    if (TemplateRef area = templatePool_->LoadTemplate(ScoreAreaPathFor(worldMapNode))) {
      platform::engine::GameObject& o = area->Instantiate(scoreAreaParent);
      o.SetName("ScoreArea");
      scoreArea = o.GetComponent<ScoreArea>();
      if (scoreArea) {
        scoreArea->InitDependencies(context, battleResult);
        scoreArea->Init(isDraw, teamsICanHandle, localTeamId);
      }
    }
  }
  const bool mvpExists = AnyMvp(battleResult);
  if (proceedButton && localisationRepository) {
    UIHelper::SetControlLabel(&proceedButton->Object(), "Exit_BattleResultDialog", *localisationRepository);
  }

  if (isDraw) {
    SetText(leftResultText, translate("NumDraws_PlayerProfile"));
    SetText(rightResultText, translate("NumDraws_PlayerProfile"));
  } else {
    const bool won = winnerTeamId == localTeamId;
    SetText(leftResultText, translate(won ? "NumWins_PlayerProfile" : "NumLosses_PlayerProfile"));
    SetText(rightResultText, translate(won ? "NumLosses_PlayerProfile" : "NumWins_PlayerProfile"));
  }

  for (const model::BattlePlayerInitTO& player : players) {
    const bool ally = teamOf(player) == localTeamId;
    // The local team takes the left column and losingPlayerInfoTemplate even when it has won; the
    // outcome reaches the card through the last argument of its Init.
    PlayerInfo* card = ally ? MakeCard(losingPlayerInfoTemplate, leftSide) : MakeCard(winningPlayerInfoTemplate, rightSide);
    if (!card) continue;
    (ally ? allies : enemies).push_back(card);
    card->InitDependencies(context);
    card->Init(player, battleResult, battleModel->GetTrelkForPlayer(player.mappedPlayerId), mvpExists, isDraw,
               teamOf(player) == winnerTeamId);
  }

  if (proceedButton) {
    // Init may run again on the same button, and a second listener would stay beside the first.
    proceedButton->onClick.RemoveAllListeners();
    platform::engine::WeakRef<BattleEndDialog> self = this;
    proceedButton->onClick.AddListener([self] {
      if (BattleEndDialog* dialog = self.Get()) dialog->SwitchToBattleResult();
    });
  }
  initialised_ = true;
  // Without an opening to wait for, or when it is already over, slide now.
  if (!openingAnimator || opened_) InstantiatePlayersInfo();
}

void BattleEndDialog::InstantiatePlayersInfo() {
  // Both the opening event and Init get here; a call before the cards exist, or after the slide-in
  // has begun, does nothing.
  if (!initialised_ || slidIn_) return;
  slidIn_ = true;
  // An empty ally column still gives the enemies their pace.
  const double delay = kSlideInSeconds / static_cast<double>(std::max<size_t>(allies.size(), 1));
  StartTask(SlideInPlayers(delay));
}

platform::engine::Task<> BattleEndDialog::SlideInPlayers(double delay) {
  // The pace comes from the ally column alone: 2 allies give 0.25 s a step, so 4 enemies take 1 s.
  // Each index starts one card on either side, and the shorter column simply drops out.
  const size_t count = std::max(allies.size(), enemies.size());
  for (size_t i = 0; i < count; ++i) {
    co_await platform::engine::WaitSeconds(delay);
    if (i < allies.size()) allies[i]->SlideIn();
    if (i < enemies.size()) enemies[i]->SlideIn();
  }
}

void BattleEndDialog::SwitchToBattleResult() {
  // The button and Init can both lead here; the flag lets only the first call close the dialog and
  // open the result.
  if (proceeded_) return;
  proceeded_ = true;
  // Taken before Close, which ends this dialog by destroying it, so the last line reads a local
  // and no member.
  platform::engine::WeakRef<BattleUIService> service = battleUIService;
  Close();
  if (BattleUIService* s = service.Get()) s->ShowResultDialog();
}
