#pragma once

// The search family's screens over the built-in content, templates and
// English: a local player "me" (level 5, a member of "a1") and a backend that
// records the commands and lets the test answer them.

#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/social/testing/social_fixture.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "wiring/client_types.h"

namespace search_testing {

inline constexpr const char* kMe = "me";
// Content levels the room and replay tests name: a boss level and a plain one.
struct Levels {
  std::string boss, plain, league;
};
// The nodes the rooms are made on, and a level that needs a token.
inline constexpr const char* kPlainNode = "node_plain";
inline constexpr const char* kBossNode = "node_boss";
inline constexpr const char* kLeagueNode = "node_league";
inline constexpr const char* kLockedLevel = "level_locked";

inline Levels& ContentLevels() {
  static Levels levels;
  return levels;
}

inline dialogs_testing::DialogSceneSetup SearchSetup() {
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
    for (const auto& [id, level] : c.mapLevels) {
      if (level.IsBossMap() && ContentLevels().boss.empty()) ContentLevels().boss = id;
      if (!level.IsBossMap() && ContentLevels().plain.empty()) ContentLevels().plain = id;
    }
    Levels& levels = ContentLevels();
    for (const auto& [id, league] : c.leagues) {
      if (levels.league.empty()) levels.league = id;
    }
    // Open to everyone; its copy needs a token nobody holds.
    c.mapLevels.Find(levels.plain)->requiredMapTokens.clear();
    trelk::gameconfig::MapLevelTemplate locked = *c.mapLevels.Find(levels.plain);
    locked.levelId = kLockedLevel;
    locked.requiredMapTokens = {"key_of_the_vault"};
    c.mapLevels.Add(kLockedLevel, locked);
    const auto node = [&c](const char* id, const char* name) -> trelk::gameconfig::WorldMapNode& {
      trelk::gameconfig::WorldMapNode n;
      n.id = id;
      n.nameTxtId = name;
      c.worldNodes.Add(id, n);
      return *c.worldNodes.Find(id);
    };
    node(kPlainNode, "Meadow_NodeName").easyMapLevels = {levels.plain, kLockedLevel};
    node(kBossNode, "Lair_NodeName").hellMapLevels = {levels.boss};
    node(kLeagueNode, "Arena_NodeName").requiredLeague = levels.league;
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

struct SearchScene {
  SearchScene() : scene(SearchSetup()) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    if (scene.context->uiHelper == nullptr) {
      scene.context->uiHelper = std::make_shared<UIHelper>(nullptr, nullptr, scene.context->templatePool);
    }
    scene.context->BindGameRpcService(
        &rpc, [this](std::shared_ptr<net::rpc::IAuditChange> change) { rpc.QueueAuditChange(std::move(change)); });
    scene.player.playerId = kMe;
    auto& me = *scene.player.player;
    me.playerId = kMe;
    auto& profile = me.profile.GetOrCreate();
    profile.playerName = "Ada";
    profile.level = 5;
    me.coreInfo->allianceId = "a1";
  }
  ~SearchScene() { scene.context->UnbindGameRpcService(); }

  // The commands of that kind sent so far, oldest first.
  template <class C>
  std::vector<C*> Sent() {
    std::vector<C*> out;
    for (auto& c : rpc.commands) {
      if (auto* typed = dynamic_cast<C*>(c.get())) out.push_back(typed);
    }
    return out;
  }
  void Click(platform::engine::GameObject& o) { scene.ui.driver.Click(o); }

  dialogs_testing::DialogScene scene;
  social_testing::RecordingRpcService rpc;
};

}  // namespace search_testing
