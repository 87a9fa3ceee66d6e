/*
 * Derives a level's difficulty from its id and decides whether its token list asks for anything,
 * each from the level's own fields alone.
 */
#include "gameconfig/map_levels.h"
#include "foundation/protobuf/operations.h"

#include <string_view>

namespace trelk::gameconfig {

std::optional<std::string> MapLevelTemplate::GetLevelDifficulty() const {
  if (!levelId) return std::nullopt;
  std::string_view id = *levelId;
  // A match anywhere in the id counts and the test order decides: "hell_easy_1" gives "Easy",
  // "Hell_1" gives none.
  if (id.find("easy") != std::string_view::npos) return "Easy";
  if (id.find("hard") != std::string_view::npos) return "Hard";
  if (id.find("hell") != std::string_view::npos) return "Hell";
  return std::nullopt;
}

bool MapLevelTemplate::NeedsMapTokens() const {
  if (requiredMapTokens.empty()) return false;
  // Only a single blank entry is excused; two blank entries still count as a requirement.
  if (requiredMapTokens.size() == 1 &&
      requiredMapTokens[0].find_first_not_of(" \t\n\r\f\v") == std::string::npos) {
    return false;
  }
  return true;
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::NPCSpawnUnit);
PB_DEFINE_MESSAGE(trelk::gameconfig::NPCTrelkUnit);
PB_DEFINE_MESSAGE(trelk::gameconfig::MapLevelTemplate);

PB_DEFINE_MAP(std::string, trelk::gameconfig::MapLevelTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::MapLevelTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::NPCSpawnUnit);
PB_DEFINE_VECTOR(trelk::gameconfig::NPCTrelkUnit);
