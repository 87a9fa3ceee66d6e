#pragma once

// The in-app web browser: a page shown over the game with a bar of its own,
// closed by the player through the bar's back button.

#include <string>
#include <vector>

namespace platform::services {

struct WebPage {
  std::string url;
  // Shown in the bar; empty shows the page's own title.
  std::string pageTitle;
  std::string backButtonText;
  // Empty texts keep the browser's own colours.
  std::string barColor;
  std::string textColor;
  bool hidesTopBar = false;
  bool hidesHistoryButtons = false;
  bool hidesDefaultSpinner = false;
};

class IInAppBrowser {
 public:
  virtual ~IInAppBrowser() = default;
  // False where this device has no browser at all: a button that opens
  // one is not shown.
  virtual bool Available() const { return true; }
  virtual bool IsOpen() const = 0;
  virtual void Open(const WebPage& page) = 0;
  virtual void Close() = 0;
};

// Records the pages it was asked for and stays open until closed.
class OfflineInAppBrowser final : public IInAppBrowser {
 public:
  bool IsOpen() const override { return open; }
  void Open(const WebPage& page) override {
    opened.push_back(page);
    open = true;
  }
  void Close() override { open = false; }

  bool open = false;
  std::vector<WebPage> opened;
};

}  // namespace platform::services
