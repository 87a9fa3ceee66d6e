#pragma once

// Pages opened in the desktop's own web browser, for the game's in-app
// browser on a desktop. The desktop's browser shows its own bar and title and
// is closed outside the game, so the game never sees it open.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/platform_services.h"
#include "platform/services/web_view.h"

namespace platform::window {

class SystemBrowser final : public services::IInAppBrowser {
 public:
  // Whether this desktop has a way to open an address: on X, `xdg-open` on
  // the PATH (what SDL runs); elsewhere SDL's own.
  static bool DesktopCanOpen();

  // `onFailure` hears the reason a page did not open.
  explicit SystemBrowser(bool available = DesktopCanOpen(),
                         std::function<void(const std::string&)> onFailure = {})
      : available_(available), onFailure_(std::move(onFailure)) {}

  bool Available() const override { return available_; }
  bool IsOpen() const override { return false; }
  void Open(const services::WebPage& page) override;
  void Close() override {}

  // The addresses handed to the desktop, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  bool available_;
  std::function<void(const std::string&)> onFailure_;
  std::vector<std::string> opened_;
};

// The device over the desktop: the addresses the game opens (web pages and
// the support mail) go to the desktop's opener; the rest is the device
// underneath.
class DesktopDevice final : public services::IDeviceInfo {
 public:
  DesktopDevice(services::IDeviceInfo& device, bool canOpen = SystemBrowser::DesktopCanOpen(),
                std::function<void(const std::string&)> onFailure = {})
      : device_(device), canOpen_(canOpen), onFailure_(std::move(onFailure)) {}

  services::DeviceLanguage SystemLanguage() const override { return device_.SystemLanguage(); }
  std::string DeviceModel() const override { return device_.DeviceModel(); }
  std::string AppIdentifier() const override { return device_.AppIdentifier(); }
  std::string ProductName() const override { return device_.ProductName(); }
  bool CanOpenUrl() const override { return canOpen_; }
  void OpenUrl(const std::string& url) override;

  // The addresses handed to the desktop, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  services::IDeviceInfo& device_;
  bool canOpen_;
  std::function<void(const std::string&)> onFailure_;
  std::vector<std::string> opened_;
};

}  // namespace platform::window
