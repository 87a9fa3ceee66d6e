#pragma once

// The client's thin wrappers over the phone's outside services. The four
// service wrappers are components of the global context's object; the
// native dialog and local notification helpers are static over the service
// bound at start-up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/services/platform_services.h"

class ClientLocalisationRepository;

// Values of the build handed to the services; not secrets of any account.
struct ServiceBuildKeys {
  static constexpr std::string_view kAdApplicationKey = "0f1e2d3c";
  static constexpr std::string_view kAttributionDeveloperKey = "TrelkOfflineAttrKey000";
};

class FacebookComponent final : public platform::engine::Component {
 public:
  static constexpr const char* kReadPermissions[] = {"public_profile", "email", "user_friends"};

  explicit FacebookComponent(platform::services::ISocialLoginService& service) : service_(&service) {}

  void AwakeInit();
  // The action runs when the login result arrives, whether it succeeded or not.
  void FBLogin(std::function<void()> action);
  void FBLogout() { service_->LogOut(); }
  // The action gets the ids the request went to: none when it was
  // cancelled or failed.
  void FBAppRequest(platform::services::SocialAppRequest request,
                    std::function<void(const std::vector<std::string>& recipients)> action);
  bool IsLoggedIn() const { return service_->IsLoggedIn(); }
  std::string UserId() const { return service_->UserId(); }
  // What proves the login to the backend; never logged.
  std::string AccessToken() const { return service_->AccessToken(); }

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  platform::services::ISocialLoginService* service_;
};

class GooglePlayComponent final : public platform::engine::Component {
 public:
  explicit GooglePlayComponent(platform::services::IGameServices& service) : service_(&service) {}

  void AwakeInit() { service_->Activate(); }
  void GooglePlayLogin(std::function<void(bool success)> action);
  void SignOut() { service_->SignOut(); }
  std::string UserId() const { return service_->UserId(); }

 private:
  platform::services::IGameServices* service_;
};

// Rewarded videos. The watched action runs only when the service reported
// the reward before the video closed; a video closed without it, a failure to
// show and a cancelled watch run the cancel action instead, and each kept pair
// of actions runs at most one of them, once.
class IronSourceComponent final : public platform::engine::Component {
 public:
  using Action = std::function<void()>;

  explicit IronSourceComponent(platform::services::IRewardedVideoService& service)
      : service_(&service) {}

  void AwakeInitDependencies(ClientLocalisationRepository& localisationRepository) {
    localisationRepository_ = &localisationRepository;
  }
  void InitWithUser(const std::string& userId);
  void ShowVideo(Action onVideoWatched, Action onCancelVideoWatch = {});
  void CancelVideoWatch();
  void OnApplicationPauseChanged(bool paused) { service_->OnApplicationPause(paused); }

  // The service's events.
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(const std::string& error);

  void ShowNativePopup(std::string_view titleKey, std::optional<std::string_view> messageKey,
                       std::optional<std::string> rawMessage, Action action = {});

  bool IsShowingVideo() const {
    return static_cast<bool>(onVideoWatchedCallback_) || static_cast<bool>(onCancelVideoWatchCallback_);
  }

 private:
  void RunCancel();

  platform::services::IRewardedVideoService* service_;
  ClientLocalisationRepository* localisationRepository_ = nullptr;
  Action onVideoWatchedCallback_;
  Action onCancelVideoWatchCallback_;
  bool rewardEarned_ = false;
};

class AppsFlyerComponent final : public platform::engine::Component {
 public:
  AppsFlyerComponent(platform::services::IAttributionService& service,
                     const platform::services::IDeviceInfo& device)
      : service_(&service), device_(&device) {}

  void Init(bool developer, const std::string& playerId);

 private:
  platform::services::IAttributionService* service_;
  const platform::services::IDeviceInfo* device_;
};

class NativePopupHelper {
 public:
  using Action = std::function<void()>;

  static void Bind(platform::services::INativeDialogService* service) { service_ = service; }
  // Both the button and a dismissal run the action. Without a bound service
  // nothing is shown.
  static void ShowNativeDialog(const std::string& title, const std::string& message,
                               const std::string& buttonLabel, Action action = {});
  // The dialog shown last; 0 before any.
  static int32_t popup;

 private:
  static platform::services::INativeDialogService* service_;
};

class LocalNotificationHelper {
 public:
  static constexpr std::string_view kLargeIcon = "app_icon";
  static constexpr std::string_view kSmallIcon = "icon_clock";

  static void Bind(platform::services::ILocalNotificationService* service,
                   const platform::services::IDeviceInfo* device) {
    service_ = service;
    device_ = device;
  }
  static void ScheduleLocalNotification(int32_t minutes, const std::string& body);

 private:
  static platform::services::ILocalNotificationService* service_;
  static const platform::services::IDeviceInfo* device_;
};
