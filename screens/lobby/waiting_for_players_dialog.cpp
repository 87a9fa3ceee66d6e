/*
 * Draws the matchmaking lobby for a lobby flow that the dialog creates on its own object and then
 * serves as its view. InitDependencies makes and binds that flow; after that, control comes in
 * through the view calls, which show the player count, a tip or the loading bar, while the leave
 * button passes the press on to the flow. Template widgets and context services may be null: the
 * step that needs them is skipped, and a translation falls back on its key.
 */
#include "screens/lobby/waiting_for_players_dialog.h"

#include <cmath>

#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_clips.h"
#include "ui/media/music_player.h"
#include "ui/media/time_format.h"

void WaitingForPlayersDialog::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  // A repeated call keeps the flow that is already bound instead of adding a second one to the
  // object.
  if (flow_.Get() == nullptr) {
    rooms::LobbyFlow& flow = Object().AddComponent<rooms::LobbyFlow>(
        LobbyServicesOf(globalContext, globalContext.GetLobbyScreens(), globalContext.GetLobbySessions()));
    flow.BindView(*this, *this);
    flow_ = &flow;
  }
  if (titleText != nullptr) titleText->SetText(Translate(kTitleKey));
  if (leaveButtonLabel != nullptr) leaveButtonLabel->SetText(Translate(kLeaveKey));
  if (leaveButton != nullptr) {
    // The listener holds the dialog weakly, so a press after the dialog is gone does nothing.
    const platform::engine::WeakRef<WaitingForPlayersDialog> self(this);
    leaveButton->onClick.AddListener([self] {
      if (WaitingForPlayersDialog* d = self.Get()) d->Leave();
    });
  }
}

void WaitingForPlayersDialog::Leave() {
  if (rooms::LobbyFlow* flow = flow_.Get()) flow->Leave();
}

void WaitingForPlayersDialog::OnLobbyInit(bool singlePlayerMap) {
  ShowLoadingBar(false);
  // background_ remembers the first background, so a repeated init does not stack another on it.
  if (background_ == nullptr && globalContext_ != nullptr && globalContext_->uiHelper) {
    background_ = globalContext_->uiHelper->AddHexagonBackground(Object());
  }
  PlayMusic();
  // Hidden for a single player map only until the next ShowPlayerCount or ShowTip, which both turn
  // the label on again.
  if (playerCountText != nullptr) playerCountText->Object().SetActive(!singlePlayerMap);
}

void WaitingForPlayersDialog::ShowPlayerCount(int32_t shown, int32_t capacity) {
  if (playerCountText == nullptr) return;
  playerCountText->Object().SetActive(true);
  playerCountText->SetText(TimeFormatHelper::Format(Translate(kPlayerCountKey), {std::to_string(shown), std::to_string(capacity)}));
}

void WaitingForPlayersDialog::ShowTip(const std::string& text) {
  if (playerCountText == nullptr) return;
  playerCountText->Object().SetActive(true);
  playerCountText->SetText(text);
}

void WaitingForPlayersDialog::ShowLoadingBar(bool shown) {
  if (loadingBarObject != nullptr) loadingBarObject->SetActive(shown);
  if (titleText != nullptr && globalContext_ != nullptr) {
    titleText->SetText(Translate(shown ? kLoadingTitleKey : kTitleKey));
  }
  // Runs for showing and hiding alike, so a bar shown again starts at 0% and not at its last
  // value.
  SetLoadingBar(0);
}

void WaitingForPlayersDialog::SetLoadingBar(float value) {
  if (loadingBar != nullptr) loadingBar->SetValueWithoutNotify(value);
  if (loadingBarLabel != nullptr) loadingBarLabel->SetText(PercentText(value));
}

std::string WaitingForPlayersDialog::PercentText(float value) {
  // Halves round away from zero: 0.125 becomes 12.5 and reads "13%".
  return std::to_string(std::lround(static_cast<double>(value) * 100.0)) + "%";
}

std::string WaitingForPlayersDialog::Translate(const char* key) const {
  return globalContext_ != nullptr && globalContext_->localisationRepository
             ? globalContext_->localisationRepository->GetTranslation(key)
             : std::string(key);
}

void WaitingForPlayersDialog::PlayMusic() {
  if (audioClip.empty() || globalContext_ == nullptr || globalContext_->audioClipPool == nullptr) return;
  RootUI* root = globalContext_->GetRootUI();
  MusicPlayer* music = root != nullptr ? root->musicPlayer() : nullptr;
  if (music == nullptr) return;
  if (AudioClipRef clip = globalContext_->audioClipPool->GetAudioClip(audioClip, true)) music->PlayAudio(clip, true);
}
