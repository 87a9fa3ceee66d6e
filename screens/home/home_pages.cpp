#include "screens/home/home_pages.h"
