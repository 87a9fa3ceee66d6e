#pragma once

// The battle's HUD as the view service reaches it, recorded, for tests of
// the world without the HUD.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "presentation/world/view_service.h"

// Records what it was asked, every call as a text in `calls` in order; the
// revive popup waits until answered, the tutorial's callback until taken.
class RecordingBattleViewHud final : public IBattleViewHud {
 public:
  void ShowBattleTimeUp() override;
  bool IsReviveShown() const override { return reviveShown; }
  void ShowRevivePopup(std::function<void()> onRevive, std::function<void()> onCancel) override;
  void ShowTutorialRevivePopup(std::function<void()> onRevive) override;
  void EnableRespawnDialog() override;
  void DisableRespawnDialog() override;
  void ShowFlashingBG() override;
  void ShowSpellEmotion(const std::string& hero, const std::string& spell) override;

  bool HasAttackButtons() const override { return hasAttackButtons; }
  void RefreshAttackButtons() override;
  void ShowTutorialArrowOnAttackbutton() override;
  void HideTutorialArrowOnAttackButton() override;
  void ShowTutorialArrowOnSpellButton(int32_t buttonIndex) override;
  void HideTutorialArrowOnSpellButton(int32_t buttonIndex) override;
  void ToggleAttackButtonAutoAim(bool enable) override;
  void UpdateDashReadyState(bool ready) override;

  bool HasPlayerUIArea() const override { return hasPlayerUIArea; }
  void ShowTutorialIndicator() override;
  void HideTutorialIndicator() override;

  bool HasTutorialBattleHud() const override { return hasTutorialBattleHud; }
  void ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName,
                   bool shouldCloseMsgDialog, trelk::modes::TutorialCallback callback) override;
  void HideMessageDialog() override;
  void ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo tutorialAdditionalInfo,
                        bool shouldCloseAdditionalUI,
                        trelk::modes::TutorialCallback callback) override;
  void HideUIHints() override;

  void RemoveItemIndicator(int32_t itemId) override;

  // Answers the open revive popup.
  bool PressRevive();
  bool PressCancel();
  // The kept tutorial callback, handed over once (empty when none is kept):
  // what the overlay runs when the player closes it.
  trelk::modes::TutorialCallback TakeTutorialCallback();
  bool HoldsTutorialCallback() const { return static_cast<bool>(tutorialCallback_); }

  // Which parts the HUD has.
  bool hasAttackButtons = true;
  bool hasPlayerUIArea = true;
  bool hasTutorialBattleHud = true;

  std::vector<std::string> calls;
  int32_t timeUps = 0;
  int32_t reviveOffers = 0;
  int32_t tutorialReviveOffers = 0;
  bool reviveShown = false;
  bool respawnEnabled = true;
  int32_t buttonRefreshes = 0;
  int32_t flashes = 0;
  std::vector<std::string> emotions;
  std::vector<int32_t> removedItemIndicators;

 private:
  std::function<void()> onRevive_;
  std::function<void()> onCancel_;
  trelk::modes::TutorialCallback tutorialCallback_;
};
