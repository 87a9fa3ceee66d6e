/*
 * Hands addresses to the desktop's opener through SDL, after checking them against a list of
 * allowed schemes. Both classes share one helper, which reports refusals and SDL errors to the
 * failure callback, and each records what it handed over.
 */
#include "platform/window/system_browser.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace platform::window {

bool SystemBrowser::DesktopCanOpen() {
#if defined(__linux__) || defined(__FreeBSD__)
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    // The last entry has no colon, so find gives npos and substr takes the remainder: "/a:/b"
    // yields "/a", then "/b".
    const std::string_view dir = rest.substr(0, colon);
    std::error_code ec;
    // With an error_code, exists returns false for a folder it cannot read instead of throwing.
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "xdg-open", ec)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
#else
  return true;
#endif
}

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Hands `url` to the desktop when it starts with one of `schemes`: the
// desktop's opener would run anything else it is handed (a file, another
// program's scheme).
bool OpenOnDesktop(const std::string& url, std::initializer_list<std::string_view> schemes,
                   const std::function<void(const std::string&)>& onFailure) {
  bool allowed = false;
  for (std::string_view scheme : schemes) allowed = allowed || StartsWith(url, scheme);
  if (!allowed) {
    if (onFailure) onFailure("not an address the game opens");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0 && onFailure) onFailure(SDL_GetError());
  // True means the address passed the scheme check and went to SDL, so callers record it even when
  // SDL reported an error.
  return true;
}

}  // namespace

void SystemBrowser::Open(const services::WebPage& page) {
  if (OpenOnDesktop(page.url, {"https://", "http://"}, onFailure_)) opened_.push_back(page.url);
}

void DesktopDevice::OpenUrl(const std::string& url) {
  if (!canOpen_) return;
  if (OpenOnDesktop(url, {"https://", "http://", "mailto:"}, onFailure_)) opened_.push_back(url);
}

}  // namespace platform::window
