// The battle result screen over its ended battle: waiting for the backend's
// word, a won battle with its coins, keys, trophies and two heroes' pieces
// once the counters have run, a lost one, and a result the backend never
// confirmed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "battleclient/session/offline_ports.h"
#include "gameconfig/game_config.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/present/frame.h"
#include "platform/world/world_pass.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/heroes/hero_display.h"

namespace trelk::tour {

namespace {

namespace tp = trelk::game::proto;
using trelk::game::model::Currency;
using trelk::model::BattleResultTO;
using trelk::model::BattleRewardType;

// A backend that has not answered yet.
class SilentBackend final : public IBattleBackend {
 public:
  // The callback is dropped without being called, here and in both verify methods, so whoever
  // asked stays in its waiting state for as long as the scene runs.
  void SendBattleReady(const tp::ReqBattleReady&, std::function<void(tp::BattleReadyRespStatus)>) override {}
  void VerifyBattleResult(const tp::ReqVerifyBattleResult&,
                          std::function<void(const std::optional<tp::RespVerifyBattleResult>&)>) override {}
  void VerifySinglePlayerBattleResult(
      const tp::ReqVerifySinglePlayerBattleResult&,
      std::function<void(const std::optional<tp::RespVerifySinglePlayerBattleResult>&)>) override {}
  void Poll() override {}
  void SetSilentMode(bool) override {}
};

// Waiting gets the backend that never answers. The other three get the recording backend, and of
// those only Won and Lost have their result marked verified and receive rewards. Unverified
// differs from Lost in just these two points, since both are built as a defeat.
enum class Case { Waiting, Won, Lost, Unverified };

struct Shot {
  const char* name;
  Case kind;
};

// The local player owns the heroes of the battle's deck, with some pieces of
// each toward the next level; the battle's configuration has their pieces.
std::vector<std::string> PrepareHeroes(hud_testing::HudScene& scene) {
  std::vector<std::string> heroes;
  UserProfile& player = scene.dialogs.player;
  auto& model = scene.Model();
  // The players are taken by reference because the local one's entry is rewritten in place. Giving
  // it the profile's playerId ties the battle's player to the owner of the heroes and currencies
  // added below.
  for (auto& p : model.battle.initSettings->players) {
    if (p.mappedPlayerId != model.localMappedPlayerId) continue;
    p.id = player.playerId;
    p.playerName = "You";
    // A deck hero without a template id goes into the list as an empty string, so the list keeps
    // one entry per deck hero.
    for (const auto& h : p.initDeckHeros) heroes.push_back(h.heroTemplateId.value_or(""));
  }
  auto& owned = player.player->heroes.GetOrCreate();
  auto& config = *scene.Context().battleRepositoryFactory->battleConfigHandler->config;
  // The starting count drops by three from one hero to the next: the first owns 4 pieces and the
  // second 1, so the two heroes rewarded after a win start from different points.
  int pieces = 4;
  for (const std::string& id : heroes) {
    trelk::game::model::PlayerHeroTO hero;
    hero.heroTemplateId = id;
    hero.level = 1;
    owned.unlockedHeroes.Add(id, hero);
    // The built-in content's pieces of the hero.
    const std::string piece = "HeroPiece" + id;
    // The currency key is "HeroPiece" followed by the hero's id. The rewards of the won battle
    // build their keys the same way, and the two must match for the gained pieces to be counted
    // toward the hero owned here.
    player.player->coreInfo->currencies.Add(piece, Currency(piece, pieces));
    pieces -= 3;
  }
  player.player->profile.GetOrCreate().totalTrophyScore = 140;
  // The heroes' models, as the home screen's pool holds them.
  GlobalContext& global = *scene.dialogs.context;
  templates::RegisterHeroModelTemplates(scene.dialogs.templates, config);
  // The view service is built on the pool, so the pool has to exist first, and the pool draws on
  // the same source that the scene uses for its templates.
  global.heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.dialogs.source);
  global.playerViewService = std::make_shared<PlayerHeroViewService>(global.heroTemplatePool);
  return heroes;
}

// Builds the result for the local player alone: one outcome, one ranking row and, after a win, one
// winner id. It leaves isVerified untouched, so the caller decides whether the result counts as
// confirmed.
BattleResultTO ResultOf(hud_testing::HudScene& scene, bool won) {
  auto& model = scene.Model();
  BattleResultTO r;
  trelk::model::BattlePlayerResultTO mine;
  mine.mappedPlayerId = model.localMappedPlayerId;
  mine.rewardType = won ? BattleRewardType::Win : BattleRewardType::Lose;
  r.results.push_back(mine);
  // After a defeat winnerIds stays empty, and no other player is named as the winner.
  if (won) r.winnerIds.push_back(model.localMappedPlayerId);
  trelk::model::BattlePlayerRankTO rank;
  rank.mappedPlayerId = model.localMappedPlayerId;
  // The local player's row is the only one in the rankings, so it holds rank 1 even in a lost
  // battle. Only the MVP mark follows the outcome.
  rank.rank = 1;
  rank.isMVP = won;
  r.rankings.push_back(rank);
  return r;
}

}  // namespace

int WriteBattleResultDialogs(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const Shot shots[] = {{"waiting", Case::Waiting}, {"won", Case::Won}, {"lost", Case::Lost},
                        {"unverified", Case::Unverified}};
  std::filesystem::create_directories(tour.out / "dialogs");
  int written = 0;
  for (const Shot& shot : shots) {
    // Each shot plays a battle of its own in a new scene, so heroes, currencies and open dialogs
    // from one picture can't carry over into the next.
    hud_testing::HudSceneOptions options;
    options.localPlayerPlays = false;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    hud_testing::HudScene scene(hud_testing::kKillPlayerLevel, options);
    // The loop stops at the battle's end or after 300 ticks, whichever comes first, so a battle
    // that runs on can't hang the tour.
    for (int i = 0; i < 300 && !scene.battle->Ended(); ++i) scene.TickAndFrame();
    // The profile, the currencies and the hero view service must be filled before the dialog opens
    // over them. The returned ids are needed again below to name the rewarded pieces.
    const std::vector<std::string> heroes = PrepareHeroes(scene);

    SilentBackend silent;
    RecordingBattleBackend answering;
    if (shot.kind == Case::Waiting) {
      scene.Context().BindGameRpcService(&silent);
    } else {
      scene.Context().BindGameRpcService(&answering);
    }
    const bool won = shot.kind == Case::Won;
    BattleResultTO result = ResultOf(scene, won);
    // Waiting and Unverified keep the value that ResultOf left, which is what separates their
    // pictures from the two confirmed ones.
    if (shot.kind == Case::Won || shot.kind == Case::Lost) result.isVerified = true;

    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.M().engine);
    // The lambda holds the world pass by reference, so the pass has to live until the last Render
    // of this frame. The battlefield is drawn through it behind the dialog.
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });

    auto* dialog = scene.dialogs.root->ShowBattleDialogBelowCurrent<BattleResultDialog>(
        BattleResultDialog::kTemplatePath, scene.Context());
    // A dialog that can't be shown skips the shot without an error. The sign of it is a count
    // below four in the tour's output.
    if (dialog == nullptr) continue;
    // The result goes in before any rewards, since the rewards are shown on the dialog that
    // already holds it.
    dialog->LoadFinalResult(result, scene.Model().localPlayerLagHistogram);
    if (shot.kind == Case::Won || shot.kind == Case::Lost) {
      trelk::game::model::BattleRewardsNotificationTO rewards;
      if (won) {
        rewards.rewardedCurrencies = {Currency("Coins", 120), Currency("Keys", 3)};
        // At most two heroes get pieces. A deck of one hero yields one such reward, and an empty
        // deck leaves only coins and keys.
        for (size_t i = 0; i < heroes.size() && i < 2; ++i) {
          rewards.rewardedCurrencies.emplace_back("HeroPiece" + heroes[i], 5);
        }
        rewards.trophyChange = 8;
      } else {
        rewards.rewardedCurrencies = {Currency("Coins", 20)};
        // A defeat takes trophies away, so the change is negative. From the 140 set in
        // PrepareHeroes, a loss of 5 would leave 135, and the win's 8 would make 148.
        rewards.trophyChange = -5;
      }
      rewards.battleModeType = trelk::gameconfig::BattleModeType::Lives;
      OfflineFlowsUi rest;
      PopupFlowsUi ui(rest);
      // The rewards reach the open result dialog through this root, so it must be set before
      // ShowBattleRewards. The offline UI passed to the constructor stands behind it for the other
      // flows.
      ui.SetRoot(scene.dialogs.root);
      ui.ShowBattleRewards(rewards);
    }
    // The counters, the trophy bar and the pieces bars run to their ends.
    scene.Frames(shot.kind == Case::Waiting ? 40 : 360);
    frame.Render();
    // The file name joins the dialog's id and the shot's name, so renaming a shot also renames its
    // picture.
    Save(tour, frame, tour.out / "dialogs" / (std::string(BattleResultDialog::kDialogId) + "-" + shot.name + ".png"));
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
