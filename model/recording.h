// A battle recording: everything needed to play a battle again elsewhere.
// Wherever it is stored or sent it is the gzip of its serialised bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "model/results.h"

namespace trelk::model {

class BattleRecordedEvent : public protobuf::Message<BattleRecordedEvent> {
 public:
  protobuf::Poly<events::BattleEvent> battleEvent;
  // The recording device's tick when the event was taken in (not the event's own).
  int32_t currentTick = 0;

  BattleRecordedEvent() = default;
  BattleRecordedEvent(int32_t currentTick_, protobuf::Poly<events::BattleEvent> event)
      : battleEvent(std::move(event)), currentTick(currentTick_) {}

  PB_FIELDS(PB_FIELD(1, battleEvent), PB_FIELD(2, currentTick))
};

class BattleRecordingTO : public protobuf::Message<BattleRecordingTO> {
 public:
  PB_SPECIAL_MEMBERS(BattleRecordingTO);
  protobuf::Owned<gameconfig::GameConfig> gameConfig;
  protobuf::Owned<BattleTO> battleTO;
  std::vector<BattleRecordedEvent> events;
  std::optional<std::string> playerId;
  protobuf::Owned<BattleResultTO> battleResult;
  int32_t playerLevel = 0;
  int32_t playerExprPoints = 0;

  PB_FIELDS(PB_FIELD(1, gameConfig), PB_FIELD(2, battleTO), PB_FIELD(3, events),
            PB_FIELD(4, playerId), PB_FIELD(5, battleResult), PB_FIELD(6, playerLevel),
            PB_FIELD(7, playerExprPoints))

  // A recording of the longest battle unpacks to a few MiB (its configuration,
  // the starting state, some ten thousand events) and its records take under
  // five bytes per byte read: both caps leave a wide margin above that.
  static constexpr size_t kMaxUnpackedBytes = size_t{32} << 20;
  static constexpr size_t kMaxReadAllocation = size_t{256} << 20;

  // The stored and transmitted form.
  protobuf::Bytes ToCompressedBytes() const;
  // Outside data: the decompressed size and what its read allocates are
  // capped. Throws common::CompressionError or protobuf::InvalidMessageError.
  static BattleRecordingTO FromCompressedBytes(std::span<const uint8_t> gzip,
                                               size_t maxSize = kMaxUnpackedBytes);
};

// Messages of the namespace that nothing makes, sends or reads.
class SpellUsageTO : public protobuf::Message<SpellUsageTO> {
 public:
  std::optional<std::string> spellId;
  int32_t spellCount = 0;

  PB_FIELDS(PB_FIELD(1, spellId), PB_FIELD(2, spellCount))
};

class SimultedPlayerDataTO : public protobuf::Message<SimultedPlayerDataTO> {
 public:
  int32_t nextSimulationTick = 0;
  protobuf::Owned<BehaviourStateTO> behaviourState;

  PB_FIELDS(PB_FIELD(1, nextSimulationTick), PB_FIELD(2, behaviourState))
};

class BattleNotificationSentTO : public protobuf::Message<BattleNotificationSentTO> {
 public:
  std::optional<std::string> playerId;
  bool notificationSent = false;

  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, notificationSent))
};

}  // namespace trelk::model

PB_EXTERN_VECTOR(trelk::model::BattleRecordedEvent);
