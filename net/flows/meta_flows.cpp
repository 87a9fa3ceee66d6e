/*
 * Runs meta-game actions that change the local player first and then tell the backend. In the paid
 * and reset flows, GameLogicHandler does the local half and returns the balances before and after,
 * or nothing when the action does not apply. Those balances go into a command, and the command's
 * reply handler applies what the backend decided and runs the caller's callback. A flow whose
 * local half refuses sends nothing.
 */
#include "net/flows/meta_flows.h"

#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"

using trelk::gameconfig::CurrencyType;

bool MetaFlows::CanBeOpened(const trelk::gameconfig::GatchaTemplate& gacha, PlayerCoreService& /*core*/,
                            GameLogicHandler& rules, UserProfile& localPlayer, common::ClockTime& clock) {
  // Price and balance play no part for a video gacha.
  if (gacha.isCommercialReward) return rules.IsFreeAddGachaAvailable(gacha, localPlayer, clock);
  // Read without the balance service, which would add an empty record.
  int32_t held = 0;
  // A profile not loaded yet, or one without this currency, counts as holding 0, so only a gacha
  // priced at 0 or less opens then.
  if (localPlayer.player && localPlayer.player->coreInfo) {
    const auto* balance = localPlayer.player->coreInfo->currencies.Find(
        trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(gacha.requiredCurrencyType(), std::nullopt));
    if (balance != nullptr) held = balance->amount;
  }
  // Holding exactly the price is enough: 100 held opens a gacha priced 100, and 99 does not.
  return held >= gacha.price();
}

void MetaFlows::AssignRewardsAndResetBattleMode(UserProfile& localPlayer, const trelk::gameconfig::WorldMapNode* node,
                                                Callback callback) {
  if (node == nullptr) return;
  GameLogicHandler rules(services_.client);
  std::optional<BattleModeResetPrediction> reset = rules.AssignBattleModeExpiryRewards(localPlayer, *node);
  if (!reset) return;
  // The balances are moved out of the prediction, so `reset` must not be read for them after this.
  auto command = std::make_shared<ResetBattleModeCommand>(reset->battleSlotId, std::move(reset->currencies.before),
                                                          std::move(reset->currencies.after));
  // The handler keeps a bare pointer, so the profile has to outlive the pending command.
  UserProfile* player = &localPlayer;
  command->OnResponded = [player, callback = std::move(callback)](const tproto::RespResetBattleMode& reply) {
    // Checked again because the reply comes later; the callback below runs even when there is no
    // player to update.
    if (player->player) {
      GameLogicHandler::ApplyBattleModeReset(player->player->profile.GetOrCreate(), reply.resetProgress.get(),
                                             reply.newProgress.get(), reply.battleSlots);
    }
    if (callback) callback();
  };
  services_.rpc.ExecuteCmd(std::move(command), false);
}

void MetaFlows::AddCurrencyBoost(UserProfile& localPlayer, const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                 Callback callback) {
  GameLogicHandler rules(services_.client);
  std::optional<PaidCurrencies> paid = rules.PayForCurrencyBoost(localPlayer, boost);
  if (!paid) return;
  auto command =
      std::make_shared<AddCurrencyBoostCommand>(boost.id, std::move(paid->before), std::move(paid->after));
  UserProfile* player = &localPlayer;
  ClientContext* client = &services_.client;
  // The boost is captured by value, since the caller's reference may be gone by the time the reply
  // arrives.
  command->OnResponded = [player, client, boost, callback = std::move(callback)](
                             const tproto::RespBoostCurrency& reply) {
    GameLogicHandler(*client).ApplyCurrencyBoost(*player, boost, reply.currencyBoostTO.get());
    if (callback) callback();
    client->GetRuleAnalytics().LogPurchaseCurrencyBoost(boost);
  };
  services_.rpc.ExecuteCmd(std::move(command), false);
}

void MetaFlows::BuyRevive(UserProfile& localPlayer, Callback callback) {
  const trelk::gameconfig::GameConfig* config = services_.client.GetGameConfig();
  GameLogicHandler rules(services_.client);
  std::optional<PaidCurrencies> paid = rules.PayForRevive(localPlayer);
  if (!paid || config == nullptr) return;
  auto command = std::make_shared<BuyReviveCommand>(config->root->battleConfig->revivePremiumCost,
                                                    std::move(paid->before), std::move(paid->after));
  // The cost was already taken by PayForRevive, so the reply has nothing left to apply and just
  // lets the caller go on.
  command->OnResponded = [callback = std::move(callback)](const tproto::RespBuyRevive&) {
    if (callback) callback();
  };
  services_.rpc.ExecuteCmd(std::move(command), false);
}

bool MetaFlows::BuyShopCurrency(UserProfile& localPlayer, const trelk::gameconfig::ShopCurrencyItem& pack) {
  return GameLogicHandler(services_.client).BuyShopCurrency(localPlayer, pack);
}

void MetaFlows::CompletePassiveTutorialStage(UserProfile& localPlayer, trelk::game::model::PassiveTutorialStage stage) {
  GameLogicHandler rules(services_.client);
  // The local step doubles as the once-per-stage gate: when it returns false, no command goes out.
  if (!rules.CompletePassiveTutorialStageLocally(localPlayer, stage, services_.backend.GetServerTime())) return;
  services_.rpc.ExecuteCmd(std::make_shared<CompletePassiveTutotrialStageCommand>(stage), false);
}
