/*
 * Builds complete player records from the game configuration, a clock value and a random source;
 * no state is kept between calls. The local player and the looked-up one take the same course:
 * check the new-player settings, fill the core, assign the profile as a whole, then add alliance,
 * heroes and mode progress. The local player also gets battle slots, collectibles, currencies and
 * quests. A configuration that lacks a needed hero, league or setting ends in
 * std::invalid_argument, not in a half-filled player.
 */
#include "devtools/mock/mock_player.h"

#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_random.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/root_config.h"

using namespace trelk::game::model;
using trelk::gameconfig::BattleModeType;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::HeroTemplate;
using trelk::gameconfig::WorldMapNode;

namespace {

constexpr int64_t kMinuteMs = 60'000;

// The result refers into the configuration, which must outlive its use. Both builders call this
// first, so missing settings throw before anything is built.
const trelk::gameconfig::InitPlayerConfig& NewPlayerConfig(const GameConfig& config) {
  if (!config.root || !config.root->newPlayerConfig) {
    throw std::invalid_argument("mock player: the configuration has no new-player settings");
  }
  return *config.root->newPlayerConfig;
}

const HeroTemplate& HeroOf(const GameConfig& config, const std::string& heroId) {
  const HeroTemplate* hero = config.HeroById(heroId);
  if (hero == nullptr) throw std::invalid_argument("mock player: no hero template " + heroId);
  return *hero;
}

// The period of a mode, in whole minutes as a 32-bit count.
int64_t PeriodMinutes(const WorldMapNode& node) { return static_cast<int32_t>(node.resetPeriodMins); }

const char* const kLookUpSkins[] = {"bunny-green",   "fatcat-brown", "fatcat-cyan",      "fatcat-purple",
                                    "healer-blonde", "healer-pink",  "samsa-epic-purple"};

}  // namespace

PlayerProfileTO MockPlayer::CreatePlayerProfileTO(const GameConfig& config, int32_t trophies) {
  PlayerProfileTO profile;
  profile.totalTrophyScore = trophies;
  // The league follows from the trophies given here and does not move with later changes to the
  // score; a number that no league covers throws.
  const trelk::gameconfig::LeagueTemplate* league = config.GetLeagueForTrophyNumber(trophies);
  if (league == nullptr) {
    throw std::invalid_argument("mock player: no league for " + std::to_string(trophies) + " trophies");
  }
  profile.currentLeague = league->id;
  WinStats win;
  win.resultType = ResultType::Win;
  win.amount = 2;
  profile.winStats.Set(ResultType::Win, win);
  WinStats draw;
  draw.resultType = ResultType::Draw;
  draw.amount = 1;
  profile.winStats.Set(ResultType::Draw, draw);
  return profile;
}

AllianceTO MockPlayer::CreateMockAlliance(const std::string& allianceId, const std::string& leader) {
  AllianceTO alliance;
  alliance.id = allianceId;
  AllianceCoreTO& core = alliance.coreInfo.emplace();
  core.id = allianceId;
  core.badgeId = "Crown_Black_Profile";
  core.name = "Mock Is The Best";
  core.description =
      "a mock alliance full of no real players and player info that will change with every remote request.";
  core.leader = leader;
  core.allianceType = AllianceType::Open;
  alliance.membersInfo.emplace();
  return alliance;
}

PlayerAdditionalInfoTO MockPlayer::CreatePlayerAdditionalInfo(MockRandom& random) {
  PlayerAdditionalInfoTO info;
  for (const LeaderboardChampion icon : {LeaderboardChampion::HallOfFameFirst, LeaderboardChampion::LastLeagueSeasonSecond}) {
    SpecialIconInfo won;
    won.icon = icon;
    won.timesWon = random.Between(1, 4);
    info.pastIcons.Set(icon, won);
  }
  return info;
}

BattleModeProgressTO MockPlayer::CreateMapProgress(const WorldMapNode& node, BattleModeType mode, bool expired,
                                                   int64_t nowMs) {
  BattleModeProgressTO progress;
  progress.battleMode = mode;
  const int64_t p = PeriodMinutes(node);
  // The span is how far back the period began. With a period of 60 min, a running one began 59 min
  // 30 s ago and has 30 s left; an expired one began 121 min ago and ended 61 min ago. With a
  // period of 0 the running start lies 30 s ahead of nowMs.
  const int64_t spanMs = expired ? (60 + p + 1) * kMinuteMs : (p - 1) * kMinuteMs + 30'000;
  progress.initialStartTime = nowMs - spanMs;
  return progress;
}

void MockPlayer::AddCurrencyToPlayer(PlayerCoreTO& core, const std::string& currencyTemplateId, int32_t amount) {
  core.currencies.Set(currencyTemplateId, Currency(currencyTemplateId, amount));
}

PlayerTO MockPlayer::NewLocalPlayer(const GameConfig& config, const std::string& userName, int64_t nowMs,
                                    MockRandom& random) {
  const trelk::gameconfig::InitPlayerConfig& init = NewPlayerConfig(config);
  PlayerTO player;
  player.playerId = userName;
  PlayerCoreTO& core = player.coreInfo.emplace();
  core.allianceId = "mockAlliance";
  core.allianceRole = AllianceRole::Member;

  // Assigned as a whole, so level, name, deck and progress must be written after it; assigning it
  // again further down would wipe them.
  player.profile = CreatePlayerProfileTO(config, MockPlayerTrophies);
  PlayerProfileTO& profile = *player.profile;
  profile.level = 1;
  profile.playerName = userName;
  profile.currentDeckIndex = 0;
  player.playerAlliance = CreateMockAlliance("mockAlliance", "mock");

  if (init.choosableHeroes.empty()) throw std::invalid_argument("mock player: no choosable hero");
  HeroDeck deck;
  // The deck is the first choosable hero followed by the initial ones: choosable a, b and initial
  // c, d give a, c, d, and b is not owned. The check above is needed because front on an empty
  // vector is undefined.
  deck.heroes.push_back(init.choosableHeroes.front());
  deck.heroes.insert(deck.heroes.end(), init.initHeroes.begin(), init.initHeroes.end());
  profile.decks.Set(0, deck);

  PlayerHeroesTO& heroes = player.heroes.emplace();
  for (const std::string& heroId : deck.heroes) {
    // A hero listed twice in the deck is refused here.
    heroes.unlockedHeroes.Add(heroId, HeroOf(config, heroId).CreateNewPlayerHero(1));
  }

  for (const auto& [nodeId, node] : config.worldNodes) {
    // Progress is kept per mode, not per node: the first node of a mode sets its period and later
    // ones are passed over. EssenceMine alone starts with its period over.
    if (profile.battleModeProgress.Contains(node.battleMode)) continue;
    profile.battleModeProgress.Set(
        node.battleMode, CreateMapProgress(node, node.battleMode, node.battleMode == BattleModeType::EssenceMine, nowMs));
  }
  for (const auto& [slotId, slot] : config.battleSlots) {
    // Tested before the rotation list, so a slot with time-limited nodes gets no entry and may
    // have an empty rotation. Any other slot needs at least one rotation node, since the first is
    // taken from it.
    if (!slot.timeLimitedWorldMapNodes.empty()) continue;
    if (slot.rotationWorldMapNodes.empty()) {
      throw std::invalid_argument("mock player: battle slot " + slotId + " has no rotation nodes");
    }
    BattleSlotTO entry;
    entry.battleSlotId = slot.battleSlotId;
    entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
    profile.battleSlots.Set(slotId, entry);
  }

  player.additionalInfo = CreatePlayerAdditionalInfo(random);
  PlayerAdditionalInfoTO& info = *player.additionalInfo;
  // Comes after the assignment of additionalInfo, which would otherwise wipe the configured
  // settings.
  if (init.initPlayerSettings) info.settings = *init.initPlayerSettings;

  PlayerAdditionalCollectiblesTO& collectibles = player.additionalCollectibles.emplace();
  collectibles.unlockedIconIds = {"Crown_Close_Blue_Profile", "Crown_Dead_Grey_Profile", "Crown_Happy_Orange_Profile"};
  // Three badges to found an alliance with; the others stay locked.
  collectibles.unlockedAllianceBadgeIconIds = {"Star_Red_Profile", "Star_Blue_Profile", "Star_Green_Profile"};
  for (const auto& [iapId, bundle] : config.bundles) {
    BundleInfoTO offer;
    offer.iapId = bundle.iapId;
    offer.state = BundleState::Available;
    // The offer ends 2 h 3 min 4 s, or 7,384,000 ms, after nowMs.
    offer.availableUntilTime = nowMs + ((2 * 60 + 3) * 60 + 4) * 1000;
    collectibles.bundles.Set(bundle.iapId.value_or(std::string()), offer);
  }

  for (const auto& c : init.initCurrencies) {
    AddCurrencyToPlayer(core, c.currencyTemplateId.value_or(std::string()), c.amount);
  }
  // Set after the configured currencies so that these amounts win: 500 Coins from initCurrencies
  // would end as 19000, not 19500. Other configured ids keep their amount.
  for (const auto& [id, amount] : {std::pair<const char*, int32_t>{"Premium", 20000}, {"Coins", 19000},
                                   {"Aurexs", 18000}, {"SpellPiece", 200}, {"Keys", 2000}}) {
    AddCurrencyToPlayer(core, id, amount);
  }
  for (const char* token : {"training_camp", "easy-zen-temple-1", "easy-zen-temple-4", "easy-zen-temple-boss",
                            "easy-samsa-castle-2", "easy-samsa-castle-4", "easy-samsa-castle-boss", "easy-city-2",
                            "easy-city-4", "easy-city-boss", "easy-arena-2", "easy-arena-4", "easy-arena-boss"}) {
    profile.mapTokens.emplace_back(token);
  }

  MockQuestsProgress(player, config, nowMs);
  player.battleConnection.emplace();
  return player;
}

void MockPlayer::MockQuestsProgress(PlayerTO& player, const GameConfig& config, int64_t nowMs) {
  PlayerCoreTO& core = player.coreInfo.GetOrCreate();
  PlayerQuestsProgressTO& quests = player.questsProgress.emplace();
  core.nextQuestsResetTime = nowMs + 86'400'000;
  // Counts the repeatable quests alone, in the order of config.quests, so that order decides which
  // state each of them gets.
  int32_t repeatable = 0;
  for (const auto& [questId, quest] : config.quests) {
    if (!quest) continue;
    QuestsProgressTO progress;
    progress.questId = quest->id;
    progress.amountRequired = quest->amountRequired;
    if (quest->isOneTimeQuest) {
      progress.amount = quest->requiredCompletedQuestsToDisplay.empty() ? quest->amountRequired : 0;
    } else {
      if (repeatable <= 1) {
        // The division comes first and drops the remainder: a second quest asking for 50 gets 1 *
        // (50 / 20) = 2, and one asking for less than 20 gets 0. The first gets 0 whatever it asks
        // for.
        progress.amount = repeatable * (quest->amountRequired / 20);
      } else {
        progress.amount = quest->amountRequired;
        // The count starts at 0, so 2 to 4 have their full amount but stay unclaimed, and 5, the
        // sixth, is the first one completed.
        progress.completed = repeatable >= 5;
      }
      ++repeatable;
    }
    quests.questsProgress.Set(questId, progress);
  }
}

void MockPlayer::MockPlayerProfile(UserProfile& localPlayer, const GameConfig& config, const std::string& userName,
                                   int64_t nowMs, MockRandom& random) {
  // The player is built in full before it is assigned, so a throw for an incomplete configuration
  // leaves localPlayer as it was.
  localPlayer.player = NewLocalPlayer(config, userName, nowMs, random);
  localPlayer.playerId = userName;
}

// Shares its helpers with NewLocalPlayer but fills no battle slots, collectibles, currencies or
// quests, so callers must not count on them. Deck 0 exists but is empty, although the initial
// heroes are owned.
PlayerTO MockPlayer::CreatePlayerTO(const GameConfig& config, const std::string& userName, int64_t nowMs,
                                    MockRandom& random) {
  const trelk::gameconfig::InitPlayerConfig& init = NewPlayerConfig(config);
  PlayerTO player;
  player.playerId = userName;
  PlayerCoreTO& core = player.coreInfo.emplace();
  core.allianceId = "mockAlliance";
  core.allianceRole = AllianceRole::Member;
  player.profile = CreatePlayerProfileTO(config, 0);
  PlayerProfileTO& profile = *player.profile;
  profile.level = 1;
  profile.playerName = userName;
  profile.currentDeckIndex = 0;
  profile.decks.Set(0, HeroDeck{});
  // The league stays the one for 0 trophies.
  profile.totalTrophyScore = random.Between(0, 49);
  player.playerAlliance = CreateMockAlliance("mockAlliance", "mock");
  player.additionalInfo = CreatePlayerAdditionalInfo(random);

  PlayerHeroesTO& heroes = player.heroes.emplace();
  for (const std::string& heroId : init.initHeroes) {
    const HeroTemplate& hero = HeroOf(config, heroId);
    PlayerHeroTO owned = hero.CreateNewPlayerHero(1);
    if (hero.spellsTemplateId.empty()) throw std::invalid_argument("mock player: hero " + heroId + " has no spell");
    // Whatever spells the new hero came with give way to the first one of the template, at level
    // 1; the check above makes sure there is one.
    owned.unlockedSpells.Clear();
    PlayerHeroSpellTO spell;
    spell.spellTemplateId = hero.spellsTemplateId.front();
    spell.spellLevel = 1;
    owned.unlockedSpells.Set(hero.spellsTemplateId.front(), spell);
    owned.unlockedSkinIds.clear();
    for (const char* skin : kLookUpSkins) {
      const std::string_view text(skin);
      // The text before the first dash must equal the hero id: fatcat-brown goes to fatcat and
      // samsa-epic-purple to samsa. A hero that the table does not name ends with no skins, as the
      // list was cleared just before.
      if (text.substr(0, text.find('-')) == heroId) owned.unlockedSkinIds.emplace_back(skin);
    }
    heroes.unlockedHeroes.Set(heroId, std::move(owned));
  }
  for (const auto& [nodeId, node] : config.worldNodes) {
    if (profile.battleModeProgress.Contains(node.battleMode)) continue;
    profile.battleModeProgress.Set(node.battleMode, CreateMapProgress(node, node.battleMode, false, nowMs));
  }
  return player;
}
