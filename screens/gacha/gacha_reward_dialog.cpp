/*
 * Plays a gacha opening from the intro through the single rewards to an overview of everything
 * won. Start runs the intro, which holds until ShowGachaData has delivered the rewards and then
 * shows the first one; taps bring the others, then the overview, then Leave. One index,
 * currencyRewardIndex, walks the currencies and after them the icons, and RemainingRewards derived
 * from it decides what a tap does. Each reward is drawn by one of several reusable items,
 * initialised first and shown afterwards. Taps that come too early are remembered and carried out
 * by Update.
 */
#include "screens/gacha/gacha_reward_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/progression_templates.h"
#include "platform/animation/animator.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "screens/cards/hero_cards.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/heroes/hero_display.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::Task;
using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyType;

// Currency pictures come from the first sheet, player and alliance icons from the second.
constexpr const char* kCommonSheet = "CommonUI";
constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

const trelk::game::model::PlayerTO* PlayerOf(const UserProfile* profile) {
  return profile != nullptr ? profile->player.get() : nullptr;
}

// Null means either that the hero is still locked or that no player data is there; callers treat
// both as not owned.
const trelk::game::model::PlayerHeroTO* OwnedHero(const UserProfile* profile, const std::string& heroId) {
  const auto* p = PlayerOf(profile);
  return p != nullptr && p->heroes.get() != nullptr ? p->heroes->unlockedHeroes.Find(heroId) : nullptr;
}

// A skin counts as unlocked only through its owned hero, so a locked hero or an empty hero id
// gives false.
bool SkinUnlocked(const UserProfile* profile, const std::string& heroId, const std::string& skinId) {
  const auto* p = PlayerOf(profile);
  const auto* owned =
      p != nullptr && p->heroes.get() != nullptr ? p->heroes->unlockedHeroes.Find(heroId) : nullptr;
  return owned != nullptr &&
         std::find(owned->unlockedSkinIds.begin(), owned->unlockedSkinIds.end(), skinId) != owned->unlockedSkinIds.end();
}

// The player's total of a currency kind (bound to an id or not).
int32_t Total(GlobalContext* context, UserProfile* profile, CurrencyType type, const std::optional<std::string>& bound) {
  auto* player = profile != nullptr ? profile->player.get() : nullptr;
  // Missing data gives 0 rather than an error, so counters and bars still get a number to work
  // with.
  if (context == nullptr || player == nullptr || player->coreInfo.get() == nullptr) return 0;
  return context->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*player->coreInfo, type, bound);
}

std::string Translate(const ClientLocalisationRepository* l, const char* key) {
  return l != nullptr ? l->GetTranslation(key) : key;
}

void SetTrigger(GameObject* o, const char* trigger) {
  if (o == nullptr) return;
  if (auto* a = o->GetComponent<platform::animation::Animator>()) a->SetTrigger(trigger);
}

}  // namespace

// The reward items.

void GachaRewardItem::InitDependencies(GlobalContext& context) {
  // The pointers are kept raw and the player is read once, here, so the context has to outlive the
  // item and a profile that appears later is not picked up.
  globalContext = &context;
  gameConfigHandler = context.gameConfigHandler.get();
  localPlayer = context.GetLocalPlayerOrNull();
  localisation = context.localisationRepository.get();
  Hide();
}

const trelk::gameconfig::GameConfig* GachaRewardItem::Config() const {
  return globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
}

// Visibility is the group's alpha and not the object's active state; TapDue relies on this to tell
// whether the hero item is on screen.
bool GachaRewardItem::isVisible() const { return canvasGroup != nullptr && canvasGroup->Alpha() > 0; }

void GachaRewardItem::Hide() {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(0);
}

void GachaRewardItem::Show() {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(1);
  // Played on every Show, also when the same item is shown for two rewards in a row.
  for (SimpleTransformAnimation* a : appearanceAnimations) a->Play();
}

void GachaRewardCurrency::Init(const Currency& shown) {
  const trelk::gameconfig::GameConfig* config = Config();
  // Cleared before the early return below, so that a currency without a template does not carry
  // the title of the one shown before.
  title_.clear();
  currency = shown;
  CurrencyDisplay* display = currencyDisplay.Get();
  if (display != nullptr && globalContext != nullptr) display->InitDependencies(*globalContext);
  const std::string id = shown.currencyTemplateId.value_or("");
  const trelk::gameconfig::CurrencyTemplate* t = config != nullptr ? config->currencies.Find(id) : nullptr;
  if (t == nullptr) return;
  if (display != nullptr) display->ShowCurrency(shown);
  const int32_t total = Total(globalContext, localPlayer, t->currencyType, t->bindToTemplateId);
  // The player's total has to include the reward already: with a total of 150 and 50 won, the
  // count runs from 100 to 150.
  if (CurrencyAnimator* count = gameCurrencyAmountText.Get()) count->BeginAnimation(total - shown.amount, total);
  const std::string iconName = t->icon.value_or("");
  if (ui::Image* main = mainCurrencyImage.Get()) {
    // A sprite in alternateCurrencySprites named with the prefix plus the icon's name takes
    // precedence in the main picture. The small balance icon below always uses the common sheet.
    const std::string alternate = kAlternatePrefix + iconName;
    const auto found = std::find_if(alternateCurrencySprites.begin(), alternateCurrencySprites.end(),
                                    [&](const ui::SpriteRef& sprite) { return sprite && sprite->name == alternate; });
    if (found != alternateCurrencySprites.end()) {
      main->SetSprite(*found);
    } else {
      main->SetSprite(ui::MakeSprite(iconName, main->Rect().Size(), kCommonSheet));
    }
  }
  if (ui::Image* small = balanceIcon.Get()) small->SetSprite(ui::MakeSprite(iconName, small->Rect().Size(), kCommonSheet));
  title_ = localisation != nullptr ? localisation->GetCurrencyName(id) : id;
}

void GachaRewardHeroPiece::InitDependencies(GlobalContext& context) {
  GachaRewardItem::InitDependencies(context);
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->InitDependencies(context);
}

void GachaRewardHeroPiece::Init(const Currency& shown, const trelk::gameconfig::CurrencyTemplate& t) {
  const trelk::gameconfig::GameConfig* config = Config();
  currency = shown;
  if (ui::Label* q = quantityText.Get()) q->SetText("+" + std::to_string(shown.amount));
  const std::string heroId = t.bindToTemplateId.value_or("");
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->heroes.Find(heroId) : nullptr;
  PlayerHeroDisplay* card = playerHeroDisplay.Get();
  if (card == nullptr || hero == nullptr) return;
  const auto* owned = OwnedHero(localPlayer, heroId);
  // A hero not owned yet is drawn from a fresh record made from its template, so the card has
  // something to show while its pieces are being collected.
  card->ShowPlayerHero(owned != nullptr ? *owned : hero->CreateNewPlayerHero(0), false, {}, {});
  card->AnimateHeroXP(shown.amount);
}

std::string GachaRewardHeroPiece::GetTitle() const { return Translate(localisation, "HeroXP_Currency"); }

void GachaRewardSkinPiece::InitDependencies(GlobalContext& context) {
  GachaRewardItem::InitDependencies(context);
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get()) card->InitDependencies(context);
  if (UpgradeBar* bar = skinPiecesBar.Get()) bar->InitDependencies(context.templatePool.get());
}

void GachaRewardSkinPiece::Init(const Currency& shown, const trelk::gameconfig::CurrencyTemplate& t) {
  const trelk::gameconfig::GameConfig* config = Config();
  currencyTemplate = t;
  if (ui::Label* q = quantityText.Get()) q->SetText("+" + std::to_string(shown.amount));
  const std::string skinId = t.bindToTemplateId.value_or("");
  const trelk::gameconfig::SkinTemplate* skin = config != nullptr ? config->SkinById(skinId) : nullptr;
  // The currency is bound to a skin id only; this lookup leads from the skin to the hero it
  // belongs to.
  const trelk::gameconfig::HeroTemplate* heroTemplate =
      config != nullptr ? config->GetSkinLookupDictionary().Find(skinId) : nullptr;
  const std::string heroId = heroTemplate != nullptr ? heroTemplate->id.value_or("") : "";
  if (PlayerHeroDisplay* card = playerHeroDisplay.Get(); card != nullptr && heroTemplate != nullptr) {
    card->ShowHero(heroId, false);
    if (globalContext != nullptr && globalContext->uiHelper != nullptr && skin != nullptr && card->heroIcon != nullptr) {
      globalContext->uiHelper->SetHeroSkinIcon(heroTemplate, skin, card->heroIcon);
    }
  }
  UpgradeBar* bar = skinPiecesBar.Get();
  // The bar is for skins still being collected. An unlocked or unknown skin hides it, and skin is
  // known to be non-null wherever locked is true.
  const bool locked = skin != nullptr && !SkinUnlocked(localPlayer, heroId, skinId);
  if (bar != nullptr) bar->Object().SetActive(locked);
  if (bar != nullptr && locked) {
    const int32_t total = Total(globalContext, localPlayer, CurrencyType::SkinPiece, skinId);
    // The bar starts at the total before this reward and then runs to the total after it. With 50
    // pieces required, 30 held and 10 of them just won, it goes from 20 to 30 and the last
    // argument is false. The maximum is at least 1, so a requirement of 0 does not give an empty
    // range.
    bar->Init(std::max(skin->piecesRequired, 1), total - shown.amount, total >= skin->piecesRequired);
    bar->AnimateToValue(total, kBarDelay, {});
  }
  const std::string piece = localisation != nullptr ? localisation->GetEnum("SkinPiece") : "SkinPiece";
  title_ = piece + "\n" + (localisation != nullptr ? localisation->GetHeroName(heroId) : heroId);
}

void GachaRewardIcon::Init(const std::string& iconId) {
  const trelk::gameconfig::GameConfig* config = Config();
  elementName.clear();
  ui::Image* image = icon.Get();
  const trelk::gameconfig::IconTemplate* t = config != nullptr ? config->GetPlayerIconTemplate(iconId) : nullptr;
  // Player icons are searched first and alliance icons only when that fails, so an id present in
  // both is shown as a player icon. The table that matched also picks the title.
  if (t != nullptr) {
    elementName = Translate(localisation, "PlayerProfileIcon_Currency");
  } else if ((t = config != nullptr ? config->GetAllianceIconTemplate(iconId) : nullptr) != nullptr) {
    elementName = Translate(localisation, "AllianceIcon_Currency");
  }
  if (t == nullptr) {
    common::MWLogger::Error(GachaRewardElement::kMissingTemplateError, "icon template", iconId, "is not found");
    // The one icon item serves every icon reward, so the picture of an earlier icon has to be
    // switched off here.
    if (image != nullptr) image->Object().SetActive(false);
    return;
  }
  const std::string sprite = t->spriteName.value_or("");
  if (sprite.empty()) {
    common::MWLogger::Error(GachaRewardElement::kMissingImageError, "Image", sprite, "referenced by icon template",
                            iconId, "is not found");
  }
  if (image == nullptr) return;
  // Switched on again explicitly, because an earlier icon that could not be shown may have
  // switched it off.
  image->Object().SetActive(!sprite.empty());
  if (!sprite.empty()) image->SetSprite(ui::MakeSprite(sprite, image->Rect().Size(), kIconSheet));
}

void GachaRewardHeroAnimation::InitDependencies(GlobalContext& context) {
  GachaRewardItem::InitDependencies(context);
  if (UIHeroController* stage = uiHeroController.Get()) stage->InitDependencies(context);
  if (RarityDisplay* rarity = heroRarityDisplay.Get()) rarity->InitDependencies(context);
}

void GachaRewardHeroAnimation::Hide() {
  GachaRewardItem::Hide();
  // Resets the flag that Init sets, so that the next unlock starts from the hidden state.
  if (platform::animation::Animator* a = unlockHeroAnimator.Get()) a->SetBool(kShowUnlockedHero, false);
  // The model is drawn apart from the item's group.
  if (UIHeroController* stage = uiHeroController.Get()) stage->HideHero();
}

void GachaRewardHeroAnimation::Init(const std::string& heroTemplateId, const std::optional<std::string>& skinId) {
  const trelk::gameconfig::GameConfig* config = Config();
  // GetTitle reads this later to choose between the texts for a new skin and a new hero, so it is
  // set on every Init.
  showingSkin = skinId.has_value();
  heroTemplateId_ = heroTemplateId;
  if (UIHeroController* stage = uiHeroController.Get(); stage != nullptr && globalContext != nullptr) {
    stage->InitDependencies(*globalContext);
    stage->ShowHero(heroTemplateId, skinId.value_or(""));
    if (platform::animation::Animator* model = stage->hero3DAnimator()) model->SetTrigger(kLevelUpTrigger);
  }
  if (RarityDisplay* rarity = heroRarityDisplay.Get(); rarity != nullptr && globalContext != nullptr) {
    rarity->InitDependencies(*globalContext);
  }
  if (platform::animation::Animator* a = unlockHeroAnimator.Get()) {
    // The flag keeps the unlocked state until Hide clears it, while the trigger starts the
    // entrance anew on each Init.
    a->SetBool(kShowUnlockedHero, true);
    a->SetTrigger(kShowHeroTrigger);
  }
  if (ui::Label* name = heroNameText.Get()) {
    name->SetText(localisation != nullptr ? localisation->GetHeroName(heroTemplateId) : heroTemplateId);
  }
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->heroes.Find(heroTemplateId) : nullptr;
  const UIHelper* helper = globalContext != nullptr ? globalContext->uiHelper.get() : nullptr;
  if (ui::Image* i = heroIcon.Get()) {
    i->Object().SetActive(hero != nullptr);
    // An absent or unknown skin id leaves this null, and the hero's ordinary icon is used instead.
    const trelk::gameconfig::SkinTemplate* skin = skinId && config != nullptr ? config->SkinById(*skinId) : nullptr;
    if (helper != nullptr && skin != nullptr) {
      helper->SetHeroSkinIcon(hero, skin, i);
    } else if (helper != nullptr) {
      helper->SetHeroIcon(hero, i);
    }
  }
  if (RarityDisplay* rarity = heroRarityDisplay.Get()) {
    if (hero != nullptr) {
      // The rank is passed less one: a hero of rank 3 calls ShowStars(2). An unknown hero clears
      // the stars left by the hero before it.
      rarity->ShowStars(hero->rank - 1);
    } else {
      rarity->ClearStars();
    }
  }
}

std::string GachaRewardHeroAnimation::GetTitle() const {
  return Translate(localisation, showingSkin ? "SkinUnlocked_GachaReward" : "NewHero_GachaReward");
}

// The dialog.

void GachaRewardDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisation = context.localisationRepository.get();
  GachaRewardItem* items[] = {gachaRewardCurrency.Get(), gachaRewardHeroPiece.Get(), gachaRewardSkinPiece.Get(),
                              gachaRewardIcon.Get(), gachaRewardHeroAnimation.Get()};
  // Slots that the template leaves empty are skipped here, and ShowReward likewise copes with an
  // item that is missing.
  for (GachaRewardItem* item : items) {
    if (item != nullptr) item->InitDependencies(context);
  }
}

// All the display times below are measured on this one clock, so the stored moments can be
// compared directly.
double GachaRewardDialog::Now() const { return GetEngine().GetTime().GameTime(); }

void GachaRewardDialog::SetTitle(const std::string& text) {
  if (ui::Label* t = rewardTitleText.Get()) t->SetText(text);
}

void GachaRewardDialog::PlaySound(const std::string& clip) {
  if (clip.empty() || audioSource == nullptr || globalContext == nullptr || globalContext->audioService == nullptr) {
    return;
  }
  const auto* player = PlayerOf(globalContext->GetLocalPlayerOrNull());
  const auto* info = player != nullptr ? player->additionalInfo.get() : nullptr;
  // Settings may be null when the player has no additional info; the sound is requested all the
  // same.
  globalContext->audioService->PlaySoundEffect(clip, *audioSource, info != nullptr ? info->settings.get() : nullptr,
                                               true);
}

void GachaRewardDialog::Start() {
  if (globalContext != nullptr && globalContext->uiHelper != nullptr) {
    globalContext->uiHelper->AddHexagonBackground(Object());
  }
  // Has to be off from the start, since OverviewOpen takes the area's active state as the sign
  // that the overview has been reached.
  if (GameObject* o = overviewArea.Get()) o->SetActive(false);
  SetTitle("");
  introAnimationRoutine = StartTask(IntroAnimation());
  PlaySound(gachaOpeningSound);
}

// Runs as a task across frames. The model stays off for the first frame and is then switched on
// together with the "appear" animations. The reference is fetched again after the wait, because
// the object may be gone by then.
Task<> GachaRewardDialog::IntroAnimation() {
  GameObject* model = gacha3DParent.Get();
  if (model != nullptr) model->SetActive(false);
  co_await platform::engine::NextFrame();
  if ((model = gacha3DParent.Get()) != nullptr) model->SetActive(true);
  for (SimpleTransformAnimation* a : introTransformAnimations) a->Play("appear");
  for (platform::animation::Animator* a : introAnimations) a->SetTrigger("appear");
  SetTrigger(gachaAnimationInstance.Get(), "appear");
  // The first reward needs both the intro's full length and the server's answer. A fast answer
  // waits for the animation, and a slow one keeps the loop below turning frame by frame.
  co_await platform::engine::WaitSeconds(introAnimationLength);
  while (!serverResponseReceived) co_await platform::engine::NextFrame();
  // Cleared before the first reward comes up, since OnClick and Update ignore taps for as long as
  // this routine counts as running.
  introAnimationRoutine = {};
  ShowReward();
}

void GachaRewardDialog::LoadGacha(const trelk::gameconfig::GatchaTemplate& gacha) {
  if (ui::Image* r = ribbonImage.Get()) r->SetEnabled(false);
  // A gacha without a model of its own, or naming one that is not there,
  // opens the plain chest.
  std::string name = gacha.rewardView.value_or("");
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef model = pool != nullptr && !name.empty() ? pool->LoadTemplate(kModelPathPrefix + name) : nullptr;
  // Reached both for an empty name and for a template that failed to load. The name changes along
  // with the model, so that modelName_ below records what really stands there.
  if (model == nullptr && pool != nullptr) {
    name = kDefaultModel;
    model = pool->LoadTemplate(kModelPathPrefix + name);
  }
  GameObject* shown = gachaAnimationInstance.Get();
  // The model already standing is kept when the name resolves to the same one, which includes two
  // gachas that both fall back to the default.
  if (shown != nullptr && modelName_ == name) return;
  if (shown != nullptr) shown->Destroy();
  // Reference and name are reset together before anything new is made. If no model or parent is
  // available, the next call then sees an empty place and tries again.
  gachaAnimationInstance = nullptr;
  modelName_.clear();
  if (model != nullptr && gacha3DParent.Get() != nullptr) {
    gachaAnimationInstance = &model->Instantiate(gacha3DParent.Get());
    modelName_ = name;
  }
  if (ui::Label* t = remainingRewardsText.Get()) t->SetText("");
  if (ui::Label* t = tapHintText.Get()) t->SetText("");
}

void GachaRewardDialog::ShowRibbon(int32_t position) {
  if (globalContext != nullptr && globalContext->uiHelper != nullptr) {
    globalContext->uiHelper->SetRibbonImage(position, ribbonImage.Get());
  }
}

// The index counts through both lists as if they were one. With 3 currencies and 2 icons, an index
// of 1 leaves 4 rewards.
int GachaRewardDialog::RemainingRewards() const {
  return static_cast<int>(currencies.size() + unlockedIcons.size()) - currencyRewardIndex;
}

void GachaRewardDialog::UpdateRemainingText() {
  ui::Label* t = remainingRewardsText.Get();
  if (t == nullptr) return;
  // After the last reward the next tap opens the overview, which the hint
  // says instead of a count of none.
  if (RemainingRewards() <= 0) {
    t->SetText("");
    if (ui::Label* hint = tapHintText.Get()) hint->SetText(Translate(localisation, "Tutorial_TapToContinue"));
    return;
  }
  const std::string format = Translate(localisation, "ItemsRemaining_GachaReward");
  const std::string count = std::to_string(RemainingRewards());
  std::string text = format;
  // Only the first "{0}" is replaced, and a translation without it is shown as it is, without a
  // count.
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, count);
  t->SetText(text);
}

void GachaRewardDialog::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                      const std::vector<std::string>& heroes) {
  // With nothing to show the dialog closes at once; serverResponseReceived stays false, so this
  // call does not release the intro to show a reward.
  if (rewarded.empty() && icons.empty()) {
    Leave();
    return;
  }
  // Copied before the flag is raised, because the intro goes straight on to read these lists once
  // it sees the flag.
  currencies = rewarded;
  unlockedIcons = icons;
  serverResponseReceived = true;
  // Only a hero the player owns now was unlocked: one still locked shows its
  // pieces, as its card in the deck does.
  newHeroes.clear();
  for (const std::string& hero : heroes) {
    if (OwnedHero(globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr, hero) != nullptr) {
      newHeroes.insert(hero);
    }
  }
  if (ui::Button* b = backgroundButton.Get()) {
    // Keeps a single listener when data arrives more than once; two of them would advance two
    // steps on one tap.
    b->onClick.RemoveAllListeners();
    platform::engine::WeakRef<GachaRewardDialog> self(this);
    b->onClick.AddListener([self] {
      if (GachaRewardDialog* d = self.Get()) d->OnClick();
    });
  }
  if (ui::Label* t = tapHintText.Get()) t->SetText(Translate(localisation, "TapToOpen_GachaReward"));
  UpdateRemainingText();
}

// Shows the reward at currencyRewardIndex and moves the index on. It picks the item that suits the
// reward, fills it, hides the item before it and only then shows the new one. It is called by the
// intro for the first reward and by ActOnTap for the rest.
void GachaRewardDialog::ShowReward() {
  // Brings a count still running to its end before the same counter may be started for the next
  // reward.
  FinishCounts();
  SetTrigger(gachaAnimationInstance.Get(), "open");
  for (SimpleTransformAnimation* a : rewardElementTransformAnimations) a->Play("showReward");
  for (platform::animation::Animator* a : rewardElementAnimations) a->SetTrigger("showReward");

  GachaRewardItem* chosen = nullptr;
  std::string sound = smallRewardSound;
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const int index = currencyRewardIndex;
  if (index < static_cast<int>(currencies.size())) {
    const Currency& currency = currencies[static_cast<size_t>(index)];
    const trelk::gameconfig::CurrencyTemplate* t =
        config != nullptr ? config->currencies.Find(currency.currencyTemplateId.value_or("")) : nullptr;
    const std::string bound = t != nullptr ? t->bindToTemplateId.value_or("") : "";
    // A currency the configuration lacks shows as a plain currency, which
    // names it and leaves its picture out.
    if (t != nullptr && t->currencyType == CurrencyType::HeroPiece) {
      // Erasing makes the unlock show once per hero. If two rewards hold pieces of the same new
      // hero, the first finds it in the set and plays the unlock, and the second shows the pieces
      // card.
      if (newHeroes.erase(bound) > 0) {
        if ((chosen = gachaRewardHeroAnimation.Get()) != nullptr) gachaRewardHeroAnimation.Get()->Init(bound, std::nullopt);
        sound = largeRewardSound;
      } else if ((chosen = gachaRewardHeroPiece.Get()) != nullptr) {
        gachaRewardHeroPiece.Get()->Init(currency, *t);
      }
    } else if (t != nullptr && t->currencyType == CurrencyType::SkinPiece) {
      // The template came out of config, so config and globalContext are both known to be set in
      // this branch. For a skin id that is not configured no item is chosen: the previous one is
      // hidden, the title stays empty and the index still moves on.
      if (config->SkinById(bound) != nullptr) {
        const trelk::gameconfig::HeroTemplate* hero = config->GetSkinLookupDictionary().Find(bound);
        const std::string heroId = hero != nullptr ? hero->id.value_or("") : "";
        // The profile already holds the outcome of this gacha, so an unlocked skin is presented
        // whole, and one still locked shows its pieces and the bar.
        if (SkinUnlocked(globalContext->GetLocalPlayerOrNull(), heroId, bound)) {
          if ((chosen = gachaRewardHeroAnimation.Get()) != nullptr) gachaRewardHeroAnimation.Get()->Init(heroId, bound);
          sound = largeRewardSound;
        } else if ((chosen = gachaRewardSkinPiece.Get()) != nullptr) {
          gachaRewardSkinPiece.Get()->Init(currency, *t);
        }
      }
    } else if ((chosen = gachaRewardCurrency.Get()) != nullptr) {
      gachaRewardCurrency.Get()->Init(currency);
    }
  } else if (index - static_cast<int>(currencies.size()) < static_cast<int>(unlockedIcons.size())) {
    if ((chosen = gachaRewardIcon.Get()) != nullptr) {
      // The index continues from the currencies: with 3 of them, index 4 is the icon at position
      // 1.
      gachaRewardIcon.Get()->Init(unlockedIcons[static_cast<size_t>(index) - currencies.size()]);
    }
  }

  SetTitle("");
  GachaRewardItem* current = currentGachaRewardItem.Get();
  // When the same item serves two rewards in a row it must not be hidden, since Init has just
  // filled it and hiding the hero item would take its model away again.
  if (current != nullptr && current != chosen) current->Hide();
  if (chosen != nullptr) {
    chosen->Show();
    SetTitle(chosen->GetTitle());
  }
  currentGachaRewardItem = chosen;
  PlaySound(sound);
  // Advanced even when no item could be chosen, so that a reward without a display cannot hold up
  // the sequence. It has to happen before UpdateRemainingText, which counts what is left after
  // this reward.
  ++currencyRewardIndex;
  timeLastRewardShown = Now();
  UpdateRemainingText();
}

bool GachaRewardDialog::OverviewOpen() const {
  const GameObject* area = overviewArea.Get();
  return area != nullptr && area->ActiveSelf();
}

// Tells whether the thing on screen has stayed its minimum time, measured by the same three stages
// that ActOnTap goes through: rewards left, overview open, or last reward still showing.
bool GachaRewardDialog::TapDue(double now) const {
  if (RemainingRewards() > 0) {
    const GachaRewardHeroAnimation* hero = gachaRewardHeroAnimation.Get();
    // A visible hero unlock has a minimum time of its own, while the other items share the general
    // one. A reward shown at 10 s with a minimum of 2 s takes the next tap from 12 s on.
    const float least = hero != nullptr && hero->isVisible() ? minUnlockedHeroDisplayTime : minRewardDisplayTime;
    return now >= timeLastRewardShown + least;
  }
  if (OverviewOpen()) {
    // While the elements are still coming in timeOverviewShown is not set yet, so the running
    // routine is ruled out before the time is compared.
    return !overviewAnimationRoutine.IsRunning() && now >= timeOverviewShown + minOverviewDisplayTime;
  }
  return now >= timeLastRewardShown + minRewardDisplayTime;
}

void GachaRewardDialog::ActOnTap() {
  // Cleared before acting, so that one remembered tap moves the dialog by one step and Update does
  // not repeat it.
  tapPending_ = false;
  if (RemainingRewards() > 0) {
    ShowReward();
  } else if (OverviewOpen()) {
    Leave();
  } else {
    ShowOverview();
  }
}

void GachaRewardDialog::OnClick() {
  // The intro ends on the first reward, which answers a tap made during it.
  if (introAnimationRoutine.IsRunning()) return;
  if (overviewAnimationRoutine.IsRunning()) {
    // A tap while the overview comes in brings in the rest at once.
    overviewAnimationRoutine.Stop();
    // The stopped routine never reaches its own last lines, so its handle, the remaining elements
    // and the overview's start time are all settled here. Without the time, the minimum for the
    // complete overview would not count from this tap.
    overviewAnimationRoutine = {};
    for (size_t i = 0; i < elements_.size(); ++i) ShowElement(i, true);
    timeOverviewShown = Now();
    return;
  }
  // Several early taps set the same flag and therefore count as one.
  if (TapDue(Now())) {
    ActOnTap();
  } else {
    // Too early for the next step: taken as soon as the shown reward has
    // stayed its time.
    tapPending_ = true;
  }
}

void GachaRewardDialog::Update() {
  // A remembered tap waits here until no routine is running, then is tested every frame until it
  // is due.
  if (!tapPending_ || introAnimationRoutine.IsRunning() || overviewAnimationRoutine.IsRunning()) return;
  if (TapDue(Now())) ActOnTap();
}

// Only the plain currency item has this counter. The call comes before each new reward and before
// the overview, so a number is not left short of its total.
void GachaRewardDialog::FinishCounts() {
  if (GachaRewardCurrency* shown = gachaRewardCurrency.Get()) {
    if (CurrencyAnimator* count = shown->gameCurrencyAmountText.Get()) count->Finish();
  }
}

// The index has to be below the size of elements_. An element destroyed in the meantime is passed
// over.
void GachaRewardDialog::ShowElement(size_t index, bool visible) {
  GachaRewardElement* element = elements_[index].Get();
  if (element == nullptr) return;
  // Through a group rather than by switching the children off: their counts
  // and bars run on while they wait for their turn.
  auto* group = element->Object().GetComponent<ui::CanvasGroup>();
  if (group == nullptr) group = &element->Object().AddComponent<ui::CanvasGroup>();
  // The elements let taps through, so that they do not catch a tap meant for what lies behind
  // them.
  group->SetBlocksRaycasts(false);
  group->SetAlpha(visible ? 1.0f : 0.0f);
}

// Arranges the elements as a centred grid that is scaled down to fit the parent. It tries each
// column count, keeps the best scale and then places the elements around the parent's middle.
// Sizes are taken from the first element, so all are treated as equally large.
void GachaRewardDialog::LayOutOverview() {
  GameObject* parent = overviewParent.Get();
  auto* area = parent != nullptr ? parent->GetComponent<ui::RectTransform>() : nullptr;
  if (area == nullptr || elements_.empty()) return;
  const ui::Vector2 space = area->Size();
  const GachaRewardElement* first = elements_.front().Get();
  const auto* firstRect = first != nullptr ? first->Object().GetComponent<ui::RectTransform>() : nullptr;
  if (firstRect == nullptr) return;
  const ui::Vector2 cell = firstRect->Size();
  const float gap = kOverviewSpacing;
  const size_t count = elements_.size();
  // The number of columns that lets the elements be largest, never larger
  // than designed; of equals, the one with the fewest rows, then columns.
  size_t columns = 1;
  size_t bestRows = count;
  float scale = 0;
  for (size_t c = 1; c <= count; ++c) {
    // Division rounded up: 5 elements in 3 columns need 2 rows.
    const size_t rows = (count + c - 1) / c;
    const float fc = static_cast<float>(c), fr = static_cast<float>(rows);
    // The smaller of the fits in width and height, capped at 1. Take a space of 1000 by 500, cells
    // of 200 by 200, a gap of 20 and 5 elements: 2 columns give about 0.77, 3 and 4 columns give
    // 1, and 5 columns give 0.92.
    const float s = std::min({1.0f, (space.x - (fc - 1) * gap) / (fc * cell.x), (space.y - (fr - 1) * gap) / (fr * cell.y)});
    // The small margin treats nearly equal scales as equal, so rounding does not decide. In the
    // example 3 columns win with 2 rows; 4 columns reach the same scale without saving a row and
    // are not taken.
    if (s > scale + 1e-4f || (s > scale - 1e-4f && rows < bestRows)) {
      scale = s;
      columns = c;
      bestRows = rows;
    }
  }
  // In a space too small for the gaps alone the computed scale can be zero or negative. The floor
  // keeps the elements visible, though they may then reach beyond the area.
  scale = std::max(scale, 0.1f);
  const size_t rows = (count + columns - 1) / columns;
  const float w = cell.x * scale, h = cell.y * scale;
  // Half the height of the whole grid. Two rows of 200 with a gap of 20 give 210, which puts the
  // row centres at 110 and -110.
  const float top = (static_cast<float>(rows) * h + static_cast<float>(rows - 1) * gap) / 2;
  for (size_t i = 0; i < count; ++i) {
    GachaRewardElement* element = elements_[i].Get();
    auto* rect = element != nullptr ? element->Object().GetComponent<ui::RectTransform>() : nullptr;
    if (rect == nullptr) continue;
    const size_t row = i / columns;
    // The last row is centred on its own.
    const size_t inRow = row + 1 < rows ? columns : count - row * columns;
    // With 5 elements in 3 columns the last row holds 2. At a width of 200 and a gap of 20 it is
    // 420 wide, so its elements stand at -110 and 110.
    const float rowWidth = static_cast<float>(inRow) * w + static_cast<float>(inRow - 1) * gap;
    const float x = -rowWidth / 2 + w / 2 + static_cast<float>(i % columns) * (w + gap);
    const float y = top - h / 2 - static_cast<float>(row) * (h + gap);
    // Anchors and pivot are all put in the middle, because the positions above are element centres
    // measured from the parent's centre.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({x, y});
    rect->SetLocalScale({scale, scale, 1});
  }
}

// Ends the single rewards and builds one element per reward in the same order, currencies first
// and icons after. The elements are created and laid out before the animation starts, since that
// works through elements_.
void GachaRewardDialog::ShowOverview() {
  tapPending_ = false;
  FinishCounts();
  if (GachaRewardItem* current = currentGachaRewardItem.Get()) current->Hide();
  if (ui::Label* t = remainingRewardsText.Get()) t->SetText("");
  if (ui::Label* t = tapHintText.Get()) t->SetText("");
  SetTitle(Translate(localisation, "Overview_GachaReward"));
  for (SimpleTransformAnimation* a : overviewAnimations) a->Play("overview");
  // From here on OverviewOpen is true, and the next tap that is due leaves the dialog instead of
  // opening the overview again.
  if (GameObject* area = overviewArea.Get()) area->SetActive(true);
  if (ui::Button* close = closeButton.Get()) {
    if (localisation != nullptr) UIHelper::SetControlLabel(&close->Object(), "Close", *localisation);
    close->onClick.RemoveAllListeners();
    platform::engine::WeakRef<GachaRewardDialog> self(this);
    close->onClick.AddListener([self] {
      // Calls Leave directly, so the button is not held to the minimum display time that applies
      // to taps on the background.
      if (GachaRewardDialog* d = self.Get()) d->Leave();
    });
  }
  // The overview takes the chest's place.
  if (GameObject* stage = gacha3DParent.Get()) stage->SetActive(false);

  elements_.clear();
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef t = pool != nullptr ? pool->LoadTemplate(kElementPath) : nullptr;
  GameObject* parent = overviewParent.Get();
  const size_t count = currencies.size() + unlockedIcons.size();
  // Without a template or a parent the loop does not run; the overview then opens empty and can
  // still be left.
  for (size_t i = 0; t != nullptr && parent != nullptr && i < count; ++i) {
    GameObject& o = t->Instantiate(parent);
    auto* element = o.GetComponent<GachaRewardElement>();
    if (element == nullptr) {
      // A copy without the component is removed at once and gets no place in elements_, which can
      // therefore be shorter than the list of rewards.
      o.Destroy();
      continue;
    }
    element->InitDependencies(*globalContext);
    if (i < currencies.size()) {
      element->InitCurrency(currencies[i]);
    } else {
      // Past the currencies the index is shifted back: with 3 currencies, element 3 is icon 0.
      element->InitIcon(unlockedIcons[i - currencies.size()]);
    }
    elements_.emplace_back(element);
  }
  LayOutOverview();
  PlaySound(overviewSound);
  overviewAnimationRoutine = StartTask(OverviewAnimation());
}

Task<> GachaRewardDialog::OverviewAnimation() {
  co_await platform::engine::WaitForEndOfFrame();
  // Hidden only after the end of the first frame, and by alpha alone, so the elements stay active
  // while they wait for their turn.
  for (size_t i = 0; i < elements_.size(); ++i) ShowElement(i, false);
  const double start = Now();
  size_t shown = 0;
  while (shown < elements_.size()) {
    // Counted from the start, so that waits rounded up to a frame do not
    // add up.
    co_await platform::engine::WaitSeconds(start + static_cast<double>(shown + 1) * kOverviewStep - Now() - 1e-6);
    // A late step catches up with every element that is due.
    const double due = std::floor((Now() - start) / kOverviewStep + 1e-6);
    while (shown < elements_.size() && static_cast<double>(shown) < due) {
      ShowElement(shown++, true);
    }
  }
  overviewAnimationRoutine = {};
  // The minimum time of the overview counts from its last element, not from its opening.
  timeOverviewShown = Now();
}

void GachaRewardDialog::Leave() {
  // Copied before Close, so that nothing after it depends on a member of a dialog that is already
  // closing.
  GlobalContext* context = globalContext;
  Close();
  UserProfile* player = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  // The home screen's check is left out while the player is still in the tutorial.
  if (player == nullptr || root == nullptr || !player->HasFinishedTutorial()) return;
  // The cast gives null both when no dialog has this id and when the one found is of another type.
  if (auto* home = dynamic_cast<MainDialog*>(root->FindDialog(AbstractMainDialog::kDialogId))) {
    home->CheckForPassiveTutorial();
  }
}
