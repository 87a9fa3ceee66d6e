/*
 * Holds the definitions that match the header's two PB_EXTERN_POLY lines.
 */
#include "simulation/testing/spell_fakes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::simulation::testing::RecordingSpell);
PB_DEFINE_POLY(trelk::simulation::testing::FixedStackEffect);
