// The shop page and its items share this library; each family has its own files.
#include "screens/shop/shop_screens.h"
