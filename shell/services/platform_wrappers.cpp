/*
 * Thin components and static helpers that pass game calls on to platform services and turn the
 * services' callbacks into plain actions. The rewarded video part carries the most state:
 * ShowVideo stores two callbacks, the reward event only sets a flag, and the close event decides
 * which callback runs. Failures there end in a native popup whose texts come from the localisation
 * repository. The popup and notification helpers work through static service pointers and do
 * nothing while those are null.
 */
#include "shell/services/platform_wrappers.h"

#include <utility>
#include <vector>

#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"

void FacebookComponent::AwakeInit() {
  if (service_->IsInitialized()) {
    service_->ActivateApp();
    return;
  }
  // The callback captures the service pointer rather than this, so it does not depend on the
  // component still existing when initialisation ends. The service itself must outlive the call.
  platform::services::ISocialLoginService* service = service_;
  service_->Init([service] {
    if (service->IsInitialized()) service->ActivateApp();
  });
}

// Coming back to the foreground runs the start-up path again: an initialised service is told of
// the activation, and one that is not gets another Init.
void FacebookComponent::OnApplicationPause(bool paused) {
  if (!paused) AwakeInit();
}

// The action runs whatever the login's result, which is not passed on, so a caller must find out
// for itself whether the player is logged in.
void FacebookComponent::FBLogin(std::function<void()> action) {
  std::vector<std::string> permissions(std::begin(kReadPermissions), std::end(kReadPermissions));
  service_->LogInWithReadPermissions(std::move(permissions),
                                     [action = std::move(action)](const auto&) {
                                       if (action) action();
                                     });
}

void FacebookComponent::FBAppRequest(platform::services::SocialAppRequest request,
                                     std::function<void(const std::vector<std::string>&)> action) {
  service_->AppRequest(std::move(request), [action = std::move(action)](const auto& result) {
    if (!action) return;
    // Cancellation and errors both arrive as an empty list, so the caller cannot tell them apart.
    if (result.cancelled || !result.error.empty()) {
      action({});
      return;
    }
    action(result.to);
  });
}

void GooglePlayComponent::GooglePlayLogin(std::function<void(bool)> action) {
  service_->Authenticate([action = std::move(action)](bool success) {
    if (action) action(success);
  });
}

void IronSourceComponent::InitWithUser(const std::string& userId) {
  service_->SetClientSideCallbacks(true);
  service_->SetUserId(userId);
  service_->Init(std::string(ServiceBuildKeys::kAdApplicationKey));
  // The handlers stay with the service and may fire after this component is gone, so each goes
  // through a weak reference and does nothing if the component no longer exists.
  const platform::engine::WeakRef<IronSourceComponent> self(this);
  platform::services::IRewardedVideoService::Handlers handlers;
  handlers.showFailed = [self](const std::string& error) {
    if (auto* c = self.Get()) c->RewardedVideoAdShowFailedEvent(error);
  };
  handlers.closed = [self] {
    if (auto* c = self.Get()) c->RewardedVideoAdClosedEvent();
  };
  handlers.rewarded = [self] {
    if (auto* c = self.Get()) c->RewardedVideoAdRewardedEvent();
  };
  service_->SetHandlers(std::move(handlers));
}

void IronSourceComponent::ShowVideo(Action onVideoWatched, Action onCancelVideoWatch) {
  if (!service_->IsRewardedVideoAvailable()) {
    // Here the cancel action runs before the popup appears, and the callbacks are never stored, so
    // later events cannot run them.
    if (onCancelVideoWatch) onCancelVideoWatch();
    ShowNativePopup(UILabelConstants::VideoAdError_Title, UILabelConstants::VideoAdError_NoAd,
                    std::nullopt);
    return;
  }
  onVideoWatchedCallback_ = std::move(onVideoWatched);
  onCancelVideoWatchCallback_ = std::move(onCancelVideoWatch);
  // Cleared before each show, so that a reward from an earlier video cannot count for this one.
  rewardEarned_ = false;
  service_->ShowRewardedVideo();
}

// Only records the reward; the watched action waits for the close event. With no callbacks
// pending, for example after CancelVideoWatch, the event is ignored.
void IronSourceComponent::RewardedVideoAdRewardedEvent() {
  if (onVideoWatchedCallback_ || onCancelVideoWatchCallback_) rewardEarned_ = true;
}

void IronSourceComponent::RewardedVideoAdClosedEvent() {
  if (!rewardEarned_) {
    // Closed before the end: no reward, and the caller learns it once.
    RunCancel();
    return;
  }
  // All state is cleared before the action runs, because the action may call ShowVideo again.
  // Clearing afterwards would wipe the callbacks that the new call has just stored.
  Action watched = std::exchange(onVideoWatchedCallback_, {});
  onCancelVideoWatchCallback_ = {};
  rewardEarned_ = false;
  if (watched) watched();
}

void IronSourceComponent::RewardedVideoAdShowFailedEvent(const std::string& error) {
  (void)error;
  RunCancel();
  ShowNativePopup(UILabelConstants::VideoAdError_Title, UILabelConstants::VideoAdError_Error,
                  std::nullopt);
}

// Gives up the pending video from the caller's side. Events that still arrive for it find no
// callbacks and run nothing.
void IronSourceComponent::CancelVideoWatch() { RunCancel(); }

// Empties the state before calling out, for the same reason as in the close event. A second call
// finds no action, so a cancel is reported at most once per show.
void IronSourceComponent::RunCancel() {
  Action cancel = std::exchange(onCancelVideoWatchCallback_, {});
  onVideoWatchedCallback_ = {};
  rewardEarned_ = false;
  if (cancel) cancel();
}

void IronSourceComponent::ShowNativePopup(std::string_view titleKey,
                                          std::optional<std::string_view> messageKey,
                                          std::optional<std::string> rawMessage, Action action) {
  const auto tr = [this](std::string_view key) {
    // Without a repository, each text of the popup becomes INVALID, but the popup still appears
    // and its action still works.
    return localisationRepository_ != nullptr ? localisationRepository_->GetTranslation(key)
                                              : std::string(ClientLocalisationRepository::INVALID);
  };
  std::string message = messageKey ? tr(*messageKey) : std::string();
  if (rawMessage) {
    // The raw text follows the translated one after a space: "Failed" and "code 5" give "Failed
    // code 5". If there is no translated part, it stands alone without a leading space.
    if (message.empty()) {
      message = std::move(*rawMessage);
    } else {
      message += ' ';
      message += *rawMessage;
    }
  }
  NativePopupHelper::ShowNativeDialog(tr(titleKey), message, tr(UILabelConstants::OK_Default),
                                      std::move(action));
}

// The key, player id and app id are set before Start, so that tracking begins with them in place.
// Debug mode is only ever switched on here, never off.
void AppsFlyerComponent::Init(bool developer, const std::string& playerId) {
  const std::string key(ServiceBuildKeys::kAttributionDeveloperKey);
  service_->SetDevKey(key);
  service_->SetCustomerUserId(playerId);
  if (developer) service_->SetIsDebug(true);
  service_->SetAppId(device_->AppIdentifier());
  service_->Start(key, Object().Name());
}

int32_t NativePopupHelper::popup = 0;
platform::services::INativeDialogService* NativePopupHelper::service_ = nullptr;

void NativePopupHelper::ShowNativeDialog(const std::string& title, const std::string& message,
                                         const std::string& buttonLabel, Action action) {
  // Without a service the action does not run either, so callers must not depend on it for
  // cleanup.
  if (service_ == nullptr) return;
  platform::services::NativeDialog dialog;
  dialog.title = title;
  dialog.message = message;
  // The button and the dismissal get a copy of the same action, so closing the dialog without
  // pressing the button still informs the caller.
  dialog.buttons.push_back({buttonLabel, action});
  dialog.onDismiss = action;
  popup = service_->Show(std::move(dialog));
}

platform::services::ILocalNotificationService* LocalNotificationHelper::service_ = nullptr;
const platform::services::IDeviceInfo* LocalNotificationHelper::device_ = nullptr;

void LocalNotificationHelper::ScheduleLocalNotification(int32_t minutes, const std::string& body) {
  if (service_ == nullptr) return;
  platform::services::LocalNotification n;
  // Widened before multiplying: 90 minutes give 5400 seconds, and a count above 35,791,394 would
  // overflow 32 bits.
  n.delaySeconds = int64_t{minutes} * 60;
  // A missing device service costs only the title; the notification is still scheduled.
  n.title = device_ != nullptr ? device_->ProductName() : std::string();
  n.body = body;
  n.largeIcon = std::string(kLargeIcon);
  n.smallIcon = std::string(kSmallIcon);
  n.accentRed = 242;
  n.accentGreen = 55;
  n.accentBlue = 65;
  service_->Schedule(n);
}
