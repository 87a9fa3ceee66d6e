/*
 * Starts and stops the counting sound on behalf of a dialog or a popup. A widget fills a
 * CountSoundOwner through one of the Set overloads; CountSoundHold then starts the sound from it
 * and remembers what it needs to stop it later, so the stop does not depend on the owner still
 * existing.
 */
#include "ui/widgets/bars/count_sound.h"

#include "ui/dialogs/popups.h"
#include "ui/dialogs/ui_dialog.h"

platform::engine::GameObject& DialogSoundOwner::DialogObject() {
  return dialog_.Object();
}
std::string DialogSoundOwner::GetDialogID() const {
  return dialog_.GetDialogID();
}

platform::engine::GameObject& PopupSoundOwner::PopupObject() {
  return popup_.Object();
}
std::string PopupSoundOwner::GetPopupID() const {
  return popup_.GetPopupID();
}
void PopupSoundOwner::AddCloseAction(std::function<void()> action) {
  popup_.AddCloseAction(std::move(action));
}

void CountSoundOwner::Set(AudioService* service, PlayerSettingsSource playerSettings,
                          INumberSoundDialog* d) {
  audioService = service;
  settings = std::move(playerSettings);
  dialog = d;
  popup = nullptr;
  ownedDialog.reset();
  ownedPopup.reset();
}

void CountSoundOwner::Set(AudioService* service, PlayerSettingsSource playerSettings,
                          INumberSoundPopup* p) {
  audioService = service;
  settings = std::move(playerSettings);
  dialog = nullptr;
  popup = p;
  ownedDialog.reset();
  ownedPopup.reset();
}

void CountSoundOwner::Set(AudioService* service, PlayerSettingsSource playerSettings, UIDialog* d) {
  std::shared_ptr<INumberSoundDialog> adapter;
  if (d != nullptr) adapter = std::make_shared<DialogSoundOwner>(*d);
  // This call clears both owned adapters, so the new one is stored only afterwards; stored before,
  // it would be destroyed and the plain pointer left dangling. A null dialog leaves no owner, and
  // Take then does nothing.
  Set(service, std::move(playerSettings), adapter.get());
  ownedDialog = std::move(adapter);
}

void CountSoundOwner::Set(AudioService* service, PlayerSettingsSource playerSettings, UIPopup* p) {
  std::shared_ptr<INumberSoundPopup> adapter;
  if (p != nullptr) adapter = std::make_shared<PopupSoundOwner>(*p);
  Set(service, std::move(playerSettings), adapter.get());
  ownedPopup = std::move(adapter);
}

std::string CountSoundOwner::OwnerId() const {
  if (popup != nullptr) return popup->GetPopupID();
  if (dialog != nullptr) return dialog->GetDialogID();
  return {};
}

void CountSoundHold::Take(const CountSoundOwner& owner) {
  // A count holds one hold at most: a second Take gives the first one back.
  Release();
  if (owner.audioService == nullptr || (owner.popup == nullptr && owner.dialog == nullptr)) return;
  const trelk::game::model::PlayerSettingsTO* settings =
      owner.settings ? owner.settings() : nullptr;
  if (owner.popup != nullptr) {
    owner.audioService->PlayNumberChangeSound(settings, owner.popup);
  } else {
    owner.audioService->PlayNumberChangeSound(settings, owner.dialog);
  }
  // The service is held weakly and the id as a copy, so Release works after the owner was set anew
  // or destroyed, and skips a service that is gone.
  service_ = owner.audioService->Life();
  ownerId_ = owner.OwnerId();
  held_ = true;
}

void CountSoundHold::Release() {
  if (!held_) return;
  // Cleared before the service is called, so a Release reached again from inside that call returns
  // at once.
  held_ = false;
  const std::shared_ptr<AudioService*> service = service_.lock();
  service_.reset();
  if (service && *service != nullptr) (*service)->StopNumberChangeSound(ownerId_);
}

PlayerSettingsSource FixedSettings(const trelk::game::model::PlayerSettingsTO* settings) {
  return [settings] { return settings; };
}
