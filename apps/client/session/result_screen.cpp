/*
 * Settles a finished battle: it takes the result from the battle model, has the backend verify it
 * where there is one, and updates the local player before reporting a BattleOutcome. Without a
 * backend the local result is reported at once; otherwise the map template decides between the
 * single-player request and the online verifier. Both of those finish in a callback that works on
 * its own copy of the outcome but refers to this screen and the battle model, so these have to
 * stay alive until the answer comes.
 */
#include "apps/client/session/result_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battleclient/session/battle_recording.h"
#include "battleclient/session/battle_simulator.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "simulation/battle_model.h"

namespace trelk::client {
namespace {

namespace tp = trelk::game::proto;

// Either route is enough: with winnerTeamId 1, a player of team 2 still counts as a winner if
// their mapped id is listed in winnerIds.
bool WonBy(const trelk::model::BattleResultTO& result,
           const trelk::model::BattlePlayerInitTO& player) {
  return result.winnerTeamId == player.teamId ||
         std::find(result.winnerIds.begin(), result.winnerIds.end(), player.mappedPlayerId) !=
             result.winnerIds.end();
}

}  // namespace

// Looks the local player up in the battle's initial settings by profile id and leaves quietly if
// anything needed is absent or the battle was not won. A level already held is not added again, so
// replaying it keeps one token.
void HeadlessResultScreen::AddMapToken(trelk::simulation::BattleModel& model,
                                       const trelk::model::BattleResultTO& result) {
  UserProfile& profile = context_.GetLocalPlayer();
  if (!profile.player || !model.battle.initSettings || !model.mapLevelTemplate) return;
  const auto* self = model.battle.initSettings->GetPlayerById(profile.playerId);
  if (self == nullptr || !WonBy(result, *self) || !model.mapLevelTemplate->levelId) return;
  auto& tokens = profile.player->profile.GetOrCreate().mapTokens;
  if (std::find(tokens.begin(), tokens.end(), *model.mapLevelTemplate->levelId) == tokens.end()) {
    tokens.push_back(*model.mapLevelTemplate->levelId);
  }
}

void HeadlessResultScreen::LoadFinalResult(BattleSession& session, BattleContext& battleContext,
                                           Done done) {
  trelk::simulation::BattleModel& model = *battleContext.battleModel;
  UserProfile& profile = context_.GetLocalPlayer();
  BattleOutcome outcome;
  outcome.result = BattleResultOf(model, *battleContext.battleRepositoryFactory);
  // Refers into the local outcome, so it is good only until this method returns; the callbacks
  // below use the copy of outcome they captured.
  const auto& result = outcome.result;
  const auto* level = model.mapLevelTemplate;
  const bool mine = std::find(result.winnerIds.begin(), result.winnerIds.end(),
                              model.localMappedPlayerId) != result.winnerIds.end();
  // This runs before the backend check, so a won tutorial stage is stored locally even when
  // nothing can verify the battle. `mine` looks at winnerIds alone: a win known only by team id
  // does not complete the stage.
  if (level != nullptr && level->HasTutorial() && mine && model.battle.progress &&
      model.battle.progress->tutorialSM && profile.player) {
    const auto stage = model.battle.progress->tutorialSM->tutorialStage;
    profile.player->additionalInfo.GetOrCreate().lastCompletedTutorialStage = stage;
    if (GameRpcService* rpc = context_.GetGameRpcService()) {
      rpc->ExecuteCmd(std::make_shared<CompleteTutotrialStageCommand>(stage), false);
    }
    outcome.completedStage = stage;
  }
  IBattleBackend* backend = battle_.backend;
  if (backend == nullptr) {
    done(outcome);
    return;
  }
  BattleRecordingRepository* recording = session.GetBattleRecordingRepository();
  const auto* self = model.battle.initSettings
                         ? model.battle.initSettings->GetPlayerById(profile.playerId)
                         : nullptr;
  outcome.won = self != nullptr && WonBy(result, *self);

  if (model.mapTemplate != nullptr && model.mapTemplate->isSinglePlayerMap) {
    tp::ReqVerifySinglePlayerBattleResult request;
    request.result = result;
    const auto* config = battleContext.battleRepositoryFactory->battleConfigHandler->config.get();
    if (config != nullptr && config->root) request.gameConfigVersion = config->root->version;
    if (level != nullptr) request.mapLevelTemplateId = level->levelId;
    request.initBattleTO = model.battle;
    backend->VerifySinglePlayerBattleResult(
        request, [this, &model, recording, outcome, done = std::move(done)](
                     const std::optional<tp::RespVerifySinglePlayerBattleResult>& reply) mutable {
          // Without a reply the outcome keeps the locally computed result, unverified, and no
          // reward, game count or map token is applied.
          if (!reply) {
            done(outcome);
            return;
          }
          // A reply without a result of its own confirms the local one. The verified flag is set
          // before recording, so the recorded result carries it.
          if (reply->result) outcome.result = *reply->result;
          outcome.result.isVerified = true;
          outcome.verified = true;
          if (recording != nullptr) recording->RecordBattleResult(&outcome.result);
          UserProfile& local = context_.GetLocalPlayer();
          if (local.player && local.player->coreInfo) {
            // A currency is listed as a reward only where it is also credited. If the player has
            // no coreInfo, the list stays empty and the game is not counted.
            for (const auto& currency : reply->rewardedCurrencies) {
              context_.GetPlayerCoreService().TopupCurrency(*local.player->coreInfo, currency);
              outcome.rewards.push_back(currency);
            }
            ++local.player->additionalInfo.GetOrCreate().playedPvEGames;
          }
          AddMapToken(model, outcome.result);
          done(outcome);
        });
    return;
  }

  tp::ReqVerifyBattleResult request =
      SessionResultVerifier::OnlineRequest(model, context_.ticketService.battleTicket, result);
  // Kept in a member because the answer can arrive after this method has returned. Loading another
  // online result destroys the previous verifier and puts a new one in its place.
  verifier_.emplace(*backend, context_, recording);
  verifier_->VerifyOnline(
      request, [this, &model, &session, &profile, outcome, done = std::move(done)](
                   SessionResultVerifier::Outcome verdict,
                   const trelk::model::BattleResultTO* shown) mutable {
        if (shown != nullptr) outcome.result = *shown;
        outcome.verified = verdict == SessionResultVerifier::Outcome::Verified;
        if (outcome.verified) {
          if (BattleRecordingRepository* repository = session.GetBattleRecordingRepository()) {
            // Level and XP stay 0 when the player's records lack them, so the details are recorded
            // either way.
            int32_t xp = 0;
            int32_t playerLevel = 0;
            if (profile.player && profile.player->coreInfo) {
              if (const auto* c = profile.player->coreInfo->currencies.Find(
                      std::string(trelk::gameconfig::GameConfigConstants::CurrencyXPId))) {
                xp = c->amount;
              }
            }
            if (profile.player && profile.player->profile)
              playerLevel = profile.player->profile->level;
            repository->RecordBattlePlayerDetails(playerLevel, xp);
          }
          AddMapToken(model, outcome.result);
          // Read after the player details were recorded above, and uploaded only for a verified
          // battle.
          if (const auto* recorded = session.GetBattleRecording()) {
            if (GameRpcService* rpc = context_.GetGameRpcService()) {
              rpc->ExecuteCmd(std::make_shared<RecordBattleCommand>(*recorded), false);
            }
          }
        }
        // Reached for every verdict; the caller tells them apart by outcome.verified.
        done(outcome);
      });
}

}  // namespace trelk::client
