#include "screens/alliance/alliance_members.h"

void AllianceMemberLister::InitDependencies(GlobalContext&) {}
void AllianceMemberLister::GetMissingPlayerInfosAndShowMembers(
    const std::vector<trelk::game::model::AlliancePlayerInfo>&) {}
void AllianceMemberLister::ShowEmpty() {}
