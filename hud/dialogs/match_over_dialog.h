#pragma once

// The 3-2-1 time-up countdown and the match-over message on the HUD's centre
// line; the match over leads on to the battle end dialog.

#include <cstdint>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "ui/dialogs/ui_dialog.h"

class BattleHud;
class BattleTimeMultiplier;
class BattleUIService;
class BattleView;
class ClientLocalisationRepository;
class RootUI;

class MatchOverTransitionDialog final : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "MatchOverTransitionDialog";
  static constexpr const char* kTemplatePath = "UI/BattleResult/MatchOverTransitionDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& battleContext) override;

  void StartMatchOver();
  void StartTimeUpCountDown();
  void StopTimeUpCountDown();
  void SwitchToBattleResult();
  bool IsCountingDown() const { return countdown_.IsRunning(); }
  // A tap on the band under the count: the time-up count goes off the
  // field's top; the match over goes on to its screens.
  void OnMessageBandClicked();

  // Taken in InitDependencies.
  BattleHud* battleHud = nullptr;
  BattleView* battleView = nullptr;
  BattleUIService* battleUIService = nullptr;
  BattleTimeMultiplier* battleTimeMultiplier = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  RootUI* rootUI = nullptr;
  BattleContext* battleContext = nullptr;

  float timeUpDisplayTime = 2;

  // Set in the template: a backdrop behind the HUD's line, shown while the
  // line shows a count or message, so it reads over any ground.
  platform::engine::GameObject* messageBand = nullptr;

 protected:
  void LateUpdate() override;

 private:
  void StopCountdown();
  std::string Translate(const char* key) const;
  // Hosted by the dialog: it ends when the dialog goes.
  platform::engine::Task<> Countdown(int32_t seconds, std::string endMessage, bool showResultAfter);

  BattleHud* Hud() const { return hud_.Get(); }

  platform::engine::TaskHandle countdown_;
  bool matchOver_ = false;
  // The battle and its HUD may go while the dialog stays.
  platform::engine::WeakRef<BattleHud> hud_;
  platform::engine::WeakRef<BattleContext> context_;
};
