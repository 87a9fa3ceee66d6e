#pragma once

// The phone's outside services as the client calls them: social login, game
// services sign-in, rewarded videos, install attribution, analytics, native
// dialogs, local notifications, the in-game log console and what the device
// tells about itself. Each is an interface; the offline implementations
// below record every call and answer what a test configured.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/web_view.h"

#include "platform/json/json.h"

namespace platform::services {

using Action = std::function<void()>;
// Parameters of analytics and app events, in the order they were added.
using EventParams = json::OrderedJson;

// ------------------------------------------------------------ social login

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;
};

// An invitation sent to friends on the social network; the player picks
// the recipients in the network's own dialog unless `to` names them.
struct SocialAppRequest {
  std::string message;
  std::vector<std::string> to;
  std::vector<std::string> filters;
  std::vector<std::string> excludeIds;
  std::optional<int32_t> maxRecipients;
  std::string data;
  std::string title;
};

struct SocialAppRequestResult {
  bool cancelled = false;
  std::string error;
  // The ids of the users the request went to.
  std::vector<std::string> to;
};

class ISocialLoginService {
 public:
  virtual ~ISocialLoginService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(Action onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                        std::function<void(const SocialLoginResult&)> onResult) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;
  // The session's access token, which the backend verifies; empty when
  // logged out.
  virtual std::string AccessToken() const = 0;
  virtual void LogOut() = 0;
  // Needs a logged-in user; the result comes once the network's dialog closes.
  virtual void AppRequest(SocialAppRequest request, std::function<void(const SocialAppRequestResult&)> onResult) = 0;
  virtual void LogAppEvent(const std::string& name, double valueToSum, const EventParams& params) = 0;
  virtual void LogPurchase(double amount, const std::string& currency, const EventParams& params) = 0;
};

class OfflineSocialLoginService final : public ISocialLoginService {
 public:
  struct AppEvent {
    std::string name;
    double valueToSum;
    EventParams params;
  };
  struct Purchase {
    double amount;
    std::string currency;
    EventParams params;
  };

  bool IsInitialized() const override { return initialized; }
  void Init(Action onInitComplete) override {
    ++initCalls;
    initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
  }
  void ActivateApp() override { ++activations; }
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(const SocialLoginResult&)> onResult) override {
    requestedPermissions.push_back(std::move(permissions));
    loggedIn = loginSucceeds;
    if (onResult) onResult(loginSucceeds ? SocialLoginResult{} : SocialLoginResult{false, "refused"});
  }
  bool IsLoggedIn() const override { return loggedIn; }
  std::string UserId() const override { return loggedIn ? userId : std::string(); }
  std::string AccessToken() const override { return loggedIn ? accessToken : std::string(); }
  void LogOut() override {
    loggedIn = false;
    ++logOuts;
  }
  // Sent to `appRequestRecipients`, as if the player picked them all; a
  // logged-out player sends nothing and gets an error.
  void AppRequest(SocialAppRequest request, std::function<void(const SocialAppRequestResult&)> onResult) override {
    appRequests.push_back(std::move(request));
    SocialAppRequestResult result;
    if (loggedIn) {
      result.to = appRequestRecipients;
    } else {
      result.error = "not logged in";
    }
    if (onResult) onResult(result);
  }
  void LogAppEvent(const std::string& name, double valueToSum, const EventParams& params) override {
    appEvents.push_back({name, valueToSum, params});
  }
  void LogPurchase(double amount, const std::string& currency, const EventParams& params) override {
    purchases.push_back({amount, currency, params});
  }

  bool initSucceeds = true;
  bool loginSucceeds = true;
  std::string userId = "fb-user";
  std::string accessToken = "fb-token";
  std::vector<std::string> appRequestRecipients = {"fb-friend-1", "fb-friend-2"};
  bool initialized = false;
  bool loggedIn = false;
  int32_t initCalls = 0;
  int32_t logOuts = 0;
  int32_t activations = 0;
  std::vector<std::vector<std::string>> requestedPermissions;
  std::vector<SocialAppRequest> appRequests;
  std::vector<AppEvent> appEvents;
  std::vector<Purchase> purchases;
};

// ------------------------------------------------------------ game services

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // Initialises with the default client configuration and becomes the
  // platform's active social service.
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> onResult) = 0;
  virtual std::string UserId() const = 0;
  virtual void SignOut() = 0;
};

class OfflineGameServices final : public IGameServices {
 public:
  void Activate() override { ++activations; }
  void Authenticate(std::function<void(bool)> onResult) override {
    ++authentications;
    signedIn = signInSucceeds;
    if (onResult) onResult(signInSucceeds);
  }
  std::string UserId() const override { return signedIn ? userId : std::string(); }
  void SignOut() override {
    signedIn = false;
    ++signOuts;
  }

  bool signInSucceeds = true;
  std::string userId = "gp-user";
  bool signedIn = false;
  int32_t activations = 0;
  int32_t authentications = 0;
  int32_t signOuts = 0;
};

// ------------------------------------------------------------ rewarded videos

class IRewardedVideoService {
 public:
  struct Handlers {
    std::function<void(const std::string& error)> showFailed;
    Action closed;
    // The service's reward callback: the video was watched to its end.
    Action rewarded;
  };

  virtual ~IRewardedVideoService() = default;
  virtual void SetClientSideCallbacks(bool on) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // Developer checks of the ad networks: their debug output, the device's
  // advertiser id, and the service's own integration check (it logs it).
  virtual void SetAdaptersDebug(bool /*on*/) {}
  virtual std::string AdvertiserId() const { return {}; }
  virtual void ValidateIntegration() {}
};

class OfflineRewardedVideoService final : public IRewardedVideoService {
 public:
  void SetClientSideCallbacks(bool on) override { clientSideCallbacks = on; }
  void SetUserId(const std::string& id) override { userId = id; }
  void Init(const std::string& key) override {
    appKey = key;
    ++initCalls;
  }
  void SetHandlers(Handlers h) override { handlers = std::move(h); }
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo() override { ++shows; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void SetAdaptersDebug(bool on) override { adaptersDebug = on; }
  std::string AdvertiserId() const override { return advertiserId; }
  void ValidateIntegration() override { ++integrationChecks; }

  // What the service reports back, as a test drives it.
  void Reward() const {
    if (handlers.rewarded) handlers.rewarded();
  }
  void Close() const {
    if (handlers.closed) handlers.closed();
  }
  void FailToShow(const std::string& error) const {
    if (handlers.showFailed) handlers.showFailed(error);
  }

  bool available = true;
  bool clientSideCallbacks = false;
  std::string userId;
  std::string appKey;
  int32_t initCalls = 0;
  int32_t shows = 0;
  std::vector<bool> pauses;
  Handlers handlers;
  bool adaptersDebug = false;
  std::string advertiserId = "offline-advertiser";
  int32_t integrationChecks = 0;
};

// ------------------------------------------------------------ attribution

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void SetDevKey(const std::string& key) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SetIsDebug(bool on) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  virtual void Start(const std::string& devKey, const std::string& callbackObjectName) = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

class OfflineAttributionService final : public IAttributionService {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  void SetDevKey(const std::string& key) override { devKey = key; }
  void SetCustomerUserId(const std::string& id) override { customerUserId = id; }
  void SetIsDebug(bool on) override { debug = on; }
  void SetAppId(const std::string& id) override { appId = id; }
  void Start(const std::string& key, const std::string& objectName) override {
    startedWithKey = key;
    callbackObject = objectName;
    ++starts;
  }
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
    events.push_back({name, values});
  }

  std::string devKey, customerUserId, appId, startedWithKey, callbackObject;
  bool debug = false;
  int32_t starts = 0;
  std::vector<Event> events;
};

// ------------------------------------------------------------ analytics

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void SetClientVersion(const std::string& version) = 0;
  virtual void StartSdk(const std::string& environmentKey, const std::string& collectUrl,
                        const std::string& engageUrl, const std::string& userId) = 0;
  virtual void SetDebugLogging(bool on) = 0;
  virtual bool HasStarted() const = 0;
  virtual void RecordEvent(const std::string& name, const EventParams& params) = 0;
};

class OfflineAnalyticsService final : public IAnalyticsService {
 public:
  struct Event {
    std::string name;
    EventParams params;
  };
  void SetClientVersion(const std::string& v) override { clientVersion = v; }
  void StartSdk(const std::string& key, const std::string& collect, const std::string& engage,
                const std::string& user) override {
    environmentKey = key;
    collectUrl = collect;
    engageUrl = engage;
    userId = user;
    started = true;
    ++starts;
  }
  void SetDebugLogging(bool on) override { debugLogging = on; }
  bool HasStarted() const override { return started; }
  void RecordEvent(const std::string& name, const EventParams& params) override {
    events.push_back({name, params});
  }

  std::string clientVersion, environmentKey, collectUrl, engageUrl, userId;
  bool started = false;
  bool debugLogging = false;
  int32_t starts = 0;
  std::vector<Event> events;
};

// ------------------------------------------------------------ native dialogs

struct NativeDialog {
  struct Button {
    std::string label;
    Action onPress;
  };
  std::string title;
  std::string message;
  std::vector<Button> buttons;
  Action onDismiss;
};

class INativeDialogService {
 public:
  virtual ~INativeDialogService() = default;
  // Shows the dialog above every screen; the id names it in later calls.
  virtual int32_t Show(NativeDialog dialog) = 0;
};

class OfflineNativeDialogService final : public INativeDialogService {
 public:
  int32_t Show(NativeDialog dialog) override {
    shown.push_back(std::move(dialog));
    return static_cast<int32_t>(shown.size());
  }
  // A test presses a button or dismisses the dialog shown last.
  void Press(size_t button) const {
    const auto& action = shown.back().buttons.at(button).onPress;
    if (action) action();
  }
  void Dismiss() const {
    if (shown.back().onDismiss) shown.back().onDismiss();
  }

  std::vector<NativeDialog> shown;
};

// ------------------------------------------------------------ local notifications

struct LocalNotification {
  int64_t delaySeconds = 0;
  std::string title;
  std::string body;
  std::string largeIcon;
  std::string smallIcon;
  uint8_t accentRed = 0, accentGreen = 0, accentBlue = 0;
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
};

class OfflineLocalNotificationService final : public ILocalNotificationService {
 public:
  void Schedule(const LocalNotification& n) override { scheduled.push_back(n); }
  std::vector<LocalNotification> scheduled;
};

// ------------------------------------------------------------ device

enum class DeviceLanguage : int32_t {
  Unknown = 0,
  English,
  Arabic,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Dutch,
  Other,
};

class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  virtual DeviceLanguage SystemLanguage() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string AppIdentifier() const = 0;
  virtual std::string ProductName() const = 0;
  // False where this device opens no address: a button that only opens one
  // is not shown.
  virtual bool CanOpenUrl() const { return true; }
  virtual void OpenUrl(const std::string& url) = 0;
};

class OfflineDeviceInfo final : public IDeviceInfo {
 public:
  DeviceLanguage SystemLanguage() const override { return systemLanguage; }
  std::string DeviceModel() const override { return deviceModel; }
  std::string AppIdentifier() const override { return appIdentifier; }
  std::string ProductName() const override { return productName; }
  bool CanOpenUrl() const override { return canOpenUrl; }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }

  DeviceLanguage systemLanguage = DeviceLanguage::English;
  std::string deviceModel = "offline-device";
  std::string appIdentifier = "com.example.trelk";
  std::string productName = "Trelk";
  bool canOpenUrl = true;
  std::vector<std::string> openedUrls;
};

// ------------------------------------------------------------ in-game console

enum class ConsoleLevel : int32_t { Debug = 0, Info, Warn, Error, Fatal };

struct ConsoleEntry {
  ConsoleLevel level = ConsoleLevel::Debug;
  std::optional<std::string> channel;
  std::string text;
  int64_t utcMs = 0;
};

class IInGameConsole {
 public:
  virtual ~IInGameConsole() = default;
  virtual bool Exists() const = 0;
  virtual void Start(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Raised by the caller after it changed the visibility; may be empty.
  virtual const Action& VisibilityChanged() const = 0;
  virtual void RegisterOpenOnPressPlugin() = 0;
  // Adds one entry to the log store (kept also without a console) and gives
  // its index.
  virtual size_t AddEntry(ConsoleEntry entry) = 0;
  virtual const ConsoleEntry& Entry(size_t index) const = 0;
  virtual void ClearLog() = 0;
  virtual void RemoveObject() = 0;
  // The toast slot: one entry with an expiry in seconds of game time.
  virtual bool HasToast() const = 0;
  virtual void SetToast(size_t entry, double expiresAt) = 0;
  // The developer menu: a label is a path of submenus split at "/" (see
  // SplitMenuPath); adding a label again replaces its action.
  virtual void AddCustomMenuItem(const std::string& label, Action action) = 0;
  virtual void RemoveCustomMenuItem(const std::string& label) = 0;
};

// "Debug / League/Increase League" -> {"Debug", "League", "Increase League"}:
// blanks around a slash are dropped, empty parts too.
inline std::vector<std::string> SplitMenuPath(std::string_view label) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= label.size()) {
    const size_t slash = std::min(label.find('/', start), label.size());
    std::string_view part = label.substr(start, slash - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) parts.emplace_back(part);
    start = slash + 1;
  }
  return parts;
}

class OfflineInGameConsole final : public IInGameConsole {
 public:
  bool Exists() const override { return exists; }
  void Start(bool isVisible) override {
    exists = true;
    visible = isVisible;
    ++starts;
  }
  bool IsVisible() const override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  const Action& VisibilityChanged() const override { return onVisibilityChanged; }
  void RegisterOpenOnPressPlugin() override { ++openPluginRegistrations; }
  size_t AddEntry(ConsoleEntry entry) override {
    entries.push_back(std::move(entry));
    return entries.size() - 1;
  }
  const ConsoleEntry& Entry(size_t i) const override { return entries.at(i); }
  void ClearLog() override { entries.clear(); }
  void RemoveObject() override { exists = false; }
  bool HasToast() const override { return toast.has_value(); }
  void SetToast(size_t entry, double expiresAt) override {
    toast = entry;
    toastExpiresAt = expiresAt;
  }
  void AddCustomMenuItem(const std::string& label, Action action) override {
    for (auto& [held, act] : menu) {
      if (held == label) {
        act = std::move(action);
        return;
      }
    }
    menu.emplace_back(label, std::move(action));
  }
  void RemoveCustomMenuItem(const std::string& label) override {
    std::erase_if(menu, [&](const auto& item) { return item.first == label; });
  }
  // Runs the entry's action as a press in the menu would; false without it.
  bool PressMenuItem(const std::string& label) const {
    for (const auto& [held, act] : menu) {
      if (held != label) continue;
      // A copy: the action may change the menu.
      const Action run = act;
      if (run) run();
      return true;
    }
    return false;
  }
  std::vector<std::string> MenuLabels() const {
    std::vector<std::string> labels;
    for (const auto& item : menu) labels.push_back(item.first);
    return labels;
  }

  bool exists = false;
  bool visible = false;
  int32_t starts = 0;
  int32_t openPluginRegistrations = 0;
  Action onVisibilityChanged;
  std::vector<ConsoleEntry> entries;
  std::optional<size_t> toast;
  double toastExpiresAt = 0;
  std::vector<std::pair<std::string, Action>> menu;
};

// ------------------------------------------------------------ the set

// The services one client run uses; they outlive it.
struct PlatformServices {
  ISocialLoginService& socialLogin;
  IGameServices& gameServices;
  IRewardedVideoService& rewardedVideos;
  IAttributionService& attribution;
  IAnalyticsService& analytics;
  INativeDialogService& nativeDialogs;
  ILocalNotificationService& localNotifications;
  IDeviceInfo& device;
  IInGameConsole& console;
  // None where the device has no web browser.
  IInAppBrowser* browser = nullptr;
};

// All offline services together, for tests and runs without a phone.
struct OfflinePlatformServices {
  OfflineSocialLoginService socialLogin;
  OfflineGameServices gameServices;
  OfflineRewardedVideoService rewardedVideos;
  OfflineAttributionService attribution;
  OfflineAnalyticsService analytics;
  OfflineNativeDialogService nativeDialogs;
  OfflineLocalNotificationService localNotifications;
  OfflineDeviceInfo device;
  OfflineInGameConsole console;
  OfflineInAppBrowser browser;

  PlatformServices Services() {
    return {socialLogin, gameServices, rewardedVideos, attribution, analytics,
            nativeDialogs, localNotifications, device, console, &browser};
  }
};

}  // namespace platform::services
