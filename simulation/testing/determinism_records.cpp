// The special members of the determinism harness's run records, compiled
// here once.
#include "simulation/testing/determinism_records.h"

namespace trelk::simulation::testing {

RunRecord::RunRecord() = default;
RunRecord::~RunRecord() = default;
RunRecord::RunRecord(const RunRecord&) = default;
RunRecord::RunRecord(RunRecord&&) noexcept = default;
RunRecord& RunRecord::operator=(const RunRecord&) = default;
RunRecord& RunRecord::operator=(RunRecord&&) noexcept = default;

}  // namespace trelk::simulation::testing
