#include "platform/window/system_browser.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform::window {

bool SystemBrowser::DesktopCanOpen() {
#if defined(__linux__) || defined(__FreeBSD__)
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::error_code ec;
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "xdg-open", ec)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
#else
  return true;
#endif
}

void SystemBrowser::Open(const services::WebPage& page) {
  // Only web addresses: the desktop's opener would run anything else it
  // is handed (a file, another program's scheme).
  if (page.url.rfind("https://", 0) != 0 && page.url.rfind("http://", 0) != 0) {
    if (onFailure_) onFailure_("not a web address");
    return;
  }
  opened_.push_back(page.url);
  if (SDL_OpenURL(page.url.c_str()) != 0 && onFailure_) onFailure_(SDL_GetError());
}

}  // namespace platform::window
