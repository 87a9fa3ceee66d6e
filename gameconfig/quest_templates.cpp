/*
 * Supplies the operations of the quest template family and of QuestsConfig, with the containers
 * the header declares extern.
 */
#include "gameconfig/quest_templates.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::quests::QuestTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::QuestsConfig);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::quests::QuestTemplate>);
PB_DEFINE_OWNED(trelk::gameconfig::QuestsConfig);
