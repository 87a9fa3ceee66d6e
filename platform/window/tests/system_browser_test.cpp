#include "platform/window/system_browser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::window {
namespace {

namespace fs = std::filesystem;

// A PATH of one folder with a stand-in `xdg-open` that writes what it is
// handed to a file; the real PATH comes back after the test.
class SystemBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << (dir_ / "asked").string() << "'\n";
    chmod(script.c_str(), 0755);
    setenv("PATH", dir_.c_str(), 1);
  }
  std::vector<std::string> Asked() const {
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
  EXPECT_EQ(Asked(), std::vector<std::string>{"https://news.example.invalid/?lang=en"});
  EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://news.example.invalid/?lang=en"});
  EXPECT_EQ(failures.size(), 3u);
}

}  // namespace
}  // namespace platform::window
