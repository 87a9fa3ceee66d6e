#pragma once

// What the battle's end needs of the replay browser, which lives above this
// layer: the popup is opened by its template path and started through this.

#include <optional>

#include "gameconfig/world_map.h"

class IReplayPopupInit {
 public:
  static constexpr const char* kTemplatePath = "UI/Replay/ReplayPopup";

  virtual ~IReplayPopupInit() = default;
  // Without a mode the browser's default one is shown.
  virtual void InitForMode(std::optional<trelk::gameconfig::BattleModeType> mode) = 0;
};
