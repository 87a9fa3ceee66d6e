#pragma once

#include <string>
#include <string_view>

namespace peer_player {

// The stock library's encoding of the audit a local rule queues when it runs
// on the rules fixture's player (the same start in the rules' and the flows'
// tests). Rules: "LevelUpHero", "LevelUpHeroSpell", "LevelUpPlayer",
// "ChangeSkinTo", "UnlockHeroSkin"; any other name is a test fault and aborts.
std::string ExpectedRuleAudit(std::string_view rule);

}  // namespace peer_player
