#pragma once

// Small first versions of the home screen's neighbours, each showing what
// the player's state holds so far: the alliance page.
// Their own screens replace them as those are built. Names typed by players
// are shown escaped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_services.h"
#include "shell/screens/home_pages.h"
#include "ui/dialogs/dialog_panels.h"

class UpgradeBar;

// A page that lists rows of an icon and a line of text under `content`.
class ListPagePanel : public UIDialogCanvasPanel {
 public:
  void InitPanel() override { Refresh(); }
  virtual void Refresh() = 0;

  // The lines shown, in order.
  std::vector<std::string> RowTexts() const;

  // Set on the template.
  platform::engine::WeakRef<platform::ui::RectTransform> content;
  platform::engine::WeakRef<platform::ui::Label> titleText;

 protected:
  void OnEnabledStateChanged(bool enabled) override {
    if (enabled) Refresh();
  }
  void ClearRows();
  // `richText` is already safe to show.
  platform::ui::Image& AddRow(const std::string& richText);
  std::string Translate(const std::string& key, const std::string& fallback) const;
};

// The player's alliance, or a line saying there is none.
class AlliancePanel final : public ListPagePanel {
 public:
  void Refresh() override;
};
