#pragma once

// The mock backend's player between runs: the local player's whole state in
// "mockplayer.bytes" in the data folder, the message's bytes and nothing
// else. Every save replaces the file whole (a temporary file renamed over
// the old one), so a crash mid-write leaves the previous state. A saved
// player is resumed whenever its bytes read as a player, whatever parts it
// holds (a player who left their alliance has none). Bytes that do not are
// reported, kept aside under a name no earlier copy holds and removed, so
// the next login starts a new player and the old bytes stay for a look.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "player/player_state.h"

namespace platform::storage {
class IFileSystem;
}

struct MockPlayerLoad {
  enum class Status { Missing, Loaded, Refused };
  Status status = Status::Missing;
  std::optional<trelk::game::model::PlayerTO> player;
  // Why a file was refused, and where its bytes went.
  std::string problem;
  std::string keptAsidePath;
};

class MockPlayerFile {
 public:
  static constexpr const char* kFileName = "mockplayer.bytes";

  explicit MockPlayerFile(platform::storage::IFileSystem& files) : files_(&files) {}

  std::string Path() const;
  bool Exists() const;
  void Save(const trelk::game::model::PlayerTO& player);
  // `nowMs` names the kept-aside copy of a refused file. A file that cannot
  // be read throws platform::storage::FileError and is left as it is.
  MockPlayerLoad Load(int64_t nowMs);
  // The bytes of a saved player as Load judges them: Loaded or Refused, with
  // nothing kept aside.
  static MockPlayerLoad Parse(std::span<const uint8_t> bytes);

 private:
  platform::storage::IFileSystem* files_;
};
