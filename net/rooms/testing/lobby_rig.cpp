/*
 * Builds the world the lobby tests run in: a configuration, a player with decks and balances, and
 * the bundle of services the flows are given. The constructor fills that bundle before it installs
 * the two dialog factories, which read it when a dialog is opened. The screens then hold each flow
 * through a pointer whose deleter destroys the scene object, so closing a dialog from a test ends
 * its flow. Tests move time on with Run and look at the open flows through the accessors.
 */
#include "net/rooms/testing/lobby_rig.h"

#include <utility>

#include "player/testing/rules_fixture.h"

namespace rooms::testing {

using trelk::game::model::BattleParticipantTO;
using trelk::game::model::Currency;
using trelk::game::model::PlayerTO;
using namespace trelk::gameconfig;

// An absent key gives kInvalidText, while a key without a set text comes back in brackets, so a
// test can check which key was asked for.
std::string MapTexts::GetTranslation(const std::optional<std::string>& key) const {
  if (!key) return kInvalidText;
  auto it = texts.find(*key);
  return it == texts.end() ? "[" + *key + "]" : it->second;
}

namespace {
// Each map gets exactly one level, named after it: "arena" gives "arena-1". AddNode must be passed
// that same text.
void AddMap(GameConfig& c, const std::string& id, int32_t players, MatchMakingType type, bool solo) {
  MapTemplate map;
  map.id = id;
  map.playerCount = players;
  map.matchMakingType = type;
  map.isSinglePlayerMap = solo;
  c.maps.Add(id, map);
  MapLevelTemplate level;
  level.levelId = id + "-1";
  level.mapId = id;
  c.mapLevels.Add(*level.levelId, level);
}

void AddNode(GameConfig& c, const std::string& id, const std::string& level, BattleModeType mode) {
  WorldMapNode node;
  node.id = id;
  node.mapLevelTemplateId = level;
  node.battleMode = mode;
  c.worldNodes.Add(id, node);
}
}  // namespace

GameConfig LobbyConfig() {
  GameConfig c = trelk::game::model::fixture::RulesConfig();
  AddMap(c, "arena", 4, MatchMakingType::ExactNumOfPlayers, false);
  AddMap(c, "coop", 4, MatchMakingType::MaxNumOfPlayers, false);
  AddMap(c, "solo", 1, MatchMakingType::ExactNumOfPlayers, true);
  AddNode(c, "node-arena", "arena-1", BattleModeType::DeathMatch);
  AddNode(c, "node-coop", "coop-1", BattleModeType::Coop);
  AddNode(c, "node-solo", "solo-1", BattleModeType::PvELevel);
  auto& root = c.root.GetOrCreate();
  root.battleConfig.GetOrCreate().maxNumberHeroesPerDeck = 3;
  auto& bots = root.botsConfig.GetOrCreate();
  bots.secondsToWaitBeforeAddingSecondBot = 4;
  bots.secondsToWaitBeforeAddingThirdBot = 6;
  root.maxReplays = 10;
  root.battleModeIdsWithReplays = {"DeathMatch", "Coop", "NoSuchMode"};
  return c;
}

// Relies on RulesPlayer filling profile and coreInfo, which are dereferenced here. The current
// deck index must match the index the deck is added under, 0 in both places.
PlayerTO LobbyPlayer() {
  PlayerTO p = trelk::game::model::fixture::RulesPlayer();
  p.playerId = kLocalPlayerId;
  trelk::game::model::HeroDeck deck;
  deck.deckIndex = 0;
  deck.heroes = {"knight"};
  p.profile->decks.Add(0, deck);
  p.profile->currentDeckIndex = 0;
  auto& wallet = p.coreInfo->currencies;
  // The two skin piece balances differ so that a test can tell which one paid: a cost of 4
  // SkinPieceknightGold leaves that balance at 10 and takes SkinPiece from 50 to 46.
  for (const auto& [id, amount] :
       std::vector<std::pair<std::string, int32_t>>{{"Coins", 100}, {"SkinPiece", 50}, {"SkinPieceknightGold", 10}}) {
    wallet.Add(id, Currency(id, amount));
  }
  return p;
}

BattleParticipantTO Participant(const std::string& id, int32_t team, bool bot) {
  BattleParticipantTO p;
  p.playerId = id;
  p.teamId = team;
  p.isBot = bot;
  return p;
}

LobbyRig::LobbyRig(bool realDialogs) : config(LobbyConfig()) {
  f.context.client.SetGameConfig(&config);
  UserProfile& profile = f.context.client.profile;
  profile.SetPlayer(LobbyPlayer());
  // The profile carries the id beside the player's own copy; both have to name the same player.
  profile.playerId = kLocalPlayerId;
  profile.isOnline = true;
  services.rpc = f.service;
  services.notifications = &f.context.notifications;
  services.client = &f.context.client;
  services.serverTime = &f.context.serverTime;
  services.buildConfig = &build;
  services.rpcConfig = &rpcConfig;
  services.texts = &texts;
  services.screens = &screens;
  services.sessions = &sessions;
  // The flows share this task host with whatever else a test starts on it, and the destructor
  // stops everything left there.
  services.tasks = &f.engine.engine.FreeTasks();
  services.analytics = &analytics;
  platform.analytics.StartSdk("key", "collect", "engage", kLocalPlayerId);
  // Without factories the screens fall back to recording dialogs, and Lobby() and Room() return
  // null.
  if (!realDialogs) return;
  // Closing a dialog destroys its scene object, as the root UI does.
  auto& engine = f.engine.engine;
  screens.makeWaitingDialog = [this, &engine]() -> std::shared_ptr<IWaitingForPlayersDialog> {
    auto& object = engine.CreateObject(kWaitingDialogId);
    LobbyFlow& flow = object.AddComponent<LobbyFlow>(services);
    // The scene object owns the flow, so the deleter must not delete the flow itself; it destroys
    // the object instead.
    return std::shared_ptr<IWaitingForPlayersDialog>(&flow, [&object](IWaitingForPlayersDialog*) { object.Destroy(); });
  };
  screens.makeRoomDialog = [this, &engine]() -> std::shared_ptr<IMatchmakingRoomDialog> {
    auto& object = engine.CreateObject(kRoomDialogId);
    RoomFlow& flow = object.AddComponent<RoomFlow>(services);
    return std::shared_ptr<IMatchmakingRoomDialog>(&flow, [&object](IMatchmakingRoomDialog*) { object.Destroy(); });
  };
}

LobbyRig::~LobbyRig() {
  // The flows leave the notification repository while it is still there.
  screens.CloseAllDialogs();
  f.engine.engine.FreeTasks().StopAllTasks();
  // The last frame runs while the configuration, screens and services still exist, since members
  // are destroyed only after this body.
  f.Frame();
}

LobbyFlow* LobbyRig::Lobby() { return dynamic_cast<LobbyFlow*>(screens.GetWaitingDialog()); }
RoomFlow* LobbyRig::Room() { return dynamic_cast<RoomFlow*>(screens.GetRoomDialog()); }

// Returns the stored connection itself, not a copy, so tests can preset fields and later see what
// the lobby wrote.
trelk::game::model::PlayerBattleConnectionTO& LobbyRig::Connection() {
  return *BattleConnectionOf(Profile());
}

void LobbyRig::Run(double seconds) {
  // Adding 0.5 before the cut rounds to the nearest frame: a quotient of 29.9999 gives 30 frames,
  // not 29. Less than half a frame runs none.
  const int frames = static_cast<int>(seconds / net::backend_testing::BackendFixture::kFrameSeconds + 0.5);
  for (int i = 0; i < frames; ++i) {
    f.WaitForWire();
    f.Frame();
  }
}

}  // namespace rooms::testing
