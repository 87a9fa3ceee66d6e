/*
 * Names and indexes screenshots, and decides when an opened dialog is ready to be pictured.
 * ScreenshotTour only hands out paths and keeps a row for each; writing the image is up to the
 * caller, and BeginStep has to come before the shots of a step. DialogWatcher works from
 * callbacks: a listener on the root UI queues opened dialogs, LateUpdate follows them frame by
 * frame, and finished pictures go to the write callback.
 */
#include "apps/client/session/screenshots.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

namespace trelk::client {

// A gap is written only when a plain character follows, so separators at either end vanish:
// "/ui/Home page/" becomes "ui_Home_page". Empty input gives "_" and ".." gives "_..".
std::string FileSafe(std::string_view text) {
  std::string safe;
  bool gap = false;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.';
    if (plain) {
      if (gap && !safe.empty()) safe.push_back('_');
      gap = false;
      safe.push_back(c);
    } else {
      gap = true;
    }
  }
  // Nothing left, or only dots, would name no file of its own.
  if (std::all_of(safe.begin(), safe.end(), [](char c) { return c == '.'; })) safe.insert(safe.begin(), '_');
  return safe;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

namespace {
std::string Numbered(int number, std::string_view name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  return prefix + FileSafe(name);
}
}  // namespace

void ScreenshotTour::BeginStep(int number, std::string_view step) {
  number_ = number;
  step_ = step;
  dialogs_ = 0;
  lines_.clear();
}

std::string ScreenshotTour::Add(std::string file, std::string dialog, std::vector<std::string> lines) {
  rows_.push_back({file, step_, std::move(dialog), std::move(lines)});
  // The row keeps the bare file name, which the index uses as a relative image source beside it;
  // the caller gets the path with the folder.
  return (std::filesystem::path(dir_) / file).string();
}

std::string ScreenshotTour::StepShot() { return Add(Numbered(number_, step_) + ".png", {}, lines_); }

std::string ScreenshotTour::DialogShot(std::string_view dialogId) {
  // The counter goes up before use, so the first dialog "Shop" of step 3 "gacha" becomes
  // "03-gacha-01-Shop.png".
  const std::string file = Numbered(number_, step_) + "-" + Numbered(++dialogs_, dialogId) + ".png";
  // The lines printed so far belong to the step's own row.
  return Add(file, std::string(dialogId), {});
}

std::string ScreenshotTour::ExtraShot(int number, std::string_view name) {
  step_ = name;
  lines_.clear();
  return Add(Numbered(number, name) + ".png", {}, {});
}

std::string ScreenshotTour::IndexHtml() const {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Client session</title>\n"
      "<style>\nbody { font-family: sans-serif; margin: 1em; }\n"
      "figure { margin: 0 0 2em 0; }\nimg { max-width: 100%; border: 1px solid #888; }\n"
      "figcaption pre { margin: 0.3em 0; }\n</style>\n</head>\n<body>\n<h1>Client session</h1>\n";
  for (const Row& r : rows_) {
    html += "<figure>\n<img src=\"" + HtmlEscaped(r.file) + "\" alt=\"" + HtmlEscaped(r.file) +
            "\" width=\"1280\">\n<figcaption><b>" + HtmlEscaped(r.step) + "</b>";
    if (!r.dialog.empty()) html += " &mdash; opened " + HtmlEscaped(r.dialog);
    if (!r.lines.empty()) {
      html += "\n<pre>";
      for (const std::string& line : r.lines) html += HtmlEscaped(line) + "\n";
      html += "</pre>";
    }
    html += "</figcaption>\n</figure>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

void ScreenshotTour::WriteIndex() const {
  const auto path = std::filesystem::path(dir_) / "index.html";
  std::ofstream out(path, std::ios::binary);
  out << IndexHtml();
  // A failed open leaves the stream in a failed state, so this one check covers it as well as a
  // failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void DialogWatcher::Watch(std::function<RootUI*()> root, CaptureFn capture, WriteFn write) {
  root_ = std::move(root);
  capture_ = std::move(capture);
  write_ = std::move(write);
  Attach();
}

void DialogWatcher::Attach() {
  // Leaves at once while the known root is alive, so calling this each frame does not add a second
  // listener.
  if (attachedRoot_.Get() != nullptr || !root_) return;
  RootUI* root = root_();
  if (root == nullptr) return;
  attachedRoot_ = root;
  listener_ = root->AddOpenedListener([this](UIDialog& dialog) {
    auto* frame = dynamic_cast<PopUpDialog*>(&dialog);
    // A frame counts from its popup's arrival, after the frame's own delay.
    const bool hasPopup = frame == nullptr || frame->GetCurrentPopup() != nullptr;
    pending_.push_back({&dialog, hasPopup ? Now() : -1, {}, nullptr});
  });
}

double DialogWatcher::Now() const { return GetEngine().GetTime().GameTime(); }

std::string DialogWatcher::IdOf(UIDialog& dialog) {
  if (auto* frame = dynamic_cast<PopUpDialog*>(&dialog)) {
    std::string id = frame->currentPopupId();
    // A popup without an id lends its object's name; a frame with neither falls through to the
    // dialog's own id.
    if (id.empty() && frame->GetCurrentPopup() != nullptr) id = frame->GetCurrentPopup()->Object().Name();
    if (!id.empty()) return id;
  }
  return dialog.GetDialogID();
}

void DialogWatcher::LateUpdate() {
  if (!write_) return;
  Attach();
  if (pending_.empty()) return;
  const double now = Now();
  std::shared_ptr<const platform::render::Texture> drawn;
  // Captures on first use and at most once a frame, so all dialogs waiting in this frame share one
  // picture.
  const auto picture = [&]() -> const platform::render::Texture& {
    if (drawn == nullptr) drawn = capture_();
    return *drawn;
  };
  // Returning true drops the entry, whether or not it was shot; false keeps it for the next frame.
  std::erase_if(pending_, [&](Waiting& w) {
    UIDialog* d = w.dialog.Get();
    if (d == nullptr || d->IsDestroyed()) {
      if (w.last != nullptr) write_(w.lastId, *w.last);
      return true;
    }
    const bool shown = d->Object().ActiveInHierarchy();
    auto* frame = dynamic_cast<PopUpDialog*>(d);
    if (frame != nullptr && frame->IsClosing()) {
      if (frame->GetCurrentPopup() != nullptr && shown) write_(IdOf(*d), picture());
      return true;
    }
    if (w.since < 0) {
      if (frame == nullptr || frame->GetCurrentPopup() == nullptr) return false;
      w.since = now;
    }
    const double settle = frame != nullptr ? kPopupSettleSeconds : kSettleSeconds;
    // The tiny addition keeps floating-point rounding from holding a shot back one more frame at
    // an exact limit.
    const double open = now - w.since + 1e-9;
    // Hidden once settled: nothing of it to show.
    if (!shown) return open >= settle;
    picture();
    // Compares pointers, not pixels, and so relies on the capture callback returning the same
    // texture while nothing changes.
    if (drawn != w.last) w.stillSince = now;
    w.last = drawn;
    w.lastId = IdOf(*d);
    if (open < settle) return false;
    // A plain dialog opened at 10.0 s settles at 10.5 s; if its picture last changed at 10.6 s, it
    // is shot on the first frame from 10.85 s on. One that never rests is shot at 18.0 s.
    if (now - w.stillSince + 1e-9 < kStillSeconds && open < kLongestWaitSeconds) return false;
    write_(w.lastId, *w.last);
    return true;
  });
}

void DialogWatcher::Flush() {
  if (!write_) return;
  std::vector<Waiting> waiting;
  // Emptied before the callbacks run, so a dialog opened meanwhile joins a fresh list without
  // disturbing this loop. Settling times are not awaited here, but a frame still without its popup
  // is skipped.
  waiting.swap(pending_);
  for (const Waiting& w : waiting) {
    UIDialog* d = w.dialog.Get();
    if (d == nullptr || d->IsDestroyed() || !d->Object().ActiveInHierarchy()) {
      if (w.last != nullptr) write_(w.lastId, *w.last);
      continue;
    }
    auto* frame = dynamic_cast<PopUpDialog*>(d);
    if (frame != nullptr && frame->GetCurrentPopup() == nullptr) continue;
    write_(IdOf(*d), *capture_());
  }
}

void DialogWatcher::Stop() {
  // The listener captures `this`, so it has to come off a root that outlives the watcher. Entries
  // still waiting are dropped without a shot; call Flush first to keep them.
  if (RootUI* root = attachedRoot_.Get()) root->RemoveOpenedListener(listener_);
  attachedRoot_ = {};
  root_ = {};
  capture_ = {};
  write_ = {};
  pending_.clear();
}

void DialogWatcher::OnDestroy() { Stop(); }

}  // namespace trelk::client
