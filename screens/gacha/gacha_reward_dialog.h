#pragma once

// The full-screen reveal of a gacha draw: the gacha's chest plays its intro
// while the reply is awaited, then every tap on the background reveals the
// next reward (currencies first, then icons) once the last one has stayed
// long enough, and the tap after the last one opens the overview of all
// rewards; a tap on the finished overview closes the dialog.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/ui_dialog.h"

class ClientLocalisationRepository;
class CurrencyAnimator;
class CurrencyDisplay;
class GachaRewardElement;
class PlayerHeroDisplay;
class RarityDisplay;
class UIHeroController;
class UpgradeBar;
class GlobalContext;
class SimpleTransformAnimation;
class SoundSource;
namespace platform::animation {
class Animator;
}
class UserProfile;
namespace trelk::gameconfig {
class CurrencyTemplate;
class GameConfig;
class GameConfigHandler;
class HeroTemplate;
}  // namespace trelk::gameconfig

// One of the reveal's presentations; hidden through its transparency group.
class GachaRewardItem : public platform::engine::Component {
 public:
  // Binds the services and hides the item.
  virtual void InitDependencies(GlobalContext& globalContext);
  bool isVisible() const;
  virtual void Hide();
  // Shows it and plays its appearance animations.
  void Show();
  virtual std::string GetTitle() const = 0;

  // Set in the template.
  platform::ui::CanvasGroup* canvasGroup = nullptr;
  std::vector<SimpleTransformAnimation*> appearanceAnimations;

 protected:
  GlobalContext* globalContext = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  UserProfile* localPlayer = nullptr;
  // Looked up at each use: a new configuration replaces the old one whole.
  const trelk::gameconfig::GameConfig* Config() const;
  const ClientLocalisationRepository* localisation = nullptr;
};

// A currency: its large picture, the amount won and the player's balance
// counting up to what it is now.
class GachaRewardCurrency final : public GachaRewardItem {
 public:
  static constexpr const char* kAlternatePrefix = "alt-";

  void Init(const trelk::game::model::Currency& currency);
  std::string GetTitle() const override { return title_; }

  // Set in the template.
  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<CurrencyAnimator> gameCurrencyAmountText;
  platform::engine::WeakRef<platform::ui::Image> mainCurrencyImage;
  // The balance's small icon beside the count.
  platform::engine::WeakRef<platform::ui::Image> balanceIcon;
  std::vector<platform::ui::SpriteRef> alternateCurrencySprites;
  std::optional<trelk::game::model::Currency> currency;

 private:
  std::string title_;
};

// Pieces of a hero: the player's card of it (a level-0 card when not owned)
// filling its bar by the pieces won.
class GachaRewardHeroPiece final : public GachaRewardItem {
 public:
  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  std::string GetTitle() const override;

  platform::engine::WeakRef<PlayerHeroDisplay> playerHeroDisplay;
  platform::engine::WeakRef<platform::ui::Label> quantityText;
  std::optional<trelk::game::model::Currency> currency;
};

// Pieces of a skin: the hero's card in the skin and, while the skin is
// locked, the bar of its pieces.
class GachaRewardSkinPiece final : public GachaRewardItem {
 public:
  static constexpr float kBarDelay = 1;

  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  std::string GetTitle() const override { return title_; }

  platform::engine::WeakRef<UpgradeBar> skinPiecesBar;
  platform::engine::WeakRef<PlayerHeroDisplay> playerHeroDisplay;
  platform::engine::WeakRef<platform::ui::Label> quantityText;
  std::optional<trelk::gameconfig::CurrencyTemplate> currencyTemplate;

 private:
  std::string title_;
};

class GachaRewardIcon final : public GachaRewardItem {
 public:
  void Init(const std::string& iconId);
  std::string GetTitle() const override { return elementName; }

  platform::engine::WeakRef<platform::ui::Image> icon;
  std::string elementName;
};

// A hero or skin newly unlocked by the draw: the hero's model in that skin,
// its icon, rarity and name.
class GachaRewardHeroAnimation final : public GachaRewardItem {
 public:
  static constexpr const char* kShowUnlockedHero = "showUnlockedHero";
  static constexpr const char* kShowHeroTrigger = "showHeroTrigger";
  static constexpr const char* kLevelUpTrigger = "level-up";

  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const std::string& heroTemplateId, const std::optional<std::string>& skinId);
  void Hide() override;
  std::string GetTitle() const override;
  // The hero shown by the last Init.
  const std::string& heroTemplateId() const { return heroTemplateId_; }

  platform::engine::WeakRef<UIHeroController> uiHeroController;
  platform::engine::WeakRef<platform::animation::Animator> unlockHeroAnimator;
  platform::engine::WeakRef<platform::ui::Image> heroIcon;
  platform::engine::WeakRef<RarityDisplay> heroRarityDisplay;
  platform::engine::WeakRef<platform::ui::Label> heroNameText;
  bool showingSkin = false;

 private:
  std::string heroTemplateId_;
};

class GachaRewardDialog final : public GameUIDialog, public IGachaRevealDialog {
 public:
  static constexpr const char* kElementPath = "UI/Gatcha/GachaRewardElement";
  // The chests' templates are this followed by the gacha's model name.
  static constexpr const char* kModelPathPrefix = "UI/Gatcha/";
  static constexpr const char* kDefaultModel = "Chest";
  static constexpr float kOverviewStep = 0.05f;
  // Between two elements of the overview, before they are scaled to fit.
  static constexpr float kOverviewSpacing = 14;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(GlobalContext& globalContext) override;
  void Start() override;

  void LoadGacha(const trelk::gameconfig::GatchaTemplate& gacha) override;
  void ShowRibbon(int32_t position) override;
  void ShowGachaData(const std::vector<trelk::game::model::Currency>& rewarded, const std::vector<std::string>& icons,
                     const std::vector<std::string>& heroes) override;

  void OnClick();
  void ShowReward();
  void ShowOverview();
  void Leave();

  // What the player sees now.
  bool IntroRunning() const { return introAnimationRoutine.IsRunning(); }
  bool OverviewRunning() const { return overviewAnimationRoutine.IsRunning(); }
  // A tap that came before the shown reward had stayed its time, acted on
  // once it has.
  bool TapPending() const { return tapPending_; }
  int RemainingRewards() const;
  GachaRewardItem* CurrentItem() const { return currentGachaRewardItem.Get(); }
  const std::vector<platform::engine::WeakRef<GachaRewardElement>>& OverviewElements() const { return elements_; }

  // Set in the template.
  platform::engine::WeakRef<platform::engine::GameObject> gacha3DParent;
  platform::engine::WeakRef<platform::engine::GameObject> gachaAnimationInstance;
  platform::engine::WeakRef<platform::ui::Image> ribbonImage;
  platform::engine::WeakRef<platform::ui::Label> rewardTitleText;
  platform::engine::WeakRef<platform::ui::Label> remainingRewardsText;
  // Says what a tap does: opens the next reward from the draw's reply on,
  // goes on to the overview after the last one.
  platform::engine::WeakRef<platform::ui::Label> tapHintText;
  // The overview's way out.
  platform::engine::WeakRef<platform::ui::Button> closeButton;
  platform::engine::WeakRef<GachaRewardCurrency> gachaRewardCurrency;
  platform::engine::WeakRef<GachaRewardHeroPiece> gachaRewardHeroPiece;
  platform::engine::WeakRef<GachaRewardSkinPiece> gachaRewardSkinPiece;
  platform::engine::WeakRef<GachaRewardIcon> gachaRewardIcon;
  platform::engine::WeakRef<GachaRewardHeroAnimation> gachaRewardHeroAnimation;
  platform::engine::WeakRef<platform::engine::GameObject> overviewArea;
  platform::engine::WeakRef<platform::engine::GameObject> overviewParent;
  platform::engine::WeakRef<platform::ui::Button> backgroundButton;
  SoundSource* audioSource = nullptr;
  std::string gachaOpeningSound, smallRewardSound, largeRewardSound, overviewSound;

  // Played by name: "appear" in the intro, "showReward" at every reveal,
  // "overview" when the overview opens.
  std::vector<SimpleTransformAnimation*> introTransformAnimations, rewardElementTransformAnimations,
      overviewAnimations;
  std::vector<platform::animation::Animator*> introAnimations, rewardElementAnimations;

  float introAnimationLength = 1;
  float minRewardDisplayTime = 1;
  float minUnlockedHeroDisplayTime = 3;
  float minOverviewDisplayTime = 1;

 protected:
  void Update() override;

 private:
  // Whether a tap now would act, and what it does when it does.
  bool TapDue(double now) const;
  void ActOnTap();
  bool OverviewOpen() const;
  // The shown balance's count ends on the balance when the reveal moves on.
  void FinishCounts();
  platform::engine::Task<> IntroAnimation();
  platform::engine::Task<> OverviewAnimation();
  double Now() const;
  void UpdateRemainingText();
  void PlaySound(const std::string& clip);
  void SetTitle(const std::string& text);
  void ShowElement(size_t index, bool visible);
  // Sizes and places the elements in rows that fit the overview.
  void LayOutOverview();

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisation = nullptr;
  platform::engine::TaskHandle introAnimationRoutine;
  platform::engine::TaskHandle overviewAnimationRoutine;
  platform::engine::WeakRef<GachaRewardItem> currentGachaRewardItem;
  std::string modelName_;
  bool serverResponseReceived = false;
  std::vector<trelk::game::model::Currency> currencies;
  std::vector<std::string> unlockedIcons;
  std::set<std::string> newHeroes;
  int currencyRewardIndex = 0;
  double timeLastRewardShown = 0;
  double timeOverviewShown = 0;
  bool tapPending_ = false;
  std::vector<platform::engine::WeakRef<GachaRewardElement>> elements_;
};
