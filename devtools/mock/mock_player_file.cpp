/*
 * Keeps the mock's player in one file under the data path. Load hands the bytes to Parse, which
 * judges them without touching storage. A refused file is copied under a free name and then
 * deleted, so the next load finds no player file instead of refusing the same one again.
 */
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

namespace {

// The first of "<stem>.bytes", "<stem>-1.bytes", ... that holds nothing: the
// clock that names the copies can stand at the same time at every start.
std::string FreeName(const platform::storage::IFileSystem& files, const std::string& stem) {
  for (int n = 0;; ++n) {
    const std::string path = files.DataPath(stem + (n == 0 ? std::string() : "-" + std::to_string(n)) + ".bytes");
    if (!files.FileExists(path)) return path;
  }
}

}  // namespace

MockPlayerLoad MockPlayerFile::Parse(std::span<const uint8_t> bytes) {
  MockPlayerLoad out;
  PlayerTO player;
  try {
    protobuf::MessageReader::MergeFrom(player, bytes);
    // Every saved player has its id; empty bytes read as a message without one.
    if (!player.playerId) out.problem = "the file holds no player";
  } catch (const std::exception& e) {
    out.problem = std::string("the saved player cannot be read: ") + e.what();
  }
  // The player is handed out only on success, so a message that broke off half-way never reaches
  // the caller.
  if (out.problem.empty()) {
    out.status = MockPlayerLoad::Status::Loaded;
    out.player = std::move(player);
  } else {
    out.status = MockPlayerLoad::Status::Refused;
  }
  return out;
}

MockPlayerLoad MockPlayerFile::Load(int64_t nowMs) {
  const std::string path = Path();
  // A missing file is not a refusal: the default result comes back, and nothing is copied or
  // logged.
  if (!files_->FileExists(path)) return {};
  const std::vector<uint8_t> bytes = files_->ReadBytes(path);
  MockPlayerLoad out = Parse(bytes);
  if (out.status == MockPlayerLoad::Status::Loaded) return out;
  out.keptAsidePath = FreeName(*files_, "mockplayer-refused-" + std::to_string(nowMs));
  // The copy is written before the original is deleted; in the reverse order a failed write would
  // lose the only data.
  files_->WriteBytes(out.keptAsidePath, std::span<const uint8_t>(bytes.data(), bytes.size()));
  files_->DeleteFile(path);
  common::MWLogger::Warn("mock player file refused:", out.problem, "; kept as", out.keptAsidePath,
                         "; a new player starts");
  return out;
}
