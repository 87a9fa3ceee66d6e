#pragma once

// What the client's window and frames show until the game's own screens
// draw there: a button for each step and the lines the steps printed. The
// printed text is shown as it is, never as markup.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/client/session/client_script.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/scroll_view.h"

namespace trelk::client {

class ConsoleScreen {
 public:
  static constexpr size_t kMaxLines = 200;

  // Makes the engine's UI system (when it has none) and the screen's canvas.
  // With sheets that hold the built-in "CommonUI", buttons and panels wear
  // its sprites; else they are plain fills.
  ConsoleScreen(platform::engine::Engine& engine, const std::vector<StepInfo>& steps, float width,
                float height, platform::render::SheetRegistry* sheets = nullptr);

  platform::ui::UiSystem& Ui() { return *ui_; }
  // One printed line; the oldest go past kMaxLines.
  void AddLine(std::string_view line);
  void SetStatus(std::string_view status);
  // The step whose button was pressed since the last call.
  std::optional<std::string> TakePressed();
  // Over the game's screens, or beneath them (where it starts).
  void SetOnTop(bool onTop);
  // Whether the console shows beneath the game's screens when it is not on
  // top; hidden, a battle's world is seen under its HUD.
  void SetShownBeneath(bool shown);
  bool OnTop() const { return onTop_; }

  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  void Refresh();

  platform::ui::UiSystem* ui_;
  platform::ui::Canvas* canvas_ = nullptr;
  bool shownBeneath_ = true;
  bool onTop_ = false;
  platform::ui::Label* status_ = nullptr;
  platform::ui::Label* transcript_ = nullptr;
  platform::ui::ScrollRect* scroll_ = nullptr;
  std::deque<std::string> lines_;
  std::deque<std::string> pressed_;
};

}  // namespace trelk::client
