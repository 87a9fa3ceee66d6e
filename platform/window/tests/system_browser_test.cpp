/*
 * Runs both desktop openers against a shell script placed on the PATH, so the tests see which
 * addresses leave the process without starting a browser. The fixture makes a folder per process,
 * the script appends its arguments to a file there, and the tests compare that file with the
 * recorded addresses and the failure count. A test must install the script before it opens
 * anything.
 */
#include "platform/window/system_browser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform::window {
namespace {

namespace fs = std::filesystem;

// A PATH of one folder with a stand-in `xdg-open` that writes what it is
// handed to a file; the real PATH comes back after the test.
class SystemBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("trelk-browser-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void UseStandIn() {
    const fs::path script = dir_ / "xdg-open";
    // Each argument becomes one line, appended so that a second open keeps the first. The shell is
    // named by its full path, because PATH will hold just this folder.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << (dir_ / "asked").string() << "'\n";
    chmod(script.c_str(), 0755);
    setenv("PATH", dir_.c_str(), 1);
  }
  // The opener runs detached from the caller, so its line may come a moment
  // after Open returns: wait for it, up to a bound.
  std::vector<std::string> Asked(size_t expected) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> lines = Read();
    // Stops early once enough lines are there; on timeout it returns what was read, and the
    // caller's comparison fails.
    while (lines.size() < expected && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lines = Read();
    }
    return lines;
  }
  std::vector<std::string> Read() const {
    // Until the script first runs there is no file, and the result is empty.
    std::ifstream in(dir_ / "asked");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(SystemBrowserTest, ADesktopWithoutAnOpenerHasNoBrowser) {
  setenv("PATH", dir_.c_str(), 1);
  EXPECT_FALSE(SystemBrowser::DesktopCanOpen());
  UseStandIn();
  EXPECT_TRUE(SystemBrowser::DesktopCanOpen());
}

TEST_F(SystemBrowserTest, AWebAddressGoesToTheDesktopsOpenerAndNothingElseDoes) {
  UseStandIn();
  std::vector<std::string> failures;
  SystemBrowser browser(true, [&](const std::string& why) { failures.push_back(why); });
  services::WebPage page;
  page.url = "https://news.example.invalid/?lang=en";
  browser.Open(page);
  EXPECT_FALSE(browser.IsOpen());
  for (const char* url : {"file:///etc/passwd", "/bin/sh", "javascript:alert(1)"}) {
    page.url = url;
    browser.Open(page);
  }
  // The wait ends at the first line; the refusals show in Opened and in the three failures.
  EXPECT_EQ(Asked(1), std::vector<std::string>{"https://news.example.invalid/?lang=en"});
  EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://news.example.invalid/?lang=en"});
  EXPECT_EQ(failures.size(), 3u);
}

TEST_F(SystemBrowserTest, TheDesktopDeviceOpensWebAndMailAddressesAndKeepsTheDevicesOwnFields) {
  UseStandIn();
  services::OfflineDeviceInfo phone;
  phone.deviceModel = "desk";
  std::vector<std::string> failures;
  DesktopDevice device(phone, true, [&](const std::string& why) { failures.push_back(why); });
  EXPECT_TRUE(device.CanOpenUrl());
  EXPECT_EQ(device.DeviceModel(), "desk");
  EXPECT_EQ(device.AppIdentifier(), phone.appIdentifier);
  for (const char* url : {"https://community.example.invalid/", "mailto:support@example.invalid?subject=Help",
                          "file:///etc/passwd", "javascript:alert(1)", "-e touch"}) {
    device.OpenUrl(url);
  }
  const std::vector<std::string> opened = {"https://community.example.invalid/",
                                           "mailto:support@example.invalid?subject=Help"};
  EXPECT_EQ(Asked(2), opened);
  EXPECT_EQ(device.Opened(), opened);
  // Of five addresses, the web and mail ones pass; the other three match no scheme and call the
  // callback once each.
  EXPECT_EQ(failures.size(), 3u);
  EXPECT_TRUE(phone.openedUrls.empty()) << "the device underneath opens nothing itself";

  // With canOpen false, OpenUrl returns before the scheme check, so even a web address is not
  // recorded.
  DesktopDevice none(phone, false);
  EXPECT_FALSE(none.CanOpenUrl());
  none.OpenUrl("https://community.example.invalid/");
  EXPECT_TRUE(none.Opened().empty());
}

}  // namespace
}  // namespace platform::window
