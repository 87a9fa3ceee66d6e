/*
 * Shows the result of a battle, has it verified where needed, and then leads home or into another
 * battle. After InitDependencies, LoadFinalResult decides the way: a verified result goes straight
 * to DisplayBattleResult, another one goes through the verifier, whose callbacks end in
 * DisplayBattleResult or, on failure, in ShowUnverified. The member shownResult is set on display
 * and tells OnEnable and the waiting task whether an answer has come. Both exits run through
 * LeaveBattle, so they copy what they need from the battle first.
 */
#include "hud/dialogs/battle_result_dialog.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_recording.h"
#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "hud/battle_hud.h"
#include "hud/controls/hud_services.h"
#include "hud/controls/tutorial_indicator.h"
#include "hud/dialogs/result_rewards.h"
#include "modes/tutorial/tutorial_machine.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "screens/home/main_dialog.h"
#include "screens/home/map_panel.h"
#include "screens/home/map_stand_ins.h"
#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/transitions.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/heroes/hero_display.h"

using platform::engine::GameObject;
using trelk::model::BattlePlayerInitTO;
using trelk::model::BattleResultTO;
using trelk::model::BattleRewardType;

namespace {

bool Holds(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Forwards every call to the battle's backend and keeps the single-player
// reply's rewarded currencies, which the verifier's verdict leaves out. It
// sits on the battle's context, whose poll task may call it after the screen
// is gone; the reply's list is shared for the same reason.
class SinglePlayerReplyTap final : public platform::engine::Component, public IBattleBackend {
 public:
  // May be called again on the same component, pointing it at another screen's list; a request
  // already sent keeps the list it was sent with. The backend is not owned and has to be bound
  // before any call is forwarded.
  void Bind(IBattleBackend& backend, std::shared_ptr<std::vector<trelk::game::model::Currency>> rewards) {
    backend_ = &backend;
    rewards_ = std::move(rewards);
  }
  void SendBattleReady(const trelk::game::proto::ReqBattleReady& request,
                       std::function<void(trelk::game::proto::BattleReadyRespStatus)> reply) override {
    backend_->SendBattleReady(request, std::move(reply));
  }
  void VerifyBattleResult(
      const trelk::game::proto::ReqVerifyBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifyBattleResult>&)> reply) override {
    backend_->VerifyBattleResult(request, std::move(reply));
  }
  void VerifySinglePlayerBattleResult(
      const trelk::game::proto::ReqVerifySinglePlayerBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>&)> reply)
      override {
    // The handler carries its own share of the list and no `this`, so it can run after this
    // component is gone or bound anew.
    backend_->VerifySinglePlayerBattleResult(
        request, [rewards = rewards_, reply = std::move(reply)](
                     const std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>& answer) {
          // Cleared first, so a missing or refused answer leaves no currencies from an earlier
          // one. The list is filled before `reply` runs, because the dialog reads it from within
          // that reply.
          rewards->clear();
          if (answer && answer->result) *rewards = answer->rewardedCurrencies;
          reply(answer);
        });
  }
  void Poll() override { backend_->Poll(); }
  void SetSilentMode(bool silent) override { backend_->SetSilentMode(silent); }

 private:
  IBattleBackend* backend_ = nullptr;
  std::shared_ptr<std::vector<trelk::game::model::Currency>> rewards_;
};

}  // namespace

// ---------------------------------------------------------------- hero slot

void BattleResultPlayerHeroDisplay::InitDependencies(GlobalContext& globalContext) {
  global_ = &globalContext;
  if (UIHeroController* c = uiHeroController.Get()) c->InitDependencies(globalContext);
  if (GameObject* mvp = mvpObjects.Get()) mvp->SetActive(false);
  if (platform::ui::Label* text = mvpText.Get(); text != nullptr && globalContext.localisationRepository != nullptr) {
    text->SetText("<b>" + globalContext.localisationRepository->GetTranslation("MVP_BattleEndDialog") + "</b>");
  }
}

// Fills one slot with the player's hero at heroIndex. An index past the deck changes no hero, yet
// the name, colour and icon are still set.
void BattleResultPlayerHeroDisplay::ShowPlayerHero(const BattlePlayerInitTO& player, bool playerWon, size_t heroIndex,
                                                   bool showName) {
  UIHeroController* controller = uiHeroController.Get();
  if (heroIndex < player.initDeckHeros.size()) {
    const auto& hero = player.initDeckHeros[heroIndex];
    shownHeroId = hero.heroTemplateId.value_or("");
    if (controller != nullptr) controller->ShowHero(shownHeroId, hero.skinId.value_or(""));
  }
  if (showName) {
    if (platform::ui::Label* name = playerNameText.Get()) {
      // Another player's name: shown as typed, never read as markup.
      const GlobalContext* global = global_.Get();
      const std::string typed = ShownPlayerName(
          player, global != nullptr ? global->localisationRepository.get() : nullptr);
      // Escaping is for a label that reads markup; on a plain one the escapes themselves would be
      // seen.
      name->SetText(name->RichText() ? platform::ui::EscapeRichText(typed) : typed);
    }
  }
  // 1 is the full grey value. A draw arrives here as playerWon false and is greyed like a loss.
  greyscale = playerWon ? 0.0f : 1.0f;
  if (controller != nullptr) {
    if (UIMeshAnimated* mesh = controller->uiHeroModel.Get()) {
      if (platform::render::Material* m = mesh->FadeMaterial()) m->SetFloat("_Greyscale", greyscale);
    }
    if (playerWon) {
      if (platform::animation::Animator* a = controller->hero3DAnimator()) a->SetTrigger("level-up");
    }
  }
  if (SpriteOverrider* icon = mvpIcon.Get()) icon->SetUseOverrideSprite(!playerWon);
}

void BattleResultPlayerHeroDisplay::SetMVP(bool isMVP) {
  GameObject* mvp = mvpObjects.Get();
  if (mvp == nullptr) return;
  mvp->SetActive(isMVP);
  if (isMVP) {
    if (auto* animation = mvp->GetComponent<SimpleTransformAnimation>()) animation->Play();
  }
}

bool BattleResultPlayerHeroDisplay::IsMVPShown() const {
  const GameObject* mvp = mvpObjects.Get();
  return mvp != nullptr && mvp->ActiveSelf();
}

void BattleResultPlayerHeroDisplay::Hide() {
  if (platform::ui::Label* name = playerNameText.Get()) name->SetText("");
  if (UIHeroController* c = uiHeroController.Get()) c->HideHero();
  shownHeroId.clear();
}

// ---------------------------------------------------------------- dialog

BattleResultDialog::BattleResultDialog() = default;
BattleResultDialog::~BattleResultDialog() = default;

// Has to run before LoadFinalResult, which gives up without a battle model and a global context.
// Without a global context no sub-display is bound and no template is loaded.
void BattleResultDialog::InitDependencies(BattleContext& context) {
  battleContext = &context;
  battleModel = context.battleModel;
  battleSession = context.battleSession;
  globalContext = GlobalContextAbove(Object());
  if (globalContext != nullptr) {
    localPlayer = globalContext->GetLocalPlayerOrNull();
    if (LeagueDisplay* league = leagueDisplay.Get()) league->InitDependencies(*globalContext);
    if (UpgradeBar* bar = trophyBar.Get()) bar->InitDependencies(globalContext->templatePool.get());
    if (BattleResultRewardArea* trophies = trophyRewardDisplay.Get()) trophies->InitDependencies(*globalContext);
    for (auto& display : uiHeroControllers) {
      if (BattleResultPlayerHeroDisplay* d = display.Get()) d->InitDependencies(*globalContext);
    }
    if (TemplatePool* pool = globalContext->templatePool.get()) {
      heroXPTemplate = pool->LoadTemplate(heroXPTemplatePath);
      rewardCurrencyTemplate = pool->LoadTemplate(rewardCurrencyTemplatePath);
    }
  }
  if (IBattleBackend* backend = Backend()) backend->SetSilentMode(false);
}

void BattleResultDialog::Awake() {
  using platform::ui::Button;
  if (Button* b = btnClose.Get()) b->onClick.AddListener([this] { OnCloseClicked(); });
  if (Button* b = btnSkip.Get()) b->onClick.AddListener([this] { SkipAnimation(); });
  if (Button* b = btnPlayAgain.Get()) b->onClick.AddListener([this] { OnPlayAgainClicked(); });
  // Hidden until there is something to show: a verified single-player result raises it again.
  if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(0);
  if (BattleResultRewardArea* trophies = trophyRewardDisplay.Get()) trophies->Hide();
}

// Picks up whatever was still open when the dialog went off: the wait for a verdict, the rewards
// or the hero XP.
void BattleResultDialog::OnEnable() {
  if (!shownResult) {
    // No verdict yet. The old wait is stopped first so that one wait runs, counting again from its
    // full length; without a verifier nothing was sent and there is nothing to wait for.
    if (verifier_) {
      verifyWaitTask_.Stop();
      verifyWaitTask_ = StartTask(CloseAfterVerifyWait());
    }
    return;
  }
  // The rewards run again if they never got as far as the exit button, or if they ran with nothing
  // to show and rewards have come since. The flag is dropped first so that the second case isn't
  // repeated on the next enable.
  if (!exitButtonShown || (rewardsAnimatedEmpty_ && rewardsReceived)) {
    rewardsAnimatedEmpty_ = false;
    ShowRewardsOnUI();
  }
  if (!heroXPShown_) ShowHeroXP();
}

void BattleResultDialog::Start() {
  if (globalContext != nullptr && globalContext->uiHelper) globalContext->uiHelper->AddHexagonBackground(Object());
  if (TransitionUI* transition = transitionUI.Get()) {
    transition->Object().SetActive(true);
    transition->PlayOpenAnimation({});
  }
}

// The battle session's own configuration goes first, the one the model carries second; null when
// there is neither, which callers have to check.
const trelk::gameconfig::GameConfig* BattleResultDialog::BattleConfig() const {
  if (battleContext != nullptr && battleContext->battleRepositoryFactory &&
      battleContext->battleRepositoryFactory->battleConfigHandler) {
    if (const auto& config = battleContext->battleRepositoryFactory->battleConfigHandler->config) return config.get();
  }
  return battleModel != nullptr ? battleModel->config.get() : nullptr;
}

const trelk::gameconfig::CurrencyTemplate* BattleResultDialog::CurrencyTemplateOf(
    const trelk::game::model::Currency& currency) const {
  const trelk::gameconfig::GameConfig* config = BattleConfig();
  if (config == nullptr || !currency.currencyTemplateId) return nullptr;
  return config->currencies.Find(*currency.currencyTemplateId);
}

const trelk::gameconfig::MapTemplate* BattleResultDialog::Map() const {
  return battleModel != nullptr ? battleModel->mapTemplate : nullptr;
}

bool BattleResultDialog::IsFriendlyBattle() const {
  return battleModel != nullptr && battleModel->battle.initSettings && battleModel->battle.initSettings->isFriendlyBattle;
}

GameRpcService* BattleResultDialog::Rpc() const {
  return globalContext != nullptr ? globalContext->GetGameRpcService() : nullptr;
}

// A service set on the battle's context takes precedence over the global backend. Null means that
// nothing can verify the result.
IBattleBackend* BattleResultDialog::Backend() const {
  if (battleContext == nullptr) return nullptr;
  if (battleContext->gameRpcService != nullptr) return battleContext->gameRpcService;
  return battleContext->globalContext != nullptr ? battleContext->globalContext->backend : nullptr;
}

BattleHud* BattleResultDialog::Hud() const {
  return battleContext != nullptr ? dynamic_cast<BattleHud*>(battleContext->boundHud) : nullptr;
}

bool BattleResultDialog::IsTutorialBattle() const {
  return battleModel != nullptr && battleModel->mapLevelTemplate != nullptr &&
         battleModel->mapLevelTemplate->HasTutorial();
}

// Dropping the listeners as well means the button does nothing even if its object is shown again.
void BattleResultDialog::RemoveButton(platform::engine::WeakRef<platform::ui::Button>& button,
                                      platform::engine::WeakRef<GameObject>& object) {
  if (platform::ui::Button* b = button.Get()) b->onClick.RemoveAllListeners();
  if (GameObject* o = object.Get()) o->SetActive(false);
}

void BattleResultDialog::SetButtonsInteractable(bool on) {
  if (platform::ui::Button* b = btnClose.Get()) b->SetInteractable(on);
  if (platform::ui::Button* b = btnPlayAgain.Get()) b->SetInteractable(on);
}

void BattleResultDialog::DisableAllButtons() {
  SetButtonsInteractable(false);
  if (platform::ui::Button* b = btnSkip.Get()) b->SetInteractable(false);
}

// Entry point once the dialog is bound. It settles which buttons remain, books rewards that came
// early, and then takes one of four ways: a verified result is shown at once, one without a
// backend is shown as unverified, and the others are sent off as single-player or online requests
// whose callbacks show the result later.
void BattleResultDialog::LoadFinalResult(const BattleResultTO& result, const trelk::simulation::LagHistogram&) {
  if (battleModel == nullptr || globalContext == nullptr) {
    common::MWLogger::Warn("battle result shown without its battle");
    return;
  }
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  if (texts != nullptr) {
    if (GameObject* o = btnCloseObj.Get()) UIHelper::SetControlLabel(o, "Exit_BattleResultDialog", *texts);
    if (GameObject* o = btnPlayAgainObj.Get()) UIHelper::SetControlLabel(o, "PlayAgain", *texts);
    if (platform::ui::Button* skip = btnSkip.Get()) {
      UIHelper::SetControlLabel(&skip->Object(), "Skip_BattleResultDialog", *texts);
    }
  }
  const auto* map = Map();
  if (IsTutorialBattle()) {
    const auto& progress = battleModel->battle.progress;
    const auto stage = progress && progress->tutorialSM ? progress->tutorialSM->tutorialStage
                                                        : trelk::model::tutorial::TutorialStage::None;
    // A won tutorial stage is finished and can't be replayed from here; a lost one offers only the
    // replay, since its close button goes.
    if (Holds(result.winnerIds, battleModel->localMappedPlayerId)) {
      RemoveButton(btnPlayAgain, btnPlayAgainObj);
      if (localPlayer != nullptr && localPlayer->player) {
        // Kept in the local profile as well as sent to the backend, because ShowUITutorialDialog
        // reads this copy on the way home.
        localPlayer->player->additionalInfo.GetOrCreate().lastCompletedTutorialStage = stage;
      }
      if (GameRpcService* rpc = Rpc()) rpc->ExecuteCmd(std::make_shared<CompleteTutotrialStageCommand>(stage), false);
      globalContext->analyticsHelper.LogTutorialProgress(trelk::model::tutorial::StageName(stage), static_cast<int32_t>(stage));
    } else {
      RemoveButton(btnClose, btnCloseObj);
    }
  } else if (map != nullptr && map->IsCoopMap()) {
    RemoveButton(btnPlayAgain, btnPlayAgainObj);
  }

  ShowLeague();
  if (RootUI* root = globalContext->GetRootUI()) {
    const auto& init = battleModel->battle.initSettings;
    const auto* level = battleModel->mapLevelTemplate;
    // Booked before the result is displayed, since DisplayBattleResult goes on to show the
    // rewards. Battle id and level id are both handed over to find the ones that belong here.
    if (auto kept = root->TakeBattleRewards(init ? init->battleId : std::nullopt,
                                            level != nullptr ? level->levelId : std::nullopt)) {
      BookRewards(*kept, true);
    }
  }
  if (result.isVerified) {
    DisplayBattleResult(result);
    return;
  }
  IBattleBackend* backend = Backend();
  if (backend == nullptr) {
    // Nothing can verify it: shown, granting nothing.
    ShowUnverified(&result);
    return;
  }
  // Has to precede the request: run after a verdict, it would blank the heroes and put the waiting
  // text back over the outcome.
  ShowWaitingForResults();
  BattleRecordingRepository* recording = battleSession != nullptr ? battleSession->GetBattleRecordingRepository() : nullptr;
  if (map != nullptr && map->isSinglePlayerMap) {
    trelk::game::proto::ReqVerifySinglePlayerBattleResult request;
    request.result = result;
    if (const auto* config = BattleConfig(); config != nullptr && config->root) {
      request.gameConfigVersion = config->root->version;
    }
    if (battleModel->mapLevelTemplate != nullptr) request.mapLevelTemplateId = battleModel->mapLevelTemplate->levelId;
    request.initBattleTO = battleModel->battle;
    // The event list goes empty: the protocol's client sends none.
    auto* tap = battleContext->Object().GetComponent<SinglePlayerReplyTap>();
    // One tap per context is enough, so an existing one is reused and merely bound again. The
    // verifier is given the tap in place of the backend, which is how the rewarded currencies get
    // into singlePlayerRewards_.
    if (tap == nullptr) tap = &battleContext->Object().AddComponent<SinglePlayerReplyTap>();
    tap->Bind(*backend, singlePlayerRewards_);
    verifier_ = std::make_unique<SessionResultVerifier>(*tap, *battleContext, recording);
    verifier_->VerifySinglePlayer(std::move(request),
                                  [this](SessionResultVerifier::Outcome outcome, const BattleResultTO* verified) {
                                    // The tap has filled the list by now, as it does so before
                                    // passing the answer on.
                                    OnSinglePlayerVerified(outcome, verified, *singlePlayerRewards_);
                                  });
    return;
  }
  verifier_ = std::make_unique<SessionResultVerifier>(*backend, *battleContext, recording);
  verifier_->VerifyOnline(
      SessionResultVerifier::OnlineRequest(*battleModel, globalContext->ticketService.battleTicket, result),
      [this](SessionResultVerifier::Outcome outcome, const BattleResultTO* verified) {
        OnOnlineVerified(outcome, verified);
      });
}

void BattleResultDialog::ShowLeague() {
  LeagueDisplay* league = leagueDisplay.Get();
  if (league == nullptr) return;
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  // Without a configuration or a profile the choice of league is left to the league display, and
  // the trophy bar stays as it is.
  if (config == nullptr || localPlayer == nullptr || !localPlayer->player || !localPlayer->player->profile) {
    league->ShowLocalPlayerLeague();
    return;
  }
  // A player not yet placed in a league shows the one his trophies reach.
  const auto& profile = *localPlayer->player->profile;
  const int32_t trophies = profile.totalTrophyScore;
  const auto* current = profile.currentLeague ? config->leagues.Find(*profile.currentLeague)
                                              : config->GetLeagueForTrophyNumber(trophies);
  league->ShowLeague(current != nullptr ? current->id : std::nullopt);
  if (platform::ui::Image* icon = league->leagueIconImage.Get()) icon->Object().SetActive(league->leagueTemplate().has_value());
  UpgradeBar* bar = trophyBar.Get();
  if (bar == nullptr) return;
  // From the league's floor to the next league's, the player's trophies on it.
  const auto* next = current != nullptr ? config->GetNextLeague(current->id) : nullptr;
  // Both ends are stretched to take in the trophies. A league from 500 with the next at 800 gives
  // 500 to 800 for 620 trophies, but 450 to 800 for 450. Without a next league, 500 trophies in a
  // league from 500 give 500 to 501, so the range isn't empty there.
  const int32_t floor = current != nullptr ? std::min(current->requiredTrophies, trophies) : 0;
  const int32_t ceiling = next != nullptr ? std::max(next->requiredTrophies, trophies) : std::max(trophies, floor + 1);
  bar->Init(floor, ceiling, trophies, false);
}

void BattleResultDialog::ShowWaitingForResults() {
  animate = true;
  if (platform::animation::Animator* a = animator.Get()) a->SetSpeed(1);
  for (auto& display : currencyRewardDisplays) {
    if (BattleResultRewardArea* d = display.Get()) d->Object().Destroy();
  }
  currencyRewardDisplays.clear();
  if (platform::ui::Label* text = battleResultText.Get()) {
    text->SetText(globalContext->localisationRepository->GetTranslation("WaitingForResult_BattleResultDialog"));
  }
  if (platform::ui::Label* t = rewardsTitleText.Get()) t->SetText("");
  if (platform::ui::Label* t = experienceTitleText.Get()) t->SetText("");
  const auto* map = Map();
  // A friendly battle against other players has no rewards to wait for, so its close button works
  // from the start; otherwise the button stays off until an answer comes or the wait runs out.
  const bool noRewards = IsFriendlyBattle() && map != nullptr && !map->isSinglePlayerMap && !map->IsCoopMap();
  if (platform::ui::Button* b = btnClose.Get()) b->SetInteractable(noRewards);
  verifyWaitTask_.Stop();
  verifyWaitTask_ = StartTask(CloseAfterVerifyWait());
  ShowLeague();
  if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(0);
  for (auto& display : uiHeroControllers) {
    if (BattleResultPlayerHeroDisplay* d = display.Get()) {
      d->Hide();
      d->Object().SetActive(false);
    }
  }
  uiHeroesById.clear();
}

// Closes nothing by itself: it only hands the close button back. A result shown in the meantime
// makes it do nothing.
platform::engine::Task<> BattleResultDialog::CloseAfterVerifyWait() {
  co_await platform::engine::WaitSeconds(kVerifyWaitSeconds);
  // No verdict came: the player may still leave.
  if (!shownResult) {
    if (platform::ui::Button* b = btnClose.Get()) b->SetInteractable(true);
  }
}

// Completes the recording and then sends it. The order matters: the result and the player's
// details go in before GetBattleRecording is read for the command.
void BattleResultDialog::UploadRecording(const BattleResultTO& result) {
  if (battleSession == nullptr) return;
  if (BattleRecordingRepository* recording = battleSession->GetBattleRecordingRepository()) {
    // The verifier keeps only a verified result.
    if (!result.isVerified) recording->RecordBattleResult(&result);
    int32_t xp = 0;
    int32_t level = 0;
    if (localPlayer != nullptr && localPlayer->player) {
      if (localPlayer->player->coreInfo) {
        if (const auto* c = localPlayer->player->coreInfo->currencies.Find(
                std::string(trelk::gameconfig::GameConfigConstants::CurrencyXPId))) {
          xp = c->amount;
        }
      }
      if (localPlayer->player->profile) level = localPlayer->player->profile->level;
    }
    recording->RecordBattlePlayerDetails(level, xp);
  }
  if (const auto* recorded = battleSession->GetBattleRecording()) {
    if (GameRpcService* rpc = Rpc()) rpc->ExecuteCmd(std::make_shared<RecordBattleCommand>(*recorded), false);
  }
}

void BattleResultDialog::OnOnlineVerified(SessionResultVerifier::Outcome outcome, const BattleResultTO* result) {
  if (outcome != SessionResultVerifier::Outcome::Verified || result == nullptr) {
    // Even an unverified result is recorded and uploaded. The copy has its flag lowered, which is
    // what makes UploadRecording write the result down itself.
    if (result != nullptr) {
      BattleResultTO unverified = *result;
      unverified.isVerified = false;
      UploadRecording(unverified);
    }
    ShowUnverified(result);
    return;
  }
  BattleResultTO verified = *result;
  UploadRecording(verified);
  AddMapTokenToLocalPlayer(verified);
  DisplayBattleResult(verified);
  // The backend has the result: the way home no longer waits for the rewards.
  if (platform::ui::Button* b = btnClose.Get()) b->SetInteractable(true);
}

// Unlike the online way it uploads no recording here; it credits the rewarded currencies and the
// played game to the local player instead.
void BattleResultDialog::OnSinglePlayerVerified(SessionResultVerifier::Outcome outcome, const BattleResultTO* result,
                                                const std::vector<trelk::game::model::Currency>& rewarded) {
  if (outcome != SessionResultVerifier::Outcome::Verified || result == nullptr) {
    ShowUnverified(result);
    return;
  }
  const BattleResultTO verified = *result;
  // A copy: `rewarded` is the list shared with the tap, and a later answer would clear it.
  const std::vector<trelk::game::model::Currency> currencies = rewarded;
  if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(1);
  // Credited before DisplayBattleResult, which goes on to put the rewards on screen.
  CreditSinglePlayerRewards(currencies);
  if (localPlayer != nullptr && localPlayer->player) ++localPlayer->player->additionalInfo.GetOrCreate().playedPvEGames;
  AddMapTokenToLocalPlayer(verified);
  DisplayBattleResult(verified);
  SetButtonsInteractable(true);
}

void BattleResultDialog::ShowUnverified(const BattleResultTO* result) {
  // The animations end with the exit buttons unless rewards come all the same.
  resultUnverified = true;
  // With no result at all a default one stands in, so the screen still opens and offers its exits.
  BattleResultTO shown = result != nullptr ? *result : BattleResultTO();
  shown.isVerified = false;
  DisplayBattleResult(shown);
  if (platform::ui::Label* footer = footerMsg.Get()) {
    footer->Object().SetActive(true);
    footer->SetText(globalContext->localisationRepository->GetTranslation("Unverified_BattleResultDialog"));
  }
  // Close and replay both work without a verdict; otherwise the player would be held here.
  SetButtonsInteractable(true);
}

// Gives a winner the level's token in the local profile at once. A missing player, level id or
// entry in the battle simply means no token.
void BattleResultDialog::AddMapTokenToLocalPlayer(const BattleResultTO& result) {
  if (localPlayer == nullptr || !localPlayer->player || battleModel == nullptr || !battleModel->battle.initSettings ||
      battleModel->mapLevelTemplate == nullptr || !battleModel->mapLevelTemplate->levelId) {
    return;
  }
  const BattlePlayerInitTO* self = battleModel->battle.initSettings->GetPlayerById(localPlayer->playerId);
  if (self == nullptr) return;
  if (result.winnerTeamId != self->teamId && !Holds(result.winnerIds, self->mappedPlayerId)) return;
  auto& tokens = localPlayer->player->profile.GetOrCreate().mapTokens;
  const std::string& level = *battleModel->mapLevelTemplate->levelId;
  if (std::find(tokens.begin(), tokens.end(), level) == tokens.end()) tokens.push_back(level);
}

// Chooses whose heroes fill the slots. The local player comes first; if he isn't in the battle,
// the first listed winner takes that place. Team mates follow in the battle's order until the
// slots are full, so 3 slots and a team of 4 show 3 players. The pointers lead into the battle's
// init settings and hold only as long as those do.
std::vector<const BattlePlayerInitTO*> BattleResultDialog::ShownPlayers(const BattleResultTO& result) const {
  std::vector<const BattlePlayerInitTO*> shown;
  if (!battleModel->battle.initSettings) return shown;
  auto& init = *battleModel->battle.initSettings;
  const BattlePlayerInitTO* first =
      localPlayer != nullptr ? init.GetPlayerById(localPlayer->playerId) : nullptr;
  if (first == nullptr && !result.winnerIds.empty()) {
    for (const auto& p : init.players) {
      if (p.mappedPlayerId == result.winnerIds.front()) {
        first = &p;
        break;
      }
    }
  }
  if (first == nullptr) return shown;
  shown.push_back(first);
  const auto* teams = battleModel->battle.progress ? &battleModel->battle.progress->teams : nullptr;
  for (const auto& p : init.players) {
    if (shown.size() >= uiHeroControllers.size()) break;
    if (&p == first || teams == nullptr) continue;
    if (trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(*teams, battleModel->localMappedPlayerId,
                                                                    p.mappedPlayerId)) {
      shown.push_back(&p);
    }
  }
  return shown;
}

void BattleResultDialog::PlayMusic(const std::string& clip) {
  playedMusic = clip;
  SoundSource* source = musicSource.Get();
  if (source == nullptr || globalContext == nullptr || !globalContext->audioClipPool) return;
  source->SetLoop(false);
  source->SetClip(globalContext->audioClipPool->GetAudioClip(clip, true));
  if (source->Clip()) source->Play();
}

// Turns a result, verified or not, into the screen. It works in order: outcome and music, the
// team's MVP, the hero slots, the analytics event, and last the rewards and the hero XP.
void BattleResultDialog::DisplayBattleResult(const BattleResultTO& result) {
  // From here on the dialog counts as answered: OnEnable resumes the rewards instead of the wait,
  // and a running CloseAfterVerifyWait ends without effect.
  shownResult = result;
  if (platform::ui::CanvasGroup* xp = heroXPAreaCanvasGroup.Get()) xp->SetAlpha(xpToAdd.empty() ? 0.0f : 1.0f);
  if (IsTutorialBattle()) {
    if (GameObject* close = btnCloseObj.Get(); close != nullptr && globalContext->templatePool) {
      if (TemplateRef arrow = globalContext->templatePool->LoadTemplate(kHandClickPath)) {
        // Reuses an indicator already on the button, which in turn reuses its arrow, so showing a
        // result twice doesn't stack arrows.
        auto* indicator = close->GetComponent<TutorialUIIndicator>();
        if (indicator == nullptr) indicator = &close->AddComponent<TutorialUIIndicator>();
        indicator->ShowTutorialArrow(arrow, true, 1);
      }
    }
  }
  const auto shown = ShownPlayers(result);
  // The outcome is the first shown player's, so a viewer who isn't in the battle sees the first
  // winner's.
  battleRewardType = shown.empty() ? BattleRewardType::Lose : result.GetPlayerRewardType(shown.front()->mappedPlayerId);
  const ClientLocalisationRepository& texts = *globalContext->localisationRepository;
  const trelk::gameconfig::GameConfig* config = BattleConfig();
  const auto* node = config != nullptr && battleModel->battle.initSettings
                         ? config->GetWorldMapNodeById(battleModel->battle.initSettings->worldMapNodeId)
                         : nullptr;
  bool won = false;
  std::string outcome;
  // This mode has no plain win or loss: the ranking decides, rank 1 alone counts as won, and the
  // text names the place. Without a ranking entry the rank stays 0, which isn't a win.
  if (node != nullptr && static_cast<int32_t>(node->battleMode) == kSurviveMode) {
    int32_t rank = 0;
    if (!shown.empty()) {
      for (const auto& r : result.rankings) {
        if (r.mappedPlayerId == shown.front()->mappedPlayerId) {
          rank = r.rank;
          break;
        }
      }
    }
    won = rank == 1;
    PlayMusic(won ? winAudioClip : lossAudioClip);
    outcome = FormatIndexed(texts.GetTranslation("FinishPositionFormat_BattleResultDialog"), {std::to_string(rank)});
  } else {
    // A draw leaves won false, so it gets its own text and music but no win graphics, and its
    // heroes are grey.
    won = battleRewardType == BattleRewardType::Win;
    switch (battleRewardType) {
      case BattleRewardType::Win:
        outcome = texts.GetTranslation("Victory_BattleResultDialog");
        PlayMusic(winAudioClip);
        break;
      case BattleRewardType::Draw:
        outcome = texts.GetTranslation("Draw_BattleResultDialog");
        PlayMusic(drawAudioClip);
        break;
      default:
        outcome = texts.GetTranslation("GameOver_BattleResultDialog");
        PlayMusic(lossAudioClip);
        break;
    }
  }
  if (platform::ui::Label* text = battleResultText.Get()) text->SetText(outcome);
  if (platform::ui::Label* t = experienceTitleText.Get()) t->SetText(texts.GetTranslation("HeroXP_Currency"));
  if (platform::ui::Label* t = rewardsTitleText.Get()) t->SetText(texts.GetTranslation("RewardTitle_BattleResultDialog"));

  // Starts at kNoMVP on each run, so an MVP from an earlier result can't linger. The other team's
  // MVP is passed over, and the first one on the local team is kept.
  playerTeamMVPId = kNoMVP;
  const auto* teams = battleModel->battle.progress ? &battleModel->battle.progress->teams : nullptr;
  for (const auto& r : result.rankings) {
    if (!r.isMVP || teams == nullptr) continue;
    if (trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(*teams, battleModel->localMappedPlayerId,
                                                                    r.mappedPlayerId)) {
      playerTeamMVPId = r.mappedPlayerId;
      break;
    }
  }
  if (won) {
    for (auto& g : winGraphics) {
      if (GameObject* o = g.Get()) o->SetActive(true);
    }
  }

  uiHeroesById.clear();
  size_t used = 0;
  // Several players get one slot each, with the first hero of the deck and a name. A single player
  // has the slots to himself, one per deck hero and without a name: a deck of 3 fills slots 0 to
  // 2.
  if (shown.size() >= 2) {
    for (; used < shown.size() && used < uiHeroControllers.size(); ++used) {
      BattleResultPlayerHeroDisplay* d = uiHeroControllers[used].Get();
      // A slot without a display still uses up its index, so that player is passed over and not
      // moved on.
      if (d == nullptr) continue;
      d->Object().SetActive(true);
      d->ShowPlayerHero(*shown[used], won, 0, true);
      uiHeroesById[shown[used]->mappedPlayerId] = d;
    }
  } else if (shown.size() == 1) {
    const BattlePlayerInitTO& player = *shown.front();
    for (; used < player.initDeckHeros.size() && used < uiHeroControllers.size(); ++used) {
      BattleResultPlayerHeroDisplay* d = uiHeroControllers[used].Get();
      if (d == nullptr) continue;
      d->Object().SetActive(true);
      d->ShowPlayerHero(player, won, used, false);
      // The key is the same on each turn, so the player's id ends up pointing to the last slot
      // filled.
      uiHeroesById[player.mappedPlayerId] = d;
    }
  }
  // Slots beyond those used would still show what was in them.
  for (size_t i = used; i < uiHeroControllers.size(); ++i) {
    if (BattleResultPlayerHeroDisplay* d = uiHeroControllers[i].Get()) d->Object().SetActive(false);
  }
  // Sent after battleRewardType is known and before the rewards are put on screen, so it reports
  // the reward counters as they stand at this point.
  SendBattleEndAnalyticsEvent();
  ShowRewardsOnUI();
  ShowHeroXP();
}

void BattleResultDialog::SendBattleEndAnalyticsEvent() {
  if (battleModel == nullptr || globalContext == nullptr) return;
  AnalyticsHelper::BattleEndReport report;
  if (const auto* level = battleModel->mapLevelTemplate) {
    report.mapLevelId = level->levelId.value_or("");
    report.levelDifficulty = level->GetLevelDifficulty();
  }
  report.result = battleRewardType;
  if (battleModel->battle.initSettings) {
    for (const auto& p : battleModel->battle.initSettings->players) {
      // Bots count towards the total only: 4 players with 1 bot report 4 in all and 3 real ones.
      ++report.totalPlayers;
      if (!p.isBot) ++report.numOfRealPlayers;
    }
  }
  report.map = battleModel->mapTemplate;
  report.rewardCoins = numOfCoinsRewardeded;
  report.rewardKeys = numOfKeysRewarded;
  report.rewardTrophies = numOfTrophiesRewarded;
  report.rewardHeroXpEach = numOfXPPerHeroRewarded;
  const auto& local = battleModel->localPlayerLagHistogram;
  report.averageLag = local.CalculateApproximateAverageLag();
  report.minLag = local.GetMinLag();
  report.maxLag = local.GetMaxLag();
  const auto& others = battleModel->opponentsPlayerLagHistogram;
  report.averageOpponentLag = others.CalculateApproximateAverageLag();
  report.minOpponentLag = others.GetMinLag();
  report.maxOpponentLag = others.GetMaxLag();
  if (BattleHud* hud = Hud()) {
    report.averageFPS = hud->averageFPS;
    report.minFPS = hud->minFPS;
    report.maxFPS = hud->maxFPS;
  }
  report.rejectedEvents = battleModel->numberOfRejectedEvents;
  report.tickNumber = battleModel->battle.progress ? battleModel->GetCurrentTickNum() : 0;
  // The tick driver's rule: 16 ms when the configured interval is not positive.
  int32_t interval = 0;
  if (const auto* config = BattleConfig(); config != nullptr && config->root && config->root->battleConfig) {
    interval = config->root->battleConfig->battleTickIntervalMs;
  }
  report.tickIntervalMs = interval > 0 ? interval : 16;
  globalContext->analyticsHelper.LogEventBattleEnd(report);
}

// Leaves the battle and asks for a new one of the same kind. What the request needs from the
// battle is taken before LeaveBattle.
void BattleResultDialog::OnPlayAgainClicked() {
  DisableAllButtons();
  if (BattleHud* hud = Hud()) {
    hud->showingMatchOverDialog = false;
    hud->hasShownTimeUpDialog = false;
  }
  GlobalContext* global = globalContext;
  const auto* map = Map();
  const bool pve = map != nullptr && map->IsPvEMap();
  const auto* level = battleModel != nullptr ? battleModel->mapLevelTemplate : nullptr;
  const std::optional<std::string> levelId = level != nullptr ? level->levelId : std::nullopt;
  // A copy, because the pointer leads into the battle that is about to be left; a battle without a
  // level hands on a default template.
  const trelk::gameconfig::MapLevelTemplate levelCopy = level != nullptr ? *level : trelk::gameconfig::MapLevelTemplate();
  UserProfile* player = localPlayer;
  LeaveBattle(false);
  if (global == nullptr || player == nullptr || !player->player) return;
  const auto* connection = player->player->battleConnection.get();
  const std::optional<std::string> node = connection != nullptr ? connection->selectedWorldMapNodeId : std::nullopt;
  const std::optional<std::string> slot = connection != nullptr ? connection->selectedBattleSlotId : std::nullopt;
  BattleStartRequests requests(*global, global->GetLobbyScreens());
  try {
    // A PvE map starts again from the level, the node and the player as sole participant; any
    // other map asks with the slot, the node and the level copy.
    if (pve) {
      requests.StartSinglePlayerBattle(levelId, node,
                                       {player->player->AsParticipantInBattle(trelk::gameconfig::BattleModeType::PvELevel)});
    } else {
      requests.StartMultiplayerBattle(slot, node.value_or(""), levelCopy);
    }
  } catch (const std::exception& e) {
    // The battle has already been left by now, so a failed request is only logged.
    common::MWLogger::Warn("play again failed: ", e.what());
  }
}

// Both exits pass through here. The session is left first, then the root UI closes its dialogs,
// then the player's last battle data is cleared; callers copy what they still need beforehand.
void BattleResultDialog::LeaveBattle(bool backToLobby) {
  if (battleSession != nullptr) battleSession->LeaveBattle(backToLobby);
  if (globalContext != nullptr) {
    if (RootUI* root = globalContext->GetRootUI()) root->CloseAll();
  }
  if (localPlayer != nullptr) localPlayer->ClearLastBattleData();
}

void BattleResultDialog::DisplayExitMessage() {
  if (GameObject* o = btnCloseObj.Get()) o->SetActive(false);
  if (GameObject* o = btnPlayAgainObj.Get()) o->SetActive(false);
  if (platform::ui::Label* footer = footerMsg.Get()) {
    footer->Object().SetActive(true);
    footer->SetText(globalContext->localisationRepository->GetTranslation("ClearBattleAssets"));
  }
  if (globalContext != nullptr && globalContext->audioService) globalContext->audioService->StopAllNumberChangeSounds();
}

void BattleResultDialog::OnCloseClicked() {
  DisableAllButtons();
  StartTask(ExitRoutine());
}

// Shows the exit notice, leaves the battle and opens the home screen with the rewards to be played
// there.
platform::engine::Task<> BattleResultDialog::ExitRoutine() {
  DisplayExitMessage();
  // One frame's pause lets the notice be drawn before the leaving begins.
  co_await platform::engine::NextFrame();
  GlobalContext* global = globalContext;
  if (global == nullptr) co_return;
  const bool tutorial = IsTutorialBattle();
  const auto* map = Map();
  const bool pve = map != nullptr && map->IsPvEMap();
  const std::string levelId = battleModel != nullptr && battleModel->mapLevelTemplate != nullptr
                                  ? battleModel->mapLevelTemplate->levelId.value_or("")
                                  : "";
  // From here to LeaveBattle the values for the home screen are copied into locals, since that
  // call closes the dialogs and clears the player's battle data.
  std::vector<CurrencyChange> changes = currencyChanges;
  const int32_t before = previousTrophies;
  // The home screen gets both totals: 1200 before and 30 rewarded give 1230 after.
  const int32_t after = previousTrophies + numOfTrophiesRewarded;
  const bool replay = isReplayMode;
  UserProfile* player = localPlayer;
  RootUI* root = global->GetRootUI();
  LeaveBattle(true);
  if (root == nullptr) co_return;
  auto* home = dynamic_cast<MainDialog*>(root->ShowMainDialog(false));
  if (home != nullptr) {
    home->ShowCurrencyBattleReward(std::move(changes), levelId, before, after);
    // After a tutorial battle the home screen stays on the panel it opened with.
    if (!tutorial) {
      const auto panel = pve ? PanelType::Map : PanelType::Main;
      home->ToPanel(panel);
      // The switch may not have happened, and the menu for the level belongs only on the panel
      // asked for while it is actually visible.
      if (home->GetCurrentlySelectedPanel() == panel) {
        if (auto* page = dynamic_cast<MapPanel*>(home->GetPanel(panel));
            page != nullptr && page->Object().ActiveInHierarchy()) {
          page->OpenMenuForMapLevel(levelId);
        }
      }
    }
  }
  // Watching a replay is no progress, so it doesn't open the tutorial.
  if (!replay && player != nullptr && !player->HasFinishedTutorial()) ShowUITutorialDialog();
}

// Opens the guided tutorial over the home screen, if the player has got far enough and it isn't
// open yet, and hands it the last stage completed.
void BattleResultDialog::ShowUITutorialDialog() {
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  if (root == nullptr) return;
  if (root->FindDialog(kTutorialDialogId) != nullptr) return;
  // Within the battle tutorial the dialog would only cover the home screen.
  UserProfile* local = globalContext->GetLocalPlayerOrNull();
  if (local == nullptr || !local->player || !local->player->additionalInfo ||
      local->player->additionalInfo->lastCompletedTutorialStage < trelk::model::tutorial::TutorialStage::EndBattleTutorial) {
    return;
  }
  // The guided tutorial is optional content: without its template nothing opens.
  if (!globalContext->templatePool || !globalContext->templatePool->LoadTemplate(kTutorialDialogPath)) return;
  auto* dialog = dynamic_cast<IPassiveTutorialDialog*>(root->ShowDialogByDefault<GameUIDialog>(kTutorialDialogPath));
  if (dialog != nullptr) dialog->StartUITutorial(local->player->additionalInfo->lastCompletedTutorialStage);
}
