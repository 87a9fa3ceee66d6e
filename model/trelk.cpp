/*
 * Looks up a chain's hero by template and keeps its counters per statistic, which come into being
 * on the first increment and read as 0 until then; it also defines the message operations that the
 * header declares for the chain's records and containers.
 */
#include "model/trelk.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

HeroTO* TrelkTO::GetHeroById(const std::optional<std::string>& heroTemplateId) const {
  if (!hero) return nullptr;
  return hero->templateId == heroTemplateId ? hero.get() : nullptr;
}

void TrelkTO::IncrementMVPStat(MVPStat stat, int32_t count) {
  if (TrelkMVPStat* entry = statsMVP.Find(stat)) {
    // A count past the int32 range wraps around instead of overflowing, which would be undefined.
    entry->count = common::WrapAdd(entry->count, count);
    return;
  }
  TrelkMVPStat added;
  added.statType = stat;
  added.count = count;
  statsMVP.Add(stat, std::move(added));
}

int32_t TrelkTO::GetStat(MVPStat stat) const {
  const TrelkMVPStat* entry = statsMVP.Find(stat);
  return entry ? entry->count : 0;
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::TurningPoint);
PB_DEFINE_MESSAGE(trelk::model::TrelkMVPStat);
PB_DEFINE_MESSAGE(trelk::model::NpcAttributes);
PB_DEFINE_MESSAGE(trelk::model::TrelkTO);

PB_DEFINE_MAP(trelk::model::MVPStat, trelk::model::TrelkMVPStat);
PB_DEFINE_MAP(trelk::model::effects::EffectType, trelk::model::effects::StatsEffects);
PB_DEFINE_OWNED(trelk::model::NpcAttributes);
PB_DEFINE_STABLE_LIST(trelk::model::TrelkTO);
PB_DEFINE_VECTOR(trelk::model::TurningPoint);
