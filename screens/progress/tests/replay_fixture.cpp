/*
 * Builds the scene the replay tests run in: a configuration turned into a dialog scene, a
 * recording backend bound to it, and helpers that make replays, open the popup, answer its request
 * and read the rows back. A test usually calls Open, which leaves a list request waiting, then
 * Answer, and then steps the scene until the rows stand. Open and ShownIds go through Popup, which
 * looks in the top frame at each call, so the result follows the scene's present state. Popup and
 * Answer throw when the popup or the request they need is absent.
 */
#include "screens/progress/tests/replay_fixture.h"

#include <stdexcept>
#include <utility>

#include "gameconfig/game_config.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "wiring/client_types.h"

namespace replay_testing {

using trelk::game::model::BattleReplayInfo;
using trelk::gameconfig::BattleModeType;

// 1 June 2026, UTC.
constexpr int64_t kPresentMs = 1780272000000;

namespace {

dialogs_testing::DialogSceneSetup SetupOf(const trelk::gameconfig::GameConfig& content) {
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // A label without a translation gets no entry at all, rather than an empty text.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

}  // namespace

dialogs_testing::DialogSceneSetup ReplaySetup() {
  // Built at the first call and kept for the whole run; the client types are registered before the
  // content is built.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->battleModeIdsWithReplays = {"EssenceMine", "Lives", "Coop"};
    c.root->maxReplays = 100;
    return c;
  }();
  return SetupOf(content);
}

dialogs_testing::DialogSceneSetup BuiltInReplaySetup() {
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    return trelk::content::BuildGameConfig();
  }();
  return SetupOf(content);
}

trelk::model::BattlePlayerInitTO Player(const std::string& name, int32_t team, std::vector<std::string> heroes) {
  trelk::model::BattlePlayerInitTO p;
  p.id = name;
  p.playerName = name;
  p.teamId = team;
  for (std::string& h : heroes) {
    trelk::model::BattlePlayerInitHeroTO hero;
    hero.heroTemplateId = std::move(h);
    hero.level = 1;
    p.initDeckHeros.push_back(std::move(hero));
  }
  return p;
}

ReplayScene::ReplayScene() : ReplayScene(ReplaySetup()) {}

ReplayScene::ReplayScene(dialogs_testing::DialogSceneSetup setup) : scene(std::move(setup)) {
  trelk::templates::RegisterBuiltInTemplates(scene.templates);
  scene.context->BindGameRpcService(&rpc);
  // The server's clock in the present: ages are shown only after 2009.
  common::ServerTime& clock = scene.context->serverTime;
  // NowMs already counts the present offset, so adding the difference lands on kPresentMs whatever
  // the offset was: a clock at 1000 gets kPresentMs - 1000 more.
  clock.serverTimeMsOffset += kPresentMs - clock.NowMs();
}

// rpc is declared after scene and so is destroyed before it; the context has to let go of it
// first.
ReplayScene::~ReplayScene() { scene.context->UnbindGameRpcService(); }

BattleReplayInfo ReplayScene::Replay(const std::string& id, const std::string& node, int64_t endTime,
                                     std::vector<trelk::model::BattlePlayerInitTO> players) {
  BattleReplayInfo info;
  info.replayId = id;
  info.worldMapNodeId = node;
  info.battleEndTime = endTime;
  const auto* found = scene.context->GetGameConfig()->GetWorldMapNodeById(node);
  // An unknown node leaves the level unset instead of failing, so a test can make such a replay on
  // purpose.
  if (found != nullptr) info.mapLevelTemplateId = found->mapLevelTemplateId;
  info.players = std::move(players);
  // An empty list stands for this default pair. A test that wants no players clears them on the
  // result.
  if (info.players.empty()) info.players = {Player("Ada", 1), Player("Bo", 2)};
  return info;
}

ReplayPopup& ReplayScene::Open(BattleModeType mode) {
  scene.root->ShowPopup<ReplayPopup>(ReplayPopup::kTemplatePath, [mode](ReplayPopup* p) { p->Init(mode); });
  scene.Step(30);
  return Popup();
}

ReplayPopup& ReplayScene::Popup() {
  PopUpDialog* frame = scene.root->GetTopLevelFrame();
  auto* popup = frame != nullptr ? dynamic_cast<ReplayPopup*>(frame->GetCurrentPopup()) : nullptr;
  if (popup == nullptr) throw std::logic_error("no replay popup");
  return *popup;
}

ReplayScrollItem& ReplayScene::LoneRow() {
  TemplateRef t = scene.context->templatePool->LoadTemplate("UI/Replay/ReplayScrollItem");
  auto* row = t->Instantiate(scene.dialogs).GetComponent<ReplayScrollItem>();
  row->InitDependencies(*scene.context);
  return *row;
}

void ReplayScene::Answer(const std::vector<BattleReplayInfo>& replays) {
  trelk::game::proto::RespListRecentAllPlayersReplays reply;
  reply.replayInfos = replays;
  if (!rpc.AnswerWith(reply)) throw std::logic_error("no list request waits");
  scene.Step(2);
}

std::vector<std::string> ReplayScene::ShownIds() {
  std::vector<std::string> ids;
  const auto* rows = Popup().rows();
  if (rows == nullptr) return ids;
  for (ReplayScrollItem* row : rows->items()) {
    // The list also holds rows that are hidden, for instance while loading, so the active state
    // decides what counts as shown.
    if (row != nullptr && row->Object().ActiveInHierarchy()) ids.push_back(row->replay().replayId.value_or(""));
  }
  return ids;
}

}  // namespace replay_testing
