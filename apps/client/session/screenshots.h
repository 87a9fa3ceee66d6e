#pragma once

// The session's screenshot tour: a PNG after each step and one of each dialog
// or popup the step opened, once it has settled, with an index page that
// lists them in the order taken.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/texture.h"
#include "ui/dialogs/ui_dialog.h"

class RootUI;

namespace trelk::client {

// Letters, digits, '-' and '.' kept; every other run of characters becomes
// one '_', so a dialog id or path is a plain file name.
std::string FileSafe(std::string_view text);
std::string HtmlEscaped(std::string_view text);

// The file names and the index of one folder of shots.
class ScreenshotTour {
 public:
  struct Row {
    std::string file;
    std::string step;
    std::string dialog;  // empty for a step's own shot
    std::vector<std::string> lines;
  };

  explicit ScreenshotTour(std::string dir) : dir_(std::move(dir)) {}
  const std::string& Dir() const { return dir_; }

  // Starts step number `number` (from 1): its lines and dialogs are counted
  // afresh.
  void BeginStep(int number, std::string_view step);
  void AddLine(std::string_view line) { lines_.emplace_back(line); }
  // The path of the step's own shot, recorded as a row.
  std::string StepShot();
  // The path of the next dialog's shot in the step, recorded as a row.
  std::string DialogShot(std::string_view dialogId);
  // Any shot outside the steps (the window's last frame), numbered after
  // the steps.
  std::string ExtraShot(int number, std::string_view name);

  const std::vector<Row>& Rows() const { return rows_; }
  // index.html: one row per shot, its image and its caption.
  std::string IndexHtml() const;
  void WriteIndex() const;

 private:
  std::string Add(std::string file, std::string dialog, std::vector<std::string> lines);

  std::string dir_;
  int number_ = 0;
  std::string step_;
  int dialogs_ = 0;
  std::vector<std::string> lines_;
  std::vector<Row> rows_;
};

// Watches the root UI for dialogs and popup frames and, each frame after the
// engine's updates, hands over the picture of each one that has settled:
// open for kSettleSeconds (a popup frame: since its popup appeared), past
// its opening transition. A frame that starts closing before that is shot
// at once, while still whole; a dialog gone before that gets the last
// frame that showed it.
class DialogWatcher final : public platform::engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.5;
  static constexpr double kPopupSettleSeconds = 0.4;
  // After settling, a dialog is shot once its picture has stayed the same
  // this long (its counters and fly-ins have ended, as a reader waits for),
  // or when it has moved for kLongestWaitSeconds.
  static constexpr double kStillSeconds = 0.25;
  static constexpr double kLongestWaitSeconds = 8;
  // Draws the frame now; the same picture while nothing changed.
  using CaptureFn = std::function<std::shared_ptr<const platform::render::Texture>()>;
  using WriteFn = std::function<void(const std::string& dialogId, const platform::render::Texture&)>;

  // The root may come later (it is made with the game); it is looked up
  // each frame until there is one.
  void Watch(std::function<RootUI*()> root, CaptureFn capture, WriteFn write);
  // Starts listening when the root is there (again each frame until then).
  void Attach();
  // Shoots what is still settling now, as the step ends.
  void Flush();
  // Forgets the root and the callbacks, for an owner that goes first.
  void Stop();
  size_t Pending() const { return pending_.size(); }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Waiting {
    platform::engine::WeakRef<UIDialog> dialog;
    double since = -1;  // when it counts as open; -1 while its popup is to come
    std::string lastId;
    std::shared_ptr<const platform::render::Texture> last;
    double stillSince = -1;  // since when `last` has not changed
  };
  // The name the shot takes: the popup's id for a frame, else the dialog's.
  static std::string IdOf(UIDialog& dialog);
  double Now() const;

  std::function<RootUI*()> root_;
  platform::engine::WeakRef<RootUI> attachedRoot_;
  int listener_ = 0;
  CaptureFn capture_;
  WriteFn write_;
  std::vector<Waiting> pending_;
};

}  // namespace trelk::client
