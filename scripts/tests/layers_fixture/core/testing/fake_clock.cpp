#include "core/testing/fake_clock.h"
