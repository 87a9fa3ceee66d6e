#include "screens/alliance/alliance_search.h"

void FindAllianceContentPanel::InitDependencies(GlobalContext&) {}
void FindAllianceContentPanel::Init(std::function<void()>, std::function<void(const std::string&)>) {}
