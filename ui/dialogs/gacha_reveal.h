#pragma once

// What the flows' popups need of the gacha reveal dialog, which the gacha
// screens build: it opens from its template before the draw's reply and is
// given the reply later.

#include <cstdint>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "player/records/player_records.h"

class IGachaRevealDialog {
 public:
  static constexpr const char* kTemplatePath = "UI/Gatcha/GachaRewardDialog";
  static constexpr const char* kDialogId = "GatchaRewardDialog";

  virtual ~IGachaRevealDialog() = default;
  virtual void LoadGacha(const trelk::gameconfig::GatchaTemplate& gacha) = 0;
  // The league ribbon of a reward position; none above 10.
  virtual void ShowRibbon(int32_t position) = 0;
  virtual void ShowGachaData(const std::vector<trelk::game::model::Currency>& rewarded,
                             const std::vector<std::string>& icons, const std::vector<std::string>& newHeroes) = 0;
};
