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
class GachaRewardElement;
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
}  // namespace trelk::gameconfig

// One of the reveal's presentations; hidden through its transparency group.
class GachaRewardItem : public platform::engine::Component {
 public:
  // Binds the services and hides the item.
  virtual void InitDependencies(GlobalContext& globalContext);
  bool isVisible() const;
  virtual void Hide();
  void Show();
  virtual std::string GetTitle() const = 0;

  // Set in the template.
  platform::ui::CanvasGroup* canvasGroup = nullptr;
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Label> quantityText;
  platform::engine::WeakRef<platform::ui::Label> nameText;

 protected:
  void SetQuantity(const std::string& text);
  void SetName(const std::string& text);
  void SetIcon(const std::string& sheet, const std::string& sprite);

  GlobalContext* globalContext = nullptr;
  const trelk::gameconfig::GameConfig* config = nullptr;
  UserProfile* localPlayer = nullptr;
  const ClientLocalisationRepository* localisation = nullptr;
};

class GachaRewardCurrency final : public GachaRewardItem {
 public:
  void Init(const trelk::game::model::Currency& currency);
  std::string GetTitle() const override { return title_; }

 private:
  std::string title_;
};

class GachaRewardHeroPiece final : public GachaRewardItem {
 public:
  void Init(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  std::string GetTitle() const override;
};

class GachaRewardSkinPiece final : public GachaRewardItem {
 public:
  void Init(const trelk::game::model::Currency& currency, const trelk::gameconfig::CurrencyTemplate& t);
  std::string GetTitle() const override { return title_; }

  // Set in the template: the pieces gathered towards the skin.
  platform::engine::WeakRef<platform::ui::Label> progressText;

 private:
  std::string title_;
};

class GachaRewardIcon final : public GachaRewardItem {
 public:
  void Init(const std::string& iconId);
  std::string GetTitle() const override { return elementName; }

  std::string elementName;
};

// A hero or skin newly unlocked by the draw.
class GachaRewardHeroAnimation final : public GachaRewardItem {
 public:
  void Init(const std::string& heroTemplateId, const std::optional<std::string>& skinId);
  std::string GetTitle() const override;

  bool showingSkin = false;
};

class GachaRewardDialog final : public GameUIDialog, public IGachaRevealDialog {
 public:
  static constexpr const char* kElementPath = "UI/Gatcha/GachaRewardElement";
  // The chests' templates are this followed by the gacha's model name.
  static constexpr const char* kModelPathPrefix = "UI/Gatcha/";
  static constexpr const char* kDefaultModel = "Chest";
  static constexpr float kOverviewStep = 0.05f;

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
  int RemainingRewards() const;
  GachaRewardItem* CurrentItem() const { return currentGachaRewardItem.Get(); }
  const std::vector<platform::engine::WeakRef<GachaRewardElement>>& OverviewElements() const { return elements_; }

  // Set in the template.
  platform::engine::WeakRef<platform::engine::GameObject> gacha3DParent;
  platform::engine::WeakRef<platform::engine::GameObject> gachaAnimationInstance;
  platform::engine::WeakRef<platform::ui::Image> ribbonImage;
  platform::engine::WeakRef<platform::ui::Label> rewardTitleText;
  platform::engine::WeakRef<platform::ui::Label> remainingRewardsText;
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

 private:
  platform::engine::Task<> IntroAnimation();
  platform::engine::Task<> OverviewAnimation();
  double Now() const;
  void UpdateRemainingText();
  void PlaySound(const std::string& clip);
  void SetTitle(const std::string& text);
  void ShowElement(size_t index, bool visible);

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
  std::vector<platform::engine::WeakRef<GachaRewardElement>> elements_;
  std::vector<std::vector<bool>> childStates_;
};
