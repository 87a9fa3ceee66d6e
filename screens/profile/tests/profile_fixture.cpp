/*
 * Builds the scene the profile tests share: a config made once per process, its English labels, a
 * local player who owns an alliance, and a recording backend bound to the context. Tests change
 * that player through Me and SetXp, and make other players with Other.
 */
#include "screens/profile/tests/profile_fixture.h"

#include "gameconfig/constants.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "wiring/client_types.h"

namespace profile_testing {

using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerTO;
using trelk::gameconfig::CurrencyType;

dialogs_testing::DialogSceneSetup ProfileSetup() {
  // Built on the first call and reused; the client types are registered once, ahead of the build.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
    // The picture tests rely on "fox" as the default; sprite names follow the id, as in
    // "player_fox".
    c.root->newPlayerConfig.GetOrCreate().initPlayerProfileId = "fox";
    for (const char* id : {"fox", "owl"}) {
      trelk::gameconfig::IconTemplate icon;
      icon.name = id;
      icon.spriteName = std::string("player_") + id;
      c.playerIcons.Add(id, icon);
    }
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // Labels without a translation are left out.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

ProfileScene::ProfileScene() : scene(ProfileSetup()) {
  trelk::templates::RegisterBuiltInTemplates(scene.templates);
  // The context gets a pointer to `rpc` and a callback holding `this`, so the fixture must stay
  // where it was built.
  scene.context->BindGameRpcService(
      &rpc, [this](std::shared_ptr<net::rpc::IAuditChange> change) { rpc.QueueAuditChange(std::move(change)); });
  scene.player.playerId = kMe;
  PlayerTO& me = Me();
  me.playerId = kMe;
  auto& profile = me.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 1;
  me.coreInfo->allianceId = kAlliance;
  me.coreInfo->allianceRole = AllianceRole::Owner;
}

// Runs before the members go; `rpc`, declared last, is destroyed before `scene`.
ProfileScene::~ProfileScene() { scene.context->UnbindGameRpcService(); }

PlayerTO ProfileScene::Other(const std::string& id, AllianceRole role, const std::string& allianceId) {
  PlayerTO p;
  p.playerId = id;
  auto& profile = p.profile.GetOrCreate();
  profile.playerName = "Bo";
  profile.level = 3;
  auto& core = p.coreInfo.GetOrCreate();
  // An empty id leaves the player without an alliance, though the role is still set.
  if (!allianceId.empty()) {
    core.allianceId = allianceId;
    auto& alliance = p.playerAlliance.GetOrCreate();
    alliance.id = allianceId;
    alliance.coreInfo.GetOrCreate().name = "Wolves";
  }
  core.allianceRole = role;
  return p;
}

void ProfileScene::SetXp(int32_t amount) { scene.SetBalance(CurrencyType::PlayerXP, amount); }

int32_t ProfileScene::Xp() {
  return scene.context->playerCoreService.GetTotalAvailableCurrencyAmount(*Me().coreInfo, CurrencyType::PlayerXP,
                                                                           std::nullopt);
}

}  // namespace profile_testing
