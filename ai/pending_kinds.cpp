#include "ai/pending_kinds.h"

#include <string>

#include "foundation/protobuf/diagnostics.h"

namespace trelk::ai {

namespace {

void PutVarint(protobuf::Bytes& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

template <class T>
void PutFixed(protobuf::Bytes& out, T v) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void KeptFields::Read(protobuf::WireReader& r) {
  while (uint32_t tag = r.ReadTag()) {
    switch (tag & 7) {
      case 0: {
        uint64_t v = r.ReadVarint64();
        PutVarint(bytes_, tag);
        PutVarint(bytes_, v);
        break;
      }
      case 1: {
        uint64_t v = r.ReadFixed64();
        PutVarint(bytes_, tag);
        PutFixed(bytes_, v);
        break;
      }
      case 2: {
        std::span<const uint8_t> v = r.ReadLengthDelimitedView();
        PutVarint(bytes_, tag);
        PutVarint(bytes_, v.size());
        bytes_.insert(bytes_.end(), v.begin(), v.end());
        break;
      }
      case 5: {
        uint32_t v = r.ReadFixed32();
        PutVarint(bytes_, tag);
        PutFixed(bytes_, v);
        break;
      }
      default:
        // Groups are not part of this format; they are skipped as elsewhere.
        r.SkipLastField();
        break;
    }
  }
}

}  // namespace trelk::ai

#define TRELK_DEFINE_PENDING(M)                                                            \
  void M::PbRead(::protobuf::WireReader& r, M& m) {                                        \
    m.kept.Read(r);                                                                        \
  }                                                                                        \
  void M::PbWriteBack(::protobuf::BackWriter& w, const M& m) {                             \
    M::PbWriteOwnBack(w, m);                                                               \
    M::PbWriteBaseBack(w, m);                                                              \
  }                                                                                        \
  int32_t M::PbSize(const M& m) {                                                          \
    return M::PbSizeOwn(m) + M::PbSizeBase(m);                                             \
  }                                                                                        \
  bool M::PbEqual(const M& a, const M& b) {                                                \
    return ::protobuf::detail::EqualImpl(a, b) && a.kept == b.kept;                        \
  }                                                                                        \
  void M::PbMerge(M& m, const M& o) {                                                      \
    ::protobuf::detail::MergeImpl(m, o);                                                   \
    m.kept.Append(o.kept);                                                                 \
  }                                                                                        \
  int32_t M::PbHash(const M& m) {                                                          \
    return ::protobuf::detail::HashImpl(m) ^                                               \
           ::protobuf::detail::HashBytes(m.kept.bytes().data(), m.kept.bytes().size());    \
  }                                                                                        \
  int32_t M::PbSizeOwn(const M& m) {                                                       \
    return static_cast<int32_t>(m.kept.bytes().size());                                    \
  }                                                                                        \
  void M::PbWriteOwnBack(::protobuf::BackWriter& w, const M& m) {                          \
    if (!m.kept.bytes().empty()) w.PutBytes(m.kept.bytes().data(), m.kept.bytes().size()); \
  }                                                                                        \
  int32_t M::PbSizeBase(const M& m) {                                                      \
    return ::protobuf::detail::SizeBaseImpl(m);                                            \
  }                                                                                        \
  void M::PbWriteBaseBack(::protobuf::BackWriter& w, const M& m) {                         \
    ::protobuf::detail::WriteBaseBackImpl(w, m);                                           \
  }                                                                                        \
  void M::PbDump(::protobuf::TextDump& out, const M& m) {                                  \
    ::protobuf::detail::DumpImpl(out, m);                                                  \
    if (!m.kept.bytes().empty()) {                                                         \
      out.Line("kept", ::protobuf::detail::ScalarText(m.kept.bytes()));                    \
    }                                                                                      \
  }                                                                                        \
  bool M::PbDiff(::protobuf::DiffPath& path, const M& a, const M& b) {                     \
    if (::protobuf::detail::DiffImpl(path, a, b)) return true;                             \
    if (a.kept == b.kept) return false;                                                    \
    path.PushField(::protobuf::SimpleName<M>(), "kept");                                   \
    path.Differ(::protobuf::detail::ScalarText(a.kept.bytes()),                            \
                ::protobuf::detail::ScalarText(b.kept.bytes()));                           \
    return true;                                                                           \
  }                                                                                        \
  static_assert(true, "")

#define TRELK_PAIR(T, N, number)                                                                \
  TRELK_DEFINE_PENDING(trelk::gameconfig::behaviours::T);                                       \
  TRELK_DEFINE_PENDING(trelk::model::N);                                                        \
  std::unique_ptr<protobuf::IPolyMessage> trelk::gameconfig::behaviours::T::CreateBehaviourTO() \
      const {                                                                                   \
    return std::make_unique<trelk::model::N>();                                                 \
  }                                                                                             \
  static_assert(true, "")

#define TRELK_PENDING_TABLE(X)                                                         \
  X(Idle, IdleActionTO, 108)                                                           \
  X(FreeSpaceChecker, FreeSpaceCheckerActionTO, 109)                                   \
  X(TurnTo, TurnToActionTO, 110)                                                       \
  X(WalkRandomly, WalkRandomlyAndAttackTO, 116)                                        \
  X(MobaNpcActionTemplate, MobaActionTO, 126)                                          \
  X(PlayerSimulatorActionTemplate, PlayerSimulatorActionTO, 127)                       \
  X(FindPathToEnemyActionTemplate, FindPathToEnemyActionTO, 128)                       \
  X(FindPathToItemActionTemplate, FindPathToItemActionTO, 132)                         \
  X(TurnWhenHeroCollisionActionTemplate, TurnWhenHeroCollisionActionTO, 134)           \
  X(StationaryActionTemplate, StationaryActionTO, 135)                                 \
  X(FindPathToClosestItemActionTemplate, FindPathToClosestItemActionTO, 137)           \
  X(FindRandomPathActionTemplate, FindRandomPathActionTO, 138)                         \
  X(BossSamsaBehaviourTemplate, BossSamsaBehaviourTO, 139)                             \
  X(MoveAwayActionTemplate, MoveAwayActionTO, 140)                                     \
  X(BossNinjaCatBehaviourTemplate, BossNinjaCatBehaviourTO, 141)                       \
  X(BossArcherBehaviourTemplate, BossArcherBehaviourTO, 142)                           \
  X(BossTavikBehaviourTemplate, BossTavikBehaviourTO, 143)                             \
  X(AttackEnemyTowerActionTemplate, AttackEnemyTowerActionTO, 145)                     \
  X(MoveToHealingAreaActionTemplate, MoveToHealingAreaActionTO, 146)                   \
  X(AvoidEnemyActionTemplate, AvoidEnemyActionTO, 147)                                 \
  X(AttackEnemyWithMostEssenceActionTemplate, AttackEnemyWithMostEssenceActionTO, 148) \
  X(DashActionTemplate, DashActionTO, 149)

#define TRELK_DEFINE_ROW(T, N, number) TRELK_PAIR(T, N, number);
TRELK_PENDING_TABLE(TRELK_DEFINE_ROW)

namespace trelk::ai {

void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r) {
#define TRELK_REGISTER_ROW(T, N, number)                                        \
  r.Register<gameconfig::behaviours::T, gameconfig::BehaviourTemplate>(number); \
  r.Register<model::N, model::BehaviourTO>(number);
  TRELK_PENDING_TABLE(TRELK_REGISTER_ROW)
#undef TRELK_REGISTER_ROW
}

}  // namespace trelk::ai
