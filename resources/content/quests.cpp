// The quests: six daily quests of different kinds (the login one is
// required, so the board lists it last) and four achievements, one of which
// waits for the tutorial's. Rewards are in the configured currencies; the
// icons are drawn from the icon names on the home screen's sheet.
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/quest_templates.h"
#include "player/meta_kinds.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

using game::model::Currency;
using gameconfig::quests::QuestType;

// Fills the fields that the quest kinds share and returns the quest by value, so a caller can
// still set a field of one kind before adding it. The id doubles as textId, so renaming a quest
// also changes its text key. Kind must be named at the call, as no argument lets it be deduced,
// and nothing here checks that it matches type.
template <class Kind>
Kind Quest(const char* id, QuestType type, int32_t amount, std::vector<Currency> rewards, bool oneTime,
           const char* icon) {
  Kind quest;
  quest.id = id;
  quest.questType = type;
  quest.amountRequired = amount;
  quest.rewards = std::move(rewards);
  quest.isOneTimeQuest = oneTime;
  quest.textId = id;
  quest.iconName = icon;
  return quest;
}

}  // namespace

// Each quest goes in under a key that repeats its own id. Keep the two equal, because the lists of
// required and prerequisite quests below name quests by that string.
void AddQuests(gameconfig::GameConfig& c) {
  using namespace gameconfig::quests;
  c.quests.Add("DailyLogin", Quest<LoginQuestTemplate>("DailyLogin", QuestType::Login, 1, {Currency("Coins", 50)},
                                                       false, "Quest_Login"));
  c.quests.Add("DailyWinPvP", Quest<WinPvPBattlesQuestTemplate>("DailyWinPvP", QuestType::WinPVPBattles, 3,
                                                                {Currency("Coins", 150), Currency("Keys", 5)}, false,
                                                                "Quest_WinPvP"));
  c.quests.Add("DailyAdventure",
               Quest<CompleteAdventureBattlesQuestTemplate>("DailyAdventure", QuestType::CompleteAdventureBattles, 5,
                                                            {Currency("Coins", 120)}, false, "Quest_Adventure"));
  // Held in a local because Quest does not set mapLevelId; the field has to be filled before the
  // quest is passed to Add.
  CompleteLevelQuestsTemplate training = Quest<CompleteLevelQuestsTemplate>(
      "DailyTraining", QuestType::CompleteLevel, 1, {Currency("Coins", 80), Currency("PlayerXP", 20)}, false,
      "Quest_Level");
  // The same map level id that AddSettings gives as tutorialMapLevelId.
  training.mapLevelId = "training";
  c.quests.Add("DailyTraining", training);
  c.quests.Add("DailyChests", Quest<OpenGachasQuestTemplate>("DailyChests", QuestType::OpenGachas, 2,
                                                             {Currency("Premium", 5)}, false, "Quest_Chests"));
  c.quests.Add("DailyHeroLevels",
               Quest<LevelUpHeroesQuestTemplate>("DailyHeroLevels", QuestType::LevelUpHeroes, 2,
                                                 {Currency("Coins", 200), Currency("Tickets", 2)}, false,
                                                 "Quest_HeroLevels"));

  // The UI tutorial claims this one.
  c.quests.Add("CompleteTutorial",
               Quest<CompleteAdventureBattlesQuestTemplate>("CompleteTutorial", QuestType::CompleteAdventureBattles, 1,
                                                            {Currency("Coins", 100), Currency("Premium", 10)}, true,
                                                            "Quest_Tutorial"));
  c.quests.Add("PvPVeteran", Quest<WinPvPBattlesQuestTemplate>(
                                 "PvPVeteran", QuestType::WinPVPBattles, 10,
                                 {Currency("Coins", 300), Currency("Premium", 20), Currency("Keys", 10)}, true,
                                 "Quest_Veteran"));
  c.quests.Add("HeroCollector", Quest<UnlockCharacterQuestTemplate>("HeroCollector", QuestType::UnlockCharacters, 5,
                                                                    {Currency("Coins", 250)}, true,
                                                                    "Quest_Collector"));
  // AddSettings defines player levels 1 to 5, the last with requiredXp 150 * 4 * 5 = 3000, so the
  // amount of 5 here equals the top level.
  LevelUpPlayerQuestTemplate level = Quest<LevelUpPlayerQuestTemplate>(
      "PlayerLevel5", QuestType::LevelUpPlayer, 5,
      {Currency("Coins", 500), Currency("Premium", 25), Currency("Keys", 15), Currency("Tickets", 5)}, true,
      "Quest_PlayerLevel");
  // Must match the id of the one-time tutorial quest added above.
  level.requiredCompletedQuestsToDisplay = {"CompleteTutorial"};
  c.quests.Add("PlayerLevel5", level);

  // AddSettings emplaces this same root, so it belongs before this function: a root emplaced
  // afterwards would start without these quest settings.
  gameconfig::QuestsConfig& settings = c.root.GetOrCreate().questsConfig.GetOrCreate();
  settings.requiredQuests = {"DailyLogin"};
  // Equals the number of quests added above with oneTime false, DailyLogin included.
  settings.totalNumberOfQuestsPerPeriod = 6;
  settings.hoursBetweenQuestsReset = 24;
}

}  // namespace trelk::content
