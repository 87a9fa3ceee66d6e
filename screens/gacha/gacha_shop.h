#pragma once

// The gacha section of the shop page: one tile per gacha sold, its price or
// its video offer with the countdown to the next free opening; a tap hands
// the gacha to the home screen's gacha purchaser. The Main page's video
// gacha is one such tile behind a dialog opener.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "ui/dialogs/messages.h"

class GlobalContext;
class GachaPurchaser;
class GachaDisplay;
class CurrencyDisplay;
class LockedGraphicChanger;
class AutoScroller;

class GachaElement : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Gatcha/GachaElement";
  // Above this many milliseconds left the countdown wakes every 10 s.
  static constexpr int64_t kSlowCountdownMs = 2 * 60 * 1000;

  using OnClicked = std::function<void(const trelk::gameconfig::GatchaTemplate&, std::function<void()>)>;

  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::gameconfig::GatchaTemplate& gacha, OnClicked onClicked);
  // Records of other gachas are ignored.
  void UpdateFreeGachaDisplay(const trelk::game::model::FreeGachaTO& freeGacha);
  void DisableInteraction();
  const trelk::gameconfig::GatchaTemplate& gachaTemplate() const { return gacha; }
  bool CountdownRunning() const { return remainingTimeRoutine.IsRunning(); }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<GachaDisplay> gachaDisplay;
  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<platform::engine::GameObject> costArea;
  platform::engine::WeakRef<platform::engine::GameObject> videoGachaLabelArea;
  platform::engine::WeakRef<platform::ui::Label> videoGachaLabel;
  platform::engine::WeakRef<platform::ui::Label> nextVideoLabel;
  platform::engine::WeakRef<platform::ui::Label> remainingTimeText;
  platform::engine::WeakRef<platform::ui::Image> videoIcon;
  platform::engine::WeakRef<LockedGraphicChanger> lockedGraphicChanger;

 private:
  platform::engine::Task<> UpdateTimeLeft(trelk::game::model::FreeGachaTO record);
  void SetLocked(bool locked);
  void SetButtonOn(bool on);
  bool IsAvailable();

  trelk::gameconfig::GatchaTemplate gacha;
  OnClicked onClicked_;
  GlobalContext* globalContext = nullptr;
  platform::engine::TaskHandle remainingTimeRoutine;
};

class GachaShop : public platform::engine::Component {
 public:
  virtual void InitDependencies(GlobalContext& globalContext);
  void Init(GachaPurchaser* purchaser);
  void RefreshGachas();
  void UpdateNotifications();
  bool HasNotifications() const;

  static bool ShouldAddGatcha(const trelk::gameconfig::GatchaTemplate& gacha, const std::string& tutorialGachaId);
  void OnGachaElementClicked(const trelk::gameconfig::GatchaTemplate& clickedGacha,
                             std::function<void()> onClickedCallback);
  // Without a record nothing changes; before the tutorial is done the tiles
  // only stop taking taps.
  void UpdateGachaElements(const trelk::game::model::FreeGachaTO* freeGacha);
  platform::engine::GameObject* GetTutorialGatcha() const { return tutorialGatcha.Get(); }
  GachaElement* GetFirstKeyGachaElement() const;
  std::vector<GachaElement*> Elements() const;

  GachaPurchaser* gachaPurchaser = nullptr;
  GlobalContext* globalContext = nullptr;

  // Set in the template.
  std::string gachaElementTemplate = GachaElement::kTemplatePath;
  platform::engine::WeakRef<platform::ui::RectTransform> gachaElementParent;
  platform::engine::WeakRef<AutoScroller> autoScroller;

  std::set<std::string> availableGachas;

 private:
  bool CanBeOpened(const trelk::gameconfig::GatchaTemplate& gacha) const;

  std::vector<platform::engine::WeakRef<GachaElement>> gachaElements;
  platform::engine::WeakRef<platform::engine::GameObject> tutorialGatcha;
};

// The Main page's shortcut to the configured video gacha.
class GatchaMainPanelAd final : public DialogOpener {
 public:
  static constexpr const char* kTemplatePath = "UI/Gatcha/MainPanelAd";

  void UpdateGachaElements(const trelk::game::model::FreeGachaTO* freeGacha);

  // Set in the template.
  platform::engine::WeakRef<GachaElement> gachaElement;

 protected:
  // Without a configured gacha the tile stays hidden.
  void InitDialogOpener() override;
};
