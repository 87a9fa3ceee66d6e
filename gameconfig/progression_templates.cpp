// The records of this topic have only generated operations.
#include "gameconfig/progression_templates.h"
