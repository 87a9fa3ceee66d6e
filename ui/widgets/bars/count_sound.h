#pragma once

// The counting sound as the counting widgets hold it: one hold per count,
// taken for a dialog or a popup and given back exactly once, by the count's
// end or by whatever replaces the count.

#include <functional>
#include <memory>
#include <string>

#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"

class UIDialog;
class UIPopup;

// A dialog as the sound sees it.
class DialogSoundOwner final : public INumberSoundDialog {
 public:
  explicit DialogSoundOwner(UIDialog& dialog) : dialog_(dialog) {}
  platform::engine::GameObject& DialogObject() override;
  std::string GetDialogID() const override;

 private:
  UIDialog& dialog_;
};

// A popup as the sound sees it.
class PopupSoundOwner final : public INumberSoundPopup {
 public:
  explicit PopupSoundOwner(UIPopup& popup) : popup_(popup) {}
  platform::engine::GameObject& PopupObject() override;
  std::string GetPopupID() const override;
  void AddCloseAction(std::function<void()> action) override;

 private:
  UIPopup& popup_;
};

// Who a widget counts for: the service, the player's settings and the owner
// of the sound (a dialog or a popup; a popup wins when both are set).
struct CountSoundOwner {
  AudioService* audioService = nullptr;
  PlayerSettingsSource settings;
  INumberSoundDialog* dialog = nullptr;
  INumberSoundPopup* popup = nullptr;
  // Adapters made for a UIDialog or UIPopup passed in.
  std::shared_ptr<INumberSoundDialog> ownedDialog;
  std::shared_ptr<INumberSoundPopup> ownedPopup;

  void Set(AudioService* service, PlayerSettingsSource playerSettings, INumberSoundDialog* d);
  void Set(AudioService* service, PlayerSettingsSource playerSettings, INumberSoundPopup* p);
  void Set(AudioService* service, PlayerSettingsSource playerSettings, UIDialog* d);
  void Set(AudioService* service, PlayerSettingsSource playerSettings, UIPopup* p);
  // The id the sound is released under: the popup's or the dialog's.
  std::string OwnerId() const;
};

// One count's hold. Take does nothing without a service or an owner, and
// Release does nothing unless this hold was taken and its service lives.
class CountSoundHold {
 public:
  void Take(const CountSoundOwner& owner);
  void Release();
  bool Held() const { return held_; }

 private:
  std::weak_ptr<AudioService*> service_;
  std::string ownerId_;
  bool held_ = false;
};

// Whether a component's disabling ends its tasks: its object went inactive
// or away (a component disabled on its own keeps its tasks).
inline bool DisablingEndsTasks(const platform::engine::Component& c) {
  return c.IsDestroyed() || !c.Object().ActiveInHierarchy();
}

// Settings read through a pointer the caller keeps.
PlayerSettingsSource FixedSettings(const trelk::game::model::PlayerSettingsTO* settings);
