#include "screens/gacha/gacha_reward_elements.h"

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/progression_templates.h"
#include "player/player_services.h"
#include "shell/global_context.h"
#include "ui/dialogs/ui_helper.h"

namespace {

namespace ui = platform::ui;
using trelk::gameconfig::CurrencyType;

constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

void Enable(const platform::engine::WeakRef<ui::Image>& image, bool on) {
  if (ui::Image* i = image.Get()) i->Object().SetActive(on);
}

}  // namespace

void GachaRewardElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  config = context.GetGameConfig();
  localPlayer = context.GetLocalPlayerOrNull();
}

ui::Color GachaRewardElement::RarityColor(int rarity) {
  const auto& colors = trelk::gameconfig::GameConfigConstants::RarityColors;
  auto it = colors.find(static_cast<trelk::game::model::CurrencyRarity>(rarity));
  ui::Color c = ui::Color::White();
  if (it != colors.end()) ui::Color::Parse(it->second, c);
  return c;
}

void GachaRewardElement::SetFrame(const std::string& sprite, ui::Color tint) {
  ui::Image* f = frame.Get();
  if (f == nullptr) return;
  f->Object().SetActive(true);
  if (!sprite.empty()) f->SetSprite(ui::MakeSprite(sprite, f->Rect().Size(), "ShopScreens"));
  f->SetColor(tint);
}

void GachaRewardElement::InitCurrency(const trelk::game::model::Currency& currency) {
  const std::string id = currency.currencyTemplateId.value_or("");
  const trelk::gameconfig::CurrencyTemplate* t = config != nullptr ? config->currencies.Find(id) : nullptr;
  if (t == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "currency template", id, "is not found");
    return;
  }
  ui::Image* i = icon.Get();
  if (i != nullptr && !t->spritesheetName.value_or("").empty() && !t->icon.value_or("").empty()) {
    i->SetSprite(ui::MakeSprite(*t->icon, i->Rect().Size(), *t->spritesheetName));
  }
  Enable(frame, true);
  Enable(icon, true);
  if (t->currencyType == CurrencyType::SkinPiece) {
    ShowSkinPiece(currency, *t);
  } else if (t->currencyType == CurrencyType::HeroPiece) {
    ShowHeroXP(currency, *t);
  } else {
    Enable(frame, false);
  }
  if (ui::Label* q = quantityText.Get()) {
    q->Object().SetActive(true);
    q->SetText(std::to_string(currency.amount));
  }
}

void GachaRewardElement::InitIcon(const std::string& iconId) {
  Enable(icon, true);
  const trelk::gameconfig::IconTemplate* t = nullptr;
  if (config != nullptr) {
    t = config->GetPlayerIconTemplate(iconId);
    if (t == nullptr) t = config->GetAllianceIconTemplate(iconId);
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
  if (ui::Label* q = quantityText.Get()) {
    q->SetText("");
    q->Object().SetActive(false);
  }
  Enable(frame, false);
}

void GachaRewardElement::ShowHeroXP(const trelk::game::model::Currency&, const trelk::gameconfig::CurrencyTemplate& t) {
  const trelk::gameconfig::HeroTemplate* hero =
      config != nullptr && t.IsBound() ? config->heroes.Find(*t.bindToTemplateId) : nullptr;
  if (hero == nullptr) return;
  if (uiHelper != nullptr) uiHelper->SetHeroIcon(hero, icon.Get());
  SetFrame(heroFrame, RarityColor(hero->rank - 1));
}

void GachaRewardElement::ShowSkinPiece(const trelk::game::model::Currency&,
                                       const trelk::gameconfig::CurrencyTemplate& t) {
  const std::string skinId = t.bindToTemplateId.value_or("");
  const trelk::gameconfig::SkinTemplate* skin = config != nullptr ? config->SkinById(skinId) : nullptr;
  if (skin == nullptr) {
    common::MWLogger::Error(kMissingTemplateError, "skin template:", skinId, "cannot be found");
    Enable(frame, false);
    return;
  }
  SetFrame(heroSkinFrame, RarityColor(static_cast<int>(skin->rarity)));
  const auto& lookup = config->GetSkinLookupDictionary();
  const trelk::gameconfig::HeroTemplate* hero = lookup.Find(skinId);
  if (uiHelper != nullptr) uiHelper->SetHeroSkinIcon(hero, skin, icon.Get());
}
