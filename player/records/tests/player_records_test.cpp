/*
 * Pins the written bytes, the merge rules and the text keys of the player records to literal
 * values. RoundTrip and FullHero serve mainly the byte test, while the others build small records
 * directly or read them from hand-written hex.
 */
#include "player/records/player_records.h"

#include <gtest/gtest.h>

#include "foundation/testing/hex.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
using trelk::game::model::ControlLayout;
using trelk::game::model::Currency;
using trelk::game::model::PlayerHeroSpellTO;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerSettingsTO;
using trelk::game::model::RankReward;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyType;
using trelk::i18n::Language;

// Merges the written bytes into a default record, so an equal result means that no field was lost.
// A field number changed for both writing and reading would still pass, which is why the test also
// compares literal bytes.
template <class M>
M RoundTrip(const M& m) {
  M back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(m));
  return back;
}

PlayerHeroTO FullHero() {
  PlayerHeroTO h;
  h.heroTemplateId = "knight";
  h.level = 3;
  h.currentSkinId = "gold";
  // The empty second id appears as "32 00" in the expected bytes: a list entry is written even
  // when empty, or the list would come back shorter.
  h.unlockedSkinIds = {"gold", ""};
  PlayerHeroSpellTO s;
  s.spellLevel = 2;
  s.spellTemplateId = "fireball";
  // The map key equals the spell's own id, as it must for the key to survive writing and reading.
  h.unlockedSpells.Add("fireball", s);
  h.currentSpellTemplateId = "fireball";
  return h;
}

// Exact bytes of fully populated records: every field number, in table order.
TEST(PlayerRecords, FullyPopulatedRecordsWriteTheirWholeTable) {
  // A negative int32_t is extended to 64 bits before it is written, so -5 takes ten bytes, from FB
  // to the final 01.
  Currency c("Coins", -5);
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(c)),
            "0A 05 43 6F 69 6E 73 10 FB FF FF FF FF FF FF FF FF 01");

  RankReward r;
  r.rank = 1;
  r.rewards = {Currency("a", 2)};
  r.heroPieces = 3;
  r.trophyPercentage = 4;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "08 01 12 05 0A 01 61 10 02 18 03 20 04");

  // "3A 0C" opens the spell entry of 12 bytes: "20 02" is its level and "42 08" with eight letters
  // its id. The last "42 08" lies outside the entry and is the hero's own field 8, the current
  // spell.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(FullHero())),
            "0A 06 6B 6E 69 67 68 74 10 03 2A 04 67 6F 6C 64 32 04 67 6F 6C 64 32 00 "
            "3A 0C 20 02 42 08 66 69 72 65 62 61 6C 6C "
            "42 08 66 69 72 65 62 61 6C 6C");

  PlayerSettingsTO s;
  s.controlLayout = ControlLayout::RightHand;
  s.soundEffectsOn = true;
  s.musicOn = true;
  s.language = Language::Russian;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(s)), "10 01 18 01 20 01 28 0C");

  EXPECT_EQ(RoundTrip(c), c);
  EXPECT_EQ(RoundTrip(r), r);
  EXPECT_EQ(RoundTrip(FullHero()), FullHero());
  EXPECT_EQ(RoundTrip(s), s);
}

TEST(PlayerRecords, DefaultsAreNotWritten) {
  Currency noAmount;
  noAmount.currencyTemplateId = "Coins";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(noAmount)), "0A 05 43 6F 69 6E 73");
  // With zero bytes written, a field set to its default cannot be told from one never set.
  EXPECT_TRUE(MessageWriter::ToBytes(Currency{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(PlayerSettingsTO{}).empty());
  PlayerSettingsTO onlyLanguage;
  onlyLanguage.language = Language::French;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(onlyLanguage)), "28 04");
}

TEST(PlayerRecords, SpellMapIsKeyedOnReadingAndRefusesDuplicates) {
  // Two spell entries with the same spellTemplateId.
  EXPECT_THROW(
      {
        PlayerHeroTO h;
        MessageReader::MergeFrom(h, Hex("3A 03 42 01 61 3A 03 42 01 61"));
      },
      protobuf::InvalidMessageError);
  PlayerHeroTO h;
  // The entry of five bytes holds level 7 and the id "a" and no separate key, so finding it under
  // "a" shows that the key came from the record.
  MessageReader::MergeFrom(h, Hex("3A 05 20 07 42 01 61"));
  ASSERT_NE(h.unlockedSpells.Find("a"), nullptr);
  EXPECT_EQ(h.unlockedSpells.Find("a")->spellLevel, 7);
}

TEST(PlayerRecords, LevelIds) {
  PlayerHeroTO h = FullHero();
  EXPECT_EQ(h.GetHeroLevelId(), "knight-3");
  // Level 0 stays in the key as a number and is not dropped.
  h.level = 0;
  EXPECT_EQ(h.GetHeroLevelId(), "knight-0");
  h.level = 12;
  EXPECT_EQ(h.GetHeroLevelId(), "knight-12");
  EXPECT_EQ(h.GetSpellLevelId("fireball"), "fireball-2");
}

TEST(PlayerRecords, SettingsMergeOverwritesEveryField) {
  PlayerSettingsTO a;
  a.controlLayout = ControlLayout::RightHand;
  a.soundEffectsOn = true;
  a.musicOn = true;
  a.language = Language::German;
  // The source holds nothing but defaults, so a merge that skipped default values would leave the
  // record unchanged and fail the comparison.
  a.MergeFrom(PlayerSettingsTO{});
  EXPECT_EQ(a, PlayerSettingsTO{});
}

TEST(PlayerRecords, CurrencyTemplateIds) {
  EXPECT_EQ(CurrencyHelper::CurrencyTemplateId(CurrencyType::Coins, std::nullopt), "Coins");
  EXPECT_EQ(CurrencyHelper::CurrencyTemplateId(CurrencyType::HeroPiece, std::string()),
            "HeroPiece");
  // The final "s" is the bound template id, not a plural.
  EXPECT_EQ(CurrencyHelper::CurrencyTemplateId(CurrencyType::SkinPiece, std::string("s")),
            "SkinPieces");
  EXPECT_EQ(CurrencyHelper::CurrencyTemplateId(CurrencyType::PlayerXP, std::nullopt), "PlayerXP");
}

TEST(PlayerRecords, LanguageNames) {
  EXPECT_EQ(trelk::i18n::LanguageName(Language::ENGLISH), "ENGLISH");
  Language l{};
  EXPECT_TRUE(trelk::i18n::TryParseLanguage("Korean", l));
  EXPECT_EQ(l, Language::Korean);
  EXPECT_FALSE(trelk::i18n::TryParseLanguage("english", l));
  // The number 1 is the gap between ENGLISH and ChineseSimplified.
  EXPECT_TRUE(trelk::i18n::LanguageName(static_cast<Language>(1)).empty());
}

}  // namespace
