#include "devtools/mock/mock_player_file.h"

#include <exception>
#include <span>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "platform/storage/files.h"

using trelk::game::model::PlayerTO;

std::string MockPlayerFile::Path() const { return files_->DataPath(kFileName); }

bool MockPlayerFile::Exists() const { return files_->FileExists(Path()); }

void MockPlayerFile::Save(const PlayerTO& player) {
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(player);
  files_->WriteBytes(Path(), std::span<const uint8_t>(bytes.data(), bytes.size()));
}

std::optional<std::string> MockPlayerFile::MissingPart(const PlayerTO& player) {
  if (!player.playerId) return "playerId";
  if (!player.coreInfo) return "coreInfo";
  if (!player.heroes) return "heroes";
  if (!player.profile) return "profile";
  if (!player.battleConnection) return "battleConnection";
  if (!player.additionalCollectibles) return "additionalCollectibles";
  if (!player.additionalInfo) return "additionalInfo";
  if (!player.playerAlliance) return "playerAlliance";
  if (!player.questsProgress) return "questsProgress";
  return std::nullopt;
}

MockPlayerLoad MockPlayerFile::Load(int64_t nowMs) {
  MockPlayerLoad out;
  const std::string path = Path();
  if (!files_->FileExists(path)) return out;
  const std::vector<uint8_t> bytes = files_->ReadBytes(path);
  PlayerTO player;
  try {
    protobuf::MessageReader::MergeFrom(player, bytes);
    if (std::optional<std::string> missing = MissingPart(player)) {
      out.problem = "the saved player has no " + *missing + " (the file is cut short)";
    }
  } catch (const std::exception& e) {
    out.problem = std::string("the saved player cannot be read: ") + e.what();
  }
  if (out.problem.empty()) {
    out.status = MockPlayerLoad::Status::Loaded;
    out.player = std::move(player);
    return out;
  }
  out.status = MockPlayerLoad::Status::Refused;
  out.keptAsidePath = files_->DataPath("mockplayer-refused-" + std::to_string(nowMs) + ".bytes");
  files_->WriteBytes(out.keptAsidePath, std::span<const uint8_t>(bytes.data(), bytes.size()));
  files_->DeleteFile(path);
  common::MWLogger::Warn("mock player file refused:", out.problem, "; kept as", out.keptAsidePath,
                         "; a new player starts");
  return out;
}
