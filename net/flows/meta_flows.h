#pragma once

// The meta rules whose outcome the backend learns from a command rather than
// an audit: the battle-mode reset with its expiry rewards, currency boosts,
// revives and passive tutorial stages; with the gacha availability check and
// the shop's currency packs beside them. Each pays or grants locally first
// (the local halves in player/), then sends; the reply settles the rest.

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/common/clocks.h"
#include "net/backend/backend_command.h"
#include "net/backend/login_commands.h"
#include "net/flows/flows_ui.h"
#include "player/game_logic.h"

class MetaFlows {
 public:
  using Callback = std::function<void()>;

  explicit MetaFlows(FlowServices services) : services_(services) {}

  // A free gacha: its free-gacha record decides; otherwise the unbound
  // balance of its currency reaches its price.
  static bool CanBeOpened(const trelk::gameconfig::GatchaTemplate& gacha, PlayerCoreService& core,
                          GameLogicHandler& rules, UserProfile& localPlayer, common::ClockTime& clock);

  // The node's expiry rewards go to the player, then the reset is sent for
  // the battle slot showing the node; the reply's progress and slots are
  // stored and `callback` runs. Nothing happens (and no callback) when the
  // player has no progress for the node's mode or no slot shows the node.
  void AssignRewardsAndResetBattleMode(UserProfile& localPlayer, const trelk::gameconfig::WorldMapNode* node,
                                       Callback callback);
  // Unaffordable: nothing sent, no callback.
  void AddCurrencyBoost(UserProfile& localPlayer, const trelk::gameconfig::CurrencyBoostTemplate& boost,
                        Callback callback);
  void BuyRevive(UserProfile& localPlayer, Callback callback);
  // Queues its audit; false (nothing changed) when the premium cost is not held.
  bool BuyShopCurrency(UserProfile& localPlayer, const trelk::gameconfig::ShopCurrencyItem& pack);
  // Sent once per stage.
  void CompletePassiveTutorialStage(UserProfile& localPlayer, trelk::game::model::PassiveTutorialStage stage);

 private:
  FlowServices services_;
};
