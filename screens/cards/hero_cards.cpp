/*
 * Fills hero cards from the game configuration and opens a profile when one is tapped. HeroDisplay
 * remembers only the shown id and finds its template through the global context, so
 * InitDependencies must come before the show calls; without it the card counts as empty.
 * PlayerHeroDisplay runs that basic fill first and lays skin, level, pieces and upgrade marker
 * over it. Whether it holds a player's record decides what a tap opens: the profile of that
 * record, or of a hero made from the template.
 */
#include "screens/cards/hero_cards.h"

#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "model/players.h"
#include "player/game_logic.h"
#include "player/hero_helpers.h"
#include "player/player_services.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::CurrencyRarity;
using trelk::game::model::PlayerHeroTO;
using trelk::gameconfig::GameConfigConstants;

constexpr const char* kDefaultSkin = "DefaultSkin";
constexpr const char* kSkinSheet = "HeroSkinIcons";

std::string Str(const std::optional<std::string>& s) { return s.value_or(""); }

const trelk::gameconfig::GameConfig* ConfigOf(GlobalContext* context) {
  return context != nullptr ? context->GetGameConfig() : nullptr;
}

}  // namespace

// ---- RarityDisplay ----------------------------------------------------------

void RarityDisplay::InitDependencies(GlobalContext& globalContext) {
  localisationRepository = globalContext.localisationRepository.get();
  // OnEnable may already have run without localisation, which sets the colours but not the names;
  // showing the level again here fills them in.
  if (changeColorsAutomatically) ShowStars(currentLevel);
}

void RarityDisplay::OnEnable() {
  // Only the first enabling applies currentLevel. ShowStars(rarity) does not store its argument
  // there, so applying it again each time would overwrite a rarity shown since.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (changeColorsAutomatically) ShowStars(currentLevel);
}

void RarityDisplay::ShowStars(int32_t rarity) {
  for (size_t i = 0; i < rarityIndicators.size(); ++i) {
    // The row fills up to and including the rarity: 2 lights indicators 0, 1 and 2, and a negative
    // value lights none. A null entry is skipped but still takes up its index.
    if (GameObject* indicator = rarityIndicators[i]) indicator->SetActive(rarity >= static_cast<int32_t>(i));
  }
  // A rarity without a colour entry (outside Common to Legendary) keeps the
  // tint and names the row had.
  const auto colour = GameConfigConstants::RarityColors.find(static_cast<CurrencyRarity>(rarity));
  if (colour == GameConfigConstants::RarityColors.end()) return;
  const platform::ui::Color c = ColorX::FromHex(colour->second);
  for (platform::ui::Graphic* g : levelColoredElements) {
    if (g != nullptr) g->SetColor(c);
  }
  for (platform::ui::Label* l : levelColoredText) {
    if (l != nullptr) l->SetColor(c);
  }
  // Without localisation the names stay as they were; indicators and colours are already set by
  // now.
  if (localisationRepository == nullptr) return;
  const std::string name =
      localisationRepository->GetEnum(trelk::game::model::CurrencyRarityName(static_cast<CurrencyRarity>(rarity)));
  for (platform::ui::Label* l : levelDisplayText) {
    if (l != nullptr) l->SetText(name);
  }
}

void RarityDisplay::ClearStars() {
  // Switches off the indicators alone; tints and rarity names keep their last values until the
  // next ShowStars.
  for (GameObject* indicator : rarityIndicators) {
    if (indicator != nullptr) indicator->SetActive(false);
  }
}

platform::ui::RectTransform* RarityDisplay::GetLastActiveRarityIndicator() const {
  for (auto it = rarityIndicators.rbegin(); it != rarityIndicators.rend(); ++it) {
    if (*it != nullptr && (*it)->ActiveSelf()) return (*it)->GetComponent<platform::ui::RectTransform>();
  }
  return nullptr;
}

// ---- HeroDisplay ------------------------------------------------------------

void HeroDisplay::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  if (rarityDisplay != nullptr) rarityDisplay->InitDependencies(context);
}

void HeroDisplay::ShowHero(const std::string& id, bool asHexagon) {
  Object().SetActive(true);
  // Must be set before the lookup, because ShownTemplate reads the stored id.
  shownHeroId_ = id;
  const trelk::gameconfig::HeroTemplate* heroTemplate = ShownTemplate();

  if (profileButton != nullptr) {
    // A card is filled many times; the old listener has to go, or one tap would open a profile for
    // every earlier fill.
    profileButton->onClick.RemoveAllListeners();
    WeakRef<HeroDisplay> self(this);
    profileButton->onClick.AddListener([self, id] {
      HeroDisplay* card = self.Get();
      if (card == nullptr) return;
      // This call is virtual: on a PlayerHeroDisplay it opens the player's own record when there
      // is one.
      card->ShowHeroProfile({});
      // The profile may have replaced the card's contents; ask again.
      card = self.Get();
      // Runs even if no popup could be opened, as long as the card still shows a known hero. It
      // receives the id from the fill that added this listener.
      if (card != nullptr && card->onClickCallback && card->ShownTemplate() != nullptr) card->onClickCallback(id);
    });
  }
  if (heroIcon != nullptr) {
    // An id the configuration lacks has no picture: no blank square either.
    heroIcon->SetEnabled(heroTemplate != nullptr);
    if (uiHelper != nullptr) {
      if (asHexagon) {
        uiHelper->SetHeroHexIcon(heroTemplate, heroIcon);
      } else {
        uiHelper->SetHeroIcon(heroTemplate, heroIcon);
      }
    }
    for (platform::ui::Image* extra : additionalHeroIcons) {
      if (extra == nullptr) continue;
      extra->SetEnabled(heroTemplate != nullptr);
      // The extra icons copy the main icon's sprite, so this has to follow the helper's call
      // above. Without a main icon they are left alone.
      extra->SetSprite(heroIcon->GetSprite());
    }
  }
  // Ranks count from 1 and rarities from 0: rank 3 becomes rarity 2 and lights three indicators.
  if (rarityDisplay != nullptr && heroTemplate != nullptr) rarityDisplay->ShowStars(heroTemplate->rank - 1);
  if (heroNameText != nullptr && localisationRepository != nullptr) {
    heroNameText->SetText(localisationRepository->GetHeroName(id));
  }
}

void HeroDisplay::ShowEmpty() {
  // The owner's callback goes with the hero, so it must be set again when the card is reused. The
  // button keeps its listener, but with no shown id there is no template, and a tap does nothing.
  onClickCallback = nullptr;
  if (heroIcon != nullptr) {
    heroIcon->SetEnabled(false);
    for (platform::ui::Image* extra : additionalHeroIcons) {
      if (extra != nullptr) extra->SetEnabled(false);
    }
  }
  if (rarityDisplay != nullptr) rarityDisplay->ClearStars();
  if (heroNameText != nullptr) heroNameText->SetText("");
  shownHeroId_.reset();
}

const trelk::gameconfig::HeroTemplate* HeroDisplay::ShownTemplate() const {
  // Null comes back in four cases: no hero shown, no context, no configuration loaded, or an id
  // the configuration lacks. Callers treat them alike.
  const trelk::gameconfig::GameConfig* config = shownHeroId_ ? ConfigOf(globalContext) : nullptr;
  return config != nullptr ? config->HeroById(*shownHeroId_) : nullptr;
}

void HeroDisplay::ShowHeroProfile(PopupCallback callback) {
  // A card that shows no hero has no profile to open.
  const trelk::gameconfig::HeroTemplate* heroTemplate = ShownTemplate();
  // A template without a spells template has no profile either.
  if (heroTemplate == nullptr || heroTemplate->spellsTemplateId.empty()) return;
  // The hero is made up from the template for viewing, not taken from the player, so there are no
  // used or modified actions to pass on.
  OpenHeroProfile(heroTemplate->CreateNewPlayerHero(1), {}, {}, std::move(callback));
}

void HeroDisplay::OpenHeroProfile(const PlayerHeroTO& hero, HeroCallback used, HeroCallback modified,
                                  PopupCallback callback) {
  if (globalContext == nullptr) return;
  RootUI* root = globalContext->GetRootUI();
  TemplatePool* pool = globalContext->templatePool.get();
  // Until the profile's template is there a tap opens nothing.
  if (root == nullptr || pool == nullptr || pool->LoadTemplate(kHeroProfilePopupPath) == nullptr) return;
  GlobalContext* context = globalContext;
  // The lambda carries its own copy of the hero and the callbacks and no pointer to the card, so
  // refilling or destroying the card before the popup arrives does no harm. The context must still
  // be alive then.
  root->ShowPopup<UIPopup>(kHeroProfilePopupPath, [context, hero, used = std::move(used),
                                                  modified = std::move(modified),
                                                  callback = std::move(callback)](UIPopup* popup) {
    if (popup == nullptr) return;
    // The popup gets its services before Init hands it the hero.
    popup->InitDependencies(*context);
    // The profile interface is separate from UIPopup, hence the cast. A popup without it is not
    // given the hero, yet the callback still receives it.
    if (auto* profile = dynamic_cast<IHeroProfilePopup*>(popup)) profile->Init(hero, used, modified);
    if (callback) callback(*popup);
  });
}

std::string HeroDisplay::heroTemplateId() const {
  const trelk::gameconfig::HeroTemplate* heroTemplate = ShownTemplate();
  return heroTemplate != nullptr ? Str(heroTemplate->id) : "";
}

// ---- PlayerHeroDisplay ------------------------------------------------------

void PlayerHeroDisplay::InitDependencies(GlobalContext& context) {
  HeroDisplay::InitDependencies(context);
  playerBasicService = &context.GetPlayerCoreService();
  // May be null before the login; the full ShowHero asks again.
  localPlayer = context.GetLocalPlayerOrNull();
  if (levelSlider != nullptr) levelSlider->InitDependencies(context.templatePool.get());
}

void PlayerHeroDisplay::ShowHero(const std::string& id, bool asHexagon) {
  // Dropping the record makes a tap fall back to the template's profile. The full ShowHero calls
  // this form first, so a record has to be stored after either of them.
  playerHero.reset();
  HeroDisplay::ShowHero(id, asHexagon);
  if (heroLevelText != nullptr) heroLevelText->SetText("");
  if (levelSlider != nullptr) levelSlider->InitEmpty("");
  if (heroNextLevelResources != nullptr) heroNextLevelResources->Object().SetActive(false);
  if (upgradeIndicator != nullptr) upgradeIndicator->SetActive(false);
}

void PlayerHeroDisplay::ShowEmpty() {
  HeroDisplay::ShowEmpty();
  // With the record and the shown id both gone, ShowHeroProfile reaches the base version, which
  // finds no template and opens nothing.
  playerHero.reset();
  if (heroLevelText != nullptr) heroLevelText->SetText("");
  if (rarityDisplay != nullptr) rarityDisplay->ClearStars();
  if (upgradeIndicator != nullptr) upgradeIndicator->SetActive(false);
  if (levelSlider != nullptr) levelSlider->InitEmpty("");
  if (heroNextLevelResources != nullptr) heroNextLevelResources->Object().SetActive(false);
}

void PlayerHeroDisplay::ShowHeroProfile(PopupCallback callback) {
  // No record means the card was filled by id or from a battle, so the base version builds a hero
  // from the template.
  if (!playerHero) {
    HeroDisplay::ShowHeroProfile(std::move(callback));
    return;
  }
  OpenHeroProfile(*playerHero, heroUsedCallback, heroModifiedCallback, std::move(callback));
}

void PlayerHeroDisplay::ShowPlayerHero(const PlayerHeroTO& hero, HeroCallback used, HeroCallback modified) {
  ShowPlayerHero(hero, false, std::move(used), std::move(modified));
}

void PlayerHeroDisplay::ShowPlayerHero(const PlayerHeroTO& hero, bool smallImage, HeroCallback used,
                                       HeroCallback modified) {
  // ShowHero clears playerHero, so the record is stored afterwards; in the other order it would be
  // lost at once. smallImage is passed as asHexagon, so a small card shows the hexagon icon and no
  // skin.
  ShowHero(Str(hero.heroTemplateId), hero.level, Str(hero.currentSkinId), smallImage);
  playerHero = hero;
  heroUsedCallback = std::move(used);
  heroModifiedCallback = std::move(modified);
}

void PlayerHeroDisplay::ShowHero(const trelk::model::BattlePlayerInitHeroTO& hero, bool asHexagon) {
  // A battle hero brings its level and skin but no player record, so a tap opens the template's
  // profile.
  ShowHero(Str(hero.heroTemplateId), hero.level, Str(hero.skinId), asHexagon);
}

void PlayerHeroDisplay::ShowHero(const std::string& id, int32_t level, const std::string& skinId, bool asHexagon) {
  // Starts from the state of a hero not owned, so whatever the steps below do not fill stays
  // cleared rather than left from the last hero.
  ShowHero(id, asHexagon);

  const trelk::gameconfig::GameConfig* config = ConfigOf(globalContext);
  const trelk::gameconfig::HeroTemplate* heroTemplate = ShownTemplate();
  // A skin replaces the template's picture only on cards that are not hexagons. An empty, default
  // or unknown skin keeps the picture the basic fill has set.
  if (heroIcon != nullptr && !skinId.empty() && skinId != kDefaultSkin && !asHexagon && config != nullptr &&
      uiHelper != nullptr) {
    if (const trelk::gameconfig::SkinTemplate* skin = config->SkinById(skinId)) {
      uiHelper->SetSpriteImage(kSkinSheet, Str(skin->iconName), heroIcon);
      for (platform::ui::Image* extra : additionalHeroIcons) {
        if (extra == nullptr) continue;
        extra->SetEnabled(true);
        // The basic fill gave the extras the template's picture, so they need the skin's sprite
        // copied again.
        extra->SetSprite(heroIcon->GetSprite());
      }
    }
  }

  // The entry describes the step to the next level: a hero at level 4 looks up level 5. It is null
  // without a configuration or template, or when the matrix has no such level, and the bar and the
  // pieces text depend on it.
  const trelk::gameconfig::RankLevelUpMatrix* entry =
      config != nullptr && heroTemplate != nullptr ? config->GetHeroLevelUpMatrix(heroTemplate->rank, level + 1)
                                                   : nullptr;
  // A card bound before the login finds the player once it shows one.
  if (localPlayer == nullptr && globalContext != nullptr) localPlayer = globalContext->GetLocalPlayerOrNull();
  int32_t pieces = 0;
  // Pieces stay 0 until the service, the player and the core record are all there, so the card can
  // be drawn before the profile has loaded.
  if (playerBasicService != nullptr && localPlayer != nullptr && localPlayer->player.get() != nullptr) {
    if (trelk::game::model::PlayerCoreTO* core = localPlayer->player->coreInfo.get()) {
      pieces = playerBasicService->GetTotalAvailableCurrencyAmount(*core, trelk::gameconfig::CurrencyType::HeroPiece,
                                                                   id);
    }
  }

  if (heroLevelText != nullptr) {
    std::string text;
    // A hero not owned has no level yet, only the pieces of its unlock.
    if (entry != nullptr && level >= 1) {
      text = useLevelPrefix && localisationRepository != nullptr
                 ? FormatIndexed("{0} {1}", {localisationRepository->GetTranslation(UILabelConstants::HeroLevelPrefix),
                                             std::to_string(level)})
                 : std::to_string(level);
    }
    heroLevelText->SetText(std::move(text));
  }
  if (heroNextLevelResources != nullptr) {
    // With 12 pieces in hand and 20 required this reads "12 / 20"; with no next step the text is
    // hidden.
    heroNextLevelResources->Object().SetActive(entry != nullptr);
    if (entry != nullptr) {
      heroNextLevelResources->SetText(
          FormatIndexed("{0} / {1}", {std::to_string(pieces), std::to_string(entry->piecesRequired)}));
    }
  }
  const bool canGlobal = globalContext != nullptr && localPlayer != nullptr;
  if (levelSlider != nullptr) {
    if (entry != nullptr) {
      bool upgradable = false;
      // The game rules decide whether the bar shows as upgradable, not the two numbers on it.
      // Without a player it stays false.
      if (canGlobal) upgradable = globalContext->GetGameLogicHandler().EnoughPiecesToIncreaseHeroLevel(*localPlayer, id);
      levelSlider->Init(entry->piecesRequired, pieces, upgradable);
    } else {
      levelSlider->InitEmpty("");
    }
  }
  if (upgradeIndicator != nullptr) {
    bool any = false;
    if (canGlobal) {
      GameLogicHandler rules = globalContext->GetGameLogicHandler();
      // The marker comes from its own check and not from the bar's result, so the two can differ;
      // it is also set when there is no next-level entry.
      any = PlayerHeroHelper::EnoughPiecesToUpgradeAnything(id, rules, *localPlayer);
    }
    upgradeIndicator->SetActive(any);
  }
}

void PlayerHeroDisplay::SetHeroPieces(int32_t pieces) {
  if (levelSlider == nullptr) return;
  levelSlider->setCurrentValue(pieces);
  // The new value must be in the bar before it is asked whether it is full. Only the bar changes
  // here: the pieces text and the upgrade marker keep what the last fill gave them.
  levelSlider->setCanUpgrade(levelSlider->isSliderAtMax());
}

void PlayerHeroDisplay::AddHeroPieces(int32_t pieces, bool animate) {
  if (levelSlider == nullptr) return;
  if (animate) {
    // Counts up from the amount the bar shows now: 5 with 3 added runs to 8. This path does not
    // set the upgrade state itself, unlike SetHeroPieces.
    levelSlider->AnimateToValue(levelSlider->currentValue() + pieces, 1.0f, {});
    return;
  }
  SetHeroPieces(levelSlider->currentValue() + pieces);
}

void PlayerHeroDisplay::AnimateHeroXP(int32_t amountAdded) {
  if (levelSlider == nullptr) return;
  // Expects the bar to hold the final amount already, unlike AddHeroPieces. A bar at 30 with 10
  // added is set back to 20 and runs up to 30, so it ends where it began.
  const int32_t target = levelSlider->currentValue();
  levelSlider->setCurrentValue(target - amountAdded);
  levelSlider->AnimateToValue(target, 1.0f, {});
}
