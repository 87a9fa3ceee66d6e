/*
 * A clock for tests whose time is fixed at zero.
 */
#pragma once
#include "core/text.h"
inline int FakeNow() { return 0; }
