#include "shell/screens/home_pages.h"
