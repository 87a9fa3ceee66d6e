/*
 * Checks how hero, level and skin templates are written to bytes and read back, and the small
 * rules built on them, such as level keys, new player heroes and enumeration names. Most byte
 * tests go through Read, which merges bytes into a fresh message, and compare the written form as
 * hexadecimal text. That fixes field numbers and defaults, which stored configurations depend on.
 * The other tests use the shared fixture heroes and skins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/testing/hex.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig {
namespace {

using testing_hex::Hex;
using testing_hex::ToHex;

// The bytes are merged into a default-constructed message, so a field missing from them keeps the
// default of its class. The first test depends on this to see a scale of 1.
template <class M>
M Read(const protobuf::Bytes& bytes) {
  M m;
  protobuf::MessageReader::MergeFrom(m, bytes);
  return m;
}

TEST(HeroTemplates, ScaleFactorDefaultsToOne) {
  HeroTemplate absent = Read<HeroTemplate>({});
  EXPECT_EQ(absent.scaleFactor, 1.0f);
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(absent).empty());

  HeroTemplate zero;
  // Because the default is 1, it is 1 that is left out when writing, and 0 has to be written. If 0
  // were skipped as in ordinary number fields, it would be read back as 1.
  zero.scaleFactor = 0.0f;
  const auto bytes = protobuf::MessageWriter::ToBytes(zero);
  EXPECT_EQ(ToHex(bytes), "7D 00 00 00 00");
  EXPECT_EQ(Read<HeroTemplate>(bytes).scaleFactor, 0.0f);

  HeroTemplate big;
  big.scaleFactor = 1.5f;
  // 7D is the tag of field 15 with four fixed bytes, and 1.5 is 3FC00000, stored lowest byte
  // first.
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(big)), "7D 00 00 C0 3F");
}

TEST(HeroTemplates, HealthIsField4InLevelsAndField3InOverrides) {
  // The input holds 7 in field 3 (tag 18) and 9 in field 4 (tag 20). Levels read health from field
  // 4 and lose field 3, while the override matrix below writes health to field 3, so the bytes of
  // one type must not be read as the other.
  HeroLevelTemplate level = Read<HeroLevelTemplate>(Hex("18 07 20 09"));
  EXPECT_EQ(level.health, 9);  // field 3 dropped
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(level)), "20 09");

  HeroLevelMatrix matrix;
  matrix.health = 9;
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(matrix)), "18 09");
}

TEST(HeroTemplates, EmptyIdIsWrittenAndReadBackAsEmpty) {
  HeroTemplate h;
  h.id = "";
  // The tag with length 0 keeps an id that is set but empty apart from an absent one, for which
  // nothing would be written.
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(h)), "0A 00");
  auto back = Read<HeroTemplate>(protobuf::MessageWriter::ToBytes(h));
  ASSERT_TRUE(back.id.has_value());
  EXPECT_EQ(*back.id, "");
}

TEST(HeroTemplates, LevelIdKeyForm) {
  struct Case {
    std::optional<std::string> hero;
    int32_t level;
    std::string key;
  };
  // The key is the hero id, a dash and the plain number, so level -1 gives two dashes. An absent
  // hero leaves nothing before the dash, which yields keys such as -3. Dashes inside the id are
  // not escaped.
  const std::vector<Case> cases = {
      {"knight", 3, "knight-3"}, {"knight", 0, "knight-0"},  {"knight", -1, "knight--1"},
      {std::nullopt, 3, "-3"},   {"", 12, "-12"},            {"a-b", 2147483647, "a-b-2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(HeroLevelIdHelper::GetLevelId(c.hero, c.level), c.key);
}

TEST(HeroTemplates, NewPlayerHeroStartsWithItsFirstSpell) {
  HeroTemplate h = fixtures::FullHero("knight");
  ASSERT_EQ(h.spellsTemplateId, (std::vector<std::string>{"fireball", "shield"}));
  // The level is taken as given, without raising 0 to 1.
  for (int32_t level : {1, 0}) {
    game::model::PlayerHeroTO hero = h.CreateNewPlayerHero(level);
    EXPECT_EQ(*hero.heroTemplateId, "knight");
    EXPECT_EQ(hero.level, level);
    // Only the first spell of the template is unlocked, at level 1, and it is also the current
    // one; shield stays locked.
    ASSERT_EQ(hero.unlockedSpells.size(), 1u);
    const auto* spell = hero.unlockedSpells.Find(std::string("fireball"));
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->spellLevel, 1);
    EXPECT_EQ(*spell->spellTemplateId, "fireball");
    EXPECT_EQ(*hero.currentSpellTemplateId, "fireball");
    EXPECT_FALSE(hero.currentSkinId.has_value());
    EXPECT_TRUE(hero.unlockedSkinIds.empty());
  }
  // A hero of no spells has no first spell.
  HeroTemplate none;
  none.id = "rock";
  // The first spell is read with a bounds check, so callers must not create a player hero from a
  // template without spells unless they handle this exception.
  EXPECT_THROW(none.CreateNewPlayerHero(1), std::out_of_range);
}

TEST(HeroTemplates, FixtureHeroCarriesKeyedLevelsAndSkins) {
  auto h = fixtures::FullHeroWithProgression("mage", 2);
  ASSERT_EQ(h.levels.size(), 2u);
  // The list counts from 0 and levels from 1, so index 1 holds level 2.
  EXPECT_EQ(*h.levels[1].heroLevelId, "mage-2");
  EXPECT_EQ(*h.matrices[0].heroLevelId, "mage-1");
  ASSERT_EQ(h.skins.size(), h.hero.skinIds.size());
  EXPECT_EQ(*h.skins[0].id, h.hero.skinIds[0]);
}

TEST(HeroTemplates, CloneIsDeep) {
  HeroTemplate h = fixtures::FullHero();
  HeroTemplate c = h.Clone();
  EXPECT_TRUE(c == h);
  c.skinIds[0] = "other";
  EXPECT_EQ(h.skinIds[0], "knight-gold");
  EXPECT_FALSE(c == h);

  SkinTemplate s = fixtures::FullSkin();
  SkinTemplate sc = s;
  EXPECT_TRUE(sc == s);
  // The copies are equal in content but are separate objects. If they shared the requirement, a
  // change through one skin would show in the other.
  EXPECT_NE(sc.requirements[0].get(), s.requirements[0].get());
  sc.requirements.pop_back();
  EXPECT_EQ(s.requirements.size(), 1u);
}

TEST(HeroTemplates, UnknownGateAndRewardKindsKeepTheirBytes) {
  SkinTemplate s = fixtures::FullSkin();
  auto bytes = protobuf::MessageWriter::ToBytes(s);
  SkinTemplate back = Read<SkinTemplate>(bytes);
  ASSERT_EQ(back.rewards.size(), 2u);
  ASSERT_TRUE(back.rewards[1].IsExactly<rewards::UnknownReward>());
  // A reward of a kind the reader does not know keeps its type number and its content, so reading
  // and writing an older or newer configuration loses nothing. The comparison with the original
  // bytes below proves it for the whole skin.
  EXPECT_EQ(back.rewards[1]->GetInheritanceType(), 778);
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(back)), ToHex(bytes));
}

TEST(HeroTemplates, EnumerationNamesAsTheScreensUseThem) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
  };
  EXPECT_EQ(lower(AttackAngleName(AttackAngle::FULL_360)), "full_360");
  EXPECT_EQ(lower(AttackAngleName(AttackAngle::SIDES)), "sides");
  EXPECT_EQ(lower(AttackAngleName(AttackAngle::FRONT_180)), "front_180");
  EXPECT_EQ(lower(AttackAngleName(AttackAngle::BACK)), "back");
  EXPECT_NE(lower(AttackTypeName(AttackType::HEAL_ALL)).find("heal"), std::string::npos);
  EXPECT_EQ(AttackTypeName(AttackType::RANGED), "RANGED");
  EXPECT_EQ(AttackTypeName(static_cast<AttackType>(1)), "");
  EXPECT_EQ(HeroClassName(HeroClass::SUPPORT), "SUPPORT");
  EXPECT_EQ(HeroClassName(static_cast<HeroClass>(9)), "");

  // Numbers that name no value pass through.
  HeroTemplate h = Read<HeroTemplate>(Hex("18 09 28 04"));
  // 18 09 puts 9 into field 3 and 28 04 puts 4 into field 5. Neither is rejected or replaced on
  // reading, so code that switches on these enumerations has to expect values without a name.
  EXPECT_EQ(static_cast<int32_t>(h.heroClass), 9);
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(h)), "18 09 28 04");
}

}  // namespace
}  // namespace trelk::gameconfig
