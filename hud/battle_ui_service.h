#pragma once

// The battle's service for the dialogs of its moments: the match over and
// the time-up countdown, the result, the respawn countdown and the revive
// offers; and the HUD's part of the view events. It keeps no state: its
// flags live on the HUD and its waits run on the battle's task host (the
// battle context). It lives on the battle context's object.

#include <cstdint>
#include <functional>
#include <string>

#include "battleclient/session/battle_context.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "presentation/world/view_service.h"

class BattleHud;
class TutorialBattleHud;
class GlobalContext;
class IBattleDialogs;

class BattleUIService final : public platform::engine::Component, public IBattleUIService, public IBattleViewHud {
 public:
  static constexpr const char* kRespawnDialogId = "RespawnDialog";
  static constexpr double kMatchOverDelaySeconds = 2.5;

  // `global` may be null (tests without a client); the dialogs must outlive
  // the battle.
  BattleUIService(BattleContext& context, IBattleDialogs& dialogs, GlobalContext* global)
      : battleContext(context), dialogs_(dialogs), global_(global) {}

  void ShowResultDialog();
  void ShowMatchOver() override;
  void ShowBattleTimeUp() override;
  void ShowTrelkRespawnTime(int32_t attackerMappedPlayerId, int32_t victimMappedPlayerId);
  int32_t GetSpectatingMappedPlayerId() const;
  void EnableRespawnDialog() override;
  void DisableRespawnDialog() override;
  void ShowRevivePopup(std::function<void()> onRevive, std::function<void()> onCancel) override;
  void ShowTutorialRevivePopup(std::function<void()> onRevive) override;
  void TriggerReviveCallback(const std::function<void()>& callback);
  bool IsReviveShown() const override;
  void RemoveItemIndicator(int32_t itemId) override;

  // ---- the HUD's parts, for the view events
  void ShowFlashingBG() override;
  void ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId) override;
  bool HasAttackButtons() const override;
  void RefreshAttackButtons() override;
  void ShowTutorialArrowOnAttackbutton() override;
  void HideTutorialArrowOnAttackButton() override;
  void ShowTutorialArrowOnSpellButton(int32_t buttonIndex) override;
  void HideTutorialArrowOnSpellButton(int32_t buttonIndex) override;
  void ToggleAttackButtonAutoAim(bool enable) override;
  void UpdateDashReadyState(bool ready) override;
  bool HasPlayerUIArea() const override;
  void ShowTutorialIndicator() override;
  void HideTutorialIndicator() override;
  // The tutorial's overlay, when the battle opened one.
  bool HasTutorialBattleHud() const override;
  void ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName, bool shouldCloseMsgDialog,
                   trelk::modes::TutorialCallback callback) override;
  void HideMessageDialog() override;
  void ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo tutorialAdditionalInfo, bool shouldCloseAdditionalUI,
                        trelk::modes::TutorialCallback callback) override;
  void HideUIHints() override;

  BattleHud* Hud() const;
  TutorialBattleHud* TutorialOverlay() const;
  BattleContext& battleContext;

 private:
  void ShowRevive(bool isTutorial, std::function<void()> onRevive, std::function<void()> onCancel);
  platform::engine::Task<> MatchOverAfterDelay();
  platform::engine::Task<> RespawnAfterDelay(int32_t trelkId);
  platform::engine::Task<> UnblockReviveAfterDelay();

  IBattleDialogs& dialogs_;
  GlobalContext* global_;
};
