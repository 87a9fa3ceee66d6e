/*
 * RulesConfig builds a small configuration by hand, and RulesPlayer and LateGameRulesPlayer build
 * players whose hero and spell ids resolve in it. Local helpers add a template under its id
 * together with its level records, keyed by id and level, so a rule can look up the next level by
 * key. The gaps matter as much as the entries: a missing level or price row is what makes a rule
 * refuse. LateGameRulesPlayer starts from RulesPlayer and fills its wallet, so the two share their
 * hero and profile state.
 */
#include "player/testing/rules_fixture.h"

#include "gameconfig/testing/fixture_builder.h"
#include "player/meta_kinds.h"

namespace trelk::game::model::fixture {

namespace fx = gameconfig::fixtures;
using gameconfig::CurrencyTemplate;
using gameconfig::CurrencyType;
using gameconfig::GameConfig;
using gameconfig::RankLevelUpMatrix;

namespace {

// The builder sets rank, level and cost; pieces and XP are then overwritten. The map key is made
// by the caller, so its rank and level must match the ones passed here.
RankLevelUpMatrix Row(int32_t rank, int32_t level, int32_t cost, int32_t pieces, int32_t xp) {
  RankLevelUpMatrix row = fx::LevelUpCost(rank, level, cost);
  row.piecesRequired = pieces;
  row.xpReward = xp;
  return row;
}

void AddHero(GameConfig& c, const std::string& id, const std::string& spell, int32_t rank,
             int32_t levels) {
  gameconfig::HeroTemplate hero = fx::Hero(id, spell);
  hero.rank = rank;
  if (id == "knight") hero.skinIds = {"knightGold", "knightDark"};
  c.heroes.Add(id, hero);
  // Levels run from 1 to the count inclusive. There is no record for level 0: a hero not yet owned
  // is unlocked with the level 1 row.
  for (int32_t l = 1; l <= levels; ++l) {
    c.heroLevels.Add(gameconfig::HeroLevelIdHelper::GetLevelId(id, l), fx::HeroLevel(id, l, 10, 100));
  }
}

void AddSpell(GameConfig& c, const std::string& id, int32_t rank, int32_t levels) {
  gameconfig::UnknownSpellTemplate spell = fx::FullUnknownSpellTemplate(id);
  spell.rank = rank;
  c.spells.Add(id, spell);
  for (int32_t l = 1; l <= levels; ++l) {
    const std::string key = id + "-" + std::to_string(l);
    c.spellLevels.Add(key, fx::FullUnknownSpellStats(key));
  }
}

void AddCurrency(GameConfig& c, const std::string& id, CurrencyType type,
                 std::optional<std::string> bound) {
  CurrencyTemplate t;
  t.id = id;
  t.currencyType = type;
  t.bindToTemplateId = std::move(bound);
  c.currencies.Add(id, t);
}

}  // namespace

GameConfig RulesConfig() {
  GameConfig c;
  AddHero(c, "knight", "slash", 1, 3);
  AddHero(c, "mage", "fireball", 1, 2);
  AddHero(c, "rogue", "stab", 1, 1);
  AddHero(c, "paladin", "slash", 3, 2);
  AddHero(c, "monk", "stab", 4, 1);
  for (int32_t l = 1; l <= 5; ++l) {
    // A row prices the step to its own level, so a knight going from 1 to 2 pays row 1-2: 100
    // coins and 20 pieces. Rows 4 and 5 lie above the knight's last level, 3.
    c.heroRankLevelUpMatrix.Add("1-" + std::to_string(l),
                                Row(1, l, 50 * l, l == 1 ? 6 : 10 * l, 10 * l));
  }
  c.heroRankLevelUpMatrix.Add("4-1", Row(4, 1, -10, 0, 0));
  AddSpell(c, "slash", 1, 3);
  AddSpell(c, "fireball", 2, 2);
  AddSpell(c, "stab", 1, 1);
  c.spellLevelUpMatrix.Add("1-2", Row(1, 2, 50, 0, 5));
  c.spellLevelUpMatrix.Add("1-3", Row(1, 3, 70, 0, 7));
  c.playerLevels.Add(1, fx::PlayerLevel(1, 0));
  for (int32_t l = 2; l <= 4; ++l) c.playerLevels.Add(l, fx::PlayerLevel(l, 100));

  gameconfig::SkinTemplate gold = fx::Skin("knightGold");
  gold.piecesRequired = 20;
  gameconfig::rewards::CurrencyReward coins;
  coins.currencyTemplateId = "Coins";
  coins.amount = 5;
  gold.rewards.push_back(coins);
  c.skins.Add("knightGold", gold);
  gameconfig::SkinTemplate dark = fx::Skin("knightDark");
  dark.piecesRequired = 5;
  gameconfig::requirements::PlayerLevelGateRequirement gate;
  gate.level = 10;
  dark.requirements.push_back(gate);
  c.skins.Add("knightDark", dark);

  AddCurrency(c, "Coins", CurrencyType::Coins, std::nullopt);
  AddCurrency(c, "SkinPieceknightGold", CurrencyType::SkinPiece, "knightGold");
  AddCurrency(c, "SkinPieceknightDark", CurrencyType::SkinPiece, "knightDark");
  AddCurrency(c, "SkinPiece", CurrencyType::SkinPiece, std::nullopt);
  return c;
}

PlayerTO RulesPlayer() {
  PlayerTO p;
  p.playerId = "player-1";
  p.coreInfo.emplace();
  PlayerHeroTO knight;
  knight.heroTemplateId = "knight";
  knight.level = 1;
  PlayerHeroSpellTO slash;
  slash.spellTemplateId = "slash";
  slash.spellLevel = 1;
  knight.unlockedSpells.Add("slash", slash);
  knight.currentSpellTemplateId = "slash";
  p.heroes.emplace().unlockedHeroes.Add("knight", knight);
  p.profile.emplace().level = 1;
  p.additionalInfo.emplace();
  p.additionalCollectibles.emplace();
  return p;
}

PlayerTO LateGameRulesPlayer(int32_t currencies) {
  PlayerTO p = RulesPlayer();
  auto& wallet = p.coreInfo->currencies;
  wallet.Add("Coins", Currency("Coins", 1'000'000));
  wallet.Add("HeroPieceknight", Currency("HeroPieceknight", 1'000'000));
  // Counting starts at the two balances already added, so 200 gives 198 more, from HeroPiecehero2
  // with 207 upward. A count below 2 still leaves those two.
  for (int32_t i = static_cast<int32_t>(wallet.Count()); i < currencies; ++i) {
    const std::string id = "HeroPiecehero" + std::to_string(i);
    wallet.Add(id, Currency(id, 100 * i + 7));
  }
  return p;
}

}  // namespace trelk::game::model::fixture
