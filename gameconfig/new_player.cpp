/*
 * Supplies the generated message operations for the four records of the header, plus the owned and
 * vector containers it declares extern. A record added there needs its line here.
 */
#include "gameconfig/new_player.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::NewPlayCurrencyConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::InitPlayerConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::TutorialConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::tutorial::GameTutorialConfig);

PB_DEFINE_OWNED(trelk::gameconfig::InitPlayerConfig);
PB_DEFINE_OWNED(trelk::gameconfig::TutorialConfig);
PB_DEFINE_OWNED(trelk::gameconfig::tutorial::GameTutorialConfig);
PB_DEFINE_VECTOR(trelk::gameconfig::NewPlayCurrencyConfig);
