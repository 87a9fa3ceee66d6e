/*
 * Currency is a plain amount, zero by default, which Board and Profile embed.
 */
#pragma once
#include "core/text.h"
struct Currency { int amount = 0; };
