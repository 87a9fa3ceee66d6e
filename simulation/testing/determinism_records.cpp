// The determinism harness's records and copies: the special members of
// whole configurations and battles, compiled here once.
#include "simulation/testing/determinism_records.h"

#include <memory>

#include "simulation/testing/determinism_internal.h"

namespace trelk::simulation::testing {

std::shared_ptr<gameconfig::GameConfig> CopyConfig(const gameconfig::GameConfig& config) {
  return std::make_shared<gameconfig::GameConfig>(config);
}

model::BattleTO CopyBattle(const model::BattleTO& battle) { return battle; }

RunRecord::RunRecord() = default;
RunRecord::~RunRecord() = default;
RunRecord::RunRecord(const RunRecord&) = default;
RunRecord::RunRecord(RunRecord&&) noexcept = default;
RunRecord& RunRecord::operator=(const RunRecord&) = default;
RunRecord& RunRecord::operator=(RunRecord&&) noexcept = default;

}  // namespace trelk::simulation::testing
