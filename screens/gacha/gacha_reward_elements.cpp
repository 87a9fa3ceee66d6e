/*
 * Fills one reward element of the gacha from the game configuration and the local player's data,
 * in a plain form and a detailed one. InitDependencies has to run first, since it stores the
 * services and finds the mask's picture. InitCurrency resets the visible parts, then branches on
 * the currency's type: hero and skin pieces get a tinted frame, a mask and the hero's card, other
 * currencies just their icon. The detailed form wraps these steps with titles, extra panels and
 * counts that run up to the present balance. Template parts are weak references tested before use,
 * so a template may leave some out.
 */
#include "screens/gacha/gacha_reward_elements.h"

#include <algorithm>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/progression_templates.h"
#include "player/game_logic.h"
#include "player/player_services.h"
#include "screens/cards/hero_cards.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyTemplate;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::HeroTemplate;
using trelk::gameconfig::SkinTemplate;

constexpr const char* kFrameSheet = "ShopScreens";

// Switches the whole object, children included, unlike EnableGraphic.
void Enable(const WeakRef<ui::Image>& image, bool on) {
  if (ui::Image* i = image.Get()) i->Object().SetActive(on);
}

// The mask's picture goes without its object: the icon lies inside it.
void EnableGraphic(const WeakRef<ui::Image>& image, bool on) {
  if (ui::Image* i = image.Get()) i->SetEnabled(on);
}

void Enable(const WeakRef<ui::Mask>& mask, bool on) {
  if (ui::Mask* m = mask.Get()) m->SetEnabled(on);
}

trelk::game::model::PlayerTO* PlayerOf(UserProfile* profile) {
  return profile != nullptr ? profile->player.get() : nullptr;
}

// Null covers a missing profile, player or hero list as well as a hero not unlocked, so callers
// treat all of these as not owned.
const trelk::game::model::PlayerHeroTO* OwnedHero(UserProfile* profile, const std::string& heroId) {
  const auto* p = PlayerOf(profile);
  return p != nullptr && p->heroes.get() != nullptr ? p->heroes->unlockedHeroes.Find(heroId) : nullptr;
}

// False when the hero itself is not owned, so a skin of such a hero counts as locked.
bool SkinUnlocked(UserProfile* profile, const std::string& heroId, const std::string& skinId) {
  const auto* owned = OwnedHero(profile, heroId);
  return owned != nullptr &&
         std::find(owned->unlockedSkinIds.begin(), owned->unlockedSkinIds.end(), skinId) != owned->unlockedSkinIds.end();
}

// The player's total of a currency kind (bound to an id or not).
int32_t Total(GlobalContext* context, UserProfile* profile, CurrencyType type, const std::optional<std::string>& bound) {
  // Gives 0 when the context, the player or its core info is missing. The detailed element
  // subtracts the amount won from this total to find where a count starts, so the total is taken
  // to contain the reward already.
  auto* player = PlayerOf(profile);
  if (context == nullptr || player == nullptr || player->coreInfo.get() == nullptr) return 0;
  return context->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*player->coreInfo, type, bound);
}

// Without a localisation repository the key itself is shown.
std::string Translate(const ClientLocalisationRepository* l, const char* key) {
  return l != nullptr ? l->GetTranslation(key) : key;
}

const HeroTemplate* SkinHero(const trelk::gameconfig::GameConfig* config, const std::string& skinId) {
  return config != nullptr ? config->GetSkinLookupDictionary().Find(skinId) : nullptr;
}

}  // namespace

// The plain element.

void GachaRewardElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  gameConfigHandler = context.gameConfigHandler.get();
  localPlayer = context.GetLocalPlayerOrNull();
  localisationRepository = context.localisationRepository.get();
  // The picture sits on the same object as the mask, so it is found here and not set separately.
  // It stays unset when the element has no mask.
  if (ui::Mask* m = iconMask.Get()) iconMaskImage = m->Object().GetComponent<ui::Image>();
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->InitDependencies(context);
}

const trelk::gameconfig::GameConfig* GachaRewardElement::Config() const {
  return globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
}

// White stands in both for a rarity missing from the table and for a colour text that can't be
// parsed. The second assignment is needed because a failed Parse may have changed c.
ui::Color GachaRewardElement::RarityColor(int rarity) {
  const auto& colors = trelk::gameconfig::GameConfigConstants::RarityColors;
  auto it = colors.find(static_cast<trelk::game::model::CurrencyRarity>(rarity));
  ui::Color c = ui::Color::White();
  if (it != colors.end() && !ui::Color::Parse(it->second, c)) c = ui::Color::White();
  return c;
}

void GachaRewardElement::SetFrame(const std::string& sprite, ui::Color tint) {
  ui::Image* f = frame.Get();
  if (f == nullptr) return;
  f->Object().SetActive(true);
  // An empty name keeps the sprite the frame has, while the tint below is applied in either case.
  if (!sprite.empty()) f->SetSprite(ui::MakeSprite(sprite, f->Rect().Size(), kFrameSheet));
  f->SetColor(tint);
}

void GachaRewardElement::SetMaskImage(const std::string& sprite) {
  ui::Image* m = iconMaskImage.Get();
  if (m == nullptr || sprite.empty()) return;
  m->SetSprite(ui::MakeSprite(sprite, m->Rect().Size(), kFrameSheet));
}

// The result tells whether the hero is in the configuration, not whether a card was drawn: an
// element without a card still gets true, so that its frame and mask are set. ShowHeroXP relies on
// true meaning that both Config() and the hero can be dereferenced.
bool GachaRewardElement::ShowOwnedOrNewHero(const std::string& heroId) {
  const HeroTemplate* hero = Config() != nullptr ? Config()->heroes.Find(heroId) : nullptr;
  PlayerHeroDisplay* card = playerHeroDisplay.Get();
  if (hero == nullptr) return false;
  if (card == nullptr) return true;
  const auto* owned = OwnedHero(localPlayer, heroId);
  // A hero the player doesn't own has no record to show, so a fresh level-0 one is made from the
  // template for the card.
  card->ShowPlayerHero(owned != nullptr ? *owned : hero->CreateNewPlayerHero(0), false, {}, {});
  return true;
}

void GachaRewardElement::InitCurrency(const Currency& currency) {
  const std::string id = currency.currencyTemplateId.value_or("");
  const CurrencyTemplate* t = Config() != nullptr ? Config()->currencies.Find(id) : nullptr;
  if (t == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "currency template", id, "is not found");
    return;
  }
  ui::Image* i = icon.Get();
  // Both the sheet and the sprite name are needed; if either is missing or empty the icon keeps
  // its present picture.
  if (i != nullptr && !t->spritesheetName.value_or("").empty() && !t->icon.value_or("").empty()) {
    i->SetSprite(ui::MakeSprite(*t->icon, i->Rect().Size(), *t->spritesheetName));
  }
  // Everything is switched on and the card emptied before the branch, because an earlier InitIcon
  // or plain currency may have switched parts off and an earlier hero may still be on the card.
  Enable(iconMask, true);
  EnableGraphic(iconMaskImage, true);
  Enable(frame, true);
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->ShowEmpty();
  Enable(icon, true);
  if (t->currencyType == CurrencyType::SkinPiece) {
    ShowSkinPiece(currency, *t);
  } else if (t->currencyType == CurrencyType::HeroPiece) {
    ShowHeroXP(currency, *t);
  } else {
    // Neither a hero nor a skin: the icon stands alone, so the frame and mask enabled above go off
    // again.
    Enable(frame, false);
    Enable(iconMask, false);
    EnableGraphic(iconMaskImage, false);
  }
  // Written after the piece methods, because their detailed versions blank this label through
  // SetTextLabels. The object is activated too, as InitIcon deactivates it.
  if (ui::Label* q = quantityText.Get()) {
    q->Object().SetActive(true);
    q->SetText(std::to_string(currency.amount));
  }
}

void GachaRewardElement::InitIcon(const std::string& iconId) {
  Enable(iconMask, false);
  EnableGraphic(iconMaskImage, false);
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->ShowEmpty();
  Enable(icon, true);
  const trelk::gameconfig::IconTemplate* t = nullptr;
  if (Config() != nullptr) {
    // Player icons are searched first, so an id found in both tables shows the player's icon.
    t = Config()->GetPlayerIconTemplate(iconId);
    if (t == nullptr) t = Config()->GetAllianceIconTemplate(iconId);
  }
  if (t == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "icon template", iconId, "is not found");
    Enable(icon, false);
    return;
  }
  const std::string sprite = t->spriteName.value_or("");
  if (sprite.empty()) {
    common::MWLogger::Error(kMissingImageError, "Image", sprite, "referenced by icon template", iconId,
                            "is not found");
    Enable(icon, false);
    return;
  }
  if (ui::Image* i = icon.Get()) i->SetSprite(ui::MakeSprite(sprite, i->Rect().Size(), kIconSheet));
  if (ui::Image* m = iconMaskImage.Get()) m->SetSprite(ui::MakeSprite(sprite, m->Rect().Size(), kIconSheet));
  // An icon has no amount; InitCurrency turns the label back on when the element is next used for
  // a currency.
  if (ui::Label* q = quantityText.Get()) {
    q->SetText("");
    q->Object().SetActive(false);
  }
  Enable(frame, false);
}

void GachaRewardElement::ShowHeroXP(const Currency&, const CurrencyTemplate& t) {
  const std::string heroId = t.bindToTemplateId.value_or("");
  if (!ShowOwnedOrNewHero(heroId)) return;
  const HeroTemplate* hero = Config()->heroes.Find(heroId);
  // Ranks are shifted down by one to index the rarity colours: a hero of rank 3 takes the colour
  // of rarity 2. Skins carry a rarity of their own and need no shift.
  SetFrame(heroFrame, RarityColor(hero->rank - 1));
  SetMaskImage(heroMask);
}

void GachaRewardElement::ShowSkinPiece(const Currency&, const CurrencyTemplate& t) {
  const std::string skinId = t.bindToTemplateId.value_or("");
  const SkinTemplate* skin = Config() != nullptr ? Config()->SkinById(skinId) : nullptr;
  if (skin == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "skin template:", skinId, "cannot be found");
    Enable(frame, false);
    return;
  }
  SetFrame(heroSkinFrame, RarityColor(static_cast<int>(skin->rarity)));
  SetMaskImage(heroSkinMask);
  const HeroTemplate* hero = SkinHero(Config(), skinId);
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get(); card != nullptr && hero != nullptr) {
    card->ShowHero(hero->id.value_or(""), false);
  }
  // Comes after InitCurrency has put the currency's own sprite on the icon, so the skin's picture
  // is the one that stays.
  if (uiHelper != nullptr) uiHelper->SetHeroSkinIcon(hero, skin, icon.Get());
}

// The detailed element.

void GachaRewardElementDetail::InitDependencies(GlobalContext& context) {
  GachaRewardElement::InitDependencies(context);
  if (UpgradeBar* bar = skinPiecesBar.Get()) bar->InitDependencies(context.templatePool.get());
  // Cleared so that a repeated call starts afresh. Only objects present in the template are
  // entered, and a currency type without an entry hides the whole extra area in InitCurrency.
  extraObjects.clear();
  if (heroPieceObject.Get() != nullptr) extraObjects[CurrencyType::HeroPiece] = heroPieceObject;
  if (skinPieceObject.Get() != nullptr) extraObjects[CurrencyType::SkinPiece] = skinPieceObject;
  if (gameCurrencyObject.Get() != nullptr) {
    // Two types share one object, which the loop in InitCurrency has to allow for.
    extraObjects[CurrencyType::Premium] = gameCurrencyObject;
    extraObjects[CurrencyType::Coins] = gameCurrencyObject;
  }
}

void GachaRewardElementDetail::SetActive(const WeakRef<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

void GachaRewardElementDetail::ShowNewHeroObjects(bool on) {
  for (const auto& o : newHeroObjects) SetActive(o, on);
}

// Also blanks the quantity, so an amount must be written after this call. An empty type line hides
// its object and not just the text.
void GachaRewardElementDetail::SetTextLabels(const std::string& titleText, const std::string& typeLine) {
  if (ui::Label* t = title.Get()) t->SetText(titleText);
  if (ui::Label* t = typeText.Get()) t->SetText(typeLine);
  if (ui::Label* q = quantityText.Get()) q->SetText("");
  SetActive(typeTextObject, !typeLine.empty());
}

void GachaRewardElementDetail::SetTextLabels(const std::string& titleText, const std::string& typeLine,
                                             int32_t quantity) {
  // This call blanks the quantity label, hence the amount follows it.
  SetTextLabels(titleText, typeLine);
  if (ui::Label* q = quantityText.Get()) q->SetText(std::to_string(quantity));
}

void GachaRewardElementDetail::InitCurrency(const Currency& currency) {
  // Done before the lookup, so that an unknown currency leaves blank labels and not the previous
  // reward's texts.
  SetTextLabels("", "");
  const std::string id = currency.currencyTemplateId.value_or("");
  const CurrencyTemplate* t = Config() != nullptr ? Config()->currencies.Find(id) : nullptr;
  if (t == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "currency template", id, "is not found");
    return;
  }
  ShowNewHeroObjects(false);
  const auto extra = extraObjects.find(t->currencyType);
  if (extra != extraObjects.end()) {
    SetActive(extraObjectParent, true);
    for (const auto& [type, object] : extraObjects) {
      // Compares objects, not types: when Coins are won, the Premium entry points to the same
      // object, which would otherwise be switched off and on again.
      if (object.Get() != extra->second.Get()) SetActive(object, false);
    }
    SetActive(extra->second, true);
  } else {
    SetActive(extraObjectParent, false);
  }
  if (t->currencyType == CurrencyType::Coins || t->currencyType == CurrencyType::Premium) {
    const int32_t total = Total(globalContext, localPlayer, t->currencyType, std::nullopt);
    // Counts from the balance before the draw to the present one: with 1200 coins now and 200 won,
    // it runs from 1000 to 1200.
    if (CurrencyAnimator* count = gameCurrencyAmountText.Get()) count->BeginAnimation(total - currency.amount, total);
    if (ui::Image* i = currencyIconImage.Get(); i != nullptr && !t->icon.value_or("").empty()) {
      // The default sheet replaces only a missing name; one that is set but empty is passed on as
      // it is.
      i->SetSprite(ui::MakeSprite(*t->icon, i->Rect().Size(), t->spritesheetName.value_or("CommonUI")));
    }
  }
  // Set before the base call, because for pieces ShowHeroXP and ShowSkinPiece put their own title
  // in its place.
  if (ui::Label* l = title.Get()) {
    l->SetText(localisationRepository != nullptr ? localisationRepository->GetCurrencyName(t->id.value_or(id)) : id);
  }
  GachaRewardElement::InitCurrency(currency);
  // Set for every currency, so that a marker left on by an earlier hero piece goes off. For hero
  // pieces it asks whether the player's present pieces are enough for the next level.
  if (GameObject* marker = heroLevelUpgradeIndicator.Get()) {
    bool up = false;
    if (t->currencyType == CurrencyType::HeroPiece && globalContext != nullptr && localPlayer != nullptr) {
      up = globalContext->GetGameLogicHandler().EnoughPiecesToIncreaseHeroLevel(*localPlayer,
                                                                               t->bindToTemplateId.value_or(""));
    }
    marker->SetActive(up);
  }
}

void GachaRewardElementDetail::InitIcon(const std::string& iconId) {
  SetActive(extraObjectParent, false);
  ShowNewHeroObjects(false);
  GachaRewardElement::InitIcon(iconId);
  if (GameObject* marker = heroLevelUpgradeIndicator.Get()) marker->SetActive(false);
  // Keeps the base method's order of lookup: an id known as a player icon gets the player title,
  // and any other id, even an unknown one, the alliance title.
  const bool player = Config() != nullptr && Config()->GetPlayerIconTemplate(iconId) != nullptr;
  SetTextLabels(Translate(localisationRepository, player ? "PlayerProfileIcon_Currency" : "AllianceIcon_Currency"),
                "");
}

void GachaRewardElementDetail::ShowHeroXP(const Currency& currency, const CurrencyTemplate& t) {
  GachaRewardElement::ShowHeroXP(currency, t);
  // The base call has to put the hero on the card before its pieces can be animated.
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->AnimateHeroXP(currency.amount);
  const std::string heroId = t.bindToTemplateId.value_or("");
  SetTextLabels(localisationRepository != nullptr ? localisationRepository->GetHeroName(heroId) : heroId,
                localisationRepository != nullptr ? localisationRepository->GetEnum("HeroPiece") : "HeroPiece");
}

void GachaRewardElementDetail::ShowSkinPiece(const Currency& currency, const CurrencyTemplate& t) {
  GachaRewardElement::ShowSkinPiece(currency, t);
  const std::string skinId = t.bindToTemplateId.value_or("");
  const SkinTemplate* skin = Config() != nullptr ? Config()->SkinById(skinId) : nullptr;
  const HeroTemplate* hero = SkinHero(Config(), skinId);
  const std::string heroId = hero != nullptr ? hero->id.value_or("") : "";
  // An unknown skin counts as not locked, which hides the bar and also makes it valid to
  // dereference skin in the block below.
  const bool locked = skin != nullptr && !SkinUnlocked(localPlayer, heroId, skinId);
  // InitCurrency has already shown this object for the currency type; here it is hidden again for
  // a skin the player has unlocked.
  SetActive(skinPieceObject, locked);
  if (UpgradeBar* bar = skinPiecesBar.Get(); bar != nullptr && locked) {
    const int32_t total = Total(globalContext, localPlayer, CurrencyType::SkinPiece, skinId);
    const int32_t required = skin->piecesRequired;
    // The length is at least 1 even if the template requires no pieces. With 50 required, 20 won
    // and 60 held, the bar starts at 40, is told that the total suffices, and after kBarDelay
    // moves to 60.
    bar->Init(std::max(required, 1), total - currency.amount, total >= required);
    bar->AnimateToValue(total, kBarDelay, {});
  }
  // The reverse of hero pieces: here the kind of piece is the title and the hero's name the line
  // below.
  SetTextLabels(localisationRepository != nullptr ? localisationRepository->GetEnum("SkinPiece") : "SkinPiece",
                localisationRepository != nullptr ? localisationRepository->GetHeroName(heroId) : heroId);
}

// With an unknown hero the frame, mask and icon stay as they were, and the labels are still set.
void GachaRewardElementDetail::ShowNewHero(const std::string& heroId) {
  const HeroTemplate* hero = Config() != nullptr ? Config()->heroes.Find(heroId) : nullptr;
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->ShowHero(heroId, false);
  if (hero != nullptr) {
    SetFrame(heroFrame, RarityColor(hero->rank - 1));
    SetMaskImage(heroMask);
    if (uiHelper != nullptr) uiHelper->SetHeroIcon(hero, icon.Get());
  }
  SetActive(extraObjectParent, false);
  // InitCurrency and InitIcon switch these objects off again when the element is reused.
  ShowNewHeroObjects(true);
  SetTextLabels(localisationRepository != nullptr ? localisationRepository->GetHeroName(heroId) : heroId,
                Translate(localisationRepository, "NewHero_GachaReward"));
}
