#include "screens/gacha/gacha_shop.h"

void GachaShop::InitDependencies(GlobalContext& context) { globalContext = &context; }
void GachaShop::Init(GachaPurchaser* purchaser) { gachaPurchaser = purchaser; }
void GachaShop::RefreshGachas() {}
void GachaShop::UpdateNotifications() {}
bool GachaShop::HasNotifications() const { return false; }
