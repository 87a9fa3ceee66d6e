// Reads arbitrary bytes as the player state of a sync reply and as a server
// notification. A read either fails with InvalidMessageError or gives messages
// whose bytes are canonical; the state then applies as a reply header.
#include <cstdlib>

#include "player/notifications.h"
#include "player/player_services.h"

namespace {
template <class M>
void RoundTrip(const M& m) {
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  if (static_cast<int32_t>(first.size()) != m.CalculateSize()) std::abort();
  M again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  M copy = again;
  if (!(copy == m)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  try {
    trelk::game::model::PlayerTO player;
    protobuf::MessageReader::MergeFrom(player, bytes);
    RoundTrip(player);
    UserProfile user;
    user.SetPlayer(player);
    trelk::game::model::PlayerTO header = player;
    user.SetNonNullPlayerElements(std::move(header));
    if (!(*user.player == player)) std::abort();
  } catch (const protobuf::InvalidMessageError&) {
  }
  try {
    trelk::game::model::NotificationTO notification;
    protobuf::MessageReader::MergeFrom(notification, bytes);
    RoundTrip(notification);
  } catch (const protobuf::InvalidMessageError&) {
  }
  return 0;
}
