/*
 * Logs each HUD request as one text in call order and updates plain counters, flags and lists
 * beside it, so a test can check either the whole sequence or a single fact. The popup and dialog
 * calls also move their callbacks into private slots instead of running them. The test later plays
 * the user: PressRevive and PressCancel run a stored answer once, and TakeTutorialCallback hands
 * the tutorial's one over. These three calls are not logged themselves.
 */
#include "presentation/world/testing/recording_view_hud.h"

#include <utility>

namespace {

// Spells the bool out so logged texts read like "UpdateDashReadyState(true)"; std::to_string would
// give 1 or 0.
std::string Flag(bool on) {
  return on ? "true" : "false";
}

}  // namespace

void RecordingBattleViewHud::ShowBattleTimeUp() {
  ++timeUps;
  calls.emplace_back("ShowBattleTimeUp");
}

void RecordingBattleViewHud::EnableRespawnDialog() {
  respawnEnabled = true;
  calls.emplace_back("EnableRespawnDialog");
}

void RecordingBattleViewHud::DisableRespawnDialog() {
  respawnEnabled = false;
  calls.emplace_back("DisableRespawnDialog");
}

void RecordingBattleViewHud::ShowFlashingBG() {
  ++flashes;
  calls.emplace_back("ShowFlashingBG");
}

// Hero "a" with spell "b" is kept as "a/b" in emotions and logged as "ShowSpellEmotion(a, b)".
void RecordingBattleViewHud::ShowSpellEmotion(const std::string& hero, const std::string& spell) {
  emotions.push_back(hero + "/" + spell);
  calls.push_back("ShowSpellEmotion(" + hero + ", " + spell + ")");
}

void RecordingBattleViewHud::RefreshAttackButtons() {
  ++buttonRefreshes;
  calls.emplace_back("RefreshAttackButtons");
}

void RecordingBattleViewHud::ShowTutorialArrowOnAttackbutton() {
  calls.emplace_back("ShowTutorialArrowOnAttackbutton");
}

void RecordingBattleViewHud::HideTutorialArrowOnAttackButton() {
  calls.emplace_back("HideTutorialArrowOnAttackButton");
}

void RecordingBattleViewHud::ShowTutorialArrowOnSpellButton(int32_t index) {
  calls.push_back("ShowTutorialArrowOnSpellButton(" + std::to_string(index) + ")");
}

void RecordingBattleViewHud::HideTutorialArrowOnSpellButton(int32_t index) {
  calls.push_back("HideTutorialArrowOnSpellButton(" + std::to_string(index) + ")");
}

void RecordingBattleViewHud::ToggleAttackButtonAutoAim(bool enable) {
  calls.push_back("ToggleAttackButtonAutoAim(" + Flag(enable) + ")");
}

void RecordingBattleViewHud::UpdateDashReadyState(bool ready) {
  calls.push_back("UpdateDashReadyState(" + Flag(ready) + ")");
}

void RecordingBattleViewHud::ShowTutorialIndicator() {
  calls.emplace_back("ShowTutorialIndicator");
}

void RecordingBattleViewHud::HideTutorialIndicator() {
  calls.emplace_back("HideTutorialIndicator");
}

void RecordingBattleViewHud::ShowMessage(const std::string& id, const std::string& image,
                                         bool close, trelk::modes::TutorialCallback callback) {
  // Whether a callback came is logged here, before the move below empties the parameter. Without
  // one the text simply ends, as in "ShowMessage(m, i, true)".
  calls.push_back("ShowMessage(" + id + ", " + image + ", " + Flag(close) +
                  (callback ? ", callback)" : ")"));
  // An empty callback leaves the kept one in place, and a new one replaces it without running it.
  // ShowAdditionalUI shares this slot.
  if (callback) tutorialCallback_ = std::move(callback);
}

void RecordingBattleViewHud::HideMessageDialog() {
  calls.emplace_back("HideMessageDialog");
}

void RecordingBattleViewHud::ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo info, bool close,
                                              trelk::modes::TutorialCallback callback) {
  const char* name = info == trelk::modes::TutorialAdditionalInfo::UIDoubleTap ? "UIDoubleTap"
                     : info == trelk::modes::TutorialAdditionalInfo::UIMoveJoystick
                         ? "UIMoveJoystick"
                         : nullptr;
  // Values other than the two named above are logged by their number.
  const std::string shown = name ? name : std::to_string(static_cast<int32_t>(info));
  calls.push_back("ShowAdditionalUI(" + shown + ", " + Flag(close) +
                  (callback ? ", callback)" : ")"));
  if (callback) tutorialCallback_ = std::move(callback);
}

void RecordingBattleViewHud::HideUIHints() {
  calls.emplace_back("HideUIHints");
}

void RecordingBattleViewHud::RemoveItemIndicator(int32_t itemId) {
  removedItemIndicators.push_back(itemId);
  calls.push_back("RemoveItemIndicator(" + std::to_string(itemId) + ")");
}

trelk::modes::TutorialCallback RecordingBattleViewHud::TakeTutorialCallback() {
  // Empties the slot in the same step, so a second take gets an empty callback.
  return std::exchange(tutorialCallback_, nullptr);
}

// A second offer before an answer counts again and replaces both callbacks.
void RecordingBattleViewHud::ShowRevivePopup(std::function<void()> onRevive,
                                             std::function<void()> onCancel) {
  calls.emplace_back("ShowRevivePopup");
  ++reviveOffers;
  reviveShown = true;
  onRevive_ = std::move(onRevive);
  onCancel_ = std::move(onCancel);
}

void RecordingBattleViewHud::ShowTutorialRevivePopup(std::function<void()> onRevive) {
  calls.emplace_back("ShowTutorialRevivePopup");
  ++tutorialReviveOffers;
  reviveShown = true;
  onRevive_ = std::move(onRevive);
  // Drops a cancel left by an earlier ShowRevivePopup, so PressCancel returns false for this
  // popup.
  onCancel_ = nullptr;
}

bool RecordingBattleViewHud::PressRevive() {
  // With no open popup, or an empty callback, nothing changes and the caller gets false.
  if (!reviveShown || !onRevive_) return false;
  reviveShown = false;
  // The slots are cleared before the callback runs, because it may open another popup; clearing
  // them afterwards would wipe the new popup's callbacks.
  auto fn = std::move(onRevive_);
  onRevive_ = nullptr;
  onCancel_ = nullptr;
  fn();
  return true;
}

bool RecordingBattleViewHud::PressCancel() {
  if (!reviveShown || !onCancel_) return false;
  reviveShown = false;
  // Same order as in PressRevive, for the same reason.
  auto fn = std::move(onCancel_);
  onRevive_ = nullptr;
  onCancel_ = nullptr;
  fn();
  return true;
}
