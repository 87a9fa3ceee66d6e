#pragma once

// The mock backend's player between runs: the local player's whole state in
// "mockplayer.bytes" in the data folder, the message's bytes and nothing
// else. Every save replaces the file whole (a temporary file renamed over
// the old one), so a crash mid-write leaves the previous state. A file that
// does not read back as a whole mock player is reported, kept aside under
// another name and removed, so the next login starts a new player and the
// old bytes stay for a look.

#include <cstdint>
#include <optional>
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
  // `nowMs` names the kept-aside copy of a refused file.
  MockPlayerLoad Load(int64_t nowMs);

  // What a saved mock player lacks of the parts every mock player is built
  // with; none when it is whole. A file cut at a part's boundary still reads
  // as a message, and this is what tells it from a whole one.
  static std::optional<std::string> MissingPart(const trelk::game::model::PlayerTO& player);

 private:
  platform::storage::IFileSystem* files_;
};
