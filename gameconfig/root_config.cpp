#include "gameconfig/root_config.h"
#include "foundation/protobuf/operations.h"

#include <algorithm>

namespace trelk::gameconfig {

int64_t RootConfig::GetRequestWaitTimeSecs(std::string_view requestType) const {
  const RequestWaitTime* entry = requestWaitTimes.Find(std::string(requestType));
  return entry ? entry->waitTimeSecs : -1;
}

bool RootConfig::HasPlayerSpecificEnd(BattleModeType mode) const {
  std::string_view name = BattleModeTypeName(mode);
  if (name.empty()) return false;
  return std::find(battleModesWithPlayerSpecificEnds.begin(),
                   battleModesWithPlayerSpecificEnds.end(),
                   name) != battleModesWithPlayerSpecificEnds.end();
}

std::vector<BattleModeType> RootConfig::GetBattleModesWithReplays() const {
  std::vector<BattleModeType> modes;
  for (const std::string& name : battleModeIdsWithReplays) {
    BattleModeType mode;
    if (TryParseBattleModeType(name, mode)) modes.push_back(mode);
  }
  return modes;
}

std::string RootConfig::CutChatMessage(std::string_view text) const {
  if (maxChatMessageLength < 0) return std::string(text);
  // The limit counts UTF-16 code units, as the backend does: a character
  // beyond the basic plane takes two. The cut never falls inside a character,
  // so one that would only half fit is left out. A byte that starts no whole
  // UTF-8 sequence counts as one character of its own.
  size_t i = 0;
  int32_t units = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) len = 1;
    for (size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    const int32_t need = len == 4 ? 2 : 1;
    if (units + need > maxChatMessageLength) break;
    units += need;
    i += len;
  }
  return std::string(text.substr(0, i));
}

}  // namespace trelk::gameconfig

// Writing the settings is in root_config_write.cpp: the settings hold some
// twenty sections, whose code each part instantiates.
PB_DEFINE_MESSAGE(trelk::gameconfig::ClientVersion);
PB_DEFINE_MESSAGE(trelk::gameconfig::ChatConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::FriendsConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::AllianceConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::NotificationConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::RequestWaitTime);
PB_DEFINE_MESSAGE(trelk::gameconfig::LeaderboardStorageConfig);
PB_DEFINE_MESSAGE_READ(trelk::gameconfig::RootConfig);
PB_DEFINE_MESSAGE_VALUE(trelk::gameconfig::RootConfig);

PB_DEFINE_MAP(std::string, trelk::gameconfig::RequestWaitTime);
PB_DEFINE_OWNED(trelk::gameconfig::AllianceConfig);
PB_DEFINE_OWNED(trelk::gameconfig::ChatConfig);
PB_DEFINE_OWNED(trelk::gameconfig::ClientVersion);
PB_DEFINE_OWNED(trelk::gameconfig::FriendsConfig);
PB_DEFINE_OWNED(trelk::gameconfig::LeaderboardStorageConfig);
PB_DEFINE_OWNED(trelk::gameconfig::NotificationConfig);
PB_DEFINE_OWNED(trelk::gameconfig::RootConfig);
