#pragma once

// The meta game's rule book: hero, spell, skin and player-level rules, the
// checks the hero screens show, the automatic unlocks, and the local gacha
// and shop bookkeeping. Each rule checks the local player against the current
// configuration, changes it at once and queues an audit change carrying the
// balances before and after. A failed check returns its result and leaves
// the player as it was, balance records included.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/task.h"
#include "player/player_services.h"

namespace trelk::gameconfig {
class HeroTemplate;
class SkinTemplate;
}  // namespace trelk::gameconfig

enum class UpgradeHeroResult : int32_t {
  Success = 0,
  NoEnoughResource = 1,
  HeroLevelNotAvailable = 2,
  HeroNotOwned = 3,
  RequirementFailure = 4,
};

enum class UpgradeHeroSpellResult : int32_t {
  Success = 0,
  NoEnoughResource = 1,
  SpellLevelNotAvailable = 2,
  HeroSpellNotOwned = 3,
  RequirementFailure = 4,
  SpellNotUnlocked = 5,
};

enum class LevelUpPlayerResult : int32_t { Success = 0, Failed = 1 };

enum class ChangeSkinResult : int32_t { NotChanged = 0, Changed = 1, Error = 2 };

enum class UnlockHeroSkinResult : int32_t {
  Success = 0,
  FailedRequirement = 1,
  FailedPieces = 2,
  MissingSkinTemplate = 3,
  HeroNotUnlocked = 4,
};

enum class SkinUnlockable : int32_t { Unlockable = 0, LockedByRequiredments = 1, NoEnoughPiece = 2 };

// The balances before and after a change that a command reports.
struct PaidCurrencies {
  std::vector<trelk::game::model::Currency> before;
  std::vector<trelk::game::model::Currency> after;
};

struct BattleModeResetPrediction {
  std::string battleSlotId;
  PaidCurrencies currencies;
};

// Made afresh for each use; holds nothing between calls. Without a loaded
// configuration every rule fails its first check.
class GameLogicHandler {
 public:
  using Currency = trelk::game::model::Currency;

  explicit GameLogicHandler(ClientContext& globalContext);

  // The hero's next level (the unlock for a hero not owned) exists, its row's
  // requirements pass and the pieces (bound plus unbound) reach its cost.
  bool EnoughPiecesToIncreaseHeroLevel(UserProfile& localPlayer, const std::string& heroTemplateId);
  // As above, with the coins instead of the pieces.
  bool EnoughCoinsToUpgradeHero(UserProfile& localPlayer, const std::string& heroTemplateId);
  bool EnoughCoinsToUpgradeSpell(UserProfile& localPlayer, const std::string& heroTemplateId,
                                 const std::string& spellTemplateId);
  bool EnoughCoinsToUpgradeSpell(UserProfile& localPlayer,
                                 const trelk::game::model::PlayerHeroSpellTO& spell,
                                 const std::string& heroTemplateId);

  // Also unlocks a hero not owned (level 0 to 1).
  UpgradeHeroResult LevelUpHero(UserProfile& localPlayer, const std::string& heroTemplateId);
  UpgradeHeroSpellResult LevelUpHeroSpell(UserProfile& localPlayer,
                                          const std::string& heroTemplateId,
                                          const std::string& spellTemplateId);
  // As many consecutive levels as the XP pays for; one audit for all.
  LevelUpPlayerResult LevelUpPlayer(trelk::game::model::PlayerCoreTO& core,
                                    trelk::game::model::PlayerProfileTO* profile);
  // "DefaultSkin" stands for no skin.
  ChangeSkinResult ChangeSkinTo(trelk::game::model::PlayerHeroesTO& heroes,
                                trelk::game::model::PlayerHeroTO& hero,
                                const std::optional<std::string>& newSkinId);
  SkinUnlockable IsSkinUnlockable(trelk::game::model::PlayerTO& player,
                                  const std::string& heroTemplateId, const std::string& skinId);
  UnlockHeroSkinResult UnlockHeroSkin(UserProfile& localPlayer, const std::string& heroTemplateId,
                                      const std::string& skinId);
  // Unlocks every skin whose pieces the player holds, where pieces and
  // requirements allow and the hero is owned. Returns how many it unlocked.
  int32_t AutoUnlockHeroSkins(UserProfile& localPlayer);
  void UnlockHeroesThatAreLocked(UserProfile& localPlayer);

  // Local gacha and shop bookkeeping.
  bool IsFreeAddGachaAvailable(const trelk::gameconfig::GatchaTemplate& gacha,
                               UserProfile& localPlayer, common::ClockTime& clock);
  void AddFreeAddGachaAvailable(const trelk::game::model::FreeGachaTO& record,
                                UserProfile& localPlayer);
  std::vector<Currency> HandleGachaCurrencies(const trelk::gameconfig::GatchaTemplate& gacha,
                                              UserProfile& localPlayer,
                                              const std::vector<Currency>& rewarded);
  std::vector<std::string> OnIconsRewardedInGacha(const std::vector<std::string>& icons,
                                                  UserProfile& localPlayer);
  static std::vector<Currency> GetCurrencyRewards(
      const trelk::game::model::BattleModeProgressTO* progress,
      const trelk::gameconfig::WorldMapNode& node);
  bool BuyShopCurrency(UserProfile& localPlayer, const trelk::gameconfig::ShopCurrencyItem& pack);
  // The local halves of the rules that a command reports; each gives what
  // the command carries, or none when the rule stops there (nothing changed,
  // nothing to send).
  // Pays the boost's premium cost (a cost below 1 is free).
  std::optional<PaidCurrencies> PayForCurrencyBoost(
      UserProfile& localPlayer, const trelk::gameconfig::CurrencyBoostTemplate& boost);
  // Pays the configuration's revive price (a price below 1 is free).
  std::optional<PaidCurrencies> PayForRevive(UserProfile& localPlayer);
  // Tops up the node's expiry rewards for the battle slot showing the node.
  std::optional<BattleModeResetPrediction> AssignBattleModeExpiryRewards(
      UserProfile& localPlayer, const trelk::gameconfig::WorldMapNode& node);
  // Records a passive tutorial stage once; true when it was new (the stage
  // is then to be sent).
  bool CompletePassiveTutorialStageLocally(UserProfile& localPlayer,
                                           trelk::game::model::PassiveTutorialStage stage,
                                           common::ClockTime& serverTime);

  // What the boost and reset replies change of the local player. A boost
  // reply without its record changes nothing.
  void ApplyCurrencyBoost(UserProfile& localPlayer,
                          const trelk::gameconfig::CurrencyBoostTemplate& boost,
                          const trelk::game::model::BoostedCurrentyTO* boosted);
  // `newProgress`, then `resetProgress` when it differs (so the reset wins
  // for one mode), then the slots when there are any.
  static void ApplyBattleModeReset(
      trelk::game::model::PlayerProfileTO& profile,
      const trelk::game::model::BattleModeProgressTO* resetProgress,
      const trelk::game::model::BattleModeProgressTO* newProgress,
      const protobuf::KeyedMap<std::string, trelk::game::model::BattleSlotTO>& battleSlots);

  // The wallet as a list of copies in map order, as the audits carry it.
  static std::vector<Currency> CurrencyList(const trelk::game::model::PlayerCoreTO& core);

 private:
  ClientContext* globalContext_;
  PlayerCoreService* playerCoreService_;
};

// Unlocks skins a moment after skin pieces arrive: each skin-piece top-up
// asks for an unlock pass one second of game time later, so a burst of
// top-ups lands first. Passes asked for the same moment share one task, which
// stops early once a pass unlocks nothing: the remaining passes would see the
// same player and unlock nothing either.
class GainHeroSkinCurrencyListener {
 public:
  static constexpr double MaxWaitSec = 1.0;

  // Attaches itself to the top-up event; it must outlive the event's
  // notifier or the notifier's use. Its tasks run on the engine's free host.
  GainHeroSkinCurrencyListener(ClientContext& globalContext, GameEventNotifier& notifier,
                               platform::engine::Engine& engine);
  // The event holds this object's address.
  GainHeroSkinCurrencyListener(const GainHeroSkinCurrencyListener&) = delete;
  GainHeroSkinCurrencyListener& operator=(const GainHeroSkinCurrencyListener&) = delete;

  void OnTopupCurrency(const trelk::game::model::Currency& currency);
  // Unlock passes run so far.
  int32_t PassesRun() const { return shared_->passesRun; }

 private:
  struct Pending {
    int64_t dueNs = 0;
    int32_t passes = 0;
  };
  struct Shared {
    ClientContext* globalContext = nullptr;
    std::shared_ptr<Pending> newest;
    int32_t passesRun = 0;
  };
  static platform::engine::Task<> WaitAndUnlock(std::shared_ptr<Shared> shared,
                                                std::shared_ptr<Pending> pending);

  std::shared_ptr<Shared> shared_;
  platform::engine::Engine* engine_;
};
