#include "gameconfig/quest_templates.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::quests::QuestTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::QuestsConfig);
