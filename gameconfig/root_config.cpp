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
  // Count code points, never splitting a UTF-8 sequence.
  size_t i = 0;
  int32_t count = 0;
  while (i < text.size() && count < maxChatMessageLength) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i = std::min(text.size(), i + len);
    ++count;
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
