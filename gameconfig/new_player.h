/*
 * Holds plain settings with no logic: a new player's starting state, the ids and thresholds of the
 * meta-game tutorial, and the script data of the battle tutorial. RootConfig owns the first two
 * records, and the starting state in turn holds a list of currency grants. The ids are bare
 * strings that nothing here checks against the templates they name, so a mistyped id shows up only
 * where it is looked up.
 */
#pragma once

// What a new player starts with, and the settings of the meta-game and battle
// tutorials.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/tutorial_stage.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

// One starting grant: an amount of the currency that the template id names.
class NewPlayCurrencyConfig : public protobuf::Message<NewPlayCurrencyConfig> {
 public:
  std::optional<std::string> currencyTemplateId;
  int32_t amount = 0;

  PB_FIELDS(PB_FIELD(1, currencyTemplateId), PB_FIELD(2, amount))
};

// The starting state of a new player. Lists left out of the configuration are simply empty, and
// the numbers default to zero.
class InitPlayerConfig : public protobuf::Message<InitPlayerConfig> {
 public:
  std::vector<std::string> initHeroes;
  std::vector<std::string> initAllianceIcons;
  std::vector<std::string> choosableHeroes;
  std::vector<NewPlayCurrencyConfig> initCurrencies;
  // Present from construction with the text "default", unlike the other optional strings here.
  // Testing it for absence therefore doesn't tell whether the configuration supplied a value.
  std::optional<std::string> initPlayerProfileId = std::string("default");
  std::vector<std::string> initIcons;
  int32_t initTrophy = 0;
  protobuf::Owned<game::model::PlayerSettingsTO> initPlayerSettings;
  int32_t initPlayerNameLength = 0;
  std::optional<std::string> initPlayerName;
  int32_t removeExpiryLevel = 0;
  int32_t expiryTimeDays = 0;

  // Number 6 is skipped between the profile id and the icons. The numbers are the stored identity
  // of the members, so a new member needs a fresh number, not a renumbering.
  PB_FIELDS(PB_FIELD(1, initHeroes), PB_FIELD(2, initAllianceIcons), PB_FIELD(3, choosableHeroes),
            PB_FIELD(4, initCurrencies), PB_FIELD(5, initPlayerProfileId), PB_FIELD(7, initIcons),
            PB_FIELD(8, initTrophy), PB_FIELD(9, initPlayerSettings),
            PB_FIELD(10, initPlayerNameLength), PB_FIELD(11, initPlayerName),
            PB_FIELD(12, removeExpiryLevel), PB_FIELD(13, expiryTimeDays))
};

class TutorialConfig : public protobuf::Message<TutorialConfig> {
 public:
  std::optional<std::string> tutorialMapLevelId;
  std::optional<std::string> tutorialGatchaId;
  int32_t enoughCurrencyToOpenFirstGacha = 0;
  std::optional<std::string> unlockAllianceByMapLevel;
  std::optional<std::string> worldMapNodeId;
  std::optional<std::string> towerTutorialMapLevelId;
  std::optional<std::string> essenceTutorialMapLevelId;

  // The numbering passes over 3, so from the currency threshold on a number is one above the
  // member's position.
  PB_FIELDS(PB_FIELD(1, tutorialMapLevelId), PB_FIELD(2, tutorialGatchaId),
            PB_FIELD(4, enoughCurrencyToOpenFirstGacha), PB_FIELD(5, unlockAllianceByMapLevel),
            PB_FIELD(6, worldMapNodeId), PB_FIELD(7, towerTutorialMapLevelId),
            PB_FIELD(8, essenceTutorialMapLevelId))
};

}  // namespace trelk::gameconfig

namespace trelk::gameconfig::tutorial {

using trelk::model::tutorial::TutorialStage;

// Settings of the battle tutorial, in a namespace of their own beside the stage enumeration that
// they start from.
class GameTutorialConfig : public protobuf::Message<GameTutorialConfig> {
 public:
  int32_t startTutorialAfterTicks = 0;
  std::optional<std::string> defaultDialogIcon;
  std::optional<std::string> stationaryNPCTemplateId;
  // None until the configuration sets a stage, so a default-constructed record names no particular
  // starting step.
  TutorialStage initStage = TutorialStage::None;
  std::optional<std::string> stionaryNPCBahaviourId;
  std::optional<std::string> locationMarkerId;
  int32_t obstacleRow1YPos = 0;
  int32_t obstacleRow2YPos = 0;
  std::optional<std::string> heroItemId;
  std::optional<std::string> collectHeroDialogIcon;
  std::optional<std::string> minionNPCTemplateId1;
  std::optional<std::string> minionNPCTemplateId2;
  std::optional<std::string> npcBehaviourId;
  std::optional<std::string> bossNPCTemplateId;
  std::optional<std::string> bossNPCDialogIcon;

  // The numbers are sparse, running from 5 to 11 and on up to 70. They must stay as they are for
  // stored data to reach the right member; the order of the entries follows the members.
  PB_FIELDS(PB_FIELD(1, startTutorialAfterTicks), PB_FIELD(2, defaultDialogIcon),
            PB_FIELD(3, stationaryNPCTemplateId), PB_FIELD(4, initStage),
            PB_FIELD(5, stionaryNPCBahaviourId), PB_FIELD(11, locationMarkerId),
            PB_FIELD(15, obstacleRow1YPos), PB_FIELD(16, obstacleRow2YPos),
            PB_FIELD(31, heroItemId), PB_FIELD(33, collectHeroDialogIcon),
            PB_FIELD(60, minionNPCTemplateId1), PB_FIELD(61, minionNPCTemplateId2),
            PB_FIELD(63, npcBehaviourId), PB_FIELD(66, bossNPCTemplateId),
            PB_FIELD(70, bossNPCDialogIcon))
};

}  // namespace trelk::gameconfig::tutorial

PB_EXTERN_OWNED(trelk::gameconfig::InitPlayerConfig);
PB_EXTERN_OWNED(trelk::gameconfig::TutorialConfig);
PB_EXTERN_OWNED(trelk::gameconfig::tutorial::GameTutorialConfig);
// InitPlayerConfig keeps its currency grants in a vector, hence the vector container for this
// record and Owned for the others.
PB_EXTERN_VECTOR(trelk::gameconfig::NewPlayCurrencyConfig);
