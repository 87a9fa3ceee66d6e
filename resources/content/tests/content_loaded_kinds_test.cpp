// Every polymorphic value of the built-in content, as start-up reads it, is
// of a kind the client registered, and the check finds one that is not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "resources/content/content.h"
#include "resources/content/tests/start_up_content.h"

namespace trelk::content {
namespace {

using gameconfig::GameConfig;
using start_up::LoadAsStartUp;

// The subtype line of every polymorphic value the text dump met that the
// runtime read as its fallback (which keeps an unknown type number and bytes).
std::vector<std::string> FallbackValues(const GameConfig& config) {
  std::vector<std::string> found;
  const std::string text = protobuf::ToText(config);
  size_t at = 0;
  while ((at = text.find("_inheritanceType:", at)) != std::string::npos) {
    const size_t open = text.rfind('[', at);
    const size_t close = text.find(']', open);
    found.push_back(text.substr(open, close - open + 1) + " " +
                    text.substr(at, text.find('\n', at) - at));
    at = text.find('\n', at);
  }
  return found;
}

TEST(BuiltInContent, EveryPolymorphicValueIsOfARegisteredKind) {
  const std::shared_ptr<GameConfig> loaded = LoadAsStartUp();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(FallbackValues(*loaded), std::vector<std::string>{});
}

// The check itself: a value of an unknown kind, planted at the depths where
// the content holds polymorphic values, is found after a round trip.
TEST(BuiltInContent, FallbackCheckFindsAnUnknownKindAtAnyDepth) {
  namespace fx = gameconfig::fixtures;
  struct Case {
    const char* where;
    std::function<void(GameConfig&)> plant;
  };
  const std::vector<Case> cases = {
      {"win condition",
       [](GameConfig& c) {
         c.mapLevels.Find("meadow")->winCondition = fx::UnknownKind<gameconfig::WinCondition>();
       }},
      {"item", [](GameConfig& c) { c.items.Set("odd", fx::FullUnknownItemTemplate("odd")); }},
      {"spell stats",
       [](GameConfig& c) { c.spellLevels.Set("odd-1", fx::FullUnknownSpellStats("odd-1")); }},
      {"editor point",
       [](GameConfig& c) {
         auto& lists = c.maps.Find("arena")->elements;
         lists.begin()->second.editorPoints.front().data =
             fx::UnknownKind<gameconfig::EditorPointData>();
       }},
      {"behaviour node inside a tree",
       [](GameConfig& c) {
         auto* tree = c.definedBehaviours.Find("npchunter")->behaviourTemplate.get();
         auto* always = dynamic_cast<gameconfig::behaviours::SequencialAlwaysBehaviour*>(tree);
         ASSERT_NE(always, nullptr);
         always->behaviour.push_back(fx::UnknownKind<gameconfig::BehaviourTemplate>());
       }},
  };
  for (const Case& c : cases) {
    GameConfig config = BuildGameConfig();
    c.plant(config);
    GameConfig back;
    protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(config));
    EXPECT_EQ(FallbackValues(back).size(), 1u) << c.where;
  }
}

}  // namespace
}  // namespace trelk::content
