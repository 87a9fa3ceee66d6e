/*
 * Connects players to the loopback server and decides when their traffic has come to rest.
 * AddPlayer points a session at the server's TCP or UDP port and has the server's counters noted
 * at each new session. Frame moves the shared clock, the engine loop and the server's pushes, in
 * that order. Settle builds on two tests: Quiet compares what was sent with what has arrived on
 * both sides, and Busy asks whether a transport still has tasks running.
 */
#include "battleclient/testing/session_net.h"

#include <utility>

#include "battleclient/transport/battle_transport.h"
#include "foundation/protobuf/message.h"
#include "net/testing/wait.h"

namespace battleclient::testing {

namespace sim = trelk::simulation;

// The bytes are taken after the logic has run, so they hold the tick's result. Writing by tick
// number lets a re-simulated tick replace its earlier entry.
void StateWatch::RunTick(sim::BattleModel& m, trelk::model::BattleOngoingTO& p, sim::ActionEventQueue& q) {
  logic_.RunTick(m, p, q);
  if (states_) (*states_)[p.tickNum] = protobuf::MessageWriter::ToBytes(p);
}

// The global services point at members of this object, so a player must stay at one address for as
// long as its sessions live. The host is made last, once the services it hands to sessions are
// filled in.
SessionPlayer::SessionPlayer(platform::engine::Engine& engine, RigClock& clock, int32_t mappedId_,
                             std::string playerId_, std::shared_ptr<trelk::gameconfig::GameConfig> config,
                             BattleSessionConfig build, bool keepStates)
    : mappedId(mappedId_), playerId(std::move(playerId_)), serverTime(clock) {
  tickets.ticket = "login-" + std::to_string(mappedId);
  tickets.battleTicket = TicketOf(mappedId);
  global.serverTime = &serverTime;
  global.deviceClock = &clock;
  global.ticketService = &tickets;
  global.localPlayer.playerId = playerId;
  global.localPlayer.isOnline = true;
  global.buildConfig = std::move(build);
  global.presentation = &presentation;
  global.backend = &backend;
  host = std::make_unique<SessionHost>(engine, global, std::move(config));
  // Puts a StateWatch between the simulator and its logic. The simulator gets a raw pointer, so
  // the watches are kept for the player's lifetime; with keepStates off they only forward.
  host->onSimulator = [this, keepStates](BattleSimulator& s, BattleManager&) {
    watches.push_back(std::make_unique<StateWatch>(s.Logic(), keepStates ? &states : nullptr));
    s.tickRunner = watches.back().get();
  };
}

BattleContext* SessionPlayer::Context() const {
  BattleManager* m = Manager();
  return m ? m->battleContext : nullptr;
}

sim::BattleModel* SessionPlayer::Model() const {
  BattleManager* m = Manager();
  return m ? m->battleModel.get() : nullptr;
}

SessionNet::SessionNet(BattleServerScript script, std::vector<int32_t> ids) {
  server = std::make_unique<LoopbackBattleServer>([this] { return clock.UtcNowMs(); }, std::move(script),
                                                  std::move(ids));
}

SessionNet::~SessionNet() {
  // The sessions go first: their destruction still reads the players'
  // services.
  for (auto& p : players) p->host.reset();
  // The zero-time step sits between the two resets so that the engine can finish off the destroyed
  // sessions while the players still exist.
  engine.engine.Step(platform::engine::Nanos{0});
  players.clear();
  server.reset();
}

SessionPlayer& SessionNet::AddPlayer(RigTransport transport, int32_t mappedId, std::string playerId,
                                     std::shared_ptr<trelk::gameconfig::GameConfig> config, bool keepStates) {
  BattleSessionConfig build;
  build.battleNetConfig.host = "127.0.0.1";
  build.battleNetConfig.isTcp = transport == RigTransport::Tcp;
  // UDP has a port for each player, while TCP players share one.
  build.battleNetConfig.port = transport == RigTransport::Udp ? server->UdpPort(mappedId) : server->TcpPort();
  build.rpcServiceConfig.RequestTaskInterval = 0.01f;
  build.battlePingTimes = 3;
  build.battlePingDurationMS = 200;
  build.quadTreeDefaultCapacity = 8;
  build.isProduction = false;
  players.push_back(std::make_unique<SessionPlayer>(engine.engine, clock, mappedId, std::move(playerId),
                                                    std::move(config), std::move(build), keepStates));
  // The players are held by unique_ptr, so this reference, which the callback below captures,
  // survives later additions to the vector.
  SessionPlayer& p = *players.back();
  // A new session has sent nothing yet; what the server exchanged with the
  // old one is done.
  p.host->onSession = [this, &p](BattleManager&) {
    p.receivedBase = server->Received(p.mappedId);
    p.sentBase = server->SentTo(p.mappedId);
  };
  return p;
}

void SessionNet::Frame(int64_t ms) {
  // The clock moves before the loop, so code run in this frame already reads the new time; 50 ms
  // becomes a step of 0.05 s. Pushes go out last and are left for a later step to pick up.
  clock.AdvanceMs(ms);
  engine.loop.Step(static_cast<double>(ms) / 1000.0);
  if (pump) server->Pump();
}

// The server's counters run over all of a player's sessions, the client's over the current one,
// hence the bases. With a base of 10 and 4 requests prepared, the server must have received 14.
// Players without a complete session don't hold up the result.
bool SessionNet::Quiet() {
  for (const auto& p : players) {
    BattleManager* m = p->Manager();
    if (!m || !m->battleRpcService || !m->rpcServiceManager) continue;
    // A TCP session's first connection comes in its own time.
    auto* tcp = dynamic_cast<BattleRpcServiceTcpManager*>(m->rpcServiceManager);
    // The cast gives null for other transports. A session that has left or begun a rejoin may stay
    // unconnected, so it isn't waited for.
    if (tcp && !m->left && !m->rejoinStarted && tcp->rpcService && !tcp->rpcService->IsConnected()) return false;
    const int64_t prepared = m->battleRpcService->traffic.prepared;
    const int64_t delivered = m->battleRpcService->traffic.replies + m->rpcServiceManager->PushFrames();
    if (server->Received(p->mappedId) - p->receivedBase < prepared) return false;
    if (delivered < server->SentTo(p->mappedId) - p->sentBase) return false;
  }
  return true;
}

bool SessionNet::Busy() const {
  for (const auto& p : players) {
    BattleManager* m = p->Manager();
    if (m && m->rpcServiceManager && !m->left && m->rpcServiceManager->RunningTaskCount() > 0) return true;
  }
  return false;
}

// Zero-time frames until quiet; then, while requests wait for their turn
// (TCP sends one at a time), frames of game time and the same again.
bool SessionNet::Settle() {
  const auto quiet = [this] {
    engine.engine.Step(platform::engine::Nanos{0});
    return Quiet();
  };
  if (!net::testing::WaitUntil(quiet)) return false;
  // At most 200 frames, or 10 s of game time at the default 50 ms; requests still running after
  // that make the result false.
  for (int i = 0; i < 200 && Busy(); ++i) {
    Frame();
    if (!net::testing::WaitUntil(quiet)) return false;
  }
  return !Busy();
}

// Prints the counts that Quiet compares, so a failed Settle shows which player and which direction
// fell short.
std::string SessionNet::Describe() {
  std::string out;
  for (const auto& p : players) {
    BattleManager* m = p->Manager();
    out += "player " + std::to_string(p->mappedId) + ":";
    if (!m || !m->battleRpcService) {
      out += " no session\n";
      continue;
    }
    out += " received " + std::to_string(server->Received(p->mappedId) - p->receivedBase) + " of " +
           std::to_string(m->battleRpcService->traffic.prepared) + ", delivered " +
           std::to_string(m->battleRpcService->traffic.replies + m->rpcServiceManager->PushFrames()) + " of " +
           std::to_string(server->SentTo(p->mappedId) - p->sentBase) + ", tasks " +
           std::to_string(m->rpcServiceManager->RunningTaskCount()) + "\n";
  }
  return out;
}

trelk::game::proto::RespGetBattle SessionNet::ServerBattle(const trelk::model::BattleTO& initial) {
  return server->BackendCopy(initial);
}

}  // namespace battleclient::testing
