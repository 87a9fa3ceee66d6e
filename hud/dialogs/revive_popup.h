#pragma once

// The revive offer of a single-player battle whose chain has no hero left:
// free in the tutorial, for premium currency otherwise, with the deck's
// heroes shown.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"

class ClientLocalisationRepository;
class HeroDisplay;
class RootUI;
class UIHelper;
class UserProfile;
namespace trelk::model {
class BattlePlayerInitTO;
}
namespace trelk::simulation {
class BattleConfigHandler;
class BattleModel;
}  // namespace trelk::simulation

class RevivePopup : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "RevivePvE";
  static constexpr const char* kTemplatePath = "UI/BattleHud/RevivePvE";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& battleContext) override;
  // Either callback may be empty.
  virtual void Init(bool reviveForFree, std::function<void()> onRevivePressed, std::function<void()> onCancelPressed);
  void ShowPlayerHeroes(const trelk::model::BattlePlayerInitTO& player);

  // What the revive costs, from the battle's configuration.
  int32_t Cost() const;

  // Taken in InitDependencies.
  trelk::simulation::BattleModel* battleModel = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  RootUI* rootUI = nullptr;
  const UIHelper* uiHelper = nullptr;

  // Set in the template.
  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* descriptionText = nullptr;
  platform::engine::GameObject* costArea = nullptr;
  platform::ui::Button* premiumReviveBtn = nullptr;
  platform::ui::Label* premiumText = nullptr;
  platform::ui::Button* cancelBtn = nullptr;
  std::vector<HeroDisplay*> heroDisplays;

 private:
  void OpenPurchaseConfirmation(std::function<void()> onRevivePressed);
  std::string Translate(const char* key) const;

  int reviveListener_ = 0;
  int cancelListener_ = 0;
};
