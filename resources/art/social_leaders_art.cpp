// The leaderboards' pictures: the medals of a running board's top three,
// the trophies of the hall of fame and the alliance board, the number plate
// of the other ranks and the tabs of the popup.
#include "resources/art/paint.h"
#include "resources/art/social_art.h"
#include "resources/art/ui_art.h"

namespace trelk::art::social {

using namespace palette;
using platform::render::Borders;

void AddLeaderboardArt(SheetArt& sheet) {
  sheet.Add("Leaderboard_MedalGold", 64, 64, ui::Medal(kGold, kRed));
  sheet.Add("Leaderboard_MedalSilver", 64, 64, ui::Medal(kSilver, kBlue));
  sheet.Add("Leaderboard_MedalBronze", 64, 64, ui::Medal(kBronze, kGreen));
  sheet.Add("Leaderboard_TrophyGold", 64, 64, ui::Trophy(kGold));
  sheet.Add("Leaderboard_TrophySilver", 64, 64, ui::Trophy(kSilver));
  sheet.Add("Leaderboard_TrophyBronze", 64, 64, ui::Trophy(kBronze));
  sheet.Add("Leaderboard_Plate", 64, 64, ui::Panel(kNavy, kNavy.Lighter(0.3), 14), Borders{18, 18, 18, 18});
  sheet.Add("Leaderboard_Tab", 128, 64, ui::Tab(false), Borders{24, 24, 24, 24});
  sheet.Add("Leaderboard_TabOn", 128, 64, ui::Tab(true), Borders{24, 24, 24, 24});
}

}  // namespace trelk::art::social
