// Our bytes against the stock protocol-buffers library on the same schema.
#include <gtest/gtest.h>

#include "foundation/testing/peer_schema.h"
#include "peer.pb.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;

// Compares presence as well as value: an s that is set but empty differs from one that is absent,
// which comparing p.s() alone could not show.
void ExpectSame(const peer_ours::Inner& o, const peer::Inner& p) {
  EXPECT_EQ(o.a, p.a());
  EXPECT_EQ(o.s.has_value(), p.has_s());
  if (o.s) {
    EXPECT_EQ(*o.s, p.s());
  }
}

// Checks field by field and hands nested messages to the Inner overload. An ASSERT that fails in a
// void helper like this leaves the helper alone; the calling test goes on.
void ExpectSame(const peer_ours::Template& o, const peer::Template& p) {
  ASSERT_TRUE(p.has_id());
  EXPECT_EQ(*o.id, p.id());
  EXPECT_EQ(o.level, p.level());
  EXPECT_EQ(o.big, p.big());
  EXPECT_EQ(o.flag, p.flag());
  EXPECT_EQ(o.scale, p.scale());
  // The counts must agree before the loop runs, as the loop is bounded by the peer's count and
  // indexes our vector without a range check. The same holds for the lists below.
  ASSERT_EQ(o.tags.size(), static_cast<size_t>(p.tags_size()));
  for (int i = 0; i < p.tags_size(); ++i) EXPECT_EQ(o.tags[static_cast<size_t>(i)], p.tags(i));
  ASSERT_EQ(o.nums.size(), static_cast<size_t>(p.nums_size()));
  for (int i = 0; i < p.nums_size(); ++i) EXPECT_EQ(o.nums[static_cast<size_t>(i)], p.nums(i));
  ASSERT_EQ(o.bools.size(), static_cast<size_t>(p.bools_size()));
  for (int i = 0; i < p.bools_size(); ++i) EXPECT_EQ(o.bools[static_cast<size_t>(i)], p.bools(i));
  ASSERT_EQ(o.inners.size(), static_cast<size_t>(p.inners_size()));
  for (int i = 0; i < p.inners_size(); ++i)
    ExpectSame(o.inners[static_cast<size_t>(i)], p.inners(i));
  EXPECT_EQ(static_cast<bool>(o.inner), p.has_inner());
  if (o.inner) {
    ExpectSame(*o.inner, p.inner());
  }
  EXPECT_EQ(o.kind, p.kind());
}

void ExpectSame(const peer_ours::Config& o, const peer::Config& p) {
  ASSERT_TRUE(p.has_root());
  ExpectSame(*o.root, p.root());
  ASSERT_EQ(o.templates.size(), static_cast<size_t>(p.templates_size()));
  int i = 0;
  // Our templates come out as pairs with a key, the peer's as a plain list. They are matched by
  // position, so our iteration order has to be the order of the elements on the wire.
  for (const auto& e : o.templates) ExpectSame(e.second, p.templates(i++));
  ASSERT_EQ(o.effects.size(), static_cast<size_t>(p.effects_size()));
  i = 0;
  for (const auto& e : o.effects) {
    const peer::Effect& pe = p.effects(i++);
    EXPECT_EQ(*e.second->id, pe.id());
    EXPECT_EQ(e.second->weight, pe.weight());
    // The peer schema has no subtypes. It sees the type number and the subtype's own fields as two
    // ordinary fields, while id and weight sit beside them in the base message.
    EXPECT_EQ(e.second->GetInheritanceType(), pe.inheritance_type());
    if (auto* d = e.second.As<peer_ours::EffectDamage>()) {
      peer::EffectDamage pd;
      // The subtype's fields are a message of their own inside the bytes field, so they need a
      // second parse with the peer class that fits our subtype.
      ASSERT_TRUE(pd.ParseFromString(pe.inheritance_bytes()));
      EXPECT_EQ(d->amount, pd.amount());
      ASSERT_EQ(d->targets.size(), static_cast<size_t>(pd.targets_size()));
    } else {
      // What is not EffectDamage has to be EffectHeal; a third subtype would give null here and
      // stop the comparison.
      auto* h = e.second.As<peer_ours::EffectHeal>();
      ASSERT_NE(h, nullptr);
      peer::EffectHeal ph;
      ASSERT_TRUE(ph.ParseFromString(pe.inheritance_bytes()));
      EXPECT_EQ(h->percent, ph.percent());
      ExpectSame(*h->detail, ph.detail());
    }
  }
  ASSERT_EQ(o.longs.size(), static_cast<size_t>(p.longs_size()));
  for (int k = 0; k < p.longs_size(); ++k) EXPECT_EQ(o.longs[static_cast<size_t>(k)], p.longs(k));
  ASSERT_EQ(o.names.size(), static_cast<size_t>(p.names_size()));
}

TEST(PeerLibrary, ParsesOurBytesIntoEqualValues) {
  // Writing a polymorphic value looks up the number of its class, so the effects are registered
  // before the first write.
  peer_ours::RegisterEffects();
  peer_ours::Config ours = peer_ours::MakeConfig(50, 20);
  protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  peer::Config theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ExpectSame(ours, theirs);
  // The order of fields does not affect the size, so this holds even with effects in the message,
  // where the bytes themselves may be ordered differently.
  EXPECT_EQ(theirs.ByteSizeLong(), bytes.size());
}

TEST(PeerLibrary, TheirBytesReadIntoEqualMessagesOfOurs) {
  peer_ours::RegisterEffects();
  peer::Config theirs;
  peer::Template* root = theirs.mutable_root();
  root->set_id("root");
  root->set_level(-3);
  for (int i = 0; i < 10; ++i) {
    peer::Template* t = theirs.add_templates();
    t->set_id("t" + std::to_string(i));
    t->set_level(i);
    // Starts at -1099511627776, far outside 32 bits, so a reader that cut the value to an int32
    // would be noticed.
    t->set_big(-(int64_t{1} << 40) + i);
    t->set_flag(i % 2 == 1);
    // Multiples of one half, from 0.5 to 5.0, are exact in a float, which allows the plain
    // equality in ExpectSame.
    t->set_scale(0.5f * static_cast<float>(i + 1));
    // An empty element of a repeated field still counts: tags must arrive with two entries, not
    // one.
    t->add_tags("");
    t->add_tags("x");
    t->add_nums(-1);
    t->add_nums(300);
    t->add_bools(true);
    t->add_inners()->set_a(150);
    t->mutable_inner()->set_s("nested");
    t->set_kind(4);
  }
  peer::Effect* e = theirs.add_effects();
  e->set_inheritance_type(100);
  peer::EffectDamage d;
  d.set_amount(7);
  d.add_targets("a");
  // Type number 100 and these bytes together make up one effect. Our reader has to turn them into
  // an EffectDamage, otherwise ExpectSame takes its other branch and fails on the null EffectHeal.
  e->set_inheritance_bytes(d.SerializeAsString());
  e->set_id("dmg");
  e->set_weight(2);
  theirs.add_longs(-5);
  theirs.add_names("n");
  std::string bytes = theirs.SerializeAsString();

  peer_ours::Config ours;
  MessageReader::MergeFrom(
      ours, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ExpectSame(ours, theirs);
  // Once ours holds it, the bytes are canonical: write, read, write is stable.
  protobuf::Bytes again = MessageWriter::ToBytes(ours);
  // The second round is held against our own first output, not against the library's bytes,
  // because the two writers may place the parts of a polymorphic value differently.
  peer_ours::Config back;
  MessageReader::MergeFrom(back, again);
  EXPECT_EQ(back, ours);
  EXPECT_EQ(MessageWriter::ToBytes(back), again);
}

TEST(PeerLibrary, PlainTemplatesMatchByteForByte) {
  // Without polymorphic values both write ascending field numbers.
  for (int i = 0; i < 20; ++i) {
    // The peer parses our bytes and writes them again in its own way, so equal strings mean that
    // both writers agree on field order and on which fields are written.
    peer_ours::Template t = peer_ours::MakeTemplate(i);
    protobuf::Bytes ours = MessageWriter::ToBytes(t);
    peer::Template p;
    ASSERT_TRUE(p.ParseFromArray(ours.data(), static_cast<int>(ours.size())));
    std::string theirs = p.SerializeAsString();
    EXPECT_EQ(std::string(ours.begin(), ours.end()), theirs) << i;
  }
}

TEST(PeerLibrary, LargeMessagesMatchByteForByte) {
  // Sizes from one small block to many, with a string longer than a block;
  // each is written twice so that the second write reuses a kept block.
  for (int templates : {0, 1, 40, 3000}) {
    // Zero effects keeps polymorphic values out, without which the byte comparison at the end
    // could not be expected to hold.
    peer_ours::Config ours = peer_ours::MakeConfig(templates, 0);
    // The length 70000 also needs three varint bytes, as two reach no further than 16383.
    if (templates == 40) ours.root->tags.push_back(std::string(70000, 'x'));
    protobuf::Bytes first = MessageWriter::ToBytes(ours);
    protobuf::Bytes second = MessageWriter::ToBytes(ours);
    EXPECT_EQ(first, second) << templates;
    EXPECT_EQ(static_cast<int32_t>(first.size()), ours.CalculateSize()) << templates;
    // Writing straight into a WireWriter must give what ToBytes gives, so the two ways of writing
    // cannot drift apart.
    protobuf::WireWriter w;
    ours.WriteTo(w);
    EXPECT_EQ(w.Flush(), first) << templates;

    peer::Config p;
    ASSERT_TRUE(p.ParseFromArray(first.data(), static_cast<int>(first.size())));
    std::string theirs = p.SerializeAsString();
    EXPECT_EQ(std::string(first.begin(), first.end()), theirs) << templates;
  }
}

}  // namespace
