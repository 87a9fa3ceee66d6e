#pragma once

// Pages opened in the desktop's own web browser, for the game's in-app
// browser on a desktop. The desktop's browser shows its own bar and title and
// is closed outside the game, so the game never sees it open.

#include <functional>
#include <string>
#include <vector>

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

}  // namespace platform::window
