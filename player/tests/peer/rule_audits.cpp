/*
 * Turns a rule name into one hand-filled audit message and returns its serialized bytes. Each
 * branch uses its own message type with fixed values, and balances go through one helper that
 * decides when an amount is written. Names are matched exactly and tried in turn; a name that fits
 * no branch ends the process instead of returning.
 */
#include "rule_audits.h"

#include <cstdio>
#include <cstdlib>

#include "player.pb.h"

namespace peer_player {
namespace {

void Put(Currency* c, const char* id, int amount) {
  c->set_currencytemplateid(id);
  // A zero stays unset, so such a record holds just its id, as with the spent HeroPieceknight
  // below.
  if (amount != 0) c->set_amount(amount);
}

}  // namespace

std::string ExpectedRuleAudit(std::string_view rule) {
  if (rule == "LevelUpHero") {
    LevelUpHeroAudit m;
    m.set_herotemplateid("knight");
    m.set_levelbefore(1);
    m.set_levelafter(2);
    Put(m.add_currenciesbefore(), "Coins", 120);
    Put(m.add_currenciesbefore(), "HeroPieceknight", 20);
    // Coins drop by 100 and pieces by 20; HeroPiece and PlayerXP have records only afterwards, and
    // the order of these calls is their order in the bytes.
    Put(m.add_currenciesafter(), "Coins", 20);
    Put(m.add_currenciesafter(), "HeroPieceknight", 0);
    Put(m.add_currenciesafter(), "HeroPiece", 0);
    Put(m.add_currenciesafter(), "PlayerXP", 20);
    return m.SerializeAsString();
  }
  if (rule == "LevelUpHeroSpell") {
    LevelUpHeroSpellAudit m;
    m.set_levelbefore(1);
    m.set_levelafter(2);
    Put(m.add_currenciesbefore(), "Coins", 50);
    Put(m.add_currenciesafter(), "Coins", 0);
    Put(m.add_currenciesafter(), "PlayerXP", 5);
    m.set_herotemplateid("knight");
    m.set_spelltemplateid("slash");
    return m.SerializeAsString();
  }
  if (rule == "LevelUpPlayer") {
    LevelUpPlayerAudit m;
    m.set_levelbefore(1);
    m.set_levelafter(3);
    Put(m.add_currenciesbefore(), "PlayerXP", 250);
    Put(m.add_currenciesafter(), "PlayerXP", 50);
    return m.SerializeAsString();
  }
  if (rule == "ChangeSkinTo") {
    SetHeroSkinAudit m;
    m.set_herotemplateid("knight");
    m.set_heroskintemplateid("knightGold");
    return m.SerializeAsString();
  }
  if (rule == "UnlockHeroSkin") {
    UnlockHeroSkinAudit m;
    m.set_herotemplateid("knight");
    m.set_skintemplateid("knightGold");
    // The check created the bound balance before the wallet was copied.
    Put(m.add_currenciesbefore(), "SkinPiece", 25);
    Put(m.add_currenciesbefore(), "SkinPieceknightGold", 0);
    Put(m.add_currenciesafter(), "SkinPiece", 5);
    Put(m.add_currenciesafter(), "SkinPieceknightGold", 0);
    Put(m.add_currenciesafter(), "Coins", 5);
    return m.SerializeAsString();
  }
  // The view need not end in a zero byte, so its size limits the print.
  std::fprintf(stderr, "no expected audit for rule %.*s\n", static_cast<int>(rule.size()),
               rule.data());
  std::abort();
}

}  // namespace peer_player
