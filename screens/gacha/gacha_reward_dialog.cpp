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
#include "screens/gacha/gacha_reward_elements.h"
#include "shell/global_context.h"
#include "shell/screens/main_dialog.h"
#include "shell/services/localisation.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::Task;
using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyType;

constexpr const char* kCommonSheet = "CommonUI";
constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

const trelk::game::model::PlayerTO* PlayerOf(const UserProfile* profile) {
  return profile != nullptr ? profile->player.get() : nullptr;
}

const trelk::game::model::PlayerHeroTO* OwnedHero(const UserProfile* profile, const std::string& heroId) {
  const auto* p = PlayerOf(profile);
  return p != nullptr && p->heroes.get() != nullptr ? p->heroes->unlockedHeroes.Find(heroId) : nullptr;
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
  globalContext = &context;
  config = context.GetGameConfig();
  localPlayer = context.GetLocalPlayerOrNull();
  localisation = context.localisationRepository.get();
  Hide();
}

bool GachaRewardItem::isVisible() const { return canvasGroup != nullptr && canvasGroup->Alpha() > 0; }

void GachaRewardItem::Hide() {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(0);
}

void GachaRewardItem::Show() {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(1);
}

void GachaRewardItem::SetQuantity(const std::string& text) {
  if (ui::Label* q = quantityText.Get()) q->SetText(text);
}

void GachaRewardItem::SetName(const std::string& text) {
  if (ui::Label* n = nameText.Get()) n->SetText(text);
}

void GachaRewardItem::SetIcon(const std::string& sheet, const std::string& sprite) {
  ui::Image* i = icon.Get();
  if (i == nullptr) return;
  i->Object().SetActive(!sprite.empty());
  if (!sprite.empty()) i->SetSprite(ui::MakeSprite(sprite, i->Rect().Size(), sheet));
}

void GachaRewardCurrency::Init(const Currency& currency) {
  title_.clear();
  const std::string id = currency.currencyTemplateId.value_or("");
  const trelk::gameconfig::CurrencyTemplate* t = config != nullptr ? config->currencies.Find(id) : nullptr;
  if (t == nullptr) return;
  SetIcon(t->spritesheetName.value_or(kCommonSheet), t->icon.value_or(""));
  SetQuantity(std::to_string(currency.amount));
  title_ = localisation != nullptr ? localisation->GetCurrencyName(id) : id;
  SetName("");
}

void GachaRewardHeroPiece::Init(const Currency& currency, const trelk::gameconfig::CurrencyTemplate& t) {
  const std::string heroId = t.bindToTemplateId.value_or("");
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->heroes.Find(heroId) : nullptr;
  SetQuantity("+" + std::to_string(currency.amount));
  SetName(localisation != nullptr ? localisation->GetHeroName(heroId) : heroId);
  if (globalContext != nullptr && globalContext->uiHelper != nullptr && hero != nullptr) {
    if (ui::Image* i = icon.Get()) i->Object().SetActive(true);
    globalContext->uiHelper->SetHeroIcon(hero, icon.Get());
  }
}

std::string GachaRewardHeroPiece::GetTitle() const { return Translate(localisation, "HeroXP_Currency"); }

void GachaRewardSkinPiece::Init(const Currency& currency, const trelk::gameconfig::CurrencyTemplate& t) {
  const std::string skinId = t.bindToTemplateId.value_or("");
  const trelk::gameconfig::SkinTemplate* skin = config != nullptr ? config->SkinById(skinId) : nullptr;
  const trelk::gameconfig::HeroTemplate* hero =
      config != nullptr ? config->GetSkinLookupDictionary().Find(skinId) : nullptr;
  const std::string heroId = hero != nullptr ? hero->id.value_or("") : "";
  SetQuantity("+" + std::to_string(currency.amount));
  SetName(localisation != nullptr ? localisation->GetHeroSkinName(skinId) : skinId);
  if (globalContext != nullptr && globalContext->uiHelper != nullptr && skin != nullptr) {
    if (ui::Image* i = icon.Get()) i->Object().SetActive(true);
    globalContext->uiHelper->SetHeroSkinIcon(hero, skin, icon.Get());
  }
  // The pieces gathered so far, towards a skin still locked.
  int32_t total = 0;
  trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  if (player != nullptr && player->coreInfo.get() != nullptr && globalContext != nullptr) {
    total = globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*player->coreInfo,
                                                                                 CurrencyType::SkinPiece, skinId);
  }
  const auto* owned = OwnedHero(localPlayer, heroId);
  bool unlocked = false;
  if (owned != nullptr) {
    for (const std::string& s : owned->unlockedSkinIds) unlocked = unlocked || s == skinId;
  }
  if (ui::Label* p = progressText.Get()) {
    p->Object().SetActive(!unlocked && skin != nullptr);
    const int32_t required = skin != nullptr ? std::max(skin->piecesRequired, 1) : 1;
    p->SetText(std::to_string(total) + "/" + std::to_string(required));
  }
  const std::string piece = localisation != nullptr ? localisation->GetEnum("SkinPiece") : "SkinPiece";
  title_ = piece + "\n" + (localisation != nullptr ? localisation->GetHeroName(heroId) : heroId);
}

void GachaRewardIcon::Init(const std::string& iconId) {
  elementName.clear();
  SetQuantity("");
  const trelk::gameconfig::IconTemplate* t = config != nullptr ? config->GetPlayerIconTemplate(iconId) : nullptr;
  if (t != nullptr) {
    elementName = Translate(localisation, "PlayerProfileIcon_Currency");
  } else if ((t = config != nullptr ? config->GetAllianceIconTemplate(iconId) : nullptr) != nullptr) {
    elementName = Translate(localisation, "AllianceIcon_Currency");
  }
  if (t == nullptr) {
    common::MWLogger::Error(GachaRewardElement::kMissingTemplateError, "icon template", iconId, "is not found");
    SetIcon(kIconSheet, "");
    return;
  }
  const std::string sprite = t->spriteName.value_or("");
  if (sprite.empty()) {
    common::MWLogger::Error(GachaRewardElement::kMissingImageError, "Image", sprite, "referenced by icon template",
                            iconId, "is not found");
  }
  SetIcon(kIconSheet, sprite);
}

void GachaRewardHeroAnimation::Init(const std::string& heroTemplateId, const std::optional<std::string>& skinId) {
  showingSkin = skinId.has_value();
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->heroes.Find(heroTemplateId) : nullptr;
  SetName(localisation != nullptr ? localisation->GetHeroName(heroTemplateId) : heroTemplateId);
  SetQuantity("");
  const UIHelper* helper = globalContext != nullptr ? globalContext->uiHelper.get() : nullptr;
  if (helper == nullptr || hero == nullptr) return;
  if (ui::Image* i = icon.Get()) i->Object().SetActive(true);
  const trelk::gameconfig::SkinTemplate* skin = skinId ? config->SkinById(*skinId) : nullptr;
  if (skin != nullptr) {
    helper->SetHeroSkinIcon(hero, skin, icon.Get());
  } else {
    helper->SetHeroIcon(hero, icon.Get());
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
  for (GachaRewardItem* item : items) {
    if (item != nullptr) item->InitDependencies(context);
  }
}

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
  globalContext->audioService->PlaySoundEffect(clip, *audioSource, info != nullptr ? info->settings.get() : nullptr,
                                               true);
}

void GachaRewardDialog::Start() {
  if (globalContext != nullptr && globalContext->uiHelper != nullptr) {
    globalContext->uiHelper->AddHexagonBackground(Object());
  }
  if (GameObject* o = overviewArea.Get()) o->SetActive(false);
  SetTitle("");
  introAnimationRoutine = StartTask(IntroAnimation());
  PlaySound(gachaOpeningSound);
}

Task<> GachaRewardDialog::IntroAnimation() {
  GameObject* model = gacha3DParent.Get();
  if (model != nullptr) model->SetActive(false);
  co_await platform::engine::NextFrame();
  if ((model = gacha3DParent.Get()) != nullptr) model->SetActive(true);
  for (SimpleTransformAnimation* a : introTransformAnimations) a->Play("appear");
  for (platform::animation::Animator* a : introAnimations) a->SetTrigger("appear");
  SetTrigger(gachaAnimationInstance.Get(), "appear");
  co_await platform::engine::WaitSeconds(introAnimationLength);
  while (!serverResponseReceived) co_await platform::engine::NextFrame();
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
  if (model == nullptr && pool != nullptr) {
    name = kDefaultModel;
    model = pool->LoadTemplate(kModelPathPrefix + name);
  }
  GameObject* shown = gachaAnimationInstance.Get();
  if (shown != nullptr && modelName_ == name) return;
  if (shown != nullptr) shown->Destroy();
  gachaAnimationInstance = nullptr;
  modelName_.clear();
  if (model != nullptr && gacha3DParent.Get() != nullptr) {
    gachaAnimationInstance = &model->Instantiate(gacha3DParent.Get());
    modelName_ = name;
  }
  if (ui::Label* t = remainingRewardsText.Get()) t->SetText("");
}

void GachaRewardDialog::ShowRibbon(int32_t position) {
  if (globalContext != nullptr && globalContext->uiHelper != nullptr) {
    globalContext->uiHelper->SetRibbonImage(position, ribbonImage.Get());
  }
}

int GachaRewardDialog::RemainingRewards() const {
  return static_cast<int>(currencies.size() + unlockedIcons.size()) - currencyRewardIndex;
}

void GachaRewardDialog::UpdateRemainingText() {
  ui::Label* t = remainingRewardsText.Get();
  if (t == nullptr) return;
  const std::string format = Translate(localisation, "ItemsRemaining_GachaReward");
  const std::string count = std::to_string(RemainingRewards());
  std::string text = format;
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, count);
  t->SetText(text);
}

void GachaRewardDialog::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                      const std::vector<std::string>& heroes) {
  if (rewarded.empty() && icons.empty()) {
    Leave();
    return;
  }
  currencies = rewarded;
  unlockedIcons = icons;
  serverResponseReceived = true;
  newHeroes = std::set<std::string>(heroes.begin(), heroes.end());
  if (ui::Button* b = backgroundButton.Get()) {
    b->onClick.RemoveAllListeners();
    platform::engine::WeakRef<GachaRewardDialog> self(this);
    b->onClick.AddListener([self] {
      if (GachaRewardDialog* d = self.Get()) d->OnClick();
    });
  }
  UpdateRemainingText();
}

void GachaRewardDialog::ShowReward() {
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
      if (newHeroes.erase(bound) > 0) {
        if ((chosen = gachaRewardHeroAnimation.Get()) != nullptr) gachaRewardHeroAnimation.Get()->Init(bound, std::nullopt);
        sound = largeRewardSound;
      } else if ((chosen = gachaRewardHeroPiece.Get()) != nullptr) {
        gachaRewardHeroPiece.Get()->Init(currency, *t);
      }
    } else if (t != nullptr && t->currencyType == CurrencyType::SkinPiece) {
      if (config->SkinById(bound) != nullptr) {
        const trelk::gameconfig::HeroTemplate* hero = config->GetSkinLookupDictionary().Find(bound);
        const std::string heroId = hero != nullptr ? hero->id.value_or("") : "";
        const auto* owned = OwnedHero(globalContext->GetLocalPlayerOrNull(), heroId);
        bool unlocked = false;
        if (owned != nullptr) {
          for (const std::string& s : owned->unlockedSkinIds) unlocked = unlocked || s == bound;
        }
        if (unlocked) {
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
      gachaRewardIcon.Get()->Init(unlockedIcons[static_cast<size_t>(index) - currencies.size()]);
    }
  }

  SetTitle("");
  GachaRewardItem* current = currentGachaRewardItem.Get();
  if (current != nullptr && current != chosen) current->Hide();
  if (chosen != nullptr) {
    chosen->Show();
    SetTitle(chosen->GetTitle());
  }
  currentGachaRewardItem = chosen;
  PlaySound(sound);
  ++currencyRewardIndex;
  timeLastRewardShown = Now();
  UpdateRemainingText();
}

void GachaRewardDialog::OnClick() {
  if (introAnimationRoutine.IsRunning()) return;
  const double now = Now();
  if (RemainingRewards() > 0) {
    const GachaRewardHeroAnimation* hero = gachaRewardHeroAnimation.Get();
    const float least = hero != nullptr && hero->isVisible() ? minUnlockedHeroDisplayTime : minRewardDisplayTime;
    if (now >= timeLastRewardShown + least) ShowReward();
    return;
  }
  const GameObject* area = overviewArea.Get();
  if (area != nullptr && area->ActiveSelf()) {
    if (overviewAnimationRoutine.IsRunning()) return;
    if (now >= timeOverviewShown + minOverviewDisplayTime) Leave();
    return;
  }
  if (now >= timeLastRewardShown + minRewardDisplayTime) ShowOverview();
}

void GachaRewardDialog::ShowElement(size_t index, bool visible) {
  GachaRewardElement* element = elements_[index].Get();
  if (element == nullptr) return;
  GameObject& o = element->Object();
  std::vector<bool>& states = childStates_[index];
  // A part the element left out (a missing picture) stays out.
  if (!visible) states.assign(o.ChildCount(), false);
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    GameObject* child = o.Child(i);
    if (!visible) {
      states[i] = child->ActiveSelf();
      child->SetActive(false);
    } else if (i < states.size()) {
      child->SetActive(states[i]);
    }
  }
}

void GachaRewardDialog::ShowOverview() {
  if (GachaRewardItem* current = currentGachaRewardItem.Get()) current->Hide();
  if (ui::Label* t = remainingRewardsText.Get()) t->SetText("");
  SetTitle(Translate(localisation, "Overview_GachaReward"));
  for (SimpleTransformAnimation* a : overviewAnimations) a->Play("overview");
  if (GameObject* area = overviewArea.Get()) area->SetActive(true);
  // The overview takes the chest's place.
  if (GameObject* stage = gacha3DParent.Get()) stage->SetActive(false);

  elements_.clear();
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef t = pool != nullptr ? pool->LoadTemplate(kElementPath) : nullptr;
  GameObject* parent = overviewParent.Get();
  const size_t count = currencies.size() + unlockedIcons.size();
  for (size_t i = 0; t != nullptr && parent != nullptr && i < count; ++i) {
    GameObject& o = t->Instantiate(parent);
    auto* element = o.GetComponent<GachaRewardElement>();
    if (element == nullptr) {
      o.Destroy();
      continue;
    }
    element->InitDependencies(*globalContext);
    if (i < currencies.size()) {
      element->InitCurrency(currencies[i]);
    } else {
      element->InitIcon(unlockedIcons[i - currencies.size()]);
    }
    elements_.emplace_back(element);
  }
  PlaySound(overviewSound);
  overviewAnimationRoutine = StartTask(OverviewAnimation());
}

Task<> GachaRewardDialog::OverviewAnimation() {
  co_await platform::engine::WaitForEndOfFrame();
  childStates_.assign(elements_.size(), {});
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
  timeOverviewShown = Now();
}

void GachaRewardDialog::Leave() {
  GlobalContext* context = globalContext;
  Close();
  UserProfile* player = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  if (player == nullptr || root == nullptr || !player->HasFinishedTutorial()) return;
  if (auto* home = dynamic_cast<MainDialog*>(root->FindDialog(AbstractMainDialog::kDialogId))) {
    home->CheckForPassiveTutorial();
  }
}
