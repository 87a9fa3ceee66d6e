/*
 * Fills the widgets that show one hero spell: a small display with icon, name, level, cooldown and
 * upgrade bar, and a larger panel with stat lines, price and an upgrade button. Both read
 * templates and prices from the current game config, and ask the same game logic whether the
 * player can upgrade. InitDependencies has to run before the show and Init calls, because the
 * context, player and services it stores are what they read. In the panel a click on upgrade opens
 * a purchase confirmation, whose callback runs the caller's handler and then redraws from the
 * player's live record. Most widget pointers may be null, and a null one is skipped.
 */
#include "screens/heroes/spell_display.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/spell_templates.h"
#include "model/players.h"
#include "player/game_logic.h"
#include "player/meta_kinds.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/heroes/stat_widgets.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::PlayerHeroSpellTO;
using trelk::gameconfig::CurrencyType;

// Has to stay equal to HeroProfilePopup::kPopupId. It is passed to the root UI when the purchase
// confirmation is opened.
constexpr const char* kHeroProfilePopupId = "HeroProfile";

// Fetched again at each use instead of being kept, since a new configuration replaces the old one
// whole and a stored pointer would dangle. The result can be null, so callers test it.
const trelk::gameconfig::GameConfig* ConfigOf(GlobalContext* context) {
  return context != nullptr ? context->GetGameConfig() : nullptr;
}

// Gives the bare number unless a prefix is both wanted and translatable. With a prefix translated
// as "Level", level 3 becomes "Level 3".
std::string LevelText(const ClientLocalisationRepository* localisation, bool withPrefix, int32_t level) {
  if (!withPrefix || localisation == nullptr) return std::to_string(level);
  const std::string prefix = localisation->GetTranslation("HeroLevelPrefix");
  const std::string number = std::to_string(level);
  return FormatIndexed("{0} {1}", {prefix, number});
}

// The cooldown as a player reads it: named, in seconds.
std::string CooldownText(const trelk::gameconfig::GameConfig* config, const ClientLocalisationRepository* localisation,
                         int32_t ticks) {
  // Without a battle config the tick length counts as 0, so the text reads 0.0 seconds and no null
  // is followed.
  const int32_t tickMs = config != nullptr && config->root.get() != nullptr && config->root->battleConfig.get() != nullptr
                             ? config->root->battleConfig->battleTickIntervalMs
                             : 0;
  char seconds[32];
  // The cast comes first so that the multiplication is done in double and cannot overflow int32_t.
  // For example, 25 ticks of 200 ms give 5000 / 1000, printed as "5.0".
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(ticks) * tickMs / 1000.0);
  if (localisation == nullptr) return seconds;
  // No space is put between the number and the unit, so a language that wants one has to carry it
  // in its translation of the unit.
  return localisation->GetTranslation("Cooldown_SpellStat") + " " + seconds +
         localisation->GetTranslation("Seconds_SpellStat");
}

}  // namespace

// ---- SpellDisplay -----------------------------------------------------------

void SpellDisplay::InitDependencies(GlobalContext& context) {
  // These are borrowed pointers, so the context and its services have to outlive this display. The
  // local player may be null, and the methods below check for that before reading coins.
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  localisationRepository = context.localisationRepository.get();
  playerCoreService = &context.GetPlayerCoreService();
  if (spellUpgradeBar != nullptr) spellUpgradeBar->InitDependencies(context.templatePool.get());
}

// The base of the other show methods: it sets icon and name and blanks cost, level and bar.
// Callers that know more fill those in afterwards, so it has to run first or it would wipe their
// text.
void SpellDisplay::ShowBasicSpell(const std::string& spellTemplateId) {
  const trelk::gameconfig::GameConfig* config = ConfigOf(globalContext);
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate =
      config != nullptr ? config->GetSpellTemplate(spellTemplateId) : nullptr;
  if (icon != nullptr) {
    // Switched on again because ShowEmpty, or an earlier spell without a picture, may have left
    // the icon off.
    icon->SetEnabled(true);
    if (globalContext != nullptr && globalContext->uiHelper) {
      globalContext->uiHelper->SetSpellIcon(spellTemplate, icon, spellDisplayType);
    }
    // Without a picture the icon would draw as a blank square.
    if (!icon->GetSprite()) icon->SetEnabled(false);
  }
  if (costDisplayText != nullptr) costDisplayText->SetText("");
  if (spellNameText != nullptr && localisationRepository != nullptr) {
    spellNameText->SetText(localisationRepository->GetSpellName(spellTemplateId));
  }
  if (levelDisplayText != nullptr) levelDisplayText->SetText("");
  if (spellUpgradeBar != nullptr) spellUpgradeBar->InitEmpty("");
}

// Shows a spell from the player's collection, with its progress towards the next level. A missing
// template id is treated as an empty one.
void SpellDisplay::ShowPlayerSpell(const PlayerHeroSpellTO& spell, const std::string& heroTemplateId) {
  const std::string spellId = spell.spellTemplateId.value_or("");
  ShowBasicSpell(spellId);
  const trelk::gameconfig::GameConfig* config = ConfigOf(globalContext);
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate =
      config != nullptr ? config->GetSpellTemplate(spellId) : nullptr;
  if (levelDisplayText != nullptr) {
    levelDisplayText->SetText(LevelText(localisationRepository, useLevelPrefix, spell.spellLevel));
  }
  // Without a template the cooldown is unknown, and the text stays blank as ShowBasicSpell left
  // it.
  if (costDisplayText != nullptr && spellTemplate != nullptr) {
    costDisplayText->SetText(CooldownText(config, localisationRepository, spellTemplate->cooldownTicks));
  }
  if (spellUpgradeBar == nullptr) return;
  // Entries are looked up by the level they lead to: a spell at level 3 reads the entry for level
  // 4. No entry means there is no further level to buy, and the bar shows the maximum-level text
  // in place of a price.
  const trelk::gameconfig::RankLevelUpMatrix* entry =
      config != nullptr && spellTemplate != nullptr
          ? config->GetSpellLevelUpMatrix(spellTemplate->rank, spell.spellLevel + 1)
          : nullptr;
  if (entry == nullptr) {
    spellUpgradeBar->InitEmpty(localisationRepository != nullptr ? localisationRepository->GetTranslation("SpellAtMaxLevel")
                                                                 : "");
    return;
  }
  // Both defaults hold when there is no player: the bar then shows 0 coins against the price and
  // no upgrade on offer.
  int32_t coins = 0;
  bool upgradable = false;
  if (localPlayer != nullptr && localPlayer->player && localPlayer->player->coreInfo && playerCoreService != nullptr) {
    coins = playerCoreService->GetTotalAvailableCurrencyAmount(*localPlayer->player->coreInfo, CurrencyType::Coins,
                                                               spellId);
  }
  // The game logic decides this, not a comparison of the coins above with the price, so the bar
  // agrees with the panel's button, which asks the same question.
  if (localPlayer != nullptr && globalContext != nullptr) {
    upgradable = globalContext->GetGameLogicHandler().EnoughCoinsToUpgradeSpell(*localPlayer, heroTemplateId, spellId);
  }
  // The label reads the coins against the price, so an upgrade shows its
  // cost in the coins as well as the next price; the slider stops full.
  spellUpgradeBar->Init(entry->cost, coins, upgradable);
}

// Shows a spell from a battle set-up, which carries its own level. The upgrade bar stays empty as
// ShowBasicSpell left it, since no price or coins are read here.
void SpellDisplay::ShowPlayerSpell(const trelk::model::BattlePlayerInitHeroTO& hero) {
  ShowBasicSpell(hero.spellTemplateId.value_or(""));
  const trelk::gameconfig::GameConfig* config = ConfigOf(globalContext);
  const trelk::gameconfig::spells::SpellTemplate* shown =
      config != nullptr ? config->GetSpellTemplate(hero.spellTemplateId.value_or("")) : nullptr;
  if (costDisplayText != nullptr && shown != nullptr) {
    costDisplayText->SetText(CooldownText(ConfigOf(globalContext), localisationRepository, shown->cooldownTicks));
  }
  if (levelDisplayText != nullptr) {
    levelDisplayText->SetText(LevelText(localisationRepository, useLevelPrefix, hero.spellLevel));
  }
}

// Finds the hero's entry in a battle set-up and shows its spell. The first match wins.
void SpellDisplay::ShowPlayerSpell(const std::vector<trelk::model::BattlePlayerInitHeroTO>& heroes,
                                   const std::string& heroTemplateId) {
  const trelk::gameconfig::GameConfig* config = ConfigOf(globalContext);
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->HeroById(heroTemplateId) : nullptr;
  // Entries are compared with the id held by the template that the config returns. If the config
  // does not know the hero, the given id is used as it is.
  const std::string id = hero != nullptr ? hero->id.value_or("") : heroTemplateId;
  for (const trelk::model::BattlePlayerInitHeroTO& entry : heroes) {
    if (entry.heroTemplateId.value_or("") == id) {
      ShowPlayerSpell(entry);
      return;
    }
  }
  // A set-up without the hero shows no spell rather than a stale one.
  ShowEmpty();
}

// Disables the icon itself; the next ShowBasicSpell turns it back on.
void SpellDisplay::ShowEmpty() {
  if (icon != nullptr) icon->SetEnabled(false);
  if (costDisplayText != nullptr) costDisplayText->SetText("");
  if (levelDisplayText != nullptr) levelDisplayText->SetText("");
}

// ---- SpellStatsPopup --------------------------------------------------------

void SpellStatsPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  rootUI = context.GetRootUI();
  if (spellDisplay != nullptr) spellDisplay->InitDependencies(context);
  if (upgradeCurrencyDisplay != nullptr) upgradeCurrencyDisplay->InitDependencies(context);
}

// Finds the player's current record of the shown spell, by hero and then by spell id. The panel's
// own copy goes out of date after an upgrade, so anything that depends on the level now should
// read through here. If the hero or spell is not unlocked, the copy is returned. The result is a
// reference, so it should not be held across changes to the player's heroes.
const PlayerHeroSpellTO& SpellStatsPopup::LiveSpell(const std::string& heroTemplateId) const {
  if (localPlayer != nullptr && localPlayer->player && localPlayer->player->heroes) {
    const trelk::game::model::PlayerHeroTO* hero =
        localPlayer->player->heroes->GetUnlockedHeroByTemplateId(heroTemplateId);
    if (hero != nullptr) {
      if (const PlayerHeroSpellTO* live = hero->unlockedSpells.Find(playerHeroSpell.spellTemplateId.value_or(""))) {
        return *live;
      }
    }
  }
  return playerHeroSpell;
}

// Reads the spell id from playerHeroSpell, so that member has to be set before the call. Without a
// context or a player the answer is no.
bool SpellStatsPopup::CanUpgrade(const std::string& heroTemplateId) const {
  if (globalContext == nullptr || localPlayer == nullptr) return false;
  return globalContext->GetGameLogicHandler().EnoughCoinsToUpgradeSpell(
      *localPlayer, heroTemplateId, playerHeroSpell.spellTemplateId.value_or(""));
}

const trelk::gameconfig::GameConfig* SpellStatsPopup::Config() const {
  return globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
}

// Depends on playerHeroSpell as well. It returns null for an unknown spell or when no config is
// loaded.
const trelk::gameconfig::spells::SpellTemplate* SpellStatsPopup::ShownTemplate() const {
  const trelk::gameconfig::GameConfig* config = Config();
  return config != nullptr ? config->GetSpellTemplate(playerHeroSpell.spellTemplateId.value_or("")) : nullptr;
}

// The level is a parameter because the description is built for a given level. The text is cleared
// when something needed is missing, so that the previous spell's description does not linger.
void SpellStatsPopup::ShowDescription(int32_t level) {
  if (spellDescriptionText == nullptr) return;
  const trelk::gameconfig::GameConfig* gameConfig = Config();
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate = ShownTemplate();
  if (spellTemplate == nullptr || gameConfig == nullptr || globalContext == nullptr ||
      !globalContext->localisationRepository) {
    spellDescriptionText->SetText("");
    return;
  }
  spellDescriptionText->SetText(spellTemplate->GetDescription(*gameConfig, *globalContext->localisationRepository, level));
}

// Builds the whole panel for one spell and can be called again for another. The handler does the
// actual purchase, and its result says whether the upgrade went through.
void SpellStatsPopup::Init(const PlayerHeroSpellTO& spell, const std::string& heroTemplateId, ConfirmHandler handler) {
  // Has to come first: ShownTemplate, ShowDescription, CanUpgrade and ShowUpgradePrice all read
  // the spell id from this copy.
  playerHeroSpell = spell;
  const std::string spellId = spell.spellTemplateId.value_or("");
  const trelk::gameconfig::GameConfig* gameConfig = Config();
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate = ShownTemplate();
  if (spellDisplay != nullptr) spellDisplay->ShowPlayerSpell(spell, heroTemplateId);
  ShowDescription(spell.spellLevel);

  // The list holds plain pointers to the lines destroyed below, so it is emptied before they go.
  spellViewStatDisplays.clear();
  if (statDisplayParent != nullptr) {
    GameObject& parent = statDisplayParent->Object();
    GameObject* sample = statDisplayTemplate != nullptr ? &statDisplayTemplate->Object() : nullptr;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      GameObject* child = parent.Child(i);
      // The sample line may itself sit under the parent, and it has to survive the clearing.
      if (child == nullptr || child == sample) continue;
      // Off at once, so the list lays out without it before it goes.
      child->SetActive(false);
      // The loop counts upwards by index, so it relies on Destroy leaving the child in the list
      // for now. If children left at once, every second one would be skipped.
      child->Destroy();
    }
  }

  UIPopup* parentPopup = nullptr;
  // Climbs from this object through its parents to the nearest popup, which the stat lines are
  // given. It stays null if there is none.
  for (GameObject* o = &Object(); o != nullptr && parentPopup == nullptr; o = o->Parent()) {
    parentPopup = o->GetComponent<UIPopup>();
  }

  const bool upgradable = CanUpgrade(heroTemplateId);
  if (spellTemplate != nullptr && gameConfig != nullptr && globalContext != nullptr &&
      globalContext->localisationRepository && statDisplayParent != nullptr && statLineBuilder) {
    // The lines are stored in the order GetStats returns them. UpdateSpell pairs lines and stats
    // by index and depends on this order.
    for (const SpellViewStat& stat :
         spellTemplate->GetStats(*gameConfig, *globalContext->localisationRepository, spell.spellLevel)) {
      SpellViewStatDisplay& line = statLineBuilder(statDisplayParent->Object());
      line.Object().SetActive(true);
      line.InitDependencies(*globalContext, parentPopup);
      line.ShowStat(stat, upgradable);
      spellViewStatDisplays.push_back(&line);
    }
  }

  // Stays true when there is no next level or the next level has no hero level gate, so the button
  // remains visible in both cases.
  bool ok = true;
  const trelk::gameconfig::RankLevelUpMatrix* entry =
      gameConfig != nullptr && spellTemplate != nullptr
          ? gameConfig->GetSpellLevelUpMatrix(spellTemplate->rank, spell.spellLevel + 1)
          : nullptr;
  if (entry != nullptr) {
    for (const auto& requirement : entry->requirements) {
      const auto* gate = dynamic_cast<const trelk::gameconfig::requirements::HeroLevelGateRequirement*>(requirement.get());
      // Other kinds of requirement are passed over here, and the break below ends the search at
      // the first hero level gate.
      if (gate == nullptr) continue;
      ok = globalContext != nullptr && gate->IsValid(*globalContext, heroTemplateId);
      if (cannotUpgradeText != nullptr && globalContext != nullptr && globalContext->localisationRepository) {
        const std::string pattern =
            globalContext->localisationRepository->GetTranslation("UpgradeLevelNotReached_HeroProfilePopup");
        const std::string level = std::to_string(gate->level);
        // Written even when the gate is met, which does no harm because the text is hidden in that
        // case. A gate at level 5 puts "5" in place of {0} in the pattern.
        cannotUpgradeText->SetText(FormatIndexed(pattern, {level}));
      }
      break;
    }
  }
  // Two separate states: an unmet level gate hides the button and shows the reason in its place,
  // while an upgrade the game logic refuses leaves the button visible but not clickable.
  if (upgradeButton != nullptr) upgradeButton->Object().SetActive(ok);
  if (cannotUpgradeText != nullptr) cannotUpgradeText->Object().SetActive(!ok);
  if (cannotUpgradeObject != nullptr) cannotUpgradeObject->SetActive(!ok);

  if (upgradeCurrencyDisplay != nullptr && globalContext != nullptr) {
    upgradeCurrencyDisplay->InitDependencies(*globalContext);
  }
  ShowUpgradePrice(spell.spellLevel + 1);
  if (upgradeButton != nullptr) {
    upgradeButton->SetInteractable(upgradable);
    if (globalContext != nullptr && globalContext->localisationRepository) {
      UIHelper::SetControlLabel(&upgradeButton->Object(), "UpgradeSpell_HeroProfilePopup",
                                *globalContext->localisationRepository);
    }
    // An empty handler leaves the listeners already on the button in place. Otherwise the old ones
    // are removed first, or a second Init would make one click open two confirmations.
    if (handler) {
      upgradeButton->onClick.RemoveAllListeners();
      WeakRef<SpellStatsPopup> self(this);
      upgradeButton->onClick.AddListener([self, heroTemplateId, handler] {
        SpellStatsPopup* panel = self.Get();
        if (panel == nullptr) return;
        // The level is read at the click and not captured. After an upgrade from 3 to 4, the same
        // listener then asks for level 5 instead of offering 4 again.
        panel->ShowConfirmationSpellUpdate(panel->LiveSpell(heroTemplateId).spellLevel + 1, heroTemplateId, handler);
      });
    }
  }

  // The description starts hidden for each spell. The info button toggles it and the background
  // button closes it. Both listeners hold a weak reference, since a click could come after the
  // panel is gone.
  if (spellDescriptionObject != nullptr) spellDescriptionObject->SetActive(false);
  WeakRef<SpellStatsPopup> self(this);
  if (infoButton != nullptr) {
    infoButton->onClick.RemoveAllListeners();
    infoButton->onClick.AddListener([self] {
      SpellStatsPopup* panel = self.Get();
      if (panel != nullptr && panel->spellDescriptionObject != nullptr) {
        panel->spellDescriptionObject->SetActive(!panel->spellDescriptionObject->ActiveSelf());
      }
    });
  }
  if (backgroundButton != nullptr) {
    backgroundButton->onClick.RemoveAllListeners();
    backgroundButton->onClick.AddListener([self] {
      SpellStatsPopup* panel = self.Get();
      if (panel != nullptr && panel->spellDescriptionObject != nullptr) panel->spellDescriptionObject->SetActive(false);
    });
  }
}

// Refreshes the panel for a changed spell and keeps the existing stat lines where it can. The
// handler is needed just for the case where the panel has to be rebuilt; otherwise the listener
// from Init stays in use.
void SpellStatsPopup::UpdateSpell(const PlayerHeroSpellTO& spell, const std::string& heroTemplateId,
                                  ConfirmHandler handler) {
  playerHeroSpell = spell;
  const trelk::gameconfig::GameConfig* gameConfig = Config();
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate = ShownTemplate();
  if (spellDisplay != nullptr) spellDisplay->ShowPlayerSpell(spell, heroTemplateId);
  ShowDescription(spell.spellLevel);
  std::vector<SpellViewStat> stats;
  if (spellTemplate != nullptr && gameConfig != nullptr && globalContext != nullptr &&
      globalContext->localisationRepository) {
    stats = spellTemplate->GetStats(*gameConfig, *globalContext->localisationRepository, spell.spellLevel);
  }
  const bool upgradable = CanUpgrade(heroTemplateId);
  // Lines and stats are matched one to one, so a different count, say 3 lines for 4 stats, means a
  // full rebuild through Init. Past this check the index is valid for both lists.
  if (stats.size() != spellViewStatDisplays.size()) {
    Init(spell, heroTemplateId, std::move(handler));
    return;
  }
  for (size_t i = 0; i < stats.size(); ++i) {
    if (spellViewStatDisplays[i] != nullptr) spellViewStatDisplays[i]->UpgradeStat(stats[i], upgradable);
  }
}

// Opens the purchase dialog for nextSpellLevel, the level being bought and not the current one.
// Nothing is spent here: the purchase happens in the callback, if the handler accepts it.
void SpellStatsPopup::ShowConfirmationSpellUpdate(int32_t nextSpellLevel, const std::string& heroTemplateId,
                                                  ConfirmHandler handler) {
  const trelk::gameconfig::GameConfig* gameConfig = Config();
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate = ShownTemplate();
  if (rootUI == nullptr || globalContext == nullptr || !globalContext->localisationRepository) return;
  const trelk::gameconfig::RankLevelUpMatrix* entry =
      gameConfig != nullptr && spellTemplate != nullptr
          ? gameConfig->GetSpellLevelUpMatrix(spellTemplate->rank, nextSpellLevel)
          : nullptr;
  // Without a price for that level there is nothing to buy.
  if (entry == nullptr) return;
  ConfirmationPurchasePopup* confirmation = rootUI->ShowPurchaseConfirmationPopup(kHeroProfilePopupId);
  if (confirmation == nullptr) return;
  const ClientLocalisationRepository& localisation = *globalContext->localisationRepository;
  WeakRef<SpellStatsPopup> self(this);
  // Copied now, so that the purchase is for the spell the dialog was opened on even if the panel
  // is given another one meanwhile.
  const std::string spellId = playerHeroSpell.spellTemplateId.value_or("");
  confirmation->Init(
      localisation.GetTranslation("Upgrade_Popup_Title_Spell_HeroProfilePopup"),
      localisation.GetTranslation("Upgrade_Popup_Msg_Spell_HeroProfilePopup"), CurrencyType::Coins,
      [self, heroTemplateId, spellId, handler] {
        // The handler runs before the panel is looked up, so a confirmed purchase goes ahead even
        // if the panel has been destroyed, and just the redraw is skipped. A refused purchase
        // leaves the panel as it was.
        if (!handler || !handler(heroTemplateId, spellId)) return;
        SpellStatsPopup* panel = self.Get();
        if (panel == nullptr) return;
        // The handler reports success but not the new level, so the record is read again. This
        // comes before the calls below, which take level and id from the copy: a spell now at 4
        // shows the price of 5.
        panel->playerHeroSpell = panel->LiveSpell(heroTemplateId);
        if (panel->spellDisplay != nullptr) panel->spellDisplay->ShowPlayerSpell(panel->playerHeroSpell, heroTemplateId);
        if (panel->upgradeButton != nullptr) panel->upgradeButton->SetInteractable(panel->CanUpgrade(heroTemplateId));
        panel->ShowUpgradePrice(panel->playerHeroSpell.spellLevel + 1);
      },
      {}, entry->cost, false, {}, "");
}

// Shows the coins needed to reach nextSpellLevel, or hides the price when the config has no entry
// for it.
void SpellStatsPopup::ShowUpgradePrice(int32_t nextSpellLevel) {
  const trelk::gameconfig::GameConfig* gameConfig = Config();
  const trelk::gameconfig::spells::SpellTemplate* spellTemplate = ShownTemplate();
  if (upgradeCurrencyDisplay == nullptr) return;
  const trelk::gameconfig::RankLevelUpMatrix* entry =
      gameConfig != nullptr && spellTemplate != nullptr ? gameConfig->GetSpellLevelUpMatrix(spellTemplate->rank, nextSpellLevel)
                                                        : nullptr;
  // At the top level there is no price to show.
  upgradeCurrencyDisplay->Object().SetActive(entry != nullptr);
  platform::ui::Label* amount = upgradeCurrencyDisplay->amountText.Get();
  // Set in both directions, so a label hidden at the top level comes back when a spell with a next
  // level is shown.
  if (amount != nullptr) amount->Object().SetActive(entry != nullptr);
  if (entry == nullptr) return;
  upgradeCurrencyDisplay->ShowCurrency(CurrencyType::Coins, entry->cost);
  // Comes after ShowCurrency so that the word is the last text written to the label. A cost of 0
  // reads as the translated "Free", while a cost of 1 stays a number.
  if (amount != nullptr && entry->cost < 1 && globalContext != nullptr && globalContext->localisationRepository) {
    amount->SetText(globalContext->localisationRepository->GetTranslation("Free"));
  }
}

// The object may be inactive, as it is while the hero level gate is not met. The pointer is
// borrowed and is null when the panel has no button.
platform::engine::GameObject* SpellStatsPopup::GetUpgradeButton() const {
  return upgradeButton != nullptr ? &upgradeButton->Object() : nullptr;
}
