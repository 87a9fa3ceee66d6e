#include "simulation/testing/command_script.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation::testing {

namespace {

constexpr size_t kHeader = 4;
constexpr size_t kCommand = 6;
constexpr size_t kMaxCommands = 200;

const char* const kLevels[] = {"open-1", "walled-1", "teleport-1"};
const char* const kSpells[] = {"bunny-spell", "archer-spell", "knight-spell", "nothing", ""};

std::optional<std::string> SpellOf(uint8_t b) {
  if (b % 6 == 5) return std::nullopt;
  return std::string(kSpells[b % 6]);
}

BattleEventPtr Make(const uint8_t* c) {
  const uint8_t a = c[3], b = c[4], d = c[5];
  switch (c[0] % 7) {
    case 0: {
      model::events::ChangeDirectionEvent e;
      // Past the last direction too: a received event may carry any number.
      e.direction = static_cast<model::Direction>(a % 20);
      return BattleEventPtr(std::move(e));
    }
    case 1:
      return BattleEventPtr(model::events::ToggleTrelkMovementEvent());
    case 2:
      return BattleEventPtr(model::events::ReviveTrelkEvent());
    case 3: {
      model::events::ApplyTrelkSpellEvent e;
      e.spellTemplateId = SpellOf(a);
      e.trelkId = b % 8 - 1;
      return BattleEventPtr(std::move(e));
    }
    case 4: {
      model::events::ApplySpellEvent e;
      e.spellTemplateId = SpellOf(a);
      e.heroId = b % 16 - 1;
      if (d & 1) e.aimPosition = common::LongPosition((d - 128) * 100, (a - 128) * 100);
      return BattleEventPtr(std::move(e));
    }
    case 5: {
      model::events::ApplyAttackEvent e;
      e.heroId = b % 16 - 1;
      if (d & 1) e.aimPosition = common::LongPosition((d - 128) * 100, (b - 128) * 100);
      return BattleEventPtr(std::move(e));
    }
    default: {
      model::events::ApplyPowerUpEvent e;
      e.powerUpId = a % 4;
      e.trelkId = b % 8 - 1;
      return BattleEventPtr(std::move(e));
    }
  }
}

// The battle of a key's seed and level, made on first use: the inputs
// share a few hundred, and making one costs about a straight run's rig.
const model::BattleTO& CreatedBattle(const ScriptBuilder& b, size_t key) {
  static std::vector<std::optional<model::BattleTO>> made(256 * 3);
  std::optional<model::BattleTO>& battle = made.at(key);
  if (!battle) battle = DeterminismHarness(b.Build(), CommandScriptConfig()).Battle();
  return *battle;
}

}  // namespace

const std::shared_ptr<gameconfig::GameConfig>& CommandScriptConfig() {
  static const std::shared_ptr<gameconfig::GameConfig> config = [] {
    std::shared_ptr<gameconfig::GameConfig> made = FixtureConfig();
    made->RememberLookups();
    return made;
  }();
  return config;
}

std::optional<CommandScript> ReadCommandScript(std::span<const uint8_t> bytes) {
  const uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < kHeader) return std::nullopt;
  // Most battles are short (rollbacks make every tick cost several), which
  // keeps many inputs a second; a quarter of the lengths run as long as 119.
  const int32_t ticks = data[2] < 192 ? 8 + data[2] % 24 : 30 + (data[2] - 192) * 89 / 63;
  const size_t level = data[1] % 3;
  CommandScript out{ScriptBuilder(), LateDelivery{data[3], 1 + data[3] % 12, 3},
                    size_t{data[0]} * 3 + level};
  ScriptBuilder& b = out.script;
  b.Seed(data[0]).Level(kLevels[level]).Ticks(ticks);
  b.Player(Participant("a", 1, {"knight", "archer"})).Player(Participant("b", 2, {"bunny"}));
  const size_t commands = std::min((size - kHeader) / kCommand, kMaxCommands);
  for (size_t i = 0; i < commands; ++i) {
    const uint8_t* c = data + kHeader + i * kCommand;
    // Players 0 and 3 are in no battle; ticks run past the battle's end.
    const int32_t player = c[1] % 4;
    const int32_t tick = 1 + c[2] % (ticks + 10);
    uint8_t copy[kCommand];
    std::memcpy(copy, c, kCommand);
    b.Command(tick, player, [copy](const model::BattleTO&) { return Make(copy); });
  }
  // Hashes only, and no recordings: a difference is run again with the
  // states kept, to name its field.
  b.KeepStates(false).KeepRecordings(false);
  return out;
}

std::string RunCommandScript(std::span<const uint8_t> bytes,
                             const std::function<void(ScriptBuilder&)>& change) {
  std::optional<CommandScript> read = ReadCommandScript(bytes);
  if (!read) return {};
  ScriptBuilder& b = read->script;
  if (change) change(b);
  const LateDelivery& delivery = read->delivery;
  {
    // A change may set the battle up differently: it is made afresh then.
    std::optional<DeterminismHarness> harness;
    if (change) {
      harness.emplace(b.Build(), CommandScriptConfig());
    } else {
      harness.emplace(b.Build(), CommandScriptConfig(), CreatedBattle(b, read->battleKey));
    }
    const RunRecord straight = harness->Straight();
    if (DeterminismHarness::Compare(straight, harness->Late(delivery)).empty()) return {};
  }
  DeterminismHarness again(b.KeepStates(true).Build(), CommandScriptConfig());
  const RunRecord straight = again.Straight();
  const std::string diff = DeterminismHarness::Compare(straight, again.Late(delivery));
  return diff.empty() ? "the hashes differ, the states kept on a second run do not" : diff;
}

}  // namespace trelk::simulation::testing
