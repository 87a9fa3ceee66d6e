// The mock's gacha, replay and leaderboard answers: real draws from the
// configured pools, the one stored recording, and generated leaderboards and
// replays around the local player.

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_service_detail.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/world_map.h"
#include "platform/storage/files.h"
#include "player/profile_rules.h"
#include "proto/leaderboard_messages.h"
#include "proto/replay_messages.h"
#include "proto/shop_messages.h"

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::gameconfig::BattleModeType;

namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kHourMs = 60 * kMinuteMs;

}  // namespace

// The list is built at the first call, and the returned reference stays valid for the whole run.
// CreateMockReplay picks from it with the fixed bounds 0 to 6, so the list must keep at least
// seven names; a shorter one would be read past its end.
const std::vector<std::string>& MockGameRpcService::GetMockPlayerNames() {
  // Rich text and several scripts, for the screens that show other players.
  static const std::vector<std::string> kNames = {
      "<b>NOT</b> amused",
      "Sjöbåt Kråka",
      "咖啡馆",
      "Медведь",
      "臺灣",
      "カタカナ",
      "Václavské náměstí",
      "مرحبا\u200E",
  };
  return kNames;
}

void MockGameRpcService::MockProcessInAppPurchase(BackEndServiceCommand& command) {
  tp::RespProcessInAppPurchase reply;
  reply.status = tp::ProcessInAppPurchaseRespStatus::NoError;
  AnswerPayload(command, reply);
}

// Opens one gacha: each pool makes its own draws, and all currencies and icons go into one reply.
// An absent, empty or unknown id throws. The reply is local until AnswerPayload, so a throw at a
// later pool sends nothing of the earlier ones.
void MockGameRpcService::MockPlayGatcha(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqPlayGatcha>(command);
  const trelk::gameconfig::GameConfig& config = Config();
  const auto* gacha = request.gatchaId && !request.gatchaId->empty() ? config.GatchaById(request.gatchaId) : nullptr;
  if (gacha == nullptr) throw std::invalid_argument("mock service: no gacha " + request.gatchaId.value_or("(none)"));

  tp::RespPlayGatcha reply;
  FreeGachaTO& free = reply.freeGacha.emplace();
  free.gatchaId = request.gatchaId;
  free.endTimeMS = ServerNowMs() + 90'000;

  for (const auto& pool : gacha->pools) {
    // This check also keeps the draw loop in range: with no more draws than items, candidates
    // holds at least one entry at every draw, so the upper bound given to Random is never -1. A
    // count equal to the pool size draws the whole pool; zero or less draws nothing.
    if (pool.numOfItems > static_cast<int32_t>(pool.itemPool.size())) {
      throw std::invalid_argument("mock service: gacha pool " + pool.poolName.value_or("(unnamed)") +
                                  " draws more items than it holds");
    }
    // Holds the positions in itemPool that are still free. With three items it starts as 0, 1, 2;
    // a draw at 1 takes item 1 and leaves 0, 2, so a second draw at 1 takes item 2.
    std::vector<size_t> candidates(pool.itemPool.size());
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
    for (int32_t draw = 0; draw < pool.numOfItems; ++draw) {
      // Without replacement: an item comes at most once per opening.
      const auto at = static_cast<size_t>(Random(0, static_cast<int32_t>(candidates.size()) - 1));
      const auto& item = pool.itemPool[candidates[at]];
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
      // A currency goes before an icon: an item with both gives only the currency, and one with
      // neither uses up its draw without adding to the reply.
      if (item.itemCurrencyTemplateId && !item.itemCurrencyTemplateId->empty()) {
        reply.currencies.emplace_back(*item.itemCurrencyTemplateId, item.amount);
      } else if (item.itemIcon && !item.itemIcon->empty()) {
        reply.icons.push_back(*item.itemIcon);
      }
    }
  }
  // Must see the player's stock as it was before this draw: HeroesUnlockedBy adds the drawn
  // amounts to the held ones itself, so drawn currency already credited would count twice.
  reply.newlyUnlockedHeroes = HeroesUnlockedBy(reply.currencies);
  AnswerPayload(command, reply);
}

// Walks the drawn currencies, not the heroes, so a draw without hero pieces unlocks nobody, even
// if the pieces already held would suffice.
std::vector<std::string> MockGameRpcService::HeroesUnlockedBy(const std::vector<Currency>& drawn) const {
  const trelk::gameconfig::GameConfig& config = Config();
  const PlayerTO& player = Player();
  const auto held = [&](const std::string& templateId) -> int64_t {
    const Currency* c = player.coreInfo ? player.coreInfo->currencies.Find(templateId) : nullptr;
    return c != nullptr ? c->amount : 0;
  };
  // Sums over the whole draw because two pools, or two items of one pool, can give the same
  // currency as separate entries.
  const auto drawnOf = [&](const std::string& templateId) {
    int64_t sum = 0;
    for (const Currency& c : drawn) {
      if (c.currencyTemplateId == templateId) sum += c.amount;
    }
    return sum;
  };
  const std::string unboundPieces(trelk::gameconfig::CurrencyTypeName(CurrencyType::HeroPiece));
  const std::string coins(trelk::gameconfig::CurrencyTypeName(CurrencyType::Coins));
  // As the client's rules unlock after the draw: a locked hero whose pieces,
  // held and drawn, pay its unlock, once, at its first entry.
  std::vector<std::string> unlocked;
  for (const Currency& c : drawn) {
    const auto* currency = config.currencies.Find(c.currencyTemplateId.value_or(""));
    if (currency == nullptr || currency->currencyType != CurrencyType::HeroPiece) continue;
    const std::string hero = currency->bindToTemplateId.value_or(std::string());
    const auto* heroTemplate = config.HeroById(hero);
    if (heroTemplate == nullptr || std::find(unlocked.begin(), unlocked.end(), hero) != unlocked.end()) continue;
    if (player.heroes && player.heroes->GetUnlockedHeroByTemplateId(hero) != nullptr) continue;
    const auto* row = config.GetHeroLevelUpMatrix(heroTemplate->rank, 1);
    if (row == nullptr || config.GetHeroLevelTemplate(hero, 1) == nullptr) continue;
    // Pieces bound to the hero and unbound ones count together. If the row asks for 10, then 4
    // held and 3 drawn of the hero's own with 2 held and 1 drawn unbound make exactly 10, which is
    // enough; held and drawn coins must cover the cost as well.
    const int64_t pieces = held(*c.currencyTemplateId) + drawnOf(*c.currencyTemplateId) + held(unboundPieces) +
                           drawnOf(unboundPieces);
    if (pieces >= row->piecesRequired && held(coins) + drawnOf(coins) >= row->cost) unlocked.push_back(hero);
  }
  return unlocked;
}

std::vector<PlayerInfoTO> MockGameRpcService::GetMockPlayersLeaderBoard(const std::string& prefix, int32_t rows) {
  const PlayerTO& player = Player();
  // 20 is the score of the lowest generated card, so the local player joins only with more than
  // that; at exactly 20, or without a profile, the board is all generated.
  const bool own = player.profile && player.profile->totalTrophyScore > 20;
  std::vector<PlayerInfoTO> cards;
  const int32_t generated = own ? rows - 1 : rows;
  for (int32_t i = 0; i < generated; ++i) {
    PlayerInfoTO card;
    card.playerId = prefix + " player name " + std::to_string(i + 1);
    card.name = card.playerId;
    card.trophyCount = 20 + 10 * i;
    card.level = (i + 1) / 2 + 1;
    cards.push_back(std::move(card));
  }
  if (own) cards.push_back(PlayerProfileService().CreatePlayerInfoTO(*player.profile, LocalPlayer().playerId));
  // The generated cards are in ascending order until here. The sort is stable and the player's
  // card was added last, so on a tie the player stands below the generated card: with 3 rows, a
  // player card of 30 ends second, after the generated 30 and before the 20.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const PlayerInfoTO& a, const PlayerInfoTO& b) { return a.trophyCount > b.trophyCount; });
  return cards;
}

void MockGameRpcService::MockHallOfFame(BackEndServiceCommand& command) {
  tp::RespGetHallOfFame reply;
  const int64_t now = ServerNowMs();
  for (int32_t h = 0; h < 3; ++h) {
    HallOfFameTO hall;
    hall.leaderboard.emplace().players = GetMockPlayersLeaderBoard("hall", 3);
    // One clock reading serves all three halls, so they lie exactly one hour apart: now, one hour
    // ago and two hours ago.
    hall.storedTime = now - h * kHourMs;
    reply.hallsOfFame.push_back(std::move(hall));
  }
  AnswerPayload(command, reply);
}

namespace {

// Positions count from 1. A player who is not on the board, or has no id, is placed ten below its
// end, so a board of 3 rows gives 13.
int32_t PositionOf(const std::vector<PlayerInfoTO>& rows, const std::optional<std::string>& playerId) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (playerId && rows[i].playerId == playerId) return static_cast<int32_t>(i) + 1;
  }
  return static_cast<int32_t>(rows.size()) + 10;
}

}  // namespace

void MockGameRpcService::MockGlobalBestTrophiesLeaderboard(BackEndServiceCommand& command) {
  tp::RespGetGlobalBestTrophyLeaderBoard reply;
  LeaderBoardTO& board = reply.leaderBoard.emplace();
  // The countdown is 38 h 18 min 20 s, or 137,900,000 ms, counted from the time of the request, so
  // asking again starts it anew.
  board.nextResetTime = ServerNowMs() + ((38 * 60 + 18) * 60 + 20) * 1000;
  board.players = GetMockPlayersLeaderBoard("global", kLeaderboardRows);
  reply.playerPosition = PositionOf(board.players, LocalPlayer().playerId);
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockGetLeagueLeaderboard(BackEndServiceCommand& command) {
  tp::RespGetLeagueLeaderboard reply;
  LeaderBoardTO& board = reply.leaderboard.emplace();
  board.nextResetTime = ServerNowMs() + ((38 * 60 + 18) * 60 + 20) * 1000;
  board.players = GetMockPlayersLeaderBoard("League", kLeaderboardRows);
  reply.playerPosition = PositionOf(board.players, LocalPlayer().playerId);
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockSaveBattle(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqRecordBattle>(command);
  if (!request.recording) return;
  // The file the replay handler reads: one folder, one name.
  services_.files->WriteBytes(ReplayPath(),
                              std::span<const uint8_t>(request.recording->data(), request.recording->size()));
}

// The request is not read, so every replay id gets the same stored recording. While no file
// exists, the reply goes out with its recording unset.
void MockGameRpcService::MockGetReplay(BackEndServiceCommand& command) {
  tp::RespGetReplay reply;
  const std::string path = ReplayPath();
  if (services_.files->FileExists(path)) reply.recording = services_.files->ReadBytes(path);
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockListAllRecentReplays(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqListRecentAllPlayersReplays>(command);
  tp::RespListRecentAllPlayersReplays reply;
  reply.replayInfos = GetMockPlayerReplays(request.maxNumberOfReplays, request.battleModeType);
  AnswerPayload(command, reply);
}

std::vector<BattleReplayInfo> MockGameRpcService::GetMockPlayerReplays(int32_t maximum, BattleModeType mode) {
  // A maximum of 1 or less gives no replay and avoids a reversed range for Random; otherwise at
  // most maximum - 1 come back, so 10 gives 0 to 9.
  const int32_t n = maximum <= 1 ? 0 : Random(0, maximum - 1);
  std::vector<BattleReplayInfo> out;
  // k runs down because a higher k ended longer ago, so the list goes from the oldest replay to
  // the newest, with ids such as 3, 2, 1.
  for (int32_t k = n; k >= 1; --k) {
    // A mode without a world-map node has no replay to show: it is left out
    // rather than listed empty.
    if (auto replay = CreateMockReplay(std::to_string(k), k, mode)) out.push_back(std::move(*replay));
  }
  return out;
}

std::optional<BattleReplayInfo> MockGameRpcService::CreateMockReplay(const std::string& replayId, int32_t k,
                                                                     BattleModeType mode) {
  const trelk::gameconfig::GameConfig& config = Config();
  const trelk::gameconfig::WorldMapNode* node = nullptr;
  // The first node of the mode, in the order of worldNodes, serves all its replays. Finding none
  // is a normal outcome, while a node whose level or map is missing throws.
  for (const auto& [id, candidate] : config.worldNodes) {
    if (candidate.battleMode == mode) {
      node = &candidate;
      break;
    }
  }
  if (node == nullptr) return std::nullopt;

  BattleReplayInfo replay;
  replay.replayId = replayId;
  replay.playerId = LocalPlayer().playerId;
  replay.mapLevelTemplateId = node->mapLevelTemplateId;
  replay.worldMapNodeId = node->id;
  trelk::model::BattleResultTO& result = replay.result.emplace();
  result.isVerified = true;

  const auto* level = config.GetMapLevelById(node->mapLevelTemplateId);
  if (level == nullptr) {
    throw std::invalid_argument("mock service: no map level " + node->mapLevelTemplateId.value_or("(none)"));
  }
  const auto* map = config.MapById(level->mapId);
  if (map == nullptr) throw std::invalid_argument("mock service: no map " + level->mapId.value_or("(none)"));
  const auto teams = map->GetPlayerTeams();
  std::vector<int32_t> teamIds;
  for (const auto& [teamId, members] : teams) teamIds.push_back(teamId);
  // Sorted so that the players are listed by ascending team id, whatever order the team map is
  // walked in.
  std::sort(teamIds.begin(), teamIds.end());

  const std::vector<std::string>& names = GetMockPlayerNames();
  for (const int32_t teamId : teamIds) {
    const std::vector<int32_t>& members = *teams.Find(teamId);
    for (size_t p = 0; p < members.size(); ++p) {
      const int32_t m = members[p];
      // The last name is never drawn.
      replay.players.push_back(CreateBattlePlayerInit(m, teamId, names[static_cast<size_t>(Random(0, 6))]));
      trelk::model::BattlePlayerResultTO row;
      row.mappedPlayerId = m;
      result.results.push_back(row);
      trelk::model::BattlePlayerRankTO rank;
      rank.mappedPlayerId = m;
      // The first member of each team is its MVP, losing teams included.
      rank.isMVP = p == 0;
      result.rankings.push_back(rank);
    }
  }
  if (!teamIds.empty()) {
    result.winnerTeamId = teamIds[static_cast<size_t>(Random(0, static_cast<int32_t>(teamIds.size()) - 1))];
    result.winnerIds = *teams.Find(result.winnerTeamId);
  }
  // The first four replays lie half an hour apart, later ones twelve hours: k = 1 ended 11 s ago,
  // k = 2 30 min 11 s, k = 4 90 min 11 s, and k = 5 jumps to 60 h 11 s. The span must grow with k
  // to keep the list of GetMockPlayerReplays in order of age.
  const int64_t span = k <= 4 ? (int64_t{k} - 1) * 30 * kMinuteMs + 11'000 : int64_t{k} * 12 * kHourMs + 11'000;
  replay.battleEndTime = ServerNowMs() - span;
  return replay;
}

trelk::model::BattlePlayerInitTO MockGameRpcService::CreateBattlePlayerInit(int32_t mappedPlayerId, int32_t teamId,
                                                                            const std::string& playerName) {
  trelk::model::BattlePlayerInitTO init;
  init.id = "Mock player " + std::to_string(mappedPlayerId);
  init.mappedPlayerId = mappedPlayerId;
  init.teamId = teamId;
  init.playerName = playerName;
  const auto& icons = Config().playerIcons;
  // With a single icon the bound size - 2 would be -1, so below two icons the icon id stays unset.
  if (icons.size() >= 2) {
    // The last icon is never drawn.
    const int32_t at = Random(0, static_cast<int32_t>(icons.size()) - 2);
    int32_t i = 0;
    for (const auto& [iconId, icon] : icons) {
      if (i++ == at) {
        init.playerProfileIconId = iconId;
        break;
      }
    }
  }
  init.initDeckHeros = GetMockHeroes();
  return init;
}

std::vector<trelk::model::BattlePlayerInitHeroTO> MockGameRpcService::GetMockHeroes() {
  // A fraction below 0.4 gives one or two heroes, any other three; the loop below stops earlier
  // when the configuration has fewer player heroes.
  const int32_t count = services_.random->Fraction() < 0.4 ? Random(1, 2) : 3;
  std::vector<const trelk::gameconfig::HeroTemplate*> pool;
  for (const auto& [id, hero] : Config().heroes) {
    if (hero.isPlayerHero) pool.push_back(&hero);
  }
  std::vector<trelk::model::BattlePlayerInitHeroTO> out;
  for (int32_t i = 0; i < count && !pool.empty(); ++i) {
    const auto at = static_cast<size_t>(Random(0, static_cast<int32_t>(pool.size()) - 1));
    const trelk::gameconfig::HeroTemplate& hero = *pool[at];
    // Removing the drawn hero keeps it from appearing twice in one deck. The reference above
    // points into the configuration, not into pool, so it stays valid.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    trelk::model::BattlePlayerInitHeroTO entry;
    entry.heroTemplateId = hero.id;
    entry.level = 1;
    entry.spellLevel = 1;
    entry.stars = hero.rank;
    if (!hero.skinIds.empty() && services_.random->Fraction() < 0.6) {
      entry.skinId = hero.skinIds[static_cast<size_t>(Random(0, static_cast<int32_t>(hero.skinIds.size()) - 1))];
    }
    out.push_back(std::move(entry));
  }
  return out;
}

NotificationTO MockGameRpcService::CreateLeaderboardRewardsNotification(const std::string& id) {
  NotificationTO n;
  n.notificationType = NotificationType::LeaderboardRewards;
  n.notificationId = id;
  LeaderboardRewardsNotificationTO& rewards = n.leaderboardRewardsNotificationTO.emplace();
  SpecialIconInfo& icon = rewards.iconInfo.emplace();
  icon.icon = LeaderboardChampion::LastLeagueSeasonSecond;
  icon.expiryTime = DeviceNowMs() + 5 * kMinuteMs;
  rewards.gachaId = "example-leaderboard-2nd";
  rewards.position = 2;
  return n;
}

// Uses the same notification type as the leaderboard rewards; the champion icon tells them apart,
// and neither a gacha id nor an expiry time is set.
NotificationTO MockGameRpcService::CreateHallOfFameNotification(const std::string& id) {
  NotificationTO n;
  n.notificationType = NotificationType::LeaderboardRewards;
  n.notificationId = id;
  LeaderboardRewardsNotificationTO& rewards = n.leaderboardRewardsNotificationTO.emplace();
  rewards.iconInfo.emplace().icon = LeaderboardChampion::HallOfFameSecond;
  rewards.position = 2;
  return n;
}
