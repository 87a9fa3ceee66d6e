/*
 * Applies the player's progression and purchase rules directly to the local profile. A typical
 * rule looks up its configuration, checks requirements and balances, and only then changes the
 * profile; the level-up, skin and shop rules go on to queue an audit change for the backend.
 * Balance look-ups can append zero records to the wallet, so queries and failed rules pair them
 * with AddedRecords to take those out again. The listener at the end watches for skin pieces being
 * gained and, after a wait, runs the automatic skin unlock through the same handler.
 */
#include "player/game_logic.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "player/audits.h"
#include "player/meta_kinds.h"

using trelk::game::model::BattleModeProgressTO;
using trelk::game::model::Currency;
using trelk::game::model::FreeGachaTO;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerHeroesTO;
using trelk::game::model::PlayerHeroSpellTO;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerProfileTO;
using trelk::game::model::PlayerTO;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::HeroTemplate;
using trelk::gameconfig::RankLevelUpMatrix;
using trelk::gameconfig::SkinTemplate;
using trelk::gameconfig::requirements::Requirement;

namespace {

// Passed to requirement checks that are not tied to a template; the spell checks pass the hero's
// id in its place.
const std::optional<std::string> kNoTemplate;

// Drops the balance records that look-ups added since it was made, so that a
// failed rule or a query leaves the wallet as it found it. Look-ups only ever
// append zero records, so the ones past the first `count_` are those.
class AddedRecords {
 public:
  // Has to be constructed before the first look-up whose records should go, since the count taken
  // here is the dividing line.
  explicit AddedRecords(PlayerCoreTO& core) : core_(&core), count_(core.currencies.Count()) {}
  // Relies on the wallet iterating in the order records were added. With a count of 3 at the start
  // and 5 now, the entries at positions 3 and 4 are removed. It is an explicit call and not a
  // destructor, so a successful rule simply leaves it out and keeps its records.
  void Drop() {
    if (core_->currencies.Count() == count_) return;
    std::vector<std::string> added;
    int32_t i = 0;
    for (const auto& entry : core_->currencies) {
      if (i++ >= count_) added.push_back(entry.first);
    }
    // The ids are copied out first because removing entries while iterating over the same wallet
    // would disturb the loop.
    for (const std::string& id : added) core_->currencies.Remove(id);
  }

 private:
  PlayerCoreTO* core_;
  int32_t count_;
};

// Null when the player or the core is absent; it never creates one. Rules that want a core made
// for them use coreInfo.GetOrCreate instead.
PlayerCoreTO* CoreOf(UserProfile& localPlayer) {
  return localPlayer.player && localPlayer.player->coreInfo ? &*localPlayer.player->coreInfo
                                                            : nullptr;
}

// Null covers three cases alike: no player, no hero collection, and a hero not yet unlocked. The
// pointer leads into the profile itself, so LevelUpHero and LevelUpHeroSpell change the player's
// data by writing through it.
PlayerHeroTO* OwnedHero(UserProfile& localPlayer, const std::string& heroTemplateId) {
  if (!localPlayer.player || !localPlayer.player->heroes) return nullptr;
  return localPlayer.player->heroes->unlockedHeroes.Find(heroTemplateId);
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Goes through the reward type, so XP from level ups takes the same path as any configured reward.
// Callers run it before copying the final balances, which puts the XP in the audit's after list.
void GrantXp(UserProfile& localPlayer, PlayerCoreService& service, int32_t amount) {
  trelk::gameconfig::rewards::CurrencyReward reward;
  reward.currencyTemplateId = "PlayerXP";
  reward.amount = amount;
  reward.ApplyReward(localPlayer, service);
}

}  // namespace

// Keeps only pointers, so the context and its currency service have to outlive the handler. There
// is no other state, which makes a short-lived handler cheap; the skin listener makes one for each
// pass.
GameLogicHandler::GameLogicHandler(ClientContext& globalContext)
    : globalContext_(&globalContext), playerCoreService_(&globalContext.GetPlayerCoreService()) {}

// Copies the records in wallet order. Being a copy, a list taken before a payment keeps the old
// amounts while the wallet changes, which the audits depend on.
std::vector<Currency> GameLogicHandler::CurrencyList(const PlayerCoreTO& core) {
  std::vector<Currency> list;
  list.reserve(static_cast<size_t>(core.currencies.Count()));
  for (const auto& entry : core.currencies) list.push_back(entry.second);
  return list;
}

namespace {

// The shared first steps of the hero checks: the row of the hero's next level
// when that level exists and the row's requirements pass.
const RankLevelUpMatrix* NextHeroRow(ClientContext& context, UserProfile& localPlayer,
                                     const std::string& heroTemplateId) {
  const GameConfig* config = context.GetGameConfig();
  if (config == nullptr) return nullptr;
  const HeroTemplate* hero = config->HeroById(heroTemplateId);
  if (hero == nullptr) return nullptr;
  const PlayerHeroTO* owned = OwnedHero(localPlayer, heroTemplateId);
  // A hero not owned counts as level 0, so its target is level 1 and the checks for unlocking and
  // for levelling up are one and the same. LevelUpHero works out its target in the same way, and
  // the two have to agree.
  const int32_t target = common::WrapAdd(owned ? owned->level : 0, 1);
  // Both the hero's own level entry and the price row for its rank are needed; either can run out
  // first, and then there is no next level.
  if (config->GetHeroLevelTemplate(heroTemplateId, target) == nullptr) return nullptr;
  const RankLevelUpMatrix* row = config->GetHeroLevelUpMatrix(hero->rank, target);
  if (row == nullptr || !Requirement::IsValid(row->requirements, context, kNoTemplate)) {
    return nullptr;
  }
  return row;
}

}  // namespace

// Answers for the pieces alone, coins aside. False also covers a missing core, a top level already
// reached and a failed requirement, so it cannot be read as "too few pieces" on its own.
bool GameLogicHandler::EnoughPiecesToIncreaseHeroLevel(UserProfile& localPlayer,
                                                       const std::string& heroTemplateId) {
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (core == nullptr) return false;
  const RankLevelUpMatrix* row = NextHeroRow(*globalContext_, localPlayer, heroTemplateId);
  if (row == nullptr) return false;
  AddedRecords added(*core);
  // Holding exactly the required number is enough: 20 held against 20 needed gives true. The
  // comparison is finished before Drop, which may remove the record just read.
  const bool enough = playerCoreService_->GetTotalAvailableCurrencyAmount(
                          *core, CurrencyType::HeroPiece, heroTemplateId) >= row->piecesRequired;
  added.Drop();
  return enough;
}

// The counterpart for coins, with the same early exits. A hero can be upgraded only when both this
// and the piece check pass.
bool GameLogicHandler::EnoughCoinsToUpgradeHero(UserProfile& localPlayer,
                                                const std::string& heroTemplateId) {
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (core == nullptr) return false;
  const RankLevelUpMatrix* row = NextHeroRow(*globalContext_, localPlayer, heroTemplateId);
  if (row == nullptr) return false;
  AddedRecords added(*core);
  const bool enough =
      playerCoreService_->GetCurrency(*core, CurrencyType::Coins, std::nullopt).amount >= row->cost;
  added.Drop();
  return enough;
}

bool GameLogicHandler::EnoughCoinsToUpgradeSpell(UserProfile& localPlayer,
                                                 const std::string& heroTemplateId,
                                                 const std::string& spellTemplateId) {
  const PlayerHeroTO* hero = OwnedHero(localPlayer, heroTemplateId);
  if (hero == nullptr) return false;
  const PlayerHeroSpellTO* spell = hero->unlockedSpells.Find(spellTemplateId);
  if (spell == nullptr) return false;
  // The overload takes the spell as it stands, so this one only has to find it; the hero's id goes
  // along for the requirement check.
  return EnoughCoinsToUpgradeSpell(localPlayer, *spell, heroTemplateId);
}

bool GameLogicHandler::EnoughCoinsToUpgradeSpell(UserProfile& localPlayer,
                                                 const PlayerHeroSpellTO& spell,
                                                 const std::string& heroTemplateId) {
  const GameConfig* config = globalContext_->GetGameConfig();
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (config == nullptr || core == nullptr || !spell.spellTemplateId) return false;
  const auto* spellTemplate = config->GetSpellTemplate(*spell.spellTemplateId);
  if (spellTemplate == nullptr) return false;
  const int32_t target = common::WrapAdd(spell.spellLevel, 1);
  const RankLevelUpMatrix* row = config->GetSpellLevelUpMatrix(spellTemplate->rank, target);
  // The price row and the spell's stats come from separate tables, and a level missing from either
  // cannot be bought. The requirements are checked against the hero that holds the spell.
  if (row == nullptr ||
      !Requirement::IsValid(row->requirements, *globalContext_, heroTemplateId) ||
      config->GetSpellStats(*spell.spellTemplateId, target) == nullptr) {
    return false;
  }
  AddedRecords added(*core);
  const bool enough =
      playerCoreService_->GetCurrency(*core, CurrencyType::Coins, std::nullopt).amount >= row->cost;
  added.Drop();
  return enough;
}

// Unlocks a hero not owned or raises an owned one by a level. Every refusal comes before the first
// write, so any result other than Success leaves hero and balances as they were. Requirements are
// tested ahead of the price, so a player who fails both is told RequirementFailure.
UpgradeHeroResult GameLogicHandler::LevelUpHero(UserProfile& localPlayer,
                                                const std::string& heroTemplateId) {
  const GameConfig* config = globalContext_->GetGameConfig();
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (config == nullptr || core == nullptr) return UpgradeHeroResult::HeroLevelNotAvailable;
  // An id that names no hero has no rank, so no row: as past the top level.
  const HeroTemplate* heroTemplate = config->HeroById(heroTemplateId);
  if (heroTemplate == nullptr) return UpgradeHeroResult::HeroLevelNotAvailable;
  PlayerHeroTO* owned = OwnedHero(localPlayer, heroTemplateId);
  const int32_t levelBefore = owned ? owned->level : 0;
  const int32_t target = common::WrapAdd(levelBefore, 1);

  const auto* levelTemplate = config->GetHeroLevelTemplate(heroTemplateId, target);
  const RankLevelUpMatrix* row = config->GetHeroLevelUpMatrix(heroTemplate->rank, target);
  if (row == nullptr) return UpgradeHeroResult::HeroLevelNotAvailable;
  if (!Requirement::IsValid(row->requirements, *globalContext_, kNoTemplate)) {
    return UpgradeHeroResult::RequirementFailure;
  }
  // The -1 stands for "no such level" and lets the balance check below pass: a balance of 0 is not
  // less than -1, so control reaches the HeroLevelNotAvailable return. With a level present,
  // negative prices have been refused by then.
  const int32_t coins = levelTemplate ? row->cost : -1;
  const int32_t pieces = levelTemplate ? row->piecesRequired : -1;
  // A negative price would pay the player; an unlock needs a first spell.
  if (levelTemplate && (coins < 0 || pieces < 0)) return UpgradeHeroResult::NoEnoughResource;
  if (levelTemplate && !owned && heroTemplate->spellsTemplateId.empty()) {
    return UpgradeHeroResult::HeroLevelNotAvailable;
  }

  AddedRecords added(*core);
  // Copied ahead of the balance look-ups, so a zero record that one of them appends shows up in
  // the after list only.
  std::vector<Currency> before = CurrencyList(*core);
  if (playerCoreService_->GetTotalAvailableCurrencyAmount(*core, CurrencyType::HeroPiece,
                                                          heroTemplateId) < pieces ||
      playerCoreService_->GetCurrency(*core, CurrencyType::Coins, std::nullopt).amount < coins) {
    added.Drop();
    return UpgradeHeroResult::NoEnoughResource;
  }
  // From here on the level entry exists, so coins and pieces are real prices of zero or more.
  if (levelTemplate == nullptr) {
    added.Drop();
    return UpgradeHeroResult::HeroLevelNotAvailable;
  }

  if (owned) {
    owned->level = target;
  } else {
    // The new hero is made at level 1, which equals the target, since a hero not owned started
    // from 0.
    localPlayer.player->heroes.GetOrCreate().unlockedHeroes.Add(
        heroTemplateId, heroTemplate->CreateNewPlayerHero(1));
  }
  // Both are covered by the balances checked above.
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::Coins, coins, std::nullopt);
  // Pieces are kept per hero, so the id picks the balance; the coins above are shared and need
  // none.
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::HeroPiece, pieces, heroTemplateId);
  GrantXp(localPlayer, *playerCoreService_, row->xpReward);

  // Queued after the payments and the XP, so that the second list shows the final wallet. Queuing
  // it earlier would report balances the player no longer has.
  globalContext_->QueueAuditChange(std::make_shared<LevelUpHeroAuditChange>(
      heroTemplateId, levelBefore, target, std::move(before), CurrencyList(*core)));
  globalContext_->GetRuleAnalytics().LogHeroLevelUp(heroTemplateId, target, coins);
  return UpgradeHeroResult::Success;
}

// The same sequence as LevelUpHero, for a spell the player already holds: a spell is never
// unlocked here, only raised. The hero, then the spell, then the configuration are looked up, each
// with its own refusal, and nothing is written until all the checks are done.
UpgradeHeroSpellResult GameLogicHandler::LevelUpHeroSpell(UserProfile& localPlayer,
                                                          const std::string& heroTemplateId,
                                                          const std::string& spellTemplateId) {
  PlayerHeroTO* hero = OwnedHero(localPlayer, heroTemplateId);
  if (hero == nullptr) return UpgradeHeroSpellResult::HeroSpellNotOwned;
  PlayerHeroSpellTO* spell = hero->unlockedSpells.Find(spellTemplateId);
  if (spell == nullptr) return UpgradeHeroSpellResult::SpellNotUnlocked;
  const GameConfig* config = globalContext_->GetGameConfig();
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (config == nullptr || core == nullptr) return UpgradeHeroSpellResult::SpellLevelNotAvailable;
  const auto* spellTemplate = config->GetSpellTemplate(spellTemplateId);
  if (spellTemplate == nullptr) return UpgradeHeroSpellResult::SpellLevelNotAvailable;

  const int32_t levelBefore = spell->spellLevel;
  const int32_t target = common::WrapAdd(levelBefore, 1);
  const auto* stats = config->GetSpellStats(spellTemplateId, target);
  const RankLevelUpMatrix* row = config->GetSpellLevelUpMatrix(spellTemplate->rank, target);
  // A row that is present is checked even when the stats are missing, so a failed requirement is
  // reported ahead of an unavailable level.
  if (row && !Requirement::IsValid(row->requirements, *globalContext_, heroTemplateId)) {
    return UpgradeHeroSpellResult::RequirementFailure;
  }
  // Stats without a row: the level has no price, so it cannot be bought.
  if (stats && row == nullptr) return UpgradeHeroSpellResult::SpellLevelNotAvailable;
  // As in LevelUpHero, -1 lets a level without stats through the coin check to the
  // SpellLevelNotAvailable return after it.
  const int32_t cost = stats ? row->cost : -1;
  if (stats && cost < 0) return UpgradeHeroSpellResult::NoEnoughResource;

  AddedRecords added(*core);
  std::vector<Currency> before = CurrencyList(*core);
  if (playerCoreService_->GetCurrency(*core, CurrencyType::Coins, std::nullopt).amount < cost) {
    added.Drop();
    return UpgradeHeroSpellResult::NoEnoughResource;
  }
  // Past this point the stats exist, and a priced level without a row was refused above, so row is
  // not null when the XP is read from it.
  if (stats == nullptr) {
    added.Drop();
    return UpgradeHeroSpellResult::SpellLevelNotAvailable;
  }

  spell->spellLevel = target;
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::Coins, cost, std::nullopt);
  GrantXp(localPlayer, *playerCoreService_, row->xpReward);

  globalContext_->QueueAuditChange(std::make_shared<LevelUpHeroSpellAuditChange>(
      levelBefore, target, std::move(before), CurrencyList(*core), heroTemplateId,
      spellTemplateId));
  // The hero's own level is sent beside the spell's; raising a spell does not change it.
  globalContext_->GetRuleAnalytics().LogHeroSpellLevelUp(spellTemplateId, target, heroTemplateId,
                                                         hero->level, cost);
  return UpgradeHeroSpellResult::Success;
}

// Climbs as many levels as the held XP pays for and reports them as one change. XP is spent at
// each step, so requiredXp is the price of that level and not a running total. From level 4 with
// 300 XP and prices of 100, 150 and 200, it pays 100 and 150, stops with 50 left, and ends at
// level 6.
LevelUpPlayerResult GameLogicHandler::LevelUpPlayer(PlayerCoreTO& core, PlayerProfileTO* profile) {
  const GameConfig* config = globalContext_->GetGameConfig();
  if (profile == nullptr || config == nullptr) return LevelUpPlayerResult::Failed;
  const int32_t levelBefore = profile->level;
  const auto* levelTemplate = config->GetPlayerLevelTemplate(common::WrapAdd(levelBefore, 1));
  AddedRecords added(core);
  std::vector<Currency> before = CurrencyList(core);
  int32_t gained = 0;
  // A negative requirement would pay the player: the climb stops there.
  while (levelTemplate != nullptr && levelTemplate->requiredXp >= 0) {
    const ConsumeCurrencyResult paid = playerCoreService_->ConsumeCurrency(
        core, CurrencyType::PlayerXP, levelTemplate->requiredXp, std::nullopt);
    if (paid.status != ConsumeCurrencyStatus::Success) break;
    ++gained;
    // The level after the one just gained: with levelBefore 4 and gained 1, this looks up level 6.
    // Past the top level the look-up gives null and ends the loop.
    levelTemplate = config->GetPlayerLevelTemplate(
        common::WrapAdd(common::WrapAdd(levelBefore, gained), 1));
  }
  // Not one level was paid for, so the record that the failed payment may have added is taken out
  // and neither an audit nor an analytics entry is made.
  if (gained == 0) {
    added.Drop();
    return LevelUpPlayerResult::Failed;
  }
  const int32_t levelAfter = common::WrapAdd(levelBefore, gained);
  auto audit = std::make_shared<LevelUpPlayerAuditChange>(levelBefore, levelAfter,
                                                          std::move(before), CurrencyList(core));
  profile->level = levelAfter;
  globalContext_->QueueAuditChange(std::move(audit));
  globalContext_->GetRuleAnalytics().LogPlayerLevelUp(levelAfter);
  return LevelUpPlayerResult::Success;
}

// Puts on a skin, or takes it off when newSkinId is absent. An unchanged choice returns before the
// ownership checks and queues nothing, so choosing the current skin again costs no report.
ChangeSkinResult GameLogicHandler::ChangeSkinTo(PlayerHeroesTO& heroes, PlayerHeroTO& hero,
                                                const std::optional<std::string>& newSkinId) {
  std::optional<std::string> skinId = newSkinId;
  // The default skin is stored as an absent id. Without this step "DefaultSkin" would not match an
  // empty currentSkinId and would then fail the unlocked-skin check.
  if (skinId == "DefaultSkin") skinId.reset();
  if (skinId == hero.currentSkinId) return ChangeSkinResult::NotChanged;
  if (!hero.heroTemplateId || !heroes.unlockedHeroes.Contains(*hero.heroTemplateId)) {
    return ChangeSkinResult::Error;
  }
  if (skinId) {
    const GameConfig* config = globalContext_->GetGameConfig();
    const HeroTemplate* heroTemplate = config ? config->HeroById(*hero.heroTemplateId) : nullptr;
    // The skin has to be both unlocked by the player and listed for this hero in the
    // configuration. Going back to the default skin skips this block, so it works without a
    // configuration.
    if (!Contains(hero.unlockedSkinIds, *skinId) || heroTemplate == nullptr ||
        !Contains(heroTemplate->skinIds, *skinId)) {
      return ChangeSkinResult::Error;
    }
  }
  hero.currentSkinId = skinId;
  globalContext_->QueueAuditChange(std::make_shared<SetHeroSkinAuditChange>(hero.heroTemplateId, skinId));
  globalContext_->GetRuleAnalytics().LogChangeSkin(*hero.heroTemplateId, skinId);
  return ChangeSkinResult::Changed;
}

namespace {

// The look-ups create the balance records they read, as the unlock needs.
SkinUnlockable Unlockable(ClientContext& context, PlayerCoreService& service, PlayerCoreTO& core,
                          const SkinTemplate& skin, const std::string& skinId) {
  // Requirements come first, so a skin that fails them is reported as locked even when its pieces
  // are also short.
  if (!Requirement::IsValid(skin.requirements, context, kNoTemplate)) {
    return SkinUnlockable::LockedByRequiredments;
  }
  if (service.GetTotalAvailableCurrencyAmount(core, CurrencyType::SkinPiece, skinId) <
      skin.piecesRequired) {
    return SkinUnlockable::NoEnoughPiece;
  }
  return SkinUnlockable::Unlockable;
}

}  // namespace

SkinUnlockable GameLogicHandler::IsSkinUnlockable(PlayerTO& player, const std::string&,
                                                  const std::string& skinId) {
  const GameConfig* config = globalContext_->GetGameConfig();
  const SkinTemplate* skin = config ? config->SkinById(skinId) : nullptr;
  // A skin the configuration lacks cannot be unlocked.
  if (skin == nullptr) return SkinUnlockable::LockedByRequiredments;
  PlayerCoreTO& core = player.coreInfo.GetOrCreate();
  // This is a query, so the records that Unlockable looks up are dropped again whatever the
  // answer.
  AddedRecords added(core);
  const SkinUnlockable answer = Unlockable(*globalContext_, *playerCoreService_, core, *skin, skinId);
  added.Drop();
  return answer;
}

// Spends the skin's pieces, adds the skin to the hero and applies its rewards, in that order. It
// does not put the skin on; that is left to ChangeSkinTo.
UnlockHeroSkinResult GameLogicHandler::UnlockHeroSkin(UserProfile& localPlayer,
                                                      const std::string& heroTemplateId,
                                                      const std::string& skinId) {
  PlayerHeroTO* hero = OwnedHero(localPlayer, heroTemplateId);
  // A skin already held gives the same answer as a hero not owned, so callers cannot tell the two
  // apart. It also makes a repeated unlock harmless: no pieces are spent twice.
  if (hero == nullptr || Contains(hero->unlockedSkinIds, skinId)) {
    return UnlockHeroSkinResult::HeroNotUnlocked;
  }
  const GameConfig* config = globalContext_->GetGameConfig();
  const SkinTemplate* skin = config ? config->SkinById(skinId) : nullptr;
  if (skin == nullptr) {
    common::MWLogger::ErrorCh("config", 10016, "missing skin template " + skinId);
    return UnlockHeroSkinResult::MissingSkinTemplate;
  }
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (core == nullptr) return UnlockHeroSkinResult::FailedPieces;
  // A negative count would pay the player.
  if (skin->piecesRequired < 0) return UnlockHeroSkinResult::FailedPieces;

  AddedRecords added(*core);
  switch (Unlockable(*globalContext_, *playerCoreService_, *core, *skin, skinId)) {
    case SkinUnlockable::LockedByRequiredments:
      added.Drop();
      return UnlockHeroSkinResult::FailedRequirement;
    case SkinUnlockable::NoEnoughPiece:
      added.Drop();
      return UnlockHeroSkinResult::FailedPieces;
    case SkinUnlockable::Unlockable:
      break;
  }
  // Copied after the check, so a piece record that Unlockable appended is in both lists.
  std::vector<Currency> before = CurrencyList(*core);
  if (playerCoreService_->ConsumeCurrency(*core, CurrencyType::SkinPiece, skin->piecesRequired,
                                          skinId)
          .status != ConsumeCurrencyStatus::Success) {
    added.Drop();
    return UnlockHeroSkinResult::FailedPieces;
  }
  hero->unlockedSkinIds.push_back(skinId);
  // Applied before the audit is built, so currencies among the rewards count in its after list.
  trelk::gameconfig::rewards::Reward::ApplyRewards(skin->rewards, localPlayer, *playerCoreService_);

  globalContext_->QueueAuditChange(std::make_shared<UnlockHeroSkinAuditChange>(
      heroTemplateId, skinId, std::move(before), CurrencyList(*core)));
  globalContext_->GetRuleAnalytics().LogUnlockSkin(heroTemplateId, skinId);
  return UnlockHeroSkinResult::Success;
}

// Returns how many skins were unlocked; zero tells the waiting listener that another pass is not
// worth running. The audits and analytics come from UnlockHeroSkin, once per success.
int32_t GameLogicHandler::AutoUnlockHeroSkins(UserProfile& localPlayer) {
  const GameConfig* config = globalContext_->GetGameConfig();
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (config == nullptr || core == nullptr) return 0;
  // The skins whose pieces are held now, in wallet order; the unlocks below
  // may add balances, which this pass does not visit.
  std::vector<std::pair<std::string, std::string>> candidates;
  const auto& skinHeroes = config->GetSkinLookupDictionary();
  for (const auto& entry : core->currencies) {
    // Piece currencies name their skin through bindToTemplateId, so the walk goes from a balance
    // to its currency template, then to the skin and the hero it belongs to.
    const auto* currency = config->currencies.Find(entry.first);
    if (currency == nullptr || currency->currencyType != CurrencyType::SkinPiece ||
        !currency->bindToTemplateId) {
      continue;
    }
    const std::string& skinId = *currency->bindToTemplateId;
    const HeroTemplate* hero = skinHeroes.Find(skinId);
    if (config->SkinById(skinId) == nullptr || hero == nullptr || !hero->id) continue;
    // Ids are copied, not referenced, because the unlocks change the wallet that this loop is
    // walking.
    candidates.emplace_back(*hero->id, skinId);
  }
  int32_t unlocked = 0;
  for (const auto& [heroId, skinId] : candidates) {
    // The candidates were not checked for ownership, requirements or piece counts. UnlockHeroSkin
    // refuses those that fail, and a refusal is just not counted.
    if (UnlockHeroSkin(localPlayer, heroId, skinId) == UnlockHeroSkinResult::Success) ++unlocked;
  }
  return unlocked;
}

// Tries each configured hero the player lacks, in configuration order. Each unlock spends from the
// same wallet, so an early hero can use up coins that a later one needed.
void GameLogicHandler::UnlockHeroesThatAreLocked(UserProfile& localPlayer) {
  const GameConfig* config = globalContext_->GetGameConfig();
  if (config == nullptr) return;
  for (const auto& entry : config->heroes) {
    const std::string& heroId = entry.first;
    if (OwnedHero(localPlayer, heroId) != nullptr) continue;
    // Checks pieces only. A hero with enough pieces but too few coins passes here, is refused by
    // LevelUpHero and ends in the warning.
    if (!EnoughPiecesToIncreaseHeroLevel(localPlayer, heroId)) continue;
    if (LevelUpHero(localPlayer, heroId) != UpgradeHeroResult::Success) {
      common::MWLogger::Warn("automatic unlock of hero " + heroId + " was not successfull");
    }
  }
}

// Only commercial gachas can be free. One without a record is available, as is any when the player
// has no collectibles yet.
bool GameLogicHandler::IsFreeAddGachaAvailable(const trelk::gameconfig::GatchaTemplate& gacha,
                                               UserProfile& localPlayer, common::ClockTime& clock) {
  if (!gacha.isCommercialReward) return false;
  bool available = true;
  if (!localPlayer.player || !localPlayer.player->additionalCollectibles) return available;
  const int64_t now = clock.GetCurrentTimeLongMs();
  for (const FreeGachaTO& record : localPlayer.player->additionalCollectibles->freeGachas) {
    // The comparison is strict: with an end time of 1000 the gacha is still closed at 1000 and
    // opens at 1001. If several records share the id, the last one decides.
    if (record.gatchaId == gacha.gatchaId) available = record.endTimeMS < now;
  }
  return available;
}

// Stores the end time that IsFreeAddGachaAvailable reads. Records with the same id are updated in
// place, so repeated openings do not make the list grow.
void GameLogicHandler::AddFreeAddGachaAvailable(const FreeGachaTO& record, UserProfile& localPlayer) {
  if (!localPlayer.player) return;
  auto& collectibles = localPlayer.player->additionalCollectibles.GetOrCreate();
  bool matched = false;
  for (FreeGachaTO& held : collectibles.freeGachas) {
    if (held.gatchaId == record.gatchaId) {
      held.endTimeMS = record.endTimeMS;
      matched = true;
    }
  }
  if (!matched) collectibles.freeGachas.push_back(record);
}

std::vector<Currency> GameLogicHandler::HandleGachaCurrencies(
    const trelk::gameconfig::GatchaTemplate& gacha, UserProfile& localPlayer,
    const std::vector<Currency>& rewarded) {
  std::vector<Currency> granted;
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (core == nullptr) return granted;
  // Both costs are charged on every opening; one the balance cannot cover
  // changes nothing.
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::Premium, gacha.costPremium, std::nullopt);
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::Keys, gacha.costKeys, std::nullopt);
  for (const Currency& c : rewarded) {
    // Entries of zero or less are neither credited nor returned, so the result lists exactly what
    // was passed to the top-up.
    if (c.amount <= 0) continue;
    playerCoreService_->TopupCurrency(*core, c);
    granted.push_back(c);
  }
  return granted;
}

// Adds the icons the player lacks and returns just those, for display. An icon the configuration
// does not know is passed over.
std::vector<std::string> GameLogicHandler::OnIconsRewardedInGacha(
    const std::vector<std::string>& icons, UserProfile& localPlayer) {
  std::vector<std::string> unlocked;
  const GameConfig* config = globalContext_->GetGameConfig();
  if (icons.empty() || !localPlayer.player || config == nullptr) return unlocked;
  auto& collectibles = localPlayer.player->additionalCollectibles.GetOrCreate();
  for (const std::string& icon : icons) {
    // The two kinds are tested independently, so an id found in both tables is added to both
    // collections and appears twice in the result.
    if (config->allianceIcons.Contains(icon)) {
      if (Contains(collectibles.unlockedAllianceBadgeIconIds, icon)) {
        common::MWLogger::Debug("Not showing Alliance icon " + icon + " as already unlocked.");
      } else {
        unlocked.push_back(icon);
        // Stored at once, not after the loop, so a second copy of the same icon in the input
        // counts as already unlocked.
        collectibles.unlockedAllianceBadgeIconIds.push_back(icon);
      }
    }
    if (config->playerIcons.Contains(icon)) {
      if (Contains(collectibles.unlockedIconIds, icon)) {
        common::MWLogger::Debug("Not showing Player icon " + icon + " as already unlocked.");
      } else {
        unlocked.push_back(icon);
        collectibles.unlockedIconIds.push_back(icon);
      }
    }
  }
  return unlocked;
}

// Merges the node's rewards by currency, keeping the order in which each first appears: 5 of A, 2
// of B and 3 of A become 8 of A and 2 of B. The progress only decides whether there are any
// rewards; the amounts come from the node.
std::vector<Currency> GameLogicHandler::GetCurrencyRewards(const BattleModeProgressTO* progress,
                                                           const trelk::gameconfig::WorldMapNode& node) {
  std::vector<Currency> sums;
  if (progress == nullptr) return sums;
  for (const Currency& c : node.rewardsForExpiry) {
    auto it = std::find_if(sums.begin(), sums.end(), [&](const Currency& s) {
      return s.currencyTemplateId == c.currencyTemplateId;
    });
    if (it == sums.end()) {
      // Built from a blank record, so only the id and the amount are carried over from the node's
      // entry.
      Currency sum;
      sum.currencyTemplateId = c.currencyTemplateId;
      sum.amount = c.amount;
      sums.push_back(std::move(sum));
    } else {
      it->amount = common::WrapAdd(it->amount, c.amount);
    }
  }
  return sums;
}

bool GameLogicHandler::BuyShopCurrency(UserProfile& localPlayer,
                                       const trelk::gameconfig::ShopCurrencyItem& pack) {
  PlayerCoreTO* core = CoreOf(localPlayer);
  // A negative cost is refused at the start, since no balance check would stop it.
  if (core == nullptr || pack.premiumCost < 0) return false;
  AddedRecords added(*core);
  if (playerCoreService_->GetCurrency(*core, CurrencyType::Premium, std::nullopt).amount <
      pack.premiumCost) {
    added.Drop();
    return false;
  }
  // Copied after the Premium look-up, so that record appears in both lists even if the look-up
  // created it.
  std::vector<Currency> before = CurrencyList(*core);
  playerCoreService_->ConsumeCurrency(*core, CurrencyType::Premium, pack.premiumCost, std::nullopt);
  if (pack.currency) playerCoreService_->TopupCurrency(*core, *pack.currency);
  globalContext_->QueueAuditChange(std::make_shared<PurchaseShopCurrencyItemAuditChange>(
      pack.id, std::move(before), CurrencyList(*core)));
  return true;
}

namespace {

// Charges the price and returns the wallet on either side of it, or nothing when the balance is
// short. A price of 50 against 30 gives nullopt and an unchanged wallet; a price of 0 succeeds
// with two equal lists. No audit is queued here, so reporting the payment is up to whoever
// receives the lists.
std::optional<PaidCurrencies> PayPremium(PlayerCoreService& service, PlayerCoreTO& core,
                                         int32_t price) {
  PaidCurrencies paid;
  if (price >= 1) {
    AddedRecords added(core);
    if (service.GetCurrency(core, CurrencyType::Premium, std::nullopt).amount < price) {
      added.Drop();
      return std::nullopt;
    }
    paid.before = GameLogicHandler::CurrencyList(core);
    service.ConsumeCurrency(core, CurrencyType::Premium, price, std::nullopt);
  } else {
    paid.before = GameLogicHandler::CurrencyList(core);
  }
  paid.after = GameLogicHandler::CurrencyList(core);
  return paid;
}

}  // namespace

std::optional<PaidCurrencies> GameLogicHandler::PayForCurrencyBoost(
    UserProfile& localPlayer, const trelk::gameconfig::CurrencyBoostTemplate& boost) {
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (core == nullptr) return std::nullopt;
  return PayPremium(*playerCoreService_, *core, boost.costPremium);
}

// A missing battle configuration gives the same empty answer as a balance that is too low, so a
// revive never goes through without a known price.
std::optional<PaidCurrencies> GameLogicHandler::PayForRevive(UserProfile& localPlayer) {
  const GameConfig* config = globalContext_->GetGameConfig();
  PlayerCoreTO* core = CoreOf(localPlayer);
  if (config == nullptr || core == nullptr || !config->root || !config->root->battleConfig) {
    return std::nullopt;
  }
  return PayPremium(*playerCoreService_, *core, config->root->battleConfig->revivePremiumCost);
}

// Credits the rewards of an expired battle mode ahead of the backend's answer and returns the slot
// with both wallet lists. Every lookup that can fail comes before the first top-up, so nullopt
// means no balance was touched.
std::optional<BattleModeResetPrediction> GameLogicHandler::AssignBattleModeExpiryRewards(
    UserProfile& localPlayer, const trelk::gameconfig::WorldMapNode& node) {
  const GameConfig* config = globalContext_->GetGameConfig();
  if (config == nullptr || !localPlayer.player || !localPlayer.player->profile) return std::nullopt;
  PlayerProfileTO& profile = *localPlayer.player->profile;
  const BattleModeProgressTO* progress = profile.battleModeProgress.Find(node.battleMode);
  if (progress == nullptr) return std::nullopt;
  const std::vector<Currency> rewards = GetCurrencyRewards(progress, node);
  const trelk::game::model::BattleSlotTO* slot = nullptr;
  for (const auto& entry : profile.battleSlots) {
    // The node's slot is found by a scan, as the slots are not keyed by node; the first match is
    // used.
    if (entry.second.worldMapNodeId == node.id) {
      slot = &entry.second;
      break;
    }
  }
  // The slot must also be known to the configuration, not just present in the profile.
  if (slot == nullptr || !slot->battleSlotId || !config->battleSlots.Contains(*slot->battleSlotId)) {
    return std::nullopt;
  }
  PlayerCoreTO& core = localPlayer.player->coreInfo.GetOrCreate();
  BattleModeResetPrediction reset;
  reset.battleSlotId = *slot->battleSlotId;
  reset.currencies.before = CurrencyList(core);
  for (const Currency& reward : rewards) playerCoreService_->TopupCurrency(core, reward);
  reset.currencies.after = CurrencyList(core);
  return reset;
}

// Returns true only the first time a stage is completed. The stage is stored before the logging,
// so a repeated call returns early and each stage is logged once.
bool GameLogicHandler::CompletePassiveTutorialStageLocally(
    UserProfile& localPlayer, trelk::game::model::PassiveTutorialStage stage,
    common::ClockTime& serverTime) {
  if (!localPlayer.player) return false;
  auto& stages = localPlayer.player->additionalInfo.GetOrCreate().completedPassiveTutorialStages;
  if (std::find(stages.begin(), stages.end(), stage) != stages.end()) return false;
  stages.push_back(stage);
  globalContext_->GetRuleAnalytics().LogPassiveTutorialProgress(
      common::NameOf(stage), static_cast<int32_t>(stage),
      common::DateUtils::UnixMsToDateTime(serverTime.GetCurrentTimeLongMs()));
  return true;
}

// Refreshes the boost held for this currency, or adds one. Percentage and end time are
// overwritten, not added up, so a second boost replaces the first.
void GameLogicHandler::ApplyCurrencyBoost(UserProfile& localPlayer,
                                          const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                          const trelk::game::model::BoostedCurrentyTO* boosted) {
  if (boosted == nullptr || !localPlayer.player) return;
  auto& records = localPlayer.player->additionalInfo.GetOrCreate().currencyBoosts;
  bool matched = false;
  for (auto& record : records) {
    if (record.currencyType != boost.boostedCurrency) continue;
    record.boostedPercentage = boosted->boostedPercentage;
    record.endTimeMS = boosted->endTimeMS;
    matched = true;
  }
  // The new record is copied whole, with the currency type it carries itself; later calls match
  // against that type.
  if (!matched) records.push_back(*boosted);
}

// Merges a reset into the profile: each progress given replaces the entry for its own battle mode,
// and entries for other modes stay.
void GameLogicHandler::ApplyBattleModeReset(
    PlayerProfileTO& profile, const BattleModeProgressTO* resetProgress,
    const BattleModeProgressTO* newProgress,
    const protobuf::KeyedMap<std::string, trelk::game::model::BattleSlotTO>& battleSlots) {
  if (newProgress) profile.battleModeProgress.Set(newProgress->battleMode, *newProgress);
  // Written second, so when both name the same mode the reset progress is the one that remains.
  // Identical records are not written twice.
  if (resetProgress && !(newProgress && *resetProgress == *newProgress)) {
    profile.battleModeProgress.Set(resetProgress->battleMode, *resetProgress);
  }
  // An empty map means no slot data came along and leaves the slots alone; a filled one replaces
  // them all.
  if (battleSlots.Count() > 0) profile.battleSlots = battleSlots;
}

GainHeroSkinCurrencyListener::GainHeroSkinCurrencyListener(ClientContext& globalContext,
                                                           GameEventNotifier& notifier,
                                                           platform::engine::Engine& engine)
    : shared_(std::make_shared<Shared>()), engine_(&engine) {
  shared_->globalContext = &globalContext;
  std::weak_ptr<Shared> weak = shared_;
  notifier.AddTopupListener([this, weak](const Currency& c) {
    if (weak.lock()) OnTopupCurrency(c);
  });
}

// Only skin pieces matter here. The unlock is put off, not run from within the top-up, so the
// wallet is not changed further while the code that credited it is still at work.
void GainHeroSkinCurrencyListener::OnTopupCurrency(const Currency& currency) {
  const GameConfig* config = shared_->globalContext->GetGameConfig();
  if (config == nullptr || !currency.currencyTemplateId) return;
  const auto* currencyTemplate = config->currencies.Find(*currency.currencyTemplateId);
  if (currencyTemplate == nullptr || currencyTemplate->currencyType != CurrencyType::SkinPiece) {
    return;
  }
  const int64_t dueNs =
      (engine_->GetTime().GameTimeNanos() + platform::engine::SecondsToNanos(MaxWaitSec)).count();
  // Top-ups at the same game time have the same due time and share one task: three of them give a
  // single task with 3 passes. The test for passes above 0 keeps a top-up from joining a task that
  // has already taken its count and would not see it.
  if (shared_->newest && shared_->newest->dueNs == dueNs && shared_->newest->passes > 0) {
    ++shared_->newest->passes;
    return;
  }
  auto pending = std::make_shared<Pending>();
  pending->dueNs = dueNs;
  pending->passes = 1;
  shared_->newest = pending;
  engine_->FreeTasks().StartTask(WaitAndUnlock(shared_, std::move(pending)));
}

// Both states are taken as shared pointers by value, so the coroutine keeps them alive through the
// wait.
platform::engine::Task<> GainHeroSkinCurrencyListener::WaitAndUnlock(
    std::shared_ptr<Shared> shared, std::shared_ptr<Pending> pending) {
  co_await platform::engine::WaitSeconds(MaxWaitSec);
  // Later top-ups start a task of their own.
  const int32_t passes = pending->passes;
  // Zero marks the task as started before any unlock runs, since an unlock's rewards can top up
  // pieces and call the listener again.
  pending->passes = 0;
  for (int32_t i = 0; i < passes; ++i) {
    ++shared->passesRun;
    GameLogicHandler rules(*shared->globalContext);
    // Each pass scans the wallet anew, so pieces gained from one pass's rewards can count in the
    // next. A pass that unlocks nothing ends the loop, as repeating it over the same wallet would
    // give the same result. The player is fetched at this point, not when the wait began.
    if (rules.AutoUnlockHeroSkins(shared->globalContext->GetLocalPlayer()) == 0) break;
  }
}
