// Our side of the schema in peer.proto, and a builder of large instances.
#pragma once

#include <string>

#include "foundation/protobuf/poly.h"

namespace peer_ours {

using protobuf::KeyedMap;
using protobuf::Owned;
using protobuf::Poly;

class Inner : public protobuf::Message<Inner> {
 public:
  int32_t a = 0;
  std::optional<std::string> s;
  PB_FIELDS(PB_FIELD(1, a), PB_FIELD(2, s))
};

class Template : public protobuf::Message<Template> {
 public:
  std::optional<std::string> id;
  int32_t level = 0;
  int64_t big = 0;
  bool flag = false;
  float scale = 0;
  std::vector<std::string> tags;
  std::vector<int32_t> nums;
  std::vector<bool> bools;
  std::vector<Inner> inners;
  // Three states matter here: absent, present with only default values, and present with content.
  // MakeTemplate produces all three.
  Owned<Inner> inner;
  int32_t kind = 0;
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, level), PB_FIELD(3, big), PB_FIELD(4, flag),
            PB_FIELD(5, scale), PB_FIELD(6, tags), PB_FIELD(7, nums), PB_FIELD(8, bools),
            PB_FIELD(9, inners), PB_FIELD(10, inner), PB_FIELD(11, kind))
};

// The base fields use numbers 1 and 2 and both derived types start at 10, so base and derived
// numbers do not collide.
class Effect : public protobuf::PolyBase<Effect> {
 public:
  std::optional<std::string> id;
  int32_t weight = 0;
  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(2, weight))
};
class EffectDamage : public protobuf::PolyMessage<EffectDamage, Effect> {
 public:
  int32_t amount = 0;
  std::vector<std::string> targets;
  PB_FIELDS(PB_FIELD(10, amount), PB_FIELD(11, targets))
};
class EffectHeal : public protobuf::PolyMessage<EffectHeal, Effect> {
 public:
  int32_t percent = 0;
  Owned<Inner> detail;
  PB_FIELDS(PB_FIELD(10, percent), PB_FIELD(11, detail))
};

class Config : public protobuf::Message<Config> {
 public:
  Owned<Template> root;
  // PB_MAP names the value's own `id` as the key member, so an entry's key and its id must be the
  // same string. MakeConfig adds entries that way.
  KeyedMap<std::string, Template> templates;
  KeyedMap<std::string, Poly<Effect>> effects;
  std::vector<int64_t> longs;
  std::vector<std::string> names;
  PB_FIELDS(PB_FIELD(5, root), PB_MAP(6, templates, id), PB_MAP(7, effects, id),
            PB_FIELD(8, longs), PB_FIELD(9, names))
};

inline void RegisterEffects() {
  // The static initializer runs once even with concurrent callers, so repeated calls do not
  // register a type twice. MakeConfig does not call this; a test that needs the registry has to.
  static bool done = [] {
    auto& r = protobuf::PolymorphismRegistry::GetInstance();
    r.Register<EffectDamage, Effect>(100);
    r.Register<EffectHeal, Effect>(101);
    return true;
  }();
  (void)done;
}

// The result depends on `i` alone, so two calls with the same number build equal templates.
// Negative numbers work too: -1 gives level -1, big -1500003, flag false, scale 0.875, a first tag
// of "tag_-1" and no inner.
inline Template MakeTemplate(int i) {
  Template t;
  t.id = "template_" + std::to_string(i);
  t.level = i % 50;
  // Widened before multiplying: in 32 bits the product would overflow from i = 2148 on. Small i
  // give negative values, such as -500000 for 0.
  t.big = static_cast<int64_t>(i) * 1000003 - 500000;
  t.flag = i % 3 == 0;
  // Steps of an eighth are exact in binary, so values can be compared for equality: i = 5 gives
  // 1.625. Every fourth template keeps the default of zero.
  t.scale = i % 4 == 0 ? 0.0f : 1.0f + static_cast<float>(i % 7) / 8.0f;
  for (int k = 0; k < 3; ++k) t.tags.push_back("tag_" + std::to_string((i + k) % 17));
  // For i = 0 this gives -100, -93, -86 and so on to -65, so the list holds negative numbers as
  // well as positive ones.
  for (int k = 0; k < 6; ++k) t.nums.push_back((i * 31 + k * 7) % 2000 - 100);
  t.bools = {true, false, i % 2 == 0};
  for (int k = 0; k < 2; ++k) {
    Inner in;
    in.a = i + k;
    in.s = "inner text " + std::to_string(k);
    t.inners.push_back(in);
  }
  // Odd templates have no inner message. Template 0 has one whose `a` is 0, which is present yet
  // equal to a default Inner.
  if (i % 2 == 0) {
    t.inner = Inner{};
    t.inner->a = -i;
  }
  t.kind = i % 5;
  return t;
}

// A configuration-like tree: `templates` entries and `effects` polymorphic values.
inline Config MakeConfig(int templates, int effects) {
  Config c;
  c.root = MakeTemplate(-1);
  c.templates.reserve(static_cast<size_t>(templates));
  for (int i = 0; i < templates; ++i) {
    Template t = MakeTemplate(i);
    // Copied out before the call, because `t` and the id inside it are moved from there.
    std::string key = *t.id;
    c.templates.Add(key, std::move(t));
  }
  for (int i = 0; i < effects; ++i) {
    std::string id = "effect_" + std::to_string(i);
    if (i % 2 == 0) {
      EffectDamage d;
      d.id = id;
      d.weight = i;
      d.amount = i * 3;
      d.targets = {"enemy", "tower"};
      c.effects.Add(id, Poly<Effect>(d));
    } else {
      EffectHeal h;
      h.id = id;
      // Above 127, so as a protobuf varint it needs two bytes. Heal effects leave `weight` at its
      // default, while damage effects set it to `i`.
      h.percent = 150;
      h.detail = Inner{};
      h.detail->s = "heal";
      c.effects.Add(id, Poly<Effect>(h));
    }
  }
  // From the second element on, the values do not fit 32 bits: the last is 99 * 2^33 =
  // 850403524608.
  for (int i = 0; i < 100; ++i) c.longs.push_back(static_cast<int64_t>(i) << 33);
  for (int i = 0; i < 50; ++i) c.names.push_back("name" + std::to_string(i));
  return c;
}

}  // namespace peer_ours

PB_EXTERN_MAP(std::string, ::protobuf::Poly<peer_ours::Effect>);
PB_EXTERN_MAP(std::string, peer_ours::Template);
PB_EXTERN_OWNED(peer_ours::Inner);
PB_EXTERN_OWNED(peer_ours::Template);
PB_EXTERN_VECTOR(peer_ours::Inner);

PB_EXTERN_POLY(peer_ours::EffectDamage);
PB_EXTERN_POLY(peer_ours::EffectHeal);
