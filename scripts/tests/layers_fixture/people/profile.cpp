#include "people/profile.h"
