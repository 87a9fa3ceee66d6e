/*
 * Supplies the login tests with preferences held in a map, a context that hands out the backend
 * fixture's service, and a small configuration. The context's updaters complete without applying
 * anything; the configuration one records the version it was given, so a test can check which
 * updates the login requested.
 */
#include "net/login/testing/login_fixture.h"

#include <utility>

namespace net::login_testing {

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values.find(key);
  // A value stored under another type counts as absent, which also keeps std::get from throwing.
  if (found == values.end() || !std::holds_alternative<int32_t>(found->second)) return defaultValue;
  return std::get<int32_t>(found->second);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end() || !std::holds_alternative<std::string>(found->second)) return std::string(defaultValue);
  return std::get<std::string>(found->second);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  const auto found = values.find(key);
  // Erasing end() is undefined, so a missing key has to be skipped.
  if (found != values.end()) values.erase(found);
}

OfflineLoginContext::OfflineLoginContext(net::backend_testing::BackendFixture& fixture) : fixture_(&fixture) {}

BackendRpcService& OfflineLoginContext::StartGameNet() {
  ++gameNetsStarted;
  bound = fixture_->service;
  return *bound;
}

BackendRpcService::ConfigCallback OfflineLoginContext::ConfigUpdater() {
  // The captured pointer is read through the lambda object and info is a reference, so the
  // context, the callback and info must all live until the task has run.
  return [this](const trelk::game::proto::ConfigInfo& info, std::function<void()> done) -> platform::engine::Task<> {
    // A missing version is recorded as empty text, so the entry count still matches the number of
    // updates run.
    configUpdates.push_back(info.version.value_or(""));
    if (done) done();
    co_return;
  };
}

BackendRpcService::LocalisationCallback OfflineLoginContext::LocalisationUpdater() {
  return [](const trelk::game::proto::ConfigInfo&) -> platform::engine::Task<> { co_return; };
}

trelk::gameconfig::GameConfig LoginConfig(const std::vector<std::string>& choosable,
                                          const std::vector<std::string>& initHeroes) {
  trelk::gameconfig::GameConfig config;
  auto& root = config.root.emplace();
  auto& newPlayer = root.newPlayerConfig.emplace();
  newPlayer.choosableHeroes = choosable;
  newPlayer.initHeroes = initHeroes;
  auto& tutorial = root.tutorialConfig.emplace();
  tutorial.tutorialMapLevelId = "tutorial-level";
  tutorial.worldMapNodeId = "tutorial-node";
  std::vector<std::string> all = choosable;
  all.insert(all.end(), initHeroes.begin(), initHeroes.end());
  for (const std::string& id : all) {
    // An id may stand in both lists: choosable {a, b} with initHeroes {b, c} is walked as a, b, b,
    // c, and the second b is skipped.
    if (config.heroes.Contains(id)) continue;
    trelk::gameconfig::HeroTemplate hero;
    hero.id = id;
    // Unlocking a hero selects its first spell, so each template needs one.
    hero.spellsTemplateId = {id + "-spell"};
    config.heroes.Add(id, std::move(hero));
  }
  return config;
}

}  // namespace net::login_testing
